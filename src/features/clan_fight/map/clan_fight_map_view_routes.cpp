/*
 * Turns route, troop and station updates into ribbons, markers and walking figures on the map.
 * DrawLine and DeleteLine keep the ribbon, the start marker and the waves still to come in three
 * dictionaries under one route key, and Update sends those waves on a timer shared by the routes.
 * NPC and other troops' figures come from two pools, set out through Walk and go back to their
 * pool on arrival; the player's own troop walks as the template figure itself.
 * UpdatePlayerAttribute notes the own walk in _fromPoint, _toPoint and IsSelfMoving, which
 * MapTroopsMove reads so as not to show it twice.
 */
#include <algorithm>
#include <climits>
#include <cmath>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "base/utf16.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/controller/clan_fight_texts.h"
#include "features/clan_fight/map/clan_fight_map_item.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "features/clan_fight/map/clan_fight_player_avatar.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/pral_text.h"

// The movement on the clan-fight map: NPC attack routes and their figures, other troops marching
// between points, and the player's own troop and its station.

namespace vt::clan_fight {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using ui::VTRefDataExtension;

// This and the next number are keys into ConstDict, not values: the limit on figures and the
// hint's format text are looked up under them.
constexpr int32_t kMaxOtherFigures = 374;
constexpr int32_t kNpcMarkerHint = 22780;
// Id of a part in the station marker's own element table, not in the map view's table.
constexpr int kStationMarkerTip = 3;
enum NpcMarkerPart { NpcIconSprite = 1, NpcFlagSprite = 2, NpcFlagCaption = 3 };
// Positions within a _ftPointDict entry, which is a plain vector of three numbers; code that
// builds or reads an entry must keep this order.
enum RouteEntry { RouteStart = 0, RouteEnd = 1, MovesLeft = 2 };

glm::dvec3 LocalPosition(ClanFightMapItem& item) {
  return item.GetTransform().LocalPosition();
}

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so an empty
// value or another type ends as 0, which UpdatePlayerAttribute takes as having no station.
int32_t ToInt(const std::any& value) {
  if (auto* v = std::any_cast<int32_t>(&value)) return *v;
  if (auto* v = std::any_cast<int64_t>(&value)) return static_cast<int32_t>(*v);
  return 0;
}

}  // namespace

// Builds the ribbon under RouteRoot from the points' local positions unconverted, so the points
// and RouteRoot must share the same local space for the ends to meet. Null comes back only without
// a table or RouteRoot; without a dash template the result is an empty line object, which DrawLine
// still records as drawn.
Ref<engine::SceneObject> ClanFightMapView::DrawRibbon(const std::string& key,
                                                      ClanFightMapItem& start,
                                                      ClanFightMapItem& end, int dashElement,
                                                      const glm::vec4& colour) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* routeRoot = table ? table->GetEngineElementTransform(RouteRoot) : nullptr;
  if (routeRoot == nullptr) return nullptr;
  Ref<engine::SceneObject> dash =
      table->Exist(dashElement) ? table->GetEngineElementSceneObject(dashElement) : nullptr;
  Ref<engine::SceneObject> line = Scene().CreateObject(key);
  line->GetTransform().SetParent(routeRoot, false);
  line->SetLayer(routeRoot->Object().Layer());
  // The line is a row of dashes, one per curve step, in the road's colour.
  const glm::dvec3 a = LocalPosition(start), b = LocalPosition(end);
  const int steps = Smoothness(glm::length(b - a));
  for (int i = 0; dash && i < steps; ++i) {
    Ref<engine::SceneObject> piece =
        VTRefDataBaseExtension::Instantiate<engine::SceneObject>(&line->GetTransform(), dash.Get());
    if (!piece) break;
    piece->SetActive(true);
    // Each dash sits in the middle of its step, which keeps the row clear of both end points: with
    // 4 steps the dashes stand at 0.125, 0.375, 0.625 and 0.875 of the way.
    const double t = (i + 0.5) / steps;
    piece->GetTransform().SetLocalPosition(a + (b - a) * t);
    // The angle of the way within the map's plane, measured from the x axis: a way straight up
    // gives 90 degrees, one to the left 180.
    const double angle = glm::degrees(std::atan2(b.y - a.y, b.x - a.x));
    piece->GetTransform().SetLocalEulerAngles(glm::vec3(0, 0, static_cast<float>(angle)));
    if (Ref<ui::UIWidget> widget = piece->GetComponent<ui::UIWidget>()) widget->SetColor(colour);
  }
  return line;
}

