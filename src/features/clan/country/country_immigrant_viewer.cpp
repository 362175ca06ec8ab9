/*
 * Lets the player pick another country and asks the server to move there. Init hides the player's
 * own country, a pick is kept in currentClanId and enables the confirm button, and OnFunction
 * sends the request and closes the screen. A currentClanId of 0 means no pick, which works because
 * country ids start at 1.
 */
#include "features/clan/country/country_immigrant_viewer.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/clan/country/country_ids.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::clan {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

void CountryImmigrantViewer::Init(int32_t selfClanId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A player of country 2 is left with 1 and 3. The grid is laid out again after the loop, once
  // the visible entries are settled.
  for (int32_t clan = kFirstCountry; clan <= kLastCountry; ++clan) {
    if (table->Exist(clan)) VTRefDataBaseExtension::SetVisible(*table, clan, clan != selfClanId);
  }
  VTRefDataExtension::Reposition(*table, CountryGrid);
  VTRefDataExtension::SetButtonState(*table, ConfirmButton, ui::VTUITriggerState::ShowButDisable);
}

// Until a country is picked the key shows disabled, whoever opened the screen.
void CountryImmigrantViewer::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  if (Ref<core::IVTRefData> table = RefData()) {
    // A pick made before this runs keeps the button enabled.
    if (currentClanId == 0)
      VTRefDataExtension::SetButtonState(*table, ConfirmButton,
                                         ui::VTUITriggerState::ShowButDisable);
  }
}

void CountryImmigrantViewer::OnSelectCountry(int32_t clanId) {
  currentClanId = clanId;
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetButtonState(*table, ConfirmButton, ui::VTUITriggerState::Normal);
}

void CountryImmigrantViewer::_OnFunction(int keyEvent) {
  // Keys 1 to 3 are the country ids themselves, so key 3 picks country 3; every other key goes on
  // to OnFunction, which closes the screen.
  if (keyEvent >= kFirstCountry && keyEvent <= kLastCountry) return OnSelectCountry(keyEvent);
  OnFunction(keyEvent);
}

// A disabled confirm button reaches here too; without a pick nothing is asked for.
void CountryImmigrantViewer::OnFunction(int code) {
  if (code == ConfirmKey && currentClanId != 0) {
    net::RequestFactory::SendClanRequest(MoveCountryReq, currentClanId, nullptr, nullptr, 0, 0, 0,
                                         nullptr);
  }
  OnBack();
}

void CountryImmigrantViewer::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CountryImmigrantViewer>(ui::DescribeScreen<CountryImmigrantViewer>);
}

}  // namespace vt::clan
