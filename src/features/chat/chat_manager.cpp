/*
 * Sorts incoming chat lines into friend conversations and a short list of other channels, tells
 * the registered updaters, and keeps a JSON log per friend. SetResponse is the way in; types 6 and
 * 7 go to friendChats, the rest to items_Other. Lines reach the device through InputLi, which
 * turns them into log entries and merges them with the file, and come back through
 * GetRecentlyChat. Peers and log paths are worked out from the current GameUserId at each call, so
 * the signed-in player must be set before lines are stored or logs touched.
 */
#include "features/chat/chat_manager.h"

#include <algorithm>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/config/vt_user_info.h"
#include "app/paths/vt_l_const.h"
#include "core/logging/x_logger.h"
#include "core/services/save_notice.h"
#include "features/chat/chat_files.h"

namespace vt::chat {
namespace {

namespace fs = std::filesystem;
using messages::ChatResponse;
using Json = nlohmann::ordered_json;

template <class T>
bool Contains(const std::vector<T>& items, const T& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

// Keeps the vector free of duplicates and in order of first arrival: adding 7 to {5, 7} changes
// nothing. It searches from the front each time, which suits short lists.
template <class T>
void AddOnce(std::vector<T>& items, const T& item) {
  if (!Contains(items, item)) items.push_back(item);
}

// An absent text becomes JSON null and so stays distinct from an empty one when the log is read
// back.
Json Text(const std::optional<std::string>& text) {
  return text ? Json(*text) : Json(nullptr);
}

// A member that must be a whole number within T's range; anything else makes the entry unreadable.
template <class T>
bool NumberMember(const Json& entry, const char* name, T& out) {
  auto found = entry.find(name);
  if (found == entry.end() || !found->is_number_integer()) return false;
  const int64_t value = found->get<int64_t>();
  // Checked before narrowing: 200 for an int8_t member such as ChatType is refused rather than
  // stored as -56.
  if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) return false;
  out = static_cast<T>(value);
  return true;
}

// More lenient than NumberMember: a missing or null member succeeds and leaves the text absent;
// only a value of another type makes the entry unreadable.
bool TextMember(const Json& entry, const char* name, std::optional<std::string>& out) {
  auto found = entry.find(name);
  if (found == entry.end() || found->is_null()) return true;
  if (!found->is_string()) return false;
  out = found->get<std::string>();
  return true;
}

// ReadLog and getListChatLogEntry both fill in a numeric id, so the 0 is a fallback for entries
// built elsewhere. Entries that fall back to 0 count as the same line in a merge.
int64_t EntryId(const ChatManager::ChatLogEntry& entry) {
  return entry.Id ? ReadWholeNumber64(*entry.Id).value_or(0) : 0;
}

}  // namespace

// Both directions of a talk must give the same key. For player 10, a line from 10 to 20 and one
// from 20 to 10 both belong to peer 20.
int32_t ChatManager::PeerOf(const ChatResponse& line) {
  return line.User_id() == app::VTUserInfo::GameUserId ? line.To_user_id() : line.User_id();
}

fs::path ChatManager::LogFolder() {
  return fs::path(app::VTLConst::DownloadRootPath()) / kLogFolder /
         std::to_string(app::VTUserInfo::GameUserId);
}

fs::path ChatManager::LogPath(int32_t peer) {
  // The prefix starts with the separator, so it is joined as text. Appended with the path
  // operator, a part starting with "/" would count as absolute on POSIX systems and replace the
  // folder.
  return LogFolder().string() + kLogPrefix + std::to_string(peer) + kLogExtension;
}

// Registering an updater again while its owner is alive does nothing, and no lines are replayed
// even if getValueNow is true.
void ChatManager::Register(CallbackOwner owner, IChatUpdater* updater, bool getValueNow) {
  if (updater == nullptr) return;
  for (const Updater& u : updaters) {
    if (u.updater == updater && u.owner.IsAlive()) return;
  }
  // An entry still found here has an owner that is gone. Removing it lets a new object at the same
  // address register under its own owner.
  std::erase_if(updaters, [updater](const Updater& u) { return u.updater == updater; });
  updaters.push_back({std::move(owner), updater});
  if (!getValueNow) return;
  // The replay comes from items_Other alone, so lines of friend conversations are not sent here.
  for (const Ptr<ChatResponse>& line : getItems(updater->getChatType())) updater->UpdateChat(line);
}

void ChatManager::Unregister(IChatUpdater* updater) {
  std::erase_if(updaters, [updater](const Updater& u) { return u.updater == updater; });
}

// Drops the updaters whose owner is gone, then returns a separate list, so the loop in SetResponse
// does not iterate over updaters itself while UpdateChat runs.
std::vector<IChatUpdater*> ChatManager::LiveUpdaters() {
  std::erase_if(updaters, [](const Updater& u) { return !u.owner.IsAlive(); });
  std::vector<IChatUpdater*> live;
  live.reserve(updaters.size());
  for (const Updater& u : updaters) live.push_back(u.updater);
  return live;
}

// The pairs work one way. A listener of channel 6 also gets type 7 and one of channel 1 also gets
// type 5, but a listener of 7 gets no type 6.
bool ChatManager::isValidChatType(int8_t type, const ChatResponse& line) {
  return type == line.ChatType() ||
         (type == kFriendChannel && line.ChatType() == kFriendChannelToo) ||
         (type == kWorldChannel && line.ChatType() == kSystemChannel);
}

bool ChatManager::isValidChatTypeOrEvery(int8_t type, const ChatResponse& line) {
  return type == kEveryChannel || isValidChatType(type, line);
}

ChatManager::Lines ChatManager::getItems(int8_t type) const {
  Lines lines;
  for (const Ptr<ChatResponse>& line : items_Other) {
    if (line && isValidChatType(type, *line)) lines.push_back(line);
  }
  return lines;
}

void ChatManager::SetResponse(const Ptr<ChatResponse>& line) {
  if (!line) return;
  const int8_t type = line->ChatType();
  if (type != kFriendChannel && type != kFriendChannelToo) {
    // Past the limit the oldest goes first, so at most one more than the limit is held.
    if (static_cast<int32_t>(items_Other.size()) > MAX_OTHER_CHAT_NUM) {
      items_Other.erase(items_Other.begin());
    }
    items_Other.push_back(line);
  } else {
    // Marks the conversation as unread for IsHasUnreadChatsByFriendId; the mark stays until
    // RemoveFriendChat.
    AddOnce(items_Friend, PeerOf(*line));
    AddCaCheChat(line);
  }
  // The updaters are told after the line is stored, so one that reads the store from UpdateChat
  // finds it there.
  for (IChatUpdater* updater : LiveUpdaters()) {
    if (isValidChatTypeOrEvery(updater->getChatType(), *line)) updater->UpdateChat(line);
  }
}

void ChatManager::AddCaCheChat(const Ptr<ChatResponse>& line) {
  if (!line) return;
  const int32_t peer = PeerOf(*line);
  friendChats[peer].push_back(line);
  // Only lines from the other side put the peer on this list; the player's own lines join the
  // conversation without doing so.
  if (line->User_id() != app::VTUserInfo::GameUserId) AddOnce(cacheNewFriendChatList, peer);
}

// The unread mark goes in any case; lines move only when more than 20 are held. With 25 held, the
// 5 oldest move to oldFriendChats and wait there until at least 20 have gathered. With 45 held, 25
// move and are passed to InputLi at once.
void ChatManager::RemoveFriendChat(int32_t peer) {
  std::erase(items_Friend, peer);
  auto held = friendChats.find(peer);
  if (held == friendChats.end() ||
      static_cast<int32_t>(held->second.size()) <= MAX_FRIEND_CHAT_NUM) {
    return;
  }
  Lines& moved = oldFriendChats[peer];
  Lines& lines = held->second;
  // The size check above guarantees more than 20 lines, so this unsigned subtraction cannot wrap.
  const std::size_t surplus = lines.size() - static_cast<std::size_t>(MAX_FRIEND_CHAT_NUM);
  moved.insert(moved.end(), lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(surplus));
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(surplus));
  if (static_cast<int32_t>(moved.size()) < MAX_FRIEND_CHAT_NUM) return;
  InputLi(peer, moved);
  // `moved` refers into this map, so the entry may go only after InputLi has read it.
  oldFriendChats.erase(peer);
}

