/*
 * Holds process-wide facts about the build and turns the publisher's information into switches.
 * Data enters through SetAppInfo, which deciphers the extra text of the application information,
 * parses it as JSON and hands it to SetPublisherExtraInfo; that one keeps it and passes two
 * settings on to the SDK service. The getters read the kept record afresh, so a value read before
 * it arrives is a default and can change later. While the SDK reports a review, a few of them
 * answer differently.
 */
#include "app/config/vt_game_info.h"

#include <algorithm>
#include <cctype>

#include "app/config/vt_const.h"
#include "app/paths/vt_l_const.h"
#include "app/platform/app_platform.h"
#include "app/services/app_services.h"
#include "app/vt_url_encoder.h"
#include "base/file_io.h"
#include "core/lifecycle/vt_configure.h"
#include "core/logging/x_logger.h"
#include "core/serialize/vt_serialize.h"
#include "core/settings/deployment_settings.h"
#include "core/utility/security.h"
#include "core/utility/vt_utility.h"
#include "engine/platform/http_client.h"
#include "protocol/config/server_info.h"

namespace vt::app {
namespace {

// The text as the boolean true: "true" in any letter case, white space around it allowed.
bool ParsesAsTrue(std::string_view text) {
  // The cast to unsigned char is needed because std::isspace is undefined for negative char
  // values, which bytes above 127 can be.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  // With the ends trimmed, a padded "True" becomes "true" and matches; "1" or "yes" does not.
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == "true";
}

bool NotEmpty(const protocol::String& text) {
  return !text.IsNull() && !text.Empty();
}

std::string ClientVersion() {
  Ptr<ISdkInfo> sdk = FindService<ISdkInfo>();
  std::string version = sdk ? sdk->ClientVersion() : std::string();
  return version.empty() ? VTBaseVersion::ClientVersion : version;
}

// The concrete addresses of an endpoint record.
List<std::string> Expand(const data::VTURL& url) {
  VTURL plain;
  plain.Url = url.Url().Str();
  if (url.__isset.address && url.Address()) {
    plain.Address = List<VTAddress>::Make();
    for (const Ptr<data::VTAddress>& address : url.Address()) {
      if (!address) continue;
      plain.Address.Add(VTAddress{address->Ip().Str(), address->Port()});
    }
  }
  return VTURLEncoder::ParseURL(plain);
}

}  // namespace

// A debug build answers true before the cache is looked at. Otherwise testTag goes from 0 (not
// looked yet) to 1 or -1 on the first call, so a debug file added later has no effect until a
// restart.
bool VTGameInfo::IsTest() {
  if (AppPlatform::Parts().debugBuild) return true;
  if (testTag == 0) {
    // Set before the read, so that a failed read, an empty file or any other text is remembered as
    // no.
    testTag = -1;
    std::string path = VTLConst::DownloadRootPath() + "/" + kDebugFile;
    std::optional<std::string> text = TryReadFile(path);
    if (text && !text->empty() && ParsesAsTrue(*text)) testTag = 1;
  }
  return testTag == 1;
}

// Gives "p5". The tag is made a string first, because adding an int to a char would add numbers.
std::string VTGameInfo::ConfigurationMainVersion() {
  return std::string(1, VersionTag_Production) + std::to_string(MainVersionCode);
}

std::string VTGameInfo::EncryKey() {
  return core::VTConfigure::ProjectNickName() + core::Deployment().publisherInfoKeySuffix;
}

// The application information is replaced on each call, but its extra text is deciphered only
// while no publisher information is held. If deciphering or parsing fails, the error is logged,
// the new application information stays and the switches keep their defaults; the next call tries
// again.
void VTGameInfo::SetAppInfo(Ptr<data::VTAPPInfo> value) {
  appInfo = std::move(value);
  if (!appInfo || !NotEmpty(appInfo->ExtraInfo()) || publisherExtraInfo) return;
  try {
    std::optional<std::string> json =
        core::VTUtility::DesDecrypt(appInfo->ExtraInfo().View(), EncryKey());
    if (!json) throw ArgumentError("the publisher information does not decipher");
    auto info = core::JsonCodec<Ptr<data::VTPublisherInfo>>::Read(*json);
    SetPublisherExtraInfo(std::move(info));
  } catch (...) {
    core::XLogger::LogException(std::current_exception());
  }
}

// Replaces the held record without a check; the test for one already held is in SetAppInfo. Null
// clears it and leaves the SDK as it is.
void VTGameInfo::SetPublisherExtraInfo(Ptr<data::VTPublisherInfo> value) {
  publisherExtraInfo = std::move(value);
  if (!publisherExtraInfo) return;
  Ptr<ISdkInfo> sdk = FindService<ISdkInfo>();
  if (NotEmpty(publisherExtraInfo->SdkInfo()) && sdk) {
    sdk->InitWithNet(publisherExtraInfo->SdkInfo().View());
  }
  // Passed on only when the field was sent, so that an absent field does not overwrite the SDK's
  // own setting with a default.
  if (publisherExtraInfo->__isset.disableChannelSDK && sdk) {
    sdk->SetDisableChannelSDK(publisherExtraInfo->DisableChannelSDK());
  }
}

bool VTGameInfo::UnderReview() {
  Ptr<ISdkInfo> sdk = FindService<ISdkInfo>();
  return sdk && sdk->IsVerifyingSoftware();
}

int32_t VTGameInfo::AgreementVersion() {
  return publisherExtraInfo ? publisherExtraInfo->AgreementVersion() : 0;
}

// Comes from the application information, not the publisher's, so it is available even when the
// extra text could not be deciphered.
int8_t VTGameInfo::LoginSceneVersion() {
  if (appInfo && appInfo->__isset.loginSceneVersion) return appInfo->LoginSceneVersion();
  return 0;
}

int32_t VTGameInfo::PermissionVersion() {
  return publisherExtraInfo ? publisherExtraInfo->PermissionVersion() : 0;
}

bool VTGameInfo::EnableQuickLogin() {
  if (UnderReview()) return false;
  return publisherExtraInfo && publisherExtraInfo->EnableQuickLogin();
}

bool VTGameInfo::EnableCloudLoading() {
  return publisherExtraInfo && publisherExtraInfo->EnableCloudLoading();
}

bool VTGameInfo::EnableLockInPurchasing() {
  return publisherExtraInfo && publisherExtraInfo->EnableLockInPurchasing();
}

bool VTGameInfo::EnablePlayStoreReview() {
  return publisherExtraInfo && publisherExtraInfo->EnablePlayStoreReview();
}

bool VTGameInfo::EnableSocialPlatform() {
  return publisherExtraInfo && publisherExtraInfo->EnableSocialPlatform();
}

bool VTGameInfo::EnableShareSdk() {
  return publisherExtraInfo && publisherExtraInfo->EnableShareSdk();
}

// The review id applies only when it is not 0: under review, a review id of 0 and a normal id of
// 12 give 12, while 7 and 12 give 7.
int32_t VTGameInfo::LoginComponentId() {
  if (!publisherExtraInfo) return 0;
  if (UnderReview() && publisherExtraInfo->VerifingLoginComponentId() != 0) {
    return publisherExtraInfo->VerifingLoginComponentId();
  }
  return publisherExtraInfo->LoginComponentId();
}

int32_t VTGameInfo::AnnouncementPrefabId() {
  if (publisherExtraInfo && publisherExtraInfo->AnnouncementPrefabId() != 0) {
    return publisherExtraInfo->AnnouncementPrefabId();
  }
  return kDefaultAnnouncementPrefabId;
}

protocol::String VTGameInfo::ForceLang() {
  if (publisherExtraInfo && NotEmpty(publisherExtraInfo->ForceLang())) {
    return publisherExtraInfo->ForceLang();
  }
  return nullptr;
}

std::string VTGameInfo::DefaultLang() {
  if (publisherExtraInfo && NotEmpty(publisherExtraInfo->DefaultLang())) {
    return publisherExtraInfo->DefaultLang().Str();
  }
  return kDefaultLang;
}

int32_t VTGameInfo::DataMonitorType() {
  return publisherExtraInfo ? publisherExtraInfo->MonitorType() : 0;
}

protocol::String VTGameInfo::PrivacyTitle() {
  if (publisherExtraInfo && NotEmpty(publisherExtraInfo->PrivacyTitle())) {
    return publisherExtraInfo->PrivacyTitle();
  }
  return nullptr;
}

protocol::String VTGameInfo::PrivacyContent() {
  if (publisherExtraInfo && NotEmpty(publisherExtraInfo->PrivacyContent())) {
    return publisherExtraInfo->PrivacyContent();
  }
  return nullptr;
}

protocol::String VTGameInfo::PrivacyLink() {
  if (publisherExtraInfo && NotEmpty(publisherExtraInfo->PrivacyLink())) {
    return publisherExtraInfo->PrivacyLink();
  }
  return nullptr;
}

// The set flag is tested first, so a field that was not sent reads as false whatever default the
// record gives it; the getters below with the same test work alike.
bool VTGameInfo::DisableGuid() {
  return publisherExtraInfo && publisherExtraInfo->__isset.disableGuid &&
         publisherExtraInfo->DisableGuid();
}

bool VTGameInfo::EnableLog() {
  return publisherExtraInfo && publisherExtraInfo->__isset.enableLog &&
         publisherExtraInfo->EnableLog();
}

// True when the client's version compares below the publisher's test version. The argument order
// matters, since swapping the two would turn the sign round; without a test version the answer is
// false.
bool VTGameInfo::IsTestVersion() {
  if (!publisherExtraInfo || !NotEmpty(publisherExtraInfo->TestVersion())) return false;
  return core::VTUtility::CompareVersion(ClientVersion(),
                                         publisherExtraInfo->TestVersion().View()) < 0;
}

// A review forces this switch on, whereas it forces EnableQuickLogin off.
bool VTGameInfo::EnableDeleteAccount() {
  if (UnderReview()) return true;
  return publisherExtraInfo && publisherExtraInfo->__isset.enableDeleteAccount &&
         publisherExtraInfo->EnableDeleteAccount();
}

bool VTGameInfo::EnableWarningAppInBackground() {
  return publisherExtraInfo && publisherExtraInfo->__isset.enableWarningBackground &&
         publisherExtraInfo->EnableWarningBackground();
}

bool VTGameInfo::EnableAliyunLogService() {
  return publisherExtraInfo && publisherExtraInfo->__isset.enableAliyunLogService &&
         publisherExtraInfo->EnableAliyunLogService();
}

List<protocol::String> VTGameInfo::ExtPermissions() {
  if (publisherExtraInfo && publisherExtraInfo->__isset.extPermissions) {
    return publisherExtraInfo->ExtPermissions();
  }
  return nullptr;
}

Ptr<data::VTURLItem> VTGameInfo::URL() {
  return publisherExtraInfo ? publisherExtraInfo->URL() : nullptr;
}

Ptr<data::VTURLItem> VTGameInfo::VerfingURL() {
  return publisherExtraInfo ? publisherExtraInfo->VerifingURL() : nullptr;
}

// Once the state is 1 or -1 it is returned without a request. While it is 0, a missing service,
// announcement address or HTTP client leaves it at 0, and the next read starts over.
int32_t VTGameInfo::AnnouncementState() {
  if (mAnnouncement != 0) return mAnnouncement;
  Ptr<IServerUrls> urls = FindService<IServerUrls>();
  Ptr<data::VTURLItem> current = urls ? urls->Current() : nullptr;
  engine::HttpClient* http = AppPlatform::Http();
  if (!current || !current->Announcement() || http == nullptr) return mAnnouncement;
  engine::HttpRequest request;
  request.method = engine::HttpMethod::Head;
  for (const std::string& url : Expand(*current->Announcement())) request.urls.push_back(url);
  if (request.urls.empty()) return mAnnouncement;
  engine::HttpCallbacks callbacks;
  // The callback writes a static field and captures nothing, so it needs no owner. A length of 99
  // gives -1 and 100 gives 1.
  callbacks.onComplete =
      Unbound<void(const engine::HttpResponse&)>([](const engine::HttpResponse& response) {
        // No answer at all leaves the state unknown, so that a later read asks again.
        if (response.status == 0) return;
        // An answer without a length counts as an empty page.
        mAnnouncement = response.contentLength < kAnnouncementMinLength ? -1 : 1;
      });
  http->Send(std::move(request), std::move(callbacks));
  // Still 0 here unless the callback has already run.
  return mAnnouncement;
}

void VTGameInfo::ResetForTests() {
  IsConnectedToGameServer = false;
  IsLogined = false;
  IsEnteringGameServer = false;
  IsEnterGameServer = false;
  UpdateType = AppUpdateType::Null;
  DownloadAppUrl.clear();
  IsPatchApp = false;
  DownloadFileSize = 0;
  testTag = 0;
  appInfo = nullptr;
  publisherExtraInfo = nullptr;
  mAnnouncement = 0;
}

}  // namespace vt::app
