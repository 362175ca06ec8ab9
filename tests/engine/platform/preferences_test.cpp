/*
 * Checks that preferences keep their type and value through a save and reload, that an unreadable
 * file is set aside under a numbered name, and that atomic writes replace a file whole or leave
 * things as they were. Setters change memory only and Save writes the file, so the tests open a
 * second object on the same path to see what reached the disk. Damaged input is planted directly
 * on disk before the preferences are opened.
 */
#include "engine/platform/preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/platform/file_io.h"
#include "engine/temp_folder.h"
#include "support/log_expectations.h"

namespace vt::engine {
namespace {

using testing::TempFolder;

// Writes raw text directly, replacing what the file held, so that a test can plant contents that
// Save would not produce.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(PreferencesTest, TypedValuesSurviveSaveAndReload) {
  TempFolder folder;
  auto path = folder / "prefs.json";
  {
    FilePreferences prefs(path);
    prefs.SetInt("PP_VT-Q_A", 5);
    prefs.SetFloat("volume", 0.25f);
    prefs.SetString("name", "赵云 \"quoted\"");
    prefs.SetString("empty", "");
    prefs.SetInt("replaced", 1);
    // Setting a key again with another type replaces the old entry: the integer 1 is gone, so
    // GetInt("replaced", 7) below gives 7.
    prefs.SetString("replaced", "now text");
    EXPECT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.IsDirty());
  }
  FilePreferences prefs(path);
  EXPECT_EQ(prefs.GetInt("PP_VT-Q_A"), 5);
  EXPECT_FLOAT_EQ(prefs.GetFloat("volume"), 0.25f);
  EXPECT_EQ(prefs.GetString("name"), "赵云 \"quoted\"");
  // An empty string is a stored value, distinct from a missing key.
  EXPECT_TRUE(prefs.HasKey("empty"));
  EXPECT_EQ(prefs.GetString("replaced"), "now text");
  // A read of another type, or of a missing key, gives the caller's default.
  EXPECT_EQ(prefs.GetInt("replaced", 7), 7);
  EXPECT_FLOAT_EQ(prefs.GetFloat("never", 1.5f), 1.5f);
  EXPECT_EQ(prefs.GetString("never", "fallback"), "fallback");
  prefs.DeleteKey("name");
  EXPECT_FALSE(prefs.HasKey("name"));
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("volume"));
}

// JSON holds no infinity or NaN: a save of such a float, or a file holding a number beyond the
// float range, must still read back whole rather than be set aside with every other value.
TEST(PreferencesTest, FloatsBeyondJsonOrFloatRangeKeepTheWholeFile) {
  TempFolder folder;
  auto path = folder / "prefs.json";
  {
    FilePreferences prefs(path);
    prefs.SetFloat("up", std::numeric_limits<float>::infinity());
    prefs.SetFloat("down", -std::numeric_limits<float>::infinity());
    prefs.SetFloat("none", std::numeric_limits<float>::quiet_NaN());
    prefs.SetString("name", "kept");
    ASSERT_TRUE(prefs.Save());
  }
  {
    FilePreferences prefs(path);
    EXPECT_EQ(prefs.GetString("name"), "kept");
    EXPECT_EQ(prefs.GetFloat("up"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.GetFloat("down"), -std::numeric_limits<float>::infinity());
    // The default is 0, so a NaN here must have come from the file.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("none", 0)));
  }
  // In the file a key maps to an object whose single member names the type, "f" for a float and
  // "s" for a string. 1e300 fits a double but exceeds the largest float, about 3.4e38, so it reads
  // back as infinity.
  WriteText(path, R"({"big": {"f": 1e300}, "name": {"s": "kept"}})");
  FilePreferences prefs(path);
  EXPECT_EQ(prefs.GetString("name"), "kept");
  EXPECT_EQ(prefs.GetFloat("big"), std::numeric_limits<float>::infinity());
}

TEST(PreferencesTest, SettersDoNotWriteUntilSaved) {
  TempFolder folder;
  auto path = folder / "prefs.json";
  FilePreferences prefs(path);
  prefs.SetInt("a", 1);
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_TRUE(prefs.Save());
  EXPECT_TRUE(std::filesystem::exists(path));
  // The saved file must not be readable by other users.
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);
}

