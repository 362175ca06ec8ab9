/*
 * Fills the card of a seat's holder once and turns its buttons into actions. Init keeps the
 * holder's user id and writes the labels; OnFunction later needs that id to open the player card
 * or to hand a key and the id to OnAction, which the opener sets.
 */
#include "features/clan/officials/satrap_info_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "engine/describe/component_registry.h"
#include "features/clan/country/typed_text.h"
#include "features/clan/officials/seat_actions.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/view_utils.h"

namespace vt::clan {
namespace {

using ui::VTRefDataExtension;
using ui::VTUITriggerState;

}  // namespace

void SatrapInfoView::Init(const Ptr<messages::ClanPointOfficialPosition>& seat, int32_t time) {
  if (!seat || !seat->ClanPointOfficialInfo()) return;
  const messages::ClanPointOfficialInfo& holder = *seat->ClanPointOfficialInfo();
  // Kept before the table check, so the keys work even when there is no table to write to.
  _userId = holder.UserId();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto& t = *table;
  // Both conditions must hold: a cabinet rank of 1 to 3 and a point of the player's clan.
  // Otherwise the buttons stay visible but disabled.
  const VTUITriggerState manage = IsCabinetManager() && IsOwnClanPoint(seat->Point_id())
                                      ? VTUITriggerState::Normal
                                      : VTUITriggerState::ShowButDisable;
  VTRefDataExtension::SetButtonState(t, ReplaceButton, manage);
  VTRefDataExtension::SetButtonState(t, DismissButton, manage);
  VTRefDataExtension::SetText(t, TitleLabel, seat->OfficialName().Str());
  // The holder's name stands as he typed it.
  SetTypedText(t, NameLabel, holder.Name().Str());
  VTRefDataExtension::SetText(t, PowerLabel, std::to_string(holder.EfficacyNum()));
  VTRefDataExtension::SetText(t, GoldLabel, ui::components::ConstFormat(kGoldText, holder.Gold()));
  VTRefDataExtension::SetText(t, ProtectionLabel,
                              time < 1 ? app::ConstDict::Instance()->Get(kNoProtectionText)
                                       : app::Utils::GetTimeResidue(time, true));
}

void SatrapInfoView::OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) return OnBack();
  // Without a holder from Init, closing is the one key that still works.
  if (!_userId) return;
  if (keyEvent == PlayerCardKey) return ui::ViewUtils::OpenPlayerInfoView(*_userId, true);
  // Replace (7) and dismiss (8) go out unchanged and match the HolderAction codes.
  if (OnAction) OnAction(keyEvent, *_userId);
}

void SatrapInfoView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SatrapInfoView>(
      [](engine::ComponentDescriber<SatrapInfoView>& d) { ui::DescribeScreen(d); });
}

}  // namespace vt::clan
