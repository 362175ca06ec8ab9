/*
 * Runs the word puzzle screen: _OnInit reads each answer by RespType and lays out tiles, shows a
 * prompt, applies a verdict or refreshes the reward target. A tapped tile plays its pick timeline
 * before its index enters indexList, and SubmitKey sends the two picks. _spellingIdiomCount counts
 * picks as they start, while indexList and spellingIdiomItems hold those that have finished, so
 * resets must cover them together. _canGetNumber has to be current before RefreshTarget, which
 * subtracts it. Timeline callbacks reread the latest reply when they run. The file also holds the
 * tile, ranking row and reward panel components.
 */
#include "features/activities/games/spelling_idiom_view.h"

#include <memory>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/activities/games/play_timeline.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "protocol/session/ranking.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/ranking/ranking_item.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/framework/components/rewards/milestone_reward.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/view_utils_load.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::activities {
namespace {

using core::VTRefDataBaseExtension;
using messages::SpellingIdiom;
using messages::SpellingIdiomRewardInfo;
using messages::TopPlayerResponse;
using messages::VTQ_ResourceResponse;
using messages::VTQ_SpellingIdiomResponse;
using ui::MilestoneReward;
using ui::VTRefDataExtension;
using Targets = List<Ptr<SpellingIdiomRewardInfo>>;

constexpr uint8_t kHintIndex = 0;
constexpr int8_t kHintShowType = 2;
constexpr int32_t kDefaultHintTemplate = 0;
// Boards by their largest slot count; the last takes every larger board.
constexpr int32_t kSmallBoardSlots = 6;
constexpr int32_t kMiddleBoardSlots = 8;
constexpr int32_t kLargeBoardSlots = 10;
constexpr const char* kNoMedal = "0";

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

using ui::components::Visible;

// A reward cell showing `reward`, tapped for its tip.
void FillCell(ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& reward) {
  // Used for new and for reused cells. SetData comes first, then the description and stock labels
  // are hidden and the tap handler is set.
  cell.SetData(reward);
  if (Ref<core::IVTRefData> parts = cell.RefData()) {
    Visible(*parts, ui::ItemCellView::DescLabel, false);
    Visible(*parts, ui::ItemCellView::HaveNeedLabel, false);
  }
  cell.SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
      [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
}

}  // namespace

// The limits are inclusive and tested from the smallest up: 6 slots give SmallBoard, 7 and 8
// MiddleBoard, 9 and 10 LargeBoard, and 11 or more WideBoard.
int SpellingIdiomView::BoardFor(int32_t allNumber) {
  if (allNumber <= kSmallBoardSlots) return SmallBoard;
  if (allNumber <= kMiddleBoardSlots) return MiddleBoard;
  if (allNumber <= kLargeBoardSlots) return LargeBoard;
  return WideBoard;
}

// The methods called below use the reply and the ref data without testing them, so they depend on
// the check made here.
void SpellingIdiomView::_OnInit() {
  const Ptr<VTQ_SpellingIdiomResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!reply || !table) return;
  const auto& set = reply->__isset;
  switch (reply->RespType()) {
    case Opening:
      _helpContent = reply->Desc().Str();
      if (set.spellingIdioms) LayOut(reply->SpellingIdioms(), reply->All_number());
      if (set.lossTime) StartCountdown(reply->LossTime());
      // Set before RefreshTarget below, which shows how many are still needed by subtracting this
      // count from the target's number.
      _canGetNumber = reply->CanGetNumber();
      FillRanking();
      if (set.awardRes) {
        awardReList = reply->AwardRes();
        RefreshTarget(awardReList);
      }
      RefreshCounters();
      VTRefDataExtension::SetText(*table, ContinuousLabel, reply->ContinuousContent().Str());
      return;
    case Prompted:
      // The popup opens when the prompt timeline ends. Its text is taken from the reply held at
      // that moment, so the callback tests the reply again.
      PlayTimeline(*table, PromptTimeline,
                   Bind(this,
                        [this] {
                          Ref<core::IVTRefData> parts = RefData();
                          const Ptr<VTQ_SpellingIdiomResponse>& now = VTThriftData();
                          if (!parts) return;
                          Visible(*parts, PromptPopup, true);
                          if (now && now->__isset.promptDesc) {
                            VTRefDataExtension::SetTextFormat(*parts, PromptText,
                                                              Text(kPromptFormatText),
                                                              now->PromptDesc().Str());
                          }
                        }),
                   *this);
      // The remaining prompts are updated at once, without waiting for the timeline.
      return RefreshCounters();
    case Judged:
      // A judgement without upState changes neither the picks nor the tiles; counters, text and
      // ranking are still refreshed.
      if (set.upState) ApplyAnswer();
      RefreshCounters();
      VTRefDataExtension::SetText(*table, ContinuousLabel, reply->ContinuousContent().Str());
      return FillRanking();
    case Claimed:
      if (set.awardRes) RefreshTarget(reply->AwardRes());
      return;
    default: return;
  }
}

