/*
 * Runs the map screen: it builds the point nodes over several frames, then enters the fight
 * through the controller and from there on follows its events. Events carry records that are
 * handed to the point items, the side list of own troops, the score bars and the state label, each
 * found through the screen's binding table. The controller is entered only after the last node is
 * built, and left again on destruction if it was entered. Zooming saves the panel's place and
 * scale on the way out and restores them on the way in.
 */
#include "features/cross_server/clan_fight/cross_clan_fight_map_view.h"
#include "features/clan_fight/controller/clan_fight_events.h"
#include "features/clan_fight/controller/clan_fight_screens.h"
#include "features/clan_fight/controller/clan_fight_texts.h"
#include "features/cross_server/clan_fight/cross_clan_fight_requests.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/cross_server/clan_fight/cross_clan_fight_battle_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_log_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_map_item.h"
#include "features/cross_server/clan_fight/cross_clan_fight_player_avatar.h"
#include "features/cross_server/clan_fight/cross_clan_fight_point_menu.h"
#include "features/cross_server/clan_fight/cross_clan_fight_rank_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_troop_item.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/tween/tween_kinds.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::cross_server {
namespace {

namespace Events = app::GameEventConst;
using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using TroopList = List<Ptr<messages::TroopsResponse>>;

constexpr int kHintPlace = 2;
// Stand in when the layout's own value for the zoom time or the zoomed scale is zero or negative.
constexpr float kDefaultZoomSeconds = 0.3f;
constexpr float kDefaultZoomedScale = 0.5f;

// A troop without a formation is kept out of the side list and off the points, and is what
// OpenFirstEmptyEmbattle looks for.
bool HasFormation(const messages::TroopsResponse& troop) {
  return troop.General_site() && !troop.General_site().Empty();
}

}  // namespace

// One table serves both for attaching and detaching, so the two cannot drift apart; _OnAwake
// passes true and _OnDestroy false. The method shares its name with the namespace alias above, but
// before a double colon the language looks up namespaces and types alone, so the entries still
// mean the alias.
void CrossClanFightMapView::Events(bool listen) {
  using View = CrossClanFightMapView;
  clan_fight::ListenToEvents<View>(
      *this,
      {
          {Events::CrossClanFight_Init, &View::OnInit},
          {Events::CrossClanFight_Update_Point, &View::OnUpdatePoint},
          {Events::CrossClanFight_InitTroop, &View::OnInitTroopList},
          {Events::CrossClanFight_Update_FightState, &View::OnUpdateFightState},
          {Events::CrossClanFight_Map_Update_Troops, &View::OnUpdateMovingTroopList},
          {Events::CrossClanFight_Update_Score, &View::OnUpdateScoreEvent},
          {Events::CrossClanFight_Update_CDTime, &View::OnUpdateCDTime},
          {Events::CROSS_CLAN_FIGHT_DRAWLINE, &View::OnDrawLine},
          {Events::CROSS_CLAN_FIGHT_UNDRAWLINE, &View::OnUnDrawLine},
          {Events::CROSS_CLAN_FIGHT_ACTION_DATA, &View::OnUpdateActionData},
          {Events::CROSS_CLAN_FIGHT_TROOP_UPDATE, &View::OnTroopUpdate},
          {Events::CROSS_CLAN_FIGHT_TROOP_ADD, &View::OnAddTroop},
          {Events::CROSS_CLAN_FIGHT_TROOP_DEATH, &View::OnTroopDeath},
      },
      listen);
}

void CrossClanFightMapView::_OnAwake() {
  VTSceneViewerNoneResponse::_OnAwake();
  Events(true);
  ui::UICamera::onClick.Add(Bind(this, &CrossClanFightMapView::OnClickCamera));
  // The marches' own panel skips the per-widget clip test: with some 300 avatars moving, that
  // test was most of a frame, and the map panel clips their drawing all the same.
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(AvatarParent)) {
    if (auto marches = table->GetEngineElement<ui::UIPanel>(AvatarParent)) marches->SetForced(true);
  }
}

void CrossClanFightMapView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  // This only queues the points. The callback runs from Update once all of them have their clones,
  // so the controller is entered when there are nodes to show its data; OnInitUI below does not
  // wait for that.
  InitMapNodes(Bind(this, [this] {
    // Remembered so that a screen closed while its nodes are still being built does not call
    // OnExit without a matching OnEnter.
    entered_ = true;
    CrossClanFightCtrl::Instance()->OnEnter();
  }));
  OnInitUI();
}

