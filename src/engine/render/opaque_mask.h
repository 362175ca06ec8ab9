#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/image.h"

namespace vt::engine {

// Which pixels of a picture are wholly opaque, a bit each (rows from the top): what the
// renderer's test of whether a draw covers the view reads once the pixels themselves are gone.
class OpaqueMask {
 public:
  OpaqueMask() = default;
  // From four bytes (red, green, blue, alpha) per pixel; empty when `rgba` does not hold
  // `width` by `height` of them.
  OpaqueMask(int width, int height, const std::vector<std::uint8_t>& rgba);
  explicit OpaqueMask(const Image& image) : OpaqueMask(image.width, image.height, image.rgba) {}

  bool Empty() const { return width_ == 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::size_t Bytes() const { return words_.size() * sizeof(std::uint64_t); }

  // Whether every pixel from `x0` to `x1` and from `y0` to `y1` (both inclusive) is opaque;
  // false for a rectangle that leaves the picture or an empty mask.
  bool OpaqueIn(int x0, int y0, int x1, int y1) const;

 private:
  int width_ = 0;
  int height_ = 0;
  int wordsPerRow_ = 0;
  std::vector<std::uint64_t> words_;
};

}  // namespace vt::engine
