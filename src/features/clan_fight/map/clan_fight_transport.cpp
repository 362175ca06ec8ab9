/*
 * Shows troop transports on the clan fight map: carriages that travel from point to point, and the
 * road lines ahead of them. A server response enters at ParseResponse, and TransportGoods gives
 * each accepted record a carriage, new or from the pool. The carriage draws its roads, then runs
 * one segment at a time and raises an event at each arrival. Both controllers listen to that
 * event: the road controller drops the travelled line, and the transport controller plays the
 * arrival and takes the carriage away at the route's last point. A second event recalls a troop
 * before its arrival.
 */
#include "features/clan_fight/map/clan_fight_transport.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/map/clan_fight_map_item.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "net/request_factory.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"
#include "ui/toolkit/core/ui_sprite_animation.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::clan_fight {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanTroopTransportInfo;
using ui::VTRefDataExtension;
namespace Events = app::GameEventConst;

// Positions of the parameters in the event a carriage raises on arrival; they must match the order
// of MakeInput in ClanFightPlayerTransportAvatar::Update.
enum MoveEntry { MoveFrom = 0, MoveTo = 1, MoveTroop = 2, MoveRoute = 3 };
// An offset on one axis below this counts as none when the travel direction is chosen.
constexpr float kStraight = 0.1f;

// A missing parameter block reads as 0, which the handlers that test for a positive id take as no
// id.
int32_t ToInt(const Ptr<app::InputEventParam>& param, int index) {
  return param ? param->GetParam<int32_t>(index) : 0;
}

// Plays a group, or goes straight on when the template has none.
void Play(core::IVTRefData& table, int id, Callback<void()> next) {
  if (table.Exist(id) && table.GetEngineElement<ui::nTweenGroup>(id)) {
    VTRefDataExtension::StartAnimation(table, id, true, true, std::move(next));
  } else if (next) {
    next();
  }
}

}  // namespace

// ---- One carriage ----

bool ClanFightPlayerTransportAvatar::IsTravelable(const ClanTroopTransportInfo& record) {
  // Guards the arithmetic in _OnInit. A route needs two points to have a segment, and at least one
  // second per segment, or the whole-number division there would give 0: 4 points make 3 segments,
  // so a journey of 2 seconds is refused. Time is what has already passed, and a finished journey
  // is refused too.
  const List<int32_t> route = record.Point_ids();
  if (!route || route.Count() < 2) return false;
  const int32_t segments = static_cast<int32_t>(route.Count()) - 1;
  return record.AllTime() >= segments && record.Time() >= 0 && record.Time() < record.AllTime();
}

std::string ClanFightPlayerTransportAvatar::DirectionPrefix(const glm::dvec3& from,
                                                            const glm::dvec3& to,
                                                            const std::string& current) {
  // The nearly straight cases are tested before the diagonals. A move from (0, 0) to (5, 0.05) has
  // dy below 0.1 and takes the fourth case, although y grows a little. When no case fits, as with
  // equal points, the current prefix stays.
  const double dx = std::abs(from.x - to.x), dy = std::abs(from.y - to.y);
  if (to.y > from.y && dx < kStraight) return "14010100";
  if (to.x < from.x && dy < kStraight) return "14010120";
  if (to.y < from.y && dx < kStraight) return "14010140";
  if (to.x > from.x && dy < kStraight) return "14010160";
  if (to.x < from.x && to.y < from.y && dx > kStraight) return "14010130";
  if (to.x > from.x && to.y < from.y && dx > kStraight) return "14010150";
  if (to.x < from.x && to.y > from.y && dx > kStraight) return "14010110";
  if (to.x > from.x && to.y > from.y && dx > kStraight) return "14010170";
  return current;
}

