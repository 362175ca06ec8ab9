#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "engine/render/image.h"
#include "engine/render/packed_pixels.h"

namespace vt::engine {

enum class TextureFormat { Rgba8, Alpha8 };
enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Clamp, Repeat };

// Pixels that materials sample. The pixels stay in memory and the renderer uploads them when
// they change, so textures can be made and filled without a GL context (fonts, tests, loaders).
// A picture that will not change and is kept packed besides (an atlas's) can let its pixels
// go once uploaded, since the rasteriser holds its own copy: see `KeepPackedOnceUploaded`.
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

  // The pixels; those let go after an upload are unpacked again here, and held until the
  // next upload.
  const std::vector<std::uint8_t>& Pixels() const;
  // Whether every pixel from `x0` to `x1` and from `y0` to `y1` (inclusive, rows from the top)
  // is opaque; false for a texture of one channel or a rectangle outside it. Read from the
  // pixels, or from the packed picture's mask once they went.
  bool OpaqueIn(int x0, int y0, int x1, int y1) const;

  // From now on the pixels go each time the renderer has uploaded them (`Uploaded`), and
  // `packed`, the same pixels packed, stands for them: the world map's land holds 8.85 MB of
  // pixels decoded and as much again in the rasteriser. Ignored unless `packed` is of this
  // texture's size; any change of the pixels ends it (the packed ones would be stale).
  void KeepPackedOnceUploaded(std::shared_ptr<const PackedPixels> packed);
  // The renderer has uploaded the pixels of this version.
  void Uploaded() const;
  // Whether the pixels are in memory (not let go after an upload).
  bool HoldsPixels() const { return !packed_ || !pixels_.empty(); }
  // Replaces a rectangle of pixels (rows from the top, BytesPerPixel() each).
  void SetRegion(int x, int y, int width, int height, std::span<const std::uint8_t> pixels);
  // Changes the size; the pixels become zero.
  void Reset(int width, int height);
  void Fill(std::uint32_t rgba);

  // Rises with every change, so the renderer knows when to upload again.
  std::uint64_t Version() const { return version_; }

 private:
  // Back in memory for a change, and held from then on.
  void KeepPixels();

  std::string name_;
  int width_;
  int height_;
  TextureFormat format_;
  TextureFilter filter_ = TextureFilter::Linear;
  TextureWrap wrap_ = TextureWrap::Clamp;
  // Held, but for a texture kept packed between an upload and the next use of its pixels.
  mutable std::vector<std::uint8_t> pixels_;
  std::shared_ptr<const PackedPixels> packed_;
  std::uint64_t version_ = 1;
  int instanceId_;
};

// Instance ids of assets (textures, materials, meshes): unique in the process, never 0.
int NextAssetInstanceId();

}  // namespace vt::engine
