#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace vt::engine {

// The kinds of asset a bundle carries. Stored as one byte in bundle files: never renumber.
enum class AssetType : std::uint8_t {
  Raw = 0,
  Texture = 1,  // an encoded picture (PNG, JPEG or SVG)
  Mesh = 2,
  Clip = 3,   // a keyframed animation clip
  Sound = 4,  // an encoded sound (WAV or OGG)
  Font = 5,
  Template = 6,  // a scene template, instantiated by the loader
  Manifest = 7,  // the bundle manifest (names, dependencies, digests)
  Text = 8,      // UTF-8 text: constants, texts, tables
};
constexpr int kAssetTypeCount = 9;

const char* AssetTypeName(AssetType type);

// A bundle file that cannot be used: truncated, corrupt, or of another format. The message names
// the file.
class BundleError : public Error {
 public:
  using Error::Error;
};

// One asset's row in a bundle's table.
struct BundleEntry {
  std::string name;
  AssetType type = AssetType::Raw;
  std::uint64_t offset = 0;  // from the start of the file
  std::uint64_t size = 0;
  std::uint32_t checksum = 0;  // CRC-32 of the asset's bytes
};

// The file format of a bundle, all integers little-endian:
//   header: magic "VTQB", u16 version, u16 flags (0), u32 entry count, u32 table bytes,
//           u32 CRC-32 of the table, u64 size of the whole file;
//   table:  per entry u16 name bytes, the UTF-8 name, u8 type, u64 offset, u64 size, u32 CRC-32;
//   then the assets' bytes, at the offsets the table gives.
// The first entry is the bundle's main asset.
struct BundleFormat {
  static constexpr char kMagic[4] = {'V', 'T', 'Q', 'B'};
  static constexpr std::uint16_t kVersion = 1;
  static constexpr std::size_t kHeaderBytes = 28;
  static constexpr std::size_t kMaxNameBytes = 1024;
};

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

// Reads and checks a whole bundle file: header, table and every asset's checksum. Throws
// `BundleError` naming `fileName` on any fault; never reads outside `bytes`.
std::vector<BundleEntry> ParseBundle(std::span<const std::uint8_t> bytes,
                                     std::string_view fileName);

// Builds a bundle file in memory; the packer writes the result with an atomic write.
class BundleWriter {
 public:
  // Throws `ArgumentError` on an empty, overlong or repeated name.
  void Add(std::string name, AssetType type, std::span<const std::uint8_t> bytes);
  void Add(std::string name, AssetType type, std::string_view bytes);
  std::string Build() const;
  int Count() const { return static_cast<int>(assets_.size()); }

 private:
  struct Pending {
    std::string name;
    AssetType type;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Pending> assets_;
};

}  // namespace vt::engine