std::string ChatManager::WriteLog(const std::vector<ChatLogEntry>& entries) {
  Json array = Json::array();
  for (const ChatLogEntry& e : entries) {
    array.push_back(Json{{"ChatTime", e.ChatTime},
                         {"ChatType", e.ChatType},
                         {"Content", Text(e.Content)},
                         {"Icon", e.Icon},
                         {"Id", Text(e.Id)},
                         {"LinkId", e.LinkId},
                         {"LinkText", Text(e.LinkText)},
                         {"LinkType", e.LinkType},
                         {"Msg_check_num", e.Msg_check_num},
                         {"Msg_id", e.Msg_id},
                         {"Msg_state", e.Msg_state},
                         {"Msg_type", e.Msg_type},
                         {"To_user_id", e.To_user_id},
                         {"User_id", e.User_id},
                         {"User_name", Text(e.User_name)}});
  }
  return array.dump();
}

// All or nothing: one entry that is not an object, has a bad member or lacks a numeric id rejects
// the whole text. An empty array is a valid log without lines.
std::optional<std::vector<ChatManager::ChatLogEntry>> ChatManager::ReadLog(std::string_view text) {
  // The last argument turns exceptions off; broken text gives a discarded value, tested on the
  // next line.
  Json array = Json::parse(text, nullptr, false);
  if (array.is_discarded() || !array.is_array()) return std::nullopt;
  std::vector<ChatLogEntry> entries;
  for (const Json& entry : array) {
    if (!entry.is_object()) return std::nullopt;
    ChatLogEntry e;
    const bool read =
        NumberMember(entry, "ChatTime", e.ChatTime) &&
        NumberMember(entry, "ChatType", e.ChatType) && TextMember(entry, "Content", e.Content) &&
        NumberMember(entry, "Icon", e.Icon) && TextMember(entry, "Id", e.Id) &&
        NumberMember(entry, "LinkId", e.LinkId) && TextMember(entry, "LinkText", e.LinkText) &&
        NumberMember(entry, "LinkType", e.LinkType) &&
        NumberMember(entry, "Msg_check_num", e.Msg_check_num) &&
        NumberMember(entry, "Msg_id", e.Msg_id) && NumberMember(entry, "Msg_state", e.Msg_state) &&
        NumberMember(entry, "Msg_type", e.Msg_type) &&
        NumberMember(entry, "To_user_id", e.To_user_id) &&
        NumberMember(entry, "User_id", e.User_id) && TextMember(entry, "User_name", e.User_name);
    // Every entry this store writes carries its line's id as a whole number.
    const std::optional<int64_t> id = read && e.Id ? ReadWholeNumber64(*e.Id) : std::nullopt;
    if (!id) return std::nullopt;
    // Held as the line writes it ("03" is line 3), so that an entry reads, writes and goes through
    // its line alike.
    e.Id = std::to_string(*id);
    entries.push_back(std::move(e));
  }
  return entries;
}