void ClanFightPlayerTransportAvatar::_OnInit() {
  const Ptr<ClanTroopTransportInfo>& record = VTThriftData();
  // A refused record leaves the state of the previous journey untouched.
  if (!record || !IsTravelable(*record)) return;
  _trooId = record->Troop_id();
  _point_ids = record->Point_ids();
  _time = record->Time();
  _allTime = record->AllTime();
  indexPointDic.clear();
  indexRemainingDic.clear();
  const int32_t segments = static_cast<int32_t>(_point_ids.Count()) - 1;
  // Whole seconds per segment: the server divides the journey the same way.
  const int32_t wholeSeconds = _allTime / segments;
  // Whole-number division drops the remainder: 100 seconds over 3 segments give 33 each.
  const auto everyRoadTime = static_cast<float>(wholeSeconds);
  for (int32_t k = 0; k < segments; ++k) {
    indexPointDic[k] = {_point_ids[k], _point_ids[k + 1]};
    indexRemainingDic[k] = everyRoadTime;
  }
  // The roads are entered before the carriage sets out, because each arrival gives up this troop's
  // use of the segment just travelled.
  if (Ref<ClanFightMapView> view = _clanFightMapView) {
    ClanFightTransportRoadCtrl::Instance()->DrawLineMapTransportTroopsMove(*view, indexPointDic,
                                                                           *record);
  }
  _currentIndex = ClanFightTransportCtrl::GetCurrentTransportPoint(_allTime, _time, _point_ids);
  // Time left until the end of segment k, counted from now. With 90 seconds, 3 segments and 45
  // passed, the carriage is on segment 1 and has 30 * 1 - 45 + 30 = 15 seconds left there. Segment
  // 2 gets 45, but Run uses this time only for the segment the journey is joined on.
  if (_time >= 1) {
    for (int32_t k = _currentIndex; k < segments; ++k) {
      indexRemainingDic[k] = static_cast<float>(_time) > everyRoadTime
                                 ? everyRoadTime * k - _time + everyRoadTime
                                 : everyRoadTime - _time;
    }
  }
  // The index is held between 0 and the last segment by GetCurrentTransportPoint, so the entry
  // exists.
  const std::array<int32_t, 2> segment = indexPointDic[_currentIndex];
  TransportMoveAvatar(segment[0], segment[1], _time > 0, everyRoadTime,
                      indexRemainingDic[_currentIndex]);
}

void ClanFightPlayerTransportAvatar::TransportMoveAvatar(int32_t fromId, int32_t toId, bool moved,
                                                         float everyRoadTime, float moveTime) {
  // Points are looked up by id on the map view; if the view or either point is missing, the
  // carriage stays where it is.
  Ref<ClanFightMapView> view = _clanFightMapView;
  Ref<ClanFightMapItem> from = view ? view->GetPoint(fromId) : nullptr;
  Ref<ClanFightMapItem> to = view ? view->GetPoint(toId) : nullptr;
  if (!from || !to) return;
  // Carriages from the pool were switched off by RemoveCarriage and have to be switched on again
  // before they move.
  Object().SetActive(true);
  MoveTransportTo(from->GetMenuRoot(), to->GetMenuRoot(), moved, everyRoadTime, moveTime, fromId,
                  toId);
}

void ClanFightPlayerTransportAvatar::MoveTransportTo(engine::Transform* from, engine::Transform* to,
                                                     bool moved, float everyRoadTime,
                                                     float moveTime, int32_t fromId, int32_t toId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || from == nullptr || to == nullptr) return;
  // The callback may run only after the group has played, when a point may be gone, so the ends
  // are held as Refs and tested again instead of being captured as raw pointers.
  Ref<engine::Transform> start(from), end(to);
  Play(*table, SetOutGroup, Bind(this, [=, this] {
    if (start && end) Run(start.Get(), end.Get(), moved, everyRoadTime, moveTime, fromId, toId);
  }));
}

