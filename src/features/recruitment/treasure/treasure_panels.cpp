/*
 * Fills the treasure target awards and the draw log from server records, and sends the player's
 * claims back. A row keeps the record it was bound to, and later updates find that row by award id
 * or quest id. Clicks read the state in the stored record and send a request or open a reward
 * preview; the row itself changes when a new record comes in. Work that ends later, such as reward
 * loading, slides and scrolling, checks its row or fetches the table again before touching it.
 */
#include "features/recruitment/treasure/treasure_panels.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::recruitment {
namespace {

using core::VTRefDataBaseExtension;
using messages::LuckyHeroQuest;
using messages::ReceiveAwardResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

constexpr int kTreasureClaimTarget = 3;
constexpr int kTreasureClaimQuest = 7;
constexpr int kBlockScrollFrames = 4;
constexpr int kQuestScrollFrames = 5;

// Strips the whole run of trailing whitespace, blank lines included. The cast matters because
// std::isspace is undefined for negative values, which bytes of UTF-8 text can be where char is
// signed.
std::string TrimEnd(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

void Reposition(core::IVTRefData& table, int id) {
  if (table.Exist(id)) VTRefDataExtension::Reposition(table, id);
}

}  // namespace

// One request shape serves both claims: a target award is named by awardId, a quest by questId,
// and the request type tells which of them counts.
void SendTreasure(int8_t reqType, int32_t awardId, bool isSkip, int32_t questId) {
  net::RequestFactory::SendVTQ_TreasureRequest(reqType, awardId, isSkip, questId);
}

// Target awards
// ------------------------------------------------------------------------------------------

void TreasureTargetAwardPanel::Init(const Records& records) {
  Ref<core::IVTRefData> table = RefData();
  // Null records leave the present rows as they are; they do not clear the list.
  if (!records || !table) return;
  VTRefDataExtension::UpdateListRef<TreasureTargetAwardItem, Ptr<ReceiveAwardResponse>>(
      *table, ItemList, ItemTemplate, items, records,
      [](TreasureTargetAwardItem& item, const Ptr<ReceiveAwardResponse>& record) {
        item.Init(record);
      });
  Reposition(*table, ItemList);
}

// Updates rows already shown and adds none: a record whose award id matches no row is skipped. The
// first matching row takes the record, and the callback runs after UpData, so it sees the row with
// its new state.
void TreasureTargetAwardPanel::UpdateData(
    const Records& records, const std::function<void(Ref<TreasureTargetAwardItem>)>& callback) {
  if (!records) return;
  for (const Ptr<ReceiveAwardResponse>& record : records) {
    if (!record) continue;
    for (const Ref<TreasureTargetAwardItem>& item : items) {
      if (!item || !item->Response() || item->Response()->AwardId() != record->AwardId()) continue;
      item->UpData(record);
      if (callback) callback(item);
      break;
    }
  }
}

// Despite the name, no row is destroyed. The record is applied first, then the row slides out and
// comes back at the end of the list, still bound and still found by later updates.
void TreasureTargetAwardPanel::Remove(const Records& records) {
  Ref<TreasureTargetAwardPanel> self(this);
  UpdateData(records, [self](Ref<TreasureTargetAwardItem> item) {
    if (!item) return;
    item->PlayGetAnimation([self](Ref<TreasureTargetAwardItem> done) {
      if (!self || !done) return;
      // Erasing before appending keeps the row in the list once. Its new place matches the last
      // sibling position that PlayGetAnimation gave it just before this callback, so items and the
      // scene agree on the order when the list is laid out.
      std::erase(self->items, done);
      self->items.push_back(done);
      if (Ref<core::IVTRefData> table = self->RefData()) Reposition(*table, ItemList);
    });
  });
}

// The record is stored before the rewards are built because the load callback in BuildRewards
// reads it from the row. UpData then gets the very record it holds, so it skips the merge and just
// draws.
void TreasureTargetAwardItem::Init(const Ptr<ReceiveAwardResponse>& record) {
  response = record;
  if (!record) return;
  if (record->__isset.responseList && record->ResponseList()) BuildRewards(record->ResponseList());
  UpData(record);
}

// The first call loads the reward control and builds later, in the callback; once the control
// exists, calls build at once. A call made during the load returns without starting a second one,
// and its rewards are not lost, since the callback reads the row's current record.
void TreasureTargetAwardItem::BuildRewards(
    const List<Ptr<messages::VTQ_ResourceResponse>>& rewards) {
  if (rCtrl) return rCtrl->Build(rewards);
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(RewardMount) : nullptr;
  if (!mount || loadingRewards) return;
  loadingRewards = true;
  ui::ViewUtils::LoadAwards(
      Ref<engine::Transform>(mount),
      [self = Ref<TreasureTargetAwardItem>(this)](const Ref<ui::ResourcePrefabControl>& ctrl) {
        if (!self) return;
        // Cleared before the control is tested, so that after a failed load the next Init can try
        // again.
        self->loadingRewards = false;
        if (!ctrl) return;
        self->rCtrl = ctrl;
        ctrl->StyleItemScale(kRewardScale);
        ctrl->AutoReposition(false);
        if (self->response && self->response->ResponseList()) {
          ctrl->Build(self->response->ResponseList());
        }
      });
}

// Merges an update into the stored record and redraws the row. An update may carry just some of
// its fields, so the set flags decide what is copied: one with a state but no termDesc changes the
// state and keeps the old text. The reward list is not merged here.
void TreasureTargetAwardItem::UpData(const Ptr<ReceiveAwardResponse>& record) {
  if (!record || !response) return;
  if (record != response) {
    if (record->__isset.termDesc) response->SetTermDesc(record->TermDesc());
    if (record->__isset.state) response->SetState(record->State());
  }
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int32_t state = response->State();
  VTRefDataExtension::SetText(*table, TermLabel, response->TermDesc().Str());
  const bool claimed = state == Claimed;
  VTRefDataBaseExtension::SetVisible(*table, ClaimedMark, claimed);
  VTRefDataBaseExtension::SetVisible(*table, ClaimButton, !claimed);
  if (claimed) return;
  // Reached for unclaimed rows alone. Claimable and NotYet share the claim text, but only
  // Claimable leaves the button enabled; an unknown state shows a disabled button with no text.
  VTRefDataExtension::SetButtonText(
      *table, ClaimButton,
      state == Claimable || state == NotYet ? app::ConstDict::Instance()->Get(kClaimText) : "");
  VTRefDataExtension::SetButtonState(
      *table, ClaimButton,
      state == Claimable ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable);
}

// Slides the row along x from where it stands, then makes it the last sibling and hands it to the
// callback. The callback may rely on the sibling order being changed already.
void TreasureTargetAwardItem::PlayGetAnimation(
    std::function<void(Ref<TreasureTargetAwardItem>)> callback) {
  const glm::dvec3 at = Object().GetTransform().LocalPosition();
  Ref<ui::TweenPosition> slide = ui::TweenPosition::Begin(
      Object(), kSlideSeconds, glm::vec3(static_cast<float>(at.x + kSlideDistance), at.y, 0));
  auto finish = [self = Ref<TreasureTargetAwardItem>(this), callback = std::move(callback)] {
    if (!self) return;
    self->Object().GetTransform().SetAsLastSibling();
    if (callback) callback(self);
  };
  // Without a tween the end step runs directly, so the caller's reordering still happens.
  if (!slide) return finish();
  slide->SetOnFinished(Unbound<void()>(finish));
}

void TreasureTargetAwardItem::OnFunction() {
  if (response && response->State() == Claimable) {
    SendTreasure(kTreasureClaimTarget, response->AwardId());
  }
}

void TreasureTargetAwardItem::Describe(engine::ComponentRegistry& registry) {
  // The panel is registered together with its row, so a single Describe call covers both. It
  // exposes no method by name, hence the empty describer.
  registry.Register<TreasureTargetAwardPanel>(
      [](engine::ComponentDescriber<TreasureTargetAwardPanel>&) {});
  registry.Register<TreasureTargetAwardItem>(
      [](engine::ComponentDescriber<TreasureTargetAwardItem>& d) {
        d.Method("OnFunction", &TreasureTargetAwardItem::OnFunction);
      });
}

// The draw log
// ------------------------------------------------------------------------------------------

void TreasureLogPanel::_OnEable() {
  VTRefComponentView::_OnEable();
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(OpenAnimation)) {
    VTRefDataExtension::StartAnimation(*table, OpenAnimation, true, true);
  }
}

