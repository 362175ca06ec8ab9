// Label texts come from players and servers: markup parsing, wrapping and printing of any text
// with any settings must end without a crash, keep its buffers in step, and never cut a
// character in two.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../text/mono_font.h"
#include "base/utf16.h"
#include "ui/toolkit/text/pral_text.h"

namespace {

// Aborting, not returning an error, is what makes the fuzzer record the input as a failure.
void CheckAt(bool condition, int line) {
  if (condition) return;
  std::fprintf(stderr, "check failed at line %d\n", line);
  std::abort();
}
// A macro, so that __LINE__ names the line of the failed check.
#define Check(condition) CheckAt((condition), __LINE__)

}  // namespace

// The first four bytes choose the engine and its settings, and the rest is the text, so one input
// replays both exactly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vt::ui;
  // Without four bytes, size - 4 below would wrap round to a huge length.
  if (size < 4) return 0;
  // Built once and kept for the whole run. One symbol's name begins the other's, so matching has
  // to choose between "#a" and "#ab".
  static testing::MonoFont* font = [] {
    auto* made = new testing::MonoFont(10, 16);
    made->AddSymbol(u"#a", 20, 24, 2);
    made->AddSymbol(u"#ab", 30, 30);
    return made;
  }();
  std::string utf8(reinterpret_cast<const char*>(data + 4), size - 4);
  std::u16string text = vt::ToUtf16(utf8);
  // Broken input may already hold half characters, so the check for cut ones applies only to valid
  // text.
  bool validInput = vt::IsValidUtf8(utf8);

  PralTextEngine& engine = (data[3] & 1) ? PralEmojiText::Engine() : PralText::Engine();
  // The added 1 keeps this setting between 1 and 128, never 0.
  testing::SetUpEngine(engine, *font, data[0], (data[1] & 0x7F) + 1);
  engine.maxLines = data[2] & 3;
  engine.alignment = static_cast<PralTextEngine::Alignment>((data[2] >> 2) % 5);
  // The signed shift keeps the top three bits as a number from -4 to 3, so negative spacing is
  // tried too: 0xE0 gives -1.
  engine.spacingX = static_cast<float>(static_cast<int8_t>(data[2]) >> 5);
  engine.encoding = (data[3] & 2) != 0;
  engine.premultiply = (data[3] & 4) != 0;
  engine.gradient = (data[3] & 8) != 0;
  engine.Update();

  std::u16string wrapped;
  bool triggered = false;
  engine.WrapText(text, wrapped, (data[3] & 16) != 0, (data[3] & 32) != 0, (data[3] & 64) != 0,
                  (data[3] & 128) != 0, &triggered);
  if (validInput) Check(vt::IsValidUtf8(vt::FromUtf16(wrapped)));
  // Colours pushed by markup must all be popped by the end, even when tags are left unclosed.
  Check(engine.mColors.empty());

  std::vector<glm::vec3> verts;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> cols;
  engine.Print(wrapped, verts, uvs, cols);
  Check(verts.size() == uvs.size() && uvs.size() == cols.size() && verts.size() % 4 == 0);
  // The buffers are not cleared after Print, so they must stay in step across both calls.
  engine.PrintEmojis(text, verts, uvs, cols);
  Check(verts.size() == uvs.size() && uvs.size() == cols.size());

  (void)engine.CalculatePrintedSize(wrapped);
  int offset = engine.CalculateOffsetToFit(text);
  Check(offset >= 0 && offset <= static_cast<int>(text.size()));

  std::vector<int> indices;
  verts.clear();
  engine.PrintExactCharacterPositions(wrapped, verts, indices);
  // Each index stands for one character's box, stored as two corners.
  Check(verts.size() == indices.size() * 2);
  for (int index : indices) Check(index >= 0 && index < static_cast<int>(wrapped.size()));
  // The lookup is made only when there is at least one position to choose from.
  if (!verts.empty()) (void)PralTextEngine::GetExactCharacterIndex(verts, indices, 5, -5);
  verts.clear();
  indices.clear();
  engine.PrintApproximateCharacterPositions(wrapped, verts, indices);
  if (!verts.empty()) (void)PralTextEngine::GetApproximateCharacterIndex(verts, indices, 5, -5);
  std::vector<glm::vec3> caret;
  std::vector<glm::vec3> highlight;
  int length = static_cast<int>(wrapped.size());
  // A third and a half of the length keep the two ends in order and inside the text, also when it
  // is empty.
  engine.PrintCaretAndSelection(wrapped, length / 3, length / 2, &caret, &highlight);
  Check(caret.size() % 4 == 0 && highlight.size() % 4 == 0);

  (void)PralText::StripSymbols(utf8);
  Check(PralText::StripSymbols(text).size() <= text.size());
  std::u16string links = text;
  PralText::ReplaceLinks(links);
  int index = 0;
  PralText::InsertHyperlink(links, index, u"ab", u"x");
  (void)PralText::ParseColor32(text, 0);
  engine.ClearFonts();
  return 0;
}