// Null lines are skipped and the order is kept. The set flags decide whether a text is stored, so
// one that was never set stays absent instead of becoming empty.
std::vector<ChatManager::ChatLogEntry> ChatManager::getListChatLogEntry(const Lines& lines) {
  std::vector<ChatLogEntry> entries;
  for (const Ptr<ChatResponse>& line : lines) {
    if (!line) continue;
    const auto& set = line->__isset;
    ChatLogEntry e;
    e.ChatTime = line->ChatTime();
    e.ChatType = line->ChatType();
    if (set.content) e.Content = line->Content().Str();
    e.Icon = line->Icon();
    e.Id = std::to_string(line->Id());
    e.LinkId = line->LinkId();
    if (set.linkText) e.LinkText = line->LinkText().Str();
    e.LinkType = line->LinkType();
    e.Msg_check_num = line->Msg_check_num();
    e.Msg_id = line->Msg_id();
    e.Msg_state = line->Msg_state();
    e.Msg_type = line->Msg_type();
    e.To_user_id = line->To_user_id();
    e.User_id = line->User_id();
    if (set.user_name) e.User_name = line->User_name().Str();
    entries.push_back(std::move(e));
  }
  return entries;
}

// The reverse of getListChatLogEntry. Absent texts are left unset on the line. The lines are new
// objects, so changing one does not change the log until it goes through InputLi.
ChatManager::Lines ChatManager::getListChatResponse(const std::vector<ChatLogEntry>& entries) {
  Lines lines;
  for (const ChatLogEntry& e : entries) {
    auto line = MakePtr<ChatResponse>();
    line->SetChatTime(e.ChatTime);
    line->SetChatType(e.ChatType);
    if (e.Content) line->SetContent(protocol::String(*e.Content));
    line->SetIcon(e.Icon);
    line->SetId(EntryId(e));
    line->SetLinkId(e.LinkId);
    if (e.LinkText) line->SetLinkText(protocol::String(*e.LinkText));
    line->SetLinkType(e.LinkType);
    line->SetMsg_check_num(e.Msg_check_num);
    line->SetMsg_id(e.Msg_id);
    line->SetMsg_state(e.Msg_state);
    line->SetMsg_type(e.Msg_type);
    line->SetTo_user_id(e.To_user_id);
    line->SetUser_id(e.User_id);
    if (e.User_name) line->SetUser_name(protocol::String(*e.User_name));
    lines.push_back(std::move(line));
  }
  return lines;
}

