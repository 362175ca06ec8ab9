/*
 * Shows a forces' quests in two panels, one of plain rows and one of rows with progress, and
 * handles going to a quest's goal and claiming its reward. Init sends a request whose type comes
 * from the panel's template; the quests come in through RequestInit, which keeps the list, sorts
 * it and fills the rows. In the progress panel a claim goes from the row's button through
 * OnGetAward to OnClaim, which remembers the row in _currentGet and asks the server. UpdateData
 * then matches the answer to that row, plays its flight, and OnClaimed moves the row to the end
 * and takes in the other quests of the answer.
 */
#include "features/clan/sponsor/sponsor_quest_panels.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan/claim_animation.h"
#include "net/request_factory.h"
#include "protocol/config/screen_config.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/text/pral_text.h"

namespace vt::clan {

// "7/10" gives {7, 10}. For "7" find returns npos, and substr(0, npos) is the whole text, so the
// result is {7, 0}; callers treat a target of 0 as no target.
std::pair<int32_t, int32_t> QuestProgress(std::string_view progress) {
  const size_t slash = progress.find('/');
  const int32_t reached = TryParseInt32(progress.substr(0, slash)).value_or(0);
  if (slash == std::string_view::npos) return {reached, 0};
  return {reached, TryParseInt32(progress.substr(slash + 1)).value_or(0)};
}

namespace {

using core::VTRefDataBaseExtension;
using messages::ActivityQuestMsgResponse;
using messages::VTQ_ResourceResponse;
using ui::VTRefDataExtension;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

constexpr int64_t kFigureThreshold = 99999;
constexpr int kHintShowType = 2;

// The background kinds of a row: a colour, a picture, a sprite.
enum BackKind { ColourBack = 0, PictureBack = 1, SpriteBack = 2 };

// The forces id goes out as 0 when there is no event data or it holds no current forces. The event
// argument is 0 when a panel asks for its list and the quest's id when a reward is claimed.
void SendForcesRequest(int8_t type, int32_t event, const Ptr<ShowEventData>& data) {
  const int32_t forces = data && data->CurrentForces ? data->CurrentForces->Id() : 0;
  net::RequestFactory::SendVTQ_ClanFightNewRequest(type, 0, event, forces, false);
}

// The reward cells of a row; a click shows the item's tip.
void ShowRewards(core::IVTRefData& table, int grid, int cell,
                 std::vector<Ref<ui::ItemCellView>>& items, const ActivityQuestMsgResponse& quest) {
  // A quest without a reward list is shown as an empty list, so the update still runs and the row
  // does not keep the cells of an earlier quest.
  VTRefDataExtension::UpdateListRef<ui::ItemCellView, Ptr<VTQ_ResourceResponse>>(
      table, grid, cell, items,
      quest.ResourceList() ? quest.ResourceList() : List<Ptr<VTQ_ResourceResponse>>::Make(),
      [](ui::ItemCellView& item, const Ptr<VTQ_ResourceResponse>& reward) {
        item.SetMode(ui::ItemCellView::Mode::Package);
        item.SetData(reward);
        // The handler captures nothing and gets the clicked cell as its argument, so it holds on
        // to neither the row nor the quest.
        item.SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
            [](Ref<ui::ItemCellView> c) { ui::ViewUtils::ShowItemTip(c); }));
      },
      nullptr, nullptr, true);
}

void ShowOwnPicture(core::IVTRefData& table, int texture, int idElement) {
  const int32_t picture = table.GetElement<int32_t>(idElement);
  // A template value of 0 means the row has no picture of its own, and the texture is left as it
  // is.
  if (picture) VTRefDataExtension::SetTexture(table, texture, picture);
}

// State first, then id.
void SortQuests(const QuestList& quests) {
  // Sorting writes into the list that was passed in, so the panel's _quests takes the new order
  // too. With the progress row's states this puts claimable (1) before running (2) before claimed
  // (3).
  if (!quests) return;
  std::vector<Ptr<ActivityQuestMsgResponse>> sorted(quests.begin(), quests.end());
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    // Null entries go last. Two nulls compare as equal, which std::sort needs for a valid
    // ordering.
    if (!a || !b) return static_cast<bool>(a) && !b;
    if (a->QuestState() != b->QuestState()) return a->QuestState() < b->QuestState();
    return a->QuestID() < b->QuestID();
  });
  // The list is a handle, so this non-const copy writes to the same elements as the const
  // parameter.
  QuestList inPlace = quests;
  for (int i = 0; i < static_cast<int>(sorted.size()); ++i) inPlace[i] = sorted[i];
}

}  // namespace

