/*
 * Runs the clan-fight map screen from its opening to its teardown. On waking the view subscribes
 * to camera drags, two player attributes and two groups of game events; on start it sets up its
 * plates and tells the two controllers that the map was entered. The init event then hands over
 * the point table, which fills the map items, the leader plates and the opening position, and
 * later events refresh single points or labels. Button keys arrive in one dispatcher that checks
 * the level and closed functions before opening screens. The tutorial war has its own way out,
 * which undoes part of the setup ahead of the normal teardown.
 */
#include "features/clan_fight/map/clan_fight_map_view.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/config/const_dict.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/screens/scene_ids.h"
#include "base/date_time.h"
#include "base/error.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/prefs/vt_prefs.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/controller/clan_fight_events.h"
#include "features/clan_fight/controller/clan_fight_portraits.h"
#include "features/clan_fight/controller/clan_fight_screens.h"
#include "features/clan_fight/controller/clan_fight_texts.h"
#include "features/clan_fight/map/clan_fight_anim_view.h"
#include "features/clan_fight/map/clan_fight_ff_award_view.h"
#include "features/clan_fight/map/clan_fight_map_item.h"
#include "features/clan_fight/map/clan_fight_player_avatar.h"
#include "features/clan_fight/map/clan_fight_point_menu.h"
#include "features/clan_fight/map/clan_fight_screen_fit.h"
#include "features/clan_fight/map/clan_fight_transport.h"
#include "features/clan_fight/troops/clan_fight_garrison.h"
#include "features/clan_fight/troops/satrap_viewer.h"
#include "net/request_factory.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/notice_scene_view.h"
#include "resources/loading/ui_load_level.h"
#include "state/function_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_menu_item.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/widgets/vt_cd_time_item.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/clear_place.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::clan_fight {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using ui::VTRefDataExtension;
namespace Events = app::GameEventConst;

// The steps of the opening view's placement, in the panel's units.
constexpr float kClearStep = 8.0f;
// This and most ids down to kClanGoto are keys looked up in ConstDict, not the values themselves.
// The exceptions are kDefaultMenuElement, an element id used when the table has no entry, and the
// two kNoticeInterval parts, which are keys inside the kNoticeInterval entry.
constexpr int32_t kLevelGate = 41002;
constexpr int32_t kLevelHint = 22815;
constexpr int32_t kMenuElement = 22814;
constexpr int32_t kDefaultMenuElement = 2000;
constexpr int32_t kPairedBasePoints = 22749;
constexpr int32_t kSwitch998 = 199999;
constexpr int32_t kClosedFunctions = 8500;
// The entry is a small dictionary: the days under key 1 decide when they are at least 1, otherwise
// the seconds under key 2 do (see OnNotice).
constexpr int32_t kNoticeInterval = 324;
constexpr int32_t kNoticeIntervalDays = 1;
constexpr int32_t kNoticeIntervalSeconds = 2;
constexpr int32_t kNoLeaderText = 22744;
constexpr int32_t kGuideEndGoto = 9024;
constexpr int32_t kClanGoto = 20706;
constexpr int8_t kSideMenuType = 30;
constexpr int32_t kMessagePriority = 60;
constexpr int32_t kGuideScene = 68069;
constexpr int32_t kForcesButtonBase = 681300;
// A goto id above the NPC threshold packs two numbers; the remainder by this modulo is the force,
// so 200123 selects force 123.
constexpr int32_t kNpcForceModulo = 100000;
constexpr int32_t kGuideStation = 2;
// The loading screen the tutorial's end leads on under.
constexpr float kGuideEndLoadingProgress = 0.2f;
constexpr float kGuideEndLoadingSeconds = 2.0f;
// The tutorial's last walk, from its gathering point to its goal.
constexpr int32_t kGuideWalkFrom = 11;
constexpr int32_t kGuideWalkTo = 3;
// Request types passed to SendForces by the load callbacks of the forces and major-events screens.
enum ForcesReq : int8_t { ForcesListReq = 0, ForcesRankReq = 8 };
// Screens of the war that only the screen table defines: the map opens them by id and knows
// nothing more of them, so they are named for the side buttons that open them.
constexpr int32_t kWarScreen = 68076;
constexpr int32_t kWarSideScreen = 68077;
constexpr int32_t kWarOtherScreen = 68083;
constexpr float kSpring = 6.0f;
constexpr float kHotStrength = 12.0f;
constexpr uint8_t kLevelHintIndex = 1;

const std::vector<int> kSceneEvents = {
    Events::ClanFight_Init,
    Events::ClanFight_Update_Point,
    Events::ClanFight_Update_Alliance,
    Events::ClanFight_ForceOpen_KingList,
    Events::ClanFight_Update_FightState,
    Events::ClanFight_Update_Notice,
};

int32_t Attribute(PlayerAttribute type) {
  return state::PlayerMgr::Instance()->GetAttributeI32(type);
}

void SendForces(int8_t reqType) {
  net::RequestFactory::SendVTQ_ClanFightNewRequest(reqType, 0, 0, 0, false);
}

}  // namespace

// Age in whole seconds of a moment written as "year/month/day hour:minute:second". Anything
// unreadable gives -1, and a moment a second or more in the future comes out negative too, so a
// caller must treat every negative result as "no usable record".
int64_t ClanFightMapView::SecondsSince(const std::string& written) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // sscanf returns how many fields it filled, so a date without its time gives 3 and is refused
  // rather than read as midnight.
  if (std::sscanf(written.c_str(), "%d/%d/%d %d:%d:%d", &year, &month, &day, &hour, &minute,
                  &second) != 6) {
    return -1;
  }
  // Six numbers that name no moment (a thirteenth month, a 30th of February) do not read either.
  try {
    const DateTime then(year, month, day, hour, minute, second);
    // Integer division drops the fraction: 1.9 seconds ago counts as 1.
    return (DateTime::Now().Ticks() - then.Ticks()) / DateTime::kTicksPerSecond;
  } catch (const ArgumentError&) {
    return -1;
  }
}

// Static, so it outlives a single map; _OnDestroy clears it so that the next map does not open
// with a move still marked as running.
bool ClanFightMapView::IsSelfMoving = false;

// The menu's element id comes from configuration, so showing, hiding, fetching and refreshing the
// menu must go through here instead of using a fixed id.
int32_t ClanFightMapView::MenuElement() {
  return app::ConstDict::Instance()->GetI32(kMenuElement, kDefaultMenuElement);
}

