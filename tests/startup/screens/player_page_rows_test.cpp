#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/screens/scene_ids.h"
#include "engine/assets/bundle_format.h"
#include "protocol/config/const_dict.h"
#include "protocol/config/screen_config.h"
#include "protocol/runtime/record_codec.h"
#include "startup/screens/new_player_info_view.h"

// The player page's row beside the rows of the screens its buttons open, as the client ships
// them. A screen that opens closes the open screens of its level and above, so a screen the page
// opened from a lower level closed the page under it, and the back key went on to the map.
namespace vt::startup {
namespace {

constexpr int kPlayerPage = 50022;

// Record `name` of the shipped table bundle.
template <class Record>
Record ShippedRecord(std::string_view name) {
  const std::filesystem::path path = std::filesystem::path(VT_BUILTIN_DIR) / "abs" / "tables.bytes";
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  Record record;
  for (const engine::BundleEntry& e : engine::ParseBundle(bytes, path.string())) {
    if (e.name == name) {
      protocol::RecordCodec::Deserialize(std::span<const uint8_t>(bytes).subspan(e.offset, e.size),
                                         record);
    }
  }
  return record;
}

// The screen a goto text opens: its first "Sid", 0 for none.
int OpenedScene(std::string_view text) {
  constexpr std::string_view kSid = "\"Sid\":";
  const size_t at = text.find(kSid);
  return at == std::string_view::npos
             ? 0
             : std::atoi(std::string(text.substr(at + kSid.size())).c_str());
}

TEST(PlayerPageRowsTest, EveryScreenThePageOpensLiesAboveItSoTheBackKeyReturnsToThePage) {
  const auto rows =
      ShippedRecord<data::ScenePrefabItemList>("Configure/thrift/ScenePrefabItemList");
  ASSERT_TRUE(rows.Items() && rows.Items().ContainsKey(kPlayerPage)) << "the content is not packed";
  const int page = rows.Items().At(kPlayerPage)->Level();

  std::vector<int> opened{app::SceneIds::kBlackList};
  const auto consts = ShippedRecord<data::ConstStringDict>("Configure/thrift/ConstStringDict");
  ASSERT_TRUE(consts.StrDDicts());
  for (int dict : {NewPlayerInfoView::kCustomerServiceDict, NewPlayerInfoView::kShortcutDict}) {
    ASSERT_TRUE(consts.StrDDicts().ContainsKey(dict)) << dict;
    for (const auto& [key, text] : consts.StrDDicts().At(dict))
      opened.push_back(OpenedScene(text.Str()));
  }
  ASSERT_GE(opened.size(), 4u) << "customer service, the black list, renaming and portraits";
  for (int scene : opened) {
    ASSERT_TRUE(rows.Items().ContainsKey(scene)) << scene;
    EXPECT_GT(rows.Items().At(scene)->Level(), page)
        << scene << " closes the player page it is opened from";
  }
}

}  // namespace
}  // namespace vt::startup
