/*
 * Finds and adds glyphs through a lazily built table from character code to position in mSaved.
 */
#include "ui/toolkit/text/bm_font.h"

namespace vt::ui {

const BMGlyph* BMFont::GetGlyph(int index) const {
  if (mDict.empty()) {
    // emplace keeps the first entry, so of two glyphs with one code the earlier wins.
    for (std::size_t i = 0; i < mSaved.size(); ++i)
      mDict.emplace(mSaved[i].index, static_cast<int>(i));
  }
  auto found = mDict.find(index);
  return found == mDict.end() ? nullptr : &mSaved[found->second];
}

BMGlyph& BMFont::GetOrCreateGlyph(int index) {
  // GetGlyph also fills the table first; adding to an empty one would stop the stored glyphs from
  // being indexed.
  if (GetGlyph(index)) return mSaved[mDict[index]];
  mSaved.push_back(BMGlyph{});
  mSaved.back().index = index;
  mDict[index] = static_cast<int>(mSaved.size()) - 1;
  return mSaved.back();
}

void BMFont::Clear() {
  mDict.clear();
  mSaved.clear();
}

}  // namespace vt::ui
