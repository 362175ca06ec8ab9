/*
 * Shows one expedition chapter from the server's answers and sends the player's requests back.
 * _OnInit handles each answer by its kind: a whole state redraws the map, steps and ranking, while
 * a fight result is stored in updateData, nextPassItemId and accumulativeAwards. PassLevel plays
 * the stored result, either when the screen returns from the cache or at once for kAtOnce. From
 * there MarkPassed and RefillSteps follow, each after its own delay. The map must hold a card for
 * the stage that was won, since PassLevel and MarkPassed find it by id and stop without one.
 */
#include "features/pve/expedition/expedition_wu_huan_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/pve/fight/pve_fight.h"
#include "features/pve/grotto/grotto_challenge_items.h"
#include "net/request_factory.h"
#include "protocol/combat/grotto.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/rewards/accumulated_award_step_item.h"
#include "ui/toolkit/core/ui_sprite_animation.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;
using messages::HeapAward;
using messages::MagicCaveRanking;
using messages::VTQ_ExpeditionDungeonPassItem;
using ui::AccumulatedAwardStepItem;
using ui::VTRefDataExtension;
constexpr int kHintShowType = 2;
constexpr uint8_t kHintIndex = 2;
// A stage still to win reads in lacquer; a won one in its plain ink.
constexpr glm::vec4 kOpenStageName{0.62f, 0.17f, 0.15f, 1.0f};
constexpr glm::vec4 kWonStageName{0.12f, 0.10f, 0.09f, 1.0f};

// The fight request names a stage; the state, tip and steps requests go out with id 0.
void Send(int8_t reqType, int32_t dungeonId = 0) {
  net::RequestFactory::SendVTQ_ExpeditionRequset(reqType, dungeonId);
}

void Hint(int32_t textId) {
  resources::DialogMgr::Instance()->AddHint(app::ConstDict::Instance()->Get(textId), kHintIndex, 0,
                                            true, kHintShowType, 0);
}

}  // namespace

// A stage. ---------------------------------------------------------------------------------------

void ExpeditionWuHuanDungeonItem::Init(const Ptr<VTQ_ExpeditionDungeonPassItem>& stage) {
  // Kept first because UpdateData, UnLockState, CurrentFight and the tap all read the stage from
  // here, and each does nothing while it is null.
  Response = stage;
  Ref<core::IVTRefData> table = RefData();
  if (!stage || !table) return;
  // Each animation found under ids 1 to 6 takes the stage's image number as its name prefix, so a
  // PassImg of 3 gives "3".
  for (int id = FirstAnimation; id <= LastAnimation; ++id) {
    if (Ref<ui::UISpriteAnimation> frames = table->GetEngineElement<ui::UISpriteAnimation>(id))
      frames->SetNamePrefix(std::to_string(stage->PassImg()));
  }
  VTRefDataExtension::SetText(*table, NameLabel, stage->DungeonName().Str());
  VTRefDataExtension::SetText(*table, PowerTip, stage->DungeonFightPowerTip().Str());
  UpdateData(stage);
}

// Takes just the state from the given record, so a fight result can change a card without touching
// the name and tip set by Init. State 1 counts as passed, and any other value reads as still to
// win.
void ExpeditionWuHuanDungeonItem::UpdateData(const Ptr<VTQ_ExpeditionDungeonPassItem>& stage) {
  Ref<core::IVTRefData> table = RefData();
  if (!stage || !Response || !table) return;
  // Written into the card's own record, which need not be the object passed in: MarkPassed passes
  // the record from the fight result.
  Response->SetState(stage->State());
  const bool passed = stage->State() == kPassed;
  VTRefDataExtension::SetColor(*table, NameLabel, passed ? kWonStageName : kOpenStageName);
  VTRefDataBaseExtension::SetVisible(*table, PassedMark, passed);
}

// Locks a stage whose id is above the current one: with 12 current, 13 is locked while 11 and 12
// are open. This relies on ids rising along the chapter.
void ExpeditionWuHuanDungeonItem::UnLockState(int32_t currentId) {
  if (Ref<core::IVTRefData> table = RefData(); table && Response)
    VTRefDataBaseExtension::SetVisible(*table, LockMark, currentId < Response->DungeonId());
}

void ExpeditionWuHuanDungeonItem::CurrentFight(int32_t currentId) {
  if (Ref<core::IVTRefData> table = RefData(); table && Response)
    VTRefDataBaseExtension::SetVisible(*table, CurrentMark, currentId == Response->DungeonId());
}

void ExpeditionWuHuanDungeonItem::OnFunction(int keyEvent) {
  Ref<core::IVTRefData> table = RefData();
  if (keyEvent != FightKey || !Response || !table) return;
  // The marks on the card decide whether a tap may fight, so UnLockState and UpdateData must have
  // run before for the answer to be right.
  if (VTRefDataBaseExtension::GetVisible(*table, LockMark, true)) return Hint(kLockedHint);
  if (VTRefDataBaseExtension::GetVisible(*table, PassedMark, true)) return Hint(kPassedHint);
  // The id is copied out so that the callback needs neither this card nor its record; BuildMap may
  // destroy the card while the formation editor is open.
  const int32_t stageId = Response->DungeonId();
  PveFightSettings settings;
  settings.embattleType = static_cast<int32_t>(PveFightKind::Expedition);
  settings.onSend = Unbound<void()>([stageId] { Send(ExpeditionWuHuanView::FightReq, stageId); });
  OpenPveFight(std::move(settings));
}

void ExpeditionWuHuanDungeonItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ExpeditionWuHuanDungeonItem>();
}

// The screen. ------------------------------------------------------------------------------------

void ExpeditionWuHuanView::_OnInit() {
  const Ptr<messages::VTQ_ExpeditionAllReponse>& state = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!state || !table) return;
  switch (state->RespType()) {
    case WholeState: {
      // A current stage of -1 stands for a cleared chapter, and exactly one of the two panels is
      // shown.
      const bool cleared = state->CurrentDungeonId() == kCleared;
      VTRefDataBaseExtension::SetVisible(*table, ClearedPanel, cleared);
      VTRefDataBaseExtension::SetVisible(*table, StageMap, !cleared);
      if (cleared) {
        FillSteps(ClearedStepList, ClearedStepButton, false);
      } else {
        BuildMap(*state);
        FillSteps(StepList, StepButton, false);
        VTRefDataExtension::SetText(*table, FightTipLabel, state->FightTip().Str());
        VTRefDataExtension::SetText(*table, ChapterLabel, state->DungeonChapter().Str());
      }
      return FillRanking();
    }
    // A fight result updates the ranking and tip now, but the map and award steps keep their old
    // look until PassLevel plays it.
    case StageResult:
    case kAtOnce:
      if (state->DungeonPassItems()) {
        // Only the first record is used. An empty list leaves updateData as it was, and PassLevel
        // does nothing while that is null.
        if (!state->DungeonPassItems().Empty()) updateData = state->DungeonPassItems()[0];
        nextPassItemId = state->CurrentDungeonId();
        accumulativeAwards = state->AccumulativeAwards();
        FillRanking();
      }
      VTRefDataExtension::SetText(*table, FightTipLabel, state->FightTip().Str());
      // A result marked to show at once is not waiting for the battle to end.
      if (state->RespType() == kAtOnce) PassLevel();
      return;
    case TipOnly:
      VTRefDataExtension::SetText(*table, FightTipLabel, state->FightTip().Str());
      return;
    case StepsOnly:
      if (state->CurrentDungeonId() == kCleared)
        return FillSteps(ClearedStepList, ClearedStepButton, false);
      return FillSteps(StepList, StepButton, false);
    default: return;
  }
}

void ExpeditionWuHuanView::BuildMap(const messages::VTQ_ExpeditionAllReponse& state) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !state.DungeonPassItems()) return;
  // The old cards must be destroyed before the vector is cleared, as it holds the references that
  // lead to their scene objects.
  for (const Ref<ExpeditionWuHuanDungeonItem>& item : passItems) {
    if (item) item->Object().Scene().Destroy(Ref<engine::SceneObject>(&item->Object()));
  }
  passItems.clear();
  VTRefDataExtension::StartTween(*table, RebuildAnimation, true, true);
  int slot = FirstSlot;
  for (const Ptr<VTQ_ExpeditionDungeonPassItem>& stage : state.DungeonPassItems()) {
    // A stage without a slot of its own in the template has no place on the map.
    if (!table->Exist(slot)) break;
    // The slot advances even when no card could be made, so later stages keep their places: stages
    // 0, 1 and 2 belong to slots 20, 21 and 22.
    auto item = VTRefDataBaseExtension::Instantiate<ExpeditionWuHuanDungeonItem>(*table, slot++,
                                                                                 StageTemplate);
    if (!item) continue;
    item->Object().SetActive(true);
    item->Init(stage);
    passItems.push_back(item);
  }
  // Runs after the loop because it looks for the current stage among the cards that Init has
  // filled.
  CurrentItem(state.CurrentDungeonId());
}

// Moves the lock and current marks to the given stage. An id without a card, such as kCleared
// after the last stage, leaves the marks alone and asks for the state again.
void ExpeditionWuHuanView::CurrentItem(int32_t stageId) {
  bool onMap = false;
  for (const Ref<ExpeditionWuHuanDungeonItem>& item : passItems) {
    if (item && item->Response && item->Response->DungeonId() == stageId) onMap = true;
  }
  if (!onMap) return Send(StateReq);
  for (const Ref<ExpeditionWuHuanDungeonItem>& item : passItems) {
    if (!item) continue;
    item->UnLockState(stageId);
    item->CurrentFight(stageId);
  }
}