void CrossClanFightMapView::InitMapNodes(Callback<void()> onComplete) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Kept until CreateMapNode finds nothing left to build. It is also called for a map without
  // points, on the first Update.
  onNodesBuilt_ = std::move(onComplete);
  for (int id : table->Ids()) {
    // Point n has the id FirstPoint + n, and ids from FirstPoint up to 999 above it are taken as
    // points. The other entries of the table, such as buttons and labels, are passed over.
    if (id < FirstPoint || id >= FirstPoint + 1000) continue;
    if (auto point = table->GetEngineElement<CrossClanFightMapItem>(id)) {
      // The first list is used up while the clones are made; the second stays for the screen's
      // life and serves the zoom and the search for a fallen troop's point.
      pending_.push_back(point);
      _nodes.push_back(point);
    }
  }
}

void CrossClanFightMapView::OnInitUI() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The screen opens with the menu closed, no state text, which hides its label, and the zoom-out
  // button showing, to match a map at full size.
  if (auto menu = GetMenu()) menu->Object().SetActive(false);
  HoldMiniChat();
  UpdateFightState("");
  ZoonButtonState(true);
}

void CrossClanFightMapView::CreateMapNode(int onceCount) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The end is noticed one call after the last batch. With 25 points and 10 a call, the batches
  // are 10, 10 and 5, and the fourth call sets the flag and runs the callback. The flag is set
  // first, so the callback already sees the map as built.
  if (pending_.empty()) {
    nodesBuilt_ = true;
    if (onNodesBuilt_) onNodesBuilt_();
    return;
  }
  const size_t batch = std::min<size_t>(pending_.size(), static_cast<size_t>(onceCount));
  for (size_t i = 0; i < batch; ++i) {
    Ref<CrossClanFightMapItem> point = pending_[i];
    if (!point || !table->Exist(PointNodeTemplate)) continue;
    Ref<engine::SceneObject> node = VTRefDataBaseExtension::Instantiate(
        *table, &point->Object().GetTransform(), PointNodeTemplate);
    if (!node) continue;
    node->SetActive(true);
    node->GetTransform().SetLocalPosition({0, 0, 0});
    // From here on the point reads its parts from the clone, which is why it must happen before
    // records arrive.
    point->ChangeCRefNode(node->GetComponent<core::IVTRefData>());
  }
  // The whole batch leaves the queue, including points that could not be given a clone, so one bad
  // entry does not hold up the rest.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(batch));
}

void CrossClanFightMapView::Update() {
  VTSceneViewerNoneResponse::Update();
  // While nodes are being built, marches stay in their queue: an avatar looks up points by id and
  // needs them ready.
  if (!nodesBuilt_) return CreateMapNode(kNodesPerFrame);
  // One avatar a frame, so that a large march list spreads its cloning.
  if (!_addAvatarList.Empty()) {
    Ptr<messages::TroopsResponse> troop = _addAvatarList[0];
    // Taken off before it is tried, so a record that AddMovingAvatar turns down is not met again
    // in the next frame.
    _addAvatarList.RemoveAt(0);
    AddMovingAvatar(troop);
  }
}

void CrossClanFightMapView::_OnDestroy() {
  PutMiniChatBack();
  ui::UICamera::onClick.Remove(Bind(this, &CrossClanFightMapView::OnClickCamera));
  // HasInstance is asked first, so that closing the screen while the controller is already gone
  // does not call into it or bring up a new one.
  if (entered_ && CrossClanFightCtrl::HasInstance()) CrossClanFightCtrl::Instance()->OnExit();
  entered_ = false;
  Events(false);
  // A pending send would otherwise still be due for a view that is going away. Troops left in the
  // queue are not sent.
  if (sendTimer_) sendTimer_->Dispose();
  // Done before the base class tears the screen down, as it goes through this view's tables and
  // scene.
  ClearAllLines();
  VTSceneViewerNoneResponse::_OnDestroy();
}

// ---- Points ----

