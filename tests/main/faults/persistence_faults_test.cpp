// The client killed while it saves its preferences or a private conversation starts again on the
// old or the new state, never on a mixture; with a read-only or a full data folder it says so
// and loses nothing it had. Each run is a child process running the whole client over the same
// data folder.
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/prefs/vt_prefs.h"
#include "core/singletons/engine_host.h"
#include "engine/platform/preferences.h"
#include "fault_child.h"
#include "features/chat/chat_handle_manager.h"
#include "protocol/session/hints.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/save_failure_notice.h"
#include "support/journey.h"
#include "support/log_expectations.h"

namespace vt::testing {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kPlayer = 1001;
constexpr int32_t kPeer = 7;
constexpr const char* kGenerationSetting = "VT_FAULT_GENERATION";
constexpr const char* kPreferencesFile = "preferences.json";
constexpr const char* kChatFile = "7.data";
// The preference keys a save writes, all with the generation's text.
const std::vector<std::string> kKeys = {"fault.a", "fault.b", "fault.c", "fault.d"};

std::string Generation(int generation) {
  return "gen-" + std::to_string(generation);
}

// The conversation after lines of these generations were stored.
std::string ChatOf(const std::vector<int>& generations) {
  std::string lines;
  for (int generation : generations) {
    if (!lines.empty()) lines += ",";
    lines += Generation(generation);
  }
  return lines;
}

Journey::Options ClientOver(const fs::path& folder) {
  return {.dataDir = folder};
}

// Files the client set aside as unreadable anywhere in its data.
int SetAsideFiles(const fs::path& folder) {
  int count = 0;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name.find(".corrupt-") != std::string::npos || name.ends_with(".unreadable")) ++count;
  }
  return count;
}

// How many messages with the text are waiting for the player: "0", "1", ...
std::string Told(int32_t textId) {
  const std::string text = app::ConstDict::Instance()->Get(textId);
  int count = 0;
  for (const auto& item : resources::DialogMgr::Instance()->Items()) {
    auto message = PtrCast<messages::WarningResponse>(item->data);
    if (!text.empty() && message && message->WarningContent().Str() == text) ++count;
  }
  return std::to_string(count);
}

// ---- The children: each starts the whole client over the folder it was given. ----

// Saves the preferences, then adds a private line, both marked with the generation.
TEST(FaultChild, SaveState) {
  VT_FAULT_CHILD_ONLY();
  AllowLoggedErrors unwritable;
  const std::string generation = Generation(std::stoi(ChildSetting(kGenerationSetting)));
  Journey client(ClientOver(ChildDataFolder()));
  client.Start();
  ArmKillSwitch();
  for (const std::string& key : kKeys) core::VTUtility::Prefs::SetString(key, generation);
  bool saved = core::VTUtility::Prefs::Save();

  app::VTUserInfo::GameUserId = kPlayer;
  auto records = chat::ChatHandleManager::Instance();
  records->Start();
  auto line = MakePtr<messages::ChatResponse>();
  line->SetChatType(12);
  line->SetUser_id(kPeer);
  line->SetTo_user_id(kPlayer);
  line->SetContent(generation);
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::SECRET_CHAT_ADD,
                                              app::MakeInput(line));
  WriteReport(
      {{"preferences_saved", saved ? "yes" : "no"},
       {"chat_written", fs::exists(chat::ChatHandleManager::RecordPath(kPeer)) ? "yes" : "no"},
       {"told_settings", Told(resources::SaveFailureNotice::kPreferencesNotSavedText)},
       {"told_chat", Told(resources::SaveFailureNotice::kChatNotSavedText)}});
}

// Reports what a start over the folder finds.
TEST(FaultChild, ReadState) {
  VT_FAULT_CHILD_ONLY();
  Journey client(ClientOver(ChildDataFolder()));
  client.Start();
  std::map<std::string, std::string> report;
  for (const std::string& key : kKeys) report[key] = core::VTUtility::Prefs::GetString(key, "none");
  app::VTUserInfo::GameUserId = kPlayer;
  std::string lines;
  if (auto record = chat::ChatHandleManager::Instance()->GetChatRecordById(kPeer)) {
    for (const auto& line : record->ChatResponseList()) {
      if (!lines.empty()) lines += ",";
      lines += line->Content().Str();
    }
  }
  report["chat"] = lines;
  report["set_aside"] = std::to_string(SetAsideFiles(ChildDataFolder()));
  WriteReport(report);
}

// ---- The tests. ----

class PersistenceFaults : public ::testing::Test {
 protected:
  fs::path Data() const { return folder_.Path() / "client"; }

  ChildEnd Save(int generation, const std::string& killAt = "", long long sizeLimit = 0) {
    return RunChild({.role = "SaveState",
                     .dataFolder = Data(),
                     .killAt = killAt,
                     .environment = {{kGenerationSetting, std::to_string(generation)}},
                     .fileSizeLimit = sizeLimit});
  }
  std::map<std::string, std::string> Read() {
    ChildEnd end = RunChild({.role = "ReadState", .dataFolder = Data()});
    EXPECT_EQ(end.exitCode, 0) << end.output;
    return end.report;
  }
  // Every preference key holds the same generation's text; which one.
  std::string PreferencesGeneration(const std::map<std::string, std::string>& state) {
    std::string first = state.count(kKeys[0]) ? state.at(kKeys[0]) : "missing";
    for (const std::string& key : kKeys) {
      EXPECT_EQ(state.count(key) ? state.at(key) : "missing", first) << "a mixture in " << key;
    }
    return first;
  }