void ClanFightPlayerTransportAvatar::Run(engine::Transform* from, engine::Transform* to, bool moved,
                                         float everyRoadTime, float moveTime, int32_t fromId,
                                         int32_t toId) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* body = table ? table->GetEngineElementTransform(Body) : nullptr;
  // The segment time is the divisor for both the speed and the starting ratio.
  if (body == nullptr || everyRoadTime <= 0) return;
  if (table->Exist(Direction)) {
    if (Ref<ui::UISpriteAnimation> direction =
            table->GetEngineElement<ui::UISpriteAnimation>(Direction)) {
      direction->immediately = true;
      const std::string prefix =
          DirectionPrefix(from->Position(), to->Position(), direction->namePrefix());
      if (prefix != direction->namePrefix()) direction->SetNamePrefix(prefix);
    }
  }
  minDis_ = table->GetElement<float>(ArrivalDistance);
  body->SetPosition(from->Position());
  // Measured with the body at the segment's start, before any shift along it, so the speed is that
  // of the full segment. A length of 300 in 30 seconds gives 10 per second; joined with 15 seconds
  // left, the ratio is 0.5 and the body starts at 150 with the same speed.
  speed_ = static_cast<float>(glm::length(to->Position() - body->Position())) / everyRoadTime;
  if (moved) {
    // Only the first segment of a journey starts part-way along.
    const float ratio = std::clamp((everyRoadTime - moveTime) / everyRoadTime, 0.0f, 1.0f);
    body->SetPosition(from->Position() + (to->Position() - from->Position()) * double(ratio));
  }
  body_ = Ref<engine::Transform>(body);
  target_ = Ref<engine::Transform>(to);
  segmentFrom_ = fromId;
  segmentTo_ = toId;
  everyRoadTime_ = everyRoadTime;
  // Set last, because Update starts moving as soon as it is true and needs the fields above.
  moving_ = true;
}

void ClanFightPlayerTransportAvatar::Update() {
  if (!moving_) return;
  // If the body or the target point has gone, the carriage stops without raising the arrival
  // event.
  if (!body_ || !target_) {
    moving_ = false;
    return;
  }
  engine::Transform& body = *body_;
  const glm::dvec3 goal = target_->Position();
  const glm::dvec3 left = goal - body.Position();
  const double step = speed_ * Scene().GetTime().DeltaTime();
  const double distance = glm::length(left);
  // The last step lands on the goal instead of passing it. A distance of 0 also takes this branch,
  // which keeps the division from dividing by zero.
  body.SetPosition(distance <= step ? goal : body.Position() + left / distance * step);
  // Arrival counts from minDis_ away, a distance the template supplies, so the body need not reach
  // the exact point.
  if (glm::length(goal - body.Position()) > minDis_) return;
  moving_ = false;
  // The event may take this carriage off the map: everything it needs is read first.
  const int32_t next = ++_currentIndex;
  const bool more = next < static_cast<int32_t>(indexPointDic.size());
  const std::array<int32_t, 2> segment = more ? indexPointDic[next] : std::array<int32_t, 2>{};
  const float remaining = more ? indexRemainingDic[next] : 0;
  const float everyRoadTime = everyRoadTime_;
  // Tested after the event, since a handler may have destroyed this object.
  Ref<ClanFightPlayerTransportAvatar> self(this);
  app::GameEventManager::Instance()->Dispatch(
      Events::CLAN_MAP_TRANSPORT_TROOPS_MOVE_DELETE_LINE,
      app::MakeInput(segmentFrom_, segmentTo_, _trooId, _point_ids));
  // Passes false for moved, so the next segment starts at its first point and not part-way along.
  if (more && self) TransportMoveAvatar(segment[0], segment[1], false, everyRoadTime, remaining);
}

void ClanFightPlayerTransportAvatar::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanFightPlayerTransportAvatar>();
}

// ---- The carriages ----

void ClanFightTransportCtrl::Start() {
  // The road controller registers for the same two events; here they concern the carriages, there
  // the lines.
  auto events = app::GameEventManager::Instance();
  events->Register(Events::CLAN_MAP_TRANSPORT_TROOPS_MOVE_DELETE_LINE,
                   Bind(this, &ClanFightTransportCtrl::MapTransportTroopsMoveDeleteLine));
  events->Register(Events::CLAN_MAP_TRANSPORT_TROOPS_DELETE_LINE,
                   Bind(this, &ClanFightTransportCtrl::DeleteCarriage));
}

void ClanFightTransportCtrl::Destroy() {
  auto events = app::GameEventManager::Instance();
  events->UnRegister(Events::CLAN_MAP_TRANSPORT_TROOPS_MOVE_DELETE_LINE,
                     Bind(this, &ClanFightTransportCtrl::MapTransportTroopsMoveDeleteLine));
  events->UnRegister(Events::CLAN_MAP_TRANSPORT_TROOPS_DELETE_LINE,
                     Bind(this, &ClanFightTransportCtrl::DeleteCarriage));
  _carriageDict.clear();
  _carriagePool.clear();
  // Without this the pending refresh request could still go out after the controller has shut
  // down.
  if (disp) disp->Dispose();
  disp = nullptr;
  _mapView = nullptr;
}

