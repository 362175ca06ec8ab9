// The clan war's readers of outside texts: a troop's status from the server ("marching#35", its
// words and the seconds of its countdown) and the stored time the war's notice was last opened
// ("yyyy/MM/dd HH:mm:ss", from the preferences, which anything may have written). The first byte
// picks the reader; the rest is the text. Neither may fail on any text.
#include <cstdint>
#include <string>
#include <string_view>

#include "features/clan_fight/map/clan_fight_map_view.h"
#include "features/clan_fight/troops/clan_fight_troops_list_panel.h"
#include "support/fuzz_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::testing::QuietLog();
  const auto input = vt::testing::PickAndText(data, size);
  if (!input) return 0;
  const std::string& text = input->text;
  if (input->pick % 2 == 0) {
    const auto [words, seconds] = vt::clan_fight::ClanFightTroopPanelItem::SplitStatus(text);
    // The words lead the status; a status without a countdown keeps all of it.
    if (text.compare(0, words.size(), words) != 0) __builtin_trap();
    if (seconds == -1 && words != text && text.find('#') == std::string::npos) __builtin_trap();
    return 0;
  }
  (void)vt::clan_fight::ClanFightMapView::SecondsSince(text);
  return 0;
}
