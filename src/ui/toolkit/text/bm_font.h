#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "ui/toolkit/text/bm_glyph.h"

namespace vt::ui {

// The glyph table of a bitmap font: its size, baseline, texture size, the atlas sprite that
// holds its glyphs, and the stored glyphs, looked up by character code.
class BMFont {
 public:
  int mSize = 16;
  int mBase = 0;
  int mWidth = 0;
  int mHeight = 0;
  std::string mSpriteName;
  std::vector<BMGlyph> mSaved;

  bool isValid() const { return !mSaved.empty(); }
  int glyphCount() const { return static_cast<int>(mSaved.size()); }

  // The stored glyph of `index`, or null; never makes one. The look-up table is built from the
  // stored glyphs on first use.
  const BMGlyph* GetGlyph(int index) const;
  // The stored glyph of `index`, made when missing (for building fonts in code and tools).
  BMGlyph& GetOrCreateGlyph(int index);
  void Clear();

 private:
  mutable std::unordered_map<int, int> mDict;  // character code -> position in mSaved
};

}  // namespace vt::ui
