/*
 * Runs the dice board: buttons send requests, and each answer comes back through `_OnInit`, which
 * sorts it by type. A throw greys the board, then plays as a chain of callbacks: dice window, walk
 * of the portrait over the cells, reward dialog, fade back, `EndThrow`. Two flags guard it:
 * `awaitingThrow` from request to answer, `isPlayAnimation` from answer to end. The throw's new
 * figures are held back until `EndThrow`, and rankings or resets that arrive meanwhile wait for
 * `CheckData`.
 */
#include "features/activities/dice/operational_activity_dice_view.h"

#include <any>
#include <string>

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/activities/dice/throw_dice_view.h"
#include "features/activities/dice/today_recharge_view.h"
#include "net/request_factory.h"
#include "protocol/item/award.h"
#include "protocol/item/resource.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/loader/unit_depth.h"
#include "resources/tips/reward_ani_viewer.h"
#include "state/player_mgr.h"
#include "state/state_services.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/tween_kinds.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::activities {
namespace {

using core::VTRefDataBaseExtension;
using messages::MarchNumAward;
using messages::MarchRanking;
using messages::VTQ_PlayerMarchResponse;
using ui::VTRefDataExtension;
using Records = List<Ptr<messages::VTQ_ResourceResponse>>;

// Shared by both hints of this screen, for no throws left and for a throw without an answer.
constexpr int kHintIndex = 0;
constexpr int8_t kHintShowType = 2;
constexpr int kDefaultHintTemplate = 0;
// The lord's name on the dark strip under his portrait: a pale gold that reads there.
constexpr const char* kPortraitNameColour = "[F2D98A]";
// The walk's curves: the timeline's group 1, the bump (1) and the move (2).
constexpr int kCurveGroup = 1;
constexpr int kBumpCurve = 1;
constexpr int kMoveCurve = 2;
// The resting tint that `GrayState(false)` gives a cell's `CellTemplate` part. The landing cell is
// set to `kWhite` instead, which lasts until the throw ends.
const glm::vec4 kCellGrey(152 / 255.0f, 152 / 255.0f, 152 / 255.0f, 1);
const glm::vec4 kWhite(1, 1, 1, 1);
const glm::vec4 kHalfGrey(0.5f, 0.5f, 0.5f, 1);

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// Captures nothing and is not bound to the screen, so board cells, the claim slot and ranking rows
// can all use it.
ui::ItemCellView::ClickAction ShowTip() {
  return Unbound<void(Ref<ui::ItemCellView>)>(
      [](Ref<ui::ItemCellView> cell) { ui::ViewUtils::ShowItemTip(cell); });
}

// Parts that a cell's table does not hold are skipped.
void Tint(core::IVTRefData& cell, int part, const glm::vec4& colour) {
  if (cell.Exist(part)) VTRefDataExtension::SetColor(cell, part, colour);
}

}  // namespace

void OperationalActivityDiceView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  app::GameEventManager::Instance()->Register(
      resources::RewardAniViewer::kClosedEvent,
      Bind(this, &OperationalActivityDiceView::CloseRewardView));
}

// The portrait's own parts are bound once the screen starts.
void OperationalActivityDiceView::_OnStart() {
  VTSceneViewer::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(Portrait)) {
    if (Ref<ui::PlayerPotoItem> portrait = table->GetEngineElement<ui::PlayerPotoItem>(Portrait)) {
      Ptr<state::PlayerMgr> player = state::PlayerMgr::Instance();
      portrait->Init(player->GetAttributeI32(messages::PlayerAttribute::icon),
                     player->GetAttributeString(messages::PlayerAttribute::userName).Str(), true,
                     kPortraitNameColour, "", false);
    }
  }
}

void OperationalActivityDiceView::_OnDestroy() {
  // Must name the same event and method as the registration in `_OnAwake`.
  app::GameEventManager::Instance()->UnRegister(
      resources::RewardAniViewer::kClosedEvent,
      Bind(this, &OperationalActivityDiceView::CloseRewardView));
  net::RequestFactory::SendVTQ_PlayerMarchRequest(CloseOperation);
  VTSceneViewer::_OnDestroy();
}

