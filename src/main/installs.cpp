#include "main/installs.h"

#include "app/app_install.h"
#include "engine/animation/animation_install.h"
#include "engine/audio/audio_install.h"
#include "engine/describe/component_registry.h"
#include "engine/input/input_install.h"
#include "engine/render/render_components.h"
#include "features/chat/chat_install.h"
#include "features/mail/mail_install.h"
#include "features/main/main_install.h"
#include "features/world_map/world_map_install.h"
#include "resources/resources_install.h"
#include "ui/framework/ui_framework_install.h"
#include "ui/toolkit/toolkit_install.h"

namespace vt::main {

void InstallComponents(engine::ComponentRegistry& registry) {
  engine::InstallRenderComponents(registry);
  engine::InstallAnimation(registry);
  engine::InstallInput(registry);
  engine::InstallAudio(registry);
  ui::InstallToolkitComponents(registry);
  app::RegisterComponents(registry);
  ui::InstallFramework(registry);
  resources::InstallComponents(registry);
  InstallFeatures(registry);
}

void InstallFeatures(engine::ComponentRegistry& registry) {
  main::Install(registry);
  chat::Install(registry);
  mail::Install(registry);
  world_map::Install(registry);
}

}  // namespace vt::main