Ref<CrossClanFightMapItem> CrossClanFightMapView::GetPoint(int32_t pointId) {
  Ref<core::IVTRefData> table = RefData();
  const int id = FirstPoint + pointId;
  // Troops that stand on no point carry 0, so callers may pass a troop's point id unchecked and
  // test the result for null.
  if (!table || pointId <= 0 || !table->Exist(id)) return nullptr;
  return table->GetEngineElement<CrossClanFightMapItem>(id);
}

Ref<CrossClanFightPointMenu> CrossClanFightMapView::GetMenu() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(PointMenu)) return nullptr;
  return table->GetEngineElement<CrossClanFightPointMenu>(PointMenu);
}

Ptr<app::OutEventParam> CrossClanFightMapView::OnInit(const Ptr<app::InputEventParam>& param) {
  auto points = param ? param->GetParam<Map<int32_t, Ptr<messages::PointResponse>>>(0) : nullptr;
  if (points) InitPoints(points);
  return nullptr;
}

// The order matters: the roads are laid first, because each point then picks those that leave it
// from paths_. The view and the callback are set before the record, so the point can reach the map
// while it takes its data. Running it again lays no road twice.
void CrossClanFightMapView::InitPoints(const Map<int32_t, Ptr<messages::PointResponse>>& points) {
  BuildPaths();
  for (const auto& [id, record] : points) {
    Ref<CrossClanFightMapItem> point = GetPoint(id);
    if (!point) continue;
    point->Parent = Ref<CrossClanFightMapView>(this);
    point->OnTogglePoint = Bind(this, &CrossClanFightMapView::OnTogglePoint);
    point->SetVTThriftData(record);
    point->SetLinePathNode(paths_);
  }
  const int32_t base = CrossClanFightCtrl::Instance()->GetSelfBasePoint();
  // The map opens on the player's own base, if that point is on it.
  if (GetPoint(base)) MoveToPoint(base);
}

Ptr<app::OutEventParam> CrossClanFightMapView::OnUpdatePoint(
    const Ptr<app::InputEventParam>& param) {
  auto record = param ? param->GetParam<Ptr<messages::PointResponse>>(0) : nullptr;
  if (!record) return nullptr;
  if (Ref<CrossClanFightMapItem> point = GetPoint(record->Point_id())) {
    // A point that had no record in the first batch was passed over by InitPoints, so it gets its
    // view and callback here, with its first update.
    if (!point->Parent) {
      point->Parent = Ref<CrossClanFightMapView>(this);
      point->OnTogglePoint = Bind(this, &CrossClanFightMapView::OnTogglePoint);
    }
    point->SetVTThriftData(record);
  }
  return nullptr;
}

void CrossClanFightMapView::MoveToPoint(int32_t pointId) {
  Ref<core::IVTRefData> table = RefData();
  Ref<CrossClanFightMapItem> point = GetPoint(pointId);
  if (!table || !point || !table->Exist(ScrollView)) return;
  VTRefDataExtension::MovePanelToHotArea(*table, ScrollView, &point->Object().GetTransform(), true,
                                         nullptr, true, 12.0f, 0.3f);
}

// Fades the side column out, scrolls the map to the point and opens the menu when the scrolling
// reports that it is done. HideMenu is the counterpart.
void CrossClanFightMapView::ShowMenu(CrossClanFightMapItem& point) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(MenuFade)) {
    if (auto fade = table->GetEngineElementSceneObject(MenuFade)) {
      ui::TweenAlpha::Begin(*fade, kMenuFade, 0);
    }
  }
  Ref<CrossClanFightMapItem> target(&point);
  auto open = Bind(this, [this, target] {
    Ref<CrossClanFightPointMenu> menu = GetMenu();
    // The callback runs later, so the menu and the point are checked again at that time.
    if (!menu || !target) return;
    menu->Object().SetActive(true);
    // The menu gets its view before its point, since SetParent may already need to reach the map.
    menu->MapView = Ref<CrossClanFightMapView>(this);
    menu->SetParent(*target);
  });
  // Without a scroll view there is no movement to wait for, and the menu opens at once.
  if (!table->Exist(ScrollView)) return open();
  VTRefDataExtension::MovePanelToHotArea(*table, ScrollView, &point.Object().GetTransform(), false,
                                         open, true, 12.0f, 0.3f);
}

