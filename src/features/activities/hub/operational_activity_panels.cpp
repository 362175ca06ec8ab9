/*
 * Implements three quest panels of the activity hub. Panel One lists a whole group as pooled rows
 * and, when a quest is confirmed as claimed, plays that row's fly-out before closing the gap.
 * Panel Two shows only the first entry of a group, with its awards where the panel has them, and
 * hides itself once that entry is claimed; Panel Three builds on it and sets two marks on waking.
 * In each case OnData must have stored the group or entry before GetLocalData can find it.
 */
#include "features/activities/hub/operational_activity_panels.h"

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/activity/operation_concrete_activity_item.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::activities {
namespace {

using core::VTRefDataBaseExtension;
using ui::OperationConcreteActivityItem;
using ui::VTRefDataExtension;
using QuestRow = ui::OperationConcreteActivityItem;

// Does nothing when the layout has no scroll view under this id.
void ResetScroll(core::IVTRefData& table, int id) {
  if (!table.Exist(id)) return;
  if (Ref<ui::UIScrollView> scroll = table.GetEngineElement<ui::UIScrollView>(id)) {
    scroll->ResetPosition();
  }
}

}  // namespace

// Panel One. --------------------------------------------------------------------------------

void OperationalActivityPanelOne::OnData(const ActivityGroup& group) {
  // Rows may still be flying out from the previous group; their animations are stopped below, so
  // the count of running ones starts afresh.
  playCount = 0;
  shown = group;
  for (size_t k = 0; k < items.size(); ++k) {
    if (!items[k]) continue;
    if (k != 0) {
      items[k]->StopAnimation(nullptr);
      continue;
    }
    // The list closes up once the first row's fly-out would have ended.
    items[k]->StopAnimation(
        [this](float seconds) { StartCoroutineWaitForSeconds(seconds, [this] { CloseUp(); }); });
  }
  List<Ptr<messages::ActivityQuestMsgResponse>> quests =
      List<Ptr<messages::ActivityQuestMsgResponse>>::Make();
  if (group) {
    for (const ActivityEntry& entry : group) {
      // Entries without a quest record get no row.
      if (entry && entry->Response) quests.Add(entry->Response);
    }
  }
  VTRefDataExtension::UpdateListPoolUnitRef<QuestRow, Ptr<messages::ActivityQuestMsgResponse>>(
      *this, RowTable, kRowComponent, VTRefDataExtension::kUIComponentResType, items, quests,
      [](QuestRow& row, const Ptr<messages::ActivityQuestMsgResponse>& quest) { row.Init(quest); },
      [this] {
        // Rows are laid out before the scroll is reset, so the reset works on the new layout.
        CloseUp();
        if (Ref<core::IVTRefData> table = RefData()) ResetScroll(*table, RowScroll);
      },
      false);
}

void OperationalActivityPanelOne::CloseUp() {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::Reposition(*table, RowTable, true, true, true);
  }
}

ActivityEntry OperationalActivityPanelOne::GetLocalData(int32_t questId) {
  Ref<QuestRow> row;
  for (const Ref<QuestRow>& item : items) {
    // Inactive rows are skipped: a row hidden after its fly-out still holds its old quest and must
    // not match again.
    if (item && item->Object().ActiveSelf() && item->Response &&
        item->Response->QuestID() == questId) {
      row = item;
      break;
    }
  }
  if (!row) return nullptr;
  ActivityEntry entry;
  if (shown) {
    for (const ActivityEntry& known : shown) {
      // Compares the record itself, not the id, so the caller gets back the same entry object that
      // OnData received.
      if (known && known->Response == row->Response) entry = known;
    }
  }
  row->ResetAnimation();
  // Counted before the fly-out starts, because finished lowers the count and may run immediately.
  ++playCount;
  Ref<ui::nTweenGroup> timeline = row->Timeline();
  ui::nTweener* step = row->FlyOutStep();
  auto finished = [this, row] {
    if (row) row->Object().SetActive(false);
    // The list closes up only after the last running fly-out. With two claims the count goes from
    // 2 to 1 and nothing moves; at 0 the gaps close together. The reset to 0 also absorbs a late
    // end after OnData cleared the count.
    if (--playCount <= 0) {
      playCount = 0;
      CloseUp();
    }
  };
  // A row without an animation is hidden at once, which keeps the count balanced.
  if (!timeline || !step) {
    finished();
  } else {
    // The step's path starts and ends where the row stands in the list now.
    const glm::dvec3 at = row->GetTransform().LocalPosition();
    const glm::vec4 offset(static_cast<float>(at.x), static_cast<float>(at.y),
                           static_cast<float>(at.z), 0);
    step->tweener.from += offset;
    step->tweener.to += offset;
    timeline->ResetToBegin();
    timeline->SetFinish(Bind(this, finished));
    timeline->OnStart(false, 1);
  }
  // The row's quest was not among the shown entries, so it is wrapped in a new one; the caller
  // gets null only when no row matched.
  if (!entry) {
    entry = MakePtr<LocalActivityQuestMsgResponse>();
    entry->Response = row->Response;
  }
  return entry;
}

