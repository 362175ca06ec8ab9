/*
 * Runs the campaign road's screen by sorting server answers in _OnInit and turning taps into
 * requests in OnFunction. `passDataList` holds the layers still to be shown, `layerItems` their
 * rows and `current` the row being fought. A fight tap greys the buttons; its answer goes to
 * WonFight or LostFight, which hand the animation to the battle stage and restore the buttons in
 * the end callback. The invitation and sweep tip screens are loaded on first use and kept, and
 * their data is requested only once they exist.
 */
#include "features/campaign/road/multiplayer_campaign_road_view.h"

#include <string>
#include <utility>

#include "app/config/const_dict.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/screens/scene_ids.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/campaign/road/multiplayer_campaign_battle_control.h"
#include "features/campaign/road/multiplayer_campaign_mode_invite_view.h"
#include "features/recruitment/recruitment.h"
#include "net/request_factory.h"
#include "protocol/dungeon/dungeon_city.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/rewards/accumulated_award_step_item.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/tween/tween_kinds.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::campaign {
namespace {

using core::VTRefDataBaseExtension;
using messages::HeapAward;
using messages::VTQ_HuarongRoad;
using messages::VTQ_HuarongRoadAllResponse;
using ui::AccumulatedAwardStepItem;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;
using View = MultiplayerCampaignRoadView;
using LayerItem = MultiplayerCampaignLayerItem;

// The cell parts a drop cell of the road leaves out (count, name, marks).
const std::vector<int> kHiddenCellParts{4, 5, 6, 7, 8, 9, 15, 16, 23};
// The answer kind the sweep screens read their offer and results under.
constexpr int8_t kSweepRecordKind = 4;

// The road's requests go out through here, and what `id` carries depends on the kind: a fight puts
// the layer's id there, a sweep its count. An invitation leaves it 0 and fills `allyUserId`.
void Send(int8_t reqType, int32_t id = 0, int32_t allyUserId = 0) {
  net::RequestFactory::SendVTQ_HuarongRoadRequest(reqType, id, allyUserId);
}

// Without a screen manager nothing is loaded and `onLoaded` is not run.
void LoadScreen(int32_t sceneId, Callback<void(Ref<ui::IVTSceneViewer>)> onLoaded) {
  if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>())
    screens->LoadAsync(sceneId, std::move(onLoaded));
}

// A null layer counts as not open, so a search passes over it.
bool Open(const Ptr<VTQ_HuarongRoad>& layer) {
  return layer && layer->State() != LayerItem::kPassed;
}

}  // namespace

// A layer. ---------------------------------------------------------------------------------------

void LayerItem::Init(const Ptr<VTQ_HuarongRoad>& d) {
  response = d;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !d) return;
  VTRefDataExtension::SetText(*table, NameLabel, d->Name().Str());
  UpdateData();
}

// Puts the plain background back as well, which is what takes the highlight off a row that was
// current.
void LayerItem::UpdateData() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !response) return;
  VTRefDataBaseExtension::SetVisible(*table, PassedMark, response->State() == kPassed);
  VTRefDataExtension::SetSpriteName(*table, Background, index == 0 ? kFirstSprite : kSprite);
}

// `isInit` is passed on to the screen's CurrentProgressPass: true also places the layer's enemies
// on the stage, false is for after a won fight, when the stage has already brought them in.
void LayerItem::CurrentLayer(bool isInit) {
  FirstLayerStyle();
  if (CurrentProgress) CurrentProgress(Ref<LayerItem>(this), isInit);
}

// Applies to any row that becomes current; index 0 merely takes a sprite of its own.
void LayerItem::FirstLayerStyle() {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetSpriteName(*table, Background,
                                      index == 0 ? kFirstCurrentSprite : kCurrentSprite);
}

void LayerItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MultiplayerCampaignLayerItem>();
}

// The screen. ------------------------------------------------------------------------------------

void View::_OnAwake() {
  VTSceneViewer::_OnAwake();
  app::GameEventManager::Instance()->Register(app::GameEventConst::SUPPRESS_SEND_TIP,
                                              Bind(this, &View::OnSweepCountDialog));
}

void View::_OnDestroy() {
  // Only the road's own listener goes: another screen's listener of the dialog stays.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(app::GameEventConst::SUPPRESS_SEND_TIP,
                                                  Bind(this, &View::OnSweepCountDialog));
  }
  VTSceneViewer::_OnDestroy();
}