// Replaces the board: hides the earlier one, shows the one that fits allNumber, empties its slots
// and puts a tile in the slot its Index names. If the template lacks the chosen board, the method
// ends with the boards hidden.
void SpellingIdiomView::LayOut(const List<Ptr<SpellingIdiom>>& tiles, int32_t allNumber) {
  Ref<core::IVTRefData> table = RefData();
  const int chosen = BoardFor(allNumber);
  // Hides every element numbered from SmallBoard to WideBoard, so the other board constants must
  // lie between these two.
  for (int board = SmallBoard; board <= WideBoard; ++board) Visible(*table, board, false);
  if (!table->Exist(chosen)) return;
  Visible(*table, chosen, true);
  Ref<core::IVTRefData> board = table->GetEngineElement<core::IVTRefData>(chosen);
  if (!board) return;
  // Slots are numbered from 1 on the board. The old tile is destroyed immediately, so it is gone
  // before a new one is put in the same slot.
  for (int slot = 1; slot <= allNumber; ++slot) {
    engine::Transform* place = board->GetEngineElementTransform(slot);
    if (place && place->ChildCount() > 0) {
      Scene().DestroyImmediate(Ref<engine::SceneObject>(&place->GetChild(0).Object()));
    }
  }
  if (!tiles) return;
  // Limits the loop to the shorter of the two, so a list with fewer tiles than slots is not read
  // past its end.
  const int count = std::min<int>(allNumber, tiles.Count());
  for (int k = 0; k < count; ++k) {
    const Ptr<SpellingIdiom>& tile = tiles[k];
    if (!tile) continue;
    for (int p = 0; p < allNumber; ++p) {
      // Tile indexes count from 0 and slots from 1: a tile with Index 4 goes to slot 5. With
      // allNumber 6, an Index outside 0 to 5 matches no slot and the tile is not laid.
      if (p != tile->Index()) continue;
      Ref<SpellingIdiomItem> item =
          VTRefDataBaseExtension::Instantiate<SpellingIdiomItem>(*board, p + 1, TileTemplate);
      if (!item) continue;
      item->Object().SetActive(true);
      item->Init(tile);
      // The tile reports its taps to this view, which alone keeps the picks.
      item->OnClickSpellingIdiom = [keeper = Ref<SpellingIdiomView>(this)](SpellingIdiomItem& t) {
        if (keeper) keeper->OnClickSpellingIdiom(t);
      };
      spellingIdiom = item;
    }
  }
}

