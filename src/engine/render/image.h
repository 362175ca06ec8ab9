#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vt::engine {

// Pixels in memory: rows from the top, four bytes (red, green, blue, alpha) each.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool Empty() const { return width <= 0 || height <= 0; }
  std::uint32_t PixelAt(int x, int y) const;  // 0xRRGGBBAA
};

// Reads a PNG, JPEG or SVG file. On failure returns an empty image and an error naming the file.
Image LoadImageFile(const std::string& path, std::string* error);
// The same from bytes in memory; `name` is used in the error.
Image LoadImageBytes(std::span<const std::uint8_t> bytes, std::string_view name,
                     std::string* error);
// Bytes from outside the application (a downloaded picture): only PNG or JPEG, and no side
// longer than `kMaxDownloadedSide`, checked from the header before any pixel is decoded, so that
// a few bytes cannot ask for gigabytes.
inline constexpr int kMaxDownloadedSide = 4096;
Image LoadDownloadedImageBytes(std::span<const std::uint8_t> bytes, std::string_view name,
                               std::string* error);
// Writes a PNG; false and an error naming the file on failure.
bool WritePng(const Image& image, const std::string& path, std::string* error);
// Writes a JPEG of `quality` 1 to 100 (alpha is dropped); false and an error on failure.
bool WriteJpeg(const Image& image, const std::string& path, int quality, std::string* error);
// The rows `top` to `top + height - 1` of `image`, whole; empty when they are not all inside it.
Image CropRows(const Image& image, int top, int height);
// The PNG bytes of `image`; empty and an error on failure.
std::vector<std::uint8_t> EncodePng(const Image& image, std::string* error);

}  // namespace vt::engine