void TreasureLogPanel::Init(const Lines& lines) {
  Response = lines;
  FillText();
}

void TreasureLogPanel::Additional(const Lines& lines) {
  if (!lines) return;
  // Init accepts a null list, so lines added afterwards need a list made here first.
  if (!Response) Response = Lines::Make();
  for (const Ptr<messages::LuckyHeroResponse>& line : lines) Response.Add(line);
  FillText();
}

// Joins the log lines into blocks of COUNT_NUM lines, one label per block. If COUNT_NUM were 20,
// 45 lines would give blocks of 20, 20 and 5. A null line still counts and leaves an empty line,
// unless it ends a block, where the trim removes it.
std::vector<std::string> TreasureLogPanel::Blocks(const Lines& lines) {
  std::vector<std::string> blocks;
  if (!lines) return blocks;
  std::string sb;
  const int count = lines.Count();
  for (int i = 0; i < count; ++i) {
    if (lines[i]) sb += lines[i]->WinningDesc().Str();
    sb += "\n";
    // The second test closes the last block when the count is not a multiple of COUNT_NUM; without
    // it those lines would be dropped.
    if ((i + 1) % COUNT_NUM == 0 || i == count - 1) {
      blocks.push_back(TrimEnd(sb));
      sb.clear();
    }
  }
  return blocks;
}