// Picks the parser by length alone: eight or more characters are read as a colour with alpha,
// anything shorter, such as six digits, as one without.
glm::vec4 ClanFightMapView::RouteColour(std::string_view hex) {
  constexpr size_t kDigitsWithAlpha = 8;
  const std::u16string text = ToUtf16(hex);
  return text.size() >= kDigitsWithAlpha ? ui::PralText::ParseColor32(text, 0)
                                         : ui::PralText::ParseColor(text, 0);
}

// Draws each new route, sends its first figure at once and leaves the remaining waves to Update. A
// marker is added only for some start points, so a route may have a ribbon and no entry in
// _maskObjDict.
Ptr<app::OutEventParam> ClanFightMapView::DrawLine(const Ptr<app::InputEventParam>& param) {
  auto attacks = param ? param->GetParam<List<Ptr<messages::ClanNpcAttackInfo>>>(0) : nullptr;
  Ref<core::IVTRefData> table = RefData();
  if (!attacks || !table) return nullptr;
  engine::Transform* routeRoot = table->GetEngineElementTransform(RouteRoot);
  for (const Ptr<messages::ClanNpcAttackInfo>& attack : attacks) {
    if (!attack) continue;
    const int32_t from = attack->From_point_id(), to = attack->To_point_id();
    Ref<ClanFightMapItem> start = GetPoint(from);
    Ref<ClanFightMapItem> end = GetPoint(to);
    const std::string key = RouteKey(from, to);
    // A route already drawn is passed over whole, so receiving the same attack again neither
    // doubles the ribbon nor refills its count of waves.
    if (!start || !end || routeRoot == nullptr || _linesDict.ContainsKey(key)) continue;
    Ref<engine::SceneObject> line =
        DrawRibbon(key, *start, *end, RouteMaterial, RouteColour(attack->Color().Str()));
    if (!line) continue;
    _ftPointDict.Set(key, {from, to, table->GetElement<int32_t>(MovesPerRoute)});
    NPCMove(from, to);
    std::vector<int32_t> route = _ftPointDict.Get(key);
    // The figure just sent uses up one wave: a setting of 3 leaves 2 for Update. A setting of -1
    // means no practical end and becomes INT_MAX, since Update skips counts below 1.
    route[MovesLeft] = route[MovesLeft] == -1 ? INT_MAX : route[MovesLeft] - 1;
    _ftPointDict.Set(key, route);
    _linesDict.Set(key, line);
    const Ptr<messages::ClanFightPointResponse>& point = start->VTThriftData();
    // The ribbon is stored by now, so leaving here gives up the marker only. A start point gets
    // one when its type is UncountedPoint and its item does not report itself as shown.
    if (!point || point->PointType() != UncountedPoint || start->IsShow()) continue;
    Ref<engine::SceneObject> prefab =
        table->Exist(NpcMarker) ? table->GetEngineElementSceneObject(NpcMarker) : nullptr;
    Ref<engine::SceneObject> marker =
        prefab ? VTRefDataBaseExtension::Instantiate<engine::SceneObject>(routeRoot, prefab.Get())
               : nullptr;
    if (!marker) continue;
    marker->SetActive(true);
    if (Ref<core::IVTRefData> parts = marker->GetComponent<core::IVTRefData>()) {
      // Fields the message did not set are left alone, so the marker keeps what its prefab shows
      // there.
      const auto& set = attack->__isset;
      if (set.npc_icon)
        VTRefDataExtension::SetSpriteName(*parts, NpcIconSprite, attack->Npc_icon());
      if (set.flag_icon) {
        VTRefDataExtension::SetSpriteName(*parts, NpcFlagSprite, attack->Flag_icon());
      }
      if (set.flag_name)
        VTRefDataExtension::SetText(*parts, NpcFlagCaption, attack->Flag_name().Str());
    }
    marker->SetName(point->PointName().Str());
    if (Ref<ui::EmptyItem> tap = marker->GetComponent<ui::EmptyItem>()) {
      // The name is copied into the tap action when it is made, so the marker must have been given
      // the point's name before this.
      tap->SetAction(Unbound<void()>([name = marker->Name()] {
        FloatingHint(Format(app::ConstDict::Instance()->Get(kNpcMarkerHint), name), 0);
      }));
    }
    marker->GetTransform().SetLocalPosition(LocalPosition(*start));
    _maskObjDict.Set(key, marker);
  }
  return nullptr;
}

