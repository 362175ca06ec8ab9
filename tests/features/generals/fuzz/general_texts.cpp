// A general's text pages come from the server's general records: lines of two to four parts
// split by "#" (icon, type, name, text). The first byte picks the parts a line must have; the
// rest is the text. No text may fail, and no part read keeps a line or part break.
#include <cstdint>
#include <string>
#include <string_view>

#include "features/generals/not_own/vt_general_not_own_view.h"
#include "support/fuzz_text.h"

namespace {

bool Clean(const std::string& part) {
  return part.find('\n') == std::string::npos && part.find('#') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::testing::QuietLog();
  if (size < 1) return 0;
  using vt::generals::VTGeneralNotOwnView;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t parts = data[0] % 6;
  size_t breaks = 0;
  for (char c : text) breaks += c == '\n';
  const auto lines = vt::generals::ParseDescLines(text, parts);
  if (lines.size() > breaks + 1) __builtin_trap();
  for (const VTGeneralNotOwnView::DescData& line : lines) {
    if (!Clean(line.IconId) || !Clean(line.DescText) || !Clean(line.TypeText) ||
        !Clean(line.NameText)) {
      __builtin_trap();
    }
  }
  return 0;
}
