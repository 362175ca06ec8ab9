/*
 * Shows a month of sign-in days, marks and counts the collected ones, and asks the server for the
 * first collectable day by itself. The view's _OnInit handles both kinds of answer: a whole month
 * rebuilds days_ and starts a short timer that ends in CollectFirst, while a list of changed days
 * redraws matching items in place. Each item keeps its day in Resp, and the count and the
 * automatic collection both read the state from there. Collecting changes nothing locally; the
 * mark and the count move when an answer reports the new state.
 */
#include "features/welfare/gifts/micro_terminal_attended_view.h"

#include <ctime>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/welfare/welfare_cells.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"

namespace vt::welfare {
namespace {

using core::VTRefDataBaseExtension;
using messages::MonthQianDao;
using ui::VTRefDataExtension;

}  // namespace

// Resp is stored before the guard, so an item whose layout is not available still takes part in
// the count and the day lookup. Passing null empties the item for both.
void MicroTerminalAttendedItem::Init(const Ptr<MonthQianDao>& day) {
  Resp = day;
  Ref<core::IVTRefData> table = RefData();
  if (!day || !table) return;
  if (Ref<ui::ItemCellView> cell = table->GetEngineElement<ui::ItemCellView>(RewardCell)) {
    cell->SetMode(ui::ItemCellView::Mode::Package);
    cell->SetResponse(PtrCast<protocol::TBase>(day->AwardList()));
    ShowCountOnly(*cell);
  }
  // Set in both directions, because the same item is drawn again when its day changes.
  VTRefDataBaseExtension::SetVisible(*table, CollectedMark, day->State() == Collected);
}

void MicroTerminalAttendedItem::OnFunction() {
  Ref<core::IVTRefData> table = RefData();
  if (!Resp || !Resp->AwardList() || !table) return;
  ui::ViewUtils::ShowItemTip(table->GetEngineElement<ui::ItemCellView>(RewardCell));
}

void MicroTerminalAttendedItem::_OnFunction(int) {
  OnFunction();
}

// Inactive items are skipped, so one left over from a longer list would not raise the count: with
// 31 items, 30 of them active and 5 of those collected, the result is 5.
int MicroTerminalAttendedView::CollectedCount() const {
  int count = 0;
  for (const auto& day : days_) {
    if (day && day->Object().ActiveSelf() && day->Resp &&
        day->Resp->State() == MicroTerminalAttendedItem::Collected) {
      ++count;
    }
  }
  return count;
}

void MicroTerminalAttendedView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<messages::MonthQianDaoResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  const List<Ptr<MonthQianDao>>& list = answer->MonthQianDaoList();
  if (answer->RespType() == WholeMonth && list) {
    VTRefDataExtension::UpdateListRef<MicroTerminalAttendedItem, Ptr<MonthQianDao>>(
        *this, DayGrid, DayTemplate, days_, list,
        [](MicroTerminalAttendedItem& item, const Ptr<MonthQianDao>& day) { item.Init(day); },
        [this] {
          // The timer is started from the list's callback, and CollectFirst reads days_ when the
          // timer fires, so a change that arrives during the wait is taken into account.
          core::VTTickHelper::Waitfor(Bind(this, &MicroTerminalAttendedView::CollectFirst),
                                      kCollectSeconds, this);
        },
        nullptr, true);
  } else if (answer->RespType() == ChangedDays && list) {
    // Items are matched by day number, and a day that is not on screen is ignored. No timer is
    // started here, so the answer to one collection does not set off the next.
    for (const Ptr<MonthQianDao>& changed : list) {
      if (!changed) continue;
      for (const auto& day : days_) {
        if (day && day->Resp && day->Resp->Day() == changed->Day()) {
          day->Init(changed);
          break;
        }
      }
    }
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The month comes from the device's local clock, not from the answer. tm_year counts from 1900
  // and tm_mon from 0, so 100 and 0 are shown as year 2000, month 1.
  VTRefDataExtension::SetTextFormat(*table, MonthLabel,
                                    app::ConstDict::Instance()->Get(kMonthFormat),
                                    local.tm_year + 1900, local.tm_mon + 1);
  // Every collected day shown counts, not only those of the latest answer.
  VTRefDataExtension::SetTextFormat(
      *table, CountLabel, app::ConstDict::Instance()->Get(kCountFormat), CollectedCount());
}

// Sends at most one request, for the first match in the order of days_; with no collectable day it
// does nothing.
void MicroTerminalAttendedView::CollectFirst() {
  for (const auto& day : days_) {
    if (day && day->Object().ActiveSelf() && day->Resp &&
        day->Resp->State() == MicroTerminalAttendedItem::Collectable) {
      return net::RequestFactory::SendMonthQianDaoRequest(kCollect, day->Resp->Day());
    }
  }
}

void MicroTerminalAttendedView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MicroTerminalAttendedItem>();
  registry.Register<MicroTerminalAttendedView>(ui::DescribeScreen<MicroTerminalAttendedView>);
}

}  // namespace vt::welfare