bool ClanFightTransportCtrl::CarriesTransports(const messages::VTQ_ClanFightMapResponse& message) {
  // Both conditions must hold: the list was sent and is not empty, and the response is of one of
  // these three types. Other responses leave the carriages as they are.
  const int8_t type = message.RespType();
  return message.__isset.clanBuildTroopLists && message.ClanBuildTroopLists() &&
         message.ClanBuildTroopLists().Count() > 0 && (type == 0 || type == 5 || type == 40);
}

void ClanFightTransportCtrl::ParseResponse(const Ptr<messages::VTQ_ClanFightMapResponse>& message) {
  if (!message || !CarriesTransports(*message)) return;
  Ref<ui::IVTSceneViewer> open;
  if (resources::SceneMgr::HasInstance()) {
    // The map is first looked up by its scene id; if that finds nothing, the top scene is taken,
    // provided it has the same id.
    open = resources::SceneMgr::Instance()->Get(ClanFightMapView::kSceneId);
  }
  if (!open) {
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    Ref<ui::IVTSceneViewer> top = screens ? screens->TopScene() : nullptr;
    if (top && top->SceneId() == ClanFightMapView::kSceneId) open = top;
  }
  _mapView = RefCast<ClanFightMapView>(open);
  // Without an open map the records are dropped, and _mapView is left null.
  if (_mapView) TransportGoods(message->ClanBuildTroopLists());
}

int32_t ClanFightTransportCtrl::GetCurrentTransportPoint(int32_t allTime, int32_t time,
                                                         const List<int32_t>& pointIds) {
  // With 4 points, 90 seconds in all and 45 passed, the share is 0.5, divided by 1/3 gives 1.5,
  // and the cut leaves segment 1. At 90 seconds the result would be 3, which the clamp brings back
  // to 2. Fewer than two points or no total time give 0.
  const int32_t n = pointIds ? static_cast<int32_t>(pointIds.Count()) : 0;
  if (n < 2 || allTime <= 0) return 0;
  const float share = static_cast<float>(time) / static_cast<float>(allTime);
  const float index = share / (1.0f / static_cast<float>(n - 1));
  // A journey at or past its end stays on its last segment.
  return std::clamp(static_cast<int32_t>(index), 0, n - 2);
}

Ref<ClanFightPlayerTransportAvatar> ClanFightTransportCtrl::TakeCarriage() {
  // Carriages in the pool may have been destroyed along with their map, so dead entries are thrown
  // away until a living one turns up.
  while (!_carriagePool.empty()) {
    Ref<ClanFightPlayerTransportAvatar> pooled = _carriagePool.back();
    _carriagePool.pop_back();
    if (pooled) return pooled;
  }
  Ref<ClanFightMapView> view = _mapView;
  Ref<core::IVTRefData> table = view ? view->RefData() : nullptr;
  Ref<engine::SceneObject> prefab =
      table && table->Exist(ClanFightMapView::CarriageTemplate)
          ? table->GetEngineElementSceneObject(ClanFightMapView::CarriageTemplate)
          : nullptr;
  if (!prefab) return nullptr;
  // The new carriage is placed beside the template, under the same parent.
  return VTRefDataBaseExtension::Instantiate<ClanFightPlayerTransportAvatar>(
      prefab->GetTransform().Parent(), prefab.Get());
}

