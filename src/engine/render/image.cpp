#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>

namespace vt::engine {
namespace {

// SDL keeps one pixel format record for all the surfaces of a format, whatever their thread, and
// guards it with a spin lock of its own. ThreadSanitizer sees neither that lock nor the library's
// accesses (it is built without the sanitizer), only the record's allocation and clearing through
// its own memset and free, so a picture decoded on a worker and one on the main thread are
// reported as racing on the record. Under it, the work with surfaces below is done one thread at
// a time, an order that SDL's lock gives as well; elsewhere pictures decode side by side.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VT_ORDER_SURFACES
#endif
#endif
#ifdef VT_ORDER_SURFACES
std::mutex gSurfaces;
using SurfaceOrder = std::lock_guard<std::mutex>;
#else
struct SurfaceOrder {
  explicit SurfaceOrder(int) {}
};
constexpr int gSurfaces = 0;
#endif

// Copies any SDL surface into rows of RGBA bytes.
Image FromSurface(SDL_Surface* surface, std::string_view name, std::string* error) {
  Image image;
  // A picture decoded as RGBA bytes already (most PNGs) is copied as it is, without a converted
  // surface of its size in between.
  SDL_Surface* converted = surface;
  if (surface->format->format != SDL_PIXELFORMAT_ABGR8888) {
    converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
  }
  if (converted == nullptr) {
    *error = fmt::format("{}: cannot convert the pixels: {}", name, SDL_GetError());
    return image;
  }
  image.width = converted->w;
  image.height = converted->h;
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  SDL_LockSurface(converted);
  for (int row = 0; row < image.height; ++row) {
    std::memcpy(&image.rgba[static_cast<std::size_t>(row) * image.width * 4],
                static_cast<const std::uint8_t*>(converted->pixels) +
                    static_cast<std::ptrdiff_t>(row) * converted->pitch,
                static_cast<std::size_t>(image.width) * 4);
  }
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  return image;
}

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

// The kind a picture's header names, and the size it declares.
struct Size {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool png = false;
};

// The size a PNG's header declares: the first chunk is IHDR, width and height big-endian.
std::optional<Size> PngSize(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0 ||
      std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
    return std::nullopt;
  }
  return Size{BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4), true};
}

// The size of a JPEG's first frame header (any SOF marker), found by walking the segments.
std::optional<Size> JpegSize(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 4 || bytes[0] != 0xff || bytes[1] != 0xd8) return std::nullopt;
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xff) return std::nullopt;
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xff) {
      ++at;  // fill byte
      continue;
    }
    const std::size_t length = BigEndian(bytes, at + 2, 2);
    const bool frame =
        marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
      return Size{BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
    }
    if (length < 2) return std::nullopt;
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::uint32_t Image::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

Image LoadImageFile(const std::string& path, std::string* error) {
  SurfaceOrder order(gSurfaces);
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (surface == nullptr) {
    *error = fmt::format("{}: not a readable image: {}", path, IMG_GetError());
    return {};
  }
  return FromSurface(surface, path, error);
}

Image LoadImageBytes(std::span<const std::uint8_t> bytes, std::string_view name,
                     std::string* error) {
  SurfaceOrder order(gSurfaces);
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* surface = stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr;
  if (surface == nullptr) {
    *error = fmt::format("{}: not a readable image: {}", name, IMG_GetError());
    return {};
  }
  return FromSurface(surface, name, error);
}

Image LoadDownloadedImageBytes(std::span<const std::uint8_t> bytes, std::string_view name,
                               std::string* error) {
  std::optional<Size> size = PngSize(bytes);
  if (!size) size = JpegSize(bytes);
  if (!size) {
    *error = fmt::format("{}: not a PNG or JPEG picture", name);
    return {};
  }
  constexpr auto kMax = static_cast<std::uint32_t>(kMaxDownloadedSide);
  if (size->width == 0 || size->height == 0 || size->width > kMax || size->height > kMax) {
    *error = fmt::format("{}: a picture of {} x {} is refused", name, size->width, size->height);
    return {};
  }
  // Decoded by the decoder of the kind its header named. The library's own guess at the kind
  // reads a JPEG start that its stricter check refuses, followed by "<svg", as a vector picture,
  // and its vector loader keeps a block it never frees when such a document has no size.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) {
    *error = fmt::format("{}: {}", name, SDL_GetError());
    return {};
  }
  SDL_Surface* surface = size->png ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream);
  SDL_RWclose(stream);
  if (surface == nullptr) {
    *error = fmt::format("{}: not a readable image: {}", name, IMG_GetError());
    return {};
  }
  return FromSurface(surface, name, error);
}

