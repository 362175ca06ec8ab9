/*
 * Chooses the server address record for the client and lays the program's own server settings over
 * it. Load() settles a row number from the publisher's information, the constant dictionary or the
 * table's default and keeps it in id_. Choose() loads the table if needed, tries the review, zone
 * and publisher records, and turns to id_ only after them.
 */
#include "startup/tables/url_mgr.h"

#include "app/config/const_dict.h"
#include "app/config/vt_device_info.h"
#include "app/config/vt_game_info.h"
#include "core/logging/x_logger.h"
#include "startup/boot/vt_start_settings.h"
#include "startup/sdk/sdk_info.h"

namespace vt::startup {

int32_t URLMgr::DefaultId() {
  // Gives 0 both when the table is missing and when its data did not set the field.
  const Ptr<data::VTURLItemList>& table = _Data();
  return table && table->__isset.defaultId ? table->DefaultId() : 0;
}

void URLMgr::Load() {
  DefaultThriftDictDataManager::Load();
  const bool underReview = SDKInfo::IsVerifyingSoftware();
  // In the steps below 0 means that no row has been chosen yet, so a reload must start from it.
  id_ = 0;
  if (const Ptr<data::VTPublisherInfo>& publisher = app::VTGameInfo::PublisherExtraInfo()) {
    id_ = underReview ? publisher->VerifingURLID() : publisher->URLID();
  }
  if (id_ == 0) {
    // For example, with URLID 0 and a dictionary entry of 210 for this publisher, id_ becomes 210;
    // without the entry it becomes the default id.
    id_ = app::ConstDict::Instance()->GetI32DictValue(
        underReview ? kReviewUrlIdByPublisher : kUrlIdByPublisher, SDKInfo::Instance()->mPublisher,
        0);
    if (id_ == 0) id_ = DefaultId();
  }
  // Comes last, so that it replaces whatever row the steps above found.
  if (app::VTDeviceInfo::IsEnableJanaeseLanguage()) id_ = kJapaneseRow;
  core::XLogger::LogFormat("URL ID =[{0}] / [{1}]", {id_, DefaultId()});
}

namespace {

Ptr<data::VTAddress> Address(const std::string& host, int32_t port) {
  auto address = MakePtr<data::VTAddress>();
  address->SetIp(host);
  address->SetPort(port);
  return address;
}

// The single new address replaces the endpoint's whole list; an endpoint the record lacks is
// skipped.
void UseAddress(const Ptr<data::VTURL>& endpoint, const Ptr<data::VTAddress>& address) {
  if (!endpoint) return;
  auto addresses = List<Ptr<data::VTAddress>>::Make();
  addresses.Add(address);
  endpoint->SetAddress(addresses);
}

// Servers named by the program's settings take the place of the record's own: the login server,
// and the base address of every HTTP endpoint (the record's templates put the address first).
Ptr<data::VTURLItem> WithStartSettings(Ptr<data::VTURLItem> record) {
  // The addresses are changed in the record behind the pointer, not in a copy. Doing so again with
  // the same settings gives the same result.
  const startup::VTStartSettings& settings = startup::VTStartSettings::Current();
  if (!record) return record;
  if (settings.HasLoginServer()) {
    UseAddress(record->Login(), Address(settings.loginHost, settings.loginPort));
  }
  if (!settings.httpBaseUrl.empty()) {
    Ptr<data::VTAddress> base = Address(settings.httpBaseUrl, 0);
    for (const Ptr<data::VTURL>& endpoint :
         {record->AppInfo(), record->Agreement(), record->Announcement(), record->AppInfoV2(),
          record->PayOrder(), record->AgreementV2(), record->AppInfoV3(), record->Md5Info(),
          record->WebglRoot(), record->ExtendInfo()}) {
      UseAddress(endpoint, base);
    }
  }
  return record;
}

}  // namespace

Ptr<data::VTURLItem> URLMgr::Current() {
  return WithStartSettings(Choose());
}

Ptr<data::VTURLItem> URLMgr::Choose() {
  if (!_Data()) Load();
  const bool underReview = SDKInfo::IsVerifyingSoftware();
  const int32_t zone = SDKInfo::Instance()->Zone();
  core::XLogger::LogFormat("URL ID =[{0}] / DefaultId=[{1}] / Zone=[{2}] IsVerifying=[{3}]",
                           {id_, DefaultId(), zone, underReview});
  if (underReview) {
    // Without a review record the choice goes on as it does outside review.
    if (Ptr<data::VTURLItem> review = app::VTGameInfo::VerfingURL()) return review;
  }
  // A zone of 0 or below names no row, and a zone the table does not have falls through to the
  // next choice.
  if (zone > 0) {
    if (Ptr<data::VTURLItem> row = GetItem(zone)) return row;
  }
  // The publisher's own record would hide the row Load() put in id_, so it is passed over when
  // Japanese is enabled.
  if (!app::VTDeviceInfo::IsEnableJanaeseLanguage()) {
    if (Ptr<data::VTURLItem> own = app::VTGameInfo::URL()) return own;
  }
  if (Ptr<data::VTURLItem> row = GetItem(id_)) return row;
  return GetItem(kFallbackRow);
}

}  // namespace vt::startup