Ptr<app::OutEventParam> View::OnSweepCountDialog(const Ptr<app::InputEventParam>& param) {
  (void)param;
  // Only the count dialog bound to the road's own sweep offer settles through the road; one that
  // another screen opens (a stage's sweep) keeps its own sending. The tip has already closed by
  // the time its count dialog opens, so the offer, not the tip, tells them apart.
  if (!sweepOffer) return nullptr;
  // The dialog raising the event is the sweep-count screen, just opened on top.
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  Ref<ui::IVTSceneViewer> screen = screens ? screens->TopScene() : nullptr;
  if (!screen || screen->SceneId() != app::SceneIds::kSweepCount) return nullptr;
  Ref<engine::SceneObject> object = screen->GetSceneObject();
  if (!object) return nullptr;
  // The dialog is found by its interface among the screen's components, and the search stops at
  // the first one. It is taken over only when it holds the very record ShowSweepTip offered.
  for (const Ref<engine::Component>& part : object->GetComponents<engine::Component>()) {
    auto* dialog = dynamic_cast<recruitment::ISweepCountDialog*>(part.Get());
    if (!dialog) continue;
    if (dialog->Record() != sweepOffer) break;
    // The count the player picks travels in the request's `id` field.
    dialog->SetSendCallback(Unbound<void(int32_t)>([](int32_t count) { Send(SweepReq, count); }));
    break;
  }
  return nullptr;
}

// May be null, so WonFight and LostFight then run their end callbacks at once instead of waiting
// for an animation.
Ref<MultiplayerCampaignBattleControl> View::BattleStage() {
  Ref<core::IVTRefData> table = RefData();
  return table ? table->GetEngineElement<MultiplayerCampaignBattleControl>(Stage) : nullptr;
}

// One entry for every kind of answer the screen holds, told apart by RespType. Each case reads
// only the fields of its own kind and returns when its list is absent.
void View::_OnInit() {
  const Ptr<VTQ_HuarongRoadAllResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  switch (answer->RespType()) {
    case FullState: {
      FillAccumulativeAward(nullptr);
      if (!answer->HuarongRoadList()) return;
      // The layers are copied into a list of the screen's own, because WonFight later removes
      // entries from the front and MoreLayers appends to the end.
      passDataList = List<Ptr<VTQ_HuarongRoad>>::Make();
      for (const Ptr<VTQ_HuarongRoad>& layer : answer->HuarongRoadList()) passDataList.Add(layer);
      FillPassData();
      Ref<LayerItem> open = FirstOpenRow();
      // A road whose every layer is passed has nothing to fight; it keeps its old sweep limit
      // and asks for nothing.
      if (!open) {
        current = nullptr;
        return;
      }
      // Comes after FillPassData, which binds the row's CurrentProgress callback. Through it
      // `current` is set, and UpdateSweepButton below needs that.
      open->CurrentLayer(true);
      sweepLayerId = answer->SweepingBoosId();
      AskMoreLayers();
      return UpdateSweepButton();
    }
    case FightResult:
      VTRefDataExtension::SetText(*table, OwnPowerLabel, answer->FightPower().Str());
      // Only the value 1 is a win; any other goes to LostFight.
      if (answer->IsPass() == 1) return WonFight(answer);
      return LostFight(answer->HuarongId());
    case AllyList:
      if (inviteView && answer->AllyList()) inviteView->InitData(answer->AllyList());
      return;
    case AllyAccepted:
      if (answer->AllyInfo()) {
        // Remembered for the next fight request, which sends it and sets it back to 0.
        _allyUserId = answer->AllyUserId();
        if (Ref<MultiplayerCampaignBattleControl> stage = BattleStage())
          stage->CallAllyUser(answer->AllyInfo());
      }
      VTRefDataExtension::SetText(*table, OwnPowerLabel, answer->FightPower().Str());
      return;
    case SweepTip: return ShowSweepTip(*answer);
    case SweepResults: return ShowSweepResults(*answer);
    case DropList:
      if (answer->DropAwardList()) {
        app::GameEventManager::Instance()->Dispatch(
            app::GameEventConst::Idle_Init_DropAwardList,
            app::MakeInput(answer->DropAwardList(), kDropListOffset));
      }
      return;
    case MoreLayers:
      // The new layers wait for the next page to be bound.
      if (!answer->HuarongRoadList()) return;
      if (!passDataList) passDataList = List<Ptr<VTQ_HuarongRoad>>::Make();
      for (const Ptr<VTQ_HuarongRoad>& layer : answer->HuarongRoadList()) passDataList.Add(layer);
      return;
    case Steps: return FillAccumulativeAward(nullptr);
    default: return;
  }
}