void SpellingIdiomView::OnClickSpellingIdiom(SpellingIdiomItem& tile) {
  // Picks count as they start: a third tap while two timelines run is refused.
  if (_spellingIdiomCount == kPicks) return;
  // Counted before the timeline, while indexList grows in the callback after it. Between the two,
  // the count is ahead of the list: after two quick taps it is 2 while the list may still be
  // empty.
  ++_spellingIdiomCount;
  Ref<SpellingIdiomItem> picked(&tile);
  PlayTimeline(*tile.RefData(), SpellingIdiomItem::PickTimeline,
               Bind(this,
                    [this, picked] {
                      if (!picked) return;
                      // Index and tile are added together, so the two lists grow in step.
                      indexList.push_back(picked->Index);
                      spellingIdiomItems.push_back(picked);
                      Ref<core::IVTRefData> table = RefData();
                      // The label follows the order in which the timelines end: the pick that
                      // finds the list empty fills the first label, the next one the second.
                      const int label = indexList.size() == 1 ? FirstPickLabel : SecondPickLabel;
                      VTRefDataExtension::SetText(*table, label, picked->Name);
                      Visible(*table, label, true);
                    }),
               *this);
}

// Takes back the picks at the player's request. A tile is listed once its pick timeline has ended,
// so until then there is nothing to take back and the call does nothing.
void SpellingIdiomView::OnReturnBack() {
  if (spellingIdiomItems.empty()) return;
  indexList.clear();
  _spellingIdiomCount = 0;
  UnpickAll();
}

// Plays the unpick timeline on the listed tiles. It leaves indexList and _spellingIdiomCount to
// its callers, which reset both themselves.
void SpellingIdiomView::UnpickAll() {
  for (const Ref<SpellingIdiomItem>& tile : spellingIdiomItems) {
    if (!tile) continue;
    // The end of either tile's timeline hides both labels; the second time changes nothing.
    PlayTimeline(*tile->RefData(), SpellingIdiomItem::UnpickTimeline,
                 Bind(this,
                      [this] {
                        Ref<core::IVTRefData> table = RefData();
                        Visible(*table, FirstPickLabel, false);
                        Visible(*table, SecondPickLabel, false);
                      }),
                 *this);
  }
  // The tiles stay listed for kUnpickDelay and are then dropped.
  core::VTTickHelper::Waitfor(Bind(this, [this] { spellingIdiomItems.clear(); }), kUnpickDelay,
                              this);
}

// Shows the verdict on the submitted pair. The caller has made sure that upState is set. Effects
// on the board and the target wait for the verdict's timeline, while the picks are reset at once.
void SpellingIdiomView::ApplyAnswer() {
  const Ptr<VTQ_SpellingIdiomResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (reply->UpState() == kRight) {
    // The new board and target appear after the timeline, so the solved board stays in view while
    // it plays.
    PlayTimeline(*table, RightTimeline,
                 Bind(this,
                      [this] {
                        const Ptr<VTQ_SpellingIdiomResponse>& now = VTThriftData();
                        if (!now) return;
                        // Tiles are laid again just when the answer carries the state kNewBoard;
                        // otherwise the present board stays.
                        if (now->__isset.state && now->State() == kNewBoard) {
                          LayOut(now->SpellingIdioms(), now->All_number());
                        }
                        // Must precede RefreshTarget, for the same reason as in Opening: the
                        // number still needed is worked out from it.
                        if (now->__isset.canGetNumber) _canGetNumber = now->CanGetNumber();
                        if (now->__isset.awardRes) RefreshTarget(now->AwardRes());
                      }),
                 *this);
    // After a right answer the labels go at once and the tiles are dropped without an unpick
    // timeline.
    Visible(*table, FirstPickLabel, false);
    Visible(*table, SecondPickLabel, false);
    spellingIdiomItems.clear();
  } else {
    // After a wrong answer the labels stay readable until the timeline ends; then the tiles are
    // unpicked. spellingIdiomItems is kept until then because UnpickAll walks it.
    PlayTimeline(*table, WrongTimeline,
                 Bind(this,
                      [this] {
                        Ref<core::IVTRefData> parts = RefData();
                        Visible(*parts, FirstPickLabel, false);
                        Visible(*parts, SecondPickLabel, false);
                        UnpickAll();
                      }),
                 *this);
  }
  // With indexList empty, another SubmitKey gets the pick-two hint, so the same pair is not sent
  // twice.
  indexList.clear();
  _spellingIdiomCount = 0;
}

