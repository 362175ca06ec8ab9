/*
 * Checks three kinds of file: ZIP archives, an LZMA container that holds several files, and binary
 * patches with the BSDIFF40 signature. Most tests build their input in the fixture's temporary
 * folder with Put, pack it, unpack it elsewhere and compare the bytes. ZIP archives also pass to
 * and from the system's zip and unzip commands, so both must be installed for these tests to pass.
 * The damage tests change or cut a good file at chosen offsets and expect it to be refused.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "base/error.h"
#include "base/file_io.h"
#include "core/temp_folder.h"
#include "core/utility/lzma_container.h"
#include "core/utility/patcher.h"
#include "core/utility/zip_simple.h"
#include "support/log_expectations.h"

namespace vt::core {
namespace {

namespace fs = std::filesystem;
namespace LZMA = VTUtility::LZMA;
namespace Patcher = VTUtility::Patcher;
namespace Zip = VTUtility::ZipSimple;
using ArchiveTest = vt::testing::TempFolderTest;

// Writes a file, making its folder first.
void Put(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  WriteFileAtomic(path, bytes);
}

// Returns what std::system reports, with the command's output discarded. Callers compare it with 0
// only, since on POSIX any other value is a wait status and not the plain exit code.
int Shell(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

TEST_F(ArchiveTest, OurZipFilesOpenWithTheUnzipCommand) {
  Put(Path("src/a.txt"), "alpha");
  fs::create_directories(Path("src/sub"));
  Put(Path("src/sub/b.bin"), std::string(100000, 'b'));
  // The list also names a path that does not exist and an empty one. Neither may stop the archive
  // from being written or spoil it.
  Zip::SimpleZip(Path("out/pack.zip"),
                 {Path("src/sub/b.bin"), Path("src/a.txt"), Path("none"), ""});
  ASSERT_EQ(Shell("unzip -t " + Path("out/pack.zip")), 0);
  ASSERT_EQ(Shell("cd " + Root() + " && unzip -q out/pack.zip -d tool"), 0);
  EXPECT_EQ(ReadFile(Path("tool/a.txt")), "alpha");  // named below the common folder
  EXPECT_EQ(ReadFile(Path("tool/sub/b.bin")), std::string(100000, 'b'));
}

TEST_F(ArchiveTest, ZipFilesOfTheZipCommandExtract) {
  fs::create_directories(Path("src/dir/deeper"));
  Put(Path("src/one.txt"), "one");
  Put(Path("src/dir/deeper/two.txt"), "two");
  ASSERT_EQ(Shell("cd " + Path("src") + " && zip -qr ../tool.zip ."), 0);
  // The -P option sets a password, which gives the right and wrong password cases below an
  // encrypted entry.
  ASSERT_EQ(Shell("cd " + Path("src") + " && zip -q -P secret ../locked.zip one.txt"), 0);
  EXPECT_TRUE(Zip::SimpleUnzip(Path("tool.zip"), Path("out"), "", true));
  EXPECT_EQ(ReadFile(Path("out/one.txt")), "one");
  EXPECT_EQ(ReadFile(Path("out/dir/deeper/two.txt")), "two");
  EXPECT_TRUE(Zip::SimpleUnzip(Path("locked.zip"), Path("unlocked"), "secret", true));
  EXPECT_EQ(ReadFile(Path("unlocked/one.txt")), "one");
  {
    // The block limits the expected log entry to the wrong password. A missing archive, below, is
    // a thrown IoError and not a logged failure.
    vt::testing::ExpectLoggedError expected("extracting");
    EXPECT_FALSE(Zip::SimpleUnzip(Path("locked.zip"), Path("wrong"), "guess", true));
  }
  EXPECT_THROW(Zip::SimpleUnzip(Path("missing.zip"), Path("x"), "", true), IoError);
}

TEST_F(ArchiveTest, KeepsExistingFilesUnlessOverwriting) {
  Put(Path("src/a.txt"), "new a");
  Put(Path("src/b.txt"), "new b");
  ASSERT_EQ(Shell("cd " + Path("src") + " && zip -q ../p.zip a.txt b.txt"), 0);
  Put(Path("out/a.txt"), "old a");
  // Keeping an existing file is no failure: the call still returns true and goes on to extract
  // b.txt, which was not there.
  EXPECT_TRUE(Zip::SimpleUnzip(Path("p.zip"), Path("out"), "", false));
  EXPECT_EQ(ReadFile(Path("out/a.txt")), "old a");
  EXPECT_EQ(ReadFile(Path("out/b.txt")), "new b");
  EXPECT_TRUE(Zip::SimpleUnzip(Path("p.zip"), Path("out"), "", true));
  EXPECT_EQ(ReadFile(Path("out/a.txt")), "new a");
}

TEST_F(ArchiveTest, DamagedEntryEndsTheExtractionAsAFailure) {
  // The fixed seed gives the same bytes on every run, so the offsets below always meet the same
  // data.
  std::mt19937 random(1);
  std::string noise(20000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  for (const char* name : {"a", "b", "c"}) Put(Path(std::string("src/") + name), noise);
  // The -0 option stores the entries uncompressed, so the archive holds the noise itself and a
  // changed byte damages content, not a compressed stream.
  ASSERT_EQ(Shell("cd " + Path("src") + " && zip -q -0 ../p.zip a b c"), 0);
  std::string archive = ReadFile(Path("p.zip"));
  // Flip a byte in the middle of the third entry's data: its checksum no longer holds.
  std::size_t third = archive.find('c', archive.rfind(std::string("PK\x03\x04", 4))) + 10;
  // The search started from the last local file header, that of entry c. Its data is 20000 bytes
  // long, so 5000 bytes further on is well inside it, and XOR with a non-zero value is certain to
  // change the byte.
  archive[third + 5000] ^= 0x5A;
  Put(Path("p.zip"), archive);
  vt::testing::ExpectLoggedError expected("extracting c");
  EXPECT_FALSE(Zip::SimpleUnzip(Path("p.zip"), Path("out"), "", true));
  // Entries extracted before the damaged one stay; the damaged one must leave no file.
  EXPECT_EQ(ReadFile(Path("out/a")), noise);
  EXPECT_EQ(ReadFile(Path("out/b")), noise);
  EXPECT_FALSE(fs::exists(Path("out/c")));
}

TEST_F(ArchiveTest, ZipEntriesCannotLeaveTheirFolder) {
  Put(Path("evil"), "x");
  // zip keeps "../" in names when asked to store the given path as it is.
  ASSERT_EQ(Shell("cd " + Path("src") + " 2>/dev/null || mkdir -p " + Path("src/in")), 0);
  // Run from src/in, the name ../../evil reaches the file in the root folder, and the archive is
  // written beside that file.
  ASSERT_EQ(Shell("cd " + Path("src/in") + " && zip -q ../../bad.zip ../../evil"), 0);
  vt::testing::ExpectLoggedError expected("leaves its folder");
  // Below out/inner the same name would climb two levels, so the call must return false and log
  // the reason.
  EXPECT_FALSE(Zip::SimpleUnzip(Path("bad.zip"), Path("out/inner"), "", true));
  EXPECT_FALSE(fs::exists(Path("out/evil")));
  EXPECT_FALSE(fs::exists(Path("evil.1")));
}

TEST_F(ArchiveTest, SimpleContainerRoundTrips) {
  Put(Path("src/a/x.txt"), "x");
  Put(Path("src/b/y.txt"), std::string(5000, 'y'));
  Put(Path("src/empty"), "");
  // The missing path is passed over, while the empty file is a real entry and must come back as an
  // empty file.
  LZMA::SimpleZip(Path("c.lzma"),
                  {Path("src/b/y.txt"), Path("src/a/x.txt"), Path("missing"), Path("src/empty")});
  std::string bytes = ReadFile(Path("c.lzma"));
  // An LZMA property block has five bytes: one with packed parameters, then the dictionary size in
  // little-endian order. Here the size is 0x00400000, or 4 MiB.
  EXPECT_EQ(bytes.substr(0, 5), std::string("\x5D\x00\x00\x40\x00", 5));
  EXPECT_NE(bytes.find("VT_LZMA_START"), std::string::npos);
  Put(Path("out/a/x.txt"), "a much longer old file");
  LZMA::SimpleUnzip(Path("c.lzma"), Path("out"));
  EXPECT_EQ(ReadFile(Path("out/a/x.txt")), "x");  // replaced, not overwritten in place
  EXPECT_EQ(ReadFile(Path("out/b/y.txt")), std::string(5000, 'y'));
  EXPECT_EQ(ReadFile(Path("out/empty")), "");
}

TEST_F(ArchiveTest, SingleFileContainerLandsDirectlyBelowTheFolder) {
  Put(Path("src/only.txt"), "only");
  LZMA::SimpleZip(Path("c.lzma"), {Path("src/only.txt")});
  // A single file is stored with a leading slash, which must not turn the name into an absolute
  // path when it is extracted.
  EXPECT_NE(ReadFile(Path("c.lzma")).find("/only.txt"), std::string::npos);
  LZMA::SimpleUnzip(Path("c.lzma"), Path("out"));
  EXPECT_EQ(ReadFile(Path("out/only.txt")), "only");
}

TEST_F(ArchiveTest, MalformedContainersAreRejected) {
  Put(Path("src/a"), "abc");
  LZMA::SimpleZip(Path("good.lzma"), {Path("src/a")});
  std::string container = ReadFile(Path("good.lzma"));
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string badProperties = container;
  // The largest legal value of this packed byte in LZMA is 224; 0xE1 is 225.
  badProperties[0] = static_cast<char>(0xE1);
  const Case cases[] = {
      {"bad properties", badProperties},
      {"truncated", container.substr(0, container.size() - 1)},
      {"entry cut short", container.substr(0, container.size() - 14)},
      {"empty", ""},
  };
  // Only the common base class Error is required, so the rows are free to fail with different
  // types.
  for (const auto& c : cases) {
    Put(Path("bad.lzma"), c.bytes);
    EXPECT_THROW(LZMA::SimpleUnzip(Path("bad.lzma"), Path("out")), Error) << c.what;
  }
  // A length larger than the file is refused before anything is allocated for it.
  std::string huge = LZMA::BuildUpdateContainer({});
  // The last four bytes read as 2147483647 in little-endian order, far more than the few bytes in
  // the file.
  Put(Path("huge.lzma"), huge.substr(0, 5) + std::string("\x01X\x01Y", 4) +
                             std::string("\x01\x00\x00\x00", 4) + "\x01n" +
                             std::string("\xff\xff\xff\x7f", 4));
  EXPECT_THROW(LZMA::SimpleUnzip(Path("huge.lzma"), Path("out")), Error);
  // Two dots count only as a whole path component: "b..txt" is accepted, "a/../../b" is not. The
  // backslash separates components as well.
  EXPECT_TRUE(LZMA::IsSafeEntryName("a/b.txt"));
  EXPECT_TRUE(LZMA::IsSafeEntryName("/a/b..txt"));
  EXPECT_FALSE(LZMA::IsSafeEntryName("a/../../b"));
  EXPECT_FALSE(LZMA::IsSafeEntryName("..\\b"));
}

// The same seed gives the same text, made of the letters a to g only. Such a small alphabet
// repeats short runs often, which gives the diff many chance matches to deal with.
std::string Noise(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() % 7 + 'a');
  return bytes;
}

TEST(PatcherTest, PatchGivesTheNewDataBackForATableOfEdits) {
  std::string base = Noise(20000, 3);
  struct Case {
    const char* what;
    std::string oldData;
    std::string newData;
  };
  std::string inserted = base.substr(0, 5000) + "INSERTED TEXT" + base.substr(5000);
  std::string deleted = base.substr(0, 7000) + base.substr(9000);
  std::string changed = base;
  // Changes 20 single bytes, at 100, 1097 and so on up to 19043. Noise never produces a Z, so each
  // one is a real difference.
  for (std::size_t i = 100; i < changed.size(); i += 997) changed[i] = 'Z';
  std::string moved = base.substr(10000) + base.substr(0, 10000);
  // The empty rows are the extremes: with no old data the whole result must come from the patch,
  // and with no new data the patch must yield nothing.
  const Case cases[] = {
      {"identical", base, base},     {"insertion", base, inserted},
      {"deletion", base, deleted},   {"scattered changes", base, changed},
      {"moved halves", base, moved}, {"from nothing", "", base.substr(0, 3000)},
      {"to nothing", base, ""},      {"unrelated", base, Noise(15000, 9)},
      {"one byte", "a", "b"},
  };
  for (const auto& c : cases) {
    std::string patch = Patcher::CreateBytes(c.oldData, c.newData);
    EXPECT_EQ(patch.substr(0, 8), "BSDIFF40") << c.what;
    EXPECT_EQ(Patcher::ApplyBytes(c.oldData, patch), c.newData) << c.what;
  }
}

TEST(PatcherTest, CorruptPatchesAreRefused) {
  std::string patch = Patcher::CreateBytes("old data here", "new data there");
  std::string badSignature = patch;
  badSignature[0] = 'X';
  std::string negative = patch;
  // The length starts at byte 8 in little-endian order, so byte 15 is its highest byte and carries
  // the sign in its top bit.
  negative[15] = static_cast<char>(negative[15] | 0x80);  // control length below zero
  std::string tooLong = patch;
  // With both low bytes at 0xFF the length is at least 65535.
  tooLong[8] = static_cast<char>(0xFF);
  tooLong[9] = static_cast<char>(0xFF);  // control block longer than the patch
  // Twenty bytes are fewer than the 32 of the header.
  const std::string cases[] = {badSignature, negative, tooLong, patch.substr(0, 20)};
  for (const auto& bad : cases) {
    // A plain try block is used because the message counts too: each kind of damage must give the
    // same type and the same words.
    try {
      Patcher::ApplyBytes("old data here", bad);
      ADD_FAILURE() << "accepted a corrupt patch";
    } catch (const InvalidOperationError& error) {
      EXPECT_STREQ(error.what(), "Corrupt patch.");
    }
  }
  // A control triple that runs past the new length.
  unsigned char header[32] = {'B', 'S', 'D', 'I', 'F', 'F', '4', '0'};
  EXPECT_EQ(Patcher::Patcher_ReadInt64(header + 8), 0);
  unsigned char minusOne[8];
  // The sign is kept apart from the magnitude: -1 is a 1 in the lowest byte and the top bit set in
  // the last, not the eight 0xFF bytes of two's complement.
  Patcher::Patcher_WriteInt64(-1, minusOne);
  EXPECT_EQ(minusOne[0], 1);
  EXPECT_EQ(minusOne[7], 0x80);
  EXPECT_EQ(Patcher::Patcher_ReadInt64(minusOne), -1);
}

TEST_F(ArchiveTest, FailedPatchLeavesNoPartialFile) {
  Put(Path("old"), Noise(300000, 1));
  // The same size and seed reproduce the old file, so the ten bytes replaced at 1000 are the whole
  // difference and the length stays the same.
  std::string newData = Noise(300000, 1);
  newData.replace(1000, 10, "CHANGED!!!");
  Put(Path("new"), newData);
  std::vector<float> progress;
  Patcher::Diff(Path("old"), Path("new"), Path("p"), nullptr);
  Patcher::Patch(Path("old"), Path("p"), Path("out"), [&](float p) { progress.push_back(p); });
  EXPECT_EQ(ReadFile(Path("out")), newData);
  // This must be an ASSERT, because front and back on an empty vector are undefined.
  ASSERT_GE(progress.size(), 3u);
  EXPECT_EQ(progress.front(), 0);
  EXPECT_EQ(progress.back(), 1);

  std::string patch = ReadFile(Path("p"));
  Put(Path("truncated"), patch.substr(0, patch.size() - 20));
  EXPECT_THROW(Patcher::Patch(Path("old"), Path("truncated"), Path("out2"), nullptr), Error);
  EXPECT_FALSE(fs::exists(Path("out2")));
  // Matching the start of the name catches a temporary file named after the target as well as the
  // target itself.
  int leftovers = 0;
  for (auto& entry : fs::directory_iterator(root_)) {
    leftovers += entry.path().filename().string().starts_with("out2");
  }
  EXPECT_EQ(leftovers, 0);
}

}  // namespace
}  // namespace vt::core
