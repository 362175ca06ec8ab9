/*
 * Keeps one static list of the needed permissions, compares it with what the platform has granted,
 * and derives the SDK request and the agreement question from it. The check and the request both
 * read the list through Permissions(), which builds it on first use and merges the publisher's
 * extras.
 */
#include "startup/sdk/vt_permission_ctrl.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/config/vt_game_info.h"
#include "base/format.h"
#include "core/prefs/vt_prefs.h"
#include "engine/platform/permissions.h"
#include "startup/sdk/vt_game_sdk_plugin.h"

namespace vt::startup {

const std::vector<std::string>& VTPermissionCtrl::DefaultPermissions() {
  static const std::vector<std::string> defaults = {kReadStorage, kWriteStorage};
  return defaults;
}

const std::vector<std::string>& VTPermissionCtrl::Permissions() {
  List<protocol::String> extra = app::VTGameInfo::ExtPermissions();
  const bool hasExtra = extra && extra.Count() > 0;
  // A list of default length is rebuilt once extras exist: two defaults and one new extra give
  // three entries, which later calls return as they stand.
  if (mPermissions.empty() || (mPermissions.size() == DefaultPermissions().size() && hasExtra)) {
    mPermissions = DefaultPermissions();
    if (hasExtra) {
      for (const protocol::String& name : extra) {
        if (name.IsNull()) continue;
        if (std::find(mPermissions.begin(), mPermissions.end(), name.Str()) == mPermissions.end()) {
          mPermissions.push_back(name.Str());
        }
      }
    }
  }
  return mPermissions;
}

void VTPermissionCtrl::AddExtendPermission(const std::vector<std::string>& permissions) {
  // Builds the list first, since names appended to an empty list would leave out the defaults.
  Permissions();
  for (const std::string& name : permissions) {
    if (std::find(mPermissions.begin(), mPermissions.end(), name) == mPermissions.end()) {
      mPermissions.push_back(name);
    }
  }
}

bool VTPermissionCtrl::IsGranted(const std::string& permission) {
  if (platform == nullptr) return true;
  // A system without runtime permissions grants everything its user may do.
  return platform->CheckAll({permission}) != engine::PlatformResult::Failed;
}

bool VTPermissionCtrl::HasUserAuthorizedPermission() {
  const std::vector<std::string>& needed = Permissions();
  return std::all_of(needed.begin(), needed.end(), &IsGranted);
}

void VTPermissionCtrl::RequestUserAuthorizedPermission() {
  std::string missing;
  for (const std::string& name : Permissions()) {
    if (IsGranted(name)) continue;
    // Two missing names go out as one string, in the form first#second.
    if (!missing.empty()) missing += '#';
    missing += name;
  }
  VTGameSdkPlugin::RequestPermission(missing);
}

std::string VTPermissionCtrl::UserAgreementPrefsKey() {
  // A new agreement version gives a new key, so acceptance stored under PP_UserAgreement_1 does
  // not count for version 2.
  return Format(kAgreementKeyPattern, app::ConstDict::Instance()->GetI32(kAgreementVersion, 0));
}

bool VTPermissionCtrl::IsNeedPrivancy() {
  if (!HasUserAuthorizedPermission()) return true;
  return core::VTUtility::Prefs::GetInt(UserAgreementPrefsKey(), 0) == 0;
}

void VTPermissionCtrl::ResetForTests() {
  mPermissions.clear();
  permissionVersion = 0;
  platform = nullptr;
}

}  // namespace vt::startup
