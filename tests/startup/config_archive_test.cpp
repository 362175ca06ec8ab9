/*
 * Packs entries with BuildConfigArchive, damages some of the results, and checks what
 * UnzipConfigArchive writes below a folder and how it reports failure. Bad entry names come back
 * in the result's failed list, while an unreadable archive may also end in an exception, so
 * Passes() takes either as a failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "base/error.h"
#include "base/file_io.h"
#include "core/temp_folder.h"
#include "startup/update/config_archive.h"
#include "support/log_expectations.h"

namespace vt::startup {
namespace {

class ConfigArchiveTest : public testing::TempFolderTest {
 protected:
  std::string Write(const std::string& bytes) {
    WriteFileAtomic(Path("conf.zip"), bytes);
    return Path("conf.zip");
  }
  // Whether `bytes` pass as unpacked below root/, with `unpacked` holding afterwards. An archive
  // that the reader throws on has not passed either.
  bool Passes(
      const std::string& bytes, const std::function<bool()>& unpacked = [] { return true; }) {
    try {
      return UnzipConfigArchive(Write(bytes), Path("root"), nullptr).Succeeded() && unpacked();
    } catch (const std::exception&) {
      return false;
    }
  }
};

TEST_F(ConfigArchiveTest, StreamsBackToBackUnpackBelowTheFolder) {
  std::string big(200000, 'x');
  for (std::size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>(i % 251);
  std::vector<ConfigArchiveEntry> entries = {{"Configure/thrift/X.bytes", "hello table"},
                                             {"empty.bytes", ""},
                                             {"Configure/big.bytes", big}};
  std::vector<float> progress;
  auto result = UnzipConfigArchive(Write(BuildConfigArchive(entries)), Path("root"),
                                   [&](float f) { progress.push_back(f); });
  EXPECT_TRUE(result.Succeeded());
  for (const auto& entry : entries) EXPECT_EQ(ReadFile(Path("root/" + entry.name)), entry.bytes);
  // The fraction is the entries finished over the total, so three entries yield 0, 1/3 and 2/3,
  // and 1 is not reported.
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f / 3, 2.0f / 3}));

  auto none = UnzipConfigArchive(Write(BuildConfigArchive({})), Path("root2"), nullptr);
  EXPECT_TRUE(none.Succeeded());
  // An archive without entries is valid and counts as a success.
  EXPECT_EQ(none.total, 0);
}

TEST_F(ConfigArchiveTest, NamesLeadingOutsideFailTheirEntryAndTheRestIsStillRead) {
  std::vector<ConfigArchiveEntry> entries = {
      {"../evil.bytes", "x"}, {"/tmp/evil.bytes", "y"}, {"ok/after.bytes", "after"}};
  testing::ExpectLoggedError logged("leads outside");
  auto result = UnzipConfigArchive(Write(BuildConfigArchive(entries)), Path("root"), nullptr);
  EXPECT_FALSE(result.Succeeded());
  EXPECT_EQ(result.failed, (std::vector<std::string>{"../evil.bytes", "/tmp/evil.bytes"}));
  EXPECT_EQ(ReadFile(Path("root/ok/after.bytes")), "after");
  // Taken literally, ../evil.bytes below root would land here.
  EXPECT_FALSE(std::filesystem::exists(Path("evil.bytes")));
}

TEST_F(ConfigArchiveTest, CutOrCorruptArchivesDoNotPassAsUnpacked) {
  testing::ExpectLoggedError logged("configuration archive");
  std::string good = BuildConfigArchive({{"a.bytes", std::string(5000, 'a')}, {"b.bytes", "b"}});
  // The cuts fall within the first few bytes, in the middle and just before the last byte, so even
  // one lost byte has to be noticed.
  for (std::size_t cut : {std::size_t{3}, std::size_t{7}, good.size() / 2, good.size() - 1}) {
    EXPECT_FALSE(Passes(good.substr(0, cut))) << "cut at " << cut;
  }
  std::string flipped = good;
  // XOR with 0x5a changes four bits, so the byte is certain to differ.
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x5a);
  // The content is compared as well, so an archive that unpacks without an error but with wrong
  // bytes does not count as passed.
  EXPECT_FALSE(
      Passes(flipped, [&] { return ReadFile(Path("root/a.bytes")) == std::string(5000, 'a'); }));
  EXPECT_THROW(UnzipConfigArchive(Path("missing.zip"), Path("root"), nullptr), std::exception);

  // Properties asking for a dictionary of nearly 4 GiB are refused before the decoder reserves it.
  std::string greedy = good;
  // The length has to be given: the literal starts with a zero byte, and without it the string
  // would be empty. Read as little-endian, the four bytes are 0xfefff000.
  greedy.replace(1, 4, std::string("\x00\xf0\xff\xfe", 4));
  std::string refusal;
  try {
    UnzipConfigArchive(Write(greedy), Path("root"), nullptr);
  } catch (const vt::InvalidOperationError& error) {
    refusal = error.what();
  }
  EXPECT_NE(refusal.find("dictionary too large"), std::string::npos) << refusal;
}

}  // namespace
}  // namespace vt::startup
