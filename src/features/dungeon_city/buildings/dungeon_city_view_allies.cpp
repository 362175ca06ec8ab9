// The ally activities on the multi-city map: the barbarian camp and the barbarians' attacks on
// the player's buildings, the bandit camp, the bonfire with its countdown and bubble, and the
// idle requests. The server's replies reach them as events.
#include "app/config/const_dict.h"
#include "app/config/game_cache.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "features/dungeon_city/buildings/dungeon_city_building_item.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "features/dungeon_city/multiple_city_components.h"
#include "net/request_factory.h"
#include "protocol/activity/bonfire.h"
#include "protocol/dungeon/robber_barbarian.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::dungeon_city {
namespace {

enum FunctionType { BarbarianCamp = 13, BanditCamp = 14 };
// Element numbers in the bonfire item's table: LoadPanel hangs both panels under PanelMount, and
// FireMark shows while the fire has time left.
enum GrillElement { PanelMount = 4, FireMark = 5 };
enum BarbarianState { Fallen = 3, Defended = 4 };
constexpr int8_t kBarbarianAttackReq = 1;
constexpr int8_t kInvasionOverReq = 100;
constexpr int8_t kBanditReq = 0;
constexpr int8_t kBonfireStateReq = 5;
constexpr int32_t kBonfireId = 1;
constexpr int8_t kIdleReq = 0;
constexpr int kCountdownPanel = 6804702;
constexpr int kBubblePanel = 6804703;
constexpr int32_t kFireIcon = 30020220;
constexpr int32_t kDeadFireBack = 9100190;
constexpr int kBubbleAnim = 1000;
constexpr int kInvasionText = 6212;
constexpr int kDefenceTip = 6213;
constexpr int kColourThresholds = 10400;
constexpr int kPanelPriority = 50;
constexpr float kMoveStrength = 12;
constexpr float kHotBorder = 0.3f;
constexpr float kIdleFirstWait = 1;
constexpr float kIdlePeriod = 3;

void SendBarbarians(int8_t reqType, int32_t dungeonId, int32_t instanceId) {
  net::RequestFactory::SendVTQ_ClanFightBarbariansRequest(reqType, dungeonId, instanceId, nullptr,
                                                          0, 0);
}

void SendBonfireState() {
  net::RequestFactory::SendVTQ_BonfireBarbecueRequest(kBonfireStateReq, 0, 0, kBonfireId);
}

void SetAlpha(engine::SceneObject& object, float alpha) {
  if (Ref<ui::UIWidget> widget = object.GetComponent<ui::UIWidget>()) widget->SetAlpha(alpha);
}

}  // namespace

// Events here and in UnregisterAllyEvents must stay in pairs with the same handlers, or a handler
// remains registered after the others are gone.
void DungeonCityView::RegisterAllyEvents() {
  auto events = app::GameEventManager::Instance();
  events->Register(app::GameEventConst::BARBARIAN_INIT,
                   Bind(this, &DungeonCityView::BarbarianInitData));
  events->Register(app::GameEventConst::UPDATE_BARARIAN_PROGRESS_OUR,
                   Bind(this, &DungeonCityView::UpdateBararianProgressOur));
  events->Register(app::GameEventConst::VISIBLE_BARARIAN_INVADE_TIME,
                   Bind(this, &DungeonCityView::VisibleBararianInvadeTime));
  events->Register(app::GameEventConst::COLLECTED_DEFEND_BARBARIAN_AWARD,
                   Bind(this, &DungeonCityView::CollectedDefendBarbarinAward));
  events->Register(app::GameEventConst::EXTERMINATEBANDIT_INIT,
                   Bind(this, &DungeonCityView::ExterminateBanditInit));
  events->Register(app::GameEventConst::UPDATE_BARBECUE_STATE,
                   Bind(this, &DungeonCityView::UpdateBarbecueState));
}

