#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"

namespace vt::engine {

class Bundle;

// What the client knows of all bundles before opening any: each bundle's direct dependencies and
// the digest of its contents. Kept as the asset "AssetBundleManifest" (JSON text) of a bundle of
// its own; that asset decodes to this. Every name in it stays inside the bundle folder.
class BundleManifest : public AssetObject {
 public:
  static constexpr const char* kAssetName = "AssetBundleManifest";

  struct Entry {
    std::vector<std::string> dependencies;
    std::string digest;  // lower-case hex SHA-256 of the bundle's inputs
  };

  // Parses the manifest's text; nothing, with `error` naming `fileName`, when it is malformed or
  // names a bundle that would lie outside the bundle folder.
  static std::optional<BundleManifest> Parse(std::string_view text, std::string_view fileName,
                                             std::string* error = nullptr);
  std::string ToText() const;
  // The manifest kept in `bundle`; nothing, with `error` naming the bundle, when it has none or
  // it is malformed.
  static std::optional<BundleManifest> FromBundle(Bundle& bundle, std::string* error = nullptr);

  // Throws `ArgumentError` on a name that would leave the bundle folder.
  void Set(const std::string& bundle, Entry entry);

  bool Contains(std::string_view bundle) const { return entries_.find(bundle) != entries_.end(); }
  // Direct dependencies in the order they were listed; empty for an unknown bundle.
  const std::vector<std::string>& GetDirectDependencies(std::string_view bundle) const;
  std::string Digest(std::string_view bundle) const;
  std::vector<std::string> GetAllBundles() const;

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace vt::engine