void OperationalActivityDiceView::_OnInit() {
  const Ptr<VTQ_PlayerMarchResponse>& answer = VTThriftData();
  if (!answer) return;
  // Done before the answer is handled, so the timeout cannot fire for a throw that has been
  // answered. Other kinds of answer leave the wait running, since they say nothing about the
  // throw.
  if (answer->RespType() == ThrowAnswer || answer->RespType() == QuickThrowAnswer) {
    awaitingThrow = false;
    CancelInvoke(kThrowTimedOutMethod);
  }
  switch (answer->RespType()) {
    case StateAnswer: return ApplyState(*answer, true);
    case ThrowAnswer: return PlayThrow(*answer);
    // A quick throw has no walk: its figures are shown at once and the board, greyed when the
    // request went out, is given back here instead of in `EndThrow`.
    case QuickThrowAnswer:
      resources::DialogMgr::Instance()->OpenSubView(
          {std::any(kResultsTip), std::any(answer->MarchAwardStrList())});
      InitRankingData(answer->MarchRankingList());
      SetTotalStepNumber(answer->StepCount());
      SetResidueNumber(answer->MarchNum());
      SetAccumAward(answer->MarchNumAwardList());
      return GrayState(false);
    case AwardsAnswer: return SetAccumAward(answer->MarchNumAwardList());
    case RechargeAnswer:
      // The window may finish loading after this answer has been dealt with, so the callback
      // carries its own copies of the list and the unit and uses nothing of this screen.
      if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
        screens->LoadAsync(TodayRechargeView::kSceneId,
                           Unbound<void(Ref<ui::IVTSceneViewer>)>(
                               [steps = answer->PayGoldProgressList(),
                                unit = answer->Unit().Str()](Ref<ui::IVTSceneViewer> opened) {
                                 if (auto view = RefCast<TodayRechargeView>(opened)) {
                                   view->SetPayGoldProgresses(steps);
                                   view->SetMoneyUnit(unit);
                                 }
                               }));
      }
      return;
    case ThrowsAnswer: return SetResidueNumber(answer->MarchNum());
    case RankingAnswer:
      // A ranking that arrives during a walk would give the result away, so it is kept for
      // `CheckData`. A later one replaces it.
      cacheRanking = answer->MarchRankingList();
      if (!isPlayAnimation) {
        InitRankingData(cacheRanking);
        cacheRanking = nullptr;
      }
      return;
    case ResetAnswer:
      // A reset brings its own ranking, so one cached earlier is out of date and dropped. During a
      // walk the whole reset waits, since new cell data would change the reward that `Landed`
      // reads.
      resetData = answer;
      cacheRanking = nullptr;
      if (!isPlayAnimation) CheckData();
      return;
    default: return;
  }
}

void OperationalActivityDiceView::ApplyState(const VTQ_PlayerMarchResponse& state, bool withBoard) {
  // The board, ranking and award setters ignore a null list, so a part the answer leaves out keeps
  // what is on screen. The two numbers are written regardless.
  if (withBoard) InitGridData(state.LatticeAwardList());
  InitRankingData(state.MarchRankingList());
  SetTotalStepNumber(state.StepCount());
  SetResidueNumber(state.MarchNum());
  SetAccumAward(state.MarchNumAwardList());
}

