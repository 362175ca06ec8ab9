/*
 * Follows log calls through formatting and time stamping to the registered sinks, and checks the
 * file sink that gathers lines in memory and writes them to one file per subject. A collecting
 * sink keeps the messages for inspection. Sinks and the download root are process-wide, so tests
 * have to undo what they register or set.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/file_io.h"
#include "base/regex.h"
#include "core/lifecycle/vt_configure.h"
#include "core/logging/x_file_runtime_logger.h"
#include "core/logging/x_logger.h"
#include "core/temp_folder.h"
#include "support/log_expectations.h"

namespace vt::core {
namespace {

class Collector final : public IXLogger {
 public:
  bool HandleMessage(const XLoggerMessage& message) override {
    messages.push_back(message);
    return true;
  }
  std::vector<XLoggerMessage> messages;
};

// Strips the time stamp "[yyyy/MM/dd/HH:mm:ss.ffff]" from a line, checking its form.
std::string Body(const std::string& line) {
  auto match = Regex("^\\[\\d{4}/\\d{2}/\\d{2}/\\d{2}:\\d{2}:\\d{2}\\.\\d{4}\\]").Find(line);
  EXPECT_TRUE(match) << line;
  return match ? line.substr(match->length) : line;
}

class LoggerTest : public ::testing::Test {
 protected:
  void SetUp() override { XLogger::Register(&sink_); }
  // The logger is given a plain pointer to this member, so it must be taken off the list before
  // the fixture is destroyed.
  void TearDown() override { XLogger::Unregister(&sink_); }
  Collector sink_;
};

TEST(XLoggerWithoutSinksTest, DropsLinesButNotExceptions) {
  // Holds only if no earlier test has left a sink registered.
  EXPECT_TRUE(XLogger::IsDisable());
  XLogger::LogError("nobody hears this");  // no error reaches the engine's log
  vt::testing::ExpectLoggedError expected("#1: broken");
  XLogger::LogException(std::make_exception_ptr(Error("broken")));
}

TEST_F(LoggerTest, DeliversStampedLinesOnceToEachSink) {
  XLogger::Register(&sink_);  // a second registration changes nothing
  Trackable origin;
  XLogger::Log(nullptr);
  XLogger::LogWarning("careful", "Net", &origin);
  XLogger::LogErrorFormat("{0}/{1}", {3, 4});
  XLogger::LogWithColor("red", glm::vec4(1, 0, 0.5f, 0.2f));
  ASSERT_EQ(sink_.messages.size(), 4u);
  // A null text is delivered as the word NULL and not dropped, so it counts among the four
  // messages.
  EXPECT_EQ(Body(sink_.messages[0].text), "NULL");
  EXPECT_EQ(sink_.messages[0].type, LogType::Log);
  EXPECT_EQ(sink_.messages[1].tag, "Net");
  EXPECT_EQ(sink_.messages[1].context(), &origin);
  EXPECT_EQ(sink_.messages[1].type, LogType::Warning);
  EXPECT_EQ(Body(sink_.messages[2].text), "3/4");
  // Channels are scaled to 255 and rounded: 0.5 gives 127.5, then 128, which is 80 in hex. The
  // alpha of 0.2 is left out.
  EXPECT_EQ(Body(sink_.messages[3].text), "<color=#FF0080>red</color>");
  EXPECT_TRUE(sink_.messages[0].IsValid());
}

TEST_F(LoggerTest, BadFormatIsReportedAndTheRawTextLogged) {
  // The format asks for arguments 0 and 1 but gets one. The mistake goes to the engine's error
  // log, and the line still reaches the sink unformatted.
  vt::testing::ExpectLoggedError expected("asks for argument 1");
  XLogger::LogFormat("{0}/{1}", {3});
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_EQ(Body(sink_.messages[0].text), "{0}/{1}");
}

TEST_F(LoggerTest, ExceptionsCarryTheirNumberedChain) {
  std::exception_ptr error;
  try {
    try {
      throw Error("inner");
    } catch (...) {
      // Must be called inside the handler, since it attaches the exception being handled at that
      // moment.
      std::throw_with_nested(Error("outer"));
    }
  } catch (...) {
    // The pointer keeps the exception and its nested one alive after the handler ends.
    error = std::current_exception();
  }
  XLogger::LogException(error, "Boot");
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_EQ(sink_.messages[0].type, LogType::Exception);
  EXPECT_TRUE(sink_.messages[0].exception);
  // Numbering starts at the outermost exception and goes inwards.
  EXPECT_EQ(Body(sink_.messages[0].text), "#1: outer\r\n\r\n\r\n#2: inner\r\n");
}

using FileSinkTest = vt::testing::TempFolderTest;

class FixedRoot final : public IDownloadRoot {
 public:
  explicit FixedRoot(std::string path) : path_(std::move(path)) {}
  std::string DownloadRootPath() override { return path_; }

 private:
  std::string path_;
};

TEST_F(FileSinkTest, WithoutARootOfItsOwnTheLogFolderIsUnderTheDownloadRoot) {
  // Saved and put back at the end, because later tests would otherwise inherit a root inside this
  // test's temporary folder.
  const std::string before = VTPath::DownloadRootPath();
  VTPath::SetDownloadRootPath(Root());
  XFileRuntimeLogger::Register();
  XLogger::LogError("kept under the root");
  XFileRuntimeLogger::Instance().WriteToDisk();
  XFileRuntimeLogger::Release();
  VTPath::SetDownloadRootPath(before);
  EXPECT_NE(ReadFile(Path("log/Log_Error.txt")).find("kept under the root"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("log/Log_Error.txt")) << "nothing in the working folder";
}

TEST_F(FileSinkTest, GroupsLinesBySubjectIntoFilesOfTheLogFolder) {
  FixedRoot root(Root());
  // The root is a local handed over by address, so it is reset to null below, before it goes out
  // of scope, and only after the file sink has been released.
  SetDownloadRoot(&root);
  XFileRuntimeLogger::Register();
  XLogger::LogError("first");
  XLogger::LogError("second");
  XLogger::Log("connected", "Net");
  EXPECT_FALSE(std::filesystem::exists(Path("log")));  // nothing touches the disk before a flush
  // Lines logged before and after this update must end up in the same file, in the order they were
  // logged.
  XFileRuntimeLogger::Instance().OnUpdate();
  XLogger::LogError("third");
  XFileRuntimeLogger::Instance().WriteToDisk();
  XFileRuntimeLogger::Release();
  SetDownloadRoot(nullptr);
  EXPECT_TRUE(XLogger::IsDisable());  // released sinks leave the list

  std::string errors = ReadFile(Path("log/Log_Error.txt"));
  ASSERT_TRUE(errors.starts_with("\xEF\xBB\xBF"));
  // Skips the three bytes of the byte-order mark, which would otherwise stand before the time
  // stamp and make Body fail.
  std::vector<std::string> lines = Regex("\n").Split(errors.substr(3));
  ASSERT_EQ(lines.size(), 4u);  // three lines and the empty rest after the last break
  EXPECT_EQ(Body(lines[0]), "first");
  EXPECT_EQ(Body(lines[1]), "second");
  EXPECT_EQ(Body(lines[2]), "third");
  // The tag names the file. The errors above had no tag and were filed under their level.
  std::string net = ReadFile(Path("log/Log_Net.txt"));
  EXPECT_EQ(Body(net.substr(3)), "connected\n");
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\xEF'), 1);  // one byte-order mark
}

}  // namespace
}  // namespace vt::core
