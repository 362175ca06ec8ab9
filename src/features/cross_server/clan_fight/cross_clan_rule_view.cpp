/*
 * Fills the rule label from the help text in the screen's own configuration and turns button keys
 * into calls on CrossClanFightCtrl, which opens the rankings, the fight log and the store.
 */
#include "features/cross_server/clan_fight/cross_clan_rule_view.h"

#include "engine/describe/component_registry.h"
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "protocol/config/screen_config.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::cross_server {

void CrossClanRuleView::_OnStart() {
  // Without a table or a configuration the label keeps the text it has, and the base start still
  // runs.
  if (Ref<core::IVTRefData> table = RefData(); table && GetConfigure()) {
    ui::VTRefDataExtension::SetText(*table, RuleLabel, GetConfigure()->Help().Str());
  }
  VTSceneViewerNoneResponse::_OnStart();
}

void CrossClanRuleView::_OnFunction(int keyEvent) {
  auto ctrl = CrossClanFightCtrl::Instance();
  switch (keyEvent) {
    case SeasonRankKey: return ctrl->OnOpenSeasonRank();
    case FightLogKey: return ctrl->OnOpenFightLog();
    case PersonalRankKey: return ctrl->OnOpenPersonalRank();
    case StoreKey: return ctrl->OnOpenStore();
    case CloseKey: return OnBack();
    // Keys outside the list are ignored.
    default: break;
  }
}

void CrossClanRuleView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanRuleView>(ui::DescribeScreen<CrossClanRuleView>);
}

}  // namespace vt::cross_server