void RunQuestGoal(const std::string& find) {
  if (find.empty()) return;
  Ptr<data::VTGotoCmdList> parsed = resources::SceneMgr::ParseGoto(find);
  if (!parsed || !parsed->Items()) return;
  // A new list is built from new steps instead of editing the parsed one, so a field that is not
  // copied here cannot reach HandleGoto. Steps with scene ids 5, unset and -1 leave only the step
  // for 5.
  auto steps = List<Ptr<data::VTGotoCmd>>::Make();
  for (const Ptr<data::VTGotoCmd>& step : parsed->Items()) {
    if (!step || !step->__isset.sid || step->Sid() < 0) continue;
    auto kept = MakePtr<data::VTGotoCmd>();
    kept->SetSid(step->Sid());
    if (step->__isset.extraId) kept->SetExtraId(step->ExtraId());
    steps.Add(kept);
  }
  // When no step opens a scene, the screen manager is not called at all.
  if (steps.Count() == 0) return;
  auto safe = MakePtr<data::VTGotoCmdList>();
  safe->SetItems(steps);
  if (auto screens = ui::Service<ui::IScreenManager>()) screens->HandleGoto(safe, 0, nullptr);
}

// An update may be partial: a field that is not set keeps its old value, so an update with only a
// new state leaves description and rewards alone. The quest id is not copied; the caller has to
// match the two quests by id first.
void UpdateQuest(ActivityQuestMsgResponse& kept, const ActivityQuestMsgResponse& u) {
  if (u.__isset.questLevel) kept.SetQuestLevel(u.QuestLevel());
  if (u.__isset.questType) kept.SetQuestType(u.QuestType());
  if (u.__isset.questTrait) kept.SetQuestTrait(u.QuestTrait());
  if (u.__isset.questDesc) kept.SetQuestDesc(u.QuestDesc());
  if (u.__isset.questTargetProgressDesc)
    kept.SetQuestTargetProgressDesc(u.QuestTargetProgressDesc());
  if (u.__isset.questState) kept.SetQuestState(u.QuestState());
  if (u.__isset.questTarget) kept.SetQuestTarget(u.QuestTarget());
  if (u.__isset.npc_id) kept.SetNpc_id(u.Npc_id());
  if (u.__isset.quest_icon) kept.SetQuest_icon(u.Quest_icon());
  if (u.__isset.resourceList) kept.SetResourceList(u.ResourceList());
  if (u.__isset.requiredTime) kept.SetRequiredTime(u.RequiredTime());
  if (u.__isset.show_type) kept.SetShow_type(u.Show_type());
  if (u.__isset.group_id) kept.SetGroup_id(u.Group_id());
  if (u.__isset.find) kept.SetFind(u.Find());
  if (u.__isset.opration_type) kept.SetOpration_type(u.Opration_type());
  if (u.__isset.buttonText) kept.SetButtonText(u.ButtonText());
  if (u.__isset.isNew) kept.SetIsNew(u.IsNew());
  if (u.__isset.rechargeData) kept.SetRechargeData(u.RechargeData());
  if (u.__isset.backIcon) kept.SetBackIcon(u.BackIcon());
}

// ---- Rows ----

void SponsorPlainQuestItem::_OnInit() {
  const Ptr<ActivityQuestMsgResponse>& quest = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!quest || !table) return;
  VTRefDataExtension::SetText(*table, NameLabel, quest->QuestName().Str());
  VTRefDataExtension::SetText(*table, DescLabel, quest->QuestDesc().Str());
  ShowRewards(*table, RewardGrid, RewardCell, items, *quest);
  ShowOwnPicture(*table, Picture, PictureId);
}

void SponsorPlainQuestItem::_OnFunction(int keyEvent) {
  const Ptr<ActivityQuestMsgResponse>& quest = VTThriftData();
  // The first reward is read by index below, so a missing or empty list has to end here.
  if (keyEvent != FindKey || !quest || !quest->ResourceList() || quest->ResourceList().Count() == 0)
    return;
  if (auto finder = ui::Service<ui::IItemSourceFinder>())
    finder->OpenFindView(quest->ResourceList()[0], 0);
}

void SponsorPlainQuestItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SponsorPlainQuestItem>(
      [](engine::ComponentDescriber<SponsorPlainQuestItem>&) {});
}