void OperationalActivityDiceView::PlayThrow(const VTQ_PlayerMarchResponse& answer) {
  // Set before the checks below, because `EndThrow` does nothing while this is false and the early
  // exits depend on it.
  isPlayAnimation = true;
  throwRanking = answer.MarchRankingList();
  // Stored without touching the labels, so the player sees the new figures only when the throw
  // ends. `EndThrow` writes them out.
  totalStep = answer.StepCount();
  residueNumber = answer.MarchNum();
  throwMarchAwards = answer.MarchNumAwardList();
  const int index = answer.Index();
  // Two dice show no total below 2 or above 12, and the walk needs a cell to land on: such a
  // throw is not played, but it ends as a played one does.
  if (index < ThrowDiceView::kLowestTotal || index > ThrowDiceView::kHighestTotal ||
      index - 1 > static_cast<int>(itemData6s.size())) {
    return EndThrow();
  }
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return EndThrow();
  // The portrait first goes to `StartAnchor`, then over the cells. Cells count from 1 and the
  // lowest total is 2, so the walk ends at cell `index - 1`: a total of 7 stops on cell 6, and 12
  // on cell 11.
  screens->LoadAsync(
      ThrowDiceView::kSceneId, Bind(this, [this, index](Ref<ui::IVTSceneViewer> window) {
        Ref<engine::SceneObject> object = window ? window->GetSceneObject() : nullptr;
        Ref<ThrowDiceView> dice = object ? object->GetComponent<ThrowDiceView>() : nullptr;
        // Without its dice the throw is not shown, but it still ends.
        if (!dice) return EndThrow();
        // The dice belong to another window and can finish after this screen is gone, so their
        // callbacks hold a `Ref` and test it before each use.
        Ref<OperationalActivityDiceView> self(this);
        dice->ThrowTwoDice(index, [self, index] {
          if (!self) return;
          self->StartWalk(StartAnchor, [self, index] {
            if (self) self->StartWalk(0, index - 1);
          });
        });
      }));
}

void OperationalActivityDiceView::StartWalk(int anchorId, std::function<void()> onFinish) {
  // One move of the portrait, with `onFinish` called when it arrives. A missing table, portrait or
  // anchor ends the throw, or the buttons would stay grey with nothing left to free them.
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(Portrait) || !table->Exist(anchorId)) return EndThrow();
  Ref<engine::SceneObject> portrait = table->GetEngineElementSceneObject(Portrait);
  engine::Transform* anchor = table->GetEngineElementTransform(anchorId);
  if (!portrait || !anchor) return EndThrow();
  Ref<ui::nTweenGroup> curves =
      table->Exist(WalkCurves) ? table->GetEngineElement<ui::nTweenGroup>(WalkCurves) : nullptr;
  // Looks a curve up by its ids in the optional `WalkCurves` group. The result points into that
  // group, so it is copied into the tween straight away; when none is found, the tween keeps the
  // curve it began with.
  auto curveOf = [&curves](int selfId) -> const engine::Curve* {
    if (!curves) return nullptr;
    for (const ui::nTweener& step : curves->tweens) {
      if (step.groupId == kCurveGroup && step.selfId == selfId) return &step.tweener.animationCurve;
    }
    return nullptr;
  };
  // A world position, since the anchor need not share the portrait's parent. The tween takes
  // floats, hence the narrowing from double.
  const glm::dvec3 target = anchor->Position();
  Ref<ui::TweenPosition> move =
      ui::TweenPosition::Begin(*portrait, kStepMove,
                               glm::vec3(static_cast<float>(target.x), static_cast<float>(target.y),
                                         static_cast<float>(target.z)),
                               true);
  Ref<ui::TweenScale> bump =
      ui::TweenScale::Begin(*portrait, kBumpTime, glm::vec3(kBumpScale, kBumpScale, 0));
  if (const engine::Curve* curve = curveOf(kMoveCurve); curve && move) {
    move->animationCurve = *curve;
  }
  if (const engine::Curve* curve = curveOf(kBumpCurve); curve && bump) {
    bump->animationCurve = *curve;
  }
  if (move) {
    // Set after the tween has begun, and bound to this screen; `onFinish` carries the rest of the
    // walk.
    move->SetOnFinished(Bind(this, [onFinish] {
      if (onFinish) onFinish();
    }));
  }
}

void OperationalActivityDiceView::StartWalk(int start, int end) {
  // The overload that walks from cell to cell: it pauses, moves to cell `start + 1`, then calls
  // itself from there. For a total of 4 it starts as (0, 3), visits cells 1, 2 and 3, and lands
  // when called as (3, 3).
  if (start >= end) return Landed(end);
  StartCoroutineWaitForSeconds(kStepPause, [this, start, end] {
    StartWalk(start + 1, [self = Ref<OperationalActivityDiceView>(this), start, end] {
      if (self) self->StartWalk(start + 1, end);
    });
  });
}