void TreasureLogPanel::FillText() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto blocks = List<std::string>::Make();
  for (std::string& block : Blocks(Response)) blocks.Add(std::move(block));
  VTRefDataExtension::UpdateListRef<ui::UILabel, std::string>(
      *table, BlockTable, BlockTemplate, labels, blocks,
      [](ui::UILabel& label, const std::string& block) { label.SetText(block); });
  VTRefDataExtension::Reposition(*table, BlockTable, false, false);
  StartRoutine(ScrollBlocks());
}

// A log longer than its window shows its newest lines.
engine::Routine TreasureLogPanel::ScrollBlocks() {
  // The code below measures the last block, so it waits some frames for the new labels to be laid
  // out. The table is fetched after the wait because it may be gone by then.
  for (int i = 0; i < kBlockScrollFrames; ++i) co_await engine::WaitEndOfFrame();
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIScrollView> scroll =
      table ? table->GetEngineElement<ui::UIScrollView>(BlockScroll) : nullptr;
  engine::Transform* blocks = table ? table->GetEngineElementTransform(BlockTable) : nullptr;
  if (!scroll || !blocks) co_return;
  // Resetting first leaves a log that fits its window at its start position; a longer one is then
  // moved to its far end.
  scroll->ResetPosition();
  if (blocks->ChildCount() == 0 || !scroll->panel()) co_return;
  engine::Transform& last = blocks->GetChild(blocks->ChildCount() - 1);
  Ref<ui::UIWidget> widget = last.Object().GetComponent<ui::UIWidget>();
  const double halfHeight = widget ? widget->height() / 4.0 : 0;
  if (std::abs(last.LocalPosition().y) + halfHeight > scroll->panel()->GetViewSize().y) {
    scroll->SetDragAmount(1, 1, false);
  }
}

void TreasureLogPanel::FillAwardData(const Quests& quests) {
  if (!quests) return;
  // Kept apart from the displayed order: ItemSort builds a separate list from this one and leaves
  // it unchanged.
  luckyHeroQuests = quests;
  ItemSort();
  StartRoutine(ScrollQuestsBack());
}

engine::Routine TreasureLogPanel::ScrollQuestsBack() {
  for (int i = 0; i < kQuestScrollFrames; ++i) co_await engine::WaitEndOfFrame();
  Ref<core::IVTRefData> table = RefData();
  if (Ref<ui::UIScrollView> scroll =
          table ? table->GetEngineElement<ui::UIScrollView>(QuestScroll) : nullptr) {
    scroll->SetDragAmount(0, 0, false);
  }
}

// Claimable quests first, then open ones, then claimed ones, each in the server's order.
void TreasureLogPanel::ItemSort() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !luckyHeroQuests) return;
  auto rank = [](const Ptr<LuckyHeroQuest>& q) {
    // A null quest is ranked as claimed, so it goes last and its state is not read.
    const int8_t state = q ? q->State() : static_cast<int8_t>(TreasureLuckyAwardItem::Claimed);
    if (state == TreasureLuckyAwardItem::Claimable) return 0;
    if (state == TreasureLuckyAwardItem::Open) return 1;
    return 2;
  };
  auto shown = Quests::Make();
  // One pass per rank keeps the order within a rank. Quests A open, B claimed, C claimable and D
  // open come out as C, A, D, B.
  for (int wanted = 0; wanted < 3; ++wanted) {
    for (const Ptr<LuckyHeroQuest>& quest : luckyHeroQuests) {
      if (rank(quest) == wanted) shown.Add(quest);
    }
  }
  VTRefDataExtension::UpdateListRef<TreasureLuckyAwardItem, Ptr<LuckyHeroQuest>>(
      *table, QuestList, QuestTemplate, treasureLuckyAwards, shown,
      [](TreasureLuckyAwardItem& item, const Ptr<LuckyHeroQuest>& quest) { item.Init(quest); });
  Reposition(*table, QuestList);
}

