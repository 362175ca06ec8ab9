/*
 * Keeps one chat record per peer in memory and in a file under the player's own folder. Events
 * bring new or changed lines; the handlers fetch the record from the cache or the disk, change it
 * in place and write the whole file again. A file is the encoded record followed by the key bytes,
 * which Decode compares before it reads the rest. Start derives those bytes and registers the
 * handlers, and Destroy unregisters them.
 */
#include "features/chat/chat_handle_manager.h"

#include <cctype>
#include <system_error>

#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/paths/vt_l_const.h"
#include "base/format.h"
#include "core/logging/x_logger.h"
#include "core/services/save_notice.h"
#include "core/utility/security.h"
#include "features/chat/chat_files.h"
#include "features/chat/chat_record_coder.h"

namespace vt::chat {
namespace {

namespace fs = std::filesystem;
using messages::ChatAllResponse;
using messages::ChatResponse;
using Handler = app::GameEventManager::Handler;

std::string HexToBytes(const std::string& hex) {
  std::string bytes;
  // Two digits make one byte, so "0aff" becomes the bytes 0x0a and 0xff; an odd last digit is
  // dropped. std::stoi throws on text that is not hexadecimal, so the input has to be a digest.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

}  // namespace

void ChatHandleManager::OnSingletonInit() {
  const std::string hex = core::VTUtility::GetMD5_32(_key);
  keyBytes = HexToBytes(hex);
  // The text form pairs the upper-case digits with "-" between them.
  _md5Key.clear();
  // The digits "0aff" become "0A-FF".
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    if (!_md5Key.empty()) _md5Key += '-';
    _md5Key += static_cast<char>(std::toupper(static_cast<unsigned char>(hex[i])));
    _md5Key += static_cast<char>(std::toupper(static_cast<unsigned char>(hex[i + 1])));
  }
}

fs::path ChatHandleManager::PlayerFolder() {
  return fs::path(app::VTLConst::DownloadRootPath()) / "ChatRecord" /
         std::to_string(app::VTUserInfo::GameUserId);
}

fs::path ChatHandleManager::RecordPath(int32_t peer) {
  return PlayerFolder() / Format(kFileName, peer);
}

int32_t ChatHandleManager::PeerOf(const ChatResponse& line) {
  // Both directions of a conversation give the same peer. For player 7, a line from 9 to 7 and a
  // line from 7 to 9 both give 9 and so land in the same file.
  return line.To_user_id() == app::VTUserInfo::GameUserId ? line.User_id() : line.To_user_id();
}

void ChatHandleManager::Start() {
  if (keyBytes.empty()) OnSingletonInit();
  // A second call registers nothing, so a line is not stored twice by doubled handlers.
  if (started_) return;
  started_ = true;
  auto events = app::GameEventManager::Instance();
  events->Register(app::GameEventConst::SECRET_CHAT_ADD,
                   Bind(this, &ChatHandleManager::SecretChatAdd));
  events->Register(app::GameEventConst::MODIFY_SECRET_CHAT,
                   Bind(this, &ChatHandleManager::SecretChatModify));
  events->Register(app::GameEventConst::SYNC_OFFLINE_CHAT,
                   Bind(this, &ChatHandleManager::SyncOffLineChat));
  events->Register(app::GameEventConst::MODIFY_SECRET_CHAT_NAME,
                   Bind(this, &ChatHandleManager::ModifyChatRecordUserName));
}

void ChatHandleManager::Destroy() {
  if (!started_) return;
  started_ = false;
  // At shutdown the event manager may already be gone; there is then nothing to unregister from.
  if (!app::GameEventManager::HasInstance()) return;
  auto events = app::GameEventManager::Instance();
  events->UnRegister(app::GameEventConst::MODIFY_SECRET_CHAT_NAME,
                     Bind(this, &ChatHandleManager::ModifyChatRecordUserName));
  events->UnRegister(app::GameEventConst::SECRET_CHAT_ADD,
                     Bind(this, &ChatHandleManager::SecretChatAdd));
  events->UnRegister(app::GameEventConst::MODIFY_SECRET_CHAT,
                     Bind(this, &ChatHandleManager::SecretChatModify));
  events->UnRegister(app::GameEventConst::SYNC_OFFLINE_CHAT,
                     Bind(this, &ChatHandleManager::SyncOffLineChat));
}

std::map<int32_t, Ptr<ChatAllResponse>>& ChatHandleManager::Records() {
  // The cache belongs to one player and is emptied as soon as the user id differs. Reach the cache
  // through this method only, or one player's records could be saved into another's folder.
  if (cacheOwner_ != app::VTUserInfo::GameUserId) {
    _chatRecordDict.clear();
    cacheOwner_ = app::VTUserInfo::GameUserId;
  }
  return _chatRecordDict;
}

Ptr<ChatAllResponse> ChatHandleManager::GetChatRecordById(int32_t peer) {
  auto& records = Records();
  if (auto found = records.find(peer); found != records.end()) return found->second;
  // A miss is not remembered: while a peer has no record, each request looks at the disk again.
  return OnLoadRecordById(peer);
}

Ptr<ChatAllResponse> ChatHandleManager::Decode(const fs::path& file) {
  if (keyBytes.empty()) OnSingletonInit();
  std::optional<std::string> read = ChatFiles::Read(file);
  // A file that cannot be opened stays where it is; only one that was read but not understood is
  // set aside below.
  if (!read) return nullptr;
  const std::string& bytes = *read;
  Ptr<ChatAllResponse> record;
  // The size check comes first, since the subtraction would wrap around for a file shorter than
  // the key. Only the part before the key bytes goes to the decoder.
  if (bytes.size() >= static_cast<std::size_t>(keyLength) &&
      bytes.compare(bytes.size() - keyLength, keyLength, keyBytes) == 0) {
    record = ChatRecordCoder::Decode(std::string_view(bytes).substr(0, bytes.size() - keyLength));
  }
  if (!record) {
    // Kept aside for inspection rather than overwritten by the next line of the conversation.
    ChatFiles::SetAside(file);
  }
  return record;
}

Ptr<ChatAllResponse> ChatHandleManager::OnLoadRecordById(int32_t peer) {
  const fs::path file = RecordPath(peer);
  std::error_code error;
  // A peer without a file is the normal start of a conversation, so it returns here without
  // reaching Decode.
  if (!fs::is_regular_file(file, error)) return nullptr;
  Ptr<ChatAllResponse> record = Decode(file);
  if (record) Records()[peer] = record;
  return record;
}

void ChatHandleManager::OnSaveRecord(int32_t peer, const Ptr<ChatAllResponse>& record) {
  if (peer == 0 || !record) return;
  if (keyBytes.empty()) OnSingletonInit();
  ChatFiles::MakePrivateFolder(PlayerFolder());
  std::string bytes = ChatRecordCoder::Encode(*record);
  bytes += keyBytes;
  // After a failed write the cached record still holds every line, so the next successful save of
  // this peer writes them all.
  if (!core::ReportSave(core::SavedData::ChatHistory,
                        ChatFiles::WriteAtomically(RecordPath(peer), bytes))) {
    core::XLogger::LogWarning("Chat record not written for peer " + std::to_string(peer));
  }
}

void ChatHandleManager::Append(const Ptr<ChatResponse>& line) {
  const int32_t peer = PeerOf(*line);
  Ptr<ChatAllResponse> record = GetChatRecordById(peer);
  // The cached record is shared, so adding to its list updates the cache as well. Without a
  // record, or with one that has no list, a new record holding just this line takes its place. The
  // line must not be null.
  if (record && record->ChatResponseList()) {
    record->ChatResponseList().Add(line);
  } else {
    record = MakePtr<ChatAllResponse>();
    record->SetChatResponseList(List<Ptr<ChatResponse>>{line});
    Records()[peer] = record;
  }
  OnSaveRecord(peer, record);
}

Ptr<app::OutEventParam> ChatHandleManager::SecretChatAdd(const Ptr<app::InputEventParam>& param) {
  auto line = param ? param->GetParam<Ptr<ChatResponse>>(0) : nullptr;
  // Notice lines are not kept in the history; Keep applies the same rule to lines handed over
  // directly.
  if (!line || line->Msg_type() == kNoticeLineType) return nullptr;
  Append(line);
  return nullptr;
}

void ChatHandleManager::Keep(const Ptr<ChatResponse>& line) {
  if (line && line->Msg_type() != kNoticeLineType) Append(line);
}

Ptr<app::OutEventParam> ChatHandleManager::SyncOffLineChat(const Ptr<app::InputEventParam>& param) {
  auto lines = param ? param->GetParam<List<Ptr<ChatResponse>>>(0) : nullptr;
  if (!lines) return nullptr;
  // std::mutex cannot be locked twice by one thread, so nothing called inside this loop may take
  // lockObj.
  std::lock_guard<std::mutex> hold(lockObj);
  for (const Ptr<ChatResponse>& line : lines.Copy()) {
    if (line) Append(line);
  }
  return nullptr;
}

Ptr<app::OutEventParam> ChatHandleManager::SecretChatModify(
    const Ptr<app::InputEventParam>& param) {
  auto lines = param ? param->GetParam<List<Ptr<ChatResponse>>>(0) : nullptr;
  if (!lines) return nullptr;
  std::lock_guard<std::mutex> hold(lockObj);
  for (const Ptr<ChatResponse>& changed : lines.Copy()) {
    if (!changed) continue;
    const int32_t peer = PeerOf(*changed);
    Ptr<ChatAllResponse> record = GetChatRecordById(peer);
    if (!record) continue;
    if (record->ChatResponseList()) {
      for (const Ptr<ChatResponse>& stored : record->ChatResponseList()) {
        // The stored line keeps its place and id and loses only its text; the content of the
        // incoming line is not used. The loop does not stop at the first match, so every stored
        // line with that id is blanked.
        if (stored && stored->Id() == changed->Id()) stored->SetContent(protocol::String(""));
      }
    }
    // The file is written once per incoming line, even when no stored id matched.
    OnSaveRecord(peer, record);
  }
  return nullptr;
}

Ptr<app::OutEventParam> ChatHandleManager::ModifyChatRecordUserName(
    const Ptr<app::InputEventParam>&) {
  // Stored lines keep the names they arrived with.
  return nullptr;
}

}  // namespace vt::chat
