/*
 * Shows the sign-in calendar as a row per day and sends the player's sign or claim requests.
 * OnData turns the record's day states and awards into sorted day records, fills the rows from
 * them and then scrolls to the current day. A tap only sends a request; the rows change when
 * OnUpdateData brings the new states. Each row keeps its own copy of its day in Data, and its
 * buttons, its mark and its late-loading rewards are all drawn from that copy.
 */
#include "features/activities/hub/sign_in_calendar_panel.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/error.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace vt::activities {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using Day = SignInCalendarPanel::ActivityClockItemData;

using ui::components::Visible;

}  // namespace

// Reads the group's first entry only, and leaves the panel untouched if that is not a sign-in
// entry.
void SignInCalendarPanel::OnData(const ActivityGroup& group) {
  if (!group || group.Empty() || !group[0] || !group[0]->IsClock()) return;
  Response = group[0]->ClockResponse;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, TitleLabel, Response->Title().Str());
  VTRefDataExtension::SetText(*table, DescLabel, Response->Desc().Str());
  std::vector<Day> days;
  // The state map decides which days get a row. A day with a state but no award gets a row with a
  // null award, while an award for a day without a state is not shown.
  if (const auto& states = Response->DayStateMap()) {
    const auto& awards = Response->QianDaoAwardMap();
    for (const auto& [dayByte, stateByte] : states) {
      // Named as the bytes they are: a map's entries carry their type without its name.
      const int8_t day = dayByte;
      const int8_t state = stateByte;
      Day record;
      record.Day = day;
      record.State = state;
      if (awards) record.AwardResponse = awards.Get(day, nullptr);
      days.push_back(record);
    }
  }
  // Puts the rows in day order, whatever order the map yields.
  std::sort(days.begin(), days.end(), [](const Day& a, const Day& b) { return a.Day < b.Day; });
  const int currentDay = Response->CurrentDay();
  VTRefDataExtension::UpdateListPoolUnitRef<OperationalActivityClockItem, Day>(
      *this, DayTable, kRowComponent, VTRefDataExtension::kUIComponentResType, items,
      List<Day>(days),
      [currentDay](OperationalActivityClockItem& row, const Day& record) {
        // Init must come first, because IsCurrentDay reads the day and state that it stores.
        row.Init(record);
        row.IsCurrentDay(currentDay);
      },
      [this] { ScrollToToday(); }, false);
}

// Lays the table out and returns the list to its start before looking for the current day. If no
// active row has that day, the list stays at the start.
void SignInCalendarPanel::ScrollToToday() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !Response) return;
  VTRefDataExtension::Reposition(*table, DayTable, true, true, true);
  if (table->Exist(DayScroll)) {
    if (Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(DayScroll)) {
      scroll->ResetPosition();
    }
  }
  for (const Ref<OperationalActivityClockItem>& row : items) {
    if (!row || !row->HasData || !row->Object().ActiveSelf()) continue;
    if (row->Data.Day != Response->CurrentDay()) continue;
    // Brought just into view: a row already wholly shown leaves the list at its start, and a
    // later one comes in at the edge, rather than centred with the first days cut off above it.
    if (table->Exist(DayScroll)) {
      VTRefDataExtension::MovePanelToHotArea(*table, DayScroll, &row->GetTransform(), true, nullptr,
                                             true, kScrollStrength, 0.0f);
    }
    return;
  }
}

// Changes only the rows whose state differs, so the list is neither rebuilt nor scrolled while the
// player is using it. Days that have no row are passed over.
void SignInCalendarPanel::OnUpdateData(const ActivityEntry& entry) {
  if (!entry || !entry->IsClock()) return;
  const auto& states = entry->ClockResponse->DayStateMap();
  if (!states) return;
  for (const auto& [day, stateByte] : states) {
    const int8_t state = stateByte;
    for (const Ref<OperationalActivityClockItem>& row : items) {
      if (!row || !row->HasData || row->Data.Day != day || row->Data.State == state) continue;
      row->Data.State = state;
      row->UpdateState();
    }
  }
}

