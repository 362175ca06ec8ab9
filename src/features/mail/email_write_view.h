#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::mail {

// Writing a mail (scene 6801902): the recipient, the subject and the text; send stays disabled
// until there is a recipient and a text. A reply keeps its recipient.
class EmailWriteView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 6801902;
  enum Element { NameInput = 1, SubjectInput = 2, TextInput = 3, SendButton = 5 };
  enum Key { SendKey = 100, CloseKey = 900 };
  static constexpr int8_t kSentPage = 4;

  Callback<void()> OnSendEmail;

  void Init(const std::string& name, int32_t userId);
  void SetReplyData(int64_t msgId, int8_t msgType);
  void OnNameChange() { UpdateSendButton(); }
  void OnContentChange() { UpdateSendButton(); }
  void _OnFunction(int keyEvent) override;
  bool CanSend();

 private:
  void UpdateSendButton();
  std::string Value(int id);

  int32_t userId_ = 0;
  int64_t msgId_ = 0;
  int8_t msgType_ = 0;
  bool wired_ = false;
};

}  // namespace vt::mail