void CrossClanFightMapView::OpenOverMap(int32_t sceneId,
                                        std::function<void(Ref<ui::IVTSceneViewer>)> setUp) {
  // Loading finishes later, so the set-up step travels with the callback. It may be empty: the
  // rank and log screens are opened without one.
  clan_fight::LoadFightScreen(sceneId, Bind(this, [setUp](Ref<ui::IVTSceneViewer> screen) {
                                if (setUp && screen) setUp(screen);
                              }));
}

void CrossClanFightMapView::OpenPointBattle(int32_t pointId) {
  // The menu's closing fades the side column back in, under the battle.
  HideMenu();
  // The id is captured by value, and the cast gives null when the loaded screen is of another
  // kind, in which case no data is set.
  OpenOverMap(CrossClanFightBattleView::kSceneId, [pointId](Ref<ui::IVTSceneViewer> screen) {
    if (Ref<CrossClanFightBattleView> battle = RefCast<CrossClanFightBattleView>(screen))
      battle->SetData(pointId);
  });
}

void CrossClanFightMapView::HideMenu() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(MenuFade)) {
    if (auto fade = table->GetEngineElementSceneObject(MenuFade)) {
      ui::TweenAlpha::Begin(*fade, kMenuFade, 1);
    }
  }
  // Hidden and not destroyed, so the next ShowMenu uses the same menu object again.
  if (auto menu = GetMenu()) menu->Object().SetActive(false);
}

// The map moves when the marker was really placed. Hiding it, or naming a point the map does not
// have, gives false and leaves the view where the player put it.
void CrossClanFightMapView::SetVisibleStationTip(bool visible, int32_t pointId) {
  if (PlaceMarker(StationMarker, visible, pointId)) MoveToPoint(pointId);
}

void CrossClanFightMapView::SetVisibleOfficialTip(bool visible, int32_t pointId) {
  PlaceMarker(OfficialMarker, visible, pointId);
}

// There is a single marker of each kind, moved from point to point. The result is true only when
// it is now showing for the given point.
bool CrossClanFightMapView::PlaceMarker(int markerId, bool visible, int32_t pointId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(markerId)) return false;
  Ref<engine::SceneObject> marker = table->GetEngineElementSceneObject(markerId);
  if (!marker) return false;
  if (!visible) {
    marker->SetActive(false);
    return false;
  }
  Ref<CrossClanFightMapItem> point = GetPoint(pointId);
  if (!point) return false;
  Ref<engine::Transform> root = point->GetMenuRoot();
  marker->SetActive(true);
  if (root && root->Parent()) {
    // The marker becomes a sibling of the point's menu root, so the root's local position can be
    // copied as it is. The parent has to change first, or the same numbers would be read against
    // the old one.
    marker->GetTransform().SetParent(root->Parent(), false);
    marker->GetTransform().SetLocalPosition(root->LocalPosition());
  }
  return true;
}

// ---- The side list of own troops ----

void CrossClanFightMapView::SetUpSideItem(CrossClanFightTroopItem& item,
                                          const Ptr<messages::TroopsResponse>& troop) {
  // Style and callbacks come before the record, so the item is complete when it takes its data.
  // Items built with the list and items added later both pass through here and behave alike.
  item.Style = CrossClanFightTroopStyle::World;
  item.OnGoBasePoint = Bind(this, &CrossClanFightMapView::RemoveFromPoint);
  item.OnToggle = Bind(this, &CrossClanFightMapView::OnToggleTroop);
  item.SetVTThriftData(troop);
}

// Bound to a side item's OnGoBasePoint. It takes the portrait from the point the record names;
// with a point id of 0 no point is found and nothing happens.
void CrossClanFightMapView::RemoveFromPoint(Ptr<messages::TroopsResponse> troop) {
  if (!troop) return;
  if (Ref<CrossClanFightMapItem> point = GetPoint(troop->Point_id()))
    point->RemoveGeneralPoto(troop);
}