// The two counts are stored as well as shown, because _OnFunction checks them before it sends a
// prompt or submit request. A count missing from the answer keeps its last value.
void SpellingIdiomView::RefreshCounters() {
  const Ptr<VTQ_SpellingIdiomResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (reply->__isset.lossPromptNumber) {
    _promptCount = reply->LossPromptNumber();
    VTRefDataExtension::SetTextFormat(*table, PromptsLabel, Text(kPromptsText), _promptCount);
  }
  if (reply->__isset.lossIdiomsNumber) {
    _guessCount = reply->LossIdiomsNumber();
    VTRefDataExtension::SetTextFormat(*table, GuessesLabel, Text(kGuessesText), _guessCount);
  }
}

// One countdown: a later time restarts it. The label never shows 0: the mark of time up takes
// its place.
void SpellingIdiomView::StartCountdown(int32_t seconds) {
  _countDownTime = seconds;
  // The running timer is disposed before a new one starts. Two timers would both lower
  // _countDownTime and the clock would run too fast.
  if (countdown) countdown->Dispose();
  countdown = core::VTTickHelper::SecondUpdate(Bind(this, &SpellingIdiomView::TickTime), this);
}

void SpellingIdiomView::TickTime() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Reached with no time left, either from the start or through the extra wait below. It stops the
  // timer and swaps the label for the time-up mark.
  if (_countDownTime < 1) {
    if (countdown) countdown->Dispose();
    Visible(*table, CountdownLabel, false);
    Visible(*table, TimeUpMark, true);
    return;
  }
  VTRefDataExtension::SetText(*table, CountdownLabel,
                              app::Utils::GetTimeResidue(_countDownTime, false));
  // Shown first, lowered after. From 2, one tick shows 2 and leaves 1, and the next shows 1 and
  // leaves 0. That tick stops the timer and waits kTick, after which this method runs again and
  // puts up the mark.
  --_countDownTime;
  if (_countDownTime >= 1) return;
  if (countdown) countdown->Dispose();
  // The last second shown stays until it has passed.
  core::VTTickHelper::Waitfor(Bind(this, [this] { TickTime(); }), kTick, this);
}

// Without a ranking in the answer, the rows stay as they are.
void SpellingIdiomView::FillRanking() {
  const Ptr<VTQ_SpellingIdiomResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!reply->Top()) return;
  VTRefDataExtension::UpdateListRef<SpellingIdiomRankItem, Ptr<TopPlayerResponse>>(
      *this, RankingList, RankingTemplate, spellingIdiomRankItems, reply->Top(),
      [this](SpellingIdiomRankItem& row, const Ptr<TopPlayerResponse>& record) {
        // The handlers live in the view, so the row itself just reports which of its parts was
        // tapped.
        row.OnItemClick = Bind(this, &SpellingIdiomView::RankItemClick);
        row.OnAwardClick = Bind(this, &SpellingIdiomView::PreviewRewards);
        row.Init(record);
        // The player's own record also fills a separate row outside the list. That row is shown
        // when the record is found among those sent.
        if (!record || record->User_id() != app::VTUserInfo::GameUserId) return;
        Ref<core::IVTRefData> parts = RefData();
        if (!parts || !parts->Exist(OwnRankingRow)) return;
        Visible(*parts, OwnRankingRow, true);
        if (Ref<SpellingIdiomRankItem> own =
                parts->GetEngineElement<SpellingIdiomRankItem>(OwnRankingRow)) {
          // The own row is given just the award handler; OnFunctionItem tests for a missing one,
          // so a tap on the rest of it does nothing.
          own->Init(record);
          own->OnAwardClick = Bind(this, &SpellingIdiomView::PreviewRewards);
        }
      },
      [this] {
        // Rows are arranged once the list has been filled.
        if (Ref<core::IVTRefData> parts = RefData()) {
          VTRefDataExtension::Reposition(*parts, RankingList, true, false, true);
        }
      });
}

