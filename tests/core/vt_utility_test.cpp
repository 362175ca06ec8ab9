/*
 * Pins down exact results of the utility functions: path text, folders on disk, version order, hex
 * and random values, text forms, error chains and type look-up. Path and version rules are tables
 * of input and expected output, so a new rule is a new row. The folder tests work below a
 * temporary root. The type registry is shared by the whole process, so its test empties it before
 * and after use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "base/error.h"
#include "base/file_io.h"
#include "core/temp_folder.h"
#include "core/utility/vt_utility.h"

namespace vt::core {
namespace {

namespace U = VTUtility;
using PathTest = vt::testing::TempFolderTest;

TEST(VTUtilityTest, NormalisesAndCombinesPaths) {
  struct Case {
    std::string got;
    const char* expected;
  };
  // Shortening slashes has a limit: a run of three becomes one, but a run of five leaves two. The
  // name without extension is cut at the last dot, so "b.c.d" gives "b.c". The common parent is
  // found without regard to case and is spelled as in the second argument.
  const Case cases[] = {
      {U::EncodePath("a//b///c"), "a/b/c"},
      {U::EncodePath("a/////b"), "a//b"},
      {U::EncodePath("a\\b\\\\c"), "a/b/c"},
      {U::EncodeDirectory("a/b"), "a/b/"},
      {U::EncodeDirectory("a/b/"), "a/b/"},
      {U::CombinePath("a/", "/b"), "a/b"},
      {U::CombinePath("", "b"), "b"},
      {U::CombinePath("a", "b", "/c"), "a/b/c"},
      {U::GetFileExtension("a.b/c"), "b/c"},
      {U::GetFileExtension("noext"), ""},
      {U::GetFileName("dir/name.ext"), "name.ext"},
      {U::GetFileName("dir/"), ""},
      {U::GetFileName("   "), ""},
      {U::GetFileNameWithoutExtension("a/b.c.d"), "b.c"},
      {U::FindFolderParent("C:/Data/A/x", "c:/data/B"), "c:/data/"},
      {U::FindFolderParent("/a/bc", "/a/bd"), "/a"},
      {U::FindFolderParent("x", "y"), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST_F(PathTest, ClassifiesAndCreatesFolders) {
  std::string missing = Path("x/y");
  // Nothing exists at this path, so the trailing slash alone decides: without it the path counts
  // as a file, with it as a folder.
  EXPECT_TRUE(U::IsFile(missing));
  EXPECT_FALSE(U::IsFile(missing + "/"));
  EXPECT_FALSE(U::IsDirectory(missing));
  EXPECT_TRUE(U::IsDirectory(missing + "/"));
  // Blank text is neither a file nor a folder.
  EXPECT_FALSE(U::IsFile("   "));
  EXPECT_FALSE(U::IsDirectory("   "));
  EXPECT_TRUE(U::IsDirectory(Root()));  // an existing folder, without a trailing slash

  // A name without a trailing slash counts as a file: only its folder is made.
  EXPECT_EQ(U::EnsureDirectory(Path("img/abc")), Path("img/abc"));
  EXPECT_TRUE(std::filesystem::is_directory(Path("img")));
  EXPECT_FALSE(std::filesystem::exists(Path("img/abc")));
  // The trailing slash marks the whole path as a folder, so both levels are made.
  U::EnsureDirectory(Path("deep/er/"));
  EXPECT_TRUE(std::filesystem::is_directory(Path("deep/er")));
  // Unlike EnsureDirectory, this makes the last part a folder even without a trailing slash.
  U::CreateDirectory(Path("one/two/three"));
  EXPECT_TRUE(std::filesystem::is_directory(Path("one/two/three")));

  WriteFileAtomic(Path("img/real.txt"), "x");
  EXPECT_EQ(U::GetFileName(Path("img/real.txt")), "real.txt");
  EXPECT_EQ(U::GetFileName(Path("img")), Root());  // a folder gives its parent
}

TEST(VTUtilityTest, ComparesVersionsByTheirCommonParts) {
  struct Case {
    const char* first;
    const char* second;
    int expected;
  };
  const Case cases[] = {{"1.2.10", "1.2.9", 1}, {"1.2", "1.2.0.5", 0}, {"", "9", 0},
                        {"1.9", "1.10", -1},    {"2", "10", -1},       {"3.0", "3.0", 0},
                        {"1.2.1", "1.2", 0}};
  for (const auto& c : cases) {
    // The compared pair is added to the message because the result alone would not tell which row
    // failed.
    EXPECT_EQ(U::CompareVersion(c.first, c.second), c.expected) << c.first << " vs " << c.second;
  }
  // The first parts are equal, so the comparison reaches "x", which throws and does not count as
  // 0.
  EXPECT_THROW(U::CompareVersion("1.x", "1.2"), FormatError);
  EXPECT_THROW(U::getVersionNumber("1..2"), FormatError);
  // Leading zeros are dropped and a minus sign is kept.
  EXPECT_EQ(U::getVersionNumber("4.05.-1"), (std::vector<int32_t>{4, 5, -1}));
}

TEST(VTUtilityTest, HexRandomAndTextForms) {
  // Each byte gives two lower-case digits, so 0x0a keeps its leading zero.
  EXPECT_EQ(U::ToHexString(std::string("\x0a\xff", 2)), "0aff");
  EXPECT_EQ(U::ToHexString(""), "");
  // Both bounds can be drawn, so 3 to 3 leaves only 3. A reversed range gives the first bound.
  EXPECT_EQ(U::GetRand(3, 3), 3);
  EXPECT_EQ(U::GetRand(5, 2), 5);
  std::set<int> seen;
  // With 200 draws it is practically certain that both 0 and 1 turn up.
  for (int i = 0; i < 200; ++i) seen.insert(U::GetRand(0, 1));
  EXPECT_EQ(seen, (std::set<int>{0, 1}));
  std::string one = U::GetRandString(1, 1, true);
  // Stops the test here if the string is empty, since the next line reads its first character.
  ASSERT_EQ(one.size(), 1u);
  EXPECT_TRUE(one[0] >= 'a' && one[0] <= 'z');
  std::string longer = U::GetRandString(5, 8, false);
  EXPECT_GE(longer.size(), 5u);
  EXPECT_LE(longer.size(), 8u);
  EXPECT_EQ(longer.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);

  EXPECT_EQ(U::ToString(List<int>::Make()), "[]");
  EXPECT_EQ(U::ToString(List<int>{1, 2, 3}), "[1,2,3]");
  // A null C string prints as empty text but keeps its place after the comma.
  EXPECT_EQ(U::ToString(std::vector<const char*>{"a", nullptr}), "[a,]");
  // The map prints in the order of insertion, 2 before 1, until SortDictionary orders it by key.
  Map<int, std::string> map{{2, "b"}, {1, "a"}};
  EXPECT_EQ(U::ToString(map), "[(2,b) (1,a)]");
  EXPECT_EQ(U::ToString(U::SortDictionary(map)), "[(1,a) (2,b)]");
  EXPECT_EQ(U::ToString(Map<int, int>::Make()), "[]");
  EXPECT_TRUE(U::IsNullOrEmpty(List<int>()));
  EXPECT_TRUE(U::IsNotEmpty(List<int>{1}));
}

TEST(VTUtilityTest, ShuffleKeepsTheElements) {
  U::SeedRandom(7);
  List<int> list{1, 2, 3, 4, 5};
  U::Shuffle(list);
  // A multiset ignores order but still shows a lost or doubled element, so the check does not
  // depend on what the seed produces.
  std::multiset<int> items(list.Items().begin(), list.Items().end());
  EXPECT_EQ(items, (std::multiset<int>{1, 2, 3, 4, 5}));
  List<int> none;
  U::Shuffle(none);  // nothing for an absent list
  // An absent list has nothing to pick from and gives the element type's zero value.
  EXPECT_EQ(U::GetRand(List<int>()), 0);
  EXPECT_EQ(U::GetRand(List<int>{9}), 9);
}

TEST(VTUtilityTest, ErrorChainsAreNumberedOutermostFirst) {
  ErrorRecord inner{"inner failed", "at b()", {}, nullptr};
  ErrorRecord outer{"outer failed", "at a()", {{"id", "7"}}, MakePtr<ErrorRecord>(inner)};
  // Numbering starts at the last argument, 1, and goes up with each inner record. The Data block
  // appears for the outer record, which has an entry, and is left out for the inner one, which has
  // none.
  EXPECT_EQ(
      U::ToString(outer, "", 1),
      "#1: outer failed\r\nat a()\r\n    Data: \r\n\tid: 7\r\n\r\n#2: inner failed\r\nat b()");
}

}  // namespace
}  // namespace vt::core

#include "core/utility/type_registry.h"

namespace vt::core {
namespace {

TEST(TypeRegistryTest, FindsTypesByModuleAndInterface) {
  ClearTypeRegistry();
  RegisterType("Game.Features", {"Game.Features.ShopView", true, {"IResettable"}});
  RegisterType("Game.Features", {"Game.Features.Hidden", false, {"IResettable"}});
  RegisterType("Game.Core", {"Game.Core.PlayerStore", true, {"IResettable", "IDisposable"}});
  // Part of the module name in another case is enough to find it.
  EXPECT_EQ(U::GetAssembly("features")->fullName, "Game.Features");
  EXPECT_EQ(U::GetAssembly("nothing"), nullptr);
  // Hidden is registered as not public, so it is missing here and also from the interface look-up
  // below, although it lists IResettable.
  EXPECT_EQ(U::GetPublicTypes().size(), 2u);
  EXPECT_EQ(U::GetPublicTypes("core").size(), 1u);
  EXPECT_TRUE(U::GetPublicTypes("nothing").empty());
  EXPECT_EQ(U::GetInterfaceTypes("IResettable").size(), 2u);
  EXPECT_EQ(U::GetInterfaceTypes("IDisposable")[0]->fullName, "Game.Core.PlayerStore");
  // Later registrations reach the fresh look-up but not the cached module list.
  RegisterType("Game.Late", {"Game.Late.Thing", true, {}});
  EXPECT_EQ(U::GetRefType("game.late.THING")->fullName, "Game.Late.Thing");
  EXPECT_EQ(U::GetAssembly("late"), nullptr);
  ClearTypeRegistry();
}

}  // namespace
}  // namespace vt::core
