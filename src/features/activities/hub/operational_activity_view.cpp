/*
 * Turns the server's answers about the hub's activities into rows on one side and a panel for the
 * chosen row on the other. A list answer rebuilds differDict, the entries by group, and fills a
 * row per group from it; choosing a row looks up its panel id by show type, then shows the loaded
 * panel or starts its load. The claim and sign-in answers change that same state in place and
 * refresh the row concerned. The selected row and the set of running loads decide what happens
 * when a panel arrives, so both are set before a load begins.
 */
#include "features/activities/hub/operational_activity_view.h"

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace vt::activities {
namespace {

using core::VTRefDataBaseExtension;
using messages::ActivityQuestMsgResponse;
using ui::VTRefDataExtension;

// Wraps the sign-in record as a quest with fixed ids, so the calendar goes through the same
// grouping, rows and panel lookup as ordinary quests. Its show type picks the panel, and
// ClockResponse carries the record that the calendar reads.
ActivityEntry ClockEntry(const Ptr<messages::QianDaoResponse>& clock) {
  auto quest = MakePtr<ActivityQuestMsgResponse>();
  quest->SetQuestID(LocalActivityQuestMsgResponse::kClockQuestId);
  quest->SetShow_type(LocalActivityQuestMsgResponse::kClockShowType);
  quest->SetQuestName(
      protocol::String(app::ConstDict::Instance()->Get(OperationalActivityView::kClockNameText)));
  quest->SetGroup_id(LocalActivityQuestMsgResponse::kClockGroupId);
  auto entry = MakePtr<LocalActivityQuestMsgResponse>();
  entry->Response = quest;
  entry->ClockResponse = clock;
  return entry;
}

ActivityEntry PlainEntry(const Ptr<ActivityQuestMsgResponse>& quest) {
  auto entry = MakePtr<LocalActivityQuestMsgResponse>();
  entry->Response = quest;
  return entry;
}

}  // namespace

// Dispatches by the kind of answer. A claim without a quest id, a sign-in answer without its
// record and an unknown kind change nothing.
void OperationalActivityView::_OnInit() {
  const Ptr<messages::ActivityQuestResponse>& answer = VTThriftData();
  if (!answer) return;
  switch (answer->RespType()) {
    case ListAnswer: return InitFunctionButton(*answer);
    case ClaimAnswer:
      if (answer->__isset.questID) OnQuestClaimed(answer->QuestID());
      return;
    case ClockAnswer:
      if (answer->QianDao()) OnClockChanged(answer->QianDao());
      return;
    default: return;
  }
}

// Each list is the whole state: a quest listed again shows its newest record, and an activity
// the list no longer names leaves the hub with its row.
void OperationalActivityView::InitFunctionButton(const messages::ActivityQuestResponse& answer) {
  // An answer that names no quest type is taken as the hub's own. One that names another type
  // leaves the hub as it stands.
  if (answer.__isset.questType && answer.QuestType() != kHubQuestType) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  differDict.Clear();
  // The sign-in group is set before the quests are read, so it comes first among the groups.
  if (answer.QianDao()) {
    ActivityGroup clock = ActivityGroup::Make();
    clock.Add(ClockEntry(answer.QianDao()));
    differDict.Set(LocalActivityQuestMsgResponse::kClockGroupId, clock);
  }
  if (const auto& list = answer.ActivityQuestMsgList()) {
    for (const Ptr<ActivityQuestMsgResponse>& quest : list) {
      if (!quest) continue;
      ActivityGroup* group = differDict.Find(quest->Group_id());
      if (!group) {
        differDict.Set(quest->Group_id(), ActivityGroup::Make());
        group = differDict.Find(quest->Group_id());
      }
      // A repeated quest takes the place of its earlier record, so order and count hold. Quests
      // 11, 12, 11 of one group give two entries: the second record of 11, then 12.
      bool replaced = false;
      for (ActivityEntry& known : *group) {
        if (known->QuestID() != quest->QuestID()) continue;
        known = PlainEntry(quest);
        replaced = true;
        break;
      }
      if (!replaced) group->Add(PlainEntry(quest));
    }
  }
  // A row stands for its group's first entry. Group 5 with quests 11 and 12 and group 7 with quest
  // 20 give two rows, made from 11 and 20.
  List<ActivityEntry> rows = List<ActivityEntry>::Make();
  for (const auto& [groupId, group] : differDict) {
    if (group && !group.Empty()) rows.Add(group[0]);
  }
  // The panel of an activity that is gone, or of none that can open, is not left showing.
  selected = nullptr;
  DisableSubPanel();
  // The first function fills a row and hands it the way back to OpenFunctionPanel. The second lays
  // the table out, returns the scroll to its start and chooses the first active row, which is what
  // brings up a panel after a list answer. With no active row the panels stay hidden.
  VTRefDataExtension::UpdateListPoolUnitRef<OperationalActivityItem, ActivityEntry>(
      *this, RowTable, kRowComponent, VTRefDataExtension::kUIComponentResType, items, rows,
      [this](OperationalActivityItem& row, const ActivityEntry& entry) {
        row.OnItemClickCallBack = Bind(this, &OperationalActivityView::OpenFunctionPanel);
        row.Init(entry, GroupOf(entry));
      },
      [this] {
        Ref<core::IVTRefData> parts = RefData();
        if (!parts) return;
        VTRefDataExtension::Reposition(*parts, RowTable, true, true, true);
        if (Ref<ui::UIScrollView> scroll =
                parts->Exist(RowScroll) ? parts->GetEngineElement<ui::UIScrollView>(RowScroll)
                                        : nullptr) {
          scroll->ResetPosition();
        }
        // The first row is chosen once the table has laid the rows out.
        for (const Ref<OperationalActivityItem>& row : items) {
          if (row && row->Object().ActiveSelf()) return row->OnItemTrigger();
        }
        DisableSubPanel();
      },
      false);
}

// Null when the entry has no quest or its group is not in differDict; callers pass that on, and
// ShowPanel then leaves the panel's content alone.
ActivityGroup OperationalActivityView::GroupOf(const ActivityEntry& entry) const {
  if (!entry || !entry->Response) return nullptr;
  return differDict.Get(entry->Response->Group_id(), nullptr);
}

// Skips rows that are not active. The index counts places in items, the inactive ones included, so
// it can be used to erase from items directly.
Ref<OperationalActivityItem> OperationalActivityView::RowOf(int32_t questId, int* index) {
  for (size_t k = 0; k < items.size(); ++k) {
    const Ref<OperationalActivityItem>& row = items[k];
    if (!row || !row->Object().ActiveSelf() || !row->IsExist(questId)) continue;
    if (index) *index = static_cast<int>(k);
    return row;
  }
  return nullptr;
}

// The current panel turns the claimed id into its entry, and a null from it ends the work here;
// the calendar always answers null. The quest then leaves its group, and the row is either
// refreshed for the quests that remain or removed with the emptied group.
void OperationalActivityView::OnQuestClaimed(int32_t questId) {
  if (!current) return;
  ActivityEntry entry = current->GetLocalData(questId);
  if (!entry || !entry->Response) return;
  ActivityGroup* group = differDict.Find(entry->Response->Group_id());
  if (!group || !*group) return;
  for (int k = 0; k < group->Count(); ++k) {
    if ((*group)[k]->QuestID() == entry->QuestID()) {
      group->RemoveAt(k);
      break;
    }
  }
  int index = -1;
  Ref<OperationalActivityItem> row = RowOf(entry->QuestID(), &index);
  if (!row) return;
  // The row may have stood for the claimed quest, so it is set up again from the new first entry.
  // With quests 11 and 12 and 11 claimed, it now stands for 12.
  if (!group->Empty()) {
    row->StrikingTip(1, OperationalActivityItem::LowerCount);
    row->Init((*group)[0], *group);
    return;
  }
  // The row leaves items before its object is destroyed, so the loops below, which ask each row
  // for its object, do not meet it. The local reference keeps hold of the row for the destroy
  // call.
  items.erase(items.begin() + index);
  row->Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&row->Object()));
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::Reposition(*table, RowTable, true, false, true);
  }
  std::vector<Ref<OperationalActivityItem>> shown;
  for (const Ref<OperationalActivityItem>& other : items) {
    if (other && other->Object().ActiveSelf()) shown.push_back(other);
  }
  // With no active row left there is nothing to choose, so the last panel is hidden and the hub
  // stays empty.
  if (shown.empty()) {
    if (Ref<engine::SceneObject> panel = current->GetSceneObject()) panel->SetActive(false);
    return;
  }
  // The row that took the removed one's place, or the one before it at the end of the list.
  int shownIndex = 0;
  // Turns the place in items into a place among active rows. From A, a hidden row, B, C with B
  // removed at index 2, one active row lies before it, so shown[1], C, is chosen. Had C been
  // removed at index 3, the count of 2 would pass the end and fall back to shown[1], B.
  for (int k = 0; k < index && k < static_cast<int>(items.size()); ++k) {
    if (items[static_cast<size_t>(k)] && items[static_cast<size_t>(k)]->Object().ActiveSelf()) {
      ++shownIndex;
    }
  }
  if (shownIndex >= static_cast<int>(shown.size())) shownIndex = static_cast<int>(shown.size()) - 1;
  shown[static_cast<size_t>(shownIndex)]->OnItemTrigger();
}

