/*
 * Keeps chat lines in two stores, one in arrival order and one by channel, and tells registered
 * views about changes. Add wraps a line in one shared record, files it in both stores, then calls
 * the matching views, the unread count going out before the line itself. As both stores share the
 * record, marking it read or editing its line shows in both. Views are held as raw pointers beside
 * an owner handle, and the dispatch loops first drop those whose owner is gone.
 */
#include "features/chat/chat_mgr.h"

#include <algorithm>
#include <limits>

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"

namespace vt::chat {

using messages::ChatResponse;

void ChatMgr::Register(CallbackOwner owner, IChatUpdateListener* listener, bool getValueNow) {
  if (listener == nullptr) return;
  for (const Listener& l : listeners) {
    if (l.listener == listener && l.owner.IsAlive()) return;
  }
  // An entry with this pointer can still exist if its owner died and a new view got the same
  // address. It goes first, so a view is never listed twice.
  std::erase_if(listeners, [listener](const Listener& l) { return l.listener == listener; });
  listeners.push_back({std::move(owner), listener});
  if (getValueNow) CallUpdateAll(listener);
}

void ChatMgr::Unregister(IChatUpdateListener* listener) {
  std::erase_if(listeners, [listener](const Listener& l) { return l.listener == listener; });
}

std::vector<IChatUpdateListener*> ChatMgr::LiveListeners() {
  // Pruning happens here rather than on a view's death, so dead entries may linger in the list
  // until the next dispatch.
  std::erase_if(listeners, [](const Listener& l) { return !l.owner.IsAlive(); });
  std::vector<IChatUpdateListener*> live;
  live.reserve(listeners.size());
  for (const Listener& l : listeners) live.push_back(l.listener);
  return live;
}

void ChatMgr::CallUpdateAll(IChatUpdateListener* listener) {
  if (listener) listener->UpdateChatList(GetChatList(listener->GetHashKey()));
}

List<Ptr<ChatResponse>> ChatMgr::GetChatList(int key) const {
  auto found = dict.find(key);
  // A channel that never had a line gives a null list, not an empty one.
  if (found == dict.end()) return nullptr;
  auto lines = List<Ptr<ChatResponse>>::Make();
  for (const Record& record : found->second) lines.Add(record->response);
  return lines;
}

int ChatMgr::GetHashKey(int channel, int fromUserId, int toUserId) {
  (void)fromUserId;
  (void)toUserId;
  // Narrowed to the signed byte range, so 5 stays 5 while 255 becomes -1, the value of
  // kAllChannels.
  return static_cast<int8_t>(channel);
}

ChatMgr::Record ChatMgr::GetLastChatData() const {
  return allDataList.empty() ? nullptr : allDataList.back();
}

ChatMgr::Record ChatMgr::FindChatData(const Ptr<ChatResponse>& line) const {
  for (const Record& record : allDataList) {
    if (record->response == line) return record;
  }
  return nullptr;
}

void ChatMgr::ViewChannelMessage(int channelId) {
  for (const Record& record : allDataList) {
    // The per-channel histories hold the same records, so this also makes their lines eligible for
    // dropping in AddHistory.
    if (record->response && record->response->ChatType() == channelId) record->read = true;
  }
}

int ChatMgr::GetMaxHistorySum(int type) {
  // Loaded once it is there; while the configuration lacks it, every need tries again.
  if (!maxHistorySum) maxHistorySum = app::ConstDict::Instance()->GetI32Dict(kLimitsDict);
  const int32_t key = static_cast<int8_t>(type);
  if (maxHistorySum && maxHistorySum.ContainsKey(key)) return maxHistorySum.At(key);
  // A channel without a configured limit is in effect unlimited, and so is each channel until the
  // configuration arrives.
  return std::numeric_limits<int32_t>::max();
}

int ChatMgr::UnreadSum(int key) const {
  auto found = sumDict.find(key);
  return found == sumDict.end() ? 0 : found->second;
}

int ChatMgr::HistorySize(int key) const {
  auto found = dict.find(key);
  return found == dict.end() ? 0 : static_cast<int>(found->second.size());
}

void ChatMgr::Add(const Ptr<ChatResponse>& line) {
  if (!line) return;
  auto record = std::make_shared<ChatData>();
  record->response = line;
  // A line can arrive already read; it then leaves the unread count alone.
  record->read = line->Msg_state() == kReadState;
  allDataList.push_back(record);
  AddHistory(record);
  for (IChatUpdateListener* listener : LiveListeners()) {
    const int key = listener->GetHashKey();
    if (key == line->ChatType() || key == kAllChannels) listener->UpdateChat(line);
  }
}

void ChatMgr::AddHistory(const Record& record) {
  const int key = record->response->ChatType();
  std::vector<Record>& history = dict[key];
  history.push_back(record);
  // At most one line goes per call. With a limit of 3 and a history of unread A, read B, read C,
  // adding D makes 4 and drops B. If the new line is the sole read one, it is dropped at once here
  // but stays in allDataList.
  if (static_cast<int64_t>(history.size()) > GetMaxHistorySum(key)) {
    // Unread lines are never dropped, so a channel nobody reads grows past its limit.
    auto oldestRead =
        std::find_if(history.begin(), history.end(), [](const Record& r) { return r->read; });
    if (oldestRead != history.end()) history.erase(oldestRead);
  }
  if (record->read) return;
  const int count = ++sumDict[key];
  for (IChatUpdateListener* listener : LiveListeners()) {
    const int listened = listener->GetHashKey();
    if (listened == key || listened == kAllChannels) listener->UpdateNewChatSum(count);
  }
}

// Copies just the fields flagged as set in the change onto the stored line, in place, so holders
// of that line see the new values. An unknown id changes nothing and raises no event. Views are
// not called directly; the event carries the id for whoever listens.
void ChatMgr::Modification(const Ptr<ChatResponse>& change) {
  if (!change) return;
  auto found = std::find_if(allDataList.begin(), allDataList.end(), [&](const Record& r) {
    return r->response && r->response->Id() == change->Id();
  });
  if (found == allDataList.end()) return;
  ChatResponse& line = *(*found)->response;
  const auto& set = change->__isset;
  if (set.user_name) line.SetUser_name(change->User_name());
  if (set.icon) line.SetIcon(change->Icon());
  if (set.linkType) line.SetLinkType(change->LinkType());
  if (set.linkId) line.SetLinkId(change->LinkId());
  if (set.linkText) line.SetLinkText(change->LinkText());
  if (set.chatTime) line.SetChatTime(change->ChatTime());
  if (set.to_user_id) line.SetTo_user_id(change->To_user_id());
  if (set.msg_type) line.SetMsg_type(change->Msg_type());
  if (set.msg_id) line.SetMsg_id(change->Msg_id());
  if (set.msg_check_num) line.SetMsg_check_num(change->Msg_check_num());
  if (set.msg_state) line.SetMsg_state(change->Msg_state());
  if (set.id) line.SetId(change->Id());
  if (set.gotoCmd) line.SetGotoCmd(change->GotoCmd());
  if (set.cabinetName) line.SetCabinetName(change->CabinetName());
  if (set.content) line.SetContent(change->Content());
  if (set.user_id) line.SetUser_id(change->User_id());
  if (set.chatType) line.SetChatType(change->ChatType());
  app::GameEventManager::Instance()->Dispatch(kLineChangedEvent, app::MakeInput(change->Id()));
}

// Forgets the listeners too, so views must register again afterwards. The loaded limits in
// maxHistorySum are kept.
void ChatMgr::Clear() {
  allDataList.clear();
  dict.clear();
  sumDict.clear();
  listeners.clear();
}

void ChatMgr::OnSingletonReset() {
  Clear();
  VTSingleton::OnSingletonReset();
}

}  // namespace vt::chat