Ptr<app::OutEventParam> CrossClanFightMapView::OnInitTroopList(
    const Ptr<app::InputEventParam>& param) {
  auto list = param ? param->GetParam<TroopList>(0) : nullptr;
  Ref<core::IVTRefData> table = RefData();
  if (!list || !table) return nullptr;
  TroopList formed = TroopList::Make();
  for (const auto& troop : list) {
    if (troop && HasFormation(*troop)) formed.Add(troop);
  }
  // Fills the side list from the formed troops and keeps its items in troops, where the later
  // updates, deaths and tips look for them.
  VTRefDataExtension::UpdateListRef<CrossClanFightTroopItem, Ptr<messages::TroopsResponse>>(
      *this, SideTroopGrid, SideTroopTemplate, troops, formed,
      [this](CrossClanFightTroopItem& item, const Ptr<messages::TroopsResponse>& troop) {
        SetUpSideItem(item, troop);
      },
      nullptr, nullptr, true);
  // The side list has just been built, so true skips that part and only the portraits on the
  // points are added.
  for (const auto& troop : formed) AddMapItemTroopPoto(troop, true);
  return nullptr;
}

void CrossClanFightMapView::AddMapItemTroopPoto(const Ptr<messages::TroopsResponse>& troop,
                                                bool isInit) {
  if (!troop || !HasFormation(*troop)) return;
  Ref<core::IVTRefData> table = RefData();
  // For a later update the troop is looked up by instance id: a known one has its item refreshed,
  // a new one gets an item of its own. This is what makes adding and updating the same operation.
  if (!isInit && table) {
    Ref<CrossClanFightTroopItem> found;
    for (const auto& item : troops) {
      if (item && item->VTThriftData() &&
          item->VTThriftData()->InstanceId() == troop->InstanceId()) {
        found = item;
      }
    }
    if (found) {
      found->SetVTThriftData(troop);
      found->ShowPoto();
    } else if (table->Exist(SideTroopGrid) && table->Exist(SideTroopTemplate)) {
      auto item = VTRefDataBaseExtension::Instantiate<CrossClanFightTroopItem>(
          *table, table->GetEngineElementTransform(SideTroopGrid), SideTroopTemplate);
      if (item) {
        item->Object().SetActive(true);
        SetUpSideItem(*item, troop);
        // Without this entry the next update would not find the item and would create a second one
        // for the same troop.
        troops.push_back(item);
      }
    }
  }
  // Done for first fill and update alike. A troop on no point has the id 0, which GetPoint answers
  // with null.
  if (Ref<CrossClanFightMapItem> point = GetPoint(troop->Point_id())) point->AddGeneralPoto(troop);
}

Ptr<app::OutEventParam> CrossClanFightMapView::OnAddTroop(const Ptr<app::InputEventParam>& param) {
  return OnTroopUpdate(param);
}

Ptr<app::OutEventParam> CrossClanFightMapView::OnTroopUpdate(
    const Ptr<app::InputEventParam>& param) {
  auto list = param ? param->GetParam<TroopList>(0) : nullptr;
  if (!list) return nullptr;
  for (const auto& troop : list) AddMapItemTroopPoto(troop, false);
  if (Ref<core::IVTRefData> table = RefData()) {
    // The grid is laid out once after the whole list, not after each troop.
    VTRefDataExtension::Reposition(*table, SideTroopGrid, true, true);
  }
  return nullptr;
}

Ptr<app::OutEventParam> CrossClanFightMapView::OnTroopDeath(
    const Ptr<app::InputEventParam>& param) {
  auto action = param ? param->GetParam<Ptr<messages::LuoyangTroopsAction>>(0) : nullptr;
  if (!action) return nullptr;
  for (const auto& point : _nodes) {
    // In this action the value is the id of the point and InstanceId names the troop. The point is
    // matched by its record, so points that have none yet are passed over, and the search ends at
    // the first hit.
    if (point && point->VTThriftData() && point->VTThriftData()->Point_id() == action->Value()) {
      point->TroopPotoDelete(action->InstanceId());
      break;
    }
  }
  for (const auto& item : troops) {
    if (item && item->VTThriftData() &&
        item->VTThriftData()->InstanceId() == action->InstanceId()) {
      // The side item plays out the loss by itself and stays in the list, where a later update for
      // the same instance id would find it again.
      item->DeathProcess();
    }
  }
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::Reposition(*table, SideTroopGrid, true, true);
  }
  return nullptr;
}

