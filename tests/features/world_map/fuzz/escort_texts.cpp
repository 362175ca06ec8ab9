// The escort's readers of server texts: the caravans' talk lines (groups of six comma-separated
// values: kind, words, troop and cost ranges) and a ranking row's fighting strength. The first
// byte picks the reader; the rest is the text. Neither may fail on any text; each talk line's
// words come from the text, and its kind is one a byte can hold.
#include <cstdint>
#include <string>
#include <string_view>

#include "features/world_map/escort/escort_ctrl.h"
#include "features/world_map/escort/escort_map_view.h"
#include "support/fuzz_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::testing::QuietLog();
  const auto input = vt::testing::PickAndText(data, size);
  if (!input) return 0;
  const std::string& text = input->text;
  if (input->pick % 2 == 0) {
    using vt::world_map::EscortMapView;
    const auto lines = EscortMapView::ParseTalk(text);
    // Six values a line, five commas between them: no more lines than the text has room for.
    size_t commas = 0;
    for (char c : text) commas += c == ',';
    if (lines.size() * 6 > commas + 1) __builtin_trap();
    for (const EscortMapView::TalkData& line : lines) {
      if (text.find(line.Message) == std::string::npos) __builtin_trap();
      (void)line.Fits(line.TalkType, line.MinTroop, line.MinCost);
    }
    return 0;
  }
  const std::string shown = vt::world_map::EscortCtrl::RankFighting(text);
  (void)shown;
  return 0;
}
