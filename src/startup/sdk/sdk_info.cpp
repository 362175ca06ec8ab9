/*
 * Turns the SDK's JSON text into the fields of the SDKInfo singleton, then answers questions from
 * those fields, the publisher record and the constant dictionary. Init and InitWithNet share one
 * parser, so a later text is laid over what an earlier one left. IsVerifyingSoftware steers many
 * answers: while it holds, fixed login values replace the fields, and review addresses are tried
 * first. Address and version lookups go from the most specific source to the most general and stop
 * at the first that applies. Since mPublisher selects the dictionary rows, the fields must be
 * filled before those lookups are asked.
 */
#include "startup/sdk/sdk_info.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "app/config/const_dict.h"
#include "app/config/vt_const.h"
#include "app/config/vt_device_info.h"
#include "app/config/vt_game_info.h"
#include "app/config/vt_user_info.h"
#include "app/paths/vt_l_const.h"
#include "app/vt_url_encoder.h"
#include "base/format.h"
#include "core/logging/x_logger.h"
#include "protocol/config/server_info.h"
#include "startup/sdk/client_log_helper.h"
#include "startup/update/version_manager.h"

namespace vt::startup {
namespace {

constexpr int kSdkInfoReadyLog = 50;

// The four-iterator form of std::equal also compares lengths, so "1.4" does not match "1.4.0" and
// neither view is read past its end.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // tolower is undefined for negative values, which a plain char can hold, hence the cast.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool NotEmpty(const protocol::String& text) {
  return !text.IsNull() && !text.Empty();
}

// A null text comes back as an empty one. Where a missing row must be told apart from an empty
// text, ask HasDictEntry first.
std::string DictText(int table, int32_t key) {
  protocol::String text = app::ConstDict::Instance()->GetStringDictValue(table, key);
  return text.IsNull() ? std::string() : text.Str();
}

bool HasDictEntry(int table, int32_t key) {
  Map<int32_t, protocol::String> dict = app::ConstDict::Instance()->GetStringDict(table);
  return dict && dict.ContainsKey(key);
}

// An endpoint with its first server address filled in, or empty.
std::string FirstAddress(const Ptr<data::VTURL>& url) {
  if (!url) return {};
  app::VTURL plain;
  plain.Url = url->Url().Str();
  if (url->__isset.address && url->Address()) {
    plain.Address = List<app::VTAddress>::Make();
    for (const Ptr<data::VTAddress>& address : url->Address()) {
      // Null entries are dropped, so position 0 below means the first address that exists: null,
      // A, B becomes A, B and A is used.
      if (address) plain.Address.Add(app::VTAddress{address->Ip().Str(), address->Port()});
    }
  }
  return app::VTURLEncoder::EncodeURL(plain, 0);
}

// Leaves out untouched and returns false for an absent or null member. A member of the wrong type,
// such as text where a number is read, throws from get.
template <class T>
bool Read(const nlohmann::json& json, const char* key, T& out) {
  auto found = json.find(key);
  if (found == json.end() || found->is_null()) return false;
  out = found->get<T>();
  return true;
}

}  // namespace

void SDKInfo::Init(std::string_view info) {
  core::XLogger::LogFormat("SDKInfo:::Init:::{0}", {std::string(info)});
  doInit(info);
  // Sent after doInit, so that the event carries the publisher just read and not the field's
  // earlier value.
  ClientLogHelper::SendLog(kSdkInfoReadyLog, mPublisher, app::VTUserInfo::GameServerId,
                           OpenUserId(), "");
}

void SDKInfo::InitWithNet(std::string_view info) {
  core::XLogger::LogFormat("SDKInfo:::InitWithNet:::{0}", {std::string(info)});
  doInit(info);
}

