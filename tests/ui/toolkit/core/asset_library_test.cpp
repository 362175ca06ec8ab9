#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ptr.h"
#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/ui_asset_library.h"

namespace vt::ui {
namespace {

class AssetLibraryTest : public ::testing::Test {
 protected:
  ~AssetLibraryTest() override { UIAssetLibrary::Reset(); }
};

// An atlas put in with a fill is known at once and filled the first time it is asked for, once,
// under either form of its name.
TEST_F(AssetLibraryTest, AnAtlasIsFilledOnceWhenFirstAskedFor) {
  std::vector<std::string> filled;
  Ptr<PralAtlas> theme = MakePtr<PralAtlas>();
  UIAssetLibrary::SetAtlas("theme", theme, [&filled](PralAtlas&) { filled.push_back("theme"); });
  EXPECT_TRUE(filled.empty());
  EXPECT_TRUE(UIAssetLibrary::HasAtlasesToFill());
  EXPECT_EQ(UIAssetLibrary::NameOf(theme.Get()), "art:theme");

  EXPECT_EQ(UIAssetLibrary::Atlas("art:theme"), theme);
  EXPECT_EQ(UIAssetLibrary::Atlas("theme"), theme);
  EXPECT_EQ(filled, std::vector<std::string>{"theme"});
  EXPECT_FALSE(UIAssetLibrary::HasAtlasesToFill());
  EXPECT_FALSE(UIAssetLibrary::Atlas("unknown"));
}

// The background filler takes the atlases one at a time until none is left; an atlas put in
// again without a fill is not filled, and a reset forgets the fills too.
TEST_F(AssetLibraryTest, AtlasesAreFilledOneAtATimeAndAReplacedOneIsNot) {
  std::vector<std::string> filled;
  for (const char* name : {"a", "b", "c"}) {
    UIAssetLibrary::SetAtlas(name, MakePtr<PralAtlas>(),
                             [&filled, name](PralAtlas&) { filled.emplace_back(name); });
  }
  Ptr<PralAtlas> own = MakePtr<PralAtlas>();
  UIAssetLibrary::SetAtlas("art:b", own);

  EXPECT_TRUE(UIAssetLibrary::FillNextAtlas());
  EXPECT_TRUE(UIAssetLibrary::FillNextAtlas());
  EXPECT_FALSE(UIAssetLibrary::FillNextAtlas());
  EXPECT_EQ(filled, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(UIAssetLibrary::Atlas("b"), own);

  UIAssetLibrary::SetAtlas("d", MakePtr<PralAtlas>(),
                           [&filled](PralAtlas&) { filled.emplace_back("d"); });
  UIAssetLibrary::Reset();
  EXPECT_FALSE(UIAssetLibrary::Atlas("d"));
  EXPECT_EQ(filled.size(), 2u);
}

}  // namespace
}  // namespace vt::ui
