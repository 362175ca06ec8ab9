/*
 * Lays recharge offers out as cells on shelves and handles a tap on one. Init rebuilds the whole
 * tab, while UpdateData refreshes a single cell in place by offer id. Each cell holds its offer in
 * Response, which both the refresh and the tap rely on. A tap pays at once for a plain offer, or
 * opens the card screen, whose own button pays through the same PayForOffer.
 */
#include "features/bag/recharge/recharge_shop_panel.h"

#include <string>

#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/bag/recharge/welfare_card_view.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/resources_services.h"

namespace vt::bag {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
// Recharge offers belong to no shop.
constexpr int32_t kNoShop = 0;

}  // namespace

// Without a registered payment service the call does nothing.
void PayForOffer(const messages::RechargeInfo& offer) {
  if (auto pay = core::VTServices::Find<ui::IPayService>()) {
    pay->Recharge(offer.Price(), offer.Id(), kNoShop);
  }
}

// The shelf. -------------------------------------------------------------------------------------

void RechargeShopPanel::Init(const List<Ptr<messages::RechargeInfo>>& listInfo) {
  // Clearing comes before the checks, so a null list leaves the tab empty rather than showing old
  // offers.
  Clear();
  Ref<core::IVTRefData> table = RefData();
  if (!table || !listInfo) return;
  Ref<ui::VTRefData> shelf;
  for (int i = 0; i < listInfo.Count(); ++i) {
    if (i % kCellsPerShelf == 0) {
      shelf = VTRefDataBaseExtension::Instantiate<ui::VTRefData>(*table, ShelfGrid, ShelfTemplate);
      if (!shelf) return;
      shelfItemList.push_back(shelf);
    }
    if (!shelf) return;
    // Slots are numbered from 1 on each shelf. Offer index 5 gives 5 % 4 + 1 = 2, the second slot
    // of the second shelf, which was added at index 4.
    engine::Transform* slot = shelf->GetEngineElementTransform(i % kCellsPerShelf + 1);
    if (!slot) continue;
    Ref<RechargeShopItem> cell =
        VTRefDataBaseExtension::Instantiate<RechargeShopItem>(*table, slot, CellTemplate);
    // A cell that cannot be made leaves its slot empty; later offers do not move up.
    if (!cell) continue;
    cell->Init(listInfo[i]);
    rechargeShopItemList.push_back(cell);
  }
  VTRefDataExtension::Reposition(*table, ShelfGrid);
}

// Only shelves are destroyed here, since the cells were created in the shelves' slots. Both lists
// are emptied together so that UpdateData cannot reach a cell of a removed shelf.
void RechargeShopPanel::Clear() {
  for (const Ref<ui::VTRefData>& shelf : shelfItemList) {
    if (shelf) Object().Scene().Destroy(Ref<engine::SceneObject>(&shelf->Object()));
  }
  shelfItemList.clear();
  rechargeShopItemList.clear();
}

void RechargeShopPanel::UpdateData(const Ptr<messages::RechargeInfo>& rechargeInfo) {
  if (!rechargeInfo) return;
  for (const Ref<RechargeShopItem>& cell : rechargeShopItemList) {
    // Cells without an offer are passed over. The first cell with the same id takes the new
    // record, and an unknown id changes nothing, so this never adds an offer.
    if (!cell || !cell->Response || cell->Response->Id() != rechargeInfo->Id()) continue;
    return cell->Init(rechargeInfo);
  }
}

void RechargeShopPanel::Describe(engine::ComponentRegistry& registry) {
  RechargeShopItem::Describe(registry);
  registry.Register<RechargeShopPanel>();
}

// The offer. -------------------------------------------------------------------------------------

void RechargeShopItem::Init(const Ptr<messages::RechargeInfo>& rechargeInfo) {
  // Stored before the checks: a null offer also replaces the old one, and a tap on the cell then
  // does nothing.
  Response = rechargeInfo;
  Ref<core::IVTRefData> table = RefData();
  if (!rechargeInfo || !table) return;
  const messages::RechargeInfo& offer = *rechargeInfo;
  auto text = [&table](int id, const std::string& value) {
    if (table->Exist(id)) VTRefDataExtension::SetText(*table, id, value);
  };
  text(NameLabel, offer.Name().Str());
  text(PriceLabel, offer.PriceDesc().Str());
  text(GiveDescLabel, offer.GiveDesc().Str());
  if (table->Exist(GiveNumLabel)) {
    // Visibility is set both ways because UpdateData runs Init again on the same cell: a bonus
    // that drops from 150 to 0 must hide the label, and one that returns must show it.
    VTRefDataBaseExtension::SetVisible(*table, GiveNumLabel, offer.GiveNum() > 0);
    text(GiveNumLabel, ui::components::ConstFormat(kJadeAmountText, offer.GiveNum()));
  }
  if (table->Exist(IconSprite)) VTRefDataExtension::SetSpriteName(*table, IconSprite, offer.Icon());
  if (table->Exist(RecommendLabel)) {
    const std::string recommend = offer.RecommendDesc().Str();
    VTRefDataBaseExtension::SetVisible(*table, RecommendLabel, !recommend.empty());
    text(RecommendLabel, recommend);
  }
}

bool RechargeShopItem::IsWelfareCard(const messages::RechargeInfo& offer) {
  // A present list makes a card, even an empty one.
  return (offer.__isset.oneResource && offer.OneResource()) ||
         (offer.__isset.twoResource && offer.TwoResource());
}

void RechargeShopItem::OnFunction() {
  if (!Response) return;
  if (!IsWelfareCard(*Response)) return PayForOffer(*Response);
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The callback holds the offer itself and nothing of the cell, so the card shows what was tapped
  // even if the shelves are rebuilt while the screen loads.
  Ptr<messages::RechargeInfo> offer = Response;
  screens->LoadAsync(WelfareCardView::kSceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>([offer](Ref<ui::IVTSceneViewer> shown) {
                       if (Ref<WelfareCardView> card = RefCast<WelfareCardView>(shown)) {
                         card->Init(offer);
                       }
                     }));
}

void RechargeShopItem::_OnFunction(int keyEvent) {
  (void)keyEvent;
  OnFunction();
}

void RechargeShopItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<RechargeShopItem>();
}

}  // namespace vt::bag