// The key has a direction: 11 to 3 gives "11_3", while the way back gives "3_11".
std::string ClanFightMapView::RouteKey(int32_t from, int32_t to) {
  return Format("{0}_{1}", from, to);
}

// One batch of SMOTH_COUNT steps for each whole stage of distance, plus one more. Distance 0 still
// gets a full batch, and two and a half stages get three, so a divisor made from the result is not
// zero for a short walk.
int ClanFightMapView::Smoothness(double distance) {
  return SMOTH_COUNT * (static_cast<int>(distance / STAGE_DISTANCE) + 1);
}

// The comparison is strict: a player exactly at the gate's level is let in. Without a configured
// gate the default 0 lets in anyone whose level is not negative.
bool ClanFightMapView::BelowLevel() const {
  return Attribute(PlayerAttribute::playerLevel) <
         app::ConstDict::Instance()->GetI32(kLevelGate, 0);
}

// ---- Life cycle ----

void ClanFightMapView::_OnAwake() {
  VTSceneViewerNoneResponse::_OnAwake();
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(SwitchedPart)) {
    // Shown when the switch is exactly 1; a missing entry counts as 0 and hides the part.
    VTRefDataBaseExtension::SetVisible(*table, SwitchedPart,
                                       app::ConstDict::Instance()->GetI32(kSwitch998, 0) == 1);
  }
  currentStationPointId = Attribute(PlayerAttribute::clanFightStationedPointId);
  // These lists belong to the camera class, not to this view, so both entries have to be removed
  // before the view goes, or a later drag would call into a destroyed map. _OnDestroy and
  // LeaveAfterGuide do that.
  ui::UICamera::onDragStart.Add(Bind(this, &ClanFightMapView::HideTips));
  ui::UICamera::onDragEnd.Add(Bind(this, &ClanFightMapView::ShowTips));
  auto players = state::PlayerMgr::Instance();
  players->Register(this, PlayerAttribute::clanFightMyPointId, true);
  players->Register(this, PlayerAttribute::clanFightStationedPointId, true);
  // Covers just the two attribute registrations above. StopListening reads it so that they are
  // undone once, even when the tutorial's exit and the teardown both ask for it. The drag handlers
  // and game events are not covered by it.
  listening_ = true;
  RegisterEvents();
}

// Adding and removing share this one table, so a handler added here is also dropped on the way
// out. The group is apart from ListenToMoves because the tutorial's exit drops this one first.
void ClanFightMapView::ListenToMap(bool listen) {
  using View = ClanFightMapView;
  ListenToEvents<View>(*this,
                       {
                           {Events::ClanFight_Init, &View::OnInit},
                           {Events::ClanFight_Update_Point, &View::OnUpdatePoint},
                           {Events::ClanFight_Update_Alliance, &View::OnUpdateAlliance},
                           {Events::ClanFight_ForceOpen_KingList, &View::OnForceOpenKings},
                           {Events::ClanFight_Update_FightState, &View::OnFightState},
                           {Events::ClanFight_Update_Notice, &View::OnNotice},
                       },
                       listen);
}

// The group that UnregisterEvents(false) leaves in place: troop moves, route lines, the reign
// label and the tutorial's skip. A new event goes here if it must still arrive between
// LeaveAfterGuide and the view's destruction.
void ClanFightMapView::ListenToMoves(bool listen) {
  using View = ClanFightMapView;
  ListenToEvents<View>(*this,
                       {
                           {Events::VT9_MAP_TROOPS_MOVE, &View::MapTroopsMove},
                           {resources::NoticeSceneView::SkipGuideEvent, &View::OnGuideSkip},
                           {Events::CLANFIGHT_UPDATE_REIGN, &View::OnReign},
                           {Events::CLANFIGHT_DRAW_LINE, &View::DrawLine},
                           {Events::CLANFIGHT_DELETE_LINE, &View::DeleteLine},
                       },
                       listen);
}

void ClanFightMapView::RegisterEvents() {
  ListenToMap(true);
  ListenToMoves(true);
}

// With `all` false, as LeaveAfterGuide calls it, the moves group stays until _OnDestroy calls
// again with true. The map group is then asked to go a second time.
void ClanFightMapView::UnregisterEvents(bool all) {
  ListenToMap(false);
  if (all) ListenToMoves(false);
}

void ClanFightMapView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  // Comes before the controllers enter: SetUp empties the fight-state banner, and would wipe a
  // text that arrived while they were entering. The event handlers have been in place since
  // _OnAwake.
  SetUp();
  ClanFightCtrl::Instance()->OnEnter();
  ClanFightGarrisonCtrl::Instance()->OnEnterClanMap();
}

void ClanFightMapView::SetUp() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Below the gate the map is shaded and its note shown. For other players nothing is set, so
  // these parts keep the state the template gives them.
  if (BelowLevel()) {
    for (int shade : {LowLevelShade1, LowLevelShade2}) {
      if (table->Exist(shade)) VTRefDataExtension::SetAlpha(*table, shade, 1);
    }
    if (table->Exist(LowLevelNote)) VTRefDataBaseExtension::SetVisible(*table, LowLevelNote, true);
  }
  HoldMiniChat();
  // An empty text hides the banner until ClanFight_Update_FightState brings one.
  ShowFightState("");
  BindSideMenu();
}

