/*
 * Reads and writes the bundle file format. `ParseBundle` works from the outside in: header, file
 * size, table checksum, then each row and the bytes it points to, so no length or offset is used
 * before it is checked. `BundleWriter` collects assets and lays them out in the same order,
 * applying the same name rules. Both sides rely on matching field widths, so a change to one must
 * be made in the other.
 */
#include "engine/assets/bundle_format.h"

#include <zlib.h>

#include <unordered_set>

#include <fmt/format.h>

namespace vt::engine {
namespace {

class ByteReader {
 public:
  ByteReader(std::span<const std::uint8_t> bytes, std::string_view fileName)
      : bytes_(bytes), fileName_(fileName) {}

  // Assembles a little-endian number whatever the host's byte order: the bytes 34 12 (hex) with
  // width 2 give 0x1234. `width` must not exceed 8, the size of the result.
  std::uint64_t Number(int width) {
    Need(static_cast<std::size_t>(width));
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i) value |= std::uint64_t{bytes_[at_ + i]} << (8 * i);
    at_ += static_cast<std::size_t>(width);
    return value;
  }
  // The view points into the source bytes, so it must not outlive them.
  std::string_view Text(std::size_t length) {
    Need(length);
    std::string_view text(reinterpret_cast<const char*>(bytes_.data() + at_), length);
    at_ += length;
    return text;
  }
  std::size_t At() const { return at_; }

 private:
  void Need(std::size_t count) const {
    // `at_` never passes the end, so the subtraction cannot wrap, whereas `at_ + count` could for
    // a huge count.
    if (count > bytes_.size() - at_) {
      throw BundleError(fmt::format("bundle {}: table runs past its end", fileName_));
    }
  }
  std::span<const std::uint8_t> bytes_;
  std::string_view fileName_;
  std::size_t at_ = 0;
};

// Mirror of `ByteReader::Number`; bits above `width` bytes are dropped, so the caller must pick a
// width that holds the value.
void PutNumber(std::string& out, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool ValidName(std::string_view name) {
  if (name.empty() || name.size() > BundleFormat::kMaxNameBytes) return false;
  for (char c : name) {
    // The cast keeps UTF-8 bytes from 0x80 up valid; where `char` is signed they would be negative
    // and look like control characters.
    if (static_cast<unsigned char>(c) < ' ') return false;
  }
  return true;
}

}  // namespace

const char* AssetTypeName(AssetType type) {
  switch (type) {
    case AssetType::Raw: return "raw";
    case AssetType::Texture: return "texture";
    case AssetType::Mesh: return "mesh";
    case AssetType::Clip: return "clip";
    case AssetType::Sound: return "sound";
    case AssetType::Font: return "font";
    case AssetType::Template: return "template";
    case AssetType::Manifest: return "manifest";
    case AssetType::Text: return "text";
  }
  return "unknown";
}

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes lengths as uInt; feed large spans in pieces.
  constexpr std::size_t kPiece = 1u << 30;
  // Each call continues from the previous checksum, so the pieces give the same result as one
  // pass: 2.5 GiB goes in as 1, 1 and 0.5 GiB. An empty span gives 0.
  for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
    std::size_t length = std::min(kPiece, bytes.size() - at);
    crc = crc32(crc, bytes.data() + at, static_cast<uInt>(length));
  }
  return static_cast<std::uint32_t>(crc);
}

