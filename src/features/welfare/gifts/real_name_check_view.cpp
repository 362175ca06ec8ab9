/*
 * Shows the server's texts and rewards for a real-name check, with one action whose meaning
 * depends on the answer. IsReal equal to 1 makes Act claim the reward; any other value makes it
 * lead to the answer's address. _OnInit chooses the visible part by the same test, so the display
 * and the action stay in step.
 */
#include "features/welfare/gifts/real_name_check_view.h"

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

void RealNameCheckView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<messages::VTQ_PlayerRealResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  // The closing screen still shows the answer until it is gone.
  if (answer->ReqType() == kDone) OnClose();
  VTRefDataExtension::SetText(*table, DescLabel, answer->Desc().Str());
  VTRefDataExtension::SetText(*table, ContentLabel, answer->Content().Str());
  // Without a reward list in the answer, the cells already bound are left as they are.
  if (answer->ItemResource()) BindNamedRewardCells(*this, CellGrid, _cells, answer->ItemResource());
  // A layout may lack the two parts, and VerifiedPart stands for the pair in this test. Exactly
  // one of them is visible afterwards: IsReal 0 or 2 shows NotVerifiedPart, 1 shows VerifiedPart.
  if (table->Exist(VerifiedPart)) {
    VTRefDataBaseExtension::SetVisible(*table, NotVerifiedPart, answer->IsReal() != 1);
    VTRefDataBaseExtension::SetVisible(*table, VerifiedPart, answer->IsReal() == 1);
  }
}

void RealNameCheckView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ActionKey: return Act();
    default: break;
  }
}

void RealNameCheckView::Act() {
  const Ptr<messages::VTQ_PlayerRealResponse>& answer = VTThriftData();
  if (!answer) return;
  if (answer->IsReal() == 1) {
    // The claim is identified by the award id of the current answer; the two text arguments are
    // sent empty.
    return net::RequestFactory::SendVTQ_PlayerRealRequest(kClaim, answer->Award_id(),
                                                          protocol::String(), protocol::String());
  }
  // Not verified and no address to go to, so the press has no effect.
  if (answer->Url().Empty()) return;
  if (auto screens = ui::Service<ui::IScreenManager>()) screens->Goto(answer->Url().Str(), nullptr);
}

void RealNameCheckView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<RealNameCheckView>(ui::DescribeScreen<RealNameCheckView>);
}

}  // namespace vt::welfare
