/*
 * Registers the godhead components with the engine, adds one of them to the general page registry
 * and installs the handler that opens the operation view straight from a server answer. Such an
 * answer is unwrapped, turned into settings and passed on to open the screen, provided that it
 * names an item. Install and the uninstall function work as a pair: both use the same response id
 * and share name, so the cases put in by one are the ones taken out by the other.
 */
#include "features/gear/godhead/godhead_install.h"

#include "features/gear/godhead/general_godhead_bag_view.h"
#include "features/gear/godhead/general_godhead_show_panel.h"
#include "features/gear/godhead/godhead_answers.h"
#include "features/gear/godhead/godhead_bag_panel.h"
#include "features/gear/godhead/godhead_evaluation_panel.h"
#include "features/gear/godhead/godhead_forge_panel.h"
#include "features/gear/godhead/godhead_operation_view.h"
#include "features/gear/godhead/godhead_recycle_panel.h"
#include "features/gear/godhead/godhead_show_panel.h"
#include "features/gear/godhead/godhead_weapon_view.h"
#include "net/net_pool_helper.h"
#include "net/response_case_registry.h"
#include "protocol/item/artifact_forging.h"
#include "ui/framework/components/generals/general_pages.h"

namespace vt::gear::godhead {
namespace {

// Equals GodheadFurnacePanel::kArtifactResponse; the two must change together.
constexpr int16_t kArtifactMakeResponse = 391;
constexpr const char* kGodheadShare = "gear";

void OnOpeningAnswer(const net::ResponseWrapperPtr& rw) {
  auto answer = rw ? rw->As<messages::VTQ_ArtifactMakeResponse>() : nullptr;
  if (!answer) return;
  GodheadOperationSettings settings = SettingsForAnswer(*answer);
  // Settings without an item open nothing, so the screen is not loaded just to stand empty.
  if (!settings.item) return;
  OpenGodheadOperation(std::move(settings));
}

}  // namespace

void Install(engine::ComponentRegistry& registry) {
  GodheadOperationView::Describe(registry);
  GeneralGodheadShowPanel::Describe(registry);
  GeneralGodheadBagView::Describe(registry);
  GodheadBagPanel::Describe(registry);
  GodheadWeaponView::Describe(registry);
  GodheadShowPanel::Describe(registry);
  GodheadEvaluationPanel::Describe(registry);
  GodheadForgePanel::Describe(registry);
  GodheadRecyclePanel::Describe(registry);
  ui::GeneralPageRegistry::Instance()->Register(
      GeneralGodheadShowPanel::kHubKey,
      {GeneralGodheadShowPanel::kComponentId, GeneralGodheadShowPanel::kHubMount,
       GeneralGodheadShowPanel::kHubMount, false});
  net::ResponseCaseRegistry::Instance()->Install(
      kArtifactMakeResponse, kGodheadShare,
      {ViewWithOwnerAnswer, MailAwardAnswer, ViewItemAnswer, BagItemAnswer}, OnOpeningAnswer);
}

void UninstallResponseCases() {
  // Asked first so that an uninstall does not reach for a registry that has no instance.
  if (!net::ResponseCaseRegistry::HasInstance()) return;
  net::ResponseCaseRegistry::Instance()->Remove(kArtifactMakeResponse, kGodheadShare);
}

}  // namespace vt::gear::godhead