// Records with a user id of 0 or less open no player page.
void SpellingIdiomView::RankItemClick(Ref<SpellingIdiomRankItem> row) {
  if (!row || !row->topPlayerResponse || row->topPlayerResponse->User_id() <= 0) return;
  ui::ViewUtils::OpenPlayerInfoView(row->topPlayerResponse->User_id(), true);
}

// Opens the reward review for a ranking row. A row without rewards opens it with an empty list.
void SpellingIdiomView::PreviewRewards(Ref<SpellingIdiomRankItem> row) {
  if (!row || !row->topPlayerResponse) return;
  auto copy = List<Ptr<VTQ_ResourceResponse>>::Make();
  if (const auto& rewards = row->topPlayerResponse->ResourceList()) {
    for (const auto& reward : rewards) {
      // The review gets deep copies, so whatever it does with them leaves the ranking's own
      // records unchanged. Null entries are skipped.
      if (reward) copy.Add(app::Utils::DeepCopyByBin(reward));
    }
  }
  ui::AwardReview::Review(copy, Text(kRankingRewardsTitle));
}

// Picks the target to show and sets the marks around it. An empty or null list changes nothing, so
// the earlier target stays. Expects _canGetNumber to be up to date.
void SpellingIdiomView::RefreshTarget(const Targets& targets) {
  Ref<core::IVTRefData> table = RefData();
  if (!targets || targets.Empty()) return;
  // The list of every target follows the states the server last sent: a claim marks its row.
  awardReList = targets;
  // The last entry stands for the whole series: once it is claimed, the cell, number and claim
  // mark give way to the all-claimed mark.
  const Ptr<SpellingIdiomRewardInfo>& last = targets[targets.Count() - 1];
  if (last && MilestoneReward::IsClaimed(last->State())) {
    // Kept as the target so that OnClickReward still has one. As it is not claimable, a tap then
    // opens the reward list.
    spellingIdiomRewardInfo = last;
    Visible(*table, NeededLabel, false);
    Visible(*table, TargetCellMount, false);
    Visible(*table, ClaimableMark, false);
    Visible(*table, AllClaimedMark, true);
    if (table->Exist(ClaimableMark)) VTRefDataExtension::StopAnimation(*table, ClaimableMark);
    return;
  }
  // If no current target comes back, the earlier one is kept, and the method ends below if there
  // was none.
  if (Ptr<SpellingIdiomRewardInfo> current =
          MilestoneReward::Current<SpellingIdiomRewardInfo>(targets)) {
    spellingIdiomRewardInfo = current;
  }
  if (!spellingIdiomRewardInfo) return;
  ShowTargetCell();
  if (MilestoneReward::IsClaimable(spellingIdiomRewardInfo->State())) {
    Visible(*table, ClaimableMark, true);
    Visible(*table, AllClaimedMark, false);
    // The animation is started or stopped just where the template has the mark, whereas Visible is
    // called without this test.
    if (table->Exist(ClaimableMark)) {
      VTRefDataExtension::StartAnimation(*table, ClaimableMark, true, true);
    }
    Visible(*table, NeededLabel, false);
  } else {
    Visible(*table, ClaimableMark, false);
    Visible(*table, AllClaimedMark, false);
    if (table->Exist(ClaimableMark)) VTRefDataExtension::StopAnimation(*table, ClaimableMark);
    Visible(*table, NeededLabel, true);
    // Shows what is still missing: a target of 10 with 7 reached gives 3.
    VTRefDataExtension::SetTextFormat(*table, NeededLabel, Text(kNeededText),
                                      spellingIdiomRewardInfo->Number() - _canGetNumber);
  }
}

