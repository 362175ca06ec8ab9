/*
 * Shows a privilege card's offer and starts its purchase. _OnInit fills the description lines,
 * rewards, buy button and price from the bound record, greying the price and disabling the button
 * once the card is owned. Key events then lead either to OnFunction, which hands the record's
 * price and id to the pay service, or back out of the screen.
 */
#include "features/bag/recharge/privilege_card_view.h"

#include <string>

#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::bag {
namespace {

using messages::VTQ_PrivilegeCardResponse;
using ui::VTRefDataExtension;
constexpr int32_t kNoShop = 0;
const glm::vec4 kOwnedGrey{0.5f, 0.5f, 0.5f, 1.f};

}  // namespace

void PrivilegeCardView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<VTQ_PrivilegeCardResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  // Only a record of type CardOffer is drawn; any other leaves the template as it stands.
  if (!record || !table || record->RespType() != CardOffer) return;
  if (record->__isset.descList && record->DescList()) {
    VTRefDataExtension::UpdateListRef<ui::UILabel, protocol::String>(
        *table, LineList, LineTemplate, labls, record->DescList(),
        [](ui::UILabel& label, const protocol::String& line) {
          label.SetTextProperty(line.Str());
          label.Object().SetActive(true);
        },
        nullptr, nullptr, true);
  }
  if (record->__isset.award && record->Award()) {
    rewards.itemScale = kRewardScale;
    rewards.Show(*this, *table, RewardMount, record->Award());
  }
  // Any state other than 0 counts as owned.
  const bool owned = record->State() != 0;
  if (table->Exist(BuyButton)) {
    VTRefDataExtension::SetButtonState(
        *table, BuyButton,
        owned ? ui::VTUITriggerState::ShowButDisable : ui::VTUITriggerState::Normal);
  }
  const std::string price = record->PriceStr().Str();
  // Leaves the price labels untouched when there is no text. Binding added below this point would
  // be skipped as well.
  if (price.empty()) return;
  const size_t split = price.find(kPriceSeparator);
  auto fill = [&table, owned](int id, const std::string& text) {
    if (!table->Exist(id)) return;
    VTRefDataExtension::SetText(*table, id, text);
    if (owned) VTRefDataExtension::SetColor(*table, id, kOwnedGrey);
  };
  // With the separator at index 2, the first label gets characters 0 and 1 and the second starts
  // at index 3. Without a separator, split is npos, so substr returns the whole text and the
  // second label is not written.
  fill(PriceLabel, price.substr(0, split));
  if (split != std::string::npos) fill(SecondPriceLabel, price.substr(split + 1));
}

// Does nothing without a record or a registered pay service.
void PrivilegeCardView::OnFunction() {
  const Ptr<VTQ_PrivilegeCardResponse>& record = VTThriftData();
  if (!record) return;
  if (auto pay = core::VTServices::Find<ui::IPayService>()) {
    pay->Recharge(record->Price(), record->Id(), kNoShop);
  }
}

void PrivilegeCardView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case BuyKey: return OnFunction();
    case CloseKey: return OnBack();
    default: break;
  }
}

void PrivilegeCardView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<PrivilegeCardView>(ui::DescribeScreen<PrivilegeCardView>);
}

}  // namespace vt::bag
