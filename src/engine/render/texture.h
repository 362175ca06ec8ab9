#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "engine/render/image.h"

namespace vt::engine {

enum class TextureFormat { Rgba8, Alpha8 };
enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Clamp, Repeat };

// Pixels that materials sample. The pixels stay in memory and the renderer uploads them when
// they change, so textures can be made and filled without a GL context (fonts, tests, loaders).
class Texture {
 public:
  Texture(std::string name, int width, int height, TextureFormat format);

  // From a PNG, JPEG or SVG file; null and an error naming the file when it cannot be read.
  static Ptr<Texture> FromFile(const std::string& path, std::string* error);
  static Ptr<Texture> FromImage(std::string name, const Image& image);
  // The same, taking the image's pixels rather than copying them.
  static Ptr<Texture> FromImage(std::string name, Image&& image);
  // Four bytes (red, green, blue, alpha) per pixel, rows from the top.
  static Ptr<Texture> FromPixels(std::string name, int width, int height,
                                 std::span<const std::uint8_t> rgba);

  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureFormat Format() const { return format_; }
  int BytesPerPixel() const { return format_ == TextureFormat::Rgba8 ? 4 : 1; }
  int InstanceId() const { return instanceId_; }

  TextureFilter Filter() const { return filter_; }
  void SetFilter(TextureFilter filter);
  TextureWrap Wrap() const { return wrap_; }
  void SetWrap(TextureWrap wrap);

  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // Replaces a rectangle of pixels (rows from the top, BytesPerPixel() each).
  void SetRegion(int x, int y, int width, int height, std::span<const std::uint8_t> pixels);
  // Changes the size; the pixels become zero.
  void Reset(int width, int height);
  void Fill(std::uint32_t rgba);

  // Rises with every change, so the renderer knows when to upload again.
  std::uint64_t Version() const { return version_; }

 private:
  std::string name_;
  int width_;
  int height_;
  TextureFormat format_;
  TextureFilter filter_ = TextureFilter::Linear;
  TextureWrap wrap_ = TextureWrap::Clamp;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
  int instanceId_;
};

// Instance ids of assets (textures, materials, meshes): unique in the process, never 0.
int NextAssetInstanceId();

}  // namespace vt::engine
