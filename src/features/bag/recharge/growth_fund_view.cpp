/*
 * Shows fund groups as tabs, the chosen group's quests as rows, and a countdown for that group. A
 * full answer rebuilds the tabs from the fund map and selects the first; a state answer updates
 * the stored groups and draws the current one again. View, tabs and rows work on the same group
 * and quest records, so a tab's tick or a claimed quest changes what the next TypeButtonClick
 * draws. Tabs report clicks and ticks to the view through callbacks that the view sets.
 */
#include "features/bag/recharge/growth_fund_view.h"

#include <algorithm>
#include <string>

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/bag/bag_texts.h"
#include "net/request_factory.h"
#include "protocol/activity/quest.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::bag {
namespace {

using core::VTRefDataBaseExtension;
using messages::ActivityQuestMsgResponse;
using messages::FundInfo;
using messages::VTQ_FundResponse;
using ui::VTRefDataExtension;

// Payments of the shops name no shop of their own.
constexpr int32_t kNoShop = 0;
// The group tabs are guide anchors from this id on, one up for each group.
constexpr int kGuideBase = 6023400;
// The decoration for N groups is element kDecorationBase + N.
constexpr int kDecorationBase = 22;

// Dropping the handle after disposing it makes a second call do nothing.
void StopTick(DisposablePtr& tick) {
  if (tick) tick->Dispose();
  tick = nullptr;
}

}  // namespace

void GrowthFundView::_OnInit() {
  const Ptr<VTQ_FundResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  if (record->RespType() == StateAnswer) {
    if (!record->FundMap() || !fundMap) return;
    // A state answer is merged into the stored groups instead of replacing them: keys not yet
    // known and entries without a state are passed over. Other fields keep their values, among
    // them the countdown that the tabs have been running down.
    for (const auto& [key, update] : record->FundMap()) {
      const Ptr<FundInfo> stored = fundMap.Get(key);
      if (stored && update && update->__isset.state) stored->SetState(update->State());
    }
    // Replaying the click redraws the current group with its new state and leaves the tabs alone.
    if (current && current->OnClick && current->Response()) current->OnClick(current);
    return;
  }
  if (record->RespType() != FullAnswer || !record->FundMap()) return;
  Clear();
  fundMap = record->FundMap();
  engine::Transform* grid = table->GetEngineElementTransform(ButtonGrid);
  Ref<engine::SceneObject> source = table->GetEngineElementSceneObject(ButtonTemplate);
  int guide = kGuideBase;
  for (const auto& [key, group] : fundMap) {
    if (!grid || !source || !group) continue;
    Ref<engine::SceneObject> clone = source->Scene().Clone(*source, grid);
    Ref<GrowthFundButtonItem> button =
        clone ? clone->GetComponent<GrowthFundButtonItem>() : nullptr;
    if (!button) continue;
    clone->SetActive(true);
    Ref<GrowthFundView> self(this);
    // Both callbacks are set before Init, which starts the tick that reports through OnTickTime,
    // and before the first OnSelect below, which reaches the view through OnClick.
    button->OnClick = [self](Ref<GrowthFundButtonItem> item) {
      if (self) self->TypeButtonClick(std::move(item));
    };
    button->OnTickTime = [self](Ref<GrowthFundButtonItem> item) {
      if (self) self->OnTickTime(std::move(item));
    };
    // The number is raised before use, so the first tab gets 6023401. A null group is skipped
    // above and takes no number, which keeps the ids consecutive.
    button->Init(group, ++guide);
    buttons.push_back(button);
  }
  // The former decoration is hidden first because the count may have changed: going from three
  // tabs to two hides element 25 and shows 24. The count is that of the tabs built, not of the
  // map's entries.
  if (_nodeId) VTRefDataBaseExtension::SetVisible(*table, *_nodeId, false);
  // Without a group there is no decoration to show, and the buy button stays as it is.
  _nodeId = std::nullopt;
  if (!buttons.empty()) {
    _nodeId = kDecorationBase + static_cast<int>(buttons.size());
    VTRefDataBaseExtension::SetVisible(*table, *_nodeId, true);
    buttons.front()->OnSelect();
  }
  VTRefDataExtension::Reposition(*table, ButtonGrid);
}