// Fills the side menu from the function list, keeping its buttons in mList so that a further call
// reuses them. Without the table or the button template in the view's table it does nothing.
void ClanFightMapView::BindSideMenu() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(SideMenuTable) || !table->Exist(SideMenuTemplate)) return;
  // The order is set before the Reposition calls below, which lay the buttons out.
  VTRefDataExtension::SetCustomSort(
      *table, SideMenuTable,
      Unbound<int(engine::Transform&, engine::Transform&)>(
          [](engine::Transform& a, engine::Transform& b) {
            Ref<ui::VTMenuItem> left = a.Object().GetComponent<ui::VTMenuItem>();
            Ref<ui::VTMenuItem> right = b.Object().GetComponent<ui::VTMenuItem>();
            if (!left || !right || !left->VTThriftData() || !right->VTThriftData()) return 0;
            // Higher ids come first: for 5 on the left and 9 on the right the result is 1, which
            // puts 9 ahead. A button without its component or its data compares as equal to any
            // other.
            const int32_t l = left->VTThriftData()->Id(), r = right->VTThriftData()->Id();
            return l == r ? 0 : (l > r ? -1 : 1);
          }),
      false);
  engine::Transform* parent = table->GetEngineElementTransform(SideMenuTable);
  Ref<engine::SceneObject> prefab = table->GetEngineElementSceneObject(SideMenuTemplate);
  List<Ptr<data::FunctionItem>> entries =
      state::FunctionManager::Instance()->getFunctions(kSideMenuType);
  for (int i = 0; i < entries.Count(); ++i) {
    Ref<ui::VTMenuItem> button;
    // Button i serves entry i. A clone is made where the list has no button yet, and without a
    // parent or a prefab the entry is passed over.
    if (i < mList.Count()) button = mList[i];
    if (!button && parent && prefab) {
      button = VTRefDataBaseExtension::Instantiate<ui::VTMenuItem>(parent, prefab.Get());
      if (button) mList.Add(button);
    }
    if (!button) continue;
    button->Object().SetActive(true);
    button->SetVTThriftData(entries[i]);
  }
  // Surplus buttons are hidden, not destroyed: with five buttons and three entries, those at 3 and
  // 4 go dark and wait for a longer list.
  for (int i = entries.Count(); i < mList.Count(); ++i) {
    if (mList[i]) mList[i]->Object().SetActive(false);
  }
  // Layout runs last, since the sort reads the ids bound above and the surplus buttons must
  // already be hidden.
  VTRefDataExtension::Reposition(*table, SideMenuTable, false);
  VTRefDataExtension::Reposition(*table, SideGrid);
}

// Can be called repeatedly: the first call clears the flag and unregisters, later ones return at
// once.
void ClanFightMapView::StopListening() {
  if (!listening_) return;
  listening_ = false;
  // At shutdown the manager may already be gone, so it is asked for through Instance() only while
  // it exists.
  if (state::PlayerMgr::HasInstance()) {
    auto players = state::PlayerMgr::Instance();
    players->Unregister(this, PlayerAttribute::clanFightMyPointId);
    players->Unregister(this, PlayerAttribute::clanFightStationedPointId);
  }
}

// Undoes _OnAwake and _OnStart, with the base class last so that the view is still whole while its
// own parts let go. After the tutorial LeaveAfterGuide has already taken several of these steps,
// so they are reached here a second time; keep them fit to be repeated.
void ClanFightMapView::_OnDestroy() {
  StopListening();
  UnregisterEvents(true);
  PutMiniChatBack();
  ui::UICamera::onDragStart.Remove(Bind(this, &ClanFightMapView::HideTips));
  ui::UICamera::onDragEnd.Remove(Bind(this, &ClanFightMapView::ShowTips));
  IsSelfMoving = false;
  if (ClanFightCtrl::HasInstance()) ClanFightCtrl::Instance()->OnExit();
  if (ClanFightGarrisonCtrl::HasInstance()) ClanFightGarrisonCtrl::Instance()->OnExitClanMap();
  VTSceneViewerNoneResponse::_OnDestroy();
}

// ---- Points ----

Ref<ClanFightMapItem> ClanFightMapView::GetPoint(int32_t pointId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return nullptr;
  // Point ids are offset into the element range, and the same offset id is used in both the view's
  // own table and the MorePoints table.
  const int id = FirstPointItem + pointId;
  // An element that exists but holds no map item does not end the search; the lookup goes on to
  // MorePoints. A point found in neither gives null, which callers have to check.
  if (table->Exist(id)) {
    if (Ref<ClanFightMapItem> item = table->GetEngineElement<ClanFightMapItem>(id)) return item;
  }
  if (!table->Exist(MorePoints)) return nullptr;
  Ref<core::IVTRefData> more = table->GetEngineElement<core::IVTRefData>(MorePoints);
  return more && more->Exist(id) ? more->GetEngineElement<ClanFightMapItem>(id) : nullptr;
}

void ClanFightMapView::SpringTo(int32_t pointId) {
  Ref<ClanFightMapItem> item = GetPoint(pointId);
  Ref<core::IVTRefData> table = RefData();
  if (!item || !table) return;
  VTRefDataExtension::MovePanelTo(*table, MapPanel, &item->GetTransform(), true, nullptr, true,
                                  kSpring);
}