// The landing cell lights up and its reward shows; a throw that lands on no cell ends here.
void OperationalActivityDiceView::Landed(int end) {
  // `end` counts from 1 and the vector from 0, so cell 6 is `itemData6s[5]`.
  if (end < 1 || end > static_cast<int>(itemData6s.size()) ||
      !itemData6s[static_cast<size_t>(end - 1)]) {
    return EndThrow();
  }
  Ref<ui::ItemCellView> cell = itemData6s[static_cast<size_t>(end - 1)];
  // The other cells are still grey from the throw, which makes this one stand out.
  cell->SetIsGray(false);
  if (Ref<core::IVTRefData> parts = cell->RefData()) {
    Tint(*parts, ui::ItemCellView::CountLabel, kWhite);
    Tint(*parts, CellTemplate, kWhite);
  }
  Ptr<messages::VTQ_ResourceResponse> reward = cell->GetResponse<messages::VTQ_ResourceResponse>();
  // The throw does not end here. `isPlayAnimation` stays true until the reward dialog closes, and
  // `CloseRewardView` takes it on from there. The reward is taken from the cell before the delay,
  // so the callback needs neither the cell nor the screen.
  StartCoroutineWaitForSeconds(kRewardDelay, [reward] {
    auto award = MakePtr<messages::VTQ_AwardResponse>();
    Records list = Records::Make();
    if (reward) list.Add(reward);
    award->SetListResponse(list);
    resources::DialogMgr::Instance()->Response(award);
  });
}

// Any reward dialog that closes while a throw plays ends the throw's walk.
Ptr<app::OutEventParam> OperationalActivityDiceView::CloseRewardView(
    const Ptr<app::InputEventParam>&) {
  // The event also comes from dialogs that have nothing to do with the dice; without a throw in
  // play they are ignored.
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> portrait =
      table && table->Exist(Portrait) ? table->GetEngineElementSceneObject(Portrait) : nullptr;
  if (!isPlayAnimation || !portrait) return nullptr;
  // Fades the portrait out, puts it back at its starting place, fades it in and only then ends the
  // throw. If a tween cannot be made, the throw ends at once.
  Ref<ui::TweenAlpha> fade = ui::TweenAlpha::Begin(*portrait, kFadeTime, kFadedAlpha);
  if (!fade) {
    EndThrow();
    return nullptr;
  }
  // The fade back starts a frame later: the tween is still calling its finish when it ends.
  fade->SetOnFinished(Bind(this, [this, portrait] {
    StartCoroutineWaitForSeconds(0, [this, portrait] {
      // A frame has passed since the portrait was captured, so it is tested again.
      if (!portrait) return EndThrow();
      // Zero is the origin of the portrait's own parent, undoing the world moves of the walk. It
      // jumps while faded, so the leap does not draw the eye.
      portrait->GetTransform().SetLocalPosition(glm::dvec3(0));
      Ref<ui::TweenAlpha> back = ui::TweenAlpha::Begin(*portrait, kFadeTime, 1);
      if (!back) return EndThrow();
      back->SetOnFinished(Bind(this, [this] { EndThrow(); }));
    });
  }));
  return nullptr;
}

void OperationalActivityDiceView::EndThrow() {
  // Played throws end here, whether the walk was completed or a step could not be shown. The check
  // makes a second call harmless: the figures are written and the follow-up scheduled once per
  // throw.
  if (!isPlayAnimation) return;
  GrayState(false);
  SetTotalStepNumber(totalStep);
  SetResidueNumber(residueNumber);
  InitRankingData(throwRanking);
  // Let go after use, so the next throw cannot show an old list.
  throwRanking = nullptr;
  SetAccumAward(throwMarchAwards);
  throwMarchAwards = nullptr;
  // Cancelled first, so that at most one check is pending. The check then shows a reset or ranking
  // that came in during the walk.
  CancelInvoke(kCheckDataMethod);
  Invoke(kCheckDataMethod, kCheckDataDelay);
  isPlayAnimation = false;
}

void OperationalActivityDiceView::CheckData() {
  // Called by name after a throw, or directly for a reset that arrives while nothing plays. A
  // reset is applied whole, board included; otherwise a waiting ranking is shown. Each is cleared
  // so that it is applied once.
  if (resetData) {
    Ptr<VTQ_PlayerMarchResponse> reset = resetData;
    resetData = nullptr;
    return ApplyState(*reset, true);
  }
  if (cacheRanking) {
    InitRankingData(cacheRanking);
    cacheRanking = nullptr;
  }
}