void ChatManager::InputLi(int32_t peer, const Lines& lines) {
  const fs::path folder = LogFolder();
  ChatFiles::MakePrivateFolder(folder);
  const fs::path path = LogPath(peer);
  std::vector<ChatLogEntry> old;
  std::error_code error;
  // Having no file yet is the normal first case and means an empty log; nothing is set aside then.
  if (fs::is_regular_file(path, error)) {
    std::optional<std::string> text = ChatFiles::Read(path);
    std::optional<std::vector<ChatLogEntry>> parsed =
        text ? ReadLog(*text) : std::optional<std::vector<ChatLogEntry>>();
    if (parsed) {
      old = std::move(*parsed);
    } else {
      // Counts as an empty log; the unreadable text is kept aside rather than lost.
      ChatFiles::SetAside(path);
    }
  }
  // Old entries keep their places, each id once; a new line of a known id takes its entry's place.
  std::vector<ChatLogEntry> merged;
  // Maps a line id to its index in `merged`. Entries are appended or overwritten in place while
  // merging, so the indexes stay right; the cut to size has to come after the last put.
  std::map<int64_t, std::size_t> at;
  auto put = [&](ChatLogEntry entry, bool replace) {
    const int64_t id = EntryId(entry);
    auto known = at.find(id);
    if (known == at.end()) {
      at[id] = merged.size();
      merged.push_back(std::move(entry));
    } else if (replace) {
      merged[known->second] = std::move(entry);
    }
  };
  // Old entries go first and do not replace each other, then the new ones do. Old ids 1, 2, 3 with
  // new 2 and 4 give 1, 2, 3, 4, where 2 has the new content.
  for (ChatLogEntry& entry : old) put(std::move(entry), false);
  for (ChatLogEntry& entry : getListChatLogEntry(lines)) put(std::move(entry), true);
  // Position decides, not ChatTime: of 26 entries the first 6 are cut. A replaced entry keeps its
  // old position and is cut according to that.
  if (static_cast<int32_t>(merged.size()) > MAX_FRIEND_CHAT_NUM) {
    merged.erase(merged.begin(), merged.end() - static_cast<std::ptrdiff_t>(MAX_FRIEND_CHAT_NUM));
  }
  if (!core::ReportSave(core::SavedData::ChatHistory,
                        ChatFiles::WriteAtomically(path, WriteLog(merged)))) {
    core::XLogger::LogWarning("Chat log not written for peer " + std::to_string(peer));
  }
}

// Writes each conversation held in friendChats and leaves its lines in memory.
void ChatManager::AllFriendChatLogSave() {
  for (const auto& [peer, lines] : friendChats) InputLi(peer, lines);
}

