/*
 * Answers the general helpers' questions about the running client by asking the owner of each fact
 * at the moment of the call, so nothing is cached here. Dictionaries are copied into fresh maps
 * with 64-bit keys. Facts that the SDK may supply go through `FindService` and fall back to the
 * build's constants when no SDK is installed.
 */
#include "app/services/app_client_context.h"

#include "app/config/const_dict.h"
#include "app/config/vt_const.h"
#include "app/config/vt_game_info.h"
#include "app/config/vt_user_info.h"
#include "app/localization/vt_localization_mgr.h"
#include "app/paths/vt_l_const.h"
#include "app/services/app_services.h"

namespace vt::app {

std::string AppClientContext::ConstText(int32_t id) {
  return ConstDict::Instance()->Get(id);
}

Map<int64_t, std::string> AppClientContext::ConstStringDict(int32_t id) {
  Map<int32_t, protocol::String> dict = ConstDict::Instance()->GetStringDict(id);
  // A missing dictionary stays null instead of turning into an empty map, so callers must test the
  // result before walking it.
  if (!dict) return nullptr;
  auto copy = Map<int64_t, std::string>::Make();
  for (const auto& [key, text] : dict) copy.Set(key, text.Str());
  return copy;
}

Map<int64_t, int32_t> AppClientContext::ConstIntDict(int32_t id) {
  Map<int32_t, int32_t> dict = ConstDict::Instance()->GetI32Dict(id);
  if (!dict) return nullptr;
  auto copy = Map<int64_t, int32_t>::Make();
  for (const auto& [key, value] : dict) copy.Set(key, value);
  return copy;
}

std::optional<std::string> AppClientContext::LocalizedText(int32_t id) {
  std::string text;
  if (!VTLocalizationMgr::Instance()->TryGetText(id, text)) return std::nullopt;
  return text;
}

int64_t AppClientContext::GameUserId() {
  return VTUserInfo::GameUserId;
}

int32_t AppClientContext::GameServerId() {
  return VTUserInfo::GameServerId;
}

// Server addresses name the publisher and the package that the SDK reported; the build's own
// serve only a client without an SDK.
int32_t AppClientContext::PublisherId() {
  Ptr<ISdkInfo> sdk = FindService<ISdkInfo>();
  return sdk ? sdk->PublisherId() : VTBaseVersion::Publisher;
}

std::string AppClientContext::ClientVersion() {
  Ptr<ISdkInfo> sdk = FindService<ISdkInfo>();
  // An empty version counts as no answer, so the built-in one is used both without an SDK and with
  // one that reports nothing.
  std::string version = sdk ? sdk->ClientVersion() : std::string();
  return version.empty() ? VTBaseVersion::ClientVersion : version;
}

std::string AppClientContext::ConfigurationMainVersion() {
  return VTGameInfo::ConfigurationMainVersion();
}

std::string AppClientContext::PackageName() {
  Ptr<ISdkInfo> sdk = FindService<ISdkInfo>();
  // Unlike the version, an empty name from an installed SDK is passed on as it is.
  return sdk ? sdk->PackageName() : std::string(VTBaseVersion::PackageName);
}

std::string AppClientContext::PlatformName() {
  return VTLConst::GetPlatformName();
}

}  // namespace vt::app
