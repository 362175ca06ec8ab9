/*
 * Registers the growth pages in two places: the component registry, which learns how to build each
 * component, and the page registry, which maps a hub key to a component id, a container, a mount
 * and a flag for dropping the page. The two must agree, since a key leads to a component by id
 * alone: key 13, for example, names component 16000203.
 */
#include "features/generals/pages/pages_install.h"

#include "engine/describe/component_registry.h"
#include "features/generals/pages/abilities/general_ability_item.h"
#include "features/generals/pages/abilities/general_ability_upgrade_dialog.h"
#include "features/generals/pages/abilities/special_attribute_item.h"
#include "features/generals/pages/awaken/general_awaken_panel.h"
#include "features/generals/pages/fetter/vt_general_fetter_page_comp.h"
#include "features/generals/pages/mastery/general_mastery_attribute_panel.h"
#include "features/generals/pages/medal/general_medal_panel.h"
#include "features/generals/pages/official/general_official_rand_page.h"
#include "features/generals/pages/official/official_rank_tips.h"
#include "features/generals/pages/review/vtq_general_skill_review_page.h"
#include "features/generals/pages/skill/vt_general_skill_page_comp.h"
#include "features/generals/pages/skill/vtq_general_skill_item.h"
#include "features/generals/pages/skill/vtq_general_skill_view.h"
#include "ui/framework/components/generals/general_pages.h"

namespace vt::generals {
namespace {

// The detail hub's keys of the pages registered here; each page's mount and container share it.
constexpr int kFetterKey = 12;
constexpr int kOfficialKey = 13;
constexpr int kAwakenKey = 16;
constexpr int kMedalKey = 18;
constexpr int kSkillReviewKey = 19;
// The one key here that differs from its page's container and mount, which are 210.
constexpr int kMasteryKey = 21;
// The mastery page's container and mount on the hub.
constexpr int kMasteryContainer = 210;

}  // namespace

void InstallPages(engine::ComponentRegistry& registry) {
  // The skill page, its items and the ability components are described here but get no hub key
  // below.
  VTGeneralSkillPageComp::Describe(registry);
  VTQGeneralSkillItem::Describe(registry);
  VTQGeneralSkillView::Describe(registry);
  GeneralAbilityItem::Describe(registry);
  GeneralAbilityComponent::Describe(registry);
  GeneralAbilityUpgradeDialog::Describe(registry);
  SpecialAttributeItem::Describe(registry);
  GeneralOfficialRandPage::Describe(registry);
  OfficialRankAttrTip::Describe(registry);
  OfficialUpgradeTip::Describe(registry);
  // This one call also describes the page's growth-line group and its skill dialog, so neither
  // needs a line here.
  VTQGeneralSkillReviewPage::Describe(registry);
  GeneralMedalPanel::Describe(registry);
  GeneralMasteryAttributePanel::Describe(registry);
  VTGeneralFetterPageComp::Describe(registry);
  GeneralAwakenPanel::Describe(registry);

  // A new page needs both steps: its Describe call above and an entry here under a key of its own.
  ui::GeneralPageRegistry& pages = *ui::GeneralPageRegistry::Instance();
  // Dropped when memory runs low while the hub waits in the cache; loaded again on its key.
  pages.Register(kMasteryKey, {GeneralMasteryAttributePanel::kComponentId, kMasteryContainer,
                               kMasteryContainer, true});
  pages.Register(kFetterKey, {VTGeneralFetterPageComp::kComponentId, kFetterKey, kFetterKey, true});
  pages.Register(kAwakenKey, {GeneralAwakenPanel::kComponentId, kAwakenKey, kAwakenKey, true});
  // The fields run in order: component id, container, mount, and whether the page may be dropped.
  pages.Register(kOfficialKey,
                 {GeneralOfficialRandPage::kComponentId, kOfficialKey, kOfficialKey, true});
  // Kept while the hub lives.
  pages.Register(kMedalKey, {GeneralMedalPanel::kComponentId, kMedalKey, kMedalKey, false});
  // The last field is false here too, so this page stays loaded like the medal page.
  pages.Register(kSkillReviewKey, {VTQGeneralSkillReviewPage::kComponentId, kSkillReviewKey,
                                   kSkillReviewKey, false});
}

}  // namespace vt::generals