std::vector<BundleEntry> ParseBundle(std::span<const std::uint8_t> bytes,
                                     std::string_view fileName) {
  // Must come first: taking the first 28 bytes of a shorter span is undefined, and the size
  // subtraction further down would wrap.
  if (bytes.size() < BundleFormat::kHeaderBytes) {
    throw BundleError(fmt::format("bundle {} is truncated: {} bytes, no complete header", fileName,
                                  bytes.size()));
  }
  ByteReader header(bytes.first(BundleFormat::kHeaderBytes), fileName);
  if (header.Text(sizeof BundleFormat::kMagic) !=
      std::string_view(BundleFormat::kMagic, sizeof BundleFormat::kMagic)) {
    throw BundleError(fmt::format("{} is not a bundle (wrong magic)", fileName));
  }
  auto version = header.Number(2);
  if (version != BundleFormat::kVersion) {
    throw BundleError(fmt::format("bundle {} has version {}, expected {}", fileName, version,
                                  BundleFormat::kVersion));
  }
  // Read only to move past the field; any value is accepted.
  header.Number(2);  // flags, none defined yet
  auto count = header.Number(4);
  auto tableBytes = header.Number(4);
  auto tableChecksum = static_cast<std::uint32_t>(header.Number(4));
  auto fileBytes = header.Number(8);
  if (fileBytes != bytes.size()) {
    throw BundleError(fmt::format("bundle {} is {}: {} bytes, its header says {}", fileName,
                                  bytes.size() < fileBytes ? "truncated" : "too long", bytes.size(),
                                  fileBytes));
  }
  if (tableBytes > bytes.size() - BundleFormat::kHeaderBytes) {
    throw BundleError(fmt::format("bundle {} is corrupt: table larger than the file", fileName));
  }
  auto table = bytes.subspan(BundleFormat::kHeaderBytes, tableBytes);
  if (Crc32(table) != tableChecksum) {
    throw BundleError(fmt::format("bundle {} is corrupt: table checksum differs", fileName));
  }
  ByteReader reader(table, fileName);
  std::vector<BundleEntry> entries;
  std::unordered_set<std::string_view> names;
  // First byte after the table; an asset placed before it would overlap the header or table.
  std::uint64_t dataStart = BundleFormat::kHeaderBytes + tableBytes;
  // `count` is not used to reserve memory. Each row takes at least 23 bytes plus its name, so an
  // inflated count soon runs off the table and throws.
  for (std::uint64_t i = 0; i < count; ++i) {
    BundleEntry entry;
    auto nameBytes = reader.Number(2);
    entry.name = std::string(reader.Text(nameBytes));
    auto type = reader.Number(1);
    entry.offset = reader.Number(8);
    entry.size = reader.Number(8);
    entry.checksum = static_cast<std::uint32_t>(reader.Number(4));
    if (!ValidName(entry.name)) {
      throw BundleError(fmt::format("bundle {} is corrupt: entry {} has a bad name", fileName, i));
    }
    // Checked before the cast, so `entry.type` is always a listed value; `kAssetTypeCount` must
    // grow with the enum.
    if (type >= kAssetTypeCount) {
      throw BundleError(
          fmt::format("bundle {}: asset {} has unknown type {}", fileName, entry.name, type));
    }
    entry.type = static_cast<AssetType>(type);
    // The order matters: the offset is known to be within the file before it is subtracted. In a
    // 100-byte file, offset 90 with size 20 fails because 20 exceeds the 10 bytes left; adding the
    // two instead could overflow.
    if (entry.offset < dataStart || entry.offset > bytes.size() ||
        entry.size > bytes.size() - entry.offset) {
      throw BundleError(fmt::format("bundle {} is corrupt: asset {} lies outside the file",
                                    fileName, entry.name));
    }
    if (Crc32(bytes.subspan(entry.offset, entry.size)) != entry.checksum) {
      throw BundleError(
          fmt::format("bundle {} is corrupt: asset {} fails its checksum", fileName, entry.name));
    }
    entries.push_back(std::move(entry));
  }
  // A separate pass, because `names` holds views into the entries' strings. While `entries` was
  // still growing, a reallocation could move short names stored inside the string objects and
  // leave the views dangling.
  for (const auto& entry : entries) {
    if (!names.insert(entry.name).second) {
      throw BundleError(
          fmt::format("bundle {} is corrupt: asset {} appears twice", fileName, entry.name));
    }
  }
  // Catches a count that is too small for the table.
  if (reader.At() != table.size()) {
    throw BundleError(fmt::format("bundle {} is corrupt: table has trailing bytes", fileName));
  }
  return entries;
}

void BundleWriter::Add(std::string name, AssetType type, std::span<const std::uint8_t> bytes) {
  // The same check as in `ParseBundle`, so a bad name fails here rather than when the bundle is
  // opened; its length limit also fits the two-byte field.
  if (!ValidName(name)) throw ArgumentError(fmt::format("bad asset name '{}'", name));
  for (const auto& pending : assets_) {
    if (pending.name == name) throw ArgumentError(fmt::format("asset {} added twice", name));
  }
  assets_.push_back({std::move(name), type, {bytes.begin(), bytes.end()}});
}

void BundleWriter::Add(std::string name, AssetType type, std::string_view bytes) {
  Add(std::move(name), type,
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string BundleWriter::Build() const {
  std::size_t tableBytes = 0;
  // Must match the widths written per row below, since the data offsets depend on it. Names "a"
  // and "bc" take 24 and 25 bytes, so the data starts at 28 + 49 = 77.
  for (const auto& asset : assets_) tableBytes += 2 + asset.name.size() + 1 + 8 + 8 + 4;
  std::uint64_t offset = BundleFormat::kHeaderBytes + tableBytes;
  std::string table;
  for (const auto& asset : assets_) {
    PutNumber(table, asset.name.size(), 2);
    table += asset.name;
    PutNumber(table, static_cast<std::uint8_t>(asset.type), 1);
    PutNumber(table, offset, 8);
    PutNumber(table, asset.bytes.size(), 8);
    PutNumber(table, Crc32(asset.bytes), 4);
    // With assets of 10 and 5 bytes in that example, the offsets are 77 and 87, and `offset` ends
    // at 92, the size of the whole file that the header records.
    offset += asset.bytes.size();
  }
  // The header fields add up to 4 + 2 + 2 + 4 + 4 + 4 + 8 = 28 bytes, which must stay equal to
  // `kHeaderBytes`.
  std::string out(BundleFormat::kMagic, sizeof BundleFormat::kMagic);
  PutNumber(out, BundleFormat::kVersion, 2);
  PutNumber(out, 0, 2);
  PutNumber(out, assets_.size(), 4);
  PutNumber(out, table.size(), 4);
  PutNumber(out,
            Crc32(std::span(reinterpret_cast<const std::uint8_t*>(table.data()), table.size())), 4);
  PutNumber(out, offset, 8);
  out += table;
  // Same order as the table loop, or the recorded offsets would point at the wrong asset.
  for (const auto& asset : assets_) out.append(asset.bytes.begin(), asset.bytes.end());
  return out;
}

}  // namespace vt::engine