void SponsorProgressQuestItem::_OnInit() {
  const Ptr<ActivityQuestMsgResponse>& quest = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!quest || !table) return;
  auto& t = *table;
  VTRefDataExtension::SetText(t, NameLabel, quest->QuestName().Str());
  VTRefDataExtension::SetText(t, DescLabel, quest->QuestDesc().Str());
  // Both figures are kept in the row because _OnFunction compares them again when the go button is
  // pressed.
  std::tie(_curMin, _curMax) = QuestProgress(quest->QuestTargetProgressDesc().Str());
  // A quest without a target shows an empty bar.
  VTRefDataExtension::SetSliderValue(
      t, ProgressSlider, _curMax > 0 ? static_cast<float>(_curMin) / _curMax : 0.0f, false);
  VTRefDataExtension::SetText(t, ProgressLabel,
                              app::Utils::GetValString(_curMin, kFigureThreshold) + "/" +
                                  app::Utils::GetValString(_curMax, kFigureThreshold));
  VTRefDataExtension::SetSpriteName(t, IconSprite, quest->Quest_icon());
  ShowRewards(t, RewardGrid, RewardCell, items, *quest);
  // One text from the server serves all three buttons, since RefreshState shows at most one of
  // them at a time. Without it each button takes its own constant text.
  if (quest->__isset.buttonText) {
    for (int button : {GoButton, ClaimButton, DoneButton})
      VTRefDataExtension::SetButtonText(t, button, quest->ButtonText().Str());
  } else {
    VTRefDataExtension::SetButtonText(t, GoButton, Text(kGoText));
    VTRefDataExtension::SetButtonText(t, ClaimButton, Text(kClaimText));
    VTRefDataExtension::SetButtonText(t, DoneButton, Text(kDoneText));
  }
  if (quest->__isset.buttonBackIcon) {
    VTRefDataExtension::SetButtonSprite(t, GoButton, quest->ButtonBackIcon().Str());
    VTRefDataExtension::SetButtonSprite(t, ClaimButton, quest->ButtonBackIcon().Str());
  } else {
    // A constant without text leaves the button with the sprite it already has. The done button
    // gets no sprite in either branch.
    if (!Text(kGoSprite).empty()) VTRefDataExtension::SetButtonSprite(t, GoButton, Text(kGoSprite));
    if (!Text(kClaimSprite).empty())
      VTRefDataExtension::SetButtonSprite(t, ClaimButton, Text(kClaimSprite));
  }
  // The row's own picture comes first, as the quest's background below may replace it.
  ShowOwnPicture(t, Background, PictureId);
  // Hidden before the background is chosen, so a row refilled with another quest does not keep an
  // old sprite; only the SpriteBack case shows it again.
  VTRefDataBaseExtension::SetVisible(t, BackSprite, false);
  if (quest->__isset.backIcon) {
    // "kind#value": any further part is not the value's.
    if (const auto parts = FirstTwoParts(quest->BackIcon().Str(), '#')) {
      const auto& [kind, value] = *parts;
      // For "2#frame" the kind is 2 and the value "frame", which shows the sprite of that name. A
      // kind that is no number becomes -1 and falls to the default, leaving the background as set
      // above.
      switch (TryParseInt32(kind).value_or(-1)) {
        case SpriteBack:
          VTRefDataBaseExtension::SetVisible(t, BackSprite, true);
          VTRefDataExtension::SetSpriteName(t, BackSprite, value);
          break;
        case PictureBack:
          // A value that is no number keeps the row's own picture.
          if (auto picture = TryParseInt32(value))
            VTRefDataExtension::SetTexture(t, Background, *picture);
          break;
        case ColourBack: {
          // Each char becomes one UTF-16 unit without decoding, which is right for ASCII text such
          // as hex digits.
          const std::u16string hex(value.begin(), value.end());
          VTRefDataExtension::SetColor(t, Background, ui::PralText::ParseColor(hex, 0));
          break;
        }
        default: break;
      }
    }
  } else {
    // White clears a tint that an earlier quest with a colour background may have left on the row.
    VTRefDataExtension::SetColor(t, Background, glm::vec4(1, 1, 1, 1));
  }
  RefreshState();
}

// Touches only the buttons, so OnClaimed can show the new state without filling the whole row
// again. A state outside the three hides all the buttons.
void SponsorProgressQuestItem::RefreshState() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !VTThriftData()) return;
  const int8_t state = VTThriftData()->QuestState();
  VTRefDataBaseExtension::SetVisible(*table, GoButton, state == Running);
  VTRefDataBaseExtension::SetVisible(*table, ClaimButton, state == Claimable);
  VTRefDataBaseExtension::SetVisible(*table, DoneButton, state == Claimed);
}

