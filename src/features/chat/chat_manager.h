#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "core/singletons/vt_singleton.h"
#include "protocol/session/chat.h"

namespace vt::chat {

// A view of the lines of one channel kept by the friend chat store.
class IChatUpdater {
 public:
  virtual ~IChatUpdater() = default;
  virtual int8_t getChatType() = 0;
  virtual void UpdateChat(const Ptr<messages::ChatResponse>& line) = 0;
};

// The friend conversations since the client started, by peer, with a JSON log of the newest
// twenty lines per peer on the device, and the newest lines of the other channels. The log
// folder and the caches belong to the signed-in player: each account has a folder of its own
// below "ChatLogs", and a return to login empties the caches.
class ChatManager final : public core::VTSingleton<ChatManager> {
 public:
  static constexpr int8_t kFriendChannel = 6;
  static constexpr int8_t kFriendChannelToo = 7;
  static constexpr int8_t kWorldChannel = 1;
  static constexpr int8_t kSystemChannel = 5;
  static constexpr int8_t kEveryChannel = 127;
  static constexpr const char* kLogFolder = "ChatLogs";
  static constexpr const char* kLogPrefix = "/ChatLog-";
  static constexpr const char* kLogExtension = ".txt";

  // One log entry: the fields of a line the log keeps, its id as decimal text.
  struct ChatLogEntry {
    int64_t ChatTime = 0;
    int8_t ChatType = 0;
    std::optional<std::string> Content;
    int32_t Icon = 0;
    std::optional<std::string> Id;
    int32_t LinkId = 0;
    std::optional<std::string> LinkText;
    int8_t LinkType = 0;
    int32_t Msg_check_num = 0;
    int32_t Msg_id = 0;
    int32_t Msg_state = 0;
    int8_t Msg_type = 0;
    int32_t To_user_id = 0;
    int32_t User_id = 0;
    std::optional<std::string> User_name;
  };
  using Lines = std::vector<Ptr<messages::ChatResponse>>;

  const int32_t MAX_OTHER_CHAT_NUM = 30;
  const int32_t MAX_FRIEND_CHAT_NUM = 20;
  std::vector<int32_t> cacheNewFriendChatList;
  std::vector<int32_t> cacheDelFriendChatList;

  template <class T>
  void Register(T* updater, bool getValueNow) {
    Register(CallbackOwner::Of(updater), updater, getValueNow);
  }
  void Register(CallbackOwner owner, IChatUpdater* updater, bool getValueNow);
  void Unregister(IChatUpdater* updater);

  // A line of any channel: friend lines join their conversation, others the short list.
  void SetResponse(const Ptr<messages::ChatResponse>& line);
  Lines getItems(int8_t type) const;
  static bool isValidChatType(int8_t type, const messages::ChatResponse& line);
  // The same, or any line for a listener of every channel.
  static bool isValidChatTypeOrEvery(int8_t type, const messages::ChatResponse& line);
  void AddCaCheChat(const Ptr<messages::ChatResponse>& line);
  // The player has looked at the conversation: lines past the newest twenty move towards the log.
  void RemoveFriendChat(int32_t peer);
  // Merges `lines` into the peer's log by line id and keeps the newest twenty.
  void InputLi(int32_t peer, const Lines& lines);
  void AllFriendChatLogSave();
  // Every log of the signed-in player by peer; absent when there is no log folder.
  std::optional<std::map<int32_t, Lines>> GetRecentlyChat();
  Lines getItemByUserId(int32_t peer);
  void SetFriendMsgState(int32_t peer, int32_t msgId);
  static const Lines* friendCacheChats(int32_t peer, const std::map<int32_t, Lines>& map);
  bool IsHasUnreadChatsByFriendId(int32_t peer) const;
  void RemoveUserChat(int32_t peer);
  const std::map<int32_t, Lines>& GetCacheNewChat();
  static std::vector<ChatLogEntry> getListChatLogEntry(const Lines& lines);
  static Lines getListChatResponse(const std::vector<ChatLogEntry>& entries);
  void Clear() { items_Other.clear(); }

  // The conversation's peer, seen from the signed-in player.
  static int32_t PeerOf(const messages::ChatResponse& line);
  static std::filesystem::path LogFolder();
  static std::filesystem::path LogPath(int32_t peer);
  // The compact JSON array of a log, and back; an unreadable text gives nothing.
  static std::string WriteLog(const std::vector<ChatLogEntry>& entries);
  static std::optional<std::vector<ChatLogEntry>> ReadLog(std::string_view text);

  const Lines& OtherItems() const { return items_Other; }
  const std::vector<int32_t>& AllFriendUserIds() const { return allFriendUserIds; }

  void OnSingletonReset() override;

 private:
  struct Updater {
    CallbackOwner owner;
    IChatUpdater* updater = nullptr;
  };
  std::vector<IChatUpdater*> LiveUpdaters();
  void KnowPeer(int32_t peer);

  Lines items_Other;
  std::vector<int32_t> items_Friend;
  std::vector<Updater> updaters;
  std::map<int32_t, Lines> friendChats;
  std::map<int32_t, Lines> oldFriendChats;
  std::vector<int32_t> allFriendUserIds;
};

}  // namespace vt::chat