// Places the map so that the target is in view and the other points are, as far as possible, clear
// of what is drawn over the map. It measures the boxes, asks ClearingShift for an offset from the
// centred position, and springs the panel there.
void ClanFightMapView::OpenOn(ClanFightMapItem& target) {
  // A map still loading, not yet shown, measures nothing: it opens on the point once it shows.
  if (!Object().ActiveInHierarchy()) {
    // A later call before the map shows replaces this target, so the last one asked for is kept.
    openingTarget_ = Ref<ClanFightMapItem>(&target);
    return;
  }
  // Cleared once the map can be measured, so that a target remembered earlier does not move the
  // map again.
  openingTarget_ = nullptr;
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIPanel> panel =
      table && table->Exist(MapPanel) ? table->GetEngineElement<ui::UIPanel>(MapPanel) : nullptr;
  if (!panel) return;
  engine::Transform& at = panel->GetTransform();
  // Everything in the panel's units, about the middle of the view once the target stands there:
  // the points move with the land, what is drawn over the map stays with the view.
  const glm::vec2 middle(at.InverseTransformPoint(target.GetTransform().Position()));
  // The clip region holds its centre in x and y and its full size in z and w, hence the halving: a
  // clip 800 by 600 gives a half of (400, 300).
  const glm::vec4 clip = panel->finalClipRegion();
  const glm::vec2 centre(clip.x, clip.y);
  const glm::vec2 half(clip.z * 0.5f, clip.w * 0.5f);
  // Writes a part's box relative to `about` and returns false for a part with no extent, which
  // then takes no room. Points are measured about the target, covers about the view's centre, so
  // the two sets compare as if the target already stood in the middle.
  auto measured = [&at](engine::Transform* part, glm::vec2 about, ui::PlaceBox& box) {
    const ui::Bounds bounds = ui::PralMath::CalculateRelativeWidgetBounds(&at, part, false, true);
    if (bounds.size() == glm::vec3(0)) return false;
    box = {glm::vec2(bounds.min()) - about, glm::vec2(bounds.max()) - about};
    return true;
  };
  // The target first, then the points where a siege is on (Luoyang's, where the war's news sends
  // the clan), then the rest: a siege stays clear of the chat and the plates before any other.
  std::vector<ui::PlaceBox> places;
  std::vector<ui::PlaceBox> others;
  ui::PlaceBox box;
  if (measured(&target.GetTransform(), middle, box)) places.push_back(box);
  for (const auto& [id, point] : ClanFightCtrl::Instance()->Points()) {
    Ref<ClanFightMapItem> item = GetPoint(id);
    if (!item || item.Get() == &target || !measured(&item->GetTransform(), middle, box)) continue;
    // A point counts as besieged when its event name is not empty.
    const bool besieged = point && !point->EventName().Str().empty();
    (besieged ? places : others).push_back(box);
  }
  // Both counts are taken before the ordinary points are appended, because the groups are told
  // apart by their position in the list. A target, two sieges and five others give eight boxes,
  // with `required` 1 and `sieges` 2.
  const size_t required = places.empty() ? 0 : 1;
  const size_t sieges = places.size() - required;
  places.insert(places.end(), others.begin(), others.end());
  std::vector<ui::PlaceBox> covers;
  engine::Transform& screen = Object().GetTransform();
  // The screen's direct children other than the map panel are the covers. Hidden ones are left
  // out, as they cover nothing at this moment.
  for (int i = 0; i < screen.ChildCount(); ++i) {
    engine::Transform& part = screen.GetChild(i);
    if (&part != &at && part.Object().ActiveInHierarchy() && measured(&part, centre, box)) {
      covers.push_back(box);
    }
  }
  // The land the map scrolls over, placed as the points are: the view stays on it.
  std::optional<ui::PlaceBox> land;
  // Without a scroll view, or with empty bounds, `land` stays unset and no edge is handed to the
  // search.
  if (Ref<ui::UIScrollView> scroll = panel->Object().GetComponent<ui::UIScrollView>()) {
    const ui::Bounds ground = scroll->bounds();
    if (ground.size() != glm::vec3(0)) {
      land = ui::PlaceBox{glm::vec2(ground.min()) - middle, glm::vec2(ground.max()) - middle};
    }
  }
  const std::optional<glm::vec2> shift = ui::ClearingShift(
      places, required, {-half, half}, covers, std::min(half.x, half.y), kClearStep, land, sieges);
  // When no shift is found the target simply goes to the middle.
  const glm::vec2 move = shift.value_or(glm::vec2(0));
  // Subtracting `middle` centres the target and `move` is added on top: a target at (300, 100)
  // with a shift of (40, 0) gives (-260, -100).
  VTRefDataExtension::MovePanelTo(*table, MapPanel, glm::vec3(move - middle, 0), true, nullptr,
                                  true, kSpring);
}

// Returns false when the point has no item on this map or the view has no table; true means the
// move was started, not that it has ended.
bool ClanFightMapView::MoveToPoint(int32_t pointId) {
  Ref<ClanFightMapItem> item = GetPoint(pointId);
  Ref<core::IVTRefData> table = RefData();
  if (!item || !table) return false;
  const Ptr<messages::ClanFightPointResponse>& point = item->VTThriftData();
  // A dungeon point has its own screen, so it is handled as if it had been tapped; other points,
  // including one with no data yet, get the menu.
  if (point && point->PointType() == DungeonPoint) {
    VTRefDataExtension::MovePanelToHotArea(*table, MapPanel, &item->GetTransform(), true, nullptr,
                                           true, kHotStrength);
    item->_OnFunction(ClanFightMapItem::TapKey);
  } else {
    ShowMenu(*item);
  }
  SpringTo(pointId);
  return true;
}

// Brings the point into the hot area first and opens the menu from the move's callback, so the
// menu is not yet visible when this returns.
void ClanFightMapView::ShowMenu(ClanFightMapItem& item) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<ClanFightMapItem> target(&item);
  VTRefDataExtension::MovePanelToHotArea(*table, MapPanel, &item.GetTransform(), false,
                                         Bind(this,
                                              [this, target] {
                                                // The table and the menu are fetched anew here
                                                // because the callback may run after the call that
                                                // set it up has returned.
                                                Ref<core::IVTRefData> parts = RefData();
                                                Ref<ClanFightPointMenu> menu = GetMenu();
                                                if (!parts || !menu || !target) return;
                                                VTRefDataBaseExtension::SetVisible(
                                                    *parts, MenuElement(), true);
                                                // The order matters: KeepMenuOnScreen takes the
                                                // menu's parent as its point and measures its parts,
                                                // so the menu must be visible and attached to the
                                                // new point first.
                                                menu->SetParent(*target);
                                                KeepMenuOnScreen(*menu);
                                              }),
                                         true, kHotStrength);
}

// A menu whose plate would reach under the side buttons or whose buttons would reach over the
// leaders' plates takes the map along with it, so that it keeps its place beside its point; only
// by the map's edge, where the map cannot scroll further, does the menu itself move the rest,
// and then over its point.
void ClanFightMapView::KeepMenuOnScreen(ClanFightPointMenu& menu) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  engine::Transform& own = menu.GetTransform();
  // The parts that have to stay clear: the info plate and the action buttons, found by path under
  // the menu. They are tested against the leaders' plates on the left and the side grid on the
  // right.
  const auto parts = {own.Find(ClanFightPointMenu::kInfoPath),
                      own.Find(ClanFightPointMenu::kActionsPath)};
  const auto leftPlates = {table->GetEngineElementTransform(BaseLeaderCell),
                           table->GetEngineElementTransform(CapitalLeaderCell)};
  const auto rightPlates = {table->GetEngineElementTransform(SideGrid)};
  engine::Transform* point = own.Parent();
  Ref<ui::UIPanel> panel =
      table->Exist(MapPanel) ? table->GetEngineElement<ui::UIPanel>(MapPanel) : nullptr;
  Ref<ui::UIScrollView> scroll = panel ? panel->Object().GetComponent<ui::UIScrollView>() : nullptr;
  engine::Transform* content = panel ? panel->GetTransform().Parent() : nullptr;
  const glm::dvec3 shift = ScreenShift(own, parts, leftPlates, rightPlates);
  if (scroll && point && content && shift != glm::dvec3(0)) {
    // The shift is in the point's units while the map scrolls in its parent's. Converting both
    // ends and subtracting cancels the position and keeps the scale: where one point unit is two
    // content units, a shift of 10 scrolls by 20.
    const glm::dvec3 from = content->InverseTransformPoint(point->TransformPoint({0, 0, 0}));
    const glm::dvec3 to = content->InverseTransformPoint(point->TransformPoint(shift));
    // The move that brought the point here may still be springing, and would pull the map back
    // from the place set next.
    scroll->DisableSpring();
    scroll->MoveRelative(glm::vec3(to - from));
    // Brings the map back within its bounds, so near an edge it may travel less than the shift
    // asked for.
    scroll->RestrictWithinBounds(true);
  }
  // Measured again after the scroll, so the menu itself moves by what the map could not take. This
  // also covers a view without a scroll view, where the menu takes the whole shift.
  KeepOnScreen(own, parts, leftPlates, rightPlates);
}

