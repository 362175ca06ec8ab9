/*
 * Keeps three lists of player records (friends, blocked, found) and passes changes on to
 * registered followers. A whole list arrives through InitFriendList and a single change through
 * SetResponse; both alter the stored lists first and then tell the followers, so a follower that
 * asks back sees the new state. Followers are held as raw pointers beside an owner that tells
 * whether they still live.
 */
#include "features/chat/friend_manager.h"

#include <algorithm>

namespace vt::chat {

using messages::FriendResponse;
using FriendList = List<Ptr<FriendResponse>>;

void FriendManager::InitFriendList(const FriendList& list, int8_t listType) {
  switch (listType) {
    case Friends: friendList = list ? list : FriendList::Make(); break;
    case Blocked: blackList = list ? list : FriendList::Make(); break;
    case Found: queryList = list ? list : FriendList::Make(); break;
    // An unknown list type stores nothing and tells nobody.
    default: return;
  }
  for (IFriendUpdater* updater : LiveUpdaters()) {
    if (updater->getFriendType() == listType) updater->UpdateFriendList(list);
  }
}

// Players are matched by User_id. A known one is replaced in place and keeps its position; a new
// one goes to the end. The record must not be null, which SetResponse checks before calling.
UpdateType FriendManager::UpdateFriend(const Ptr<FriendResponse>& friendRecord, FriendList& list) {
  for (int i = 0; i < list.Count(); ++i) {
    if (list[i] && list[i]->User_id() == friendRecord->User_id()) {
      list[i] = friendRecord;
      return UpdateType::Update;
    }
  }
  list.Add(friendRecord);
  return UpdateType::Add;
}

void FriendManager::RemoveFriend(const Ptr<FriendResponse>& friendRecord, FriendList& list) {
  for (int i = 0; i < list.Count(); ++i) {
    // Returns straight after the removal, since the later entries have moved down by one. Only the
    // first match goes.
    if (list[i] && list[i]->User_id() == friendRecord->User_id()) return list.RemoveAt(i);
  }
}

void FriendManager::SetResponse(const Ptr<FriendResponse>& friendRecord) {
  if (!friendRecord) return;
  const int8_t change = friendRecord->FriendType();
  UpdateType kind = UpdateType::Add;
  switch (change) {
    case Befriended:
      // The kind comes from the list the player enters, so followers of that list learn whether
      // the entry was added or replaced.
      kind = UpdateFriend(friendRecord, friendList);
      RemoveFriend(friendRecord, blackList);
      break;
    case BlockedNow:
      kind = UpdateFriend(friendRecord, blackList);
      RemoveFriend(friendRecord, friendList);
      break;
    case Unfriended: RemoveFriend(friendRecord, friendList); break;
    case Unblocked: RemoveFriend(friendRecord, blackList); break;
    default: break;
  }
  for (IFriendUpdater* updater : LiveUpdaters()) {
    const int8_t type = updater->getFriendType();
    // Followers of the search result get no single changes. For BlockedNow, a friends follower is
    // told Remove, while a blocked follower is told Add, or Update if the player was already
    // there.
    const bool accepts =
        (type == Friends &&
         (change == Befriended || change == BlockedNow || change == Unfriended)) ||
        (type == Blocked && (change == Befriended || change == BlockedNow || change == Unblocked));
    if (!accepts) continue;
    // A player who moves from one list to the other leaves the list that followed them.
    const bool leaves = change == Unfriended || change == Unblocked ||
                        (change == BlockedNow && type == Friends) ||
                        (change == Befriended && type == Blocked);
    updater->UpdateFriend(friendRecord, leaves ? UpdateType::Remove : kind);
  }
}

Ptr<FriendResponse> FriendManager::GetFriendByUserId(int32_t id) const {
  for (const Ptr<FriendResponse>& f : friendList) {
    if (f && f->User_id() == id) return f;
  }
  return nullptr;
}

const FriendList* FriendManager::ListOf(int8_t type) const {
  switch (type) {
    case Friends: return &friendList;
    case Blocked: return &blackList;
    case Found: return &queryList;
    default: break;
  }
  return nullptr;
}

void FriendManager::Register(CallbackOwner owner, IFriendUpdater* updater, bool getValueNow) {
  if (updater == nullptr) return;
  // A second registration of a living updater is ignored, along with its wish for the current
  // list. An entry whose owner is dead does not count, as a new object may stand at the same
  // address.
  for (const Updater& u : updaters) {
    if (u.updater == updater && u.owner.IsAlive()) return;
  }
  updaters.push_back({std::move(owner), updater});
  if (!getValueNow) return;
  if (const FriendList* list = ListOf(updater->getFriendType())) updater->UpdateFriendList(*list);
}

void FriendManager::Unregister(IFriendUpdater* updater) {
  std::erase_if(updaters, [updater](const Updater& u) { return u.updater == updater; });
}

// Drops the entries of dead owners, then returns a copy, so that a follower may register or
// unregister during its callback without upsetting the caller's loop.
std::vector<IFriendUpdater*> FriendManager::LiveUpdaters() {
  std::erase_if(updaters, [](const Updater& u) { return !u.owner.IsAlive(); });
  std::vector<IFriendUpdater*> live;
  live.reserve(updaters.size());
  for (const Updater& u : updaters) live.push_back(u.updater);
  return live;
}

// The followers stay registered and are not told that the lists were emptied.
void FriendManager::OnSingletonReset() {
  friendList = FriendList::Make();
  blackList = FriendList::Make();
  queryList = FriendList::Make();
}

}  // namespace vt::chat
