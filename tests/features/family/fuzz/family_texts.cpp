// The family's readers of downloaded texts: the hang-up fight's formations (a JSON array of flat
// objects of whole numbers, in the configuration) and a child's soul lines ("icon#type#name#text"
// a line). The first byte picks the reader; the rest is the text. Neither may fail on any text;
// formations read as the JSON they are, and every JSON array of such objects reads.
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/family/children/child_detail_info_view.h"
#include "features/family/hangup/child_hook_fight_simulator.h"
#include "support/fuzz_text.h"

namespace {

using vt::family::SimulateFormationSetting;

// The settings a JSON array of flat objects of whole numbers names, or nothing for other JSON.
std::optional<std::vector<SimulateFormationSetting>> Expected(const std::string& text) {
  // Escaped keys read differently by design: the formation reader takes keys as written. The JSON
  // reader ends its text at a zero byte, the formation reader refuses what follows it.
  if (text.find_first_of(std::string_view("\\\0", 2)) != std::string::npos) return std::nullopt;
  // An object that names a key twice keeps only the last value in the JSON reader, while the
  // formation reader reads each; the flat objects that matter are told apart by their starts.
  bool twice = false;
  std::set<std::string> keys;
  const auto seen = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    if (event == nlohmann::json::parse_event_t::object_start) keys.clear();
    if (event == nlohmann::json::parse_event_t::key &&
        !keys.insert(parsed.get<std::string>()).second) {
      twice = true;
    }
    return true;
  };
  const nlohmann::json array = nlohmann::json::parse(text, seen, false);
  if (twice || !array.is_array()) return std::nullopt;
  std::vector<SimulateFormationSetting> out;
  for (const auto& object : array) {
    if (!object.is_object()) return std::nullopt;
    SimulateFormationSetting entry;
    for (const auto& [key, value] : object.items()) {
      if (!value.is_number_integer()) return std::nullopt;
      const auto number = value.get<int64_t>();
      if (value.is_number_unsigned() && value.get<uint64_t>() > INT32_MAX) return std::nullopt;
      if (number < std::numeric_limits<int32_t>::min() ||
          number > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
      }
      const auto v = static_cast<int32_t>(number);
      if (key == "roleType") entry.roleType = v;
      if (key == "formationType") entry.formationType = v;
      if (key == "gridDistance") entry.gridDistance = v;
      if (key == "secondParameter") entry.secondParameter = v;
      if (key == "count") entry.count = v;
      if (key == "modelId") entry.modelId = v;
      if (key == "skillId") entry.skillId = v;
    }
    out.push_back(entry);
  }
  return out;
}

bool Same(const SimulateFormationSetting& a, const SimulateFormationSetting& b) {
  return a.roleType == b.roleType && a.formationType == b.formationType &&
         a.gridDistance == b.gridDistance && a.secondParameter == b.secondParameter &&
         a.count == b.count && a.modelId == b.modelId && a.skillId == b.skillId;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::testing::QuietLog();
  const auto input = vt::testing::PickAndText(data, size);
  if (!input) return 0;
  const std::string& text = input->text;
  if (input->pick % 2 == 0) {
    std::vector<SimulateFormationSetting> read;
    const bool accepted = vt::family::ParseFormations(text, read);
    if (!accepted && !read.empty()) __builtin_trap();
    const auto expected = Expected(text);
    if (!expected) return 0;
    if (!accepted || read.size() != expected->size()) __builtin_trap();
    for (size_t i = 0; i < read.size(); ++i) {
      if (!Same(read[i], (*expected)[i])) __builtin_trap();
    }
    return 0;
  }
  for (const auto& entry : vt::family::ChildDetailInfoView::SoulEntries(text)) {
    for (const std::string* part :
         {&entry.IconId, &entry.TypeText, &entry.NameText, &entry.DescText}) {
      if (part->find('#') != std::string::npos || part->find('\n') != std::string::npos) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
