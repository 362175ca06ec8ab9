/*
 * Prepares two reward lists and one action button, then keeps the button in step with the state in
 * the server's record. _OnAwake sets scale, template, pivot and padding, because _OnInit calls
 * Show on the lists and those values have to be in place by then. A press passes from _OnFunction
 * to OnFunction, which reads the record's state again to choose between opening the recharge,
 * claiming and doing nothing. The second and third screens inherit this flow under their own scene
 * ids.
 */
#include "features/bag/recharge/first_recharge_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "base/numbers.h"
#include "engine/describe/component_registry.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::bag {
namespace {

using messages::VTQ_FirstChargeResponse;
using ui::VTRefDataExtension;

}  // namespace

void FirstRechargeView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  ReadPadding();
  rewards.itemScale = kRewardScale;
  rewards.cellTemplate = kRewardCellTemplate;
  rewards.pivot = ui::Pivot::TopRight;
  secondRewards.itemScale = kExtraRewardScale;
  // The offer's texts name no reward: each cell names its own.
  rewards.named = true;
  secondRewards.named = true;
}

// Turns a text such as "12,-4" into the vector (12, -4). Both halves must parse: without a table,
// a comma or two numbers the method returns before its first assignment, so tabPadding and the
// list's padding keep their values.
void FirstRechargeView::ReadPadding() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const std::string text = table->GetElement<std::string>(SecondPaddingValue);
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return;
  const std::optional<double> x = TryParseDouble(text.substr(0, comma));
  const std::optional<double> y = TryParseDouble(text.substr(comma + 1));
  if (!x || !y) return;
  tabPadding = glm::vec2(static_cast<float>(*x), static_cast<float>(*y));
  secondRewards.itemPadding = tabPadding;
}

void FirstRechargeView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<VTQ_FirstChargeResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  // An Offer fills the lists and goes on to the button, a Button answer goes straight to the
  // button, and other types change nothing. An award field that is unset or null skips its list's
  // Show.
  if (record->RespType() == Offer) {
    if (record->__isset.awards && record->Awards()) {
      rewards.Show(*this, *table, RewardMount, record->Awards());
    }
    if (record->__isset.awards2 && record->Awards2()) {
      secondRewards.Show(*this, *table, SecondRewardMount, record->Awards2());
    }
  } else if (record->RespType() != Button) {
    return;
  }
  if (!table->Exist(ActionButton)) return;
  // State 0 gives a normal button with text 6119, state 1 a normal one with 6009, and state 2 a
  // disabled one with 6010.
  const int8_t state = record->State();
  VTRefDataExtension::SetButtonState(
      *table, ActionButton,
      state == Claimed ? ui::VTUITriggerState::ShowButDisable : ui::VTUITriggerState::Normal);
  const int32_t text =
      state == NotClaimable ? kRechargeText : (state == Claimable ? kClaimText : kClaimedText);
  VTRefDataExtension::SetButtonText(*table, ActionButton, app::ConstDict::Instance()->Get(text));
}

void FirstRechargeView::OnFunction() {
  const Ptr<VTQ_FirstChargeResponse>& record = VTThriftData();
  if (!record) return;
  switch (record->State()) {
    case NotClaimable: {
      const std::string cmd = record->Cmd().Str();
      if (cmd.empty()) return;
      if (auto screens = ui::Service<ui::IScreenManager>()) screens->Goto(cmd, nullptr);
      return;
    }
    case Claimable: {
      // The id is read and the request sent while the screen is still open; closing comes next,
      // and the hub's animation is dispatched last.
      const int32_t id = record->Id();
      net::RequestFactory::SendVTQ_FirstChargeRequest(Claim, id);
      OnClose();
      app::GameEventManager::Instance()->Dispatch(app::GameEventConst::MAINUI_CUSTOM_ANIMATION,
                                                  app::MakeInput(kHubRewardPart));
      return;
    }
    default: break;
  }
}

void FirstRechargeView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ActionKey: return OnFunction();
    case CloseKey: return OnBack();
    default: break;
  }
}

void FirstRechargeView::Describe(engine::ComponentRegistry& registry) {
  // One call registers all three screens, since the registry is handed on to the other two.
  registry.Register<FirstRechargeView>(ui::DescribeScreen<FirstRechargeView>);
  SecondRechargeView::Describe(registry);
  ThirdRechargeView::Describe(registry);
}

void SecondRechargeView::_OnAwake() {
  FirstRechargeView::_OnAwake();
  ReadPadding();
}

void SecondRechargeView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SecondRechargeView>(ui::DescribeScreen<SecondRechargeView>);
}

void ThirdRechargeView::_OnAwake() {
  FirstRechargeView::_OnAwake();
  ReadPadding();
}

void ThirdRechargeView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ThirdRechargeView>(ui::DescribeScreen<ThirdRechargeView>);
}

}  // namespace vt::bag