// The board was greyed for a throw that no answer followed: the player may throw again.
void OperationalActivityDiceView::ThrowTimedOut() {
  // If the answer has come, or the throw is already playing, there is nothing to give back.
  if (!awaitingThrow || isPlayAnimation) return;
  awaitingThrow = false;
  GrayState(false);
  resources::DialogMgr::Instance()->AddHint(Text(kNoThrowAnswerText), kHintIndex, 0, true,
                                            kHintShowType, kDefaultHintTemplate);
}

void OperationalActivityDiceView::InitGridData(const Records& list) {
  Ref<core::IVTRefData> table = RefData();
  if (!list || !table) return;
  // The cells are made once, from the first list that yields any. Later lists only change what the
  // cells show, position by position: extra records are ignored, and cells beyond a shorter list
  // keep their content.
  if (!itemData6s.empty()) {
    for (int i = 0; i < list.Count() && i < static_cast<int>(itemData6s.size()); ++i) {
      if (itemData6s[static_cast<size_t>(i)]) itemData6s[static_cast<size_t>(i)]->SetData(list[i]);
    }
    return;
  }
  // The squares are the table's elements 1 to n, the same ids that the walk uses as anchors, so
  // record `n - 1` belongs to element n.
  for (int n = 1; n <= list.Count(); ++n) {
    if (!table->Exist(n)) continue;
    Ref<ui::ItemCellView> cell =
        VTRefDataBaseExtension::Instantiate<ui::ItemCellView>(*table, n, CellTemplate);
    if (!cell) continue;
    cell->SetClickEvent(ShowTip());
    // The board shows the rewards by their icons and counts: names would run into the next cell,
    // and a square asks for nothing, so it has no held-against-needed pair.
    cell->AddInvisible({ui::ItemCellView::NameLabel, ui::ItemCellView::HaveNeedLabel});
    cell->SetData(list[n - 1]);
    itemData6s.push_back(cell);
  }
}

void OperationalActivityDiceView::InitRankingData(const List<Ptr<MarchRanking>>& list) {
  // A null list keeps the present rows, so callers may pass on an answer that carries no ranking.
  if (!list) return;
  VTRefDataExtension::UpdateListRef<DiceRankingItem, Ptr<MarchRanking>>(
      *this, RankingGrid, RankingTemplate, diceRankingItems, list,
      [](DiceRankingItem& row, const Ptr<MarchRanking>& ranking) { row.Init(ranking); },
      [this] {
        if (Ref<core::IVTRefData> table = RefData()) {
          VTRefDataExtension::Reposition(*table, RankingGrid, true, true);
        }
      });
}

void OperationalActivityDiceView::SetTotalStepNumber(int32_t n) {
  totalStep = n;
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, TotalStepsLabel, std::to_string(n));
  }
}

void OperationalActivityDiceView::SetResidueNumber(int32_t n) {
  // Kept as well as shown: `_OnFunction` refuses a throw when this number is 0 or less.
  residueNumber = n;
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, ThrowsLeftLabel,
                                Format("{0}:{1}", Text(kThrowsCaptionText), n));
  }
}