Ptr<app::OutEventParam> CrossClanFightMapView::OnUpdateActionData(
    const Ptr<app::InputEventParam>& param) {
  auto actions = param ? param->GetParam<List<Ptr<messages::LuoyangTroopsAction>>>(0) : nullptr;
  if (!actions) return nullptr;
  for (const auto& action : actions) {
    // The event may hold actions of several players; the side list shows the player's own troops,
    // so the others are skipped.
    if (!action || action->User_id() != app::VTUserInfo::GameUserId) continue;
    for (const auto& item : troops) {
      // The item is asked whether it holds a record before the record is read.
      if (item && !item->IsNull() && item->VTThriftData()->InstanceId() == action->InstanceId()) {
        item->ShowTipData(action);
      }
    }
  }
  return nullptr;
}

void CrossClanFightMapView::OnToggleTroop(Ptr<messages::TroopsResponse> troop) {
  // A troop that stands nowhere has no place to show.
  if (!troop || troop->Point_id() == 0) return;
  // The button for going back is offered to troops away from the base. The map moves to the troop
  // in both cases.
  if (troop->Point_id() != CrossClanFightCtrl::Instance()->GetSelfBasePoint()) {
    for (const auto& item : troops) {
      if (item && item->VTThriftData() == troop) item->ShowGoBasePointButton(true);
    }
  }
  MoveToPoint(troop->Point_id());
}

// Listens to the camera's clicks as a whole, so a click puts the buttons of all side items away
// without each item having to watch for it.
void CrossClanFightMapView::OnClickCamera(const Ref<engine::SceneObject>&) {
  for (const auto& item : troops) {
    if (item) item->ShowGoBasePointButton(false);
  }
}

// ---- Score, countdown and state ----

Ptr<app::OutEventParam> CrossClanFightMapView::OnUpdateScoreEvent(
    const Ptr<app::InputEventParam>& param) {
  if (param) OnUpdateScore(param->GetParam<int32_t>(0), param->GetParam<int32_t>(1));
  return nullptr;
}

void CrossClanFightMapView::OnUpdateScore(int32_t attackScore, int32_t defendScore) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, AttackScoreLabel, std::to_string(attackScore));
  VTRefDataExtension::SetText(*table, DefendScoreLabel, std::to_string(defendScore));
  // The bars are coloured with the first score: the player's own side gets the own colour whether
  // it attacks or defends. Later scores only move the bars.
  if (!isProgressInit) {
    const bool attacker = CrossClanFightCtrl::Instance()->IsAttacker();
    const glm::vec4 mine = app::Utils::GetMineNameColor();
    const glm::vec4 other = app::Utils::GetOtherNameColor();
    SetBarColour(*table, AttackScoreBar, attacker ? mine : other);
    SetBarColour(*table, DefendScoreBar, attacker ? other : mine);
    isProgressInit = true;
  }
  // Added in 64 bits, because two large 32-bit scores could overflow. Scores of 300 and 100 give
  // 0.75 and 0.25; with no score on either side both bars stand at one half, which also avoids
  // dividing by zero.
  const int64_t sum = static_cast<int64_t>(attackScore) + defendScore;
  const float share =
      sum == 0 ? 0.5f
               : static_cast<float>(static_cast<double>(attackScore) / static_cast<double>(sum));
  VTRefDataExtension::SetSliderValue(*table, AttackScoreBar, share);
  VTRefDataExtension::SetSliderValue(*table, DefendScoreBar, 1.0f - share);
}

Ptr<app::OutEventParam> CrossClanFightMapView::OnUpdateCDTime(
    const Ptr<app::InputEventParam>& param) {
  Ref<core::IVTRefData> table = RefData();
  if (param && table) {
    // The countdown goes into the same label as the fight state, so whichever came last is what it
    // reads. Whether the label shows at all is decided by UpdateFightState.
    VTRefDataExtension::SetText(*table, StateLabel,
                                app::Utils::GetTimeHHMMSS(param->GetParam<int32_t>(0)));
  }
  return nullptr;
}

Ptr<app::OutEventParam> CrossClanFightMapView::OnUpdateFightState(
    const Ptr<app::InputEventParam>& param) {
  UpdateFightState(param ? param->GetParam<std::string>(0) : std::string());
  return nullptr;
}

void CrossClanFightMapView::UpdateFightState(const std::string& text) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // An empty text hides the label and leaves its old words in it; a new text shows it again.
  VTRefDataBaseExtension::SetVisible(*table, StateLabel, !text.empty());
  if (!text.empty()) VTRefDataExtension::SetText(*table, StateLabel, text);
}