// The row's dot is counted again from the new record, so it follows the days left to sign or
// claim and never falls below none.
void OperationalActivityView::OnClockChanged(const Ptr<messages::QianDaoResponse>& clock) {
  ActivityGroup* group = differDict.Find(LocalActivityQuestMsgResponse::kClockGroupId);
  if (!group || !*group) return;
  ActivityEntry entry;
  for (const ActivityEntry& known : *group) {
    if (known && known->QuestID() == LocalActivityQuestMsgResponse::kClockQuestId) entry = known;
  }
  if (!entry || !entry->IsClock()) return;
  // The entry is changed in place, and differDict and the row hold the same one, which is why the
  // row is found below by comparing pointers. The new record must be set before the panel and the
  // row are given the entry to read.
  entry->ClockResponse = clock;
  // Whichever panel is current gets the entry; those that do not override OnUpdateData ignore it.
  if (current) current->OnUpdateData(entry);
  for (const Ref<OperationalActivityItem>& row : items) {
    if (row && row->Response == entry) row->Init(entry, *group);
  }
}

// Hides the panels without destroying them, so the ones kept in showPanelDict can be shown again
// without a load.
void OperationalActivityView::DisableSubPanel() {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* container = table && table->Exist(PanelContainer)
                                     ? table->GetEngineElementTransform(PanelContainer)
                                     : nullptr;
  if (!container) return;
  for (int k = 0; k < container->ChildCount(); ++k)
    container->GetChild(k).Object().SetActive(false);
}

