#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ptr.h"
#include "engine/assets/bundle_format.h"

namespace vt::engine {

// What a decoder makes of an asset's bytes: a texture, clip, sound, template... The modules that
// own those types derive from it (or wrap theirs in it) and register a decoder per asset type.
class AssetObject {
 public:
  virtual ~AssetObject() = default;
};

class AssetDecoders;

// One asset loaded from a bundle: its name, type and bytes, and the object decoded from them on
// first use. Unloading frees both; whoever still holds the asset then sees it empty.
class Asset {
 public:
  Asset(std::string name, AssetType type, std::string bundleName, std::vector<std::uint8_t> bytes,
        Ptr<AssetDecoders> decoders);

  const std::string& Name() const { return name_; }
  AssetType Type() const { return type_; }
  const std::string& BundleName() const { return bundleName_; }
  bool IsLoaded() const { return loaded_; }

  std::span<const std::uint8_t> Bytes() const { return bytes_; }
  std::string_view Text() const {
    return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
  }

  // The decoded object when it is a `T`, else null. Decodes once, through the decoder registered
  // for this asset's type; a decoder that throws logs an error naming the asset and gives null.
  template <class T>
  Ptr<T> Object() {
    return PtrCast<T>(DecodedObject());
  }
  Ptr<AssetObject> DecodedObject();

  void Unload();

 private:
  std::string name_;
  AssetType type_;
  std::string bundleName_;
  std::vector<std::uint8_t> bytes_;
  Ptr<AssetDecoders> decoders_;
  Ptr<AssetObject> decoded_;
  bool decodeTried_ = false;
  bool loaded_ = true;
};

// Makes the object of an asset type from an asset's bytes.
using AssetDecoder = std::function<Ptr<AssetObject>(const Asset& asset)>;

// The decoders per asset type, filled by the modules that own the types (render: textures and
// meshes; animation: clips; audio: sounds; scene: templates). Main thread only.
class AssetDecoders {
 public:
  void Set(AssetType type, AssetDecoder decoder);
  const AssetDecoder* Find(AssetType type) const;

 private:
  std::vector<std::pair<AssetType, AssetDecoder>> decoders_;
};

}  // namespace vt::engine
