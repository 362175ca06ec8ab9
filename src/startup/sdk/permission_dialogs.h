#pragma once

#include "resources/dialogs/abstract_dialog_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::startup {

// The phone-permission dialog of the update screen: explains the permissions, and on confirm
// closes, answers its caller and asks for the missing permissions three frames later.
class MobilePermissionDialog final : public resources::AbstractDialogView {
 public:
  static constexpr int32_t kComponent = 140;
  enum Key { ConfirmKey = 100 };
  static constexpr int kRequestDelayFrames = 3;

  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
};

// The user-agreement dialog of the login screen: three boxes, of which the first two must be
// ticked before confirm closes it; the third decides the push switch handed to the SDK.
class UserAgreementDialog final : public resources::AbstractDialogView {
 public:
  static constexpr int32_t kComponent = 141;
  enum Element { UserAgreementTick = 1, PrivacyPolicyTick = 2, PushMessagesTick = 3 };
  enum Key {
    UserAgreementKey = 100,
    PrivacyPolicyKey = 101,
    PushMessagesKey = 102,
    ConfirmKey = 200
  };

  void _OnInit() override;
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  // Set in the template; unticked unless it says otherwise.
  bool _acceptsUserAgreement = false;
  bool _acceptsPrivacyPolicy = false;
  bool _wantsPushMessages = false;

 private:
  void ShowMarks();
};

void DescribePermissionDialogs(engine::ComponentRegistry& registry);

}  // namespace vt::startup
