/*
 * Shows the download gift's rewards and drives one action that either opens the server's target or
 * claims the gift. The command text of the latest answer, kept in gotoWebSite, decides between the
 * two: _OnInit picks the visible parts or the button's label from it, and Act tests the same
 * string, so what is shown and what happens agree. An answer that says the gift is claimed closes
 * the screen before anything is drawn.
 */
#include "features/welfare/gifts/micro_terminal_down_load_view.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/welfare/welfare_cells.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::welfare {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

}  // namespace

void MicroTerminalDownLoadView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<messages::DownloadResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  if (answer->Resp_type() == kClaimed) return OnClose();
  gotoWebSite = answer->Vtq_cmd().Str();
  BindRewardCells(*this, CellGrid, _cells, answer->ListResponse(), ui::ItemCellView::Mode::Package,
                  [](ui::ItemCellView& cell, const auto&) { ShowCountOnly(cell); });
  // Two layouts are served. One that has ClaimPart swaps it with the action button; one without it
  // keeps the button and changes the label below.
  if (table->Exist(ClaimPart)) {
    VTRefDataBaseExtension::SetVisible(*table, ActionButton, !gotoWebSite.empty());
    VTRefDataBaseExtension::SetVisible(*table, ClaimPart, gotoWebSite.empty());
    return;
  }
  const int label = gotoWebSite.empty() ? ClaimLabelText : GotoLabelText;
  // The label texts are stored in the layout itself; if the one needed is missing, the button
  // keeps the text it has.
  if (table->Exist(label)) {
    VTRefDataExtension::SetButtonText(*table, ActionButton, table->GetElement<std::string>(label));
  }
}

void MicroTerminalDownLoadView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ActionKey: return Act();
    default: break;
  }
}

// Going to the target leaves the button usable, so the player can come back and press it again;
// the claim below locks it.
void MicroTerminalDownLoadView::Act() {
  if (!gotoWebSite.empty()) {
    if (auto screens = ui::Service<ui::IScreenManager>()) screens->Goto(gotoWebSite, nullptr);
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The button takes no second touch until the server's answer closes the screen, so the gift is
  // asked for once.
  VTRefDataExtension::SetBoxColliderEnable(*table, ActionButton, false);
  VTRefDataExtension::SetButtonState(*table, ActionButton, ui::VTUITriggerState::ShowButDisable);
  // A layout can carry its own claim operation, which lets the same class serve different gifts.
  // The number is narrowed to int8_t, so it must lie between -128 and 127.
  const int8_t operation = table->Exist(ClaimOperation)
                               ? static_cast<int8_t>(table->GetElement<int>(ClaimOperation))
                               : kDefaultClaim;
  net::RequestFactory::SendDownloadRequest(operation);
}

void MicroTerminalDownLoadView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MicroTerminalDownLoadView>(ui::DescribeScreen<MicroTerminalDownLoadView>);
}

}  // namespace vt::welfare
