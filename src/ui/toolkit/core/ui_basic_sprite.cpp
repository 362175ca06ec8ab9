/*
 * Builds a sprite's geometry as quads, four corners at a time, appended to matching lists of
 * positions, texture coordinates and colours. Fill first stores both texture rectangles and the
 * drawing colour in members, then passes on to the builder for the sprite's type, and the builders
 * all emit through AddQuad. The sliced, tiled and radial builders drop back to the simple quad
 * when there is no border, no texture or nothing left to cut. The setters return early on an
 * unchanged value, so that it does not count as a change to the widget.
 */
#include "ui/toolkit/core/ui_basic_sprite.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/pral_tools.h"

namespace vt::ui {
namespace {

// Compared with a squared distance, so colours closer than about 1e-5 count as equal.
constexpr float kColorEpsilon = 1e-10f;
// Fill amounts below this draw nothing; at or above 1 minus it, the whole image.
constexpr float kFillEpsilon = 0.001f;
constexpr float kRadians = 3.14159265358979f / 180.0f;
// Radial fills are cut into pieces of at most a quarter turn, each a convex wedge.
constexpr float kMaxWedgeDegrees = 90;

float SquaredDistance(const glm::vec4& a, const glm::vec4& b) {
  glm::vec4 d = a - b;
  return glm::dot(d, d);
}

// Positive when `b` points to the left of `a`: (1, 0) with (0, 1) gives 1. ClipHalfPlane uses the
// sign to tell the sides of a line apart.
float Cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// Keeps the part of a convex polygon on the left of the line through `c` along `dir` (or on the
// right when `keepLeft` is false).
void ClipHalfPlane(std::vector<glm::vec2>& poly, glm::vec2 c, glm::vec2 dir, bool keepLeft) {
  std::vector<glm::vec2> out;
  std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    glm::vec2 a = poly[i];
    glm::vec2 b = poly[(i + 1) % n];
    // Flipping the sign for the right side lets one test, "not negative", serve both cases. A
    // corner exactly on the line is kept either way, so neighbouring wedges share their edge.
    float da = Cross(dir, a - c) * (keepLeft ? 1.0f : -1.0f);
    float db = Cross(dir, b - c) * (keepLeft ? 1.0f : -1.0f);
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) {
      // The ends lie on different sides here, so the divisor cannot be 0. With da = 0.25 and db =
      // -0.75 the crossing is a quarter of the way from `a` to `b`.
      float t = da / (da - db);
      out.push_back(a + (b - a) * t);
    }
  }
  poly.swap(out);
}

}  // namespace

// The type also changes the least size: minWidth and minHeight leave room for borders only when it
// is Sliced or Advanced.
void UIBasicSprite::SetType(Type value) {
  if (mType == value) return;
  mType = value;
  MarkAsChanged();
}

void UIBasicSprite::SetFillDirection(FillDirection value) {
  if (mFillDirection == value) return;
  mFillDirection = value;
  mChanged = true;
}

void UIBasicSprite::SetFillAmount(float value) {
  // Clamped before the comparison, so setting 1.5 on a full sprite is no change.
  float amount = std::clamp(value, 0.0f, 1.0f);
  if (mFillAmount == amount) return;
  mFillAmount = amount;
  mChanged = true;
}

void UIBasicSprite::SetInvert(bool value) {
  if (mInvert == value) return;
  mInvert = value;
  mChanged = true;
}

void UIBasicSprite::SetFlip(Flip value) {
  if (mFlip == value) return;
  mFlip = value;
  MarkAsChanged();
}

void UIBasicSprite::SetFillCenter(bool value) {
  if (mFillCenter == value) return;
  mFillCenter = value;
  MarkAsChanged();
}

void UIBasicSprite::SetApplyGradient(bool value) {
  if (mApplyGradient == value) return;
  mApplyGradient = value;
  MarkAsChanged();
}

void UIBasicSprite::SetGradientTop(const glm::vec4& value) {
  if (SquaredDistance(mGradientTop, value) < kColorEpsilon) return;
  mGradientTop = value;
  // The colour is stored even while the gradient is off; SetApplyGradient marks the change when it
  // is switched on.
  if (mApplyGradient) MarkAsChanged();
}

