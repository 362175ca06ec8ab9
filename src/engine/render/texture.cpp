/*
 * Holds a texture's pixels in memory, as raw bytes or as a packed copy that can restore them.
 * KeepPackedOnceUploaded attaches the packed copy, Uploaded then drops the raw bytes, and Pixels
 * unpacks them again on demand. SetRegion, Reset and Fill let go of the packed copy, which would
 * no longer match, and raise version_, as a changed filter or wrap does.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "base/error.h"
#include "engine/render/packed_pixels.h"

namespace vt::engine {
namespace {

// Asset ids count down from -1 so they never meet the scene's instance ids, which count up.
std::atomic<int> nextAssetId{-1};

}  // namespace

int NextAssetInstanceId() {
  // fetch_sub returns the value before the step, so the first id is -1 and the next -2, with no
  // repeats between threads.
  return nextAssetId.fetch_sub(1);
}

// Sizes below 1 become 1, so 0 x 5 makes a 1 x 5 texture of zeroed pixels. Members initialise in
// declaration order, so width_ and height_ must be declared before pixels_.
Texture::Texture(std::string name, int width, int height, TextureFormat format)
    : name_(std::move(name)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      format_(format),
      pixels_(static_cast<std::size_t>(width_) * height_ * BytesPerPixel()),
      instanceId_(NextAssetInstanceId()) {}

Ptr<Texture> Texture::FromFile(const std::string& path, std::string* error) {
  Image image = LoadImageFile(path, error);
  // Stops an empty image here with null, since FromPixels would throw on it.
  if (image.Empty()) return nullptr;
  return FromImage(path, std::move(image));
}

Ptr<Texture> Texture::FromImage(std::string name, const Image& image) {
  return FromPixels(std::move(name), image.width, image.height, image.rgba);
}

Ptr<Texture> Texture::FromImage(std::string name, Image&& image) {
  // An image whose bytes do not fit its size takes the copying path, which throws and leaves the
  // image as it was.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    return FromImage(std::move(name), static_cast<const Image&>(image));
  }
  // Starts at 1 x 1 so that no full-size buffer is allocated and zeroed only to be replaced by the
  // moved one.
  auto texture = MakePtr<Texture>(std::move(name), 1, 1, TextureFormat::Rgba8);
  texture->width_ = image.width;
  texture->height_ = image.height;
  texture->pixels_ = std::move(image.rgba);
  // Resets the width and height too, so the caller's image does not claim pixels it has given
  // away.
  image = Image();
  return texture;
}

Ptr<Texture> Texture::FromPixels(std::string name, int width, int height,
                                 std::span<const std::uint8_t> rgba) {
  // Four bytes for each pixel, exactly: 2 x 3 needs 24.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    throw ArgumentError(fmt::format("texture {}: {} bytes do not make {} x {} pixels", name,
                                    rgba.size(), width, height));
  }
  auto texture = MakePtr<Texture>(std::move(name), width, height, TextureFormat::Rgba8);
  std::copy(rgba.begin(), rgba.end(), texture->pixels_.begin());
  return texture;
}

// Although const, this refills pixels_ after an upload has released it. The bytes then stay until
// the next Uploaded.
const std::vector<std::uint8_t>& Texture::Pixels() const {
  if (pixels_.empty() && packed_) {
    Image image = packed_->Unpack();
    pixels_ = std::move(image.rgba);
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * BytesPerPixel());
  }
  return pixels_;
}

// Both corners are inclusive, so x1 may be at most width_ - 1. False also covers other formats and
// rectangles that are reversed or out of bounds.
bool Texture::OpaqueIn(int x0, int y0, int x1, int y1) const {
  if (format_ != TextureFormat::Rgba8) return false;
  if (x0 < 0 || y0 < 0 || x1 >= width_ || y1 >= height_ || x0 > x1 || y0 > y1) return false;
  // Answers from the packed copy's own opacity record, without unpacking.
  if (pixels_.empty() && packed_) return packed_->Opaque().OpaqueIn(x0, y0, x1, y1);
  for (int y = y0; y <= y1; ++y) {
    const std::uint8_t* row = pixels_.data() + (static_cast<std::size_t>(y) * width_) * 4;
    for (int x = x0; x <= x1; ++x) {
      if (row[static_cast<std::size_t>(x) * 4 + 3] != 255) return false;
    }
  }
  return true;
}

// A copy that does not fit is ignored and the raw bytes stay. Only sizes are compared, so the
// caller must pass a packing of these same pixels.
void Texture::KeepPackedOnceUploaded(std::shared_ptr<const PackedPixels> packed) {
  if (!packed || format_ != TextureFormat::Rgba8 || packed->Width() != width_ ||
      packed->Height() != height_ || packed->Opaque().Width() != width_ ||
      packed->Opaque().Height() != height_) {
    return;
  }
  packed_ = std::move(packed);
}

void Texture::Uploaded() const {
  // Without a packed copy the raw bytes are the only ones, so they are kept.
  if (!packed_) return;
  pixels_.clear();
  pixels_.shrink_to_fit();
}

void Texture::KeepPixels() {
  if (!packed_) return;
  // Must come before the reset, because released pixels can be restored only from the packed copy.
  Pixels();
  packed_.reset();
}

void Texture::SetFilter(TextureFilter filter) {
  if (filter_ == filter) return;
  filter_ = filter;
  ++version_;
}

void Texture::SetWrap(TextureWrap wrap) {
  if (wrap_ == wrap) return;
  wrap_ = wrap;
  ++version_;
}

void Texture::SetRegion(int x, int y, int width, int height, std::span<const std::uint8_t> pixels) {
  int bpp = BytesPerPixel();
  if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > width_ || y + height > height_ ||
      pixels.size() < static_cast<std::size_t>(width) * height * bpp) {
    throw ArgumentError(fmt::format("texture {}: region {},{} {}x{} outside {}x{}", name_, x, y,
                                    width, height, width_, height_));
  }
  // Brings released pixels back before part of them is overwritten, and only after the checks, so
  // a rejected call changes nothing.
  KeepPixels();
  for (int row = 0; row < height; ++row) {
    // Source rows are packed tightly, while target rows are width_ apart. In an 8-wide texture at
    // 4 bytes a pixel, a region at 2,1 starts at byte (1 * 8 + 2) * 4 = 40.
    std::copy_n(&pixels[static_cast<std::size_t>(row) * width * bpp],
                static_cast<std::size_t>(width) * bpp,
                &pixels_[(static_cast<std::size_t>(y + row) * width_ + x) * bpp]);
  }
  ++version_;
}

void Texture::Reset(int width, int height) {
  packed_.reset();
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  pixels_.assign(static_cast<std::size_t>(width_) * height_ * BytesPerPixel(), 0);
  ++version_;
}

void Texture::Fill(std::uint32_t rgba) {
  // Everything is overwritten, so the packed copy is dropped without unpacking, and the resize
  // restores a buffer that Uploaded may have emptied.
  packed_.reset();
  pixels_.resize(static_cast<std::size_t>(width_) * height_ * BytesPerPixel());
  if (format_ == TextureFormat::Alpha8) {
    std::fill(pixels_.begin(), pixels_.end(), static_cast<std::uint8_t>(rgba & 0xff));
  } else {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
      // Red is the highest byte and alpha the lowest: 0xff000080 writes 255, 0, 0, 128, and an
      // Alpha8 texture takes just the 128.
      pixels_[i] = static_cast<std::uint8_t>(rgba >> 24);
      pixels_[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
      pixels_[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
      pixels_[i + 3] = static_cast<std::uint8_t>(rgba);
    }
  }
  ++version_;
}

}  // namespace vt::engine
