#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "base/ptr.h"
#include "core/singletons/vt_singleton.h"
#include "protocol/session/chat.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::chat {

// The private conversations of the signed-in player on this device, one file per peer below
// "ChatRecord/<game user id>/", extended by every private line the server sends live or while
// the player was away. A file is the record's payload followed by a 16-byte marker digest; it is
// replaced whole and atomically and readable by its owner only. A file that is not one of ours,
// or that cannot be decoded, counts as absent and is set aside. Records of one account are never
// shown to another.
class ChatHandleManager final : public core::VTSingleton<ChatHandleManager> {
 public:
  static constexpr int kNoticeLineType = 4;
  static constexpr int keyLength = 16;
  static constexpr const char* kSetAsideSuffix = ".unreadable";
  static constexpr const char* kFileName = "{0}.data";

  void Start();
  void Destroy();
  Ptr<messages::ChatAllResponse> GetChatRecordById(int32_t peer);
  Ptr<messages::ChatAllResponse> OnLoadRecordById(int32_t peer);
  void OnSaveRecord(int32_t peer, const Ptr<messages::ChatAllResponse>& record);
  // The file of a conversation of the signed-in player.
  static std::filesystem::path RecordPath(int32_t peer);
  static std::filesystem::path PlayerFolder();
  // The conversation a private line belongs to, seen from the signed-in player.
  static int32_t PeerOf(const messages::ChatResponse& line);

  Ptr<app::OutEventParam> SecretChatAdd(const Ptr<app::InputEventParam>& param);
  // Keeps a line that reached the player other than live (a conversation's last line, as the list
  // of talks shows it), so that the conversation shows it wherever it is opened from.
  void Keep(const Ptr<messages::ChatResponse>& line);
  Ptr<app::OutEventParam> SecretChatModify(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> SyncOffLineChat(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> ModifyChatRecordUserName(const Ptr<app::InputEventParam>& param);

  void OnSingletonInit() override;
  const std::string& Md5Key() const { return _md5Key; }

 private:
  // The cache belongs to one account: a change of signed-in player empties it.
  std::map<int32_t, Ptr<messages::ChatAllResponse>>& Records();
  void Append(const Ptr<messages::ChatResponse>& line);
  Ptr<messages::ChatAllResponse> Decode(const std::filesystem::path& file);

  std::string _key = "VTQ-ChatRecord";
  std::string keyBytes;
  // The digest as upper-case hexadecimal pairs joined by "-", as trailers are reported.
  std::string _md5Key;
  std::map<int32_t, Ptr<messages::ChatAllResponse>> _chatRecordDict;
  int32_t cacheOwner_ = 0;
  std::mutex lockObj;
  bool started_ = false;
};

}  // namespace vt::chat