void UIBasicSprite::SetGradientBottom(const glm::vec4& value) {
  if (SquaredDistance(mGradientBottom, value) < kColorEpsilon) return;
  mGradientBottom = value;
  if (mApplyGradient) MarkAsChanged();
}

int UIBasicSprite::minWidth() const {
  if (type() == Type::Sliced || type() == Type::Advanced) {
    // Both side borders must fit next to each other: 10 and 14 at a pixel size of 0.5 need 12
    // units, unless kMinSize is larger.
    glm::vec4 b = border() * pixelSize();
    int min = PralMath::RoundToInt(b.x + b.z);
    return std::max(min, kMinSize);
  }
  return kMinSize;
}

int UIBasicSprite::minHeight() const {
  if (type() == Type::Sliced || type() == Type::Advanced) {
    glm::vec4 b = border() * pixelSize();
    int min = PralMath::RoundToInt(b.y + b.w);
    return std::max(min, kMinSize);
  }
  return kMinSize;
}

glm::vec4 UIBasicSprite::drawingColor() const {
  glm::vec4 c = mColor;
  // The widget's final alpha replaces the colour's own, and this must come before ApplyPMA so that
  // it works on the alpha really drawn.
  c.a = finalAlpha;
  return premultipliedAlpha() ? PralTools::ApplyPMA(c) : c;
}

void UIBasicSprite::OnUpdate() {
  UIWidget::OnUpdate();
  if (mShinyOnStart && !mShinyApplied) {
    // Set before the call, so the hook runs once even if it leads back here. A switch turned on
    // after the first update still takes effect on the next one.
    mShinyApplied = true;
    ApplyShinyOnStart();
  }
}

UVRect UIBasicSprite::FlippedUV(const UVRect& r) const {
  UVRect u = r;
  if (mFlip == Flip::Horizontally || mFlip == Flip::Both) {
    // A mirrored rectangle starts at the far edge and has a negative size: x 0.2 with width 0.3
    // becomes x 0.5 with width -0.3, so x + width leads back to 0.2.
    u.x = r.xMax();
    u.width = -r.width;
  }
  if (mFlip == Flip::Vertically || mFlip == Flip::Both) {
    u.y = r.yMax();
    u.height = -r.height;
  }
  return u;
}

void UIBasicSprite::AddQuad(const Corner& a, const Corner& b, const Corner& c, const Corner& d,
                            std::vector<glm::vec3>& verts, std::vector<glm::vec2>& uvs,
                            std::vector<glm::vec4>& cols, const glm::vec4& dims) const {
  for (const Corner* corner : {&a, &b, &c, &d}) {
    verts.emplace_back(corner->pos, 0);
    uvs.push_back(corner->uv);
    if (mApplyGradient) {
      float h = dims.w - dims.y;
      // The weight comes from the corner's height in the whole drawing rectangle, not in its own
      // quad, so slices and tiles share one gradient. At 25 of 100 units it is 0.25, a quarter of
      // the way to the top colour; a rectangle without height takes the bottom one.
      float t = h != 0 ? std::clamp((corner->pos.y - dims.y) / h, 0.0f, 1.0f) : 0;
      glm::vec4 g = mGradientBottom + (mGradientTop - mGradientBottom) * t;
      glm::vec4 col = mFillColor * g;
      col.a = mFillColor.a * g.a;
      cols.push_back(col);
    } else {
      cols.push_back(mFillColor);
    }
  }
}

void UIBasicSprite::Fill(std::vector<glm::vec3>& verts, std::vector<glm::vec2>& uvs,
                         std::vector<glm::vec4>& cols, const UVRect& outer, const UVRect& inner) {
  // The builders read these three members, so they must be set before the switch. The lists are
  // added to, not cleared.
  mOuterUV = outer;
  mInnerUV = inner;
  mFillColor = drawingColor();
  switch (type()) {
    case Type::Simple: return SimpleFill(verts, uvs, cols);
    case Type::Sliced:
    case Type::Advanced: return SlicedFill(verts, uvs, cols);
    case Type::Tiled: return TiledFill(verts, uvs, cols);
    case Type::Filled: return FilledFill(verts, uvs, cols);
  }
}