void SponsorProgressQuestItem::PlayAnimation(Callback<void()> callback) {
  // The callback runs when the flight is over, by which time the row may be gone; that is why self
  // is tested there, while the caller's callback runs either way. The row is made active first,
  // because the panel's callback lays the grid out again.
  Ref<SponsorProgressQuestItem> self(this);
  PlayClaimAnimation(*this, Unbound<void()>([self, callback] {
    // The row flew out of its place; it comes back at the end of the list.
    if (self) self->Object().SetActive(true);
    if (callback) callback();
  }));
}

void SponsorProgressQuestItem::_OnFunction(int keyEvent) {
  const Ptr<ActivityQuestMsgResponse>& quest = VTThriftData();
  if (!quest) return;
  switch (keyEvent) {
    case ClaimKey:
      // The row changes nothing itself: its state and buttons stay as they are until the server's
      // answer reaches UpdateData.
      if (OnGetAward) OnGetAward(Ref<SponsorProgressQuestItem>(this));
      return;
    case GoKey:
      // The hint does not stop the goal: at 3/10 the hint appears and the goal still runs, at
      // 10/10 only the goal runs. A progress of "5" has target 0 and gives no hint.
      if (_curMin < _curMax && !Text(kNotDoneText).empty()) {
        resources::DialogMgr::Instance()->AddHint(Text(kNotDoneText), 0, 0, true, kHintShowType, 0);
      }
      return RunQuestGoal(quest->Find().Str());
    default: break;
  }
}

void SponsorProgressQuestItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SponsorProgressQuestItem>(
      [](engine::ComponentDescriber<SponsorProgressQuestItem>&) {});
}

// ---- Panels ----

void SponsorPlainQuestPanel::Init(const Ptr<ShowEventData>& data) {
  if (!data) return;
  _data = data;
  if (Ref<core::IVTRefData> table = RefData())
    _requestNetId = table->GetElement<int32_t>(RequestType);
  // The template's value is narrowed to int8_t, so it has to fit in -128 to 127. Without a table
  // the type keeps its last value, at first 0.
  SendForcesRequest(static_cast<int8_t>(_requestNetId), 0, _data);
}

void SponsorPlainQuestPanel::FillItemData(const QuestList& quests) {
  SortQuests(quests);
  VTRefDataExtension::UpdateListRef<SponsorPlainQuestItem, Ptr<ActivityQuestMsgResponse>>(
      *this, RowGrid, RowTemplate, plainQuestItems, quests,
      [](SponsorPlainQuestItem& row, const Ptr<ActivityQuestMsgResponse>& quest) {
        row.SetVTThriftData(quest);
      },
      nullptr, nullptr, true);
}

void SponsorPlainQuestPanel::RequestInit(const QuestList& quests) {
  // A null answer becomes an empty list, which also clears rows left from an earlier one.
  _quests = quests ? quests : QuestList::Make();
  FillItemData(_quests);
}

void SponsorPlainQuestPanel::Describe(engine::ComponentRegistry& registry) {
  SponsorPlainQuestItem::Describe(registry);
  registry.Register<SponsorPlainQuestPanel>(
      [](engine::ComponentDescriber<SponsorPlainQuestPanel>&) {});
}

void SponsorProgressQuestPanel::Init(const Ptr<ShowEventData>& data) {
  if (!data) return;
  _data = data;
  if (Ref<core::IVTRefData> table = RefData())
    _requestNetId = table->GetElement<int32_t>(RequestType);
  SendForcesRequest(static_cast<int8_t>(_requestNetId), 0, _data);
}

void SponsorProgressQuestPanel::FillItemData(const QuestList& quests) {
  SortQuests(quests);
  VTRefDataExtension::UpdateListRef<SponsorProgressQuestItem, Ptr<ActivityQuestMsgResponse>>(
      *this, RowGrid, RowTemplate, progressQuestItems, quests,
      [this](SponsorProgressQuestItem& row, const Ptr<ActivityQuestMsgResponse>& quest) {
        // Assigned on every fill, so a reused row has one handler and not a growing chain of them.
        row.OnGetAward = Bind(this, &SponsorProgressQuestPanel::OnClaim);
        row.SetVTThriftData(quest);
      },
      nullptr, nullptr, true);
}

void SponsorProgressQuestPanel::RequestInit(const QuestList& quests) {
  // _quests is never left null here, since AddQuest walks it and adds to it without a check.
  _quests = quests ? quests : QuestList::Make();
  FillItemData(_quests);
}

