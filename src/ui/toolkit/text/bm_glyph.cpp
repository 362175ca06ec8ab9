/*
 * Reads and writes kerning as a flat list of pairs: {65, -2, 86, 1} gives -2 after 65 and 1 after
 * 86.
 */
#include "ui/toolkit/text/bm_glyph.h"

namespace vt::ui {

int BMGlyph::GetKerning(int previousChar) const {
  if (previousChar == 0) return 0;
  for (std::size_t i = 0; i + 1 < kerning.size(); i += 2) {
    if (kerning[i] == previousChar) return kerning[i + 1];
  }
  return 0;
}

void BMGlyph::SetKerning(int previousChar, int amount) {
  // An existing pair is overwritten, so SetKerning adds no duplicates.
  for (std::size_t i = 0; i + 1 < kerning.size(); i += 2) {
    if (kerning[i] == previousChar) {
      kerning[i + 1] = amount;
      return;
    }
  }
  kerning.push_back(previousChar);
  kerning.push_back(amount);
}

}  // namespace vt::ui
