/*
 * Pushes chat lines in as server messages and checks what the record store keeps of a private
 * conversation, first in memory and then in its files. The store is a singleton, so the fixture
 * starts and destroys it around each test, and a restart swaps it for a new one to show what the
 * files alone give back. The tests cover both directions of a talk, a change of account, file
 * permissions, damaged files and batches. The record coder is tested at the end without the store.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "features/chat/chat_handle_manager.h"
#include "features/chat/chat_install.h"
#include "features/chat/chat_record_coder.h"
#include "features/support/hub_test.h"

namespace vt::chat {
namespace {

namespace fs = std::filesystem;
using messages::ChatAllResponse;
using messages::ChatResponse;
using messages::ResponseId;

// The other side of every conversation here; the file name 7.data in the first test comes from
// this id.
constexpr int32_t kPeer = 7;

class PrivateRecordsTest : public vt::testing::HubTest {
 protected:
  // `records` is a member with its own initialiser, so it already holds the store when this body
  // runs. The destructor undoes the two steps in reverse order.
  PrivateRecordsTest() {
    InstallResponseCases();
    records->Start();
  }
  ~PrivateRecordsTest() override {
    records->Destroy();
    UninstallResponseCases();
  }

  // A private line as the server sends it, from `from` to `to`.
  static Ptr<ChatResponse> Private(int32_t from, int32_t to, int64_t id, std::string text) {
    auto line = MakePtr<ChatResponse>();
    line->SetChatType(6);
    line->SetUser_id(from);
    line->SetTo_user_id(to);
    line->SetId(id);
    line->SetContent(std::move(text));
    line->SetUser_name("Zhao Yun");
    // Derived from the id, so id 1 gives 1700000000001, the value the first test reads back.
    line->SetChatTime(1700000000000LL + id);
    return line;
  }
  // A missing record gives an empty list, so the tests cannot tell "no record" from "a record
  // without lines" through this helper.
  std::vector<std::string> StoredTexts(int32_t peer) {
    std::vector<std::string> texts;
    if (auto record = records->GetChatRecordById(peer)) {
      for (const auto& line : record->ChatResponseList()) texts.push_back(line->Content().Str());
    }
    return texts;
  }
  // A run of the client that starts again: the store is made anew and reads the files.
  void Restart() {
    // Release drops the singleton, so the next Instance() call builds another store. `records` has
    // to be assigned again, or the tests and the destructor would go on with the old one.
    records->Destroy();
    core::VTSingletonHelper::Release(ChatHandleManager::Instance());
    records = ChatHandleManager::Instance();
    records->Start();
  }

  Ptr<ChatHandleManager> records = ChatHandleManager::Instance();
};

TEST_F(PrivateRecordsTest, AConversationIsThereAfterARestartInTheOrderItWasHad) {
  // One line goes out and one comes in; both belong to the record of the other side, whoever sent
  // them.
  Push(ResponseId::Chat, Private(kPlayer, kPeer, 1, "你好 #smile"));
  Push(ResponseId::Chat, Private(kPeer, kPlayer, 2, "Well met"));
  // Checked before the restart, so the file must come from the pushes themselves and not from
  // Destroy.
  EXPECT_TRUE(fs::exists(ChatHandleManager::PlayerFolder() / "7.data"));
  Restart();
  EXPECT_EQ(StoredTexts(kPeer), (std::vector<std::string>{"你好 #smile", "Well met"}));
  auto first = records->GetChatRecordById(kPeer)->ChatResponseList()[0];
  EXPECT_EQ(first->User_name().Str(), "Zhao Yun");
  EXPECT_EQ(first->ChatTime(), 1700000000001LL);
  // The set flags must survive as well as the values: Private() set chatTime and never touched
  // gotoCmd.
  EXPECT_TRUE(first->__isset.chatTime);
  EXPECT_FALSE(first->__isset.gotoCmd);
  EXPECT_TRUE(first->GotoCmd().IsNull()) << "a text the line never had stays absent";
}

TEST_F(PrivateRecordsTest, AnotherAccountNeverSeesTheConversation) {
  Push(ResponseId::Chat, Private(kPeer, kPlayer, 1, "for your eyes"));
  // The account changes under a running store, so this first check is about memory; the one after
  // Restart is about files.
  app::VTUserInfo::GameUserId = 2002;
  EXPECT_TRUE(StoredTexts(kPeer).empty()) << "the cache of the first account is not shown";
  Restart();
  EXPECT_TRUE(StoredTexts(kPeer).empty());
  // No restart follows the switch back. The store was started under 2002 and must still find the
  // first account's lines, so it has to go by the current account at each lookup.
  app::VTUserInfo::GameUserId = kPlayer;
  EXPECT_EQ(StoredTexts(kPeer), std::vector<std::string>{"for your eyes"});
}

TEST_F(PrivateRecordsTest, FilesAreTheOwnersAloneAndReplacedWhole) {
  Push(ResponseId::Chat, Private(kPlayer, kPeer, 1, "one"));
  Push(ResponseId::Chat, Private(kPlayer, kPeer, 2, "two"));
  struct stat file{};
  ASSERT_EQ(::stat(ChatHandleManager::RecordPath(kPeer).c_str(), &file), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(file.st_mode & 0777, 0600u);
  struct stat folder{};
  ASSERT_EQ(::stat(ChatHandleManager::PlayerFolder().c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  // extension() gives just the last part of a name, so a leftover such as 7.data.tmp would show up
  // as .tmp.
  for (const auto& entry : fs::directory_iterator(ChatHandleManager::PlayerFolder())) {
    EXPECT_EQ(entry.path().extension(), ".data") << "no temporary file is left";
  }
}

// Damage of each kind: the conversation has no history, the file is set aside and the next line
// starts a new one.
TEST_F(PrivateRecordsTest, AFileThatCannotBeReadCountsAsAbsentAndIsSetAside) {
  // Each entry edits the file's bytes in place. The offsets need a file of one line to be longer
  // than 105 bytes, as b[105] is not range checked; erase(10, 40) takes out bytes 10 to 49.
  const std::vector<std::pair<std::string, std::function<void(std::string&)>>> damages = {
      {"last byte changed", [](std::string& b) { b.back() ^= 0x01; }},
      {"shorter than the marker", [](std::string& b) { b.resize(5); }},
      {"payload cut short", [](std::string& b) { b.erase(10, 40); }},
      {"payload bytes changed", [](std::string& b) { b[105] = '#'; }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    // Clears what the previous damage left. Its set-aside file would otherwise satisfy the exists
    // check below even if this pass set nothing aside.
    fs::remove_all(ChatHandleManager::PlayerFolder());
    Restart();
    Push(ResponseId::Chat, Private(kPeer, kPlayer, 1, "before"));
    const fs::path path = ChatHandleManager::RecordPath(kPeer);
    std::string bytes;
    {
      std::ifstream in(path, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    damage(bytes);
    {
      // The block closes the stream, and so flushes it, before Restart reads the file.
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << bytes;
    }
    Restart();
    EXPECT_TRUE(StoredTexts(kPeer).empty());
    EXPECT_TRUE(fs::exists(path.string() + ChatHandleManager::kSetAsideSuffix));
    Push(ResponseId::Chat, Private(kPeer, kPlayer, 2, "after"));
    Restart();
    EXPECT_EQ(StoredTexts(kPeer), std::vector<std::string>{"after"});
  }
}

TEST_F(PrivateRecordsTest, NoticeLinesAreKeptOnlyFromTheOfflineBatchAndEditsBlankEveryCopy) {
  auto notice = Private(kPeer, kPlayer, 1, "notice");
  notice->SetMsg_type(ChatHandleManager::kNoticeLineType);
  // Sent live, the notice is not stored. The same id is accepted from the batch below, so passing
  // it over here must not mark it as seen.
  Push(ResponseId::Chat, notice);
  EXPECT_TRUE(StoredTexts(kPeer).empty());

  auto offline = MakePtr<ChatAllResponse>();
  offline->SetChatType(101);
  auto again = Private(kPeer, kPlayer, 1, "notice");
  again->SetMsg_type(ChatHandleManager::kNoticeLineType);
  // Two lines share id 5 and both are kept; the edit further down must then reach both.
  offline->SetChatResponseList(List<Ptr<ChatResponse>>{again, Private(kPeer, kPlayer, 5, "a"),
                                                       Private(kPeer, kPlayer, 5, "b")});
  Push(ResponseId::ChatAll, offline);
  EXPECT_EQ(StoredTexts(kPeer), (std::vector<std::string>{"notice", "a", "b"}));

  auto edits = MakePtr<ChatAllResponse>();
  edits->SetChatType(100);
  edits->SetChatResponseList(List<Ptr<ChatResponse>>{Private(kPeer, kPlayer, 5, "")});
  Push(ResponseId::ChatAll, edits);
  // Reading after a restart shows that the blanked texts reached the file. The notice has id 1 and
  // keeps its text.
  Restart();
  EXPECT_EQ(StoredTexts(kPeer), (std::vector<std::string>{"notice", "", ""}));
}

TEST(ChatRecordCoderTest, TitlesAndFlagsSurviveAndForeignBytesAreRefused) {
  auto line = MakePtr<ChatResponse>();
  line->SetTitleMap(Map<int32_t, int32_t>{{400, 3}, {401, 9}});
  line->SetAdd_friend_state(2);
  ChatAllResponse record;
  record.SetChatResponseList(List<Ptr<ChatResponse>>{line});
  Ptr<ChatAllResponse> back = ChatRecordCoder::Decode(ChatRecordCoder::Encode(record));
  ASSERT_TRUE(back);
  auto read = back->ChatResponseList()[0];
  EXPECT_EQ(read->TitleMap().Get(401), 9);
  EXPECT_TRUE(read->__isset.titleMap);
  EXPECT_FALSE(read->__isset.content);
  EXPECT_EQ(read->Add_friend_state(), 2);

  // The cut sample needs an encoding longer than 60 bytes; substr would return a shorter one
  // whole, and Decode would accept it.
  for (const std::string& foreign : {std::string(), std::string("hello"), std::string(64, '\0'),
                                     ChatRecordCoder::Encode(record).substr(0, 60)}) {
    EXPECT_FALSE(ChatRecordCoder::Decode(foreign));
  }
}

}  // namespace
}  // namespace vt::chat
