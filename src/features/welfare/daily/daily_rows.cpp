/*
 * Draws the activity, award box and quest rows of the daily screen from the protocol record bound
 * to each, and turns touches on them into server requests or screen changes. Each `_OnInit`
 * redraws its row from the record and stops early when the record or the element table is missing.
 * Touches arrive in `_OnFunction` as a key, and what follows depends on the record's state at that
 * moment. A claim changes nothing in the row itself: the new look comes with the next record.
 * Reward cells are filled in callbacks, and those that go back to the row check first that it
 * still exists.
 */
#include "features/welfare/daily/daily_rows.h"

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "base/text.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::welfare {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_ResourceResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;
using Rewards = List<Ptr<VTQ_ResourceResponse>>;
constexpr int kCellResType = VTRefDataExtension::kUIComponentResType;

// An empty command or a missing screen manager ends this quietly, so callers may pass a record's
// target without testing it first.
void RunGoto(const std::string& command) {
  if (command.empty()) return;
  if (auto screens = ui::Service<ui::IScreenManager>()) screens->Goto(command, nullptr);
}

// The claim or go look of a row's button.
void SetUpButton(core::IVTRefData& table, int id, DailyTexts::ButtonUse use) {
  auto texts = app::ConstDict::Instance();
  // `use` is the index into both lists: 0 picks the claim text and sprite, 1 the go ones. A
  // missing text becomes an empty string and a missing sprite becomes 0.
  const auto text = texts->GetStringListValue(DailyTexts::kButtonTexts, use);
  const int sprite = texts->GetI32ListValue(DailyTexts::kButtonSprites, use, 0);
  VTRefDataExtension::SetEventTrigger(table, id, VTUITriggerState::Normal,
                                      text ? text.Str() : std::string(), sprite);
}

// Needs nothing but the touched cell, which lets `FillCell` attach it unbound, with no tie to the
// row.
void ShowTip(Ref<ui::ItemCellView> cell) {
  ui::ViewUtils::ShowItemTip(cell);
}

// A pooled reward cell as the rows show them: in the bag's look, at `scale`, its tip on a touch.
void FillCell(ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& reward, float scale) {
  // The same cell may be filled again for another reward when its row is bound anew, so mode,
  // scale, record and touch handler are all set on each call.
  cell.SetMode(ui::ItemCellView::Mode::Package);
  cell.Object().GetTransform().SetLocalScale({scale, scale, scale});
  cell.SetResponse(PtrCast<protocol::TBase>(reward));
  cell.SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(&ShowTip));
  // A row's cell holds its slot alone, its tip telling what the cell is: the texts under the slot
  // stay hidden, or the list counts their overhang as the row's and cuts the last row it shows.
  cell.SetKeepToSlot(true);
}

}  // namespace