void OperationalActivityDiceView::SetAccumAward(const List<Ptr<MarchNumAward>>& list) {
  Ref<core::IVTRefData> table = RefData();
  if (!list || !table) return;
  Ref<ui::VTUIEventTrigger> button =
      table->Exist(AwardButton) ? table->GetEngineElement<ui::VTUIEventTrigger>(AwardButton)
                                : nullptr;
  // Everything that marks a claimable reward is cleared first and set again only in the claimable
  // branch, so no red dot or caption outlives its reward. `ClaimLabel` matters beyond its looks:
  // `_OnFunction` sends a claim only while it holds text.
  if (button) button->OnTagNew(0);
  VTRefDataExtension::SetText(*table, AllClaimedLabel, "");
  VTRefDataExtension::SetText(*table, ClaimLabel, "");
  auto first = [&list](int8_t state) -> Ptr<MarchNumAward> {
    for (const Ptr<MarchNumAward>& award : list) {
      if (award && award->State() == state) return award;
    }
    return nullptr;
  };
  auto firstAward = [](const Ptr<MarchNumAward>& award) -> Ptr<messages::VTQ_ResourceResponse> {
    return award->Award() && !award->Award().Empty() ? award->Award()[0] : nullptr;
  };
  // A claimable target comes before one not yet reached, whatever their order: for a list of
  // claimed, not reached, claimable, the third is shown. Within one state the first in the list
  // wins. With neither, which includes an empty list, the slot reads as all claimed.
  if (Ptr<MarchNumAward> claimable = first(Claimable)) {
    VTRefDataExtension::SetText(*table, AwardDesc, claimable->Desc().Str());
    VTRefDataExtension::SetText(*table, ClaimLabel, Text(kClaimText));
    if (auto award = firstAward(claimable)) ShowAccumAward(award);
    if (button) {
      auto layout = MakePtr<state::NewTagInfo>();
      layout->prefabId = kRedDotPrefab;
      button->OnTagNew(1, layout);
    }
  } else if (Ptr<MarchNumAward> next = first(NotYet)) {
    VTRefDataExtension::SetText(*table, AwardDesc, next->Desc().Str());
    if (auto award = firstAward(next)) ShowAccumAward(award);
  } else {
    VTRefDataExtension::SetText(*table, AllClaimedLabel, Text(kAllClaimedText));
    VTRefDataExtension::SetText(*table, AwardDesc, "");
    if (uAward) {
      // The cell goes back to the pool and the reference is dropped with it, so a later award
      // loads a cell anew instead of writing to one given up.
      uAward->PoolPush();
      uAward = nullptr;
    }
  }
  // Kept for the targets tip that the award button opens when nothing can be claimed.
  marchNumAwards = list;
}

void OperationalActivityDiceView::ShowAccumAward(const Ptr<messages::VTQ_ResourceResponse>& award) {
  // The slot's cell is loaded once and then only given new data. `awardLoading` keeps a second
  // load from starting before the first has delivered.
  if (uAward) return uAward->SetData(award);
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(AwardMount) || awardLoading) return;
  awardLoading = true;
  VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
      *table, AwardMount, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
      Bind(this, [this, award](Ref<ui::ItemCellView> cell) {
        awardLoading = false;
        if (!cell) return;
        cell->SetMode(ui::ItemCellView::Mode::Normal);
        cell->SetData(award);
        cell->SetClickEvent(ShowTip());
        uAward = cell;
      }));
}

void OperationalActivityDiceView::GrayState(bool gray) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Both throw buttons change together, staying visible but disabled while grey.
  const auto state = gray ? ui::VTUITriggerState::ShowButDisable : ui::VTUITriggerState::Normal;
  for (int button : {int(ThrowButton), int(SecondThrowButton)}) {
    if (table->Exist(button)) VTRefDataExtension::SetButtonState(*table, button, state);
  }
  for (const Ref<ui::ItemCellView>& cell : itemData6s) {
    if (!cell) continue;
    Ref<core::IVTRefData> parts = cell->RefData();
    if (!parts) continue;
    // Outside the check below on purpose: `Landed` has already taken the grey off the landing
    // cell, so inside it that cell would be passed over and keep its white tint.
    if (!gray) Tint(*parts, CellTemplate, kCellGrey);
    // Cells already in the wanted state are left alone; the landing cell's count was whitened by
    // `Landed`.
    if (cell->IsGray() != gray) {
      cell->SetIsGray(gray);
      Tint(*parts, ui::ItemCellView::CountLabel, gray ? kHalfGrey : kWhite);
    }
  }
}

