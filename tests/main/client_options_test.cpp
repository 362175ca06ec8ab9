/*
 * Checks how the client's options are read: launch words looked up by name, a settings file parsed
 * into ClientOptions, and the data folder taken from the environment. The settings tests go
 * through a fixture that writes their text to a temporary file and removes it afterwards.
 */
#include "main/client_options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "main/launch_arguments.h"

namespace vt::main {
namespace {

TEST(LaunchArgumentsTest, FindsTheFirstWordByNameIgnoringCase) {
  LaunchArguments launch({"DEBUG=true", "debug=false", R"(sdkInfo={"channel":"7"})",
                          "level=", "count=42", "quoted=\"true\""});
  EXPECT_TRUE(launch.GetBoolean(LaunchArguments::kDebug));  // the first "debug" counts
  // GetStringJson keeps the quotes that JSON needs, while GetString on the same word strips them
  // all, inner ones included.
  EXPECT_EQ(launch.GetStringJson(LaunchArguments::kSdkInfo), R"({"channel":"7"})");
  EXPECT_EQ(launch.GetString(LaunchArguments::kSdkInfo), "{channel:7}");
  EXPECT_TRUE(launch.GetBoolean("quoted"));  // quotes are taken off first
  EXPECT_EQ(launch.GetString("level"), "");  // a name with nothing after it has no value
  EXPECT_EQ(launch.GetInt32("count"), 42);
  // The first match is "DEBUG=true", whose value is no number, so the integer read gives 0.
  EXPECT_EQ(launch.GetInt32("debug"), 0);
  EXPECT_FALSE(LaunchArguments({}).GetBoolean(LaunchArguments::kDebug));
  // The separator may be any one character.
  EXPECT_EQ(LaunchArguments({"sdkInfo:{}"}).GetStringJson(LaunchArguments::kSdkInfo), "{}");
}

class SettingsFileTest : public ::testing::Test {
 protected:
  // The name depends on the process id alone, so a second call in a test replaces the text of the
  // first and one removal is enough. The unnamed stream closes at the end of its statement, which
  // puts the text in the file before the path is handed back.
  std::filesystem::path Write(const std::string& text) {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vtq-settings-" + std::to_string(getpid()));
    std::ofstream(path) << text;
    written_ = path;
    return path;
  }
  // Runs even when an ASSERT ends the test body early; written_ is still empty if nothing was
  // written.
  ~SettingsFileTest() override {
    if (!written_.empty()) std::filesystem::remove(written_);
  }
  std::filesystem::path written_;
};

TEST_F(SettingsFileTest, ReadsSettingsAndNamesTheFileAndLineOfABadOne) {
  ClientOptions options;
  std::string error;
  // Covers a comment line, an empty line, an equals sign with and without spaces, and a comment
  // after a value: "900 # tall" has to give 900.
  ASSERT_TRUE(ReadSettingsFile(
      Write("# window\nwidth = 1600\n\nheight=900 # tall\nvsync = false\n"), options, &error))
      << error;
  EXPECT_EQ(options.width, 1600);
  EXPECT_EQ(options.height, 900);
  EXPECT_FALSE(options.vsync);

  // The servers, with a salt and JSON that hold '#' and ':'.
  ASSERT_TRUE(ReadSettingsFile(Write("loginServer = 127.0.0.1:7000\n"
                                     "httpServer = http://127.0.0.1:8080 # the peer\n"
                                     "digestSalt = vT#x\nsdkInfo = {\"a\": \"#1\"}\n"),
                               options, &error))
      << error;
  EXPECT_EQ(options.loginServer, "127.0.0.1:7000");
  // Here the '#' follows a space and starts a comment; in the salt and in the JSON it follows
  // another character and belongs to the value.
  EXPECT_EQ(options.httpServer, "http://127.0.0.1:8080");
  EXPECT_EQ(options.digestSalt, "vT#x");
  EXPECT_EQ(options.sdkInfo, R"({"a": "#1"})");

  // A bad line says whether its key or its value is wrong, and which.
  struct Bad {
    const char* line;
    const char* says;
  };
  // Each text is only a part of the expected message. "height = 5" is a whole number and still
  // refused, port 70000 is above the highest port, 65535, and "Width" shows that keys, unlike
  // launch words, are matched by case.
  const Bad bad[] = {
      {"width = wide", "bad value 'wide' for the key 'width': expected a whole number"},
      {"height = 5", "bad value '5' for the key 'height'"},
      {"colour = red", "unknown key 'colour' (the keys are width, height,"},
      {"Width = 900", "unknown key 'Width'"},
      {"width", "the key 'width' has no value"},
      {"loginServer = host", "bad value 'host' for the key 'loginServer': expected host:port"},
      {"loginServer = host:70000", "bad value 'host:70000' for the key 'loginServer'"},
      {"httpServer = ftp://x", "bad value 'ftp://x' for the key 'httpServer'"},
      {"digestSalt =", "bad value '' for the key 'digestSalt'"},
      {"vsync = yes", "bad value 'yes' for the key 'vsync': expected true or false"},
  };
  for (const Bad& c : bad) {
    std::filesystem::path path = Write(std::string("vsync = true\n") + c.line + "\n");
    EXPECT_FALSE(ReadSettingsFile(path, options, &error)) << c.line;
    EXPECT_NE(error.find(path.string() + ":2: " + c.says), std::string::npos) << error;
  }
  EXPECT_FALSE(ReadSettingsFile("/nonexistent/vtq.ini", options, &error));
  EXPECT_NE(error.find("/nonexistent/vtq.ini"), std::string::npos);
}

TEST(DataDirTest, FollowsXdgDataHomeElseHome) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copied because the pointer from getenv may no longer hold the old value once the variable is
  // changed.
  std::string keep = saved != nullptr ? saved : "";
  setenv("XDG_DATA_HOME", "/data/here", 1);
  EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/data/here/vtq"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DefaultDataDir(),
            std::filesystem::path(std::getenv("HOME")) / ".local" / "share" / "vtq");
  // A variable that was not set before needs nothing here, as the unsetenv above has left it that
  // way.
  if (saved != nullptr) setenv("XDG_DATA_HOME", keep.c_str(), 1);
}

}  // namespace
}  // namespace vt::main