// ---- Zoom ----

void CrossClanFightMapView::ZoonButtonState(bool isShowBig) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Exactly one of the two buttons shows. UpdateSmallMapLine reads the zoom-in button's visibility
  // as the sign that the map is zoomed out, so the pair must follow the zoom.
  VTRefDataBaseExtension::SetVisible(*table, ZoomOutButton, isShowBig);
  VTRefDataBaseExtension::SetVisible(*table, ZoomInButton, !isShowBig);
  // Lines of the zoomed-out map are hidden and kept, and DrawSmallMapLine finds them again by
  // name.
  if (isShowBig) {
    for (const auto& line : smallLines) {
      if (line) line->SetActive(false);
    }
  }
}

// Shrinks the map to an overall view or brings it back. The scale, position and clip offset saved
// on the way out are what the way in returns to, so the two must alternate; _OnFunction sees to
// that by flipping isZoneSmall.
void CrossClanFightMapView::Zone(bool isSmall) {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> map = table ? table->GetEngineElementSceneObject(MapObject) : nullptr;
  if (!map) return;
  Ref<ui::UIPanel> panel =
      table->Exist(ScrollView) ? table->GetEngineElement<ui::UIPanel>(ScrollView) : nullptr;
  if (isSmall) {
    cacheScale = map->GetTransform().LocalScale();
    if (panel) {
      // The whole map is seen from the given place, else from the panel's rest: where the layout
      // put it before any drag (its place with the clip offset taken back), its window on the
      // screen where it was.
      cachePos = panel->GetTransform().LocalPosition();
      cacheClipOffset = panel->clipOffset();
      if (table->Exist(ZoomedPosition)) {
        PlaceScrollView(*panel, table->GetElement<glm::vec3>(ZoomedPosition));
      } else {
        // A dragged panel moves one way and its clip offset the other. At position (50, 20) with
        // offset (-50, -20) the sum is (0, 0), the place before the drag.
        panel->GetTransform().SetLocalPosition(
            glm::dvec3(cachePos + glm::vec3(cacheClipOffset, 0)));
        panel->SetClipOffset({0, 0});
      }
    }
  }
  // The points' nodes are put away during the scaling and come back through ShowBigNode when it
  // has finished.
  for (const auto& point : _nodes) {
    if (point) point->HideNode();
  }
  float seconds = table->GetElement<float>(ZoomSeconds);
  if (seconds <= 0) seconds = kDefaultZoomSeconds;
  float zoomed = table->GetElement<float>(ZoomedScale);
  if (zoomed <= 0) zoomed = kDefaultZoomedScale;
  // Zoomed out, the land still covers the panel's clip area both ways: a land shorter or
  // narrower than the window would leave a band of it bare.
  if (panel) {
    Ref<ui::UIWidget> land = map->GetComponent<ui::UIWidget>();
    const glm::vec2 size = land ? land->localSize() : glm::vec2(0);
    const glm::vec4 clip = panel->finalClipRegion();
    if (size.x > 0 && size.y > 0) {
      // The largest of the three wins. A land of 2000 by 1000 in a window of 1200 by 800 needs at
      // least 0.6 across and 0.8 in height, so a configured 0.5 becomes 0.8.
      zoomed = std::max({zoomed, clip.z / size.x, clip.w / size.y});
    }
  }
  // On the way back the saved scale is used as it was, without the limit worked out above.
  const glm::vec3 target = isSmall ? glm::vec3(zoomed, zoomed, 1) : glm::vec3(cacheScale);
  Ref<ui::TweenScale> tween = ui::TweenScale::Begin(*map, seconds, target);
  if (!tween) return;
  // Begin may hand back a tween that already carries the handler, which then stays in place.
  if (!tween->OnUpdateScale) {
    // Each step of the scale measures the land afresh and keeps it over the panel's clip area,
    // so that a land shrunk from where the player dragged it leaves no band of the window beside
    // it.
    tween->OnUpdateScale = Bind(this, [this] {
      Ref<core::IVTRefData> t = RefData();
      if (!t || !t->Exist(ScrollView)) return;
      VTRefDataExtension::RepositionUIPanel(*t, ScrollView, false);
      Ref<ui::UIPanel> p = t->GetEngineElement<ui::UIPanel>(ScrollView);
      Ref<ui::UIScrollView> scroll = p ? p->Object().GetComponent<ui::UIScrollView>() : nullptr;
      if (!scroll) return;
      // The bounds are measured again before the restriction, which would otherwise work with
      // those of the previous scale.
      scroll->ResetBounds();
      scroll->RestrictWithinBounds(true);
    });
  }
  // On the tween's own finish, after its last step: a step that ran after the scroll view's
  // position came back would collapse it to the panel's rest again.
  Ref<ui::TweenScale> held = tween;
  tween->AddOnFinished(Bind(this,
                            [this, isSmall, held] {
                              // The step handler goes first, so that nothing pushes the panel
                              // about after its place is restored below.
                              if (held) held->OnUpdateScale = nullptr;
                              Ref<core::IVTRefData> t = RefData();
                              if (!t) return;
                              if (!isSmall) {
                                if (auto object = t->GetEngineElementSceneObject(MapObject)) {
                                  // Sets the saved scale exactly, without relying on the tween's
                                  // last step. The panel's place and clip offset follow, and
                                  // together they return the view the player left.
                                  object->GetTransform().SetLocalScale(cacheScale);
                                }
                                if (t->Exist(ScrollView)) {
                                  if (auto p = t->GetEngineElement<ui::UIPanel>(ScrollView)) {
                                    p->GetTransform().SetLocalPosition(cachePos);
                                    p->SetClipOffset(cacheClipOffset);
                                  }
                                }
                              }
                              for (const auto& point : _nodes) {
                                if (point) point->ShowBigNode(isSmall);
                              }
                              // The connecting lines appear once the map has its final small size,
                              // not while it is shrinking.
                              if (isSmall) DrawSmallMapLine();
                            }),
                       true);
}