TEST(PreferencesTest, CorruptFileIsSetAsideAndNamedNotOverwritten) {
  // In turn: JSON cut short, a list where an object belongs, an entry without its type member, and
  // an entry with an unknown type.
  const std::string cases[] = {"{\"a\": {\"i\": 1", "[1,2]", "{\"a\": 3}", "{\"a\": {\"x\": 1}}"};
  for (const auto& garbage : cases) {
    TempFolder folder;
    auto path = folder / "prefs.json";
    WriteText(path, garbage);
    {
      vt::testing::ExpectLoggedError error(path.string());
      FilePreferences prefs(path);
      EXPECT_FALSE(prefs.HasKey("a")) << garbage;
      // Setting the damaged file aside leaves the preferences usable: the new value is saved under
      // the original name while the garbage stays in the copy.
      prefs.SetInt("b", 2);
      EXPECT_TRUE(prefs.Save());
    }
    auto aside = folder / "prefs.json.corrupt-1";
    EXPECT_EQ(ReadWholeTextFile(aside).value_or(""), garbage);
    EXPECT_EQ(FilePreferences(path).GetInt("b"), 2);
  }
}

TEST(PreferencesTest, SecondCorruptionKeepsTheFirstCopy) {
  TempFolder folder;
  auto path = folder / "prefs.json";
  WriteText(path, "first");
  {
    vt::testing::ExpectLoggedError error("prefs.json");
    // Opening the preferences is enough to load the file and set it aside; no getter is needed.
    FilePreferences prefs(path);
  }
  WriteText(path, "second");
  {
    // The name ending in -1 is taken by the first copy, so this one must get -2.
    vt::testing::ExpectLoggedError error("prefs.json.corrupt-2");
    FilePreferences prefs(path);
  }
  EXPECT_EQ(ReadWholeTextFile(folder / "prefs.json.corrupt-1").value_or(""), "first");
  EXPECT_EQ(ReadWholeTextFile(folder / "prefs.json.corrupt-2").value_or(""), "second");
}

TEST(AtomicWriteTest, ReplacesWholeFileAndLeavesNoTemporary) {
  TempFolder folder;
  auto path = folder / "sub" / "data.bin";
  // The folder "sub" does not exist yet, so the writer has to create it.
  ASSERT_TRUE(WriteFileAtomically(path, "old contents that are longer"));
  // The new contents are shorter than the old, so a write over the old bytes would leave a tail
  // behind. The mode given here must also apply although the file already exists.
  ASSERT_TRUE(WriteFileAtomically(path, "new", 0600));
  EXPECT_EQ(ReadWholeTextFile(path).value_or(""), "new");
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  int files = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(path.parent_path())) {
    ++files;
  }
  // Counting the entries shows that no temporary file was left beside the target.
  EXPECT_EQ(files, 1);
}

TEST(AtomicWriteTest, FailedWriteKeepsOldFile) {
  TempFolder folder;
  auto path = folder / "data.bin";
  ASSERT_TRUE(WriteFileAtomically(path, "kept"));
  // A folder where the target should be: the rename fails, the temporary must go.
  auto blocked = folder / "blocked";
  std::filesystem::create_directories(blocked / "inner");
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(blocked, "x", 0644, &error));
  // The error text must name the target that could not be written.
  EXPECT_NE(error.find("blocked"), std::string::npos);
  EXPECT_EQ(ReadWholeTextFile(path).value_or(""), "kept");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    ++files;
  }
  // Just data.bin and the folder "blocked" remain; a leftover temporary would make it three.
  EXPECT_EQ(files, 2);
}

}  // namespace
}  // namespace vt::engine
