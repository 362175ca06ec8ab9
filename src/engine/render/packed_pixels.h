#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/opaque_mask.h"

namespace vt::engine {

// A picture's pixels kept compressed in memory, for a picture decoded ahead of the screen that
// shows it: a map's land of 2700 by 1500 pixels takes some 16 MB decoded and well under a tenth
// of that packed, and unpacks several times faster than its PNG decodes. Lossless: Unpack gives
// the very pixels packed. Packing and unpacking are safe from any thread.
class PackedPixels {
 public:
  PackedPixels() = default;
  // The pixels of `image`, and which of them are opaque; empty for an empty image.
  static PackedPixels Pack(const Image& image);

  bool Empty() const { return packed_.empty(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The bytes held, the mask's included.
  std::size_t Bytes() const { return packed_.size() + opaque_.Bytes(); }
  // Which of the pixels are opaque, for a texture whose pixels went once uploaded.
  const OpaqueMask& Opaque() const { return opaque_; }

  // The pixels again; an empty image when these are empty or their bytes are not whole.
  Image Unpack() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> packed_;
  OpaqueMask opaque_;
};

}  // namespace vt::engine
