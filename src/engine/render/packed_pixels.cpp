#include "engine/render/packed_pixels.h"

#include <zstd.h>

#include <memory>

namespace vt::engine {
namespace {

// The fastest level but one: a land packs in some 20 ms, and the levels above it pack these
// pictures little smaller while taking several times as long.
constexpr int kLevel = 2;

}  // namespace

PackedPixels PackedPixels::Pack(const Image& image) {
  PackedPixels packed;
  const std::size_t size = static_cast<std::size_t>(image.width) * image.height * 4;
  if (image.Empty() || image.rgba.size() != size) return packed;
  // The bound is as large as the pixels, a land's 16 MB: left unwritten, only the pages the
  // packed bytes reach are ever touched.
  const std::size_t bound = ZSTD_compressBound(size);
  auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(bound);
  const std::size_t written = ZSTD_compress(buffer.get(), bound, image.rgba.data(), size, kLevel);
  if (ZSTD_isError(written) != 0) return PackedPixels();
  packed.packed_.assign(buffer.get(), buffer.get() + written);
  buffer.reset();
  packed.opaque_ = OpaqueMask(image);
  packed.width_ = image.width;
  packed.height_ = image.height;
  return packed;
}

Image PackedPixels::Unpack() const {
  Image image;
  if (Empty()) return image;
  const std::size_t size = static_cast<std::size_t>(width_) * height_ * 4;
  image.rgba.resize(size);
  const std::size_t read = ZSTD_decompress(image.rgba.data(), size, packed_.data(), packed_.size());
  if (ZSTD_isError(read) != 0 || read != size) return Image();
  image.width = width_;
  image.height = height_;
  return image;
}

}  // namespace vt::engine
