/*
 * Serves assets out of a bundle's bytes by name. `LoadAsset` copies an entry's range into a new
 * `Asset` and remembers it in `loaded_`, so later loads share that object. The entry table
 * outlives `Close`, while the bytes and the remembered assets do not.
 */
#include "engine/assets/bundle.h"

namespace vt::engine {

Bundle::Bundle(std::string name, std::string path, std::vector<std::uint8_t> bytes,
               std::vector<BundleEntry> entries, Ptr<AssetDecoders> decoders)
    : name_(std::move(name)),
      path_(std::move(path)),
      bytes_(std::move(bytes)),
      entries_(std::move(entries)),
      decoders_(std::move(decoders)) {}

Bundle::~Bundle() = default;

std::vector<std::string> Bundle::AssetNames() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& entry : entries_) names.push_back(entry.name);
  return names;
}

const BundleEntry* Bundle::Find(std::string_view name) const {
  for (const auto& entry : entries_) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

Ptr<Asset> Bundle::LoadAsset(std::string_view name) {
  if (auto found = loaded_.find(name); found != loaded_.end()) return found->second;
  const BundleEntry* entry = Find(name);
  if (!open_ || entry == nullptr) return nullptr;
  // Offsets count from the start of the file, which is where `bytes_` begins. The range is not
  // checked here: the entries must come from `ParseBundle` run on these same bytes.
  auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(entry->offset);
  std::vector<std::uint8_t> copy(first, first + static_cast<std::ptrdiff_t>(entry->size));
  auto asset = MakePtr<Asset>(entry->name, entry->type, name_, std::move(copy), decoders_);
  loaded_.emplace(entry->name, asset);
  return asset;
}

Ptr<Asset> Bundle::LoadAsset(std::string_view name, AssetType type) {
  const BundleEntry* entry = Find(name);
  // Compared before loading, so a mismatch copies no bytes.
  if (entry == nullptr || entry->type != type) return nullptr;
  return LoadAsset(name);
}

Ptr<Asset> Bundle::MainAsset() {
  if (entries_.empty()) return nullptr;
  return LoadAsset(entries_.front().name);
}

std::vector<Ptr<Asset>> Bundle::LoadAllAssets() {
  std::vector<Ptr<Asset>> assets;
  // Without this a closed bundle would answer a list of nulls, because its entries remain.
  if (!open_) return assets;
  for (const auto& entry : entries_) assets.push_back(LoadAsset(entry.name));
  return assets;
}

void Bundle::Close(bool unloadAllLoadedObjects) {
  open_ = false;
  bytes_.clear();
  bytes_.shrink_to_fit();
  if (unloadAllLoadedObjects) {
    for (auto& [name, asset] : loaded_) asset->Unload();
  }
  // Loaded assets now belong to whoever holds them; the bundle forgets them.
  loaded_.clear();
}

int Bundle::UnloadUnused() {
  int unloaded = 0;
  for (auto it = loaded_.begin(); it != loaded_.end();) {
    // A count of one is taken as the map's own reference. While the bundle stays open, a later
    // `LoadAsset` makes a fresh copy from `bytes_`.
    if (it->second.Shared().use_count() == 1) {
      it->second->Unload();
      it = loaded_.erase(it);
      ++unloaded;
    } else {
      ++it;
    }
  }
  return unloaded;
}

}  // namespace vt::engine
