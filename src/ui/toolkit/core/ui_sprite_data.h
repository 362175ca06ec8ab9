#pragma once

#include <string>

#include <glm/glm.hpp>

namespace vt::ui {

// One named image of an atlas: its rectangle in the atlas texture (pixels, from the top left),
// the borders that a sliced sprite keeps unstretched, and the transparent padding trimmed away
// when the atlas was packed.
struct UISpriteData {
  std::string name;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int borderLeft = 0;
  int borderRight = 0;
  int borderTop = 0;
  int borderBottom = 0;
  int paddingLeft = 0;
  int paddingRight = 0;
  int paddingTop = 0;
  int paddingBottom = 0;

  bool hasBorder() const { return (borderLeft | borderRight | borderTop | borderBottom) != 0; }
  bool hasPadding() const { return (paddingLeft | paddingRight | paddingTop | paddingBottom) != 0; }
  void SetRect(int left, int top, int w, int h) {
    x = left;
    y = top;
    width = w;
    height = h;
  }
  void SetBorder(int left, int bottom, int right, int top) {
    borderLeft = left;
    borderBottom = bottom;
    borderRight = right;
    borderTop = top;
  }
};

// A rectangle in texture space: x, y of the bottom left, width, height.
struct UVRect {
  float x = 0;
  float y = 0;
  float width = 1;
  float height = 1;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  bool operator==(const UVRect&) const = default;
};

// A pixel rectangle (from the top left, as atlases store them) in texture coordinates, whose
// top row lies at v = 1.
inline UVRect ConvertToTexCoords(float x, float y, float width, float height, int texWidth,
                                 int texHeight) {
  if (texWidth <= 0 || texHeight <= 0) return {};
  UVRect r;
  r.x = x / texWidth;
  r.width = width / texWidth;
  r.height = height / texHeight;
  r.y = 1.0f - (y + height) / texHeight;
  return r;
}

}  // namespace vt::ui