void ClanFightTransportCtrl::TransportGoods(List<Ptr<ClanTroopTransportInfo>> records) {
  if (!records) return;
  const int32_t self = app::VTUserInfo::GameUserId;
  std::vector<Ptr<ClanTroopTransportInfo>> sorted;
  for (const Ptr<ClanTroopTransportInfo>& record : records) {
    // A record the carriage could not travel is refused rather than divided by.
    if (record && ClanFightPlayerTransportAvatar::IsTravelable(*record)) sorted.push_back(record);
  }
  // The player's own carriages first.
  std::sort(sorted.begin(), sorted.end(), [self](const auto& a, const auto& b) {
    // True only when a is the player's and b is not, which gives std::sort the strict order it
    // requires. Among the remaining carriages the order is not fixed.
    return a->User_id() == self && b->User_id() != self;
  });
  const int32_t limit = app::ConstDict::Instance()->GetI32(kLimitConst, kDefaultLimit);
  // Taken before the loop, because _carriageDict grows inside it while i already counts the
  // records gone through; reading the size on each pass would count new carriages twice. With a
  // limit of 5 and 3 shown, only the records at 0 and 1 can get a carriage.
  const int32_t shown = static_cast<int32_t>(_carriageDict.size());
  float soonest = FLT_MAX;
  for (int32_t i = 0; i < static_cast<int32_t>(sorted.size()); ++i) {
    const Ptr<ClanTroopTransportInfo>& record = sorted[i];
    if (shown + i < limit) {
      // A troop already on the map keeps its carriage and its running journey; its record does not
      // enter the refresh time either.
      if (_carriageDict.count(record->Troop_id()) != 0) continue;
      if (Ref<ClanFightPlayerTransportAvatar> carriage = TakeCarriage()) {
        _carriageDict[record->Troop_id()] = carriage;
        // The view is handed over before the record, because _OnInit needs it to draw the roads
        // and to find the points.
        carriage->_clanFightMapView = _mapView;
        carriage->SetVTThriftData(record);
      }
    }
    // Records beyond the limit count here as well, so an arrival that is not shown still brings a
    // refresh.
    soonest = std::min(soonest, static_cast<float>(record->AllTime() - record->Time()));
  }
  // At most one refresh is pending: a new response replaces the timer of the one before.
  if (disp) disp->Dispose();
  disp = nullptr;
  if (soonest == FLT_MAX) return;
  // Asks for fresh data one second after the earliest arrival. A record with 90 seconds in all and
  // 45 passed gives 45, so the request goes out after 46.
  disp = core::VTTickHelper::Waitfor(
      Bind(this,
           [] { net::RequestFactory::SendVTQ_ClanBuildingRequest(kRefreshReq, 0, 0, nullptr, 0); }),
      soonest + 1);
}

void ClanFightTransportCtrl::PlayArrival(int32_t pointId) {
  Ref<ClanFightMapView> view = _mapView;
  Ref<core::IVTRefData> table = view ? view->RefData() : nullptr;
  // Point items are numbered from FirstPointItem by point id, so the sum is the element of the
  // point itself.
  const int anchor = ClanFightMapView::FirstPointItem + pointId;
  if (!table || !table->Exist(ClanFightMapView::CarriageArrival) || !table->Exist(anchor)) return;
  Ref<engine::SceneObject> prefab =
      table->GetEngineElementSceneObject(ClanFightMapView::CarriageArrival);
  Ref<engine::SceneObject> effect = VTRefDataBaseExtension::Instantiate<engine::SceneObject>(
      table->GetEngineElementTransform(anchor), prefab.Get());
  if (!effect) return;
  effect->SetActive(true);
  Ref<core::IVTRefData> parts = effect->GetComponent<core::IVTRefData>();
  // Clean-up for the effect: wait kEffectLinger, then destroy it if it still exists. It runs after
  // the arrival group, or at once when the effect has no table of parts, so the effect goes in
  // both cases.
  Callback<void()> gone = Bind(this, [this, effect, view] {
    core::VTTickHelper::Waitfor(Bind(this,
                                     [effect] {
                                       if (effect) effect->Scene().Destroy(effect);
                                     }),
                                kEffectLinger, view ? view.Get() : nullptr);
  });
  if (parts) {
    Play(*parts, ArrivalGroup, gone);
  } else {
    gone();
  }
}

Ptr<app::OutEventParam> ClanFightTransportCtrl::MapTransportTroopsMoveDeleteLine(
    const Ptr<app::InputEventParam>& param) {
  const List<int32_t> route = param ? param->GetParam<List<int32_t>>(MoveRoute) : nullptr;
  if (!route || route.Count() == 0) return nullptr;
  const int32_t to = ToInt(param, MoveTo);
  // Arrivals along the way are left to the road controller. On a route of 4, 7 and 9, reaching 7
  // ends here, while reaching 9 plays the arrival and removes the carriage.
  if (to != route[route.Count() - 1]) return nullptr;
  PlayArrival(to);
  const int32_t troopId = ToInt(param, MoveTroop);
  if (!_carriageDict.empty() && _carriageDict.count(troopId) != 0) RemoveCarriage(troopId);
  return nullptr;
}