void View::FillPassData() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !passDataList || passDataList.Empty()) return;
  // Restarts at 0 with each fill, so a row's index is its place in `passDataList` and not the
  // layer's id. WonFight relies on this to find the end of a page.
  int32_t position = 0;
  VTRefDataExtension::UpdateListRef<LayerItem, Ptr<VTQ_HuarongRoad>>(
      *table, LayerGrid, LayerTemplate, layerItems, passDataList,
      [this, &position](LayerItem& row, const Ptr<VTQ_HuarongRoad>& layer) {
        row.CurrentProgress = Bind(this, &View::CurrentProgressPass);
        // The index has to be set before Init, whose UpdateData picks the background by it.
        row.SetIndex(position++);
        row.Init(layer);
      },
      [this] {
        if (Ref<core::IVTRefData> own = RefData()) VTRefDataExtension::Reposition(*own, LayerGrid);
      });
}

// Both limits are needed: `layerItems` may hold more rows than there is data for, and
// `passDataList` may hold layers that MoreLayers added but no row shows yet.
Ref<LayerItem> View::FirstOpenRow() const {
  const int bound = passDataList ? passDataList.Count() : 0;
  for (int k = 0; k < bound && k < static_cast<int>(layerItems.size()); ++k) {
    const Ref<LayerItem>& row = layerItems[static_cast<size_t>(k)];
    if (row && Open(row->Response())) return row;
  }
  return nullptr;
}

// An empty list has a count of 0 and so asks as well; a null one does not.
void View::AskMoreLayers() {
  if (passDataList && passDataList.Count() <= kMoreLayersBelow) Send(MoreLayersReq);
}

void View::CurrentProgressPass(Ref<LayerItem> layerItem, bool isInit) {
  Ref<core::IVTRefData> table = RefData();
  if (!layerItem || !table) return;
  // Set before LoadDrops, whose load callback reads `current` to learn which drops to show.
  current = layerItem;
  const Ptr<VTQ_HuarongRoad>& layer = layerItem->Response();
  if (!layer) return;
  VTRefDataExtension::SetText(*table, EnemyPowerLabel, layer->NpcFightPower().Str());
  LoadDrops(layer);
  if (!isInit) return;
  if (Ref<MultiplayerCampaignBattleControl> stage = BattleStage())
    stage->InitEnemy(layer->NpcMap());
}

// The drop control is loaded once and reused. While it is missing the call starts a load, and when
// that is done the callback calls this method again, which then goes straight to Build.
void View::LoadDrops(const Ptr<VTQ_HuarongRoad>& layer) {
  // A layer without drops passes an empty list, so Build always gets a list.
  const ui::ResourcePrefabControl::Records drops =
      layer->DropAward() ? layer->DropAward() : ui::ResourcePrefabControl::Records::Make();
  if (control) return control->Build(drops, &kHiddenCellParts);
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* anchor = table ? table->GetEngineElementTransform(DropAnchor) : nullptr;
  if (anchor == nullptr) return;
  Ref<View> self(this);
  ui::ViewUtils::LoadAwards(Ref<engine::Transform>(anchor), loadingDrops,
                            [self](const Ref<ui::ResourcePrefabControl>& loaded) {
                              if (!self || !loaded) return;
                              self->control = loaded;
                              loaded->StyleItemScale(kDropScale);
                              // The layer current now, which may have moved on during the load.
                              const Ptr<VTQ_HuarongRoad> shown =
                                  self->current ? self->current->Response() : nullptr;
                              if (shown) self->LoadDrops(shown);
                            });
}

void View::FillAccumulativeAward(std::function<void(AccumulatedAwardStepItem&)> onUpdate) {
  FillSteps(VTThriftData(), std::move(onUpdate));
}

