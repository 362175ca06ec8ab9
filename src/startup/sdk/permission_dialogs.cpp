#include "startup/sdk/permission_dialogs.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "startup/sdk/vt_game_sdk_plugin.h"
#include "startup/sdk/vt_permission_ctrl.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::startup {

void MobilePermissionDialog::OnFunction(int code) {
  if (code != ConfirmKey) return;
  OnClose();
  // The request comes once the dialog is gone, so the system's own question is not under it.
  core::VTTickHelper::WaitforNoBind(
      Unbound<void()>([] { VTPermissionCtrl::RequestUserAuthorizedPermission(); }),
      kRequestDelayFrames, core::FrameCountType::EndOfFrame);
  Answer(true);
}

void UserAgreementDialog::_OnInit() {
  AbstractDialogView::_OnInit();
  ShowMarks();
}

void UserAgreementDialog::ShowMarks() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  core::VTRefDataBaseExtension::SetVisibleX(*table, UserAgreementTick, _acceptsUserAgreement);
  core::VTRefDataBaseExtension::SetVisibleX(*table, PrivacyPolicyTick, _acceptsPrivacyPolicy);
  core::VTRefDataBaseExtension::SetVisibleX(*table, PushMessagesTick, _wantsPushMessages);
}

void UserAgreementDialog::OnFunction(int code) {
  switch (code) {
    case UserAgreementKey: _acceptsUserAgreement = !_acceptsUserAgreement; return ShowMarks();
    case PrivacyPolicyKey: _acceptsPrivacyPolicy = !_acceptsPrivacyPolicy; return ShowMarks();
    case PushMessagesKey: _wantsPushMessages = !_wantsPushMessages; return ShowMarks();
    case ConfirmKey: {
      if (!_acceptsUserAgreement || !_acceptsPrivacyPolicy) return;
      VTGameSdkPlugin::SetPushEnable(_wantsPushMessages);
      Ptr<resources::VTDialogItem> item = Data();
      OnCloseWith(Unbound<void()>([item] {
        if (item && item->callback) item->callback(true);
      }));
      return;
    }
    default: break;
  }
}

void DescribePermissionDialogs(engine::ComponentRegistry& registry) {
  registry.Register<MobilePermissionDialog>(
      [](engine::ComponentDescriber<MobilePermissionDialog>& d) {
        d.Field("openAnim", &MobilePermissionDialog::openAnim)
            .Field("closeAnim", &MobilePermissionDialog::closeAnim)
            .Method("OnClose", &MobilePermissionDialog::OnClose);
      });
  registry.Register<UserAgreementDialog>([](engine::ComponentDescriber<UserAgreementDialog>& d) {
    d.Field("openAnim", &UserAgreementDialog::openAnim)
        .Field("closeAnim", &UserAgreementDialog::closeAnim)
        .Field("_agree1", &UserAgreementDialog::_acceptsUserAgreement)
        .Field("_agree2", &UserAgreementDialog::_acceptsPrivacyPolicy)
        .Field("_agree3", &UserAgreementDialog::_wantsPushMessages)
        .Method("OnClose", &UserAgreementDialog::OnClose);
  });
}

}  // namespace vt::startup
