#include "engine/platform/file_io.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/temp_folder.h"

namespace vt::engine {
namespace {

using testing::TempFolder;

std::string Pattern(std::size_t size) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>((i * 131 + i / 7) & 0xff);
  return text;
}

TEST(FileIoTest, AFileIsReadWholeWhateverItsSize) {
  TempFolder folder;
  // Empty, under a block, a block and a byte, several blocks and a tail.
  for (std::size_t size :
       {std::size_t{0}, std::size_t{1}, std::size_t{65537}, std::size_t{300001}}) {
    const auto path = folder / ("file" + std::to_string(size));
    const std::string text = Pattern(size);
    std::ofstream(path, std::ios::binary) << text;
    const auto bytes = ReadWholeFile(path);
    ASSERT_TRUE(bytes) << size;
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), text) << size;
  }
}

TEST(FileIoTest, AFileWhoseSizeIsNotKnownAheadIsReadToItsEnd) {
  // The system's own status files say they hold nothing until they are read.
  const auto bytes = ReadWholeTextFile("/proc/self/status");
  ASSERT_TRUE(bytes);
  EXPECT_NE(bytes->find("Name:"), std::string::npos);
  EXPECT_NE(bytes->find("VmRSS:"), std::string::npos);
}

TEST(FileIoTest, AMissingFileIsNothingWithTheReason) {
  TempFolder folder;
  std::string why;
  EXPECT_FALSE(ReadWholeFile(folder / "absent", &why));
  EXPECT_NE(why.find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace vt::engine