void ClanFightMapView::HideMenu() {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, MenuElement(), false);
  }
}

Ref<ClanFightPointMenu> ClanFightMapView::GetMenu() {
  Ref<core::IVTRefData> table = RefData();
  const int id = MenuElement();
  return table && table->Exist(id) ? table->GetEngineElement<ClanFightPointMenu>(id) : nullptr;
}

void ClanFightMapView::ShowLeader(int element, const Ptr<messages::ClanFightPointLeader>& leader) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::VTPlayerItem> cell =
      table && table->Exist(element) ? table->GetEngineElement<ui::VTPlayerItem>(element) : nullptr;
  if (!cell) return;
  // Without a leader the id, portrait and name are all emptied, so that the previous leader does
  // not stay on the plate.
  cell->SetUserId(leader ? leader->UserId() : 0);
  // The plate shows a circular portrait (`VTPlayerItem`).
  cell->SetIconProperty(leader ? LoadedPortrait(leader->HeadIcon(), true) : 0);
  cell->SetNameProperty(leader ? leader->PlayerName().Str() : std::string());
}

// Receives the whole war: parameter 0 is the point table, 1 the reign text. It binds the items,
// assigns their function ids, fills the leader plates, chooses where the map opens and, in the
// tutorial war, shows the skip button. Without points or a view table it changes nothing.
Ptr<app::OutEventParam> ClanFightMapView::OnInit(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  auto points = param->GetParam<ClanFightCtrl::PointTable>(0);
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  Ref<core::IVTRefData> table = RefData();
  if (!points || !table) return nullptr;
  Ref<engine::SceneObject> captionTemplate =
      table->Exist(FlagCaptionTemplate) ? table->GetEngineElementSceneObject(FlagCaptionTemplate)
                                        : nullptr;
  for (const auto& [id, point] : points) {
    Ref<ClanFightMapItem> item = GetPoint(id);
    if (!item) continue;
    // Set before the data is bound, because an item takes its effect templates from the map view's
    // table and needs the view to reach it.
    item->Parent = Ref<ClanFightMapView>(this);
    if (!ctrl->IsGuidWar() && captionTemplate) item->CreateFlagTxtLabel(*captionTemplate);
    item->SetVTThriftData(point);
  }
  // From here on a goto moves the map at once instead of waiting in gotoPointId for this event.
  mInited = true;
  // On a large map just the player's base and the point paired with it get a function id; on a
  // smaller one each point found gets the small-map base plus its own id.
  if (points.Count() >= kSmallMapLimit) {
    const int32_t base = ctrl->GetSelfBasePoint();
    if (Ref<ClanFightMapItem> item = GetPoint(base)) item->SetFunctionId(kBasePointFunction);
    Map<int32_t, int32_t> pairs = app::ConstDict::Instance()->GetI32Dict(kPairedBasePoints);
    if (pairs) {
      // The dictionary maps a point to the base it is paired with, so it is searched by value.
      // With base 2, an entry 5 to 2 gives point 5 the paired function; the search stops at the
      // first match.
      for (const auto& [pointId, paired] : pairs) {
        if (paired != base) continue;
        if (Ref<ClanFightMapItem> item = GetPoint(pointId)) {
          item->SetFunctionId(kPairedPointFunction);
        }
        break;
      }
    }
  } else {
    for (const auto& [id, point] : points) {
      if (Ref<ClanFightMapItem> item = GetPoint(id)) {
        item->SetFunctionId(kSmallMapFunctionBase + id);
      }
    }
  }
  if (Ptr<messages::ClanFightPointResponse> base = ctrl->GetPoint(ctrl->GetSelfBasePoint())) {
    ShowLeader(BaseLeaderCell, base->DefendLeader());
  }
  if (Ptr<messages::ClanFightPointResponse> capital = ctrl->GetPoint(ctrl->GetCapitalPoint())) {
    ShowLeader(CapitalLeaderCell, capital->DefendLeader());
  }
  const int32_t station = Attribute(PlayerAttribute::clanFightStationedPointId);
  const int32_t own = Attribute(PlayerAttribute::clanFightMyPointId);
  // The first id that is not 0 wins: a waiting goto, then the station, then the player's own
  // point, then the clan's base. With no goto, station 7 and own point 4, the map opens on 7.
  const int32_t opening = gotoPointId != 0 ? gotoPointId
                          : station != 0   ? station
                          : own != 0       ? own
                                           : ctrl->GetSelfBasePoint();
  // Used up here, so that another init does not return to an old goto.
  gotoPointId = 0;
  if (Ref<ClanFightMapItem> item = GetPoint(opening)) OpenOn(*item);
  // The tutorial war has a fixed station, which replaces the value _OnAwake read from the player's
  // attributes. The opening point above is chosen without it.
  if (ctrl->IsGuidWar()) currentStationPointId = kGuideStation;
  VTRefDataExtension::SetText(*table, ReignLabel, param->GetParam<std::string>(1));
  if (ctrl->IsGuidWar()) {
    app::GameEventManager::Instance()->Dispatch(app::GameEventConst::SHOW_GUIDE_SKIP_BUTTON,
                                                app::MakeInput(true));
  }
  return nullptr;
}