void SDKInfo::doInit(std::string_view info) {
  // An empty text is a valid answer with its own defaults, which differ from the member
  // initialisers: publisher 1 instead of 0, SDK login off instead of on. The extra data, package
  // name, zone and mCallSdkLoginType keep what they had.
  if (info.empty()) {
    mLoginReqType = 0;
    mUseSdkExitUI = false;
    mUseSdkMonitor = false;
    mEnableLogout = false;
    mDisableChannelSDK = false;
    mUseSdkLogin = false;
    mClientType = 11;
    mPublisher = 1;
    mLoginType = 1;
    mPayType = 10;
    return;
  }
  // Members are applied one by one, so a failure keeps those already read. With a Publisher given
  // as text, ClientType is taken, the throw is logged, and Publisher and all that follows keep
  // their old values.
  try {
    nlohmann::json json = nlohmann::json::parse(info);
    if (!json.is_object()) return;
    int number = 0;
    bool flag = false;
    std::string text;
    // Numbers count only when not 0, texts only when not empty; switches always (absent: off).
    if (Read(json, "ClientType", number) && number != 0) mClientType = static_cast<int8_t>(number);
    if (Read(json, "Publisher", number) && number != 0) mPublisher = number;
    if (Read(json, "LoginType", number) && number != 0) mLoginType = number;
    if (Read(json, "PayType", number) && number != 0) mPayType = number;
    mUseSdkLogin = Read(json, "UseSdkLogin", flag) && flag;
    // Read has to be tested before flag, because flag still holds the previous switch when this
    // one is absent. With UseSdkLogin true and no UseSdkExitUI, flag is true here but Read returns
    // false, so the switch goes off.
    mUseSdkExitUI = Read(json, "UseSdkExitUI", flag) && flag;
    if (Read(json, "ExtraData", text) && !text.empty()) mExtraData = text;
    if (Read(json, "LoginReqType", number) && number != 0) mLoginReqType = number;
    if (Read(json, "Oaid", text) && !text.empty()) mOAID = text;
    if (Read(json, "packageName", text) && !text.empty()) mPackageName = text;
    mUseSdkMonitor = Read(json, "UseSdkMonitor", flag) && flag;
    mEnableLogout = Read(json, "EnableLogout", flag) && flag;
    mDisableChannelSDK = Read(json, "DisableChannelSDK", flag) && flag;
    if (Read(json, "CallSdkLoginType", number) && number != 0) mCallSdkLoginType = number;
  } catch (...) {
    core::XLogger::LogException(std::current_exception(), "SDKInfo");
  }
}

std::string SDKInfo::ClientVersion() const {
  return app::VTBaseVersion::ClientVersion;
}
std::string SDKInfo::ClientApplicationVersion() const {
  return app::VTBaseVersion::ClientVersion;
}
std::string SDKInfo::ScriptVersion() const {
  return app::VTBaseVersion::SvnVersionCode;
}

int32_t SDKInfo::LoginType() const {
  return IsVerifyingSoftware() ? 1 : mLoginType;
}
bool SDKInfo::UseSdkLogin() const {
  return IsVerifyingSoftware() ? false : mUseSdkLogin;
}
int32_t SDKInfo::Zone() const {
  return IsVerifyingSoftware() ? 0 : mZone;
}
int32_t SDKInfo::LoginReqType() const {
  return IsVerifyingSoftware() ? 1 : mLoginReqType;
}
// Differs from LoginReqType when SDK login is off: with mUseSdkLogin false and mLoginReqType 7,
// that one returns 7 and this one 1.
int32_t SDKInfo::GetLoginReqType() const {
  if (IsVerifyingSoftware() || !mUseSdkLogin) return 1;
  return mLoginReqType;
}

std::string SDKInfo::PackageName() const {
  return mPackageName.empty() ? app::VTBaseVersion::PackageName : mPackageName;
}

std::string SDKInfo::OpenUserId() const {
  if (!mOpenUserId.empty()) return mOpenUserId;
  return app::VTDeviceInfo::DeviceUniqueIdentifier();
}

int32_t SDKInfo::LoginBackgroundId() const {
  return app::VTBaseVersion::LoginBackgroundId;
}
int32_t SDKInfo::LoadingBackgroundId() const {
  return app::VTBaseVersion::LoadingBackgroundId;
}
int32_t SDKInfo::LogoId() const {
  return app::VTBaseVersion::LogoId;
}
int32_t SDKInfo::OldABFolder() const {
  return app::VTBaseVersion::OldABFolder;
}

