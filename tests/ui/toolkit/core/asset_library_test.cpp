#include <gtest/gtest.h>

#include "base/ptr.h"
#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/ui_asset_library.h"

namespace vt::ui {
namespace {

class AssetLibraryTest : public ::testing::Test {
 protected:
  ~AssetLibraryTest() override { UIAssetLibrary::Reset(); }
};

// An atlas with a source is made the first time it is asked for, once, under either form of its
// name; a source that makes nothing leaves the name unknown and does not run again.
TEST_F(AssetLibraryTest, AnAtlasIsMadeOnceWhenFirstAskedFor) {
  int made = 0;
  UIAssetLibrary::SetAtlasSource("theme", [&made] {
    ++made;
    return MakePtr<PralAtlas>();
  });
  int failed = 0;
  UIAssetLibrary::SetAtlasSource("broken", [&failed] {
    ++failed;
    return Ptr<PralAtlas>();
  });
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(UIAssetLibrary::HasAtlasesToMake());

  Ptr<PralAtlas> first = UIAssetLibrary::Atlas("art:theme");
  ASSERT_TRUE(first);
  EXPECT_EQ(UIAssetLibrary::Atlas("theme"), first);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(UIAssetLibrary::NameOf(first.Get()), "art:theme");

  EXPECT_FALSE(UIAssetLibrary::Atlas("broken"));
  EXPECT_FALSE(UIAssetLibrary::Atlas("broken"));
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(UIAssetLibrary::HasAtlasesToMake());
}

// The background maker takes the sources one at a time until none is left; an atlas put in
// under a name replaces its source, and a reset forgets the sources too.
TEST_F(AssetLibraryTest, SourcesAreMadeOneAtATimeAndReplacedByAnAtlasPutIn) {
  int made = 0;
  for (const char* name : {"a", "b", "c"}) {
    UIAssetLibrary::SetAtlasSource(name, [&made] {
      ++made;
      return MakePtr<PralAtlas>();
    });
  }
  Ptr<PralAtlas> own = MakePtr<PralAtlas>();
  UIAssetLibrary::SetAtlas("art:b", own);

  EXPECT_TRUE(UIAssetLibrary::MakeNextAtlas());
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(UIAssetLibrary::MakeNextAtlas());
  EXPECT_EQ(made, 2);
  EXPECT_FALSE(UIAssetLibrary::MakeNextAtlas());
  EXPECT_EQ(UIAssetLibrary::Atlas("b"), own);

  UIAssetLibrary::SetAtlasSource("d", [&made] {
    ++made;
    return MakePtr<PralAtlas>();
  });
  UIAssetLibrary::Reset();
  EXPECT_FALSE(UIAssetLibrary::Atlas("d"));
  EXPECT_EQ(made, 2);
}

}  // namespace
}  // namespace vt::ui