Ptr<app::OutEventParam> ClanFightTransportCtrl::DeleteCarriage(
    const Ptr<app::InputEventParam>& param) {
  // In this event the troop id comes first, not at MoveTroop. The carriage leaves without an
  // arrival effect.
  const int32_t troopId = ToInt(param, 0);
  if (troopId > 0 && _carriageDict.count(troopId) != 0) RemoveCarriage(troopId);
  return nullptr;
}

void ClanFightTransportCtrl::RemoveCarriage(int32_t troopId) {
  // Held in a local Ref before the entry is erased. Callers check that the troop is listed, since
  // the index operator would otherwise add an empty entry.
  Ref<ClanFightPlayerTransportAvatar> carriage = _carriageDict[troopId];
  _carriageDict.erase(troopId);
  if (!carriage) return;
  // Up to kPoolSize carriages are switched off and kept for TakeCarriage; further ones are
  // destroyed.
  if (static_cast<int>(_carriagePool.size()) < kPoolSize) {
    _carriagePool.push_back(carriage);
    carriage->Object().SetActive(false);
    DisposeTransportAvatar(*carriage);
  } else {
    DisposeTransportAvatar(*carriage);
    // This can run inside the carriage's own Update, through the arrival event, which is why
    // Update reads its next segment first and tests itself afterwards.
    carriage->Scene().DestroyImmediate(Ref<engine::SceneObject>(&carriage->Object()));
  }
}

void ClanFightTransportCtrl::DisposeTransportAvatar(ClanFightPlayerTransportAvatar& carriage) {
  carriage.StopMoving();
}

// ---- The roads ----

std::string ClanFightTransportRoadCtrl::LineKey(int32_t from, int32_t to) {
  return Format("{0}_{1}", from, to);
}

// Troop 12 on the segment from 4 to 7 gives 12|4_7. The part after the bar must stay identical to
// LineKey, because Users and DeleteWithDrawLine cut it out and compare it with line keys.
std::string ClanFightTransportRoadCtrl::UseKey(int32_t troopId, int32_t from, int32_t to) {
  return Format("{0}|{1}_{2}", troopId, from, to);
}

// One SMOTH_COUNT for each full stage and one more on top: a distance of 2.5 stages gives 3 times
// SMOTH_COUNT, and anything shorter than a stage gives it once.
int ClanFightTransportRoadCtrl::Smooth(double distance) {
  const int stages = static_cast<int>(distance / STAGE_DISTANCE);
  return stages > 0 ? SMOTH_COUNT * stages + SMOTH_COUNT : SMOTH_COUNT;
}

void ClanFightTransportRoadCtrl::Start() {
  auto events = app::GameEventManager::Instance();
  events->Register(Events::CLAN_MAP_TRANSPORT_TROOPS_MOVE_DELETE_LINE,
                   Bind(this, &ClanFightTransportRoadCtrl::MoveDeleteLine));
  events->Register(Events::CLAN_MAP_TRANSPORT_TROOPS_DELETE_LINE,
                   Bind(this, &ClanFightTransportRoadCtrl::DeleteLine));
}

void ClanFightTransportRoadCtrl::Destroy() {
  auto events = app::GameEventManager::Instance();
  events->UnRegister(Events::CLAN_MAP_TRANSPORT_TROOPS_MOVE_DELETE_LINE,
                     Bind(this, &ClanFightTransportRoadCtrl::MoveDeleteLine));
  events->UnRegister(Events::CLAN_MAP_TRANSPORT_TROOPS_DELETE_LINE,
                     Bind(this, &ClanFightTransportRoadCtrl::DeleteLine));
  _linesTransportDict.clear();
  _linesTransportTroopIdDict.clear();
}