// With growth set, the steps come from the awards held since the fight result; otherwise they come
// from the screen's current answer. A null list changes nothing.
void ExpeditionWuHuanView::FillSteps(int listId, int buttonId, bool growth) {
  const Ptr<messages::VTQ_ExpeditionAllReponse>& state = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  const List<Ptr<HeapAward>> steps =
      growth ? accumulativeAwards : (state ? state->AccumulativeAwards() : nullptr);
  if (!table || !steps) return;
  // One step with a count above zero enables the button: counts 0, 0, 2 enable it, while 0, 0, 0
  // or an empty list shows it disabled.
  bool any = false;
  for (const Ptr<HeapAward>& step : steps) any = any || (step && step->Num() > 0);
  VTRefDataExtension::UpdateListRef<AccumulatedAwardStepItem, Ptr<HeapAward>>(
      *table, listId, StepTemplate, accumulativeItems, steps,
      [this, growth](AccumulatedAwardStepItem& row, const Ptr<HeapAward>& step) {
        row.Init(step);
        // The award icons fly from the stage just passed into the steps it raised.
        if (growth && passedItem && row.Grew()) row.FlyIn(passedItem->GetTransform());
      },
      [this, listId] {
        if (Ref<core::IVTRefData> own = RefData()) VTRefDataExtension::Reposition(*own, listId);
      });
  VTRefDataExtension::SetButtonState(
      *table, buttonId, any ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
}

void ExpeditionWuHuanView::FillRanking() {
  const Ptr<messages::VTQ_ExpeditionAllReponse>& state = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!state || !table || !state->WuHuanRankingList()) return;
  VTRefDataExtension::UpdateListRef<GrottoChallengeItem, Ptr<MagicCaveRanking>>(
      *table, RankTable, RankTemplate, rankingList, state->WuHuanRankingList(),
      [this](GrottoChallengeItem& row, const Ptr<MagicCaveRanking>& ranking) {
        row.Init(ranking);
        // The player's own entry is drawn a second time in the OwnRank row. A player who is not in
        // the list leaves that row untouched.
        if (!ranking || ranking->User_id() != app::VTUserInfo::GameUserId) return;
        Ref<core::IVTRefData> own = RefData();
        if (auto mine = own ? own->GetEngineElement<GrottoChallengeItem>(OwnRank) : nullptr)
          mine->Init(ranking);
      },
      [this] {
        if (Ref<core::IVTRefData> own = RefData())
          VTRefDataExtension::Reposition(*own, RankTable, true, false);
      });
}

void ExpeditionWuHuanView::_OnCachePop() {
  VTSceneViewer::_OnCachePop();
  PassLevel();
}

void ExpeditionWuHuanView::PassLevel() {
  if (!updateData) return;
  Ref<ExpeditionWuHuanDungeonItem> passed;
  for (const Ref<ExpeditionWuHuanDungeonItem>& item : passItems) {
    if (item && item->Response && item->Response->DungeonId() == updateData->DungeonId())
      passed = item;
  }
  if (!passed) return;
  // The card found above is not handed on: the map may be rebuilt during the delay, so MarkPassed
  // searches again.
  core::VTTickHelper::Waitfor(Bind(this, &ExpeditionWuHuanView::MarkPassed), kMarkDelay, this);
}

void ExpeditionWuHuanView::MarkPassed() {
  Ref<ExpeditionWuHuanDungeonItem> passed;
  for (const Ref<ExpeditionWuHuanDungeonItem>& item : passItems) {
    if (item && item->Response && updateData &&
        item->Response->DungeonId() == updateData->DungeonId())
      passed = item;
  }
  // The stage gone meanwhile (a rebuilt map): the result waits for the next one.
  if (!passed) return;
  passed->UpdateData(updateData);
  // Cleared once shown, so that another return from the cache does not play the same win twice.
  updateData = nullptr;
  // Set before the delay starts, because FillSteps uses this card as the point the award icons fly
  // from.
  passedItem = passed;
  core::VTTickHelper::Waitfor(Bind(this, &ExpeditionWuHuanView::RefillSteps), kStepsDelay, this);
}

void ExpeditionWuHuanView::RefillSteps() {
  if (!accumulativeAwards) return;
  // FillSteps reads accumulativeAwards and passedItem, and CurrentItem takes nextPassItemId, so
  // the three are reset only after both calls.
  FillSteps(StepList, StepButton, true);
  CurrentItem(nextPassItemId);
  nextPassItemId = kNoStage;
  accumulativeAwards = nullptr;
  passedItem = nullptr;
}

void ExpeditionWuHuanView::_OnFunction(int keyEvent) {
  VTSceneViewer::_OnFunction(keyEvent);
  switch (keyEvent) {
    case TipKey: return Send(TipReq);
    case StepsKey: return Send(StepsReq);
    case CloseKey: return OnBack();
    default: break;
  }
}

void ExpeditionWuHuanView::Describe(engine::ComponentRegistry& registry) {
  // The card type is registered along with the screen because BuildMap creates cards from a
  // template.
  ExpeditionWuHuanDungeonItem::Describe(registry);
  registry.Register<ExpeditionWuHuanView>(ui::DescribeScreen<ExpeditionWuHuanView>);
}

}  // namespace vt::pve
