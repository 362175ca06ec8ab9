#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vt::app {

// The kinds of loadable resources; a resource id packs one with a base id.
enum class VTLResType : int32_t {
  None = 0,
  PrefabRole = 10,
  PrefabParticle = 11,
  PrefabScene = 12,
  Prefab2DBoneAnimation = 13,
  PrefabUIScene = 15,
  PrefabUIComponent = 16,
  PrefabUIAtlas = 17,
  PrefabTiledMap = 18,
  PrefabUIParticle = 19,
  Audio = 20,
  TextureRoleHalfImage = 31,
  TextureRoleIcon = 32,
  TextureUIImage = 33,
  TexturePublisherAsset = 34,
  DepAsset = 40,
};

// Resource ids and the client's local storage: the writable download root (kept in the
// preferences), the read-only built-in files, the asset-bundle folder with its version file and
// manifest, and the folder of downloaded application packages. Every read prefers the
// downloaded copy and falls back to the built-in one.
//
// Names and versions that come from downloaded data never lead outside their folder: a bundle
// name that is absolute or holds a "." or ".." segment or a backslash, and a version with any
// separator, give no path (empty text, or nothing).
class VTLConst {
 public:
  static constexpr int64_t kResIdFactor = 100000000000000000LL;

  static constexpr const char* ABS_Folder = "/abs/";
  static constexpr const char* App_Folder = "/app/";
  static constexpr const char* Patch_Extension = ".patch";
  static constexpr const char* App_Extension = ".apk";
  static constexpr const char* ABS_Extension = ".bytes";
  static constexpr const char* ABS_Version_File = "abVer.txt";
  static constexpr const char* Data_Path_Inner_Template = "Configure/thrift/{0}";
  static constexpr const char* PP_DownloadRootPath = "SP_DownloadRootPath";
  static constexpr const char* S_T_1 = "{0}{1}{2}{3}";
  static constexpr const char* S_T_2 = "{0}{1}{2}";
  static constexpr const char* S_T_3 = "{0}{1}";
  static constexpr const char* S_T_4 = "{0}{1}_{2}{3}";
  static constexpr const char* S_P_Win = "Windows";
  static constexpr const char* S_P_Android = "Android";
  static constexpr const char* S_P_IOS = "iOS";
  static constexpr const char* S_P_WSA = "WSA";
  static constexpr const char* S_P_WebGL = "WebGL";
  static constexpr const char* kJapaneseFolder = "japanese/";
  static constexpr const char* kJapaneseAssetsResource = "jap_assets";

  // One piece of the key of the publisher information: characters 7 to 12 of the deployment's
  // key suffix. Used for nothing else.
  static std::string S_EncryPart();

  static const std::string& DownloadRootPath();
  static void SetDownloadRootPath(std::string path);
  static const std::string& StreamingAssetsPath();
  static void SetStreamingAssetsPath(std::string path);

  // Whether files can be made in folder `p` (made when missing); every error gives false.
  static bool CheckExistsDirectoryAccess(const std::string& p);

  static constexpr int64_t GetResId(int32_t id, VTLResType resType) {
    return static_cast<int64_t>(resType) * kResIdFactor + id;
  }
  static constexpr VTLResType GetResType(int64_t rid) {
    return static_cast<VTLResType>(rid / kResIdFactor);
  }
  static constexpr int32_t GetBaseId(int64_t rid) {
    return static_cast<int32_t>(rid % kResIdFactor);
  }
  static constexpr bool IsSimpleAsset(VTLResType type) {
    return type == VTLResType::TextureRoleHalfImage || type == VTLResType::Audio ||
           type == VTLResType::TextureUIImage;
  }

  static std::string GetABSDownloadPath(std::string_view assetName);
  static std::string GetABSStreamingAssetPath(std::string_view guid);
  static std::string GetABSPath(std::string_view assetName);
  // The same for an asset whose name already ends in its extension (none is added); the
  // whole path looks in the Japanese folder first while that language is on.
  static std::string GetABSDownloadPathAsNamed(std::string_view assetName);
  static std::string GetABSStreamingAssetPathAsNamed(std::string_view guid);
  static std::string GetABSPathAsNamed(std::string_view assetName);
  static std::string GetABSDownloadFolder();

  static std::string GetAssetBundleVersion();
  static std::string GetAssetBundleDownloadVersion();
  static std::string GetAssetBundleStreamingVersion();
  // The downloaded bundle when it exists, else the built-in one; nothing when neither exists.
  static std::optional<std::string> GetAssetBundleBytes(std::string_view assetName);

  static std::string GetPlatformName();
  static std::string GetAssetBundleManifestDownloadPath();
  static std::string GetAssetBundleManifestStreamingAssetsPath();
  static std::string GetAssetBundleManifestPath();
  // Bundle names with a Japanese variant, read once from the built-in resource "jap_assets".
  static const std::set<std::string>& JapaneseAssets();

  static std::string GetApplicationDownloadFolder();
  static std::optional<std::string> GetApplicationDownloadPatchFilePath(std::string_view oldVer,
                                                                        std::string_view newVer);
  static std::optional<std::string> GetApplicationDownloadFilePath(std::string_view newVer);
  static std::optional<std::string> GetApplicationInstallPath();

  // Whether `name` may be joined under a folder: relative, no "." or ".." segment, no
  // backslash, no NUL; with `allowFolders` false, no "/" either.
  static bool IsSafeName(std::string_view name, bool allowFolders);

  // Forgets the resolved roots and the Japanese list (tests, a new platform).
  static void ResetForTests();

 private:
  static inline std::string downloadRootPath;
  static inline std::string streamingAssetsPath;
  static inline std::optional<std::set<std::string>> _japaneseAssets;
};

// Placeholders: no built-in path is resolved through them.
class VTLInnerAssetPath {
 public:
  static std::optional<std::string> GetAssetPath(int64_t id) { return std::nullopt; }
  static std::optional<std::string> GetAssetPath(int32_t id, VTLResType resType) {
    return std::nullopt;
  }
  static bool IsValidAssetPath(std::string_view path) { return false; }
  static std::optional<std::string> GetValidAssetPath(int32_t id, std::string_view pathTemplate,
                                                      const std::vector<std::string>& extensions) {
    return std::nullopt;
  }
};

// Loads a built-in text resource of the engine by path.
class VTResourceLoader {
 public:
  static std::optional<std::string> LoadResource(std::string_view path);
};

}  // namespace vt::app