// Replaces a shown quest with its new record; a quest id that no row holds is ignored. The new
// record goes to the end of the list and so to the end of its rank: with A and B open and C
// claimed, an update that leaves A open gives B, A, C.
void TreasureLogPanel::UpdateAwardData(const Ptr<LuckyHeroQuest>& quest) {
  if (!quest) return;
  auto found = std::find_if(treasureLuckyAwards.begin(), treasureLuckyAwards.end(),
                            [&](const Ref<TreasureLuckyAwardItem>& item) {
                              return item && item->Response() &&
                                     item->Response()->QuestId() == quest->QuestId();
                            });
  if (found == treasureLuckyAwards.end() || !luckyHeroQuests) return;
  const Ptr<LuckyHeroQuest> old = (*found)->Response();
  // The old record is matched by identity. Walking backwards lets RemoveAt shift entries without
  // skipping one, and going on to the start removes repeats of it too.
  for (int i = luckyHeroQuests.Count() - 1; i >= 0; --i) {
    if (luckyHeroQuests[i] == old) luckyHeroQuests.RemoveAt(i);
  }
  luckyHeroQuests.Add(quest);
  ItemSort();
}

void TreasureLogPanel::OnHide() {
  Ref<core::IVTRefData> table = RefData();
  // Handed to the close animation so that the panel stays active while it plays; a template
  // without that animation is hidden at once.
  auto hide = Bind(this, [this] { Object().SetActive(false); });
  if (table && table->Exist(CloseAnimation)) {
    VTRefDataExtension::StartAnimation(*table, CloseAnimation, true, true, hide);
    return;
  }
  hide();
}

void TreasureLogPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<TreasureLogPanel>([](engine::ComponentDescriber<TreasureLogPanel>& d) {
    d.Method(kHideMethod, &TreasureLogPanel::OnHide);
  });
  TreasureLuckyAwardItem::Describe(registry);
}

// A lucky-winner quest
// ------------------------------------------------------------------------------------------

void TreasureLuckyAwardItem::Init(const Ptr<LuckyHeroQuest>& quest) {
  // Stored ahead of the checks, so binding null also clears the row's quest and a click then does
  // nothing.
  response = quest;
  Ref<core::IVTRefData> table = RefData();
  if (!quest || !table) return;
  if (table->Exist(Portrait)) {
    VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, quest->Image(), false, false);
  }
  // Another player's name, shown as typed.
  if (Ref<ui::UILabel> name = table->GetEngineElement<ui::UILabel>(NameLabel)) {
    name->SetSupportEncoding(false);
    name->SetText(quest->UserName().Str());
  }
  VTRefDataExtension::SetText(*table, QuestLabel, quest->QuestName().Str());
  VTRefDataExtension::SetText(*table, DescLabel, quest->Desc().Str());
  const bool highlight = table->Exist(Highlight);
  // ItemSort can bind this row to another quest than before, so Open and Claimed stop a highlight
  // that an earlier claimable quest may have started.
  switch (quest->State()) {
    case Open:
      if (highlight) VTRefDataExtension::StopAnimation(*table, Highlight, true, false);
      VTRefDataBaseExtension::SetVisible(*table, ActionButton, true);
      return;
    case Claimable:
      if (highlight) VTRefDataExtension::StartAnimation(*table, Highlight, false, true);
      return;
    case Claimed:
      if (highlight) VTRefDataExtension::StopAnimation(*table, Highlight, true, false);
      VTRefDataBaseExtension::SetVisible(*table, ActionButton, false);
      return;
    default: break;
  }
}

void TreasureLuckyAwardItem::OnFunction() {
  Ref<core::IVTRefData> table = RefData();
  // A hidden action button makes the click do nothing, which covers claimed quests, whose button
  // Init hides.
  if (!response || !table || !VTRefDataBaseExtension::GetVisible(*table, ActionButton, true))
    return;
  switch (response->State()) {
    // A quest claim goes by quest id, so the award id is sent as 0. An open quest sends nothing
    // and shows its rewards instead.
    case Claimable: return SendTreasure(kTreasureClaimQuest, 0, false, response->QuestId());
    case Open: return ui::AwardReview::Review(response->AwardList(), "");
    default: break;
  }
}

void TreasureLuckyAwardItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<TreasureLuckyAwardItem>(
      [](engine::ComponentDescriber<TreasureLuckyAwardItem>& d) {
        d.Method("OnFunction", &TreasureLuckyAwardItem::OnFunction);
      });
}

}  // namespace vt::recruitment