// Undoes DrawLine under the same key. Each dictionary is checked by itself, because a route can
// lack a marker; unknown routes pass without effect.
Ptr<app::OutEventParam> ClanFightMapView::DeleteLine(const Ptr<app::InputEventParam>& param) {
  auto attacks = param ? param->GetParam<List<Ptr<messages::ClanNpcAttackInfo>>>(0) : nullptr;
  if (!attacks) return nullptr;
  for (const Ptr<messages::ClanNpcAttackInfo>& attack : attacks) {
    if (!attack) continue;
    const std::string key = RouteKey(attack->From_point_id(), attack->To_point_id());
    if (_linesDict.ContainsKey(key)) {
      if (Ref<engine::SceneObject> line = _linesDict.Get(key)) Scene().DestroyImmediate(line);
      _linesDict.Remove(key);
    }
    if (_maskObjDict.ContainsKey(key)) {
      Ref<engine::SceneObject> marker = _maskObjDict.Get(key);
      _maskObjDict.Remove(key);
      if (marker) Scene().DestroyImmediate(marker);
    }
    // Without its entry the route gets no further waves from Update. A figure already on its way
    // is not touched and walks on to its end.
    _ftPointDict.Remove(key);
  }
  return nullptr;
}

void ClanFightMapView::Update() {
  if (openingTarget_) OpenOn(*openingTarget_);
  // Leaving before the time is added makes the wave timer stand still while there are no routes.
  if (_ftPointDict.Count() == 0) return;
  _tickTime += static_cast<float>(Scene().GetTime().DeltaTime());
  Ref<core::IVTRefData> table = RefData();
  // One timer serves all routes, so a route's second wave may follow its first early: with waves
  // 10 seconds apart, a route drawn 7 seconds into the interval sends its next figure about 3
  // seconds later.
  if (!table || _tickTime < table->GetElement<float>(WaveSeconds)) return;
  for (const auto& [key, route] : _ftPointDict) {
    // The size check guards the read of the third number; a count below 1 means the route's waves
    // are spent, though its ribbon stays until DeleteLine.
    if (route.size() <= MovesLeft || route[MovesLeft] < 1) continue;
    NPCMove(route[RouteStart], route[RouteEnd]);
    std::vector<int32_t> next = route;
    --next[MovesLeft];
    _ftPointDict.Set(key, next);
  }
  _tickTime = 0;
}

// Hands out the oldest waiting figure, dropping empty references on the way, and clones the
// template when the pool runs dry. The figure leaves the pool here, so the caller's arrival
// callback has to put it back for reuse.
Ref<ClanFightPlayerAvatar> ClanFightMapView::TakeFigure(
    std::vector<Ref<ClanFightPlayerAvatar>>& pool, int templateId) {
  while (!pool.empty()) {
    Ref<ClanFightPlayerAvatar> figure = pool.front();
    pool.erase(pool.begin());
    if (figure) return figure;
  }
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> prefab =
      table && table->Exist(templateId) ? table->GetEngineElementSceneObject(templateId) : nullptr;
  if (!prefab) return nullptr;
  // The clone goes beside its template, under the same parent, so that it lives in the same space.
  return VTRefDataBaseExtension::Instantiate<ClanFightPlayerAvatar>(prefab->GetTransform().Parent(),
                                                                    prefab.Get());
}

void ClanFightMapView::Walk(ClanFightPlayerAvatar& figure, ClanFightMapItem& from,
                            ClanFightMapItem& to, Callback<void()> onArrive) {
  // The camera is looked up once: a march sets out every few frames.
  if (!cameraLooked_) {
    // A missing camera is remembered too; the figures then walk without the off-screen check that
    // hides their models.
    camera_ = Ref<engine::Camera>(GetCam());
    cameraLooked_ = true;
  }
  figure.cam = camera_;
  figure.MoveTo(from.GetMenuRoot(), to.GetMenuRoot(), std::move(onArrive));
}