// Takes the answer as an argument so that WonFight can show the steps of its own result, even if
// another answer has reached the screen meanwhile.
void View::FillSteps(const Ptr<VTQ_HuarongRoadAllResponse>& answer,
                     std::function<void(AccumulatedAwardStepItem&)> onUpdate) {
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table || !answer->HeapAwardList()) return;
  const List<Ptr<HeapAward>>& steps = answer->HeapAwardList();
  VTRefDataExtension::UpdateListRef<AccumulatedAwardStepItem, Ptr<HeapAward>>(
      *table, StepGrid, StepTemplate, accumulativeItems, steps,
      [&onUpdate](AccumulatedAwardStepItem& row, const Ptr<HeapAward>& step) {
        row.Init(step);
        // `onUpdate` runs only for a row that had a step before and whose number has grown: from 2
        // to 3 it runs, from 3 to 3 it does not.
        const Ptr<HeapAward>& before = row.Previous;
        if (before && step && onUpdate && before->Num() < step->Num()) onUpdate(row);
      },
      [this] {
        if (Ref<core::IVTRefData> own = RefData()) VTRefDataExtension::Reposition(*own, StepGrid);
      });
  // The steps button is normal as soon as one step has a number above 0, and disabled otherwise.
  bool any = false;
  for (const Ptr<HeapAward>& step : steps) any = any || (step && step->Num() > 0);
  SetButton(StepsButton, any);
  // Not every answer with steps carries the fight power; without this check the label could lose
  // the value it shows.
  if (answer->__isset.fightPower)
    VTRefDataExtension::SetText(*table, OwnPowerLabel, answer->FightPower().Str());
}

// Flies a copy of the step's award icon to the step's row, waits, then scales and fades it and
// destroys it. Each stage starts the next from its end callback. Everything the flight needs is
// looked up before the copy is made, so an early return leaves no stray object.
void View::FlyAward(AccumulatedAwardStepItem& row) {
  Ref<core::IVTRefData> table = RefData();
  Ref<core::IVTRefData> rowParts = row.RefData();
  // A hidden step, or one without an award, has no icon to fly.
  if (!table || !rowParts || !row.Object().ActiveSelf() || !row.Data || !row.Data->Award()) return;
  Ref<ui::ItemCellView> cell =
      rowParts->GetEngineElement<ui::ItemCellView>(AccumulatedAwardStepItem::AwardCell);
  Ref<core::IVTRefData> cellParts = cell ? cell->RefData() : nullptr;
  Ref<engine::SceneObject> icon =
      cellParts ? cellParts->GetEngineElementSceneObject(kCellIcon) : nullptr;
  engine::Transform* parent = table->GetEngineElementTransform(FlyParent);
  if (!icon || parent == nullptr) return;
  Ref<engine::SceneObject> clone = Object().Scene().Clone(*icon, parent);
  if (!clone) return;
  clone->SetActive(true);
  if (Ref<ui::UIPanel> panel = table->GetEngineElement<ui::UIPanel>(FlyPanel)) panel->Refresh();
  Ref<ui::TweenPosition> flight = ui::TweenPosition::Begin(
      *clone, kFlySeconds, glm::vec3(row.Object().GetTransform().Position()), true);
  auto fade = Unbound<void()>([clone] {
    // Checked again at each stage, since the copy may have been destroyed while the flight or the
    // pause was running.
    if (!clone) return;
    ui::TweenScale::Begin(*clone, kFadeSeconds, glm::vec3(kFadeScale));
    Ref<ui::TweenAlpha> alpha = ui::TweenAlpha::Begin(*clone, kFadeSeconds, 0);
    auto gone = Unbound<void()>([clone] {
      if (clone) clone->Scene().DestroyImmediate(clone);
    });
    // If no fade could be started, the copy is destroyed at once, as no end callback would come to
    // do it.
    if (alpha) return alpha->SetOnFinished(gone);
    gone();
  });
  auto pause = Bind(this, [fade] { core::VTTickHelper::Waitfor(fade, kFlyPause); });
  if (flight) return flight->SetOnFinished(pause);
  pause();
}

