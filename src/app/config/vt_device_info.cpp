/*
 * Gives out the device identifier only after the stored consent for the current agreement version
 * has been checked.
 */
#include "app/config/vt_device_info.h"

#include "app/config/const_dict.h"
#include "app/platform/app_platform.h"
#include "base/format.h"
#include "base/utf16.h"
#include "core/prefs/vt_prefs.h"

namespace vt::app {
namespace {

constexpr const char* kUserAgreementKeyTemplate = "PP_UserAgreement_{0}";
constexpr int32_t kAgreementVersionConst = 350;
constexpr int kAccepted = 1;

}  // namespace

std::string UserAgreementPrefsKey() {
  // Version 3 gives "PP_UserAgreement_3"; a new version changes the key, so an earlier acceptance
  // no longer counts.
  return Format(kUserAgreementKeyTemplate,
                ConstDict::Instance()->GetI32(kAgreementVersionConst, 0));
}

std::string VTDeviceInfo::DeviceUniqueIdentifier() {
  if (core::VTUtility::Prefs::GetInt(UserAgreementPrefsKey(), 0) != kAccepted) {
    return kInvalidDeviceId;
  }
  const std::string& id = AppPlatform::Parts().deviceUniqueIdentifier;
  // Length is measured in UTF-16 units, not in the bytes of the std::string.
  return Utf16Length(id) > kDeviceIdMaxLength ? Utf16Truncate(id, kDeviceIdMaxLength) : id;
}

}  // namespace vt::app