// The quest rows in items are kept, since UpdateListRef is given them again for the next group.
void GrowthFundView::Clear() {
  for (const Ref<GrowthFundButtonItem>& button : buttons) {
    if (button) button->Object().Scene().Destroy(Ref<engine::SceneObject>(&button->Object()));
  }
  buttons.clear();
  current = nullptr;
}

void GrowthFundView::TypeButtonClick(Ref<GrowthFundButtonItem> item) {
  Ref<core::IVTRefData> table = RefData();
  if (!item || !table || !item->Response()) return;
  const FundInfo& group = *item->Response();
  const bool open = group.State() != kBought;
  for (int part : {CountdownLabel, FirstDesc, AwardLabel, BuyButton}) {
    VTRefDataBaseExtension::SetVisible(*table, part, open);
  }
  // EndTime holds the seconds left, not a time of day. It can drop below zero, as a group that
  // starts at 0 is still ticked once to -1, hence the lower limit of 0.
  VTRefDataExtension::SetText(*table, CountdownLabel,
                              app::Utils::GetTimeHHMMSS(std::max(0, group.EndTime()), true));
  const std::string desc = group.FundDesc().Str();
  if (!desc.empty()) {
    // "first#second#...": the text after a second "#" belongs to neither label.
    VTRefDataExtension::SetText(*table, FirstDesc, std::string(Piece(desc, '#', 0)));
    if (desc.find('#') != std::string::npos) {
      VTRefDataExtension::SetText(*table, SecondDesc, std::string(Piece(desc, '#', 1)));
    }
  }
  const std::string award = group.AwardDesc().Str();
  VTRefDataExtension::SetText(*table, AwardLabel, award);
  VTRefDataBaseExtension::SetVisible(*table, AwardLabel, !award.empty());
  VTRefDataExtension::SetButtonText(*table, BuyButton, group.PriceStr().Str());
  if (List<Ptr<ActivityQuestMsgResponse>> quests = group.QuestList()) {
    // Rows follow the quest ids, and a null quest counts as id 0: ids 30, null, 10 become null,
    // 10, 30.
    std::sort(quests.Items().begin(), quests.Items().end(), [](const auto& a, const auto& b) {
      return (a ? a->QuestID() : 0) < (b ? b->QuestID() : 0);
    });
    VTRefDataExtension::UpdateListRef<GrowthFundItem, Ptr<ActivityQuestMsgResponse>>(
        *table, QuestList, QuestTemplate, items, quests,
        [](GrowthFundItem& row, const Ptr<ActivityQuestMsgResponse>& quest) { row.Init(quest); },
        nullptr, nullptr, true);
    VTRefDataExtension::RepositionUIPanel(*table, QuestPanel);
  }
  current = item;
}

void GrowthFundView::OnTickTime(Ref<GrowthFundButtonItem> item) {
  Ref<core::IVTRefData> table = RefData();
  // Each tab ticks for its own group, selected or not; this check lets the current tab alone write
  // to the shared label.
  if (!table || !item || item != current || !item->Response()) return;
  VTRefDataExtension::SetText(
      *table, CountdownLabel,
      app::Utils::GetTimeHHMMSS(std::max(0, item->Response()->EndTime()), true));
}

// A claimed quest leaves its group for the rest of the screen's life.
void GrowthFundView::_OnInit2() {
  const Ptr<messages::ActivityQuestResponse>& claimed = VTThriftData2();
  Ref<core::IVTRefData> table = RefData();
  if (!claimed || !table) return;
  Ref<GrowthFundItem> row;
  for (const Ref<GrowthFundItem>& shown : items) {
    if (shown && shown->Object().ActiveSelf() && shown->Response() &&
        shown->Response()->QuestID() == claimed->QuestID()) {
      row = shown;
    }
  }
  if (!row) return;
  if (VTThriftData() && fundMap) {
    // The quest has to leave the stored lists too, because a later click or state answer builds
    // the rows from them and would bring the claimed one back. Every group with a quest list is
    // searched, not just the current one.
    for (const auto& [key, group] : fundMap) {
      if (!group || !group->QuestList()) continue;
      List<Ptr<ActivityQuestMsgResponse>> quests = group->QuestList();
      quests.Remove(row->Response());
    }
  }
  row->Object().SetActive(false);
  VTRefDataExtension::Reposition(*table, QuestList);
}

