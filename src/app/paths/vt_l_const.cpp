/*
 * Resolves where the client finds its asset bundles, version files, manifests and application
 * packages. Two cached roots, one for downloads and one for built-in files, are joined with fixed
 * folder names and a checked asset name or version. Lookups test the disk for a downloaded copy
 * and otherwise answer with the built-in path, mostly without testing that it exists. The platform
 * parts must be attached before the roots are first read, and the built-in resources before the
 * Japanese list is.
 */
#include "app/paths/vt_l_const.h"

#include <filesystem>
#include <fstream>

#include "app/config/vt_device_info.h"
#include "app/platform/app_platform.h"
#include "app/services/app_services.h"
#include "base/file_io.h"
#include "base/format.h"
#include "core/prefs/vt_prefs.h"
#include "core/serialize/vt_serialize.h"
#include "core/settings/deployment_settings.h"
#include "core/utility/builtin_resources.h"

namespace vt::app {
namespace {

constexpr const char* kAccessTestFile = "test.txt";
constexpr char kAccessTestByte = 0x10;

// The error code overload keeps a file system error from throwing; it counts as "no file". Empty
// text, which the path builders give for a refused name, is false too, and so is a folder.
bool FileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// The whole text of a file, or empty text when it cannot be read.
std::string ReadText(const std::string& path) {
  if (!FileExists(path)) return "";
  return TryReadFile(path).value_or("");
}

}  // namespace

// The suffix must hold at least 6 characters, or substr throws std::out_of_range; one of 6 to 11
// characters gives a shorter piece.
std::string VTLConst::S_EncryPart() {
  return core::Deployment().publisherInfoKeySuffix.substr(6, 6);
}

// The root comes from memory, then from the preferences, then from the platform, whose answer is
// stored so that later runs keep the same folder. Empty text counts as unresolved at each step, so
// an empty platform path is asked for again on the next call.
const std::string& VTLConst::DownloadRootPath() {
  if (!downloadRootPath.empty()) return downloadRootPath;
  std::string stored = core::VTUtility::Prefs::GetString(PP_DownloadRootPath, "");
  if (!stored.empty()) {
    downloadRootPath = stored;
  } else {
    downloadRootPath = AppPlatform::Parts().persistentDataPath;
    core::VTUtility::Prefs::SetString(PP_DownloadRootPath, downloadRootPath);
  }
  return downloadRootPath;
}

// Changes the root in memory only; the preferences keep their old value, which a new run reads
// again. Setting empty text makes the next read resolve the root afresh.
void VTLConst::SetDownloadRootPath(std::string path) {
  downloadRootPath = std::move(path);
}

const std::string& VTLConst::StreamingAssetsPath() {
  if (streamingAssetsPath.empty()) streamingAssetsPath = AppPlatform::Parts().streamingAssetsPath;
  return streamingAssetsPath;
}

void VTLConst::SetStreamingAssetsPath(std::string path) {
  streamingAssetsPath = std::move(path);
}

bool VTLConst::CheckExistsDirectoryAccess(const std::string& p) {
  try {
    std::error_code error;
    if (!std::filesystem::exists(p, error)) {
      // create_directories answers false when it made nothing, for instance because the folder
      // appeared in the meantime, so the folder itself is checked as well. A folder made here is
      // accepted without the write test below.
      return std::filesystem::create_directories(p, error) || std::filesystem::is_directory(p);
    }
    std::filesystem::path file = std::filesystem::path(p) / kAccessTestFile;
    {
      // "x": fails when the file is there already, which must be left as it is.
      std::FILE* handle = std::fopen(file.c_str(), "wbx");
      if (handle == nullptr) return false;
      std::fputc(kAccessTestByte, handle);
      std::fclose(handle);
    }
    if (std::filesystem::exists(file, error)) {
      // The test file has to go again: if it stayed, the exclusive open of the next call would
      // fail and the folder would be reported as not writable.
      std::filesystem::remove(file, error);
      return true;
    }
    return false;
  } catch (...) {
    return false;
  }
}

bool VTLConst::IsSafeName(std::string_view name, bool allowFolders) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
    return false;
  }
  if (!allowFolders && name.find('/') != std::string_view::npos) return false;
  std::size_t start = 0;
  // Whole segments are compared, so "a/../b" is refused while "a..b" passes. The bound includes
  // name.size() so that the empty segment after a trailing "/" is visited too; empty segments are
  // accepted.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view segment = name.substr(start, end - start);
    if (segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string VTLConst::GetABSDownloadPath(std::string_view assetName) {
  if (!IsSafeName(assetName, true)) return "";
  // ABS_Folder brings the slashes on both sides: root "/data" and name "ui/hero" give
  // "/data/abs/ui/hero.bytes". A root is therefore expected without a trailing slash.
  return Format(S_T_1, DownloadRootPath(), ABS_Folder, assetName, ABS_Extension);
}

std::string VTLConst::GetABSStreamingAssetPath(std::string_view guid) {
  if (!IsSafeName(guid, true)) return "";
  return Format(S_T_1, StreamingAssetsPath(), ABS_Folder, guid, ABS_Extension);
}

std::string VTLConst::GetABSPath(std::string_view assetName) {
  std::string downloaded = GetABSDownloadPath(assetName);
  if (FileExists(downloaded)) return downloaded;
  return GetABSStreamingAssetPath(assetName);
}

std::string VTLConst::GetABSDownloadPathAsNamed(std::string_view assetName) {
  if (!IsSafeName(assetName, true)) return "";
  return Format(S_T_2, DownloadRootPath(), ABS_Folder, assetName);
}

std::string VTLConst::GetABSStreamingAssetPathAsNamed(std::string_view guid) {
  if (!IsSafeName(guid, true)) return "";
  return Format(S_T_2, StreamingAssetsPath(), ABS_Folder, guid);
}

// While Japanese is on, the order is downloaded Japanese, built-in Japanese, downloaded plain,
// built-in plain, so a built-in Japanese variant wins over a downloaded plain file. The built-in
// variant is chosen by the name list and not by a look at the disk, so the list has to match the
// files shipped.
std::string VTLConst::GetABSPathAsNamed(std::string_view assetName) {
  if (VTDeviceInfo::IsEnableJanaeseLanguage() && IsSafeName(assetName, true)) {
    std::string japanese =
        Format(S_T_1, DownloadRootPath(), ABS_Folder, kJapaneseFolder, assetName);
    if (FileExists(japanese)) return japanese;
    if (JapaneseAssets().contains(std::string(assetName))) {
      return Format(S_T_1, StreamingAssetsPath(), ABS_Folder, kJapaneseFolder, assetName);
    }
  }
  std::string downloaded = GetABSDownloadPathAsNamed(assetName);
  if (!downloaded.empty() && FileExists(downloaded)) return downloaded;
  return GetABSStreamingAssetPathAsNamed(assetName);
}

std::string VTLConst::GetABSDownloadFolder() {
  return Format(S_T_3, DownloadRootPath(), ABS_Folder);
}

// An empty or unreadable downloaded version file counts as missing. The text is returned as read,
// including any line break at its end.
std::string VTLConst::GetAssetBundleVersion() {
  std::string downloaded = GetAssetBundleDownloadVersion();
  return downloaded.empty() ? GetAssetBundleStreamingVersion() : downloaded;
}

std::string VTLConst::GetAssetBundleDownloadVersion() {
  return ReadText(Format(S_T_3, GetABSDownloadFolder(), ABS_Version_File));
}

std::string VTLConst::GetAssetBundleStreamingVersion() {
  // The built-in files are a plain folder on this platform; a phone reads them through its SDK.
  return ReadText(
      Format(S_T_3, Format(S_T_3, StreamingAssetsPath(), ABS_Folder), ABS_Version_File));
}

// Existence alone picks the copy: once a downloaded file is there, a failed read gives nothing and
// the built-in file is not tried. The Japanese folder is not searched here.
std::optional<std::string> VTLConst::GetAssetBundleBytes(std::string_view assetName) {
  std::string downloaded = GetABSDownloadPathAsNamed(assetName);
  if (FileExists(downloaded)) return TryReadFile(downloaded);
  std::string builtin = GetABSStreamingAssetPathAsNamed(assetName);
  if (FileExists(builtin)) return TryReadFile(builtin);
  return std::nullopt;
}

std::string VTLConst::GetPlatformName() {
  // A desktop is none of the phone, web or store players.
  return S_P_Win;
}

std::string VTLConst::GetAssetBundleManifestDownloadPath() {
  return Format(S_T_2, DownloadRootPath(), ABS_Folder, GetPlatformName());
}

std::string VTLConst::GetAssetBundleManifestStreamingAssetsPath() {
  return Format(S_T_2, StreamingAssetsPath(), ABS_Folder, GetPlatformName());
}

// The manifest is a file named after the platform without an extension, such as
// "/data/abs/Windows". The search order is that of GetABSPathAsNamed, so the name list must hold
// the platform name for the built-in Japanese manifest to be used.
std::string VTLConst::GetAssetBundleManifestPath() {
  const std::string platform = GetPlatformName();
  if (VTDeviceInfo::IsEnableJanaeseLanguage()) {
    std::string japanese = Format(S_T_1, DownloadRootPath(), ABS_Folder, kJapaneseFolder, platform);
    if (FileExists(japanese)) return japanese;
    if (JapaneseAssets().contains(platform)) {
      return Format(S_T_1, StreamingAssetsPath(), ABS_Folder, kJapaneseFolder, platform);
    }
  }
  std::string downloaded = GetAssetBundleManifestDownloadPath();
  if (!downloaded.empty() && FileExists(downloaded)) return downloaded;
  return GetAssetBundleManifestStreamingAssetsPath();
}

const std::set<std::string>& VTLConst::JapaneseAssets() {
  if (_japaneseAssets) return *_japaneseAssets;
  // The set is created before loading, so a missing or empty resource is remembered as an empty
  // list and not loaded again until ResetForTests.
  _japaneseAssets.emplace();
  std::optional<std::string> text = VTResourceLoader::LoadResource(kJapaneseAssetsResource);
  if (text && !text->empty()) {
    auto names = core::VTUtility::Serialize::JSON::ToObject<List<std::string>>(*text);
    if (names) {
      for (const std::string& name : names) _japaneseAssets->insert(name);
    }
  }
  return *_japaneseAssets;
}

std::string VTLConst::GetApplicationDownloadFolder() {
  return Format(S_T_3, DownloadRootPath(), App_Folder);
}

std::optional<std::string> VTLConst::GetApplicationDownloadPatchFilePath(std::string_view oldVer,
                                                                         std::string_view newVer) {
  if (DownloadRootPath().empty()) return std::nullopt;
  // Versions become part of a single file name, so "/" is refused: "1.0" and "1.1" give
  // "/data/app/1.0_1.1.patch" under the root "/data".
  if (!IsSafeName(oldVer, false) || !IsSafeName(newVer, false)) return std::nullopt;
  return Format(S_T_4, GetApplicationDownloadFolder(), oldVer, newVer, Patch_Extension);
}

std::optional<std::string> VTLConst::GetApplicationDownloadFilePath(std::string_view newVer) {
  if (DownloadRootPath().empty()) return std::nullopt;
  if (!IsSafeName(newVer, false)) return std::nullopt;
  return Format(S_T_2, GetApplicationDownloadFolder(), newVer, App_Extension);
}

std::optional<std::string> VTLConst::GetApplicationInstallPath() {
  // Only a phone has an installed package path; its SDK answers.
  if (Ptr<ISdkInfo> sdk = FindService<ISdkInfo>()) return sdk->GetInstallPath();
  return std::nullopt;
}

// The stored preference stays, so the next DownloadRootPath call takes the root from there before
// it asks the platform. References handed out by JapaneseAssets end here.
void VTLConst::ResetForTests() {
  downloadRootPath.clear();
  streamingAssetsPath.clear();
  _japaneseAssets.reset();
}

std::optional<std::string> VTResourceLoader::LoadResource(std::string_view path) {
  core::IBuiltinResources* resources = core::BuiltinResources();
  if (resources == nullptr) return std::nullopt;
  return resources->LoadText(path);
}

}  // namespace vt::app
