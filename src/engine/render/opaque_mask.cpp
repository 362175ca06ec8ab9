/*
 * Packs a picture's alpha into one bit per pixel, so that asking whether a whole rectangle is
 * opaque tests up to 64 pixels at once. The constructor sets a bit only for alpha 255, and
 * OpaqueIn reads them row by row.
 */
#include "engine/render/opaque_mask.h"

namespace vt::engine {

OpaqueMask::OpaqueMask(int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return;
  }
  width_ = width;
  height_ = height;
  // Rounded up so that each row starts on a new word: 65 pixels take two.
  wordsPerRow_ = (width + 63) / 64;
  words_.assign(static_cast<std::size_t>(wordsPerRow_) * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * width * 4;
    std::uint64_t* bits = words_.data() + static_cast<std::size_t>(y) * wordsPerRow_;
    for (int x = 0; x < width; ++x) {
      if (row[static_cast<std::size_t>(x) * 4 + 3] == 255)
        bits[x / 64] |= std::uint64_t{1} << (x % 64);
    }
  }
}

bool OpaqueMask::OpaqueIn(int x0, int y0, int x1, int y1) const {
  // Both corners are inclusive, and a rectangle reaching outside the picture is not opaque.
  if (Empty() || x0 < 0 || y0 < 0 || x1 >= width_ || y1 >= height_ || x0 > x1 || y0 > y1) {
    return false;
  }
  const int firstWord = x0 / 64;
  const int lastWord = x1 / 64;
  for (int y = y0; y <= y1; ++y) {
    const std::uint64_t* bits = words_.data() + static_cast<std::size_t>(y) * wordsPerRow_;
    for (int word = firstWord; word <= lastWord; ++word) {
      // The bits of this word that the columns reach.
      const int from = word == firstWord ? x0 % 64 : 0;
      const int to = word == lastWord ? x1 % 64 : 63;
      // Columns 3 to 5 give 63 & ~7 = 56, bits 3, 4 and 5. Bit 63 is handled apart because
      // shifting by 64 is undefined.
      const std::uint64_t wanted =
          (to == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (to + 1)) - 1) &
          ~((std::uint64_t{1} << from) - 1);
      if ((bits[word] & wanted) != wanted) return false;
    }
  }
  return true;
}

}  // namespace vt::engine
