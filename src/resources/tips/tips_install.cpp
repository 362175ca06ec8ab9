#include "resources/tips/tips_install.h"

#include "engine/describe/component_registry.h"
#include "resources/tips/almighty_dialog_view.h"
#include "resources/tips/charater_upgrade_tip.h"
#include "resources/tips/child_star_up_lv_dialog.h"
#include "resources/tips/dungeon_general_tips.h"
#include "resources/tips/evaluation_tip.h"
#include "resources/tips/general_awaken_tip.h"
#include "resources/tips/general_show_view.h"
#include "resources/tips/general_up_star_tip.h"
#include "resources/tips/get_new_child_dialog.h"
#include "resources/tips/get_new_mount_tip.h"
#include "resources/tips/item_description_tip.h"
#include "resources/tips/player_level_up_view.h"
#include "resources/tips/player_prestige_tip.h"
#include "resources/tips/recruit_general_tip.h"
#include "resources/tips/resonate_upgrade_tip.h"
#include "resources/tips/reward_ani_viewer.h"
#include "resources/tips/sub_view_tips.h"
#include "resources/tips/update_dialog_view.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::resources {
namespace {

// What every dialog view's template sets: its two timelines, and the close action.
template <class T>
void DescribeTip(engine::ComponentDescriber<T>& d) {
  d.Field("openAnim", &T::openAnim)
      .Field("closeAnim", &T::closeAnim)
      .Method("OnClose", &T::OnClose);
}

}  // namespace

void InstallTipComponents(engine::ComponentRegistry& registry) {
  if (registry.Find("RewardAniViewer") != nullptr) return;  // installed already
  registry.Register<RewardAniViewer>([](engine::ComponentDescriber<RewardAniViewer>& d) {
    DescribeTip(d);
    d.Method("OnBack", &RewardAniViewer::OnBack);
  });
  registry.Register<RewardAniTip>([](engine::ComponentDescriber<RewardAniTip>& d) {
    DescribeTip(d);
    d.Method("OnBack", &RewardAniTip::OnBack);
  });
  registry.Register<PlayerLevelUpView>(DescribeTip<PlayerLevelUpView>);
  registry.Register<PlayerPrestigeTip>(DescribeTip<PlayerPrestigeTip>);
  registry.Register<ResonateUpgradeTip>(DescribeTip<ResonateUpgradeTip>);
  registry.Register<RecruitGeneralTip>(DescribeTip<RecruitGeneralTip>);
  registry.Register<GeneralAwakenTip>(DescribeTip<GeneralAwakenTip>);
  registry.Register<GeneralUpStarTip>([](engine::ComponentDescriber<GeneralUpStarTip>& d) {
    DescribeTip(d);
    d.Method("StartAnimation", &GeneralUpStarTip::StartAnimation);
  });
  registry.Register<GeneralShowView>([](engine::ComponentDescriber<GeneralShowView>& d) {
    DescribeTip(d);
    d.Method("OnLoaded", &GeneralShowView::OnLoaded);
  });
  registry.Register<CharaterUpgradeTip>(DescribeTip<CharaterUpgradeTip>);
  registry.Register<GetNewMountTip>(DescribeTip<GetNewMountTip>);
  registry.Register<CaptiveGeneralTip>(DescribeTip<CaptiveGeneralTip>);
  registry.Register<VisitGeneralTip>([](engine::ComponentDescriber<VisitGeneralTip>& d) {
    DescribeTip(d);
    d.Method("OnFunction", &VisitGeneralTip::OnFunction);
  });
  registry.Register<UpdateDialogView>(DescribeTip<UpdateDialogView>);
  registry.Register<ConcubineUpLVDialog>(DescribeTip<ConcubineUpLVDialog>);
  registry.Register<GetNewConcubineDialog>(DescribeTip<GetNewConcubineDialog>);
  registry.Register<GeneralMountExchangeTip>(
      [](engine::ComponentDescriber<GeneralMountExchangeTip>& d) {
        d.Method("OnFunction", &GeneralMountExchangeTip::OnFunction);
      });
  registry.Register<GetNewChildDialog>([](engine::ComponentDescriber<GetNewChildDialog>& d) {
    DescribeTip(d);
    d.Method("OnSubmit", &GetNewChildDialog::OnSubmit);
  });
  registry.Register<CrossFightEndTip>([](engine::ComponentDescriber<CrossFightEndTip>& d) {
    d.Method("OnFunction", &CrossFightEndTip::OnFunction);
  });
  registry.Register<EvaluationTip>([](engine::ComponentDescriber<EvaluationTip>& d) {
    d.Method("OnFunction", &EvaluationTip::OnFunction);
  });
  registry.Register<AlmightyDialogView>(DescribeTip<AlmightyDialogView>);
  registry.Register<ItemDescriptionTip>(DescribeTip<ItemDescriptionTip>);
  registry.Register<ChildStarUpLvDialog>([](engine::ComponentDescriber<ChildStarUpLvDialog>& d) {
    d.Method("OnFunction", &ChildStarUpLvDialog::OnFunction);
  });
  registry.Register<GeneralMountBreachTip>(
      [](engine::ComponentDescriber<GeneralMountBreachTip>& d) {
        d.Method("OnFunction", &GeneralMountBreachTip::OnFunction);
      });
}

}  // namespace vt::resources