void OperationalActivityDiceView::_OnFunction(int keyEvent) {
  // Until the first answer there is no state to act on, so presses do nothing.
  if (!VTThriftData()) return;
  switch (keyEvent) {
    case ThrowKey:
    case SecondThrowKey:
      if (residueNumber <= 0) {
        resources::DialogMgr::Instance()->AddHint(Text(kNoThrowsText), kHintIndex, 0, true,
                                                  kHintShowType, kDefaultHintTemplate);
        return;
      }
      // Together the flags cover the whole throw: the first until the answer arrives, the second
      // until the walk has ended.
      if (awaitingThrow || isPlayAnimation) return;
      net::RequestFactory::SendVTQ_PlayerMarchRequest(keyEvent == ThrowKey ? ThrowOperation
                                                                           : SecondThrowOperation);
      // Stays grey until the throw ends, so a second tap cannot start another; a throw the
      // server never answers gives the buttons back after a while.
      awaitingThrow = true;
      // Restarts the countdown, so a timer from an earlier throw cannot cut this one short.
      CancelInvoke(kThrowTimedOutMethod);
      Invoke(kThrowTimedOutMethod, kThrowAnswerSeconds);
      return GrayState(true);
    case RechargeKey: return net::RequestFactory::SendVTQ_PlayerMarchRequest(RechargeOperation);
    case AwardKey: {
      Ref<core::IVTRefData> table = RefData();
      // The caption doubles as the state: text means that a reward can be claimed, and an empty
      // caption opens the list of targets instead.
      const std::string* claim = table ? VTRefDataExtension::GetText(*table, ClaimLabel) : nullptr;
      if (claim && !claim->empty()) {
        return net::RequestFactory::SendVTQ_PlayerMarchRequest(ClaimOperation);
      }
      if (marchNumAwards) {
        resources::DialogMgr::Instance()->OpenSubView(
            {std::any(kTargetsTip), std::any(marchNumAwards)});
      }
      return;
    }
    default: return;
  }
}

// A ranking row. ----------------------------------------------------------------------------

void DiceRankingItem::Init(const Ptr<MarchRanking>& ranking) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !ranking) return;
  VTRefDataExtension::SetText(*table, RankLabel, std::to_string(ranking->Ranking()));
  // Another player's name is shown as typed: no markup.
  if (Ref<ui::UILabel> name =
          table->Exist(NameLabel) ? table->GetEngineElement<ui::UILabel>(NameLabel) : nullptr) {
    name->SetSupportEncoding(false);
  }
  VTRefDataExtension::SetText(*table, NameLabel, ranking->Name().Str());
  VTRefDataExtension::SetText(*table, StepsLabel, std::to_string(ranking->StepCount()));
  if (table->Exist(RankBadge)) {
    // A rank without an entry in the dictionary gives 0, which hides the badge; any other value
    // names its sprite.
    const int32_t badge =
        app::ConstDict::Instance()->GetI32DictValue(kBadgeDict, ranking->Ranking(), 0);
    VTRefDataBaseExtension::SetVisible(*table, RankBadge, badge != 0);
    if (badge != 0) VTRefDataExtension::SetSpriteName(*table, RankBadge, badge);
  }
  if (!ranking->Award() || ranking->Award().Empty()) return;
  // Stored before the load, and read by the callback, so a row reused for another player while its
  // cell is on the way shows the newer reward.
  shownAward = ranking->Award()[0];
  if (award) return award->SetData(shownAward);
  if (!table->Exist(AwardMount) || awardLoading) return;
  awardLoading = true;
  VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
      *table, AwardMount, ui::ItemCellView::kCellPrefab,
      ui::VTRefDataExtension::kUIComponentResType, Bind(this, [this](Ref<ui::ItemCellView> cell) {
        awardLoading = false;
        if (!cell) return;
        // A cell that the first load of its kind brings arrives while the rows' frames are still
        // joining the ranking's panel: it is lifted above them, or it is drawn under its row.
        resources::LiftAboveParents(cell->Object(), true);
        award = cell;
        cell->SetScale(kAwardScale);
        cell->SetMode(ui::ItemCellView::Mode::Normal);
        cell->SetClickEvent(ShowTip());
        cell->SetData(shownAward);
      }));
}

void OperationalActivityDiceView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<OperationalActivityDiceView>(
      [](engine::ComponentDescriber<OperationalActivityDiceView>& d) {
        ui::DescribeScreen(d);
        // `Invoke` and `CancelInvoke` refer to these methods by name, so each name used with them
        // needs its entry here.
        d.Method(kCheckDataMethod, &OperationalActivityDiceView::CheckData);
        d.Method(kThrowTimedOutMethod, &OperationalActivityDiceView::ThrowTimedOut);
      });
  registry.Register<DiceRankingItem>();
}

}  // namespace vt::activities