// A day. ------------------------------------------------------------------------------------

void OperationalActivityClockItem::Init(const Day& record) {
  Data = record;
  HasData = true;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // An empty pattern leaves the bare number as the label, so day 3 reads 3.
  const std::string pattern = app::ConstDict::Instance()->Get(kDayText);
  std::string label = std::to_string(record.Day);
  try {
    if (!pattern.empty()) label = Format(pattern, record.Day);
  } catch (const FormatError&) {
    label = std::to_string(record.Day);  // a pattern that does not fit leaves the bare number
  }
  VTRefDataExtension::SetText(*table, DayLabel, label);
  UpdateState();
  List<Ptr<messages::VTQ_ResourceResponse>> awards;
  if (record.AwardResponse && record.AwardResponse->AwardList()) {
    awards = record.AwardResponse->AwardList()->ListResponse();
  }
  // Reward cells that are already loaded are rebuilt at once for the new day.
  if (ctrl) return ctrl->Build(awards, nullptr);
  // While a load is running no second one starts; the running one will pick up the new day from
  // Data.
  if (!table->Exist(AwardMount) || awardsLoading) return;
  ui::ViewUtils::LoadAwards(
      Ref<engine::Transform>(table->GetEngineElementTransform(AwardMount)), awardsLoading,
      [self =
           Ref<OperationalActivityClockItem>(this)](const Ref<ui::ResourcePrefabControl>& cells) {
        if (!self) return;
        // Cleared before the result is checked, so after a failed load the next Init can try
        // again.
        self->awardsLoading = false;
        if (!cells) return;
        self->ctrl = cells;
        // Read from Data on arrival rather than from the record that began the load. A row set to
        // day 3 and then to day 4 during the load gets the rewards of day 4.
        const auto& award = self->Data.AwardResponse;
        cells->Build(award && award->AwardList() ? award->AwardList()->ListResponse() : nullptr,
                     nullptr);
      });
}

// At most one of the three shows: state 0 the sign button, 2 the claim button, 1 the done mark.
// Any other state hides all three.
void OperationalActivityClockItem::UpdateState() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Visible(*table, SignButton, Data.State == Open);
  Visible(*table, ClaimButton, Data.State == Claimable);
  Visible(*table, DoneMark, Data.State == Done);
}

void OperationalActivityClockItem::IsCurrentDay(int currentDay) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Both sides are compared as signed bytes, the width in which OnData reads a day from the map.
  const bool today = static_cast<int8_t>(Data.Day) == static_cast<int8_t>(currentDay);
  Visible(*table, TodayMark, today);
  // With day 5 current, an open day 5 gets a working button and an open day 6 a greyed one. Days
  // in other states have their sign button hidden, so its state is left alone.
  if (table->Exist(SignButton) && Data.State == Open) {
    // Open days other than today show a greyed button that takes no tap.
    VTRefDataExtension::SetButtonState(
        *table, SignButton,
        today ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
  }
}

// Keys other than sign and claim are ignored, as is a tap on a row that has no day yet. The row
// does not change its own state here, and a day without an award sends 0 as the award id.
void OperationalActivityClockItem::OnFunction(int keyEvent) {
  if (!HasData || (keyEvent != SignKey && keyEvent != ClaimKey)) return;
  const int8_t operation = keyEvent == ClaimKey ? ClaimOperation : SignOperation;
  net::RequestFactory::SendQianDaoRequest(operation, static_cast<int8_t>(Data.Day),
                                          Data.AwardResponse ? Data.AwardResponse->Id() : 0);
}

void DescribeClockPanel(engine::ComponentRegistry& registry) {
  registry.Register<SignInCalendarPanel>();
  registry.Register<OperationalActivityClockItem>();
}

}  // namespace vt::activities
