#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The scripted server's records draw the picture their name says: each currency has its own icon
// (the coins of resource type 1 as the finder's dictionary 100043 names them, the gold ingot, the
// jade disc), and icon and item 1010 are iron ore, the cast's lumps of rock, wherever they are
// sent.
namespace vt::bag {
namespace {

using nlohmann::json;

struct Named {
  std::string file;
  std::string name;
  int64_t icon = 0;
  int64_t id = 0;
};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

int64_t Number(const json& record, const char* key) {
  auto it = record.find(key);
  return it != record.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// Every record of every scenario that has a name and an icon or an item id.
std::vector<Named> NamedRecords() {
  std::vector<Named> found;
  std::function<void(const json&, const std::string&)> walk = [&](const json& node,
                                                                  const std::string& file) {
    if (node.is_object()) {
      for (const char* key : {"Resource", "GoodsName"}) {
        auto name = node.find(key);
        if (name == node.end() || !name->is_string()) continue;
        int64_t id = Number(node, "Resource_id");
        if (id == 0) id = Number(node, "ItemId");
        int64_t icon = Number(node, "Icon");
        if (icon == 0) icon = Number(node, "IconID");
        found.push_back({file, Lower(name->get<std::string>()), icon, id});
        break;
      }
    }
    if (node.is_structured()) {
      for (const json& child : node) walk(child, file);
    }
  };
  const std::regex placeholder(R"(\$\{\w+\})");
  for (const auto& entry : std::filesystem::directory_iterator(VT_PEER_SCENARIO_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    walk(json::parse(std::regex_replace(text.str(), placeholder, "0")),
         entry.path().filename().string());
  }
  return found;
}

TEST(ScenarioIcons, EachCurrencyDrawsItsOwnIcon) {
  const std::map<std::string, int64_t> icons = {
      {"coins", 2001}, {"ingots", 2002}, {"gold ingots", 2002}, {"jade", 1003}};
  std::map<std::string, int> seen;
  for (const Named& record : NamedRecords()) {
    auto want = icons.find(record.name);
    if (want == icons.end() || record.icon == 0) continue;
    ++seen[record.name];
    EXPECT_EQ(record.icon, want->second) << record.name << " in " << record.file;
  }
  for (const auto& [name, icon] : icons) EXPECT_GT(seen[name], 0) << "no " << name << " sent";
}

TEST(ScenarioIcons, IronOreIsIconAndItem1010AndNothingElseIs) {
  constexpr int64_t kIronOre = 1010;
  int ore = 0;
  for (const Named& record : NamedRecords()) {
    if (record.name == "iron ore") {
      ++ore;
      if (record.icon != 0) EXPECT_EQ(record.icon, kIronOre) << "in " << record.file;
      if (record.id != 0) EXPECT_EQ(record.id, kIronOre) << "in " << record.file;
    } else if (record.icon == kIronOre || record.id == kIronOre) {
      ADD_FAILURE() << record.name << " sent as 1010 in " << record.file;
    }
  }
  EXPECT_GT(ore, 0);
}

}  // namespace
}  // namespace vt::bag