namespace {

// Hands the picture to `save` as a surface over its pixels; false, with the reason, on failure.
template <class Save>
bool WriteWith(const Image& image, const std::string& path, std::string* error, Save save) {
  SurfaceOrder order(gSurfaces);
  if (image.Empty()) {
    *error = fmt::format("{}: no pixels to write", path);
    return false;
  }
  constexpr int kBitsPerPixel = 32;
  constexpr int kBytesPerPixel = 4;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, kBitsPerPixel,
      image.width * kBytesPerPixel, SDL_PIXELFORMAT_ABGR8888);
  if (surface == nullptr) {
    *error = fmt::format("{}: {}", path, SDL_GetError());
    return false;
  }
  bool written = save(surface) == 0;
  SDL_FreeSurface(surface);
  if (!written) *error = fmt::format("{}: cannot write: {}", path, IMG_GetError());
  return written;
}

}  // namespace

bool WritePng(const Image& image, const std::string& path, std::string* error) {
  return WriteWith(image, path, error,
                   [&](SDL_Surface* surface) { return IMG_SavePNG(surface, path.c_str()); });
}

bool WriteJpeg(const Image& image, const std::string& path, int quality, std::string* error) {
  constexpr int kLowestQuality = 1;
  constexpr int kHighestQuality = 100;
  return WriteWith(image, path, error, [&](SDL_Surface* surface) {
    return IMG_SaveJPG(surface, path.c_str(), std::clamp(quality, kLowestQuality, kHighestQuality));
  });
}

Image CropRows(const Image& image, int top, int height) {
  Image rows;
  if (image.Empty() || top < 0 || height <= 0 || top > image.height - height) return rows;
  rows.width = image.width;
  rows.height = height;
  std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
  auto from = image.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * top);
  rows.rgba.assign(from, from + static_cast<std::ptrdiff_t>(rowBytes * height));
  return rows;
}

}  // namespace vt::engine

namespace vt::engine {

std::vector<std::uint8_t> EncodePng(const Image& image, std::string* error) {
  SurfaceOrder order(gSurfaces);
  std::vector<std::uint8_t> bytes;
  if (image.Empty()) {
    *error = "no pixels to encode";
    return bytes;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
      SDL_PIXELFORMAT_ABGR8888);
  SDL_RWops* stream = SDL_AllocRW();
  if (surface == nullptr || stream == nullptr) {
    *error = SDL_GetError();
    if (surface != nullptr) SDL_FreeSurface(surface);
    if (stream != nullptr) SDL_FreeRW(stream);
    return bytes;
  }
  // A stream that appends what it is given to `bytes`.
  stream->hidden.unknown.data1 = &bytes;
  stream->size = [](SDL_RWops* rw) -> Sint64 {
    return static_cast<Sint64>(
        static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
  };
  stream->seek = [](SDL_RWops* rw, Sint64, int) -> Sint64 {
    return static_cast<Sint64>(
        static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
  };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
    auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    const auto* from = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), from, from + size * count);
    return count;
  };
  stream->close = [](SDL_RWops* rw) -> int {
    SDL_FreeRW(rw);
    return 0;
  };
  bool written = IMG_SavePNG_RW(surface, stream, 1) == 0;
  SDL_FreeSurface(surface);
  if (!written) {
    *error = fmt::format("cannot encode a PNG: {}", IMG_GetError());
    bytes.clear();
  }
  return bytes;
}

}  // namespace vt::engine