Ptr<app::OutEventParam> ClanFightMapView::OnUpdatePoint(const Ptr<app::InputEventParam>& param) {
  auto point = param ? param->GetParam<Ptr<messages::ClanFightPointResponse>>(0) : nullptr;
  if (!point) return nullptr;
  if (Ref<ClanFightMapItem> item = GetPoint(point->Point_id())) {
    // An item that OnInit did not reach has no view yet, and needs one before its data is bound.
    if (!item->Parent) item->Parent = Ref<ClanFightMapView>(this);
    item->SetVTThriftData(point);
  }
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  // The two leader plates repeat data of the base and capital points, so they have to be refreshed
  // along with them. The checks are separate because one point may match both.
  if (point->Point_id() == ctrl->GetSelfBasePoint()) {
    ShowLeader(BaseLeaderCell, point->DefendLeader());
  }
  if (point->Point_id() == ctrl->GetCapitalPoint())
    ShowLeader(CapitalLeaderCell, point->DefendLeader());
  Ref<core::IVTRefData> table = RefData();
  Ref<ClanFightPointMenu> menu = GetMenu();
  // An open menu holds its own binding to the point and would go on showing the old state. A
  // hidden menu, or one on another point, is left alone.
  if (table && menu && VTRefDataBaseExtension::GetVisible(*table, MenuElement(), true) &&
      menu->PointId() == point->Point_id()) {
    menu->SetVTThriftData(point);
  }
  return nullptr;
}

Ptr<app::OutEventParam> ClanFightMapView::OnUpdateAlliance(const Ptr<app::InputEventParam>&) {
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  for (const auto& [id, point] : ctrl->Points()) {
    Ref<ClanFightMapItem> item = GetPoint(id);
    // Items that have not been given a point record yet are skipped, as they have no owner to
    // redraw.
    if (item && item->VTThriftData()) item->UpdateAlliance();
  }
  return nullptr;
}

Ptr<app::OutEventParam> ClanFightMapView::OnForceOpenKings(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  auto kings = param->GetParam<Map<int8_t, Ptr<messages::ClanOfficerResponse>>>(0);
  // The screen loads first, so the table of kings is captured for the callback; a screen of
  // another type is left as it opened.
  LoadFightScreen(app::SceneIds::kClanKings,
                  Unbound<void(Ref<ui::IVTSceneViewer>)>([kings](Ref<ui::IVTSceneViewer> screen) {
                    if (auto view = RefCast<IClanFightKingsView>(screen)) {
                      view->ForceOpen(kings);
                    }
                  }));
  return nullptr;
}

Ptr<app::OutEventParam> ClanFightMapView::OnFightState(const Ptr<app::InputEventParam>& param) {
  if (param) ShowFightState(param->GetParam<protocol::String>(0).Str());
  return nullptr;
}

void ClanFightMapView::ShowFightState(const std::string& text) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(FightStateBanner)) return;
  // The text alone decides: an empty one hides the banner, and any other shows it.
  VTRefDataBaseExtension::SetVisible(*table, FightStateBanner, !text.empty());
  // The banner is a plate with its text as part 1 of its own table.
  if (Ref<core::IVTRefData> banner = table->GetEngineElement<core::IVTRefData>(FightStateBanner)) {
    VTRefDataExtension::SetText(*banner, FightStateText, text);
  }
}

Ptr<app::OutEventParam> ClanFightMapView::OnReign(const Ptr<app::InputEventParam>& param) {
  if (Ref<core::IVTRefData> table = RefData(); table && param) {
    // The same label OnInit fills, but here the text is parameter 0, not 1.
    VTRefDataExtension::SetText(*table, ReignLabel, param->GetParam<std::string>(0));
  }
  return nullptr;
}

// Opens the notice unless it was opened recently. With no saved opening time, or one that
// SecondsSince cannot use, it opens.
Ptr<app::OutEventParam> ClanFightMapView::OnNotice(const Ptr<app::InputEventParam>&) {
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  if (ctrl->clanNotice.Empty()) return nullptr;
  const std::string last = core::VTUtility::Prefs::GetString(ClanFightCtrl::kNoticeOpenedPref);
  if (!last.empty()) {
    const int64_t seconds = SecondsSince(last);
    auto constants = app::ConstDict::Instance();
    const int32_t days = constants->GetI32DictValue(kNoticeInterval, kNoticeIntervalDays, 0);
    if (seconds >= 0) {
      if (days >= 1) {
        // Dividing by 3600.0 keeps part days. With an interval of 1, an opening 72000 seconds ago
        // is 0.83 days and blocks the notice, while 90000 seconds is 1.04 and lets it through.
        if (seconds / (24 * 3600.0) <= days) return nullptr;
      } else if (seconds <=
                 constants->GetI32DictValue(kNoticeInterval, kNoticeIntervalSeconds, 0)) {
        return nullptr;
      }
    }
  }
  ctrl->OpenNoticeView();
  return nullptr;
}

// ---- Goto, side buttons and closed functions ----

void ClanFightMapView::HandleGotoExtraEvent(int extraId) {
  // The id is sorted by range: below 1 is no target, above the threshold is an NPC force, and the
  // rest are map points.
  VTSceneViewerNoneResponse::HandleGotoExtraEvent(extraId);
  if (extraId < 1) return;
  if (extraId > kNpcGotoThreshold) return GotoNpc(extraId);
  // Stored first, for the case where the points have not arrived; OnInit then opens on it. Once
  // they have, it is cleared again and used directly.
  gotoPointId = extraId;
  if (mInited) {
    gotoPointId = 0;
    // As the opening view does: the point near the middle, the others whole and clear of what
    // stands over the map, not merely centred with its neighbours under the banner or the chat.
    if (Ref<ClanFightMapItem> item = GetPoint(extraId)) OpenOn(*item);
  }
}

void ClanFightMapView::GotoNpc(int extraId) {
  LoadFightScreen(app::SceneIds::kClanForces,
                  Unbound<void(Ref<ui::IVTSceneViewer>)>([extraId](Ref<ui::IVTSceneViewer> screen) {
                    if (auto forces = RefCast<IClanFightClanNewView>(screen)) {
                      // One number carries both choices: the remainder picks the force, and the
                      // quotient by the threshold, added to the button base, picks the button.
                      forces->SetSelectForceId(extraId % kNpcForceModulo);
                      forces->SetClickBtnId(extraId / kNpcGotoThreshold + kForcesButtonBase);
                    }
                    // Sent after the selection is set, and also when the screen is of another
                    // type.
                    SendForces(ForcesListReq);
                  }));
}

