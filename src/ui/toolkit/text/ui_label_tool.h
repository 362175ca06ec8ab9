#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace vt::ui {

class UILabel;

// Printed positions of single characters of a label's text, relative to the widget's top-left
// corner, for placing things next to a character.
class UILabelTool {
 public:
  // Sets the label's text (through its setter, so a change listener hears of it) and prints
  // the exact positions of `text` itself.
  static void UpdateCharacterPosition(UILabel& label, const std::string& text,
                                      std::vector<glm::vec3>& verts, std::vector<int>& indices);
  // The size of the box around all printed characters and the corner.
  static glm::vec2 CalculatePrintedSize(UILabel& label, const std::string& text);
  // The middle of the character at `index`, or of the last one when the index has no position;
  // (0, 0) for a text that prints nothing.
  static glm::vec2 CalculateSinglePosition(UILabel& label, const std::string& text, int index);
};

}  // namespace vt::ui
