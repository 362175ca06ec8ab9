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

// A picture that two screens show (a map's land, on the map and the invasion map) stays while
// either holds it, goes when the last lets go, and is filled again by the next hold; an atlas
// that cannot drop its picture keeps it whatever its holders do.
TEST_F(AssetLibraryTest, APictureGoesWhenItsLastHolderLetsGoAndComesBackOnTheNextHold) {
  int fills = 0;
  int unfills = 0;
  UIAssetLibrary::SetAtlas(
      "land", MakePtr<PralAtlas>(), [&fills](PralAtlas&) { ++fills; },
      [&unfills](PralAtlas&) { ++unfills; });
  UIAssetLibrary::HoldPicture("land");
  UIAssetLibrary::HoldPicture("art:land");
  EXPECT_EQ(fills, 1);
  UIAssetLibrary::LetPictureGo("land");
  EXPECT_EQ(unfills, 0);
  EXPECT_TRUE(UIAssetLibrary::HoldsPicture("land"));
  UIAssetLibrary::LetPictureGo("land");
  EXPECT_EQ(unfills, 1);
  EXPECT_FALSE(UIAssetLibrary::HoldsPicture("land"));
  // A let-go without a hold changes nothing.
  UIAssetLibrary::LetPictureGo("land");
  EXPECT_EQ(unfills, 1);
  UIAssetLibrary::HoldPicture("land");
  EXPECT_EQ(fills, 2);
  EXPECT_TRUE(UIAssetLibrary::HoldsPicture("land"));

  UIAssetLibrary::SetAtlas("theme", MakePtr<PralAtlas>(), [](PralAtlas&) {});
  UIAssetLibrary::HoldPicture("theme");
  UIAssetLibrary::LetPictureGo("theme");
  EXPECT_TRUE(UIAssetLibrary::HoldsPicture("theme"));
}

}  // namespace
}  // namespace vt::ui