// The data and rows move on at once, while the highlight, the drops and the buttons wait for the
// stage's end callback. The order matters: the layer is marked passed, then the page may turn, and
// only then is the next open row looked up.
void View::WonFight(const Ptr<VTQ_HuarongRoadAllResponse>& answer) {
  const int32_t layerId = answer->HuarongId();
  if (passDataList) {
    for (const Ptr<VTQ_HuarongRoad>& layer : passDataList) {
      if (layer && layer->Id() == layerId) {
        layer->SetState(LayerItem::kPassed);
        break;
      }
    }
  }
  Ref<LayerItem> won;
  // Hidden rows are skipped because a recycled row can still hold the record of an earlier layer.
  for (const Ref<LayerItem>& row : layerItems) {
    if (row && row->Object().ActiveSelf() && row->Response() && row->Response()->Id() == layerId)
      won = row;
  }
  if (won) {
    // The index counts from 0, so with five layers to a page the fifth has index 4, and (4 + 1) %
    // 5 = 0 turns the page. The removal also stops early if the list runs out.
    won->UpdateData();
    // The last layer of a page turns the page: the next five layers come up.
    if ((won->Index() + 1) % kPageSize == 0 && passDataList) {
      for (int k = 0; k < kPageSize && !passDataList.Empty(); ++k) passDataList.RemoveAt(0);
      FillPassData();
    }
    // Asked after the removal, so that the count compared is the number of layers left.
    AskMoreLayers();
  }
  Ref<LayerItem> next = FirstOpenRow();
  Ref<MultiplayerCampaignBattleControl> stage = BattleStage();
  // The steps of this result, whatever answer the screen holds once the attack has ended.
  auto onAttackEnd = Bind(this, [this, answer] {
    FillSteps(answer, [this](AccumulatedAwardStepItem& row) { FlyAward(row); });
  });
  // Runs last, after the next enemies have run in. CurrentLayer(false) makes the next row current
  // without placing its enemies a second time, and the sweep button is worked out from that new
  // row.
  auto onEnd = Bind(this, [this, next] {
    SetButton(StartButton, true);
    SetButton(InviteButton, true);
    if (next) {
      next->CurrentLayer(false);
      return UpdateSweepButton();
    }
    // With no open row left `current` is cleared, so the start and preview keys do nothing.
    current = nullptr;
    SetButton(SweepButton, true);
  });
  // Stays null when there is no next layer; InitEnemy then places nobody.
  const MultiplayerCampaignBattleControl::EnemyMap enemies =
      next && next->Response() ? next->Response()->NpcMap() : nullptr;
  if (stage) return stage->StartFight(onEnd, enemies, onAttackEnd);
  // No stage to play on: the outcome shows at once.
  onAttackEnd();
  onEnd();
}

// No layer changes state, so the same row stays current and only the buttons are restored. The
// sweep button follows the rule of UpdateSweepButton, with the id taken from the answer.
void View::LostFight(int32_t layerId) {
  auto onEnd = Bind(this, [this, layerId] {
    SetButton(StartButton, true);
    SetButton(InviteButton, true);
    SetButton(SweepButton, sweepLayerId < layerId);
  });
  if (Ref<MultiplayerCampaignBattleControl> stage = BattleStage()) return stage->FightFail(onEnd);
  onEnd();
}

// Sweeping is offered while the last swept layer lies below the current one: with `sweepLayerId`
// 12, layer 13 gives a normal button and layer 12 a disabled one. Without a current layer the
// button is normal.
void View::UpdateSweepButton() {
  const Ptr<VTQ_HuarongRoad> layer = current ? current->Response() : nullptr;
  SetButton(SweepButton, !layer || sweepLayerId < layer->Id());
}

void View::SetButton(int id, bool normal) {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetButtonState(
        *table, id, normal ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable);
}

// Fills the tip screen that OpenSweepTip loaded; if that screen is gone, the answer is dropped.
void View::ShowSweepTip(const VTQ_HuarongRoadAllResponse& answer) {
  auto tip = RefCast<ui::VTSceneViewerCore>(suppressView);
  if (!tip) return;
  if (Ref<core::IVTRefData> parts = tip->RefData()) {
    // The tip's own line (its element 3) takes the server's text.
    constexpr int kTipLine = 3;
    VTRefDataExtension::SetText(*parts, kTipLine, answer.ExtraStr().Str());
  }
  if (!answer.OpenSweepingResponse()) return;
  // The same object is kept here and placed in the record below. OnSweepCountDialog compares
  // against it, so a copy would not be recognised.
  sweepOffer = answer.OpenSweepingResponse();
  auto offer = MakePtr<messages::VTQ_DungeonAllResponse>();
  offer->SetRespType(kSweepRecordKind);
  offer->SetDungeonGeneralClearResponse(answer.OpenSweepingResponse());
  tip->OfferRecord(offer);
}

