/*
 * Holds an asset's bytes and decodes them on demand through a per-type decoder table, which
 * `DecodedObject` consults at most once in an asset's life.
 */
#include "engine/assets/asset.h"

#include "base/log.h"

namespace vt::engine {

Asset::Asset(std::string name, AssetType type, std::string bundleName,
             std::vector<std::uint8_t> bytes, Ptr<AssetDecoders> decoders)
    : name_(std::move(name)),
      type_(type),
      bundleName_(std::move(bundleName)),
      bytes_(std::move(bytes)),
      decoders_(std::move(decoders)) {}

Ptr<AssetObject> Asset::DecodedObject() {
  if (decodeTried_ || !loaded_) return decoded_;
  // Marked before decoding, so a missing or throwing decoder is not tried again, and a decoder
  // asking this asset for its object gets null instead of recursing.
  decodeTried_ = true;
  const AssetDecoder* decoder = decoders_ ? decoders_->Find(type_) : nullptr;
  if (decoder == nullptr) return nullptr;
  GuardedCall(fmt::format("decoding {} {} of bundle {}", AssetTypeName(type_), name_, bundleName_),
              [&] { decoded_ = (*decoder)(*this); });
  return decoded_;
}

void Asset::Unload() {
  loaded_ = false;
  decoded_.Reset();
  bytes_.clear();
  bytes_.shrink_to_fit();
}

// A second decoder for a type replaces the first; adding a new type can move the vector's storage
// and invalidate pointers from `Find`.
void AssetDecoders::Set(AssetType type, AssetDecoder decoder) {
  for (auto& [known, existing] : decoders_) {
    if (known == type) {
      existing = std::move(decoder);
      return;
    }
  }
  decoders_.emplace_back(type, std::move(decoder));
}

const AssetDecoder* AssetDecoders::Find(AssetType type) const {
  for (const auto& [known, decoder] : decoders_) {
    if (known == type) return &decoder;
  }
  return nullptr;
}

}  // namespace vt::engine
