#include "features/pve/pve_install.h"

#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "features/pve/anecdote/anecdote_view.h"
#include "features/pve/customs_pass/anecdote_customs_pass_queue_view.h"
#include "features/pve/customs_pass/anecdote_customs_pass_view.h"
#include "features/pve/elite/elite_trial_view.h"
#include "features/pve/expedition/expedition_wu_huan_view.h"
#include "features/pve/grotto/grotto_challenge_view.h"
#include "features/pve/idle/idle_award_view.h"
#include "features/pve/idle/idle_embattle_view.h"
#include "features/pve/idle/idle_hunting_ctrl.h"
#include "features/pve/idle/idle_main_view.h"
#include "features/pve/idle/idle_plan_view.h"
#include "features/pve/idle/idle_town.h"
#include "features/pve/raid/wucao_view.h"
#include "features/pve/sweep/sweep_install.h"
#include "features/pve/training/soldier_train_page.h"
#include "features/pve/trials/jungle_dungeon_view.h"

namespace vt::pve {

void Install(engine::ComponentRegistry& registry) {
  GrottoChallengeView::Describe(registry);
  IdleEmbattleView::Describe(registry);
  IdlePlanView::Describe(registry);
  IdleAwardView::Describe(registry);
  IdleMainView::Describe(registry);
  IdleEnterView::Describe(registry);
  SoldierTrainPage::Describe(registry);
  JungleDungeonView::Describe(registry);
  WucaoView::Describe(registry);
  InstallSweep(registry);
  ExpeditionWuHuanView::Describe(registry);
  AnecdoteItem::Describe(registry);
  AnecdoteView::Describe(registry);
  AnecdoteSeniorListView::Describe(registry);
  AnecdoteCustomsPassView::Describe(registry);
  AnecdoteCustomsPassQueueView::Describe(registry);
  EliteTrialView::Describe(registry);
  core::VTServices::Instance()->RegisterSlot<army::ISoldierTrainPageSlot>(
      MakePtr<SoldierTrainPageSlot>());
  core::VTServices::Instance()->Register<dungeon_city::IIdleHuntingCtrl>(
      MakePtr<IdleHuntingService>());
}

}  // namespace vt::pve