// Panels Two and Three. ---------------------------------------------------------------------

void OperationalActivityPanelTwo::OnData(const ActivityGroup& group) {
  // An unusable group leaves the previous entry on show; past this test, cur always has a quest
  // record.
  if (!group || group.Empty() || !group[0] || !group[0]->Response) return;
  cur = group[0];
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  QuestRow::ShowQuest(*table, *cur->Response, DescElement());
  if (!ShowsAwards()) return;
  // Award cells that are already loaded are refilled, not loaded again.
  if (ctrl) return ctrl->Build(cur->Response->ResourceList(), nullptr);
  // A load under way is not started twice; its callback will fill in the entry current by then.
  if (!table->Exist(AwardMount) || awardsLoading) return;
  ui::ViewUtils::LoadAwards(
      Ref<engine::Transform>(table->GetEngineElementTransform(AwardMount)), awardsLoading,
      [self = Ref<OperationalActivityPanelTwo>(this)](const Ref<ui::ResourcePrefabControl>& cells) {
        if (!self) return;
        // Cleared even when loading failed, so the next OnData can try again.
        self->awardsLoading = false;
        if (!cells) return;
        self->ctrl = cells;
        cells->StyleCellAlignment(ui::Pivot::Center);
        cells->StylePivot(ui::Pivot::Center);
        cells->StyleItemScale(kAwardScale);
        // Reads cur on arrival and not the entry that started the load: if OnData switched from
        // one quest to another meanwhile, the awards of the second are built.
        if (self->cur) cells->Build(self->cur->Response->ResourceList(), nullptr);
      });
}

ActivityEntry OperationalActivityPanelTwo::GetLocalData(int32_t questId) {
  if (!cur || cur->QuestID() != questId) return nullptr;
  // The panel shows a single quest, so claiming it hides the whole panel.
  Object().SetActive(false);
  return cur;
}

void OperationalActivityPanelTwo::OnFunction(int keyEvent) {
  if (!cur || !cur->Response) return;
  // Only the claim and go keys are passed on; the quest row's shared action code carries them out.
  if (keyEvent == QuestRow::ClaimKey || keyEvent == QuestRow::GoKey) {
    QuestRow::RunAction(*cur->Response, keyEvent);
  }
}

void OperationalActivityPanelThree::_OnAwake() {
  OperationalActivityPanelTwo::_OnAwake();
  if (Ref<core::IVTRefData> table = RefData()) {
    // The marks start as in progress and not claimable, each only if the layout has it.
    if (table->Exist(QuestRow::InProgressMark)) {
      VTRefDataBaseExtension::SetVisible(*table, QuestRow::InProgressMark, true);
    }
    if (table->Exist(QuestRow::ClaimableMark)) {
      VTRefDataBaseExtension::SetVisible(*table, QuestRow::ClaimableMark, false);
    }
  }
}

void DescribeQuestPanels(engine::ComponentRegistry& registry) {
  registry.Register<OperationalActivityPanelOne>();
  registry.Register<OperationalActivityPanelTwo>();
  registry.Register<OperationalActivityPanelThree>();
}

}  // namespace vt::activities