// Shows the first reward of the target; further ones appear nowhere here. The caller must have set
// spellingIdiomRewardInfo, which is used untested.
void SpellingIdiomView::ShowTargetCell() {
  const auto& rewards = spellingIdiomRewardInfo->ReserveResource();
  if (!rewards || rewards.Empty()) return;
  // The cell is made once and refilled for later targets. While it is loading, a change of target
  // needs no second request, because the callback reads the target again.
  if (_cacheItem) return FillCell(*_cacheItem, rewards[0]);
  if (loadingCell) return;
  loadingCell = true;
  VTRefDataBaseExtension::InstantiatePoolUnitRef<ui::ItemCellView, Ptr<VTQ_ResourceResponse>>(
      *this, TargetCellMount, ui::ItemCellView::kCellPrefab,
      VTRefDataExtension::kUIComponentResType, rewards[0],
      [this](ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>&) {
        // The reward passed to the callback is ignored: it is the one requested, and the target
        // may have moved on since.
        loadingCell = false;
        _cacheItem = Ref<ui::ItemCellView>(&cell);
        cell.SetMode(ui::ItemCellView::Mode::Normal);
        // The target as it stands once the cell arrives.
        const auto& now = spellingIdiomRewardInfo ? spellingIdiomRewardInfo->ReserveResource()
                                                  : List<Ptr<VTQ_ResourceResponse>>();
        if (now && !now.Empty()) FillCell(cell, now[0]);
      });
}

// A tap on the target claims it if it can be claimed, and otherwise opens the list of targets.
// With no target yet, it does nothing.
void SpellingIdiomView::OnClickReward() {
  if (!spellingIdiomRewardInfo) return;
  if (MilestoneReward::IsClaimable(spellingIdiomRewardInfo->State())) {
    const Ptr<VTQ_SpellingIdiomResponse>& reply = VTThriftData();
    // The claim is not shown in advance. The Claimed answer brings the new states, and
    // RefreshTarget moves on to the next target.
    return net::RequestFactory::SendVTQ_SpellingIdiomRequest(MilestoneReward::kClaimOperation,
                                                             reply ? reply->Type_id() : 0, nullptr,
                                                             spellingIdiomRewardInfo->Id());
  }
  // Closing the panel just deactivates it, so it is kept and shown again, filled with the latest
  // states.
  if (rewardPanel) {
    rewardPanel->Object().SetActive(true);
    return rewardPanel->Init(awardReList);
  }
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(RewardPanelMount) : nullptr;
  // loadingPanel keeps repeated taps from loading several panels.
  if (!mount || loadingPanel) return;
  loadingPanel = true;
  Ref<SpellingIdiomView> self(this);
  ui::ViewUtils::LoadComponent<SpellingIdiomRewardItem>(
      kRewardPanel, Ref<engine::Transform>(mount),
      [self](const Ref<SpellingIdiomRewardItem>& panel) {
        if (!self) return;
        self->loadingPanel = false;
        self->rewardPanel = panel;
        // The list is read when the panel arrives, so an answer received during the load is
        // included.
        if (panel) panel->Init(self->awardReList);
      });
}

void SpellingIdiomView::Hint(int text) {
  resources::DialogMgr::Instance()->AddHint(Text(text), kHintIndex, 0, true, kHintShowType,
                                            kDefaultHintTemplate);
}

void SpellingIdiomView::HandleGotoMsg(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, GotoLabel, text);
  }
}