void GrowthFundView::OnFunction() {
  if (!current || !current->Response()) return;
  if (auto pay = core::VTServices::Find<ui::IPayService>()) {
    pay->Recharge(current->Response()->Price(), current->Response()->GoodsId(), kNoShop);
  }
}

void GrowthFundView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case BuyKey: return OnFunction();
    case CloseKey: return OnBack();
    default: break;
  }
}

void GrowthFundView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GrowthFundView>(ui::DescribeScreen<GrowthFundView>);
  registry.Register<GrowthFundButtonItem>([](engine::ComponentDescriber<GrowthFundButtonItem>&) {});
  registry.Register<GrowthFundItem>([](engine::ComponentDescriber<GrowthFundItem>&) {});
}

// A group's tab
// ---------------------------------------------------------------------------------------------

void GrowthFundButtonItem::Init(const Ptr<FundInfo>& resp, int guide) {
  response = resp;
  guideId = guide;
  // Guide steps point at the group's tab through its trigger.
  if (auto trigger = Object().GetComponent<ui::VTUIEventTrigger>()) trigger->SetGuid(guide);
  if (Ref<core::IVTRefData> table = RefData(); table && resp) {
    VTRefDataExtension::SetText(*table, NameLabel, resp->GroupName().Str());
  }
  // A tab initialised again must end its former tick first, or two would run and take two seconds
  // off EndTime each second.
  StopTick(tick);
  tick = core::VTTickHelper::SecondUpdate(Bind(this, &GrowthFundButtonItem::TickTime), this);
}

void GrowthFundButtonItem::TickTime() {
  if (!response) return StopTick(tick);
  // The time is counted down in the group's record, so a tab picked later starts from the right
  // value. The view is told before the tick stops, so the last value is drawn too: from 2, the
  // first tick shows 1, the second shows 0 and then ends the tick.
  response->SetEndTime(response->EndTime() - 1);
  if (OnTickTime) OnTickTime(Ref<GrowthFundButtonItem>(this));
  if (response->EndTime() < 1) StopTick(tick);
}

void GrowthFundButtonItem::OnSelect() {
  if (Ref<ui::UIToggle> toggle = Object().GetComponent<ui::UIToggle>()) toggle->Set(true, false);
  OnFunction();
}

void GrowthFundButtonItem::OnFunction() {
  if (OnClick && response) OnClick(Ref<GrowthFundButtonItem>(this));
}

// A quest
// ---------------------------------------------------------------------------------------------

void GrowthFundItem::Init(const Ptr<ActivityQuestMsgResponse>& quest) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !quest) return;
  response = quest;
  VTRefDataExtension::SetText(*table, QuestLabel, quest->QuestDesc().Str());
  control.hiddenParts = kRewardHiddenParts;
  control.Show(*this, *table, RewardMount,
               quest->ResourceList() ? quest->ResourceList() : RewardList::Records::Make());
  // A state that is neither 0 nor kClaimable hides both the button and the progress mark.
  VTRefDataBaseExtension::SetVisible(*table, ClaimButton, quest->QuestState() == kClaimable);
  VTRefDataBaseExtension::SetVisible(*table, InProgress, quest->QuestState() == 0);
}

void GrowthFundItem::OnFunction() {
  if (!response) return;
  // The row stays as it is after the request; it is hidden when _OnInit2 receives a record with
  // the same quest id.
  net::RequestFactory::SendVTQ_FundRequest(kClaimRequest, response->QuestID(),
                                           response->QuestType(), response->Group_id());
}

}  // namespace vt::bag