// Redraws the whole row, as the screen can bind a new record to a row already shown, for example
// when a single activity has changed.
void DialyViewItem::_OnInit() {
  const Ptr<messages::ActiveMsgResponse>& activity = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!activity || !table) return;
  VTRefDataExtension::SetText(*table, NameLabel, activity->Active_name().Str());
  VTRefDataExtension::SetTexture(*table, Icon, activity->Icon());
  VTRefDataExtension::SetTextFormat(*table, ProgressLabel,
                                    app::ConstDict::Instance()->Get(DailyTexts::kProgressFormat),
                                    activity->ProgressDesc().Str());
  VTRefDataExtension::SetText(*table, CompletionLabel, activity->Complete_ques_desc().Str());
  VTRefDataBaseExtension::SetVisible(*table, Hidden, false);
  // Each known state sets both the button and the done mark, because the row may have shown
  // another state before. An unknown state leaves the two as they were.
  switch (activity->State()) {
    case Claimable:
      VTRefDataBaseExtension::SetVisible(*table, DoneMark, false);
      SetUpButton(*table, ActionButton, DailyTexts::ClaimButton);
      VTRefDataBaseExtension::SetVisible(*table, ActionButton, true);
      break;
    case Done:
      // A claimed activity offers nothing more: its button would do nothing, so the row shows
      // its "Done" mark in the button's place.
      VTRefDataExtension::StopAnimation(*table, DoneMark);
      VTRefDataBaseExtension::SetVisible(*table, ActionButton, false);
      VTRefDataBaseExtension::SetVisible(*table, DoneMark, true);
      break;
    case NotDone:
      VTRefDataBaseExtension::SetVisible(*table, DoneMark, false);
      SetUpButton(*table, ActionButton, DailyTexts::GoButton);
      // The go button needs somewhere to go: with an empty target `RunGoto` would do nothing, so
      // the button is hidden instead.
      VTRefDataBaseExtension::SetVisible(*table, ActionButton, !activity->QuestTarget().Empty());
      break;
    default: break;
  }
  const Rewards& rewards = activity->ListAward();
  // What counts here is whether the record carries a list. Without one, both the area and its grid
  // are hidden and no cells are asked for.
  VTRefDataBaseExtension::SetVisible(*table, RewardArea, static_cast<bool>(rewards));
  VTRefDataBaseExtension::SetVisible(*table, RewardGrid, static_cast<bool>(rewards));
  if (!rewards) return;
  // The closing callback below may run after the row is gone, so it holds this reference and tests
  // it rather than using `this`.
  Ref<DialyViewItem> self(this);
  // `items` keeps the row's cells between bindings, so it has to stay a member and not become a
  // local list.
  VTRefDataExtension::UpdateListPoolUnitRef<ui::ItemCellView, Ptr<VTQ_ResourceResponse>>(
      *this, RewardGrid, DailyTexts::kSmallCell, kCellResType, items, rewards,
      [](ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& reward) {
        FillCell(cell, reward, kCellScale);
      },
      [self] {
        if (!self) return;
        if (Ref<core::IVTRefData> parts = self->RefData()) {
          // The grid is laid out here, in the closing callback, and not right after the call, when
          // cells may still be on their way.
          VTRefDataExtension::Reposition(*parts, RewardGrid);
        }
      });
}

// Acts by the state the record has now: a claimable activity sends its id with the claim
// operation, an unfinished one runs its target command, and a done or unknown one does nothing.
void DialyViewItem::OnFunction() {
  const Ptr<messages::ActiveMsgResponse>& activity = VTThriftData();
  if (!activity) return;
  switch (activity->State()) {
    case Claimable:
      net::RequestFactory::SendActiveDegreeRequest(DailyTexts::ClaimActivity,
                                                   activity->Active_id());
      // The screen hangs its delayed refresh on this callback, so it runs after the claim has been
      // sent. It may be unset, hence the test.
      if (OnTapButton) OnTapButton();
      return;
    case NotDone: return RunGoto(activity->QuestTarget().Str());
    default: return;
  }
}

void DialyViewItem::_OnFunction(int keyEvent) {
  core::VTRefThriftBehaviour<messages::ActiveMsgResponse>::_OnFunction(keyEvent);
  // The key is the element id of the button, so a touch on another element of the row goes no
  // further than the base class.
  if (keyEvent == ActionButton) OnFunction();
}

void DialyViewItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DialyViewItem>([](engine::ComponentDescriber<DialyViewItem>& d) {
    // Registered under its name so that it can also be reached by that name, not just through
    // `_OnFunction`. Renaming the method means checking who uses the string.
    d.Method("OnFunction", &DialyViewItem::OnFunction);
  });
}

