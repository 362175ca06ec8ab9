#include "startup/screens/startup_screens_install.h"

#include "engine/describe/component_registry.h"
#include "startup/screens/agreement_view.h"
#include "startup/screens/in_app_web_scene.h"
#include "startup/screens/inheritance_code_viewer.h"
#include "startup/screens/login_component.h"
#include "startup/screens/login_core_ui.h"
#include "startup/screens/startup_screen_services.h"

namespace vt::startup {

void RegisterLoginScreensService();

namespace {

class DefaultStartupHost final : public IStartupHost {};

}  // namespace

Ptr<IStartupHost> StartupHost() {
  if (Ptr<IStartupHost> host = core::VTServices::Find<IStartupHost>()) return host;
  return MakePtr<DefaultStartupHost>();
}

void InstallScreens(engine::ComponentRegistry& registry) {
  LoginViewScript::Describe(registry);
  DescribeLoginPages(registry);
  InAppWebScene::Describe(registry);
  AgreementViewV2::Describe(registry);
  ImmaturityAnnounceView::Describe(registry);
  InheritanceCodeCreateViewer::Describe(registry);
  InheritanceCodeShowViewer::Describe(registry);
  InheritanceCodeUseViewer::Describe(registry);
  RegisterLoginScreensService();
}

}  // namespace vt::startup