  FaultFolder folder_{"persistence"};
};

TEST_F(PersistenceFaults, KilledAtEachStepOfASaveItStartsOnTheOldOrTheNewState) {
  ChildEnd first = Save(1);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_EQ(first.report["preferences_saved"], "yes");
  ASSERT_EQ(first.report["told_settings"], "0") << "a save that worked is not announced";
  ASSERT_EQ(first.report["told_chat"], "0");

  // Before the new bytes are on the disk, before they replace the old file, and after.
  struct Point {
    std::string killAt;
    bool newStateExpected;
  };
  const std::vector<Point> points = {
      {std::string("fsync:") + kPreferencesFile + ".tmp:1:before", false},
      {std::string("fsync:") + kPreferencesFile + ".tmp:1:after", false},
      {std::string("rename:") + kPreferencesFile + ":1:before", false},
      {std::string("rename:") + kPreferencesFile + ":1:after", true},
      {std::string("fsync:") + kChatFile + ".tmp:1:before", false},
      {std::string("rename:") + kChatFile + ":1:before", false},
      {std::string("rename:") + kChatFile + ":1:after", true},
  };
  int preferencesGeneration = 1;
  std::vector<int> chatStored = {1};
  int generation = 1;
  for (const Point& point : points) {
    SCOPED_TRACE(point.killAt);
    ++generation;
    ChildEnd killed = Save(generation, point.killAt);
    ASSERT_TRUE(killed.killed) << "the kill point was never reached\n" << killed.output;
    bool chatPoint = point.killAt.find(kChatFile) != std::string::npos;
    // A kill in the chat's save comes after the preferences were saved whole.
    if (chatPoint) preferencesGeneration = generation;
    if (point.newStateExpected && chatPoint) chatStored.push_back(generation);
    if (point.newStateExpected && !chatPoint) preferencesGeneration = generation;

    std::map<std::string, std::string> state = Read();
    EXPECT_EQ(PreferencesGeneration(state), Generation(preferencesGeneration));
    EXPECT_EQ(state["chat"], ChatOf(chatStored)) << "the conversation is old or new";
    EXPECT_EQ(state["set_aside"], "0") << "nothing was found unreadable";
  }
}

// The data folder made read-only while it lives: a read-only bind mount of itself where this
// program may mount (as root, whom file modes do not bind), else the folders' modes.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const fs::path& folder) : folder_(folder) {
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND | MS_REC, nullptr) == 0) {
      mounted_ =
          ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
      if (!mounted_) ::umount2(folder.c_str(), MNT_DETACH);
    }
    if (mounted_) return;
    SetWritable(false);
  }
  ~ReadOnlyFolder() {
    if (mounted_) {
      ::umount2(folder_.c_str(), MNT_DETACH);
    } else {
      SetWritable(true);
    }
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  void SetWritable(bool writable) {
    std::error_code error;
    auto options = writable ? fs::perm_options::add : fs::perm_options::remove;
    fs::permissions(folder_, fs::perms::owner_write, options, error);
    for (auto it = fs::recursive_directory_iterator(folder_, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
      if (it->is_directory()) fs::permissions(it->path(), fs::perms::owner_write, options, error);
    }
  }

  fs::path folder_;
  bool mounted_ = false;
};

TEST_F(PersistenceFaults, AReadOnlyDataFolderIsReportedAndLosesNothing) {
  ChildEnd first = Save(1);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ChildEnd readOnly;
  {
    ReadOnlyFolder locked(Data());
    readOnly = Save(2);
  }
  EXPECT_EQ(readOnly.exitCode, 0) << readOnly.output;
  EXPECT_EQ(readOnly.report["preferences_saved"], "no") << "a save that failed says so";
  EXPECT_EQ(readOnly.report["told_settings"], "1") << "the player hears of it once";
  EXPECT_EQ(readOnly.report["told_chat"], "1");
  EXPECT_NE(readOnly.output.find("preferences not saved"), std::string::npos);

  std::map<std::string, std::string> state = Read();
  EXPECT_EQ(PreferencesGeneration(state), Generation(1));
  EXPECT_EQ(state["chat"], ChatOf({1}));
  EXPECT_EQ(state["set_aside"], "0");
}

TEST_F(PersistenceFaults, AFullDataFolderIsReportedAndLosesNothing) {
  ChildEnd first = Save(1);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  // No file may grow past a few bytes: every write the client tries fails as on a full disk.
  constexpr long long kFullAfterBytes = 16;
  ChildEnd full = Save(2, "", kFullAfterBytes);
  EXPECT_EQ(full.exitCode, 0) << full.output;
  EXPECT_EQ(full.report["preferences_saved"], "no") << "a save that failed says so";
  EXPECT_EQ(full.report["told_settings"], "1") << "the player hears of it once";
  EXPECT_EQ(full.report["told_chat"], "1");
  EXPECT_NE(full.output.find("preferences not saved"), std::string::npos);

  std::map<std::string, std::string> state = Read();
  EXPECT_EQ(PreferencesGeneration(state), Generation(1));
  EXPECT_EQ(state["chat"], ChatOf({1}));
  EXPECT_EQ(state["set_aside"], "0");
}

}  // namespace
}  // namespace vt::testing