// What a closed function's button does instead, by key. It is built on first use and shared by
// TriggerCloseCheck, which decides visibility from it, and _OnFunction, which runs it.
Map<int32_t, Callback<void()>>& ClanFightMapView::OldFunc() {
  if (!_oldFunc) {
    _oldFunc = Map<int32_t, Callback<void()>>::Make();
    _oldFunc.Set(ForcesKey,
                 Unbound<void()>([] { LoadFightScreen(app::SceneIds::kClanForcesClosed); }));
    for (int key : {static_cast<int>(WarScreenKey), static_cast<int>(WarOtherScreenKey),
                    static_cast<int>(EventListKey), static_cast<int>(MajorEventsKey),
                    static_cast<int>(ClanKey)}) {
      // A null entry still means something: the key is known, its button is hidden, and a press
      // that arrives anyway is swallowed.
      _oldFunc.Set(key, nullptr);
    }
  }
  return _oldFunc;
}

// Applies the configured list of closed functions for this scene to one button: it is hidden, or
// left visible with a replacement action if OldFunc has one. An empty list closes nothing.
void ClanFightMapView::TriggerCloseCheck(int functionId) {
  const std::string closed =
      app::ConstDict::Instance()->GetStringDictValue(kClosedFunctions, kSceneId).Str();
  if (closed.empty()) return;
  // Whole ids only: "18" does not close function 8.
  bool found = false;
  size_t at = 0;
  const std::string id = std::to_string(functionId);
  // Looking for "8" in "18,8", the match at 1 has a digit before it and is refused; the search
  // resumes at 2 and accepts the match at 3, between a comma and the end. Resuming past each match
  // keeps the loop moving forward.
  while (!found && (at = closed.find(id, at)) != std::string::npos) {
    const bool startOk = at == 0 || !std::isdigit(static_cast<unsigned char>(closed[at - 1]));
    const size_t end = at + id.size();
    const bool endOk =
        end >= closed.size() || !std::isdigit(static_cast<unsigned char>(closed[end]));
    found = startOk && endOk;
    at = end;
  }
  if (!found) return;
  Ref<engine::SceneObject> root = GetSceneObject();
  if (!root) return;
  // The template's anchor list, fetched once; a template without one is walked for the button.
  if (!_triggerRef) _triggerRef = root->GetComponent<ui::VTUIEventTriggerRef>();
  Ref<ui::VTUIEventTrigger> button =
      _triggerRef ? _triggerRef->GetUIEventTriggerByFunctionId(functionId) : nullptr;
  // The walk is for templates without an anchor list, and includes inactive children so that a
  // hidden button is found as well. When there is a list but it does not name the function, the
  // check ends without a button.
  if (!button && !_triggerRef) {
    for (const Ref<ui::VTUIEventTrigger>& trigger :
         root->GetComponentsInChildren<ui::VTUIEventTrigger>(true)) {
      if (trigger && trigger->GetFunctionId() == functionId) {
        button = trigger;
        break;
      }
    }
  }
  if (!button) return;
  // The trigger's first argument is its key when set; 0 means none, and the trigger's own key is
  // used.
  const int key = button->GetEventArg(0) != 0 ? button->GetEventArg(0) : button->key;
  Map<int32_t, Callback<void()>>& table = OldFunc();
  if (table.ContainsKey(key)) {
    // Marks the key so that _OnFunction diverts it. The check keeps repeated calls from adding it
    // twice.
    if (!ExecCheckList.Contains(key)) ExecCheckList.Add(key);
    // The callback's presence is the visibility: ForcesKey has a replacement and stays on screen,
    // while the keys with a null entry disappear.
    button->Object().SetActive(static_cast<bool>(table.Get(key)));
  } else {
    button->Object().SetActive(false);
  }
}

void ClanFightMapView::LevelTip() {
  if (BelowLevel()) FloatingHint(app::ConstDict::Instance()->Get(kLevelHint), kLevelHintIndex);
}

// Buttons pass three gates in order: closing, the level, then closed functions. What is left
// reaches the switch, and unknown keys do nothing there.
void ClanFightMapView::_OnFunction(int keyEvent) {
  VTSceneViewerNoneResponse::_OnFunction(keyEvent);
  // Handled ahead of the level check, so that a player below the gate can still leave the map.
  if (keyEvent == CloseKey) return OnBack();
  if (BelowLevel())
    return FloatingHint(app::ConstDict::Instance()->Get(kLevelHint), kLevelHintIndex);
  // A marked key ends here even when its replacement is null, so the normal action below does not
  // run for a closed function.
  if (ExecCheckList.Contains(keyEvent) && OldFunc().ContainsKey(keyEvent)) {
    if (Callback<void()> replacement = OldFunc().Get(keyEvent)) replacement();
    return;
  }
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  switch (keyEvent) {
    case OwnTroopsKey: return ctrl->OnOpenSelfTeamListSimple();
    case WarScreenKey: return LoadFightScreen(kWarScreen);
    case WarSideScreenKey: return LoadFightScreen(kWarSideScreen);
    case KingsKey: return LoadFightScreen(app::SceneIds::kClanKings);
    case ForcesKey:
      return LoadFightScreen(app::SceneIds::kClanForces,
                             Unbound<void(Ref<ui::IVTSceneViewer>)>(
                                 [](Ref<ui::IVTSceneViewer>) { SendForces(ForcesListReq); }));
    case WarOtherScreenKey: return LoadFightScreen(kWarOtherScreen);
    case CampListKey: return ctrl->OnOpenCampList();
    case NoticeKey: return ctrl->OpenNoticeView();
    case BaseLeaderKey: {
      Ptr<messages::ClanFightPointResponse> base = ctrl->GetPoint(ctrl->GetSelfBasePoint());
      if (!base) return;
      // An existing leader is shown. Without one, a player for whom IsValidCtrLeadPoint holds gets
      // the player list for the base, and others are told there is no leader.
      if (base->DefendLeader()) return ClanFightCtrl::OpenClanLeaderView(base->DefendLeader());
      if (ClanFightCtrl::IsValidCtrLeadPoint()) {
        return ClanFightCtrl::OpenClanPlayerList(base->Point_id());
      }
      return resources::DialogMgr::Instance()->OpenMessage(
          app::ConstDict::Instance()->Get(kNoLeaderText), false,
          resources::DialogMgr::kMessageDialog, kMessagePriority);
    }
    case CapitalLeaderKey:
      if (Ptr<messages::ClanFightPointResponse> capital = ctrl->GetPoint(ctrl->GetCapitalPoint())) {
        ClanFightCtrl::OpenCapitalLeaderView(capital->DefendLeader());
      }
      return;
    case EventListKey: return LoadFightScreen(app::SceneIds::kClanFightEventList);
    case MajorEventsKey:
      return LoadFightScreen(app::SceneIds::kClanMajorEvents,
                             Unbound<void(Ref<ui::IVTSceneViewer>)>(
                                 [](Ref<ui::IVTSceneViewer>) { SendForces(ForcesRankReq); }));
    case BaseCampKey: return ctrl->OnOpenBaseCamp();
    case DungeonKey: {
      Ref<ClanFightMapItem> item = GetPoint(ctrl->GetSelfDungeonPoint());
      Ref<core::IVTRefData> table = RefData();
      if (!item || !table) return;
      // The map moves to the dungeon first and the screen opens from the move's callback, which
      // goes through the controller and so does not depend on this view.
      VTRefDataExtension::MovePanelToHotArea(
          *table, MapPanel, &item->GetTransform(), true,
          Unbound<void()>([] { ClanFightCtrl::Instance()->OpenClanDungeonView(); }), true,
          kHotStrength);
      return;
    }
    case DonateForcesKey: return ClanFightCtrl::SendClanFightRequest(DonateForcesReq);
    case AssistantKey: return LoadFightScreen(app::SceneIds::kAssistant);
    case ClanKey:
      // A clan attribute of 0 means the player has no clan, so the button leads to the entrance
      // screen instead of the clan's goto.
      if (Attribute(PlayerAttribute::clan) == 0)
        return LoadFightScreen(app::SceneIds::kCountryEntrance);
      return RunFightGoto(app::ConstDict::Instance()->Get(kClanGoto));
    default: break;
  }
}