// A folder without readable logs gives an empty map, unlike a missing folder. A log that cannot be
// read is skipped and left where it is; only InputLi sets such a file aside. Peers whose log was
// read become known, which RemoveUserChat relies on.
std::optional<std::map<int32_t, ChatManager::Lines>> ChatManager::GetRecentlyChat() {
  std::error_code error;
  const fs::path folder = LogFolder();
  if (!fs::is_directory(folder, error)) return std::nullopt;
  std::map<int32_t, Lines> logs;
  // File names carry no separator, so the leading "/" of the prefix is dropped for the comparison.
  const std::string prefix = std::string(kLogPrefix).substr(1);
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || entry.path().extension() != kLogExtension) continue;
    // Only names this store writes: the prefix, a whole number, the extension.
    if (name.rfind(prefix, 0) != 0) continue;
    // The 4 is the length of ".txt" and must change with kLogExtension. "ChatLog-20.txt" has 14
    // characters; less 8 for the prefix and 4 for the extension, the 2 left are "20". Both parts
    // have been checked by now, so the length cannot fall below zero.
    std::optional<int32_t> peer = ReadWholeNumber(
        std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - 4));
    if (!peer) continue;
    std::optional<std::string> text = ChatFiles::Read(entry.path());
    std::optional<std::vector<ChatLogEntry>> parsed =
        text ? ReadLog(*text) : std::optional<std::vector<ChatLogEntry>>();
    if (!parsed) continue;
    logs[*peer] = getListChatResponse(*parsed);
    KnowPeer(*peer);
  }
  return logs;
}

// Logged lines come first, then those in memory. Each call reads all the player's logs to get at
// one peer's.
ChatManager::Lines ChatManager::getItemByUserId(int32_t peer) {
  Lines lines;
  if (std::optional<std::map<int32_t, Lines>> logs = GetRecentlyChat()) {
    // Copied here because the pointer leads into `logs`, which ends with this if statement.
    if (const Lines* logged = friendCacheChats(peer, *logs)) lines = *logged;
  }
  if (const Lines* held = friendCacheChats(peer, friendChats)) {
    lines.insert(lines.end(), held->begin(), held->end());
  }
  return lines;
}

void ChatManager::SetFriendMsgState(int32_t peer, int32_t msgId) {
  auto mark = [msgId](Lines& lines) {
    for (const Ptr<ChatResponse>& line : lines) {
      if (!line || line->Msg_id() != msgId) continue;
      line->SetMsg_state(1);
      line->SetMsg_check_num(line->Msg_check_num() + 1);
    }
  };
  // A conversation held in memory is marked there and its log is not touched now. Otherwise the
  // logged lines are read, marked and written back, where InputLi puts them over the old entries
  // by line id.
  if (auto held = friendChats.find(peer); held != friendChats.end()) return mark(held->second);
  Lines lines = getItemByUserId(peer);
  mark(lines);
  InputLi(peer, lines);
}

// An absent peer and an empty conversation both give null. The pointer leads into the given map
// and holds only while that entry stays unchanged.
const ChatManager::Lines* ChatManager::friendCacheChats(int32_t peer,
                                                        const std::map<int32_t, Lines>& map) {
  auto found = map.find(peer);
  return found == map.end() || found->second.empty() ? nullptr : &found->second;
}

bool ChatManager::IsHasUnreadChatsByFriendId(int32_t peer) const {
  return Contains(items_Friend, peer);
}

// Deletes no line and no file; it only notes the peer in cacheDelFriendChatList. Peers that
// neither GetRecentlyChat nor GetCacheNewChat has made known are ignored.
void ChatManager::RemoveUserChat(int32_t peer) {
  if (Contains(allFriendUserIds, peer)) AddOnce(cacheDelFriendChatList, peer);
}

void ChatManager::KnowPeer(int32_t peer) {
  AddOnce(allFriendUserIds, peer);
}

// Makes each peer with lines in memory known before returning. The result is the live map, not a
// copy, so later lines show up in it.
const std::map<int32_t, ChatManager::Lines>& ChatManager::GetCacheNewChat() {
  for (const auto& [peer, lines] : friendChats) KnowPeer(peer);
  return friendChats;
}

// Empties memory without writing anything. To keep the lines of friendChats, AllFriendChatLogSave
// has to run first, while GameUserId still names their player. Updaters are dropped too and must
// register again.
void ChatManager::OnSingletonReset() {
  cacheNewFriendChatList.clear();
  cacheDelFriendChatList.clear();
  items_Other.clear();
  items_Friend.clear();
  updaters.clear();
  friendChats.clear();
  oldFriendChats.clear();
  allFriendUserIds.clear();
}

}  // namespace vt::chat
