#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "core/singletons/vt_singleton.h"
#include "protocol/session/chat.h"

namespace vt::chat {

// A view that follows the lines of one channel (or of all, key -1) of the chat store.
class IChatUpdateListener {
 public:
  virtual ~IChatUpdateListener() = default;
  // The channel followed, asked again at every dispatch.
  virtual int GetHashKey() = 0;
  virtual bool UpdateChat(const Ptr<messages::ChatResponse>& line) = 0;
  // The whole history of the channel, oldest first; null when the store holds none.
  virtual void UpdateChatList(const List<Ptr<messages::ChatResponse>>& lines) = 0;
  virtual void UpdateNewChatSum(int count) = 0;
};

// The chat lines the server pushes while the player is signed in, by channel, handed to the
// views that follow each channel. Per-channel histories drop their oldest read line past the
// channel's limit; the list of every line since sign-in is only emptied by a reset.
class ChatMgr final : public core::VTSingleton<ChatMgr> {
 public:
  static constexpr int kAllChannels = -1;
  static constexpr int kReadState = 3;
  static constexpr int kLimitsDict = 311;
  static constexpr int kLineChangedEvent = 6005502;

  struct ChatData {
    Ptr<messages::ChatResponse> response;
    bool read = false;
    int Channel() const { return response ? response->ChatType() : 0; }
  };
  using Record = std::shared_ptr<ChatData>;

  void Add(const Ptr<messages::ChatResponse>& line);
  void Modification(const Ptr<messages::ChatResponse>& change);
  // Adds a listener (a view, alive while its object is) unless it is registered; with
  // `getValueNow` it gets the history of its channel at once.
  template <class T>
  void Register(T* listener, bool getValueNow) {
    Register(CallbackOwner::Of(listener), listener, getValueNow);
  }
  void Register(CallbackOwner owner, IChatUpdateListener* listener, bool getValueNow);
  void Unregister(IChatUpdateListener* listener);
  void CallUpdateAll(IChatUpdateListener* listener);
  List<Ptr<messages::ChatResponse>> GetChatList(int key) const;
  static int GetHashKey(int channel, int fromUserId, int toUserId);
  Record GetLastChatData() const;
  const std::vector<Record>& GetAllDataList() const { return allDataList; }
  Record FindChatData(const Ptr<messages::ChatResponse>& line) const;
  void ViewChannelMessage(int channelId);
  int GetMaxHistorySum(int type);
  int UnreadSum(int key) const;
  int HistorySize(int key) const;

  void Clear();
  void OnSingletonReset() override;

 private:
  void AddHistory(const Record& record);

  struct Listener {
    CallbackOwner owner;
    IChatUpdateListener* listener = nullptr;
  };
  // The listeners still alive, in registration order; a snapshot, so a view may leave while it
  // is being told.
  std::vector<IChatUpdateListener*> LiveListeners();

  std::vector<Listener> listeners;
  std::map<int, std::vector<Record>> dict;
  std::map<int, int> sumDict;
  std::vector<Record> allDataList;
  Map<int32_t, int32_t> maxHistorySum;
};

}  // namespace vt::chat