bool SDKInfo::IsVerifyingSoftware() {
  std::string review;
  if (const Ptr<data::VTPublisherInfo>& publisher = app::VTGameInfo::PublisherExtraInfo()) {
    // A publisher record decides alone: without a review version in it the answer is false, and
    // the dictionary is not asked.
    if (!NotEmpty(publisher->VerifingVersion())) return false;
    review = publisher->VerifingVersion().Str();
  } else {
    review = DictText(kReviewVersionByPublisher, Instance()->mPublisher);
    if (review.empty()) return false;
  }
  return EqualsIgnoreCase(review, app::VTBaseVersion::ClientVersion);
}

bool SDKInfo::IsSelfPublisher() {
  return Instance()->mPublisher < 1000;
}
// Tests the last two digits: 1005 and 2305 qualify, 1050 does not.
bool SDKInfo::IsRILKPublisher() {
  return Instance()->mPublisher % 100 == 5;
}

std::string SDKInfo::GetClientVersion() {
  protocol::String configuration = VersionManager::Instance()->Version();
  // A null configuration version leaves its part blank, as in V1.4.0_S88_C_R12.
  return Format(
      S_ClientVersion, app::VTBaseVersion::ClientVersion, app::VTBaseVersion::SvnVersionCode,
      configuration.IsNull() ? "" : configuration.Str(), app::VTLConst::GetAssetBundleVersion());
}

std::string SDKInfo::GetSoftwareVersion() {
  const Ptr<data::VTPublisherInfo>& publisher = app::VTGameInfo::PublisherExtraInfo();
  if (publisher && NotEmpty(publisher->ISBN())) return publisher->ISBN().Str();
  // Under review the dictionary text is withheld; only the number from the publisher record,
  // returned above, is still shown.
  if (IsVerifyingSoftware()) return {};
  const int32_t id = Instance()->mPublisher;
  // Tries the publisher, then its thousand, then the common row 0: 2315 looks up 2315, 2000 and 0.
  // A row that exists with an empty text ends the search too.
  for (int32_t key : {id, id / 1000 * 1000, 0}) {
    if (HasDictEntry(kSoftwareVersionByPublisher, key)) {
      return DictText(kSoftwareVersionByPublisher, key);
    }
  }
  return {};
}

int32_t SDKInfo::GetPayState() {
  return app::ConstDict::Instance()->GetI32DictValue(kPayStateByPublisher, Instance()->mPublisher,
                                                     1);
}

std::string SDKInfo::GetPayOrderURL() {
  const bool review = IsVerifyingSoftware();
  Ptr<data::VTURLItem> reviewRecord = app::VTGameInfo::VerfingURL();
  // A review record without a pay-order endpoint does not end the search; the regular record is
  // tried next, even under review.
  if (review && reviewRecord && reviewRecord->PayOrder()) {
    return FirstAddress(reviewRecord->PayOrder());
  }
  Ptr<data::VTURLItem> record = app::VTGameInfo::URL();
  // An endpoint that is present settles the answer, even if its encoded address turns out empty.
  if (record && record->PayOrder()) return FirstAddress(record->PayOrder());
  if (const Ptr<data::VTPublisherInfo>& publisher = app::VTGameInfo::PublisherExtraInfo()) {
    const protocol::String& address =
        review ? publisher->VerifingPayOrderURL() : publisher->PayOrderURL();
    if (NotEmpty(address)) return address.Str();
  }
  // The last resort is the table for the current mode: the publisher's own row, else row 0.
  const int table = review ? kReviewPayOrderUrlByPublisher : kPayOrderUrlByPublisher;
  if (HasDictEntry(table, Instance()->mPublisher)) return DictText(table, Instance()->mPublisher);
  return DictText(table, 0);
}

// Same order as GetPayOrderURL, but the publisher record has one address for both modes and no
// dictionary table follows it.
std::string SDKInfo::GetAgreementURL() {
  Ptr<data::VTURLItem> reviewRecord = app::VTGameInfo::VerfingURL();
  if (IsVerifyingSoftware() && reviewRecord && reviewRecord->Agreement()) {
    return FirstAddress(reviewRecord->Agreement());
  }
  Ptr<data::VTURLItem> record = app::VTGameInfo::URL();
  if (record && record->Agreement()) return FirstAddress(record->Agreement());
  if (const Ptr<data::VTPublisherInfo>& publisher = app::VTGameInfo::PublisherExtraInfo()) {
    if (NotEmpty(publisher->AgreementURL())) return publisher->AgreementURL().Str();
  }
  return {};
}

}  // namespace vt::startup
