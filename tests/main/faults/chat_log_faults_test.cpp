// The client killed while it writes a friend's chat log starts again on the old or the new log,
// never on a torn one. Each run is a child process running the whole client over the same data
// folder.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/config/vt_user_info.h"
#include "fault_child.h"
#include "features/chat/chat_manager.h"
#include "support/journey.h"
#include "support/log_expectations.h"

namespace vt::testing {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kPlayer = 1001;
constexpr int32_t kFriend = 7;
// A friend's line on the private channel.
constexpr int8_t kFriendChannel = 12;
constexpr const char* kGenerationSetting = "VT_FAULT_GENERATION";
constexpr const char* kLogFile = "ChatLog-7.txt";

std::string Generation(int generation) {
  return "gen-" + std::to_string(generation);
}

// The log after lines of these generations were written.
std::string LogOf(const std::vector<int>& generations) {
  std::string lines;
  for (int generation : generations) {
    if (!lines.empty()) lines += ",";
    lines += Generation(generation);
  }
  return lines;
}

// ---- The children: each starts the whole client over the folder it was given. ----

// Holds one line of the friend's, marked with the generation, and writes the friends' logs.
TEST(FaultChild, SaveChatLog) {
  VT_FAULT_CHILD_ONLY();
  AllowLoggedErrors unwritable;
  const int generation = std::stoi(ChildSetting(kGenerationSetting));
  Journey client(Journey::Options{.dataDir = ChildDataFolder()});
  client.Start();
  app::VTUserInfo::GameUserId = kPlayer;
  auto line = MakePtr<messages::ChatResponse>();
  line->SetChatType(kFriendChannel);
  line->SetId(generation);
  line->SetUser_id(kFriend);
  line->SetTo_user_id(kPlayer);
  line->SetContent(Generation(generation));
  auto chat = chat::ChatManager::Instance();
  chat->AddCaCheChat(line);
  ArmKillSwitch();
  chat->AllFriendChatLogSave();
  WriteReport({{"log_written", fs::exists(chat::ChatManager::LogPath(kFriend)) ? "yes" : "no"}});
}

// Reports the friend's log a start over the folder finds.
TEST(FaultChild, ReadChatLog) {
  VT_FAULT_CHILD_ONLY();
  Journey client(Journey::Options{.dataDir = ChildDataFolder()});
  client.Start();
  app::VTUserInfo::GameUserId = kPlayer;
  std::string lines = "no log";
  if (auto logs = chat::ChatManager::Instance()->GetRecentlyChat()) {
    lines.clear();
    if (auto found = logs->find(kFriend); found != logs->end()) {
      for (const auto& line : found->second) {
        if (!lines.empty()) lines += ",";
        lines += line->Content().Str();
      }
    }
  }
  WriteReport({{"log", lines}});
}

// ---- The test. ----

TEST(ChatLogFaults, KilledAtEachStepOfTheLogsWriteItStartsOnTheOldOrTheNewLog) {
  FaultFolder folder("chat-log");
  const fs::path data = folder.Path() / "client";
  auto save = [&](int generation, const std::string& killAt) {
    return RunChild({.role = "SaveChatLog",
                     .dataFolder = data,
                     .killAt = killAt,
                     .environment = {{kGenerationSetting, std::to_string(generation)}}});
  };
  auto read = [&] {
    ChildEnd end = RunChild({.role = "ReadChatLog", .dataFolder = data});
    EXPECT_EQ(end.exitCode, 0) << end.output;
    return end.report["log"];
  };
  ChildEnd first = save(1, "");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_EQ(first.report["log_written"], "yes");
  ASSERT_EQ(read(), LogOf({1}));

  // Before the new bytes are on the disk, before they replace the old file, and after.
  struct Point {
    std::string killAt;
    bool newLogExpected;
  };
  const std::vector<Point> points = {
      {std::string("fsync:") + kLogFile + ".tmp:1:before", false},
      {std::string("fsync:") + kLogFile + ".tmp:1:after", false},
      {std::string("rename:") + kLogFile + ":1:before", false},
      {std::string("rename:") + kLogFile + ":1:after", true},
  };
  std::vector<int> logged = {1};
  int generation = 1;
  for (const Point& point : points) {
    SCOPED_TRACE(point.killAt);
    ++generation;
    ChildEnd killed = save(generation, point.killAt);
    ASSERT_TRUE(killed.killed) << "the kill point was never reached\n" << killed.output;
    if (point.newLogExpected) logged.push_back(generation);
    EXPECT_EQ(read(), LogOf(logged)) << "the log is old or new";
  }
}

}  // namespace
}  // namespace vt::testing
