// Pictures come from the network (web pictures). Any bytes decode to a picture within the size
// limit whose pixels fill it, or to nothing.
#include <cstdint>
#include <span>
#include <string>

#include "engine/render/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  vt::engine::Image image = vt::engine::LoadDownloadedImageBytes(
      std::span<const uint8_t>(data, size), "fuzzed picture", &error);
  if (image.Empty()) return 0;
  if (image.width > vt::engine::kMaxDownloadedSide ||
      image.height > vt::engine::kMaxDownloadedSide) {
    __builtin_trap();
  }
  if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) __builtin_trap();
  (void)image.PixelAt(image.width - 1, image.height - 1);
  return 0;
}
