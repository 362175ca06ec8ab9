/*
 * Finds where the characters of a text land in a label. Both the size and the single position
 * start from UpdateCharacterPosition, which fills two matching lists: two vertices for each entry
 * of `indices`. Since that call also sets the label's text, measuring a text changes the label.
 */
#include "ui/toolkit/text/ui_label_tool.h"

#include <algorithm>

#include "base/utf16.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {

void UILabelTool::UpdateCharacterPosition(UILabel& label, const std::string& text,
                                          std::vector<glm::vec3>& verts,
                                          std::vector<int>& indices) {
  verts.clear();
  indices.clear();
  label.SetTextProperty(text);
  label.PrintExactPositions(ToUtf16(text), verts, indices);
  float w = static_cast<float>(label.width());
  float h = static_cast<float>(label.height());
  // For a label of 200 by 40 with a Center pivot, each vertex moves by (-100, 20).
  glm::vec2 shift(0);
  switch (label.pivot()) {
    case Pivot::TopLeft: break;
    case Pivot::Top: shift = {-w / 2, 0}; break;
    case Pivot::TopRight: shift = {-w, 0}; break;
    case Pivot::Left: shift = {0, h / 2}; break;
    case Pivot::Center: shift = {-w / 2, h / 2}; break;
    case Pivot::Right: shift = {-w, h / 2}; break;
    case Pivot::BottomLeft: shift = {0, h}; break;
    case Pivot::Bottom: shift = {-w / 2, h}; break;
    case Pivot::BottomRight: shift = {-w, h}; break;
  }
  for (glm::vec3& v : verts) {
    v.x += shift.x;
    v.y += shift.y;
  }
}

glm::vec2 UILabelTool::CalculatePrintedSize(UILabel& label, const std::string& text) {
  std::vector<glm::vec3> verts;
  std::vector<int> indices;
  UpdateCharacterPosition(label, text, verts, indices);
  // Both corners start at the origin, so characters spanning x 10 to 50 give a width of 50, not
  // 40.
  glm::vec2 lo(0);
  glm::vec2 hi(0);
  for (const glm::vec3& v : verts) {
    lo = glm::min(lo, glm::vec2(v));
    hi = glm::max(hi, glm::vec2(v));
  }
  return hi - lo;
}

glm::vec2 UILabelTool::CalculateSinglePosition(UILabel& label, const std::string& text, int index) {
  std::vector<glm::vec3> verts;
  std::vector<int> indices;
  UpdateCharacterPosition(label, text, verts, indices);
  if (verts.size() < 2) return glm::vec2(0);
  auto found = std::find(indices.begin(), indices.end(), index);
  // Entry k of `indices` owns vertices 2k and 2k + 1; an index that is not found falls back to the
  // last pair.
  std::size_t first = found == indices.end() ? verts.size() : 2 * (found - indices.begin());
  if (first + 1 >= verts.size()) first = verts.size() - 2;
  return (glm::vec2(verts[first]) + glm::vec2(verts[first + 1])) * 0.5f;
}

}  // namespace vt::ui