void OperationalActivityView::OpenFunctionPanel(Ref<OperationalActivityItem> row) {
  if (!row || !row->Response || !row->Response->Response) return;
  const ActivityQuestMsgResponse& quest = *row->Response->Response;
  // Without a show type there is no panel to look up, so the row is not selected and the present
  // panel stays.
  if (!quest.__isset.show_type) return;
  selected = row;
  // The chosen row shows chosen however it was chosen: a press, or the hub choosing for the player.
  for (const Ref<OperationalActivityItem>& each : items) {
    Ref<core::IVTRefData> rowTable = each ? each->RefData() : nullptr;
    if (!rowTable || !rowTable->Exist(OperationalActivityItem::RowButton)) continue;
    VTRefDataExtension::SetToggleValue(*rowTable, OperationalActivityItem::RowButton, each == row,
                                       false);
  }
  DisableSubPanel();
  // The cast keeps the lookup key within 0 to 255: a show type of -1 is looked up as 255.
  const int32_t panelId = app::ConstDict::Instance()->GetI32DictValue(
      kPanelDict, static_cast<uint8_t>(quest.Show_type()), 0);
  if (Ref<IActivityData>* known = showPanelDict.Find(panelId); known && *known) {
    return ShowPanel(*known, GroupOf(row->Response));
  }
  // A row chosen again while its panel is on its way waits for the same load.
  if (loadingPanels.contains(panelId)) return;
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* container = table && table->Exist(PanelContainer)
                                     ? table->GetEngineElementTransform(PanelContainer)
                                     : nullptr;
  if (!container) return;
  // Marked before the load starts, so that OnPanelLoaded finds the id to erase however soon it is
  // called.
  loadingPanels.insert(panelId);
  app::LoadUnder<engine::SceneObject>(
      panelId, *container,
      Bind(this,
           [this, panelId](Ref<engine::SceneObject> panel) { OnPanelLoaded(panelId, panel); }),
      app::VTLResType::PrefabUIComponent, kPanelLoadPriority);
}

void OperationalActivityView::OnPanelLoaded(int32_t panelId, Ref<engine::SceneObject> panel) {
  // Erased before the checks, so a load that brought no usable panel can be started again by
  // choosing the row once more.
  loadingPanels.erase(panelId);
  Ref<IActivityData> data = panel ? panel->GetComponent<IActivityData>() : nullptr;
  if (!data) return;
  // Kept even if the player has moved on. When panel 7 arrives after a row of panel 8 was chosen,
  // 7 is stored hidden and opens at once the next time.
  showPanelDict.Set(panelId, data);
  panel->SetActive(false);
  // Shown only when the selected row is still one of this panel's.
  if (!selected || !selected->Response || !selected->Response->Response) return;
  const int32_t wanted = app::ConstDict::Instance()->GetI32DictValue(
      kPanelDict, static_cast<uint8_t>(selected->Response->Response->Show_type()), 0);
  // Panel ids are compared, not rows: if two rows share a panel and the second was chosen during
  // the load, the panel opens with the second row's group.
  if (wanted == panelId) ShowPanel(data, GroupOf(selected->Response));
}

// Makes the panel current, which is where later claim and sign-in answers are sent. A null group
// still shows the panel but gives it no new data.
void OperationalActivityView::ShowPanel(const Ref<IActivityData>& panel,
                                        const ActivityGroup& group) {
  current = panel;
  if (Ref<engine::SceneObject> object = panel->GetSceneObject()) object->SetActive(true);
  if (group) panel->OnData(group);
}

void OperationalActivityView::HandleGotoMsg(const std::string& msg) {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(GotoLabel)) {
    VTRefDataExtension::SetText(*table, GotoLabel, msg);
  }
}

void OperationalActivityView::_OnFunction(int keyEvent) {
  (void)keyEvent;  // the window's close key closes it through the base
}

void OperationalActivityView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<OperationalActivityView>(ui::DescribeScreen<OperationalActivityView>);
  registry.Register<OperationalActivityItem>();
}

}  // namespace vt::activities
