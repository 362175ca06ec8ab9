/*
 * Shows the two reward blocks of one offer and pays for it on the buy key. Init must supply the
 * offer first; until then the buy key does nothing.
 */
#include "features/bag/recharge/welfare_card_view.h"

#include "engine/describe/component_registry.h"
#include "features/bag/recharge/recharge_shop_panel.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::bag {

void WelfareCardView::Init(const Ptr<messages::RechargeInfo>& rechargeInfo) {
  Response = rechargeInfo;
  Ref<core::IVTRefData> table = RefData();
  if (!rechargeInfo || !table) return;
  const messages::RechargeInfo& offer = *rechargeInfo;
  if (table->Exist(OneDescLabel)) {
    ui::VTRefDataExtension::SetText(*table, OneDescLabel, offer.OneDesc().Str());
  }
  if (table->Exist(TwoDescLabel)) {
    ui::VTRefDataExtension::SetText(*table, TwoDescLabel, offer.TwoDesc().Str());
  }
  // The scale is set before Show because RewardList applies it only once, when its cells arrive. A
  // null reward list builds an empty block.
  oneRewards.itemScale = twoRewards.itemScale = kRewardScale;
  oneRewards.Show(*this, *table, OneRewardMount, offer.OneResource());
  twoRewards.Show(*this, *table, TwoRewardMount, offer.TwoResource());
}

// Paying leaves the screen open; only the close key goes back.
void WelfareCardView::OnFunction() {
  if (Response) PayForOffer(*Response);
}

void WelfareCardView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CloseKey: return OnBack();
    case BuyKey: return OnFunction();
    default: break;
  }
}

void WelfareCardView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<WelfareCardView>(ui::DescribeScreen<WelfareCardView>);
}

}  // namespace vt::bag
