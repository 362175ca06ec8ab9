/*
 * Runs the screens that create, show and use an inheritance code. A key event goes to the shared
 * base first, then to the screen's own handler, which reads the inputs, refuses through a dialog
 * or sends its request. After sending, the screen closes through OnBack without waiting for the
 * server's answer. The show screen instead works from the code kept in VTUserInfo.
 */
#include "startup/screens/inheritance_code_viewer.h"

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "engine/describe/component_registry.h"
#include "net/request_factory.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/text/ui_input.h"

namespace vt::startup {
namespace {

using Ext = ui::VTRefDataExtension;

}  // namespace

// Hands out a copy of the typed text. A missing table or input reads as empty, which the handlers
// below treat as not filled in.
std::string InheritanceCodeViewer::Input(int id) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return {};
  const std::string* value = Ext::GetInputValue(*table, id);
  return value ? *value : std::string();
}

void InheritanceCodeViewer::Refuse(int textId) {
  resources::DialogMgr::Instance()->OpenDialog(app::ConstDict::Instance()->Get(textId), nullptr,
                                               false);
}

void InheritanceCodeCreateViewer::_OnFunction(int keyEvent) {
  InheritanceCodeViewer::_OnFunction(keyEvent);
  if (keyEvent != CreateKey) return;
  std::string password = Input(FirstInput);
  // The empty test is needed beside the comparison: two blank inputs are equal and would otherwise
  // pass as a confirmed password.
  if (password.empty() || password != Input(SecondInput)) return Refuse(kRefusedText);
  // The code argument stays empty because the request asks for a code instead of presenting one.
  net::RequestFactory::SendLoginRequestInheritanceCode(kCreateCode, std::string(), password);
  OnBack();
}

void InheritanceCodeShowViewer::_OnStart() {
  InheritanceCodeViewer::_OnStart();
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::SetInputValue(*table, FirstInput, app::VTUserInfo::InheritanceCode());
  }
}

void InheritanceCodeShowViewer::_OnFunction(int keyEvent) {
  InheritanceCodeViewer::_OnFunction(keyEvent);
  if (keyEvent == CopyKey) {
    // With no code made yet there is nothing to copy: say so rather than report a copy.
    const std::string code = app::VTUserInfo::InheritanceCode();
    // The code is read again on the key press, so this tests the value held now and not the text
    // put into the input at start.
    if (code.empty()) return Refuse(kNoCodeText);
    if (ui::UIInput::setClipboard) ui::UIInput::setClipboard(code);
    resources::DialogMgr::Instance()->OpenMessage(kCopiedText, true);
    return;
  }
  if (keyEvent == NewCodeKey) {
    OnBack();
    if (auto screens = ui::Service<ui::IScreenManager>()) screens->LoadAsync(kCreateScene, nullptr);
  }
}

void InheritanceCodeUseViewer::_OnFunction(int keyEvent) {
  InheritanceCodeViewer::_OnFunction(keyEvent);
  if (keyEvent != UseKey) return;
  std::string code = Input(FirstInput);
  std::string password = Input(SecondInput);
  // Only blank inputs are caught here; a wrong code or password still goes out with the request.
  if (code.empty() || password.empty()) return Refuse(kRefusedText);
  net::RequestFactory::SendLoginRequestInheritanceCode(kUseCode, code, password);
  OnBack();
}

void InheritanceCodeCreateViewer::Describe(engine::ComponentRegistry& registry) {
  registry.Register<InheritanceCodeCreateViewer>(
      [](engine::ComponentDescriber<InheritanceCodeCreateViewer>& d) { ui::DescribeScreen(d); });
}
void InheritanceCodeShowViewer::Describe(engine::ComponentRegistry& registry) {
  registry.Register<InheritanceCodeShowViewer>(
      [](engine::ComponentDescriber<InheritanceCodeShowViewer>& d) { ui::DescribeScreen(d); });
}
void InheritanceCodeUseViewer::Describe(engine::ComponentRegistry& registry) {
  registry.Register<InheritanceCodeUseViewer>(
      [](engine::ComponentDescriber<InheritanceCodeUseViewer>& d) { ui::DescribeScreen(d); });
}

}  // namespace vt::startup
