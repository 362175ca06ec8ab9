#pragma once

#include <cstdint>
#include <string>

#include "app/screens/scene_ids.h"
#include "app/utils/utils.h"
#include "base/callback.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::mail {

// The stand-alone write screen (scene 6801902), which other screens open to write to a player:
// the recipient, the subject and the text, sent once there is a recipient and a text.
class EmailWriteView : public ui::VTSceneViewerNoneResponse, public ui::IEmailWriteView {
 public:
  static constexpr int kSceneId = app::SceneIds::kWriteMail;
  enum Key { SendKey = 100, CloseKey = 900 };

  Callback<void()> OnSendEmail;
  int32_t userId = 0;

  void Init(const std::string& name, int64_t recipient) override;
  void SetTheme(const std::string& subject);
  void SetContent(const std::string& text);
  void OnNameChange();
  void OnContentChange() { OnNameChange(); }
  void _OnFunction(int keyEvent) override;
  bool CanSend();

 protected:
  void _OnStart() override;

 private:
  void Watch();
  bool watching_ = false;
};

}  // namespace vt::mail
