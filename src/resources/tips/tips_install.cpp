/*
 * Registers the tip components with the engine's component registry, each with a describer that
 * lists the methods it offers by name. Most of the types share `DescribeDialog`, either passed
 * directly as the describer or called first in a lambda that then adds one method. A few list just
 * `OnFunction` and leave `DescribeDialog` out. A check at the top keeps the list from running
 * twice on one registry.
 */
#include "resources/tips/tips_install.h"

#include "engine/describe/component_registry.h"
#include "resources/tips/almighty_dialog_view.h"
#include "resources/tips/character_upgrade_tip.h"
#include "resources/tips/child_star_level_up_dialog.h"
#include "resources/tips/dungeon_general_tips.h"
#include "resources/tips/evaluation_tip.h"
#include "resources/tips/general_awaken_tip.h"
#include "resources/tips/general_show_view.h"
#include "resources/tips/general_up_star_tip.h"
#include "resources/tips/get_new_child_dialog.h"
#include "resources/tips/get_new_mount_tip.h"
#include "resources/tips/item_description_tip.h"
#include "resources/tips/official_mini_skill_tip.h"
#include "resources/tips/player_level_up_view.h"
#include "resources/tips/player_prestige_tip.h"
#include "resources/tips/recruit_general_tip.h"
#include "resources/tips/resonate_upgrade_tip.h"
#include "resources/tips/reward_ani_viewer.h"
#include "resources/tips/sub_view_tips.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::resources {
void InstallTipComponents(engine::ComponentRegistry& registry) {
  // One entry stands for the whole list: when this name is found, no registration below runs. The
  // text has to match the name that registering `RewardAniViewer` stores, or a second call would
  // go through the list again.
  if (registry.Find("RewardAniViewer") != nullptr) return;  // installed already
  resources::OfficialMiniSkillTip::Describe(registry);
  registry.Register<RewardAniViewer>([](engine::ComponentDescriber<RewardAniViewer>& d) {
    DescribeDialog(d);
    // The quoted name is separate from the C++ one: if the method is renamed, this text has to
    // stay as it is for lookups by name.
    d.Method("OnBack", &RewardAniViewer::OnBack);
  });
  registry.Register<RewardAniTip>([](engine::ComponentDescriber<RewardAniTip>& d) {
    DescribeDialog(d);
    // `OnBack` is inherited, so this pointer has the type `void (RewardAniViewer::*)()`. The
    // method is virtual, so an override added to `RewardAniTip` would be reached through it as
    // well.
    d.Method("OnBack", &RewardAniTip::OnBack);
  });
  registry.Register<PlayerLevelUpView>(DescribeDialog<PlayerLevelUpView>);
  registry.Register<PlayerPrestigeTip>(DescribeDialog<PlayerPrestigeTip>);
  registry.Register<ResonateUpgradeTip>(DescribeDialog<ResonateUpgradeTip>);
  registry.Register<RecruitGeneralTip>(DescribeDialog<RecruitGeneralTip>);
  registry.Register<GeneralAwakenTip>(DescribeDialog<GeneralAwakenTip>);
  registry.Register<GeneralUpStarTip>([](engine::ComponentDescriber<GeneralUpStarTip>& d) {
    DescribeDialog(d);
    d.Method("StartAnimation", &GeneralUpStarTip::StartAnimation);
  });
  registry.Register<GeneralShowView>([](engine::ComponentDescriber<GeneralShowView>& d) {
    DescribeDialog(d);
    d.Method("OnLoaded", &GeneralShowView::OnLoaded);
  });
  registry.Register<CharacterUpgradeTip>(DescribeDialog<CharacterUpgradeTip>);
  registry.Register<GetNewMountTip>(DescribeDialog<GetNewMountTip>);
  registry.Register<CaptiveGeneralTip>(DescribeDialog<CaptiveGeneralTip>);
  registry.Register<VisitGeneralTip>([](engine::ComponentDescriber<VisitGeneralTip>& d) {
    DescribeDialog(d);
    d.Method("OnFunction", &VisitGeneralTip::OnFunction);
  });
  registry.Register<ConcubineUpLVDialog>(DescribeDialog<ConcubineUpLVDialog>);
  registry.Register<GetNewConcubineDialog>(DescribeDialog<GetNewConcubineDialog>);
  registry.Register<GeneralMountExchangeTip>(
      [](engine::ComponentDescriber<GeneralMountExchangeTip>& d) {
        d.Method("OnFunction", &GeneralMountExchangeTip::OnFunction);
      });
  registry.Register<GetNewChildDialog>([](engine::ComponentDescriber<GetNewChildDialog>& d) {
    DescribeDialog(d);
    d.Method("OnSubmit", &GetNewChildDialog::OnSubmit);
  });
  // The tip is a `SubViewTipWindow`, not an `AbstractDialogView`, and is described without
  // `DescribeDialog`. The `OnFunction` listed is the inherited one that closes the container.
  registry.Register<CrossFightEndTip>([](engine::ComponentDescriber<CrossFightEndTip>& d) {
    d.Method("OnFunction", &CrossFightEndTip::OnFunction);
  });
  registry.Register<EvaluationTip>([](engine::ComponentDescriber<EvaluationTip>& d) {
    d.Method("OnFunction", &EvaluationTip::OnFunction);
  });
  registry.Register<AlmightyDialogView>(DescribeDialog<AlmightyDialogView>);
  registry.Register<ItemDescriptionTip>(DescribeDialog<ItemDescriptionTip>);
  registry.Register<ChildStarLevelUpDialog>(
      [](engine::ComponentDescriber<ChildStarLevelUpDialog>& d) {
        d.Method("OnFunction", &ChildStarLevelUpDialog::OnFunction);
      });
  // `Init` is not listed: it is a virtual of `ISubViewContainerData`, called through that
  // interface.
  registry.Register<GeneralMountBreachTip>(
      [](engine::ComponentDescriber<GeneralMountBreachTip>& d) {
        d.Method("OnFunction", &GeneralMountBreachTip::OnFunction);
      });
}

}  // namespace vt::resources