// Turns key events into requests or local actions. Prompt and submit are first checked against the
// counts from the last answers, so a request that has no tries left ends in a hint. Without a
// reply the type id sent is 0.
void SpellingIdiomView::_OnFunction(int keyEvent) {
  const Ptr<VTQ_SpellingIdiomResponse>& reply = VTThriftData();
  const int32_t typeId = reply ? reply->Type_id() : 0;
  Ref<core::IVTRefData> table = RefData();
  switch (keyEvent) {
    case ClosePromptKey:
      if (table) Visible(*table, PromptPopup, false);
      return;
    case HelpKey:
      if (auto help = ui::Service<ui::IHelpService>()) help->OpenView(_helpContent, false, "");
      return;
    case PromptKey:
      if (_promptCount < 1) return Hint(kNoPromptText);
      // Empties the text before asking, so the popup does not show the previous prompt if the
      // answer brings none.
      if (table) VTRefDataExtension::SetText(*table, PromptText, "");
      return net::RequestFactory::SendVTQ_SpellingIdiomRequest(PromptOperation, typeId, nullptr, 0);
    case SubmitKey: {
      if (_guessCount < 1) return Hint(kNoGuessText);
      // A pick enters indexList when its timeline ends. Submitting while the second is still
      // playing therefore gives the hint too.
      if (indexList.size() <= 1) return Hint(kPickTwoText);
      auto picks = List<int32_t>::Make();
      for (int32_t index : indexList) picks.Add(index);
      return net::RequestFactory::SendVTQ_SpellingIdiomRequest(SubmitOperation, typeId, picks, 0);
    }
    case CloseKey: return OnBack();
    default: return;
  }
}

// A tile. ------------------------------------------------------------------------------------

void SpellingIdiomItem::Init(const Ptr<SpellingIdiom>& tile) {
  // The record is stored before the null test, so a tile given null also loses its old record and
  // OnFunction then ignores its taps.
  Resp = tile;
  if (!tile) return;
  Index = tile->Index();
  Name = tile->Name().Str();
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::SetText(*table, TextLabel, Name);
}

// Passes the tap on when the tile has a record and a listener.
void SpellingIdiomItem::OnFunction(int) {
  if (Resp && OnClickSpellingIdiom) OnClickSpellingIdiom(*this);
}

// A ranking row. -----------------------------------------------------------------------------

void SpellingIdiomRankItem::Init(const Ptr<TopPlayerResponse>& record) {
  // Fills the row from a record; a null record leaves the earlier one in place. Name and score are
  // set first, then either the medal or the place number is chosen.
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  topPlayerResponse = record;
  // Another player's name as typed: no markup of theirs is read.
  if (Ref<ui::UILabel> name = table->GetEngineElement<ui::UILabel>(NameLabel)) {
    name->SetSupportEncoding(false);
  }
  VTRefDataExtension::SetText(*table, NameLabel, record->User_name().Str());
  VTRefDataExtension::SetTextFormat(*table, ScoreLabel, Text(kScoreText), record->Top_name().Str());
  if (table->Exist(MedalSprite)) {
    // Places up to kLastMedal take their sprite from the shared ranking rules, later ones the
    // kNoMedal sprite. Whether it is seen is decided below.
    if (record->Top_id() <= kLastMedal) {
      ui::RankingRules::Medal(*table, MedalSprite, record->Top_id());
    } else {
      VTRefDataExtension::SetSpriteName(*table, MedalSprite, kNoMedal);
    }
  }
  // Medal and number exclude each other: places from 1 to kLastMedal show the medal, later ones
  // the number. A place of 0 or less shows neither.
  const bool medal = record->Top_id() >= 1 && record->Top_id() <= kLastMedal;
  Visible(*table, MedalSprite, medal);
  if (table->Exist(PlaceLabel)) {
    // The text is emptied for medal places, so a reused row does not keep an old number.
    VTRefDataExtension::SetText(
        *table, PlaceLabel,
        record->Top_id() > kLastMedal ? std::to_string(record->Top_id()) : std::string());
    Visible(*table, PlaceLabel, record->Top_id() > kLastMedal);
  }
  // Depends on whether a reward list is present, not on how many rewards it holds.
  Visible(*table, RewardButton, static_cast<bool>(record->ResourceList()));
}

// The award part of the row was tapped; the view answers with PreviewRewards.
void SpellingIdiomRankItem::OnFunction() {
  if (OnAwardClick) OnAwardClick(Ref<SpellingIdiomRankItem>(this));
}

// The row itself was tapped; the view answers with RankItemClick.
void SpellingIdiomRankItem::OnFunctionItem() {
  if (OnItemClick) OnItemClick(Ref<SpellingIdiomRankItem>(this));
}

// The reward list. ---------------------------------------------------------------------------

