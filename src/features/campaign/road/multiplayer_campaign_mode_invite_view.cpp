/*
 * Shows the players who can be invited as allies in a recycled list and passes the chosen one's
 * user id to whoever opened the screen. InitData binds each row to one player and points the row's
 * OnInvite at the view's Invite, which forwards the id to the view's own OnInvite and then leaves
 * the screen.
 */
#include "features/campaign/road/multiplayer_campaign_mode_invite_view.h"

#include <string>

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::campaign {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

}  // namespace

void MultiplayerCampaignModeInviteItem::Init(const Ptr<messages::Ally_Invite>& ally) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !ally) return;
  // Kept for OnFunction, which needs the id when a button of this row is tapped.
  userId = ally->User_id();
  // Another player's name stands as typed, never as markup.
  if (Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(NameLabel))
    label->SetSupportEncoding(false);
  VTRefDataExtension::SetText(*table, NameLabel, ally->UserName().Str());
  VTRefDataExtension::SetText(*table, PowerLabel, std::to_string(ally->FightNum()));
  VTRefDataExtension::SetText(*table, DungeonLabel, ally->DungeonName().Str());
  // State 1 shows the free mark and 0 the busy mark; with any other value both are hidden.
  VTRefDataBaseExtension::SetVisible(*table, FreeMark, ally->State() == kFree);
  VTRefDataBaseExtension::SetVisible(*table, BusyMark, ally->State() == 0);
}

void MultiplayerCampaignModeInviteItem::OnFunction(int keyEvent) {
  switch (keyEvent) {
    case InfoKey: return ui::ViewUtils::OpenPlayerInfoView(userId, true);
    case InviteKey:
      if (OnInvite) OnInvite(userId);
      return;
    default: break;
  }
}

void MultiplayerCampaignModeInviteItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MultiplayerCampaignModeInviteItem>();
}

void MultiplayerCampaignModeInviteView::InitData(const List<Ptr<messages::Ally_Invite>>& allyList) {
  // A null list leaves the rows as they are.
  if (!allyList) return;
  VTRefDataExtension::UpdateWrapListRef<MultiplayerCampaignModeInviteItem,
                                        Ptr<messages::Ally_Invite>>(
      *this, AllyList, RowTemplate, kRowsInView, items, allyList,
      [this](MultiplayerCampaignModeInviteItem& row, const Ptr<messages::Ally_Invite>& ally) {
        // Set at each binding, ahead of Init, so a row reused for another player still reports to
        // this view.
        row.OnInvite = Bind(this, &MultiplayerCampaignModeInviteView::Invite);
        row.Init(ally);
      });
}

void MultiplayerCampaignModeInviteView::Invite(int32_t userId) {
  // The opener hears of the choice before OnBack begins to close the screen.
  if (OnInvite) OnInvite(userId);
  OnBack();
}

void MultiplayerCampaignModeInviteView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CloseKey: return OnBack();
    default: break;
  }
}

void MultiplayerCampaignModeInviteView::Describe(engine::ComponentRegistry& registry) {
  MultiplayerCampaignModeInviteItem::Describe(registry);
  registry.Register<MultiplayerCampaignModeInviteView>(
      ui::DescribeScreen<MultiplayerCampaignModeInviteView>);
}

}  // namespace vt::campaign
