#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/ptr.h"
#include "engine/assets/asset.h"
#include "engine/assets/bundle_format.h"

namespace vt::engine {

// An opened bundle: its table of named assets and, while open, the file's checked bytes. Loading
// an asset copies it out, so closing the bundle without unloading keeps every loaded asset
// usable. Main thread only.
class Bundle {
 public:
  Bundle(std::string name, std::string path, std::vector<std::uint8_t> bytes,
         std::vector<BundleEntry> entries, Ptr<AssetDecoders> decoders);
  ~Bundle();
  Bundle(const Bundle&) = delete;
  Bundle& operator=(const Bundle&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Path() const { return path_; }
  bool IsOpen() const { return open_; }

  // Asset names in table order; the first is the bundle's main asset.
  std::vector<std::string> AssetNames() const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  const BundleEntry* Find(std::string_view name) const;

  // The named asset, loaded once and then shared; null when absent or the bundle is closed
  // (unless it was loaded before). With a type, also null when the asset is of another type.
  Ptr<Asset> LoadAsset(std::string_view name);
  Ptr<Asset> LoadAsset(std::string_view name, AssetType type);
  Ptr<Asset> MainAsset();
  // Every asset of the bundle, in table order; what was loaded before stays loaded. Empty once
  // closed.
  std::vector<Ptr<Asset>> LoadAllAssets();
  int LoadedAssetCount() const { return static_cast<int>(loaded_.size()); }

  // Frees the file's bytes. With `unloadAllLoadedObjects` every asset loaded from it is
  // unloaded too, also where others still hold it.
  void Close(bool unloadAllLoadedObjects);

  // Unloads the loaded assets that nobody but this bundle holds; answers how many.
  int UnloadUnused();

 private:
  std::string name_;
  std::string path_;
  std::vector<std::uint8_t> bytes_;
  std::vector<BundleEntry> entries_;
  Ptr<AssetDecoders> decoders_;
  std::map<std::string, Ptr<Asset>, std::less<>> loaded_;
  bool open_ = true;
};

}  // namespace vt::engine
