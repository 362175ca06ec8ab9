/*
 * Shows a single reward in a cell that is created on demand, with an action that opens the
 * server's page or claims the gift. _OnInit can run again for later answers: _giftItem and
 * _isLoading make sure that one cell is requested and then refilled. Act looks at the latest
 * answer at the moment of the press, so it needs no state of its own.
 */
#include "features/welfare/gifts/pellion_gift_view.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/welfare/welfare_cells.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/widgets/open_url_on_click.h"

namespace vt::welfare {
namespace {

using messages::VTQ_ResourceResponse;

// Used for a new cell and for a refill alike. The scale is set to an absolute 0.8 rather than
// multiplied, so repeated fills do not shrink the cell further.
void FillCell(ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& reward) {
  cell.SetMode(ui::ItemCellView::Mode::Package);
  const float scale = PellionGiftView::kCellScale;
  cell.Object().GetTransform().SetLocalScale({scale, scale, scale});
  cell.SetResponse(PtrCast<protocol::TBase>(reward));
  // The handler captures nothing and works on the cell it is handed, so it needs no owner to be
  // bound to.
  cell.SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
      [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
  ShowCountOnly(cell);
}

}  // namespace

void PellionGiftView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<messages::DownloadResponse>& answer = VTThriftData();
  if (!answer) return;
  // There is no return here, so the rewards are still drawn while the screen closes.
  if (answer->Resp_type() == kClaimed) OnClose();
  const List<Ptr<VTQ_ResourceResponse>>& rewards = answer->ListResponse();
  if (!rewards || rewards.Empty()) return;
  if (_giftItem) return FillCell(*_giftItem, rewards[0]);
  // A cell is already on its way. Asking again would create a second one; the callback below picks
  // up the newer reward instead.
  if (_isLoading) return;
  _isLoading = true;
  core::VTRefDataBaseExtension::InstantiatePoolUnitRef<ui::ItemCellView, Ptr<VTQ_ResourceResponse>>(
      *this, CellMount, ui::ItemCellView::kCellPrefab, ui::VTRefDataExtension::kUIComponentResType,
      rewards[0], [this](ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& first) {
        _giftItem = Ref<ui::ItemCellView>(&cell);
        // The gift of a later answer, when one came while the cell was on its way.
        const auto& shown = VTThriftData();
        const auto& now = shown ? shown->ListResponse() : nullptr;
        // Falls back to the reward that started the load when the latest answer has none.
        FillCell(cell, now && !now.Empty() ? now[0] : first);
      });
}

void PellionGiftView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ActionKey: return Act();
    default: break;
  }
}

void PellionGiftView::Act() {
  const Ptr<messages::DownloadResponse>& answer = VTThriftData();
  const std::string page = answer ? answer->Vtq_cmd().Str() : std::string();
  // An empty page means the gift can be claimed directly, and having no answer at all is treated
  // the same way.
  if (page.empty()) {
    return net::RequestFactory::SendDownloadRequest(kClaim);
  }
  ui::OpenURLOnClick::Open(page);
}

void PellionGiftView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<PellionGiftView>(ui::DescribeScreen<PellionGiftView>);
}

}  // namespace vt::welfare
