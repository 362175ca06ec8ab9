/*
 * Connects the generals feature to the rest of the client in one call to Install. It registers the
 * screen services, gives the detail screen its way to open a star result, installs the handler for
 * swap answers and describes the feature's components to the registry. Swap answers are passed on
 * as game events, so the network side holds no pointer to a screen and an answer with no listener
 * goes unheard.
 */
#include "features/generals/generals_install.h"

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "engine/describe/component_registry.h"
#include "features/generals/combine/general_combine_panel.h"
#include "features/generals/consume/general_consume_panel.h"
#include "features/generals/finder/find_item_list_view.h"
#include "features/generals/finder/find_item_view.h"
#include "features/generals/finder/find_view.h"
#include "features/generals/general_screens.h"
#include "features/generals/hub/general_information_view.h"
#include "features/generals/levelup/general_upgrade_dialog.h"
#include "features/generals/levelup/vtq_exp_book_item.h"
#include "features/generals/levelup/vtq_general_upgrade_page.h"
#include "features/generals/not_own/general_not_own_desc_item.h"
#include "features/generals/not_own/vt_general_find_page_comp.h"
#include "features/generals/not_own/vt_general_not_own_view.h"
#include "features/generals/pages/biography/general_biography_view.h"
#include "features/generals/pages/pages_install.h"
#include "features/generals/roster/vt_general_list_view.h"
#include "features/generals/star_level_up/general_star_component.h"
#include "features/generals/star_level_up/vt_general_upgrade_star_page_comp.h"
#include "features/generals/star_level_up/vtq_general_upgrade_star_success_tip.h"
#include "features/generals/swap/swap_install.h"
#include "features/generals/weapons/general_equip_component.h"
#include "features/generals/weapons/general_equip_item.h"
#include "features/generals/weapons/general_weapon_info_view.h"
#include "features/generals/weapons/general_weapon_upgrade_view.h"
#include "features/generals/weapons/vtq_general_equipment_page.h"
#include "features/generals/weapons/vtq_general_inventory_item.h"
#include "net/response_case_registry.h"
#include "protocol/general/ranking_and_swap.h"
#include "protocol/message_ids.h"

namespace vt::generals {
namespace {

constexpr auto kSwapAnswer = static_cast<int16_t>(messages::ResponseId::GeneralSwap);
constexpr std::string_view kGenerals = "generals";

// A swap answer reaches the detail screen, and through it the swap view, as a game event.
void OnSwapAnswer(const net::ResponseWrapperPtr& rw) {
  // The answer travels as parameter 0. GeneralInformationView::OnSwapAnswer reads it back as a Ptr
  // to VTQ_GeneralSwapResponse, so the type sent here and the type read there must change
  // together.
  app::GameEventManager::Instance()->Dispatch(
      app::GameEventConst::GENERAL_SWAP,
      app::MakeInput(rw->As<messages::VTQ_GeneralSwapResponse>()));
}

}  // namespace

void Install(engine::ComponentRegistry& registry) {
  InstallScreenServices();
  // The hub reaches the result view through this pointer. While it is null, OpenResult does
  // nothing and star results handled by the hub are not shown.
  GeneralInformationView::openWeaponResult = &GeneralWeaponUpgradeView::Open;
  // The listed cases are the values on which the hub's OnSwapAnswer switches. A further case needs
  // an entry in both places: added here alone, it would be dispatched and then end in the default
  // branch there.
  net::ResponseCaseRegistry::Instance()->Install(
      kSwapAnswer, kGenerals,
      {GeneralInformationView::SwapCandidates, GeneralInformationView::SwapList,
       GeneralInformationView::SwapDone},
      OnSwapAnswer);
  // From here on, each type hands its own description to the registry, and InstallSwap and
  // InstallPages take the same registry for their groups. A component class added to the feature
  // needs a call here or in one of those two.
  VTGeneralListView::Describe(registry);
  InstallSwap(registry);
  GeneralInformationView::Describe(registry);
  VTQGeneralUpgradePage::Describe(registry);
  VTQExpBookItem::Describe(registry);
  GeneralUpgradeDialog::Describe(registry);
  VTGeneralUpgradeStarPageComp::Describe(registry);
  VTGeneralNotOwnView::Describe(registry);
  VTGeneralFindPageComp::Describe(registry);
  GeneralNotOwnDescItem::Describe(registry);
  GeneralWeaponUpgradeView::Describe(registry);
  GeneralWeaponInfoView::Describe(registry);
  GeneralEquipItem::Describe(registry);
  GeneralEquipComponent::Describe(registry);
  VTQGeneralEquipmentPage::Describe(registry);
  VTQGeneralInventoryItem::Describe(registry);
  VTQGeneralInventoryMiniItem::Describe(registry);
  GeneralStarComponent::Describe(registry);
  VTQUpgradeStarGeneralInfo::Describe(registry);
  VTQGeneralUpgradeStarSuccessTip::Describe(registry);
  GeneralCombinePanel::Describe(registry);
  GeneralConsumePanel::Describe(registry);
  GeneralBiographyView::Describe(registry);
  FindView::Describe(registry);
  FindItemListView::Describe(registry);
  FindItemView::Describe(registry);
  InstallPages(registry);
}

}  // namespace vt::generals