void SpellingIdiomRewardItem::_OnEable() {
  // The opening timeline has nothing to do at its end, so no callback is passed.
  if (Ref<core::IVTRefData> table = RefData()) PlayTimeline(*table, OpenTimeline, nullptr, *this);
}

void SpellingIdiomRewardItem::Init(const List<Ptr<SpellingIdiomRewardInfo>>& list) {
  // Called at each opening of the panel. The rows are updated from the list given, which brings
  // claimed marks up to date; a null list keeps the rows as they are.
  if (!list) return;
  VTRefDataExtension::UpdateListRef<SpellingRewardTargetItem, Ptr<SpellingIdiomRewardInfo>>(
      *this, Rows, RowTemplate, items, list,
      [](SpellingRewardTargetItem& row, const Ptr<SpellingIdiomRewardInfo>& info) {
        row.Init(info);
      });
}

// The panel is deactivated when the closing timeline ends, so the animation can be seen. The
// object survives for OnClickReward to show again.
void SpellingIdiomRewardItem::OnClose() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  PlayTimeline(
      *table, CloseTimeline,
      [self = Ref<SpellingIdiomRewardItem>(this)] {
        if (self) self->Object().SetActive(false);
      },
      *this);
}

void SpellingRewardTargetItem::Init(const Ptr<SpellingIdiomRewardInfo>& info) {
  // Fills one row of the panel. The claimed mark is set both ways, because a row may be filled
  // again with another state.
  Ref<core::IVTRefData> table = RefData();
  if (!info || !table) return;
  VTRefDataExtension::SetText(*table, DescLabel, info->Desc().Str());
  Visible(*table, ClaimedMark, MilestoneReward::IsClaimed(info->State()));
  const auto& rewards = info->ReserveResource();
  // Text and mark are already set here, so a target without rewards still gets its row, just
  // without a new cell.
  if (!rewards || rewards.Empty()) return;
  if (_cacheItem) return FillCell(*_cacheItem, rewards[0]);
  // As in ShowTargetCell, one cell per row is requested and later refilled.
  if (loadingCell) return;
  loadingCell = true;
  VTRefDataBaseExtension::InstantiatePoolUnitRef<ui::ItemCellView, Ptr<VTQ_ResourceResponse>>(
      *this, CellMount, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
      rewards[0], [this](ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& first) {
        loadingCell = false;
        _cacheItem = Ref<ui::ItemCellView>(&cell);
        if (Ref<core::IVTRefData> parts = cell.RefData()) {
          Visible(*parts, ui::ItemCellView::NameLabel, false);
        }
        FillCell(cell, first);
      });
}

// Registers the screen and its parts. Handlers that the code here does not call directly are
// registered by name, so a renamed method needs its string checked as well.
void SpellingIdiomView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SpellingIdiomView>([](engine::ComponentDescriber<SpellingIdiomView>& d) {
    ui::DescribeScreen(d);
    // Added after the common screen description: the tap on the reward target and the taking back
    // of picks.
    d.Method("OnClickReward", &SpellingIdiomView::OnClickReward);
    d.Method("OnReturnBack", &SpellingIdiomView::OnReturnBack);
  });
  registry.Register<SpellingIdiomItem>();
  registry.Register<SpellingIdiomRankItem>(
      [](engine::ComponentDescriber<SpellingIdiomRankItem>& d) {
        // The two tap areas of a ranking row have separate handlers, one for its rewards and one
        // for the player.
        d.Method("OnFunction", &SpellingIdiomRankItem::OnFunction);
        d.Method("OnFunctionItem", &SpellingIdiomRankItem::OnFunctionItem);
      });
  registry.Register<SpellingIdiomRewardItem>(
      [](engine::ComponentDescriber<SpellingIdiomRewardItem>& d) {
        d.Method("OnClose", &SpellingIdiomRewardItem::OnClose);
      });
  registry.Register<SpellingRewardTargetItem>();
}

}  // namespace vt::activities
