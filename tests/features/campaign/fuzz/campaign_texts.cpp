// The campaign's readers of downloaded texts: a board site's holder name, which lists the sites
// next to it ("site.U-1002,R-1003"), and a duel story's settings, a JSON object inside a story
// row. The first byte picks the reader; the rest is the text. Neither may fail on any text, and
// every number the settings give is one the text held.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/campaign/board/board_site_item.h"
#include "features/campaign/story/story_duel_view.h"
#include "support/fuzz_text.h"

namespace {

using Guess = vt::campaign::StorySimpleGuessView::SimpleGuessData;

// Whether `value`, read from `key`, is the whole number the object holds there (or 0 without).
bool Held(const nlohmann::json& object, const char* key, int32_t value) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) return value == 0;
  return value == 0 || *found == value;
}

bool HeldAll(const nlohmann::json& object, const char* key, const std::vector<int32_t>& ids) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_array()) return ids.empty();
  size_t matched = 0;
  for (const auto& id : *found) {
    if (matched < ids.size() && id.is_number_integer() && id == ids[matched]) ++matched;
  }
  return matched == ids.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::testing::QuietLog();
  const auto input = vt::testing::PickAndText(data, size);
  if (!input) return 0;
  const std::string& text = input->text;
  if (input->pick % 2 == 0) {
    for (const auto& [site, direction] :
         vt::campaign::board::BoardSiteItem::ParseNeighbours(text)) {
      // A neighbour's site is a number the text spelt out.
      if (site != 0 && text.find(std::to_string(site)) == std::string::npos) __builtin_trap();
      (void)direction;
    }
    return 0;
  }
  const Guess guess = Guess::Parse(text);
  const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
  if (!object.is_object()) {
    if (guess.AtkId != 0 || guess.DefendfId != 0 || guess.CDTime != 0 || !guess.AtkSkills.empty() ||
        !guess.DefendSkills.empty()) {
      __builtin_trap();
    }
    return 0;
  }
  if (!Held(object, "AtkId", guess.AtkId) || !Held(object, "DefendfId", guess.DefendfId) ||
      !Held(object, "CDTime", guess.CDTime) || !HeldAll(object, "AtkSkills", guess.AtkSkills) ||
      !HeldAll(object, "DefendSkills", guess.DefendSkills)) {
    __builtin_trap();
  }
  return 0;
}
