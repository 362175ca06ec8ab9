/*
 * Turns the added sprites into one PNG and a JSON list of where each one lies. Build decodes each
 * sprite and drops the ones that fail with an error, picks a row width from the total area, places
 * the pictures tallest first, copies their pixels into the atlas and then encodes it. Placement
 * runs in height order but the copy and the list run in name order, so two lists of pointers share
 * the same `placed` entries. An encoding failure yields an empty result.
 */
#include "atlas_builder.h"

#include <algorithm>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/render/image.h"

namespace vt::packer {
namespace {

// Empty pixels between sprites, so that filtering at one sprite's edge never reads another.
constexpr int kGap = 2;
constexpr int kMinWidth = 64;  // the least width rows are laid in
constexpr int kMaxWidth = 4096;

// `sprite` points into the builder's own list, so an entry must not outlive the Build call that
// made it.
struct Placed {
  const AtlasBuilder::Sprite* sprite;
  engine::Image image;
  int x = 0;
  int y = 0;
};

}  // namespace

AtlasBuilder::Result AtlasBuilder::Build(ContentErrors& errors) const {
  std::vector<Placed> placed;
  long long area = 0;
  int widest = 0;
  for (const auto& sprite : sprites_) {
    std::string error;
    auto image = engine::LoadImageBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(sprite.bytes.data()), sprite.bytes.size()),
        sprite.file, &error);
    if (image.Empty()) {
      errors.Add(sprite.file, 1, "{}", error);
      continue;
    }
    if (sprite.borderLeft + sprite.borderRight > image.width ||
        sprite.borderTop + sprite.borderBottom > image.height || sprite.borderLeft < 0 ||
        sprite.borderRight < 0 || sprite.borderTop < 0 || sprite.borderBottom < 0) {
      errors.Add(sprite.file, 1, "borders of '{}' do not fit its {}x{} pixels", sprite.name,
                 image.width, image.height);
      continue;
    }
    // Widened before multiplying, so that large pictures do not overflow an int.
    area += static_cast<long long>(image.width + kGap) * (image.height + kGap);
    widest = std::max(widest, image.width + kGap);
    placed.push_back({&sprite, std::move(image)});
  }
  // Rows of the tallest first, on a picture about as wide as it is tall.
  int width = kMinWidth;
  // Doubles until a square of that width would hold the area and the widest sprite fits, or the
  // limit is reached. One sprite of 96x56 gives an area of 98 * 58 = 5684: 64 * 64 is too small,
  // so the width becomes 128.
  while (width < kMaxWidth && (static_cast<long long>(width) * width < area || width < widest)) {
    width *= 2;
  }
  std::vector<Placed*> order;
  order.reserve(placed.size());
  // These pointers stay valid because `placed` does not grow after this point.
  for (auto& p : placed) order.push_back(&p);
  std::sort(order.begin(), order.end(), [](const Placed* a, const Placed* b) {
    if (a->image.height != b->image.height) return a->image.height > b->image.height;
    // Names break ties, so sprites of equal height are placed alike whatever order they were added
    // in.
    return a->sprite->name < b->sprite->name;
  });
  int x = kGap;
  int y = kGap;
  int rowHeight = 0;
  int used = 0;
  for (Placed* p : order) {
    if (x + p->image.width + kGap > width) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    p->x = x;
    p->y = y;
    x += p->image.width + kGap;
    used = std::max(used, x);
    rowHeight = std::max(rowHeight, p->image.height);
  }
  // The picture ends where its sprites do (with the gap around them), not at a power of two:
  // a map's land of 2700 by 1500 filled a 4096 by 2048 picture, half of it empty pixels that
  // were decoded, kept and uploaded all the same.
  width = std::max(used, kGap);
  // With no sprites this is 2 + 0 + 2 = 4 beside a width of 2, so there is still a picture to
  // encode.
  const int height = y + rowHeight + kGap;

  engine::Image atlas;
  atlas.width = width;
  atlas.height = height;
  atlas.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
  nlohmann::json sprites = nlohmann::json::array();
  std::vector<const Placed*> byName;
  byName.reserve(placed.size());
  for (const auto& p : placed) byName.push_back(&p);
  std::sort(byName.begin(), byName.end(),
            [](const Placed* a, const Placed* b) { return a->sprite->name < b->sprite->name; });
  for (const Placed* p : byName) {
    for (int row = 0; row < p->image.height; ++row) {
      // Copied row by row because a row of the atlas is longer than a row of the sprite; each
      // pixel takes four bytes.
      std::memcpy(&atlas.rgba[(static_cast<std::size_t>(p->y + row) * width + p->x) * 4],
                  &p->image.rgba[static_cast<std::size_t>(row) * p->image.width * 4],
                  static_cast<std::size_t>(p->image.width) * 4);
    }
    const Sprite& s = *p->sprite;
    sprites.push_back({{"name", s.name},
                       {"x", p->x},
                       {"y", p->y},
                       {"width", p->image.width},
                       {"height", p->image.height},
                       {"borderLeft", s.borderLeft},
                       {"borderBottom", s.borderBottom},
                       {"borderRight", s.borderRight},
                       {"borderTop", s.borderTop},
                       {"paddingLeft", 0},
                       {"paddingBottom", 0},
                       {"paddingRight", 0},
                       {"paddingTop", 0}});
  }
  Result result;
  std::string error;
  auto png = engine::EncodePng(atlas, &error);
  if (png.empty()) {
    errors.Add(name_, 0, "{}", error);
    return result;
  }
  result.png.assign(png.begin(), png.end());
  nlohmann::json description = {{"format", "vt-atlas"}, {"version", 1},     {"texture", name_},
                                {"width", width},       {"height", height}, {"pixelSize", 1},
                                {"sprites", sprites}};
  result.description = description.dump();
  return result;
}

}  // namespace vt::packer