void SponsorProgressQuestPanel::OnClaim(Ref<SponsorProgressQuestItem> row) {
  if (!row || !row->VTThriftData()) return;
  // Remembered until OnClaimed clears it; UpdateData uses this row's quest id to recognise the
  // answer to the claim.
  _currentGet = row;
  SendForcesRequest(kClaimReq, row->VTThriftData()->QuestID(), _data);
}

// Adds the quests whose id the panel does not hold yet, and strips the others and the nulls from
// `updates` itself. With 1 and 2 held, updates of 2, 3 and null shrink to 3, which is added.
void SponsorProgressQuestPanel::AddQuest(QuestList& updates) {
  // Goes backwards so that RemoveAt shifts only entries that were already looked at.
  for (int i = updates.Count() - 1; i >= 0; --i) {
    const Ptr<ActivityQuestMsgResponse>& update = updates[i];
    bool held = false;
    for (const Ptr<ActivityQuestMsgResponse>& quest : _quests) {
      if (quest && update && quest->QuestID() == update->QuestID()) held = true;
    }
    if (held || !update) updates.RemoveAt(i);
  }
  for (const Ptr<ActivityQuestMsgResponse>& update : updates) _quests.Add(update);
}

void SponsorProgressQuestPanel::UpdateData(const QuestList& updates) {
  if (!updates) return;
  // A copy, because entries are removed below and the caller's list must stay whole.
  QuestList rest = QuestList::Make();
  for (const auto& update : updates) rest.Add(update);
  if (_currentGet && _currentGet->VTThriftData()) {
    const int32_t claimed = _currentGet->VTThriftData()->QuestID();
    for (int i = 0; i < rest.Count(); ++i) {
      if (!rest[i] || rest[i]->QuestID() != claimed) continue;
      // The new state is written to the row's quest before the flight, but the buttons show it
      // only when OnClaimed calls RefreshState.
      UpdateQuest(*_currentGet->VTThriftData(), *rest[i]);
      rest.RemoveAt(i);
      // The callback outlives this call, so it takes its own copies of the row and the remaining
      // updates instead of reading _currentGet when it lands.
      Ref<SponsorProgressQuestItem> row = _currentGet;
      Ref<SponsorProgressQuestPanel> self(this);
      row->PlayAnimation(Unbound<void()>([self, row, rest] {
        if (self) self->OnClaimed(row, rest);
      }));
      return;
    }
    // The answer does not name the quest being claimed: the claim waits for one that does.
    return;
  }
  // With no claim pending, new quests are added and the rows filled at once, as there is no flight
  // to wait for.
  if (rest.Count() == 0) return;
  AddQuest(rest);
  FillItemData(_quests);
}

void SponsorProgressQuestPanel::OnClaimed(Ref<SponsorProgressQuestItem> row, QuestList rest) {
  if (row) {
    // The vector and the scene's sibling order are changed alike, so item positions keep matching
    // what is on screen: claiming A in A, B, C gives B, C, A in both.
    auto at = std::find(progressQuestItems.begin(), progressQuestItems.end(), row);
    if (at != progressQuestItems.end()) {
      progressQuestItems.erase(at);
      progressQuestItems.push_back(row);
    }
    Ref<engine::Transform> parent(row->GetTransform().Parent());
    // Sibling indexes start at 0, so with 3 children the last place is 2. This has to come before
    // Reposition, which lays the grid out in the new order.
    if (parent) row->GetTransform().SetSiblingIndex(parent->ChildCount() - 1);
    if (Ref<core::IVTRefData> table = RefData())
      VTRefDataExtension::Reposition(*table, RowGrid, true, true);
    row->RefreshState();
  }
  // Cleared before the early return below, or the next update would still be taken for an answer
  // to this claim.
  _currentGet = nullptr;
  if (rest.Count() == 0) return;
  AddQuest(rest);
  // The quests are in _quests already; only the filling waits. Rebuild reads _quests when it runs,
  // so quests added during those frames are shown as well.
  core::VTTickHelper::Waitfor(Bind(this, &SponsorProgressQuestPanel::Rebuild), kRebuildFrames,
                              core::FrameCountType::EndOfFrame, this);
}

void SponsorProgressQuestPanel::Describe(engine::ComponentRegistry& registry) {
  SponsorProgressQuestItem::Describe(registry);
  registry.Register<SponsorProgressQuestPanel>(
      [](engine::ComponentDescriber<SponsorProgressQuestPanel>&) {});
}

}  // namespace vt::clan