// Reads `degree` as well as the record, so `degree` must be set before the record is bound.
// `mInited` and `cacheGotState` carry the claimed state from one binding to the next, to tell a
// box claimed just now from one claimed earlier.
void DailyAwardBoxItem::_OnInit() {
  const Ptr<messages::ActiveAwardResponse>& box = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!box || !table) return;
  const bool claimed = box->Had_got();
  VTRefDataExtension::SetEventTrigger(
      *table, BoxButton, claimed ? VTUITriggerState::ShowButDisable : VTUITriggerState::Normal);
  // An icon of 0 means the record names none, and the default box sprite is used.
  const int sprite = box->AwardBoxIcon() != 0 ? box->AwardBoxIcon() : DailyTexts::kDefaultBoxSprite;
  VTRefDataExtension::SetButtonSprite(*table, BoxButton, std::to_string(sprite));
  // With 60 points, a box that requires 50 glows until it is claimed, while one that requires 80
  // skips this block.
  if (degree >= box->Required_active()) {
    // The glow shows only while it plays.
    VTRefDataBaseExtension::SetVisible(*table, Glow, !claimed);
    if (claimed) {
      VTRefDataExtension::StopAnimation(*table, Glow, false, true);
    } else {
      VTRefDataExtension::StartAnimation(*table, Glow, true, false);
    }
  }
  // The first binding just records the claimed state. Without this branch a box already claimed
  // would count as a change from the initial false and play its mark.
  if (!mInited) {
    // A box claimed before the screen opened shows its mark at rest.
    mInited = true;
    cacheGotState = claimed;
    VTRefDataBaseExtension::SetVisible(*table, ClaimedMark, claimed, true);
    if (claimed) VTRefDataExtension::StopAnimation(*table, ClaimedMark);
    return;
  }
  // One answer can bind the same box twice, once from the list and once as the changed box. The
  // second binding finds the state unchanged and ends here, so the mark plays once.
  if (claimed == cacheGotState) return;
  cacheGotState = claimed;
  if (!claimed) return;
  // Reached when a box bound earlier as unclaimed now comes back claimed: the mark is made visible
  // first, then played.
  VTRefDataBaseExtension::SetVisible(*table, ClaimedMark, true, true);
  VTRefDataExtension::StartAnimation(*table, ClaimedMark, true, false);
}

void DailyAwardBoxItem::_OnFunction(int keyEvent) {
  core::VTRefThriftBehaviour<messages::ActiveAwardResponse>::_OnFunction(keyEvent);
  const Ptr<messages::ActiveAwardResponse>& box = VTThriftData();
  // A claimed box ignores the touch here too, besides having its button disabled in `_OnInit`.
  if (keyEvent != BoxKey || !box || box->Had_got()) return;
  // With 40 points a box requiring 50 shows its rewards for a look; with 50 or more the touch
  // sends the claim.
  if (degree < box->Required_active()) {
    return ui::AwardReview::Review(box->ListAward(), "");
  }
  net::RequestFactory::SendActiveDegreeRequest(DailyTexts::ClaimBox, box->Id());
}

void DailyAwardBoxItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DailyAwardBoxItem>();
}

// Fills the texts, then the button, then the rewards. The first reward has a large cell of its own
// and the others go into the grid, so the two are handled apart.
void TaskListItem::_OnInit() {
  const Ptr<messages::QuestResponse>& quest = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!quest || !table) return;
  VTRefDataExtension::SetText(*table, NameLabel, quest->QuestName().Str());
  VTRefDataExtension::SetText(*table, DescLabel, quest->QuestDesc().Str());
  std::string progress;
  const std::string& desc = quest->QuestTargetProgressDesc().Str();
  // A claimable quest has no progress to show, and neither has one without a description. In both
  // cases `progress` stays empty.
  if (quest->QuestState() != kClaimable && !desc.empty()) {
    // "Defeat the bandits:3/5" shows its second part.
    if (const auto parts = FirstTwoParts(desc, ':')) {
      progress = app::ConstDict::Instance()->Get(DailyTexts::kProgressFormat);
      // If the configured format is empty, the plain "{0}" stands in, so the progress still
      // appears, as "3/5" in the example above.
      progress = Format(progress.empty() ? "{0}" : progress, parts->second);
    }
  }
  // Set even when empty, or the row would keep the progress of the quest it showed before.
  VTRefDataExtension::SetText(*table, ProgressLabel, progress);
  // Claiming comes before going: a claimable quest shows the claim button even if it also has a
  // target. With neither, the button is hidden.
  if (quest->QuestState() == kClaimable) {
    VTRefDataBaseExtension::SetVisible(*table, ActionButton, true);
    SetUpButton(*table, ActionButton, DailyTexts::ClaimButton);
  } else if (quest->__isset.questTarget && !quest->QuestTarget().Empty()) {
    VTRefDataBaseExtension::SetVisible(*table, ActionButton, true);
    SetUpButton(*table, ActionButton, DailyTexts::GoButton);
  } else {
    VTRefDataBaseExtension::SetVisible(*table, ActionButton, false);
  }
  // Must stay below the checks at the top, because `ShowFirstReward` uses the quest and the table
  // without testing them.
  ShowFirstReward();
  const Rewards& rewards = quest->ResourceList();
  // With three rewards the first goes to the large cell and two to the grid; with one reward the
  // grid stays hidden.
  const bool more = rewards && rewards.Count() > 1;
  VTRefDataBaseExtension::SetVisible(*table, MoreRewards, more);
  VTRefDataBaseExtension::SetVisible(*table, RewardGrid, more);
  if (!more) return;
  // Built as a separate list, so that leaving out the first reward does not alter the quest's own
  // list.
  Rewards others = Rewards::Make();
  for (int i = 1; i < rewards.Count(); ++i) others.Add(rewards[i]);
  VTRefDataExtension::UpdateListPoolUnitRef<ui::ItemCellView, Ptr<VTQ_ResourceResponse>>(
      *this, RewardGrid, DailyTexts::kSmallCell, kCellResType, items, others,
      [](ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& reward) {
        FillCell(cell, reward, kCellScale);
      });
}

