/*
 * Checks how private conversations move between memory and a log file per peer, and how lines
 * reach the views of their channels. InputLi writes lines to a peer's log, while SetResponse takes
 * arriving lines, caches them and tells the registered views. getItemByUserId joins both, the log
 * first and the cached lines after it. The manager is a singleton, so the fixture releases it
 * after each test to keep caches out of the next.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "features/chat/chat_manager.h"
#include "features/support/hub_test.h"

namespace vt::chat {
namespace {

namespace fs = std::filesystem;
using messages::ChatResponse;

constexpr int32_t kPeer = 7;

// Fields not set here appear in a written log as 0 or null, which the text expected below relies
// on.
Ptr<ChatResponse> Line(int8_t channel, int32_t from, int32_t to, int64_t id, std::string text) {
  auto line = MakePtr<ChatResponse>();
  line->SetChatType(channel);
  line->SetUser_id(from);
  line->SetTo_user_id(to);
  line->SetId(id);
  line->SetContent(std::move(text));
  return line;
}

std::vector<std::string> Texts(const ChatManager::Lines& lines) {
  std::vector<std::string> texts;
  for (const auto& line : lines) texts.push_back(line->Content().Str());
  return texts;
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Notes the lines one channel hears.
class Heard final : public IChatUpdater, public Trackable {
 public:
  explicit Heard(int8_t type) : type_(type) {}
  int8_t getChatType() override { return type_; }
  void UpdateChat(const Ptr<ChatResponse>& line) override {
    texts.push_back(line->Content().Str());
  }
  std::vector<std::string> texts;

 private:
  int8_t type_;
};

class FriendChatLogsTest : public vt::testing::HubTest {
 protected:
  ~FriendChatLogsTest() override { core::VTSingletonHelper::Release(ChatManager::Instance()); }
  Ptr<ChatManager> logs = ChatManager::Instance();
};

TEST(FriendChatLogTextTest, AnIdWrittenOtherwiseReadsAsItsLineWritesIt) {
  const std::string written =
      R"([{"ChatTime":5,"ChatType":6,"Content":"hi","Icon":1,"Id":"03","LinkId":0,)"
      R"("LinkText":null,"LinkType":0,"Msg_check_num":0,"Msg_id":3,"Msg_state":1,"Msg_type":0,)"
      R"("To_user_id":7,"User_id":100,"User_name":"Liu Bei"}])";
  const auto entries = ChatManager::ReadLog(written);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 1u);
  // A line holds its id as a number, so "03" could not survive the trip through one; turning it
  // into "3" on reading keeps later writings the same.
  EXPECT_EQ((*entries)[0].Id, "3");
  // Written again, and through its line, the entry is the same text.
  const std::string again = ChatManager::WriteLog(*entries);
  EXPECT_EQ(ChatManager::WriteLog(
                ChatManager::getListChatLogEntry(ChatManager::getListChatResponse(*entries))),
            again);
}

TEST_F(FriendChatLogsTest, TheLogKeepsTheNewestTwentyAndANewLineOfAKnownIdTakesItsPlace) {
  ChatManager::Lines first;
  for (int id = 1; id <= 20; ++id) {
    first.push_back(Line(6, kPlayer, kPeer, id, "line " + std::to_string(id)));
  }
  logs->InputLi(kPeer, first);
  // Id 5 is replaced where it stands, sender included. Id 21 is new and makes twenty-one entries,
  // so id 1 goes, which leaves 2, 3, 4 and then 5 at index 3.
  logs->InputLi(
      kPeer, {Line(6, kPeer, kPlayer, 5, "line 5 again"), Line(6, kPeer, kPlayer, 21, "line 21")});

  const std::vector<std::string> kept = Texts(logs->getItemByUserId(kPeer));
  ASSERT_EQ(kept.size(), 20u);
  EXPECT_EQ(kept.front(), "line 2") << "the oldest entry goes";
  EXPECT_EQ(kept[3], "line 5 again") << "the entry of a known id keeps its place";
  EXPECT_EQ(kept.back(), "line 21");

  const fs::path path = ChatManager::LogPath(kPeer);
  EXPECT_EQ(path.filename().string(), "ChatLog-7.txt");
  const std::string text = FileText(path);
  const std::string start =
      R"([{"ChatTime":0,"ChatType":6,"Content":"line 2","Icon":0,"Id":"2","LinkId":0,)"
      R"("LinkText":null,"LinkType":0,"Msg_check_num":0,"Msg_id":0,"Msg_state":0,)"
      R"("Msg_type":0,"To_user_id":7,"User_id":1001,"User_name":null},{"ChatTime":0,)"
      R"("ChatType":6,"Content":"line 3")";
  EXPECT_EQ(text.substr(0, start.size()), start) << "one compact array, nulls for absent texts";
  struct stat info{};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "a log is its owner's alone";
}

TEST_F(FriendChatLogsTest, OtherChannelsKeepThirtyOneLinesAndEachViewHearsItsOwn) {
  Heard world(1), clan(3), every(ChatManager::kEveryChannel);
  logs->Register(&world, false);
  logs->Register(&clan, false);
  logs->Register(&every, false);
  for (int i = 1; i <= 32; ++i) logs->SetResponse(Line(i % 2 ? 1 : 3, 42, 0, i, std::to_string(i)));
  logs->SetResponse(Line(5, -999, 0, 33, "system"));
  logs->SetResponse(Line(6, 42, kPlayer, 34, "to me"));

  ASSERT_EQ(logs->OtherItems().size(), 31u) << "the 32nd line removes the oldest";
  EXPECT_EQ(logs->OtherItems().front()->Content().Str(), "3");
  EXPECT_EQ(world.texts.back(), "system") << "the world hears the system channel";
  EXPECT_EQ(clan.texts.size(), 16u);
  EXPECT_EQ(every.texts.size(), 34u);
  EXPECT_TRUE(logs->IsHasUnreadChatsByFriendId(42));
  EXPECT_EQ(logs->cacheNewFriendChatList, std::vector<int32_t>{42});

  Heard late(3);
  logs->Register(&late, true);
  EXPECT_EQ(late.texts.size(), 15u) << "a late view is given the clan lines still held";
}

TEST_F(FriendChatLogsTest, ALookedAtConversationMovesItsSurplusToTheLogOnceTwentyHaveGathered) {
  for (int id = 1; id <= 35; ++id)
    logs->SetResponse(Line(6, kPeer, kPlayer, id, std::to_string(id)));
  // Twenty of the 35 lines stay cached; the oldest fifteen leave the cache but are too few to
  // write.
  logs->RemoveFriendChat(kPeer);
  EXPECT_FALSE(logs->IsHasUnreadChatsByFriendId(kPeer));
  EXPECT_FALSE(fs::exists(ChatManager::LogPath(kPeer))) << "fifteen moved lines wait";

  for (int id = 36; id <= 40; ++id)
    logs->SetResponse(Line(6, kPeer, kPlayer, id, std::to_string(id)));
  logs->RemoveFriendChat(kPeer);
  ASSERT_TRUE(fs::exists(ChatManager::LogPath(kPeer))) << "twenty moved lines are written";
  const std::vector<std::string> all = Texts(logs->getItemByUserId(kPeer));
  // Five more lines make 25 cached, five move, and 15 + 5 reach the twenty that are written. The
  // log gives 1 to 20 and the cache 21 to 40, so index 20 is the seam.
  ASSERT_EQ(all.size(), 40u);
  EXPECT_EQ(all.front(), "1");
  EXPECT_EQ(all[20], "21");

  logs->RemoveUserChat(99);
  EXPECT_TRUE(logs->cacheDelFriendChatList.empty()) << "a peer nobody knows changes nothing";
  logs->GetCacheNewChat();
  logs->RemoveUserChat(kPeer);
  EXPECT_EQ(logs->cacheDelFriendChatList, std::vector<int32_t>{kPeer});
}

TEST_F(FriendChatLogsTest, LogsAndCachesStayWithTheirAccountAndAnUnreadableLogIsSetAside) {
  logs->InputLi(kPeer, {Line(6, kPlayer, kPeer, 1, "mine")});
  logs->SetResponse(Line(6, kPeer, kPlayer, 2, "cached"));
  // One line is logged and one cached, so both have to be kept from the new account. The id
  // changes before LogPath is asked below, so that path belongs to account 2002.
  app::VTUserInfo::GameUserId = 2002;
  logs->OnSingletonReset();  // a return to login
  EXPECT_TRUE(logs->getItemByUserId(kPeer).empty()) << "another account sees nothing";

  const fs::path path = ChatManager::LogPath(kPeer);
  fs::create_directories(path.parent_path());
  // ChatTime holds a text where a number belongs. The temporary stream closes at the end of the
  // statement, so the file is complete before the read that follows.
  std::ofstream(path) << R"([{"ChatTime":"soon"}])";
  EXPECT_TRUE(logs->getItemByUserId(kPeer).empty());
  logs->InputLi(kPeer, {Line(6, 2002, kPeer, 3, "fresh")});
  EXPECT_EQ(Texts(logs->getItemByUserId(kPeer)), std::vector<std::string>{"fresh"});
  EXPECT_TRUE(fs::exists(path.string() + ".unreadable"));

  // This line came through InputLi and is in the log alone, so its new state has to reach the file
  // to show in the next read.
  logs->SetFriendMsgState(kPeer, 0);
  auto marked = logs->getItemByUserId(kPeer);
  ASSERT_EQ(marked.size(), 1u);
  EXPECT_EQ(marked[0]->Msg_state(), 1);
  EXPECT_EQ(marked[0]->Msg_check_num(), 1) << "a logged line's state is written back";
}

}  // namespace
}  // namespace vt::chat