void CrossClanFightMapView::PlaceScrollView(ui::UIPanel& panel, const glm::vec3& position) {
  panel.GetTransform().SetLocalPosition(position);
  // The clip offset is the position with its sign turned, so the window stays where it is on the
  // screen while the content moves: position (120, -40) gives offset (-120, 40).
  panel.SetClipOffset({-position.x, -position.y});
}

// Opens the formation screen for the first own troop without one. The hint appears when none is
// left, and also for a team with no troops.
void CrossClanFightMapView::OpenFirstEmptyEmbattle() {
  auto ctrl = CrossClanFightCtrl::Instance();
  for (const auto& troop : ctrl->SelfTeam()) {
    if (troop && !HasFormation(*troop)) return ctrl->OpenEmbattle(troop->TroopsId());
  }
  clan_fight::FloatingHint(app::ConstDict::Instance()->Get(kAllFormedText), kHintPlace);
}

void CrossClanFightMapView::_OnFunction(int keyEvent) {
  auto ctrl = CrossClanFightCtrl::Instance();
  switch (keyEvent) {
    case SeasonRankKey: return OpenOverMap(CrossClanFightSeasonRankView::kSceneId);
    case FightLogKey: return OpenOverMap(CrossClanFightLogView::kSceneId);
    case PersonalRankKey: return OpenOverMap(CrossClanFightPersonalRankView::kSceneId);
    case StoreKey: return ctrl->OnOpenStore();
    case EmbattleKey: return OpenFirstEmptyEmbattle();
    case ZoomKey:
      // Checked before the flag is flipped, because Zone does nothing without the map object and
      // the flag would then disagree with what is on the screen.
      if (!RefData() || !RefData()->Exist(MapObject)) return;
      isZoneSmall = !isZoneSmall;
      Zone(isZoneSmall);
      // The buttons change at once, while the scaling still runs, so the player can turn back
      // midway.
      return ZoonButtonState(!isZoneSmall);
    case CloseKey: return OnBack();
    default: break;
  }
}

// Registers this screen along with the components its layout and templates use, so one call is
// enough to make the map loadable.
void CrossClanFightMapView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanFightMapView>(ui::DescribeScreen<CrossClanFightMapView>);
  CrossClanFightMapItem::Describe(registry);
  CrossClanFightMapItemTips::Describe(registry);
  CrossClanFightPointMenu::Describe(registry);
  CrossClanFightPlayerAvatar::Describe(registry);
  CrossClanFightSoldiers::Describe(registry);
  CrossClanFightTroopItem::Describe(registry);
}

}  // namespace vt::cross_server
