/*
 * Drives two small screens of the invasion: a waiting view with a countdown, and a record view
 * with spoils and a battle log. The countdown is restarted through SetCountDownTime and then runs
 * on a repeating tick that stops itself. The record view fills its two lists once, on
 * initialisation, from the reply it was opened with.
 */
#include "features/world_map/satrap/invade_side_views.h"

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::world_map {
namespace {

using Ext = ui::VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
using messages::VTQ_ResourceResponse;

// Serves as both the first delay and the interval of the tick.
constexpr float kSecond = 1.0f;
// The spoils read at a glance beside the log.
constexpr float kSpoilScale = 0.8f;

}  // namespace

// Waiting view. -------------------------------------------------------------------------------

void InvadeOverView::SetCountDownTime(int32_t seconds) {
  // The running tick goes first, so two never count down together. kNoCount therefore just stops
  // the count, leaving the label as it is.
  if (tick) tick->Dispose();
  tick = nullptr;
  if (seconds == kNoCount) return;
  countDownTime = seconds;
  if (Ref<core::IVTRefData> table = RefData()) BaseExt::SetVisible(*table, WaitLabel, true);
  // The first value shows at once, then one a second.
  tick = core::VTTickHelper::Repeat(Bind(this, &InvadeOverView::TickTime), kSecond, kSecond, this);
  // Called after `tick` is stored, so that a count of 1 or less can dispose of it right here.
  TickTime();
}

void InvadeOverView::TickTime() {
  Ref<core::IVTRefData> table = RefData();
  if (table) {
    Ext::SetText(*table, WaitLabel,
                 Format(app::ConstDict::Instance()->Get(kWaitText),
                        app::Utils::GetTimeHHMMSS(countDownTime, true)));
  }
  // The value is written before it is lowered. Starting from 3, the calls write 3, 2 and 1; the
  // third leaves 0, stops the tick and hides the label. Counting goes on even without a table.
  --countDownTime;
  if (countDownTime >= 1) return;
  if (tick) tick->Dispose();
  tick = nullptr;
  if (table) BaseExt::SetVisible(*table, WaitLabel, false);
}

void InvadeOverView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void InvadeOverView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<InvadeOverView>(ui::DescribeScreen<InvadeOverView>);
}

// Records. ------------------------------------------------------------------------------------

void InvadeRecordView::_OnInit() {
  const Ptr<messages::VTQ_WorldMapResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  // Replies of any other type leave the screen unfilled.
  if (!record || !table || record->RespType() != kRecordsReply) return;
  shown = record;
  if (record->__isset.resourceList) {
    Ext::UpdateListRef<ui::ItemCellView, Ptr<VTQ_ResourceResponse>>(
        *this, SpoilsGrid, SpoilTemplate, spoils, record->ResourceList(),
        [this](ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& spoil) {
          cell.SetMode(ui::ItemCellView::Mode::Normal);
          cell.SetData(spoil);
          cell.SetScale(kSpoilScale);
          // The kind and flag are the cell's state, not a text for the player.
          cell.ShowExpandStrTag(false);
          cell.SetClickEvent(
              Bind(this, [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
        },
        [this] {
          // The table is fetched anew because this runs as a completion callback, when the earlier
          // one may be gone.
          if (Ref<core::IVTRefData> own = RefData()) Ext::Reposition(*own, SpoilsGrid);
        });
  }
  if (record->__isset.logList) {
    const List<protocol::String> lines = record->LogList();
    Ext::UpdateListRef<ui::VTRefData, protocol::String>(
        *this, LogGrid, LogTemplate, rows, lines,
        [](ui::VTRefData& row, const protocol::String& line) {
          // A log line names other players as they typed themselves.
          if (Ref<ui::UILabel> label = row.GetEngineElement<ui::UILabel>(LogText))
            label->SetSupportEncoding(false);
          // Set after encoding is switched off, so markup in a name is not interpreted.
          Ext::SetText(row, LogText, line.Str());
        },
        [this] {
          if (Ref<core::IVTRefData> own = RefData()) {
            // Rows are placed before the scroll panel is repositioned, so that it works from their
            // final places.
            Ext::Reposition(*own, LogGrid);
            Ext::RepositionUIPanel(*own, LogScroll);
          }
        });
    // The empty-log note changes only when the reply carries a log list; a null or empty list
    // shows it.
    BaseExt::SetVisible(*table, EmptyLog, !lines || lines.Empty());
  }
}

void InvadeRecordView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void InvadeRecordView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<InvadeRecordView>(ui::DescribeScreen<InvadeRecordView>);
}

}  // namespace vt::world_map
