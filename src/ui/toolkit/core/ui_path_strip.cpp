/*
 * Turns a path into a band of textured quads for the panel's batch. SetPath stores the points
 * relative to the widget's new centre, so OnFill can emit them without a further shift. OnFill
 * runs Band over them and maps each quad's share of a tile onto the sprite's rectangle in the
 * atlas. Band works on its arguments alone and keeps nothing between calls.
 */
#include "ui/toolkit/core/ui_path_strip.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/core/ui_sprite_data.h"

namespace vt::ui {
namespace {

constexpr float kMinLength = 1e-4f;
// A sharp bend would mitre far out: the joint's offset is kept within this many half-widths.
constexpr float kMiterLimit = 2.0f;

// The unit normal to the left of travel: heading along (1, 0) gives (0, 1). Points closer than
// kMinLength give (0, 1) rather than a division by zero.
glm::vec2 Normal(const glm::vec2& from, const glm::vec2& to) {
  const glm::vec2 d = to - from;
  const float length = glm::length(d);
  return length < kMinLength ? glm::vec2(0, 1) : glm::vec2(-d.y, d.x) / length;
}

}  // namespace

// Drops points that repeat the one before, gives those left an offset to the band's edge, then
// cuts the segments where tiles end. Fewer than two distinct points, or a thickness of zero or
// less, give no quads.
std::vector<UIPathStrip::Quad> UIPathStrip::Band(const std::vector<glm::vec2>& raw, float thickness,
                                                 float tileLength) {
  std::vector<glm::vec2> points;
  points.reserve(raw.size());
  for (const glm::vec2& p : raw) {
    if (points.empty() || glm::length(p - points.back()) >= kMinLength) points.push_back(p);
  }
  std::vector<Quad> quads;
  if (points.size() < 2 || thickness <= 0) return quads;
  const float half = thickness * 0.5f;
  // The offset of each point: the segment's normal at the ends, the mitre between two segments at
  // a joint.
  std::vector<glm::vec2> offsets(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const glm::vec2 before = i > 0 ? Normal(points[i - 1], points[i]) : glm::vec2(0);
    const glm::vec2 after = i + 1 < points.size() ? Normal(points[i], points[i + 1]) : before;
    const glm::vec2 in = i > 0 ? before : after;
    glm::vec2 miter = in + after;
    const float length = glm::length(miter);
    // The path doubles back: the two normals cancel and there is no mitre direction.
    if (length < kMinLength) {
      offsets[i] = in * half;
      continue;
    }
    miter /= length;
    // At a right-angle bend the cosine is 0.707, so the offset grows to 1.41 half-widths and the
    // thickness holds. The floor of 0.5 takes over at bends past 120 degrees.
    const float cosine = std::max(glm::dot(miter, after), 1.0f / kMiterLimit);
    offsets[i] = miter * (half / cosine);
  }
  float total = 0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    total += glm::length(points[i + 1] - points[i]);
  const float tile = tileLength > 0 ? tileLength : std::max(total, kMinLength);
  float walked = 0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const glm::vec2 a = points[i];
    const glm::vec2 b = points[i + 1];
    const float length = glm::length(b - a);
    // The segment is cut where a tile ends, so that each quad holds one stretch of one tile.
    float from = 0;
    while (from < length) {
      // Tiles are counted from the start of the path, so the image runs on across joints. With
      // tiles of 10 and 15 walked, this tile starts at 10 and the quad ends 5 into the segment,
      // covering 0.5 to 1 of the tile. The small addend moves a cut that rounding left just short
      // of a tile's end on to the next tile.
      const float tileStart = std::floor((walked + from) / tile + kMinLength) * tile;
      float to = std::min(length, tileStart + tile - walked);
      // What rounding leaves of a segment is no piece of its own.
      if (length - to < kMinLength * tile) to = length;
      const float t0 = from / length;
      const float t1 = to / length;
      const glm::vec2 p0 = a + (b - a) * t0;
      const glm::vec2 p1 = a + (b - a) * t1;
      const glm::vec2 o0 = glm::mix(offsets[i], offsets[i + 1], t0);
      const glm::vec2 o1 = glm::mix(offsets[i], offsets[i + 1], t1);
      Quad quad;
      quad.corners[0] = p0 - o0;
      quad.corners[1] = p0 + o0;
      quad.corners[2] = p1 + o1;
      quad.corners[3] = p1 - o1;
      quad.along[0] = std::clamp((walked + from - tileStart) / tile, 0.0f, 1.0f);
      quad.along[1] = std::clamp((walked + to - tileStart) / tile, 0.0f, 1.0f);
      quads.push_back(quad);
      // Without progress the loop would never end.
      if (to <= from) break;
      from = to;
    }
    walked += length;
  }
  return quads;
}

void UIPathStrip::SetPath(const std::vector<glm::vec2>& points, float thickness, float tileLength) {
  thickness_ = thickness;
  tileLength_ = tileLength;
  points_.clear();
  if (points.empty()) return MarkAsChanged();
  glm::vec2 lo = points.front();
  glm::vec2 hi = points.front();
  for (const glm::vec2& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const glm::vec2 middle = (lo + hi) * 0.5f;
  engine::Transform& own = GetTransform();
  own.SetLocalPosition({middle.x, middle.y, own.LocalPosition().z});
  points_.reserve(points.size());
  for (const glm::vec2& p : points) points_.push_back(p - middle);
  SetPivot(Pivot::Center);
  // A mitre reaches at most two half-widths, one full thickness, so that margin goes on each side:
  // a flat path of 100 with thickness 8 takes 116 by 16.
  const glm::vec2 size = hi - lo + glm::vec2(thickness * 2);
  SetDimensions(static_cast<int>(std::ceil(size.x)), static_cast<int>(std::ceil(size.y)));
  MarkAsChanged();
}

void UIPathStrip::OnFill(std::vector<glm::vec3>& verts, std::vector<glm::vec2>& uvs,
                         std::vector<glm::vec4>& cols) {
  Ptr<engine::Texture> tex = mainTexture();
  const UISpriteData* s = GetAtlasSprite();
  if (!tex || s == nullptr) return;
  const UVRect uv = ConvertToTexCoords(static_cast<float>(s->x), static_cast<float>(s->y),
                                       static_cast<float>(s->width), static_cast<float>(s->height),
                                       tex->Width(), tex->Height());
  const glm::vec4 colour = drawingColor();
  for (const Quad& quad : Band(points_, thickness_, tileLength_)) {
    const float u0 = uv.xMin() + uv.width * quad.along[0];
    const float u1 = uv.xMin() + uv.width * quad.along[1];
    const glm::vec2 corners[4][2] = {{quad.corners[0], {u0, uv.yMin()}},
                                     {quad.corners[1], {u0, uv.yMax()}},
                                     {quad.corners[2], {u1, uv.yMax()}},
                                     {quad.corners[3], {u1, uv.yMin()}}};
    for (const auto& [position, coordinate] : corners) {
      verts.emplace_back(position, 0);
      uvs.push_back(coordinate);
      cols.push_back(colour);
    }
  }
}

}  // namespace vt::ui