void UIBasicSprite::SimpleFill(std::vector<glm::vec3>& v, std::vector<glm::vec2>& u,
                               std::vector<glm::vec4>& c) {
  glm::vec4 d = drawingDimensions();
  UVRect r = FlippedUV(mOuterUV);
  AddQuad({{d.x, d.y}, {r.xMin(), r.yMin()}}, {{d.x, d.w}, {r.xMin(), r.yMax()}},
          {{d.z, d.w}, {r.xMax(), r.yMax()}}, {{d.z, d.y}, {r.xMax(), r.yMin()}}, v, u, c, d);
}

void UIBasicSprite::SlicedFill(std::vector<glm::vec3>& v, std::vector<glm::vec2>& u,
                               std::vector<glm::vec4>& c) {
  glm::vec4 b = border() * pixelSize();
  if (b == glm::vec4(0)) return SimpleFill(v, u, c);
  glm::vec4 d = drawingDimensions();
  float w = d.z - d.x;
  float h = d.w - d.y;
  // Borders wider than the widget shrink in proportion rather than overlap.
  if (b.x + b.z > w && b.x + b.z > 0) {
    // Borders of 30 and 10 on a width of 20 are halved to 15 and 5. The middle column is then
    // empty and is skipped below.
    float s = w / (b.x + b.z);
    b.x *= s;
    b.z *= s;
  }
  if (b.y + b.w > h && b.y + b.w > 0) {
    float s = h / (b.y + b.w);
    b.y *= s;
    b.w *= s;
  }
  std::array<float, 4> xs = {d.x, d.x + b.x, d.z - b.z, d.z};
  std::array<float, 4> ys = {d.y, d.y + b.y, d.w - b.w, d.w};
  // Entry i belongs to cut line i in `xs`. A flip reverses the texture lines alone, so the quads
  // keep their places and corner order.
  std::array<float, 4> us = {mOuterUV.xMin(), mInnerUV.xMin(), mInnerUV.xMax(), mOuterUV.xMax()};
  std::array<float, 4> vs = {mOuterUV.yMin(), mInnerUV.yMin(), mInnerUV.yMax(), mOuterUV.yMax()};
  if (mFlip == Flip::Horizontally || mFlip == Flip::Both) std::reverse(us.begin(), us.end());
  if (mFlip == Flip::Vertically || mFlip == Flip::Both) std::reverse(vs.begin(), vs.end());
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      if (!mFillCenter && x == 1 && y == 1) continue;
      if (xs[x] == xs[x + 1] || ys[y] == ys[y + 1]) continue;
      AddQuad({{xs[x], ys[y]}, {us[x], vs[y]}}, {{xs[x], ys[y + 1]}, {us[x], vs[y + 1]}},
              {{xs[x + 1], ys[y + 1]}, {us[x + 1], vs[y + 1]}},
              {{xs[x + 1], ys[y]}, {us[x + 1], vs[y]}}, v, u, c, d);
    }
  }
}

void UIBasicSprite::TiledFill(std::vector<glm::vec3>& v, std::vector<glm::vec2>& u,
                              std::vector<glm::vec4>& c) {
  Ptr<engine::Texture> tex = mainTexture();
  if (!tex) return SimpleFill(v, u, c);
  glm::vec4 d = drawingDimensions();
  UVRect r = mInnerUV;
  // The tile is the inner part at its size in texels times the pixel size: a quarter of a 256 wide
  // texture at pixel size 1 gives 64 units.
  float tileW = std::max(kMinTileSize, std::abs(r.width) * tex->Width() * pixelSize());
  float tileH = std::max(kMinTileSize, std::abs(r.height) * tex->Height() * pixelSize());
  if (mFlip == Flip::Horizontally || mFlip == Flip::Both) {
    r.x = r.xMax();
    r.width = -r.width;
  }
  if (mFlip == Flip::Vertically || mFlip == Flip::Both) {
    r.y = r.yMax();
    r.height = -r.height;
  }
  for (float y0 = d.y; y0 < d.w; y0 += tileH) {
    float y1 = std::min(d.w, y0 + tileH);
    float v1 = r.y + r.height * (y1 - y0) / tileH;
    for (float x0 = d.x; x0 < d.z; x0 += tileW) {
      float x1 = std::min(d.z, x0 + tileW);
      // The last tile is cut rather than squeezed: 64 unit tiles on a width of 100 leave 36, which
      // shows 36/64 of the image. Tiling starts at the low edges, so the cuts fall at the high
      // ones.
      float u1 = r.x + r.width * (x1 - x0) / tileW;
      AddQuad({{x0, y0}, {r.x, r.y}}, {{x0, y1}, {r.x, v1}}, {{x1, y1}, {u1, v1}},
              {{x1, y0}, {u1, r.y}}, v, u, c, d);
    }
  }
}