// Keeps one large cell for the life of the row: the first call with a reward asks for it, and
// later calls refill it.
void TaskListItem::ShowFirstReward() {
  const Ptr<messages::QuestResponse>& quest = VTThriftData();
  const Rewards& rewards = quest->ResourceList();
  Ref<core::IVTRefData> table = RefData();
  // A quest without rewards draws its row without a first cell.
  const bool any = rewards && rewards.Count() > 0;
  VTRefDataBaseExtension::SetVisible(*table, FirstCellMount, any);
  if (!any) return;
  if (firstItem) return FillCell(*firstItem, rewards[0], kFirstCellScale);
  if (loadingFirst_) return;  // the cell shows the quest bound when it arrives
  // Set before the request, not after it: should the cell arrive during the call itself, the
  // callback's reset would otherwise be overwritten and the flag would stay true.
  loadingFirst_ = true;
  VTRefDataBaseExtension::InstantiatePoolUnitRef<ui::ItemCellView, Ref<TaskListItem>>(
      *this, FirstCellMount, DailyTexts::kCell, kCellResType, Ref<TaskListItem>(this),
      [](ui::ItemCellView& cell, const Ref<TaskListItem>& row) {
        if (!row) return;
        row->loadingFirst_ = false;
        row->firstItem = Ref<ui::ItemCellView>(&cell);
        const Ptr<messages::QuestResponse>& shown = row->VTThriftData();
        // The quest bound by now may have no rewards, unlike the one that asked for the cell. The
        // cell is then kept in `firstItem`, unfilled, for a later binding.
        if (shown && shown->ResourceList() && shown->ResourceList().Count() > 0) {
          FillCell(cell, shown->ResourceList()[0], kFirstCellScale);
        }
      });
}

void TaskListItem::OnFunction() {
  const Ptr<messages::QuestResponse>& quest = VTThriftData();
  if (!quest) return;
  if (quest->QuestState() == kClaimable) {
    // A claim needs both the type and the id of the quest. Any other state falls through to the
    // target command, which may be empty.
    return net::RequestFactory::GetQuestRequest(kClaimQuest, quest->QuestType(), quest->QuestID());
  }
  RunGoto(quest->QuestTarget().Str());
}

void TaskListItem::_OnFunction(int keyEvent) {
  core::VTRefThriftBehaviour<messages::QuestResponse>::_OnFunction(keyEvent);
  if (keyEvent == ActionButton) OnFunction();
}

void TaskListItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<TaskListItem>([](engine::ComponentDescriber<TaskListItem>& d) {
    d.Method("OnFunction", &TaskListItem::OnFunction);
  });
}

}  // namespace vt::welfare