void DungeonCityView::UnregisterAllyEvents() {
  auto events = app::GameEventManager::Instance();
  events->UnRegister(app::GameEventConst::BARBARIAN_INIT,
                     Bind(this, &DungeonCityView::BarbarianInitData));
  events->UnRegister(app::GameEventConst::UPDATE_BARARIAN_PROGRESS_OUR,
                     Bind(this, &DungeonCityView::UpdateBararianProgressOur));
  events->UnRegister(app::GameEventConst::VISIBLE_BARARIAN_INVADE_TIME,
                     Bind(this, &DungeonCityView::VisibleBararianInvadeTime));
  events->UnRegister(app::GameEventConst::COLLECTED_DEFEND_BARBARIAN_AWARD,
                     Bind(this, &DungeonCityView::CollectedDefendBarbarinAward));
  events->UnRegister(app::GameEventConst::EXTERMINATEBANDIT_INIT,
                     Bind(this, &DungeonCityView::ExterminateBanditInit));
  events->UnRegister(app::GameEventConst::UPDATE_BARBECUE_STATE,
                     Bind(this, &DungeonCityView::UpdateBarbecueState));
}

// Barbarians. ----------------------------------------------------------------------------------

namespace {

void ScrollTo(DungeonCityView& view, engine::SceneObject& item) {
  Ref<core::IVTRefData> table = view.RefData();
  if (!table) return;
  ui::VTRefDataExtension::MovePanelToHotArea(*table, DungeonCityView::MapPanel,
                                             &item.GetTransform(), true, nullptr, true,
                                             kMoveStrength, kHotBorder);
}

}  // namespace

// One reply can carry several parts, handled one after another: the camp, the countdown for the
// title bar, and the attack on or award at one building. For the camp, AttackInfo wins over
// AttackAward, and a reply with neither hides it. The later parts run even when the map has no
// camp.
Ptr<app::OutEventParam> DungeonCityView::BarbarianInitData(const Ptr<app::InputEventParam>& param) {
  auto reply = param ? param->GetParam<Ptr<messages::VTQ_ClanFightBarbariansResponse>>(0) : nullptr;
  if (!reply) return nullptr;
  Ref<DungeonCityFunctionItem> camp = GetFuncItemByType(BarbarianCamp);
  Ptr<IAllyCamps> camps = core::VTServices::Find<IAllyCamps>();
  if (camp) {
    Ptr<IBarbarianBuilding> building = camps ? camps->BarbarianBuilding(camp->Object()) : nullptr;
    // Copied by value for the callbacks, which may run later and must still name the city this
    // reply was handled for.
    const int32_t dungeon = dungeonId;
    if (reply->AttackInfo()) {
      SetAlpha(camp->Object(), 1);
      camp->Object().SetActive(true);
      if (building) {
        building->Init(reply->AttackInfo(), reply->Countdown());
        // The attack the camp was given is the one a code 1 joins.
        const int32_t instance = reply->AttackInfo()->InstanceId();
        // With instance 42, a code of 1 sends type 1 for instance 42, while a code of 2 sends type
        // 2 with instance 0. The lambda holds two integers and not the view.
        building->SetOperationCallback(Unbound<void(int32_t)>([dungeon, instance](int32_t code) {
          SendBarbarians(static_cast<int8_t>(code), dungeon,
                         code == kBarbarianAttackReq ? instance : 0);
        }));
        // The flag lives in GameCache and not in the view, so later replies, even to a new view,
        // don't pull the map back to the camp. A reply that finds no building leaves the flag as
        // it is, and the first scroll is still to come.
        if (!app::GameCache::BarbarianFocus) {
          ScrollTo(*this, camp->Object());
          app::GameCache::BarbarianFocus = true;
        }
      }
    } else if (reply->AttackAward()) {
      SetAlpha(camp->Object(), 1);
      camp->Object().SetActive(true);
      if (building) {
        // With an award waiting, the attack state goes first and the callback is replaced, so that
        // codes no longer carry an instance and go out with 0.
        building->DestroyState();
        building->SetOperationCallback(Unbound<void(int32_t)>(
            [dungeon](int32_t code) { SendBarbarians(static_cast<int8_t>(code), dungeon, 0); }));
      }
      ScrollTo(*this, camp->Object());
    } else {
      camp->Object().SetActive(false);
    }
  }
  // During an attack the countdown belongs to the camp's building, so the title bar gets it just
  // when there is no AttackInfo. The set flag is tested rather than the value, so a countdown of 0
  // is passed on too.
  if (!reply->AttackInfo() && reply->__isset.countdown) VisibleBararianTime(reply->Countdown());
  const bool atBuilding = reply->__isset.dungeon_build_id;
  if (reply->DefensiveInfo() && atBuilding) {
    if (Ref<DungeonCityBuildingItem> item = GetBuilding(reply->Dungeon_build_id())) {
      const Ptr<messages::VTQ_ClanFightBarbariansInfo>& info = reply->DefensiveInfo();
      ShowBarbarianDefenFightTip();
      item->BararianProcess(info->InstanceId());
      // BeAttacked also makes ClearCollectCDTime pass over the building until the state changes.
      item->SetBuildingState(BuildingState::BeAttacked);
      item->UpdateBararianStateData(info->State(), info->Npc_num(), info->Npc_max_num());
      ScrollTo(*this, item->Object());
    }
  }
  if (reply->DefensiveAward() && atBuilding) {
    if (Ref<DungeonCityBuildingItem> item = GetBuilding(reply->Dungeon_build_id())) {
      item->DisplayBararianAward(true);
      ScrollTo(*this, item->Object());
    }
  }
  return nullptr;
}