void View::ShowSweepResults(const VTQ_HuarongRoadAllResponse& answer) {
  if (!answer.SweepingListResponse()) return;
  auto results = MakePtr<messages::VTQ_DungeonAllResponse>();
  results->SetRespType(kSweepRecordKind);
  results->SetDungeonGeneralClearResultList(answer.SweepingListResponse());
  // The callback holds the results itself and is not bound to the road, so they are still
  // delivered if the road closes during the load.
  LoadScreen(app::SceneIds::kSweepResults,
             Unbound<void(Ref<ui::IVTSceneViewer>)>([results](Ref<ui::IVTSceneViewer> view) {
               if (auto screen = RefCast<ui::VTSceneViewerCore>(view)) screen->OfferRecord(results);
             }));
}

// The list is requested only once the view exists, because _OnInit drops an ally list that arrives
// without one. Later taps show the same view again and ask for a fresh list.
void View::OpenInvite() {
  if (inviteView) {
    inviteView->Show();
    return Send(AllyListReq);
  }
  LoadScreen(MultiplayerCampaignModeInviteView::kSceneId,
             Bind(this, [this](Ref<ui::IVTSceneViewer> view) {
               inviteView = RefCast<MultiplayerCampaignModeInviteView>(view);
               if (!inviteView) return;
               // Set once when the view is loaded; it stays in place for later openings, which
               // only call Show.
               inviteView->OnInvite =
                   Unbound<void(int32_t)>([](int32_t userId) { Send(InviteReq, 0, userId); });
               Send(AllyListReq);
             }));
}

void View::OpenSweepTip() {
  if (suppressView) {
    suppressView->Show();
    return Send(SweepTipReq);
  }
  LoadScreen(app::SceneIds::kCampaignSweepTip, Bind(this, [this](Ref<ui::IVTSceneViewer> view) {
               // A failed load leaves this null, so the next tap tries to load again.
               suppressView = view;
               if (view) Send(SweepTipReq);
             }));
}

// Unlike the invitation and the tip, this screen is not kept: each tap loads it again. Its data
// reaches it through the event that _OnInit dispatches for the DropList answer.
void View::OpenDropList() {
  LoadScreen(app::SceneIds::kIdleAward,
             Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> view) {
               if (view) Send(DropListReq);
             }));
}

void View::OnFunction(int code) {
  const Ptr<VTQ_HuarongRoad> layer = current ? current->Response() : nullptr;
  switch (code) {
    case StartKey:
      // Without a current layer, or one that carries its award, no request goes out and the
      // buttons stay as they are.
      if (!layer || !layer->CurrentAward()) return;
      Send(FightReq, layer->Id(), _allyUserId);
      // Grey until the fight's animation is over, so a second tap cannot start another fight.
      SetButton(StartButton, false);
      SetButton(InviteButton, false);
      SetButton(SweepButton, false);
      // The ally counts for one fight only, just as the stage's figure leaves after its strike.
      _allyUserId = 0;
      return;
    case InviteKey: return OpenInvite();
    case SweepKey: return OpenSweepTip();
    case StepsKey: return Send(StepsReq);
    case DropsKey: return OpenDropList();
    case PreviewKey:
      if (layer && layer->CurrentAward())
        ui::AwardReview::Review(layer->CurrentAward(),
                                app::ConstDict::Instance()->Get(kPreviewTitle));
      return;
    case CloseKey: return OnBack();
    default: break;
  }
}

void View::_OnFunction(int keyEvent) {
  OnFunction(keyEvent);
}

// Registers the row, the stage and the invitation view too, so one call covers every component the
// road needs from this folder.
void View::Describe(engine::ComponentRegistry& registry) {
  LayerItem::Describe(registry);
  MultiplayerCampaignBattleControl::Describe(registry);
  MultiplayerCampaignModeInviteView::Describe(registry);
  registry.Register<MultiplayerCampaignRoadView>(ui::DescribeScreen<MultiplayerCampaignRoadView>);
}

}  // namespace vt::campaign