// Sends one pooled figure between two points. If a point or the template is missing nothing
// happens, and onMoveEnd is not called.
void ClanFightMapView::NPCMove(int32_t fromPointId, int32_t toPointId,
                               Callback<void(std::string)> onMoveEnd) {
  Ref<ClanFightMapItem> from = GetPoint(fromPointId);
  Ref<ClanFightMapItem> to = GetPoint(toPointId);
  if (!from || !to) return;
  Ref<ClanFightPlayerAvatar> figure = TakeFigure(_avatorNpcPool, NpcAvatar);
  if (!figure) return;
  figure->Object().SetName(Format("{0}{1}", fromPointId, toPointId));
  figure->Object().SetActive(true);
  Walk(*figure, *from, *to, Bind(this, [this, figure, onMoveEnd] {
    if (!figure) return;
    figure->Object().SetActive(false);
    // A figure must stand in the pool once at most, or two walks could be given the same one.
    if (std::find(_avatorNpcPool.begin(), _avatorNpcPool.end(), figure) == _avatorNpcPool.end()) {
      _avatorNpcPool.push_back(figure);
    }
    if (onMoveEnd) onMoveEnd(figure->Object().Name());
  }));
}

Ptr<app::OutEventParam> ClanFightMapView::MapTroopsMove(const Ptr<app::InputEventParam>& param) {
  auto moves = param ? param->GetParam<List<Ptr<messages::ClanPointUpdateInfo>>>(0) : nullptr;
  if (!moves) return nullptr;
  for (const Ptr<messages::ClanPointUpdateInfo>& move : moves) {
    if (!move) continue;
    // The player's own move is left out only while UpdatePlayerAttribute's walk between these same
    // two points is running; any other move of the player's troop is shown with a pooled figure
    // like the rest.
    const bool ownWalk = app::Utils::IsMine(move->User_id()) && IsSelfMoving &&
                         move->Old_point_id() == _fromPoint && move->New_point_id() == _toPoint;
    if (!ownWalk) OtherMoveAvatar(move->Old_point_id(), move->New_point_id());
  }
  return nullptr;
}

void ClanFightMapView::OtherMoveAvatar(int32_t fromPointId, int32_t toPointId,
                                       Callback<void(std::string)> onMoveEnd) {
  // At the limit a move is dropped, not queued: with a limit of 20 and 20 figures under way, the
  // next is never shown. NPC figures do not count towards it.
  if (_counter >= app::ConstDict::Instance()->GetI32(kMaxOtherFigures, 0)) return;
  Ref<ClanFightMapItem> from = GetPoint(fromPointId);
  Ref<ClanFightMapItem> to = GetPoint(toPointId);
  if (!from || !to) return;
  Ref<ClanFightPlayerAvatar> figure = TakeFigure(_avatorPool, SelfAvatar);
  if (!figure) return;
  figure->Object().SetName(Format("{0}{1}", fromPointId, toPointId));
  ++_counter;
  figure->Object().SetActive(true);
  Walk(*figure, *from, *to, Bind(this, [this, figure, onMoveEnd] {
    // The place is given back before the figure is checked, so a figure that has vanished does not
    // hold it for good.
    --_counter;
    if (!figure) return;
    figure->Object().SetActive(false);
    if (std::find(_avatorPool.begin(), _avatorPool.end(), figure) == _avatorPool.end()) {
      _avatorPool.push_back(figure);
    }
    if (onMoveEnd) onMoveEnd(figure->Object().Name());
  }));
}