void ClanFightTransportRoadCtrl::DrawLineMapTransportTroopsMove(
    ClanFightMapView& view, const TransportSegments& segments,
    const ClanTroopTransportInfo& record) {
  // The same calculation as in _OnInit, so segments the carriage has already left behind get
  // neither a line nor a use.
  const int32_t current = ClanFightTransportCtrl::GetCurrentTransportPoint(
      record.AllTime(), record.Time(), record.Point_ids());
  for (const auto& [index, ends] : segments) {
    if (index < current) continue;
    Ref<ClanFightMapItem> a = view.GetPoint(ends[0]);
    Ref<ClanFightMapItem> b = view.GetPoint(ends[1]);
    const std::string lineKey = LineKey(ends[0], ends[1]);
    // The use is entered before the check for an existing line, so troops sharing a segment are
    // each counted although one line is drawn. Entering the same use again changes nothing.
    _linesTransportTroopIdDict.emplace(UseKey(record.Troop_id(), ends[0], ends[1]),
                                       record.Troop_id());
    if (_linesTransportDict.count(lineKey) != 0) continue;
    Ref<engine::SceneObject> line;
    if (a && b) {
      line = view.DrawRibbon(lineKey, *a, *b, ClanFightMapView::CarriageRoadMaterial, kRoadColour);
    }
    // Stored even when a point was not found and the line is null; the key then counts as drawn
    // until its last use is dropped.
    _linesTransportDict[lineKey] = line;
  }
}

int ClanFightTransportRoadCtrl::Users(const std::string& lineKey) const {
  int users = 0;
  for (const auto& [useKey, troopId] : _linesTransportTroopIdDict) {
    const size_t bar = useKey.find('|');
    // Compares the whole rest after the bar, so 4_7 does not match a use of 4_70.
    if (bar != std::string::npos && useKey.compare(bar + 1, std::string::npos, lineKey) == 0) {
      ++users;
    }
  }
  return users;
}

void ClanFightTransportRoadCtrl::DropUse(const std::string& useKey, const std::string& lineKey) {
  auto line = _linesTransportDict.find(lineKey);
  // The caller's own use is still in the book at this moment, so a count of 1 means nobody else
  // needs the line. With troops 12 and 15 on 4_7, the first drop sees 2 and leaves the line, the
  // second sees 1 and destroys it. Erasing the use before counting would upset this.
  if (line != _linesTransportDict.end() && Users(lineKey) == 1) {
    if (Ref<engine::SceneObject> object = line->second) object->Scene().DestroyImmediate(object);
    // The key goes with its line, so the next carriage on this segment draws it anew.
    _linesTransportDict.erase(line);
  }
  _linesTransportTroopIdDict.erase(useKey);
}

Ptr<app::OutEventParam> ClanFightTransportRoadCtrl::MoveDeleteLine(
    const Ptr<app::InputEventParam>& param) {
  const int32_t from = ToInt(param, MoveFrom), to = ToInt(param, MoveTo);
  const int32_t troopId = ToInt(param, MoveTroop);
  // An event lacking any of the three ids is ignored.
  if (from > 0 && to > 0 && troopId > 0) DeleteTransportLine(from, to, troopId);
  return nullptr;
}

void ClanFightTransportRoadCtrl::DeleteTransportLine(int32_t from, int32_t to, int32_t troopId) {
  const std::string lineKey = LineKey(from, to);
  const std::string useKey = UseKey(troopId, from, to);
  // Only a troop that is entered on the segment may drop it. Without this check an unknown troop
  // could find a count of 1 and destroy the line another troop is still using.
  if (_linesTransportTroopIdDict.count(useKey) != 0) DropUse(useKey, lineKey);
}

Ptr<app::OutEventParam> ClanFightTransportRoadCtrl::DeleteLine(
    const Ptr<app::InputEventParam>& param) {
  const int32_t troopId = ToInt(param, 0);
  if (troopId > 0) DeleteWithDrawLine(troopId);
  return nullptr;
}

void ClanFightTransportRoadCtrl::DeleteWithDrawLine(int32_t troopId) {
  // The bar belongs to the prefix, so troop 1 does not pick up the uses of troop 12.
  const std::string prefix = std::to_string(troopId) + "|";
  // The keys are collected first, because DropUse erases from the very map this loop walks
  // through.
  std::vector<std::string> lineKeys;
  for (const auto& [useKey, id] : _linesTransportTroopIdDict) {
    if (useKey.rfind(prefix, 0) == 0) lineKeys.push_back(useKey.substr(prefix.size()));
  }
  for (const std::string& lineKey : lineKeys) {
    // A use whose line is already gone stays, as the server's recall expects.
    if (_linesTransportDict.count(lineKey) != 0) DropUse(prefix + lineKey, lineKey);
  }
}

}  // namespace vt::clan_fight