// Parameter 0 is the building's position, parameter 1 the attack's info. State and counts are
// refreshed whatever the state; a fall or a successful defence then also changes the building's
// look and takes the tip off the title bar.
Ptr<app::OutEventParam> DungeonCityView::UpdateBararianProgressOur(
    const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  const int32_t position = param->GetParam<int32_t>(0);
  auto info = param->GetParam<Ptr<messages::VTQ_ClanFightBarbariansInfo>>(1);
  Ref<DungeonCityBuildingItem> item = info ? GetBuilding(position) : nullptr;
  if (!item) return nullptr;
  item->UpdateBararianStateData(info->State(), info->Npc_num(), info->Npc_max_num());
  if (info->State() == Fallen) {
    item->DisplayBararianWarfare(false);
    // A fallen building stays BeAttacked although the fight display is gone, so ClearCollectCDTime
    // keeps passing over it; a defended one goes back to Null below.
    item->SetBuildingState(BuildingState::BeAttacked);
    item->DisplayBuildingDestroy(true);
    item->DisplayBuildingName(false);
    item->ShowBuildingBreakImg();
    ClearBarbarinData();
  } else if (info->State() == Defended) {
    item->DisplayBararianAward(true);
    item->DisplayBararianWarfare(false);
    item->SetBuildingState(BuildingState::Null);
    ClearBarbarinData();
  }
  return nullptr;
}

Ptr<app::OutEventParam> DungeonCityView::VisibleBararianInvadeTime(
    const Ptr<app::InputEventParam>& param) {
  if (param) VisibleBararianTime(param->GetParam<int32_t>(0));
  return nullptr;
}

Ptr<app::OutEventParam> DungeonCityView::CollectedDefendBarbarinAward(
    const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  if (Ref<DungeonCityBuildingItem> item = GetBuilding(param->GetParam<int32_t>(0)))
    item->DisplayBararianAward(false);
  return nullptr;
}

// Unlike ShowBarbarianDefenFightTip, this gives the tip a time and a callback, which sends
// kInvasionOverReq for the city copied here. Without a title bar nothing is shown and no callback
// is handed over.
void DungeonCityView::VisibleBararianTime(int32_t time) {
  if (!_titleBar) return;
  const int32_t dungeon = dungeonId;
  _titleBar->ShowBarbarianTip(
      time, app::ConstDict::Instance()->Get(kInvasionText),
      Bind(this, [dungeon] { SendBarbarians(kInvasionOverReq, dungeon, 0); }));
}

void DungeonCityView::ShowBarbarianDefenFightTip() {
  if (_titleBar) _titleBar->ShowBarbarianTip(app::ConstDict::Instance()->Get(kDefenceTip));
}

void DungeonCityView::ClearBarbarinData() {
  if (_titleBar) _titleBar->HideBarbarinaTip();
}

// Bandits. -------------------------------------------------------------------------------------