// Compares the new station with the last known one. A change from point 5 to point 8 hides the
// marker, walks the troop from 5 to 8 and then shows the marker at 8.
void ClanFightMapView::UpdatePlayerAttribute(const std::any& value,
                                             messages::PlayerAttribute attributeType,
                                             state::AttributeValueType) {
  if (attributeType != PlayerAttribute::clanFightStationedPointId) return;
  const int32_t station = ToInt(value);
  // No station only hides the marker; currentStationPointId keeps its value, so the next walk sets
  // out from the last known point.
  if (station == 0) return SetVisibleStationTip(false);
  // With no station known yet, the player's base point serves as the start of the first walk.
  if (currentStationPointId == 0) {
    currentStationPointId = ClanFightCtrl::Instance()->GetSelfBasePoint();
  }
  const int32_t current = currentStationPointId;
  if (station == current) return SetVisibleStationTip(true, station);
  // These three are set before the walk begins so that MapTroopsMove can recognise the same move
  // when it is reported.
  _fromPoint = current;
  _toPoint = station;
  IsSelfMoving = true;
  SetVisibleStationTip(false);
  MoveAvatar(current, station, Bind(this, [this] {
               _fromPoint = 0;
               _toPoint = 0;
               IsSelfMoving = false;
               SetVisibleStationTip(true, currentStationPointId);
             }));
  // Set after the walk has started but before it can end, as arrival is noticed in the figure's
  // own Update. The callback above therefore finds the new station here.
  currentStationPointId = station;
}

// Uses the SelfAvatar element itself rather than a clone, so there is a single own figure and no
// pool. onFinish waits for both the arrival and the closing animation that HideAvatar plays.
void ClanFightMapView::MoveAvatar(int32_t fromPointId, int32_t toPointId,
                                  Callback<void()> onFinish) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ClanFightPlayerAvatar> figure =
      table && table->Exist(SelfAvatar) ? table->GetEngineElement<ClanFightPlayerAvatar>(SelfAvatar)
                                        : nullptr;
  Ref<ClanFightMapItem> from = GetPoint(fromPointId);
  Ref<ClanFightMapItem> to = GetPoint(toPointId);
  if (!figure || !from || !to) return;
  figure->Object().SetActive(true);
  Walk(*figure, *from, *to, Bind(this, [figure, onFinish] {
    if (figure) figure->HideAvatar(onFinish);
  }));
}

// Hiding touches the marker alone. Showing moves the one marker to the given point and also brings
// the map to that point through OpenOn, even when the template has no marker.
void ClanFightMapView::SetVisibleStationTip(bool visible, int32_t pointId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const bool hasMarker = table->Exist(StationMarker);
  if (!visible) {
    if (hasMarker) VTRefDataBaseExtension::SetVisible(*table, StationMarker, false);
    return;
  }
  Ref<ClanFightMapItem> item = GetPoint(pointId);
  if (!item) return;
  Ref<core::IVTRefData> parts = item->RefData();
  engine::Transform* icon = parts && parts->Exist(ClanFightMapItem::IconButton)
                                ? parts->GetEngineElementTransform(ClanFightMapItem::IconButton)
                                : nullptr;
  if (hasMarker && icon != nullptr) {
    if (Ref<engine::SceneObject> marker = table->GetEngineElementSceneObject(StationMarker)) {
      marker->SetActive(true);
      // Marker and icon now share a parent, so copying the icon's local position below, with
      // identity rotation and unit scale, puts the marker exactly on the icon.
      marker->GetTransform().SetParent(icon->Parent(), false);
      marker->SetLayer(icon->Object().Layer());
      marker->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
      marker->GetTransform().SetLocalScale(glm::vec3(1));
      marker->GetTransform().SetLocalPosition(icon->LocalPosition());
    }
  }
  OpenOn(*item);
}

void ClanFightMapView::HideTips(const Ref<engine::SceneObject>&) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(StationMarker)) return;
  Ref<engine::SceneObject> marker = table->GetEngineElementSceneObject(StationMarker);
  Ref<core::IVTRefData> parts = marker ? marker->GetComponent<core::IVTRefData>() : nullptr;
  // Only a marker that is showing has its tip part switched; the marker itself stays as it is.
  // ShowTips is the counterpart and keeps the same condition.
  if (marker && marker->ActiveSelf() && parts) {
    VTRefDataBaseExtension::SetVisible(*parts, kStationMarkerTip, false);
  }
}

void ClanFightMapView::ShowTips(const Ref<engine::SceneObject>&) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(StationMarker)) return;
  Ref<engine::SceneObject> marker = table->GetEngineElementSceneObject(StationMarker);
  Ref<core::IVTRefData> parts = marker ? marker->GetComponent<core::IVTRefData>() : nullptr;
  if (marker && marker->ActiveSelf() && parts) {
    VTRefDataBaseExtension::SetVisible(*parts, kStationMarkerTip, true);
  }
}

}  // namespace vt::clan_fight
