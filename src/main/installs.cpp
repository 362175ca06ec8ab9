/*
 * Joins the program's separate parts by calling each one's install function, in two passes. The
 * first fills a component registry, tier by tier and then feature by feature; the second takes no
 * registry and sets up the services behind those components. Two small adapters let the HUD and
 * the return to login reach chat through interfaces, so those callers need not include chat's
 * headers. They are registered during the first pass, which therefore also changes the shared
 * service table.
 */
#include "main/installs.h"

#include "actors/actors_install.h"
#include "app/app_install.h"
#include "app/tweens/timeline_steps.h"
#include "engine/animation/animation_install.h"
#include "engine/audio/audio_install.h"
#include "engine/describe/component_registry.h"
#include "engine/input/input_install.h"
#include "engine/render/render_components.h"
#include "engine/scene/scene_object.h"
#include "features/activities/activities_install.h"
#include "features/allies/allies_install.h"
#include "features/army/army_install.h"
#include "features/bag/bag_install.h"
#include "features/battle/battle_install.h"
#include "features/campaign/campaign_install.h"
#include "features/chat/chat_install.h"
#include "features/chat/mini_chat_helper.h"
#include "features/chat/new_chat_viewer.h"
#include "features/clan/clan_install.h"
#include "features/clan_fight/clan_fight_install.h"
#include "features/cross_server/cross_server_install.h"
#include "features/dungeon_city/dungeon_city_install.h"
#include "features/family/family_install.h"
#include "features/gear/gear_install.h"
#include "features/generals/generals_install.h"
#include "features/mail/mail_install.h"
#include "features/main/main_install.h"
#include "features/main/main_services.h"
#include "features/player/player_install.h"
#include "features/pve/pve_install.h"
#include "features/recruitment/recruitment_install.h"
#include "features/welfare/welfare_install.h"
#include "features/world_map/world_map_install.h"
#include "net/net_install.h"
#include "resources/guide/guide_install.h"
#include "resources/resources_install.h"
#include "resources/tips/component_adapters.h"
#include "startup/screens/startup_screens_install.h"
#include "startup/startup_install.h"
#include "startup/startup_services.h"
#include "ui/framework/components/widgets/web_image_service.h"
#include "ui/framework/ui_framework_install.h"
#include "ui/toolkit/toolkit_install.h"

namespace vt::main {
namespace {

// What the HUD asks of chat, which the two features cannot ask of one another themselves.
class HudChat final : public IHudChat {
 public:
  // The adapter holds no state: each call goes to static functions of chat, so one registered
  // instance serves every caller.
  void InitChannelData() override { chat::NewChatViewer::InitChannelData(); }
  void CreateMiniChat(const Ref<engine::SceneObject>& home,
                      const Ref<engine::SceneObject>& panel) override {
    // Both objects are dereferenced below to reach their transforms; if either is missing, no mini
    // chat is made.
    if (!home || !panel) return;
    chat::MiniChatHelper::Create(Ref<engine::Transform>(&home->GetTransform()),
                                 Ref<engine::Transform>(&panel->GetTransform()));
  }
  void ClearMiniChat() override { chat::MiniChatHelper::Clear(); }
};

// What chat puts back when the player returns to login: its default channel.
class ChatReturnToLogin final : public startup::IReturnToLogin {
 public:
  void OnReturnToLogin() override { chat::NewChatViewer::ResetSelectDefault(); }
};

}  // namespace

// Also run to write the component descriptions, with a fresh registry and neither window nor
// engine, so an install called from here must not rely on those.
void InstallComponents(engine::ComponentRegistry& registry) {
  engine::InstallRenderComponents(registry);
  engine::InstallAnimation(registry);
  engine::InstallInput(registry);
  engine::InstallAudio(registry);
  ui::InstallToolkitComponents(registry);
  app::RegisterComponents(registry);
  ui::InstallFramework(registry);
  resources::InstallComponents(registry);
  startup::StartupInstall::InstallComponents(registry);
  resources::GuideInstall::InstallComponents(registry);
  startup::InstallScreens(registry);
  actors::ActorsInstall::InstallComponents(registry);
  // Battle is listed here and in InstallServices instead of in InstallFeatures, so a change to how
  // it is installed touches both of those lists.
  battle::DescribeComponents(registry);
  InstallFeatures(registry);
}

// These calls take no arguments and return nothing that is used, so what they set up lives in
// process-wide state. Put a new line after the ones it depends on.
void InstallServices() {
  // One line per folder or feature, in the order they depend on one another.
  net::Install();
  ui::InstallWebImageService();
  resources::InstallComponentServices();
  app::InstallTimelineSteps();
  startup::StartupInstall::Install();
  startup::InstallScreenServices();
  actors::ActorsInstall::InstallServices();
  battle::InstallServices();
}

void InstallFeatures(engine::ComponentRegistry& registry) {
  main::Install(registry);
  chat::Install(registry);
  // Registered under the interface type, which is how a caller asks for it without knowing the
  // chat class. This goes to the single VTServices instance, not to the registry passed in.
  core::VTServices::Instance()->Register<IHudChat>(MakePtr<HudChat>());
  core::VTServices::Instance()->Register<startup::IReturnToLogin>(MakePtr<ChatReturnToLogin>());
  mail::Install(registry);
  world_map::Install(registry);
  bag::Install(registry);
  dungeon_city::Install(registry);
  recruitment::Install(registry);
  player::Install(registry);
  activities::Install(registry);
  welfare::Install(registry);
  generals::Install(registry);
  army::Install(registry);
  gear::Install(registry);
  clan_fight::Install(registry);
  clan::Install(registry);
  cross_server::Install(registry);
  campaign::Install(registry);
  family::Install(registry);
  pve::Install(registry);
  allies::Install(registry);
}

}  // namespace vt::main