// ---- The tutorial war ----

Ptr<app::OutEventParam> ClanFightMapView::OnGuideSkip(const Ptr<app::InputEventParam>&) {
  SkipGuide();
  return nullptr;
}

// Ends the tutorial with a walk: the player's avatar goes from one point's menu root to the
// other's, and SkipGuide follows on arrival. If the avatar or either point is missing the walk is
// left out, so the tutorial still ends.
void ClanFightMapView::CloseGuide() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ClanFightPlayerAvatar> self = table && table->Exist(SelfAvatar)
                                        ? table->GetEngineElement<ClanFightPlayerAvatar>(SelfAvatar)
                                        : nullptr;
  Ref<ClanFightMapItem> from = GetPoint(kGuideWalkFrom);
  Ref<ClanFightMapItem> to = GetPoint(kGuideWalkTo);
  if (!self || !from || !to) return SkipGuide();
  self->MoveTo(from->GetMenuRoot(), to->GetMenuRoot(), Bind(this, &ClanFightMapView::SkipGuide));
}

// The common end of the tutorial, reached from the skip event, from the finished walk and from
// CloseGuide when it cannot walk. It takes back the skip button OnInit showed, hides the avatar
// and loads the intro.
void ClanFightMapView::SkipGuide() {
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::SHOW_GUIDE_SKIP_BUTTON,
                                              app::MakeInput(false));
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(SelfAvatar)) {
    VTRefDataBaseExtension::SetVisible(*table, SelfAvatar, false);
  }
  // The map leaves once the intro has played and closed, not as soon as it is loaded.
  LoadFightScreen(ClanFightAnimView::kSceneId, Bind(this, [this](Ref<ui::IVTSceneViewer> screen) {
                    Ref<ClanFightAnimView> intro = RefCast<ClanFightAnimView>(screen);
                    // Without an intro there is no finish to wait for, so the map leaves at once;
                    // otherwise nothing would call LeaveAfterGuide.
                    if (!intro) return LeaveAfterGuide();
                    intro->onFinish = Bind(this, &ClanFightMapView::LeaveAfterGuide);
                  }));
}

// Releases what the map holds before its screen is removed, then leads on. It mirrors much of
// _OnDestroy, so a step added to one may be needed in the other.
void ClanFightMapView::LeaveAfterGuide() {
  PutMiniChatBack();
  ui::UICamera::onDragStart.Remove(Bind(this, &ClanFightMapView::HideTips));
  ui::UICamera::onDragEnd.Remove(Bind(this, &ClanFightMapView::ShowTips));
  StopListening();
  ClanFightCtrl::Instance()->OnExit();
  ClanFightGarrisonCtrl::Instance()->OnExitClanMap();
  // The moves group stays registered until the view is destroyed.
  UnregisterEvents(false);
  if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
    screens->Remove(kGuideScene, false, true);
  }
  // The tutorial's end leads on by its own goto under a black loading screen, which fades out
  // two seconds later; without the overlay the goto runs at once.
  auto leadOn =
      Unbound<void()>([] { RunFightGoto(app::ConstDict::Instance()->Get(kGuideEndGoto)); });
  if (!resources::UILoadLevel::HasInstance()) return leadOn();
  resources::UILoadLevel::Load(std::move(leadOn), Unbound<void()>([] {}),
                               resources::UILoadLevel::LoadingStyle::BlackAlpha,
                               kGuideEndLoadingProgress);
  // The wait belongs to the overlay: the map is gone by the time it ends.
  core::VTTickHelper::Waitfor(
      Unbound<void()>([] { resources::UILoadLevel::FadeOut(nullptr, true); }),
      kGuideEndLoadingSeconds, resources::UILoadLevel::Instance().Get());
}

// One call registers the map view together with the component types its template uses, so a new
// part of the map needs its Describe added here.
void ClanFightMapView::Describe(engine::ComponentRegistry& registry) {
  ClanFightMapItem::Describe(registry);
  ClanFightPlayerAvatar::Describe(registry);
  ClanFightPointMenu::Describe(registry);
  ClanFightFFAwardView::Describe(registry);
  ClanFightPlayerTransportAvatar::Describe(registry);
  ClanFightGarrisonTroopsView::Describe(registry);
  SatrapViewer::Describe(registry);
  ClanFightAnimView::Describe(registry);
  registry.Register<ClanFightMapView>([](engine::ComponentDescriber<ClanFightMapView>& d) {
    ui::DescribeScreen(d);
    // These methods are reached by the registered strings, so a renamed method must keep its
    // string for existing bindings to find it.
    d.Method("CloseGuide", &ClanFightMapView::CloseGuide);
    d.Method("LevelTip", &ClanFightMapView::LevelTip);
  });
}

}  // namespace vt::clan_fight
