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
  core::VTRefDataBaseExtension::SetVisibleX(*table, AgreeMark1, _agree1);
  core::VTRefDataBaseExtension::SetVisibleX(*table, AgreeMark2, _agree2);
  core::VTRefDataBaseExtension::SetVisibleX(*table, AgreeMark3, _agree3);
}

void UserAgreementDialog::OnFunction(int code) {
  switch (code) {
    case Agree1Key: _agree1 = !_agree1; return ShowMarks();
    case Agree2Key: _agree2 = !_agree2; return ShowMarks();
    case Agree3Key: _agree3 = !_agree3; return ShowMarks();
    case ConfirmKey: {
      if (!_agree1 || !_agree2) return;
      VTGameSdkPlugin::SetPushEnable(_agree3);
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
        .Field("_agree1", &UserAgreementDialog::_agree1)
        .Field("_agree2", &UserAgreementDialog::_agree2)
        .Field("_agree3", &UserAgreementDialog::_agree3)
        .Method("OnClose", &UserAgreementDialog::OnClose);
  });
}

}  // namespace vt::startup