Ptr<app::OutEventParam> DungeonCityView::ExterminateBanditInit(
    const Ptr<app::InputEventParam>& param) {
  auto reply = param ? param->GetParam<Ptr<messages::VTQ_AnnihilateRobberResponse>>(0) : nullptr;
  Ref<DungeonCityFunctionItem> camp = reply ? GetFuncItemByType(BanditCamp) : nullptr;
  if (!camp) return nullptr;
  SetAlpha(camp->Object(), 1);
  // The camp shows while the countdown is set and above 0. The time and icons below are still
  // applied to a hidden camp.
  camp->Object().SetActive(reply->__isset.countDown && reply->CountDown() > 0);
  Ptr<IAllyCamps> camps = core::VTServices::Find<IAllyCamps>();
  Ptr<IExterminateBanditBuilding> building =
      camps ? camps->ExterminateBanditBuilding(camp->Object()) : nullptr;
  if (!building) return nullptr;
  const int32_t dungeon = dungeonId;
  // The end callback is in place before the time is set, so a tick that ends at once still finds
  // it.
  building->SetTickEnd(Bind(this, [dungeon] {
    net::RequestFactory::SendVTQ_AnnihilateRobberRequest(kBanditReq, dungeon, 0, 0);
  }));
  building->SetTickTime(reply->CountDown());
  building->ShowFightIcon(reply->IsFight());
  building->ShowAwardIcon(reply->IsAward());
  return nullptr;
}

// The bonfire. ---------------------------------------------------------------------------------

Ptr<app::OutEventParam> DungeonCityView::UpdateBarbecueState(
    const Ptr<app::InputEventParam>& param) {
  auto reply = param ? param->GetParam<Ptr<messages::VTQ_BonfireBarbecueResponse>>(0) : nullptr;
  if (!reply) return nullptr;
  // Stored in the member before a panel is loaded, because LoadPanel takes the mount from it. An
  // unknown function id clears it, and the rest of the reply is dropped.
  grill = GetFuncItem(reply->FuncionId());
  if (!grill) return nullptr;
  // An icon comes before the time: with an icon and a Countdown of 60 the bubble shows and the
  // countdown panel is hidden. Without an icon, 60 brings the countdown and 0 the bubble of the
  // dead fire.
  if (reply->Icon() != 0) {
    if (countdownUICtrl) countdownUICtrl->Object().SetActive(false);
    const int32_t icon = reply->Icon();
    LoadBubbleUICtrl(Bind(this, [icon](Ref<ui::BubbleUICtrl> bubble) {
      bubble->Object().SetActive(true);
      bubble->SetIcon(icon);
      // The bubble is shared with FireDieOut, whose back image would otherwise remain behind this
      // icon.
      bubble->SetIconBg(0);
      bubble->EnableAnimation(kBubbleAnim);
    }));
  } else if (reply->Countdown() < 1) {
    // No request is sent here, unlike when the local countdown ends: this branch answers a reply,
    // and asking again while the server still says 0 would start an endless exchange.
    FireDieOut();
  } else {
    if (bubbleUICtrl) bubbleUICtrl->Object().SetActive(false);
    // The reply is captured so that its times and text are still there if the panel arrives after
    // this handler has returned.
    LoadCountdownUICtrl(Bind(this, [this, reply](Ref<ui::CountdownUICtrl> countdown) {
      countdown->Object().SetActive(true);
      countdown->SetTickTime(reply->Countdown(), static_cast<float>(reply->MaxCountdown()));
      countdown->SetTipText(reply->BonfireText().Str());
      countdown->SetIcon(kFireIcon);
      Ref<ui::CountdownUICtrl> panel = countdown;
      countdown->TickTimeCallBack(Bind(this, [panel](int32_t left) {
        auto constants = app::ConstDict::Instance();
        glm::vec4 colour{0, 1, 0, 1};
        // The limit under key 1 is tested first. If the limits were 10 and 30, 31 left would stay
        // green, 25 would give yellow and 10 red.
        if (left <= constants->GetI32DictValue(kColourThresholds, 1, 0)) {
          colour = {1, 0, 0, 1};
        } else if (left <= constants->GetI32DictValue(kColourThresholds, 2, 0)) {
          colour = {1, 235 / 255.f, 4 / 255.f, 1};
        }
        if (panel) panel->SetProgressColor(colour);
      }));
      countdown->EndTickCallBack(Bind(this, [this] {
        FireDieOut();
        SendBonfireState();
      }));
    }));
  }
  if (Ref<core::IVTRefData> table = grill->RefData())
    core::VTRefDataBaseExtension::SetVisible(*table, FireMark, reply->Countdown() > 0);
  if (reply->BakedCountdown() > 0) {
    bakedingTime = reply->BakedCountdown();
    if (reply->Countdown() > 0) {
      // The timer starts over so that the seconds count from this reply; an earlier one running
      // beside it would lower bakedingTime too fast and bring the request early.
      CancelInvoke(kBakingTimer);
      InvokeRepeating(kBakingTimer, 0, 1);
    }
  }
  return nullptr;
}

