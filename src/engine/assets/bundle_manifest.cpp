/*
 * Turns manifest text into a sorted map from bundle name to dependencies and digest, and back.
 * Text enters through Parse, or through FromBundle, which loads the manifest asset and hands its
 * text to Parse; ToText writes the same shape that Parse reads. Names and dependencies pass
 * IsContainedRelativePath in both Parse and Set before they reach entries_. Bad text comes back as
 * nullopt with a message, while Set throws.
 */
#include "engine/assets/bundle_manifest.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "base/error.h"
#include "engine/assets/bundle.h"
#include "engine/assets/resource_path.h"

namespace vt::engine {
namespace {

constexpr int kManifestVersion = 1;

}  // namespace

std::optional<BundleManifest> BundleManifest::Parse(std::string_view text,
                                                    std::string_view fileName, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<BundleManifest> {
    if (error != nullptr) *error = fmt::format("bundle manifest {}: {}", fileName, why);
    return std::nullopt;
  };
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
  } catch (const std::exception& parse) {
    return fail(parse.what());
  }
  auto version = json.is_object() ? json.find("version") : json.end();
  // The order of the tests matters: version is dereferenced only once it is known to exist, and
  // bundles is checked with contains first because operator[] on a non-const json would insert a
  // missing key.
  if (!json.is_object() || version == json.end() || !version->is_number_integer() ||
      version->get<int>() != kManifestVersion || !json.contains("bundles") ||
      !json["bundles"].is_object()) {
    return fail("not a manifest of version " + std::to_string(kManifestVersion));
  }
  BundleManifest manifest;
  for (const auto& [name, member] : json["bundles"].items()) {
    if (!IsContainedRelativePath(name)) return fail("bundle name '" + name + "' leaves the folder");
    if (!member.is_object()) return fail("entry " + name + " is not an object");
    Entry entry;
    if (auto deps = member.find("dependencies"); deps != member.end()) {
      if (!deps->is_array()) return fail("dependencies of " + name + " are not a list");
      for (const auto& dep : *deps) {
        if (!dep.is_string() || !IsContainedRelativePath(dep.get<std::string>())) {
          return fail("dependency of " + name + " leaves the folder");
        }
        entry.dependencies.push_back(dep.get<std::string>());
      }
    }
    // Unlike a malformed dependency list, a missing or non-string digest does not fail the parse;
    // the entry keeps an empty digest.
    if (auto digest = member.find("digest"); digest != member.end() && digest->is_string()) {
      entry.digest = digest->get<std::string>();
    }
    manifest.entries_[name] = std::move(entry);
  }
  return manifest;
}

std::optional<BundleManifest> BundleManifest::FromBundle(Bundle& bundle, std::string* error) {
  Ptr<Asset> asset = bundle.LoadAsset(kAssetName, AssetType::Manifest);
  if (!asset) {
    if (error != nullptr) *error = fmt::format("bundle {} holds no manifest", bundle.Path());
    return std::nullopt;
  }
  return Parse(asset->Text(), bundle.Path(), error);
}

std::string BundleManifest::ToText() const {
  nlohmann::json bundles = nlohmann::json::object();
  for (const auto& [name, entry] : entries_) {
    bundles[name] = {{"dependencies", entry.dependencies}, {"digest", entry.digest}};
  }
  nlohmann::json json = {{"version", kManifestVersion}, {"bundles", bundles}};
  return json.dump(1);
}

void BundleManifest::Set(const std::string& bundle, Entry entry) {
  // Both checks run before entries_ is touched, so a throw leaves the manifest as it was; on
  // success an existing entry of that name is replaced.
  if (!IsContainedRelativePath(bundle)) {
    throw ArgumentError(fmt::format("bundle name '{}' leaves the bundle folder", bundle));
  }
  for (const auto& dep : entry.dependencies) {
    if (!IsContainedRelativePath(dep)) {
      throw ArgumentError(fmt::format("dependency '{}' leaves the bundle folder", dep));
    }
  }
  entries_[bundle] = std::move(entry);
}

const std::vector<std::string>& BundleManifest::GetDirectDependencies(
    std::string_view bundle) const {
  // The result is a reference, so an unknown bundle needs an empty list that outlives the call.
  static const std::vector<std::string> kNone;
  auto found = entries_.find(bundle);
  return found == entries_.end() ? kNone : found->second.dependencies;
}

// An empty string means either an unknown bundle or an entry without a digest; Contains tells the
// two apart.
std::string BundleManifest::Digest(std::string_view bundle) const {
  auto found = entries_.find(bundle);
  return found == entries_.end() ? std::string() : found->second.digest;
}

std::vector<std::string> BundleManifest::GetAllBundles() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

}  // namespace vt::engine
