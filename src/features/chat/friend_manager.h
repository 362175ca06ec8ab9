#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "core/singletons/vt_singleton.h"
#include "protocol/session/friend.h"

namespace vt::chat {

enum class UpdateType : int32_t { Add = 1, Remove = 2, Update = 3 };

// A view of one of the player's friend lists (0 friends, 1 blocked players, 2 search result).
class IFriendUpdater {
 public:
  virtual ~IFriendUpdater() = default;
  virtual int8_t getFriendType() = 0;
  virtual void UpdateFriend(const Ptr<messages::FriendResponse>& friendRecord, UpdateType kind) = 0;
  virtual void UpdateFriendList(const List<Ptr<messages::FriendResponse>>& list) = 0;
};

// The player's friends, blocked players and last search result as the server sends them, told
// to the views that follow each list. The lists belong to the signed-in account: a return to
// login empties them.
class FriendManager final : public core::VTSingleton<FriendManager> {
 public:
  enum ListType : int8_t { Friends = 0, Blocked = 1, Found = 2 };
  enum Change : int8_t { Befriended = 0, BlockedNow = 1, Unfriended = 5, Unblocked = 6 };

  void InitFriendList(const List<Ptr<messages::FriendResponse>>& list, int8_t listType);
  // One change of response 153.
  void SetResponse(const Ptr<messages::FriendResponse>& friendRecord);
  static UpdateType UpdateFriend(const Ptr<messages::FriendResponse>& friendRecord,
                                 List<Ptr<messages::FriendResponse>>& list);
  static void RemoveFriend(const Ptr<messages::FriendResponse>& friendRecord,
                           List<Ptr<messages::FriendResponse>>& list);
  Ptr<messages::FriendResponse> GetFriendByUserId(int32_t id) const;
  int FriendNum() const { return friendList.Count(); }
  bool IsMyFriend(int32_t id) const { return static_cast<bool>(GetFriendByUserId(id)); }
  const List<Ptr<messages::FriendResponse>>& GetAllFriend() const { return friendList; }
  const List<Ptr<messages::FriendResponse>>& GetAllBlack() const { return blackList; }

  template <class T>
  void Register(T* updater, bool getValueNow) {
    Register(CallbackOwner::Of(updater), updater, getValueNow);
  }
  void Register(CallbackOwner owner, IFriendUpdater* updater, bool getValueNow);
  void Unregister(IFriendUpdater* updater);

  void OnSingletonReset() override;

 private:
  struct Updater {
    CallbackOwner owner;
    IFriendUpdater* updater = nullptr;
  };
  std::vector<IFriendUpdater*> LiveUpdaters();
  const List<Ptr<messages::FriendResponse>>* ListOf(int8_t type) const;

  List<Ptr<messages::FriendResponse>> friendList = List<Ptr<messages::FriendResponse>>::Make();
  List<Ptr<messages::FriendResponse>> blackList = List<Ptr<messages::FriendResponse>>::Make();
  List<Ptr<messages::FriendResponse>> queryList = List<Ptr<messages::FriendResponse>>::Make();
  std::vector<Updater> updaters;
};

}  // namespace vt::chat
