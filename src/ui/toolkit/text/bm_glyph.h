#pragma once

#include <vector>

namespace vt::ui {

// One glyph of a bitmap font: its pixel rectangle in the font texture, where that rectangle sits
// against the pen, how far the pen moves, the colour channel of a packed font, and the kerning
// pairs (previous character code, adjustment) that apply before it.
class BMGlyph {
 public:
  int index = 0;  // character code
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int offsetX = 0;
  int offsetY = 0;
  int advance = 0;
  int channel = 0;
  std::vector<int> kerning;

  // The adjustment after `previousChar`; 0 when there is no previous character or no pair.
  int GetKerning(int previousChar) const;
  void SetKerning(int previousChar, int amount);
};

}  // namespace vt::ui
