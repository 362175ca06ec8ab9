/*
 * Shows how much the player still has to pay before a personal contact is offered, and opens the
 * contact pop-up once the amount is reached. The base class reads the goto message and calls
 * OnMessage, which starts listening to the paid amount; each value then arrives in OnPayGold. That
 * sets _isFull, which decides whether the contact key opens the pop-up or only gives a hint.
 */
#include "features/welfare/halls/lumo_super_vip_view.h"

#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"

namespace vt::welfare {
namespace {

using core::VTRefDataBaseExtension;
constexpr int8_t kHintShowType = 2;

}  // namespace

void LumoSuperVipView::_OnStart() {
  SuperVipContactView::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  // A goto message handed over before the first frame has shown its state already.
  if (!table || needPayCount) return;
  VTRefDataBaseExtension::SetVisible(*table, ContactPopup, false);
  VTRefDataBaseExtension::SetVisible(*table, ReachedPart, false);
}

void LumoSuperVipView::OnMessage(const Parsed& parsed) {
  // Until a message names the needed amount there is nothing to measure the payments against.
  if (parsed.fields >= 3) Listen();
  // Runs even for shorter messages; without an image id it does nothing.
  LoadImage(parsed);
}

// Recomputed from scratch on each call, so a later message with a higher amount can turn a reached
// state back into a missing one.
void LumoSuperVipView::OnPayGold(int32_t payGold) {
  Ref<core::IVTRefData> table = RefData();
  if (!needPayCount || !table) return;
  _isFull = Reached(*needPayCount, payGold);
  VTRefDataBaseExtension::SetVisible(*table, ReachedPart, _isFull);
  ui::VTRefDataExtension::SetText(
      *table, AmountLabel,
      _isFull ? app::ConstDict::Instance()->Get(kReachedText)
              : ui::components::ConstFormat(kMissingFormat, Missing(*needPayCount, payGold)));
}

void LumoSuperVipView::_OnFunction(int keyEvent) {
  Ref<core::IVTRefData> table = RefData();
  switch (keyEvent) {
    case ActionKey: return RunActionGoto();
    case ShowContactKey: return ShowContact();
    case ClosePopupKey:
      // Closing hides only the pop-up; _isFull stays, so it can be opened again.
      if (table) VTRefDataBaseExtension::SetVisible(*table, ContactPopup, false);
      return;
    default: break;
  }
}

void LumoSuperVipView::ShowContact() {
  Ref<core::IVTRefData> table = RefData();
  // Still false until a payment has been measured, so an early press gets the hint.
  if (_isFull) {
    if (table) VTRefDataBaseExtension::SetVisible(*table, ContactPopup, true);
    return;
  }
  resources::DialogMgr::Instance()->AddHint(app::ConstDict::Instance()->Get(kTooEarlyText), 0, 0,
                                            true, kHintShowType, 0);
}

void LumoSuperVipView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LumoSuperVipView>(ui::DescribeScreen<LumoSuperVipView>);
}

}  // namespace vt::welfare