void UIBasicSprite::FilledFill(std::vector<glm::vec3>& v, std::vector<glm::vec2>& u,
                               std::vector<glm::vec4>& c) {
  if (mFillAmount < kFillEpsilon) return;
  glm::vec4 d = drawingDimensions();
  UVRect r = FlippedUV(mOuterUV);
  // Position and texture coordinate come from the same fraction, so a cut hides part of the image
  // without stretching the rest. The flip is already in `r`.
  auto corner = [&](glm::vec2 st) {
    return Corner{{d.x + (d.z - d.x) * st.x, d.y + (d.w - d.y) * st.y},
                  {r.x + r.width * st.x, r.y + r.height * st.y}};
  };
  float f = mFillAmount;
  if (mFillDirection == FillDirection::Horizontal || mFillDirection == FillDirection::Vertical) {
    glm::vec2 lo(0), hi(1);
    int axis = mFillDirection == FillDirection::Horizontal ? 0 : 1;
    if (mInvert) {
      // An amount of 0.25 covers 0 to 0.25 of the axis, or 0.75 to 1 when inverted.
      lo[axis] = 1 - f;
    } else {
      hi[axis] = f;
    }
    AddQuad(corner(lo), corner({lo.x, hi.y}), corner(hi), corner({hi.x, lo.y}), v, u, c, d);
    return;
  }
  if (f >= 1 - kFillEpsilon) return SimpleFill(v, u, c);

  // The filled part is a wedge around a centre, in the rectangle's own 0..1 space.
  glm::vec2 centre;
  float from;
  float to;
  // Angles are degrees from the x axis towards the y axis. At 0.25, Radial90 covers 0 to 22.5,
  // Radial180 covers 135 to 180, and Radial360 covers 0 to 90, growing from straight up. Inverted,
  // they cover 67.5 to 90, 0 to 45 and 90 to 180.
  if (mFillDirection == FillDirection::Radial90) {
    centre = {0, 0};
    from = mInvert ? 90 * (1 - f) : 0;
    to = mInvert ? 90 : 90 * f;
  } else if (mFillDirection == FillDirection::Radial180) {
    centre = {0.5f, 0};
    from = mInvert ? 0 : 180 - 180 * f;
    to = mInvert ? 180 * f : 180;
  } else {
    centre = {0.5f, 0.5f};
    from = mInvert ? 90 : 90 - 360 * f;
    to = mInvert ? 90 + 360 * f : 90;
  }
  std::vector<glm::vec2> poly;
  // A span of 225 degrees gives pieces of 90, 90 and 45. The small margin keeps rounding from
  // adding a sliver at the end.
  for (float a0 = from; a0 < to - 1e-4f; a0 += kMaxWedgeDegrees) {
    float a1 = std::min(to, a0 + kMaxWedgeDegrees);
    poly = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Left of the starting line and right of the ending one leaves a single wedge only because a
    // piece stays well under half a turn.
    ClipHalfPlane(poly, centre, {std::cos(a0 * kRadians), std::sin(a0 * kRadians)}, true);
    ClipHalfPlane(poly, centre, {std::cos(a1 * kRadians), std::sin(a1 * kRadians)}, false);
    if (poly.size() < 3) continue;
    // A convex polygon as a fan of quads; a last odd triangle repeats its final corner.
    for (std::size_t i = 1; i + 1 < poly.size(); i += 2) {
      // Five corners give the quads 0,1,2,3 and 0,3,4,4; three give 0,1,2,2.
      std::size_t last = std::min(i + 2, poly.size() - 1);
      AddQuad(corner(poly[0]), corner(poly[i]), corner(poly[i + 1]), corner(poly[last]), v, u, c,
              d);
    }
  }
}

}  // namespace vt::ui