// Reached from a reply with no time left and from the end of the local countdown. The mark is
// switched off here because the second path has no reply at hand to do it.
void DungeonCityView::FireDieOut() {
  if (countdownUICtrl) countdownUICtrl->Object().SetActive(false);
  if (grill) {
    if (Ref<core::IVTRefData> table = grill->RefData())
      core::VTRefDataBaseExtension::SetVisible(*table, FireMark, false);
  }
  LoadBubbleUICtrl(Bind(this, [](Ref<ui::BubbleUICtrl> bubble) {
    bubble->Object().SetActive(true);
    bubble->SetIcon(kFireIcon);
    bubble->SetIconBg(kDeadFireBack);
    bubble->EnableAnimation(kBubbleAnim);
  }));
}

namespace {

// Loads a panel once and then reuses it: a filled field answers the callback before the function
// returns, otherwise the callback waits for the load. With no grill, table or mount the callback
// isn't run.
template <class T>
void LoadPanel(DungeonCityView& view, Ref<T>& field, int componentId,
               const Ref<DungeonCityFunctionItem>& grill, Callback<void(Ref<T>)> onCallBack) {
  if (field) {
    if (onCallBack) onCallBack(field);
    return;
  }
  Ref<core::IVTRefData> table = grill ? grill->RefData() : nullptr;
  engine::Transform* mount = table ? table->GetEngineElementTransform(PanelMount) : nullptr;
  if (!mount) return;
  // The field is captured by reference and written when the load ends, so it has to be a member of
  // the view and not a local of the caller.
  app::LoadUnder<T>(componentId, *mount,
                    Bind(&view,
                         [&field, onCallBack](Ref<T> panel) {
                           // A failed load leaves the field empty, so the next call tries again.
                           if (!panel) return;
                           field = panel;
                           if (onCallBack) onCallBack(panel);
                         }),
                    app::VTLResType::PrefabUIComponent, kPanelPriority);
}

}  // namespace

void DungeonCityView::LoadCountdownUICtrl(Callback<void(Ref<ui::CountdownUICtrl>)> onCallBack) {
  LoadPanel(*this, countdownUICtrl, kCountdownPanel, grill, std::move(onCallBack));
}

void DungeonCityView::LoadBubbleUICtrl(Callback<void(Ref<ui::BubbleUICtrl>)> onCallBack) {
  LoadPanel(*this, bubbleUICtrl, kBubblePanel, grill, std::move(onCallBack));
}

// With a baking time of N seconds the state is asked N seconds after it came.
void DungeonCityView::TickTime() {
  // For a time of 3, the ticks at 0, 1 and 2 seconds bring it to 0, and the tick at 3 seconds ends
  // the timer and sends the request.
  if (bakedingTime < 1) {
    CancelInvoke(kBakingTimer);
    SendBonfireState();
    return;
  }
  --bakedingTime;
}

// The panels are hidden and their references kept, so LoadPanel hands the same ones out at the
// next reply.
void DungeonCityView::BarbecueClear() {
  if (countdownUICtrl) countdownUICtrl->Object().SetActive(false);
  if (bubbleUICtrl) bubbleUICtrl->Object().SetActive(false);
  CancelInvoke(kBakingTimer);
}

// One idle loop at most: a second start replaces the first rather than doubling the requests.
void DungeonCityView::UpdateHookGame() {
  if (hookGame) StopRoutine(hookGame);
  // The first request goes out after 1 second and the following ones 3 seconds apart; hookGame
  // keeps the handle a restart needs to stop the loop.
  hookGame = StartCoroutineRepeatWaitForSeconds(
      kIdleFirstWait, kIdlePeriod,
      [] { net::RequestFactory::SendVTQ_DungeonAllyAfkRequest(kIdleReq, 0, 0); },
      [] { return false; }, nullptr);
}

}  // namespace vt::dungeon_city
