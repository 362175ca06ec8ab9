/*
 * Lets a player without a country pick one, joins it and moves on to the country hub. Opening the
 * view requests the list of countries, and the arriving record preselects the recommended one.
 * Country keys and that recommendation both go through setInfo, which stores the pick that the
 * confirm key later sends. Confirming plays an animation, sends the join and checks after a delay
 * whether the player now belongs to a country; the joining flag holds back further confirms
 * meanwhile.
 */
#include "features/clan/country/country_entrance_view.h"

#include "app/config/const_dict.h"
#include "engine/describe/component_registry.h"
#include "features/clan/country/country_ids.h"
#include "net/request_factory.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::clan {
namespace {

using ui::VTRefDataExtension;
constexpr int8_t kRecommended = 1;

void SendClan(int8_t reqType, int32_t clanId) {
  net::RequestFactory::SendClanRequest(reqType, clanId, nullptr, nullptr, 0, 0, 0, nullptr);
}

}  // namespace

void CountryEntranceView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  SendClan(CountryListReq, 0);
}

void CountryEntranceView::_OnInit() {
  const auto& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table || !record->ListClan()) return;
  for (const Ptr<messages::ClanInviteResponse>& entry : record->ListClan()) {
    // The first recommended entry wins. When none is recommended, selectionClanId stays 0 and the
    // confirm key does nothing until the player picks a country.
    if (!entry || entry->Recommend() != kRecommended) continue;
    // The toggles carry the country's id as their element id, so the id from the record finds its
    // toggle directly.
    if (table->Exist(entry->Clan_id())) {
      VTRefDataExtension::SetToggleValue(*table, entry->Clan_id(), true, false);
    }
    return setInfo(entry->Clan_id());
  }
}

void CountryEntranceView::setInfo(int32_t clanId) {
  // Stored before the checks, so the pick counts even while the list has not arrived and there is
  // no reward or figure to show yet.
  selectionClanId = clanId;
  const auto& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table || !record->ListClan()) return;
  for (const Ptr<messages::ClanInviteResponse>& entry : record->ListClan()) {
    if (!entry || entry->Clan_id() != clanId) continue;
    VTRefDataExtension::SetText(*table, AwardLabel, entry->Award().Str());
    VTRefDataExtension::SetTexture(*table, FigureTexture, entry->Icon(), kRoleHalfImage,
                                   Bind(this,
                                        [this] {
                                          // The animation starts from the texture's callback, so
                                          // it does not run on the previous figure. The table is
                                          // fetched anew because it may be gone by then.
                                          if (Ref<core::IVTRefData> t = RefData())
                                            VTRefDataExtension::StartAnimation(*t, FigureAnimation);
                                        }),
                                   kFigurePriority);
    return;
  }
}

void CountryEntranceView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    // A country's key is its id too, which is why the key can be handed to setInfo unchanged.
    case kFirstCountry:
    case kFirstCountry + 1:
    case kLastCountry: return setInfo(keyEvent);
    case ConfirmKey: return onSelection();
    case CloseKey: return OnBack();
    default: break;
  }
}

// The pick is confirmed once: the animation, the join, and two seconds later the hub.
void CountryEntranceView::onSelection() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || joining || selectionClanId == 0) return;
  // Set before the animation starts, so a second press during the animation or the wait cannot
  // send another join. It is cleared only when the player turns out to have no country.
  joining = true;
  // From its start, so that a pick after a refused one plays it again.
  VTRefDataExtension::StartAnimation(*table, ConfirmAnimation, false, true,
                                     Bind(this, &CountryEntranceView::Join));
}

void CountryEntranceView::Join() {
  SendClan(JoinCountryReq, selectionClanId);
  StartCoroutineWaitForSeconds(kCloseDelay, [this] {
    // A country that turned the lord away (its hint says so) leaves him without one: the
    // entrance stays for another pick rather than opening a hall that has nothing to show him.
    if (state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::clan) == 0) {
      joining = false;
      return;
    }
    // Read before OnBack closes the view; the steps after that use only this local copy and the
    // screen service, nothing of the view.
    const std::string command = app::ConstDict::Instance()->Get(kCountryHubCommand);
    OnBack();
    if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
      if (!command.empty()) screens->Goto(command, nullptr);
    }
  });
}

void CountryEntranceView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CountryEntranceView>([](engine::ComponentDescriber<CountryEntranceView>& d) {
    ui::DescribeScreen<CountryEntranceView>(d);
  });
}

}  // namespace vt::clan
