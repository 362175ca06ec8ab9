/*
 * Fills the first-fight reward window of a point from a server record and sends the player's
 * claim. SetPointId asks for the record, and once it is bound _OnInit draws the rewards,
 * countdown, fighters and button from it. After that the countdown runs on the local `cdTime`, one
 * step for each second the updater reports. The reward cells are loaded once and rebuilt for later
 * records. The marker class at the end draws the reward's icon on the map point itself.
 */
#include "features/clan_fight/map/clan_fight_ff_award_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/events/second_updater.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/controller/clan_fight_kinds.h"
#include "features/clan_fight/controller/clan_fight_texts.h"
#include "protocol/item/resource.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/tips/item_description_tip.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"

namespace vt::clan_fight {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

constexpr int8_t kRewardReq = 28;
constexpr int8_t kClaimReq = 30;
constexpr int32_t kCountdownText = 22732;
constexpr int32_t kKillsText = 22733;
constexpr int32_t kClanNames = 22734;
constexpr int32_t kClaimText = 6009;
constexpr int32_t kClaimedText = 6010;
constexpr float kRewardScale = 0.8f;

}  // namespace

void ClanFightFFAwardView::SetPointId(int32_t pointId) {
  // Kept because the claim in _OnFunction is sent later and needs the same point id.
  _pointId = pointId;
  ClanFightCtrl::SendClanFightRequest(kRewardReq, pointId);
}

// The countdown moves once a second while the window is open.
void ClanFightFFAwardView::_OnStart() {
  VTSceneViewer::_OnStart();
  app::SecondUpdater::Register(Bind(this, &ClanFightFFAwardView::OnUpdate));
}

void ClanFightFFAwardView::_OnDestroy() {
  // Teardown may come when the updater does not exist, and then there is nothing to leave.
  // Otherwise the same object and method as in _OnStart must be given, so that no tick reaches a
  // destroyed window.
  if (app::SecondUpdater::HasInstance()) {
    app::SecondUpdater::Unregister(Bind(this, &ClanFightFFAwardView::OnUpdate));
  }
  VTSceneViewer::_OnDestroy();
}

void ClanFightFFAwardView::_OnInit() {
  const Ptr<messages::ClanFightFirstFightAward>& award = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!award || !table) return;
  UpdateAwards();
  cdTime = award->CdTime();
  UpdateCDTime();
  // The panel is chosen by whether the logs were sent, not by how many there are: a list sent
  // empty still shows the fight panel, with blank rows.
  if (award->__isset.fightLogs) {
    VTRefDataBaseExtension::SetVisible(*table, NoFightPanel, false);
    VTRefDataBaseExtension::SetVisible(*table, FightPanel, true);
    // Blank every row first: the loop below writes just the rows that have a log, and names from a
    // longer earlier record would otherwise stay.
    for (int i = 0; i < kShownFighters; ++i) {
      VTRefDataExtension::SetText(*table, FirstFighter + i, "");
      VTRefDataExtension::SetText(*table, FirstKills + i, "");
    }
    const List<Ptr<messages::ClanFightLog>>& logs = award->FightLogs();
    const int count = logs ? logs.Count() : 0;
    // The last log is left out because it has a line of its own. With three logs, logs 0 and 1
    // fill elements 100 and 101, row 102 stays blank and log 2 goes to element 300; a single log
    // fills no row at all.
    for (int i = 0; i < kShownFighters && i < count - 1; ++i) {
      if (!logs[i]) continue;
      VTRefDataExtension::SetText(*table, FirstFighter + i, logs[i]->PlayerName().Str());
      VTRefDataExtension::SetText(*table, FirstKills + i,
                                  logs[i]->KillNum() >= 1
                                      ? Format(ConstText(kKillsText), logs[i]->KillNum())
                                      : std::string());
    }
    // An empty log has no last fighter to show.
    const Ptr<messages::ClanFightLog>& last = count > 0 ? logs[count - 1] : nullptr;
    VTRefDataExtension::SetText(*table, LastFighter, last ? last->PlayerName().Str() : "");
    VTRefDataExtension::SetText(
        *table, ClanLabel,
        app::ConstDict::Instance()->GetStringDictValue(kClanNames, award->ClanId()).Str());
  } else {
    VTRefDataBaseExtension::SetVisible(*table, NoFightPanel, true);
    VTRefDataBaseExtension::SetVisible(*table, FightPanel, false);
  }
  UpdateButtonState();
}

void ClanFightFFAwardView::UpdateAwards() {
  const Ptr<messages::ClanFightFirstFightAward>& award = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!award || !table) return;
  // A record without rewards hides cells built for an earlier one, and does not load any.
  if (!award->__isset.awards) {
    if (rControl) rControl->Object().SetActive(false);
    return;
  }
  if (rControl) {
    rControl->Object().SetActive(true);
    return rControl->Build(award->Awards());
  }
  // While a load is under way a newer record starts no second one. It is not lost either, as the
  // callback builds from the record bound at the time it runs.
  if (loading_ || !table->Exist(RewardMount)) return;
  ui::ViewUtils::LoadAwards(
      Ref<engine::Transform>(table->GetEngineElementTransform(RewardMount)), loading_,
      [self = Ref<ClanFightFFAwardView>(this)](const Ref<ui::ResourcePrefabControl>& cells) {
        if (!self || !cells) return;
        self->rControl = cells;
        cells->StyleItemScale(kRewardScale);
        cells->SupportDrag();
        cells->ClickCallBack(Bind(self.Get(), &ClanFightFFAwardView::AwardClick));
        if (self->VTThriftData()) cells->Build(self->VTThriftData()->Awards());
      });
}

void ClanFightFFAwardView::UpdateCDTime() {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(
        *table, CountdownLabel,
        Format(ConstText(kCountdownText), app::Utils::GetTimeHHMMSS(cdTime)));
  }
}

void ClanFightFFAwardView::OnUpdate() {
  // Stops at zero, so the label rests on the zero time and does not go negative: 2 becomes 1, then
  // 0, and further ticks write nothing.
  if (cdTime <= 0) return;
  --cdTime;
  UpdateCDTime();
}

void ClanFightFFAwardView::UpdateButtonState() {
  const Ptr<messages::ClanFightFirstFightAward>& award = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!award || !table) return;
  const int32_t clan =
      state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::clan);
  // Once a fight is logged, players of other clans get no button. Before that the record's clan is
  // not consulted and everyone sees the button, in the state the server gives.
  if (award->__isset.fightLogs && award->ClanId() != clan) {
    VTRefDataBaseExtension::SetVisible(*table, ClaimButton, false);
    return;
  }
  VTRefDataBaseExtension::SetVisible(*table, ClaimButton, true);
  switch (award->State()) {
    case NotYet:
      VTRefDataExtension::SetEventTrigger(*table, ClaimButton, ui::VTUITriggerState::ShowButDisable,
                                          ConstText(kClaimText));
      return;
    case Claimable:
      VTRefDataExtension::SetEventTrigger(
          *table, ClaimButton, ui::VTUITriggerState::EnableAndHightLight, ConstText(kClaimText));
      return;
    case Claimed:
      VTRefDataExtension::SetEventTrigger(*table, ClaimButton, ui::VTUITriggerState::ShowButDisable,
                                          ConstText(kClaimedText));
      return;
    // An unknown state leaves the button visible with the trigger and caption it already had.
    default: break;
  }
}

void ClanFightFFAwardView::AwardClick(Ref<ui::ItemCellView> cell) {
  if (cell && cell->Response()) {
    resources::DialogMgr::Instance()->SetItemData(cell->Response(),
                                                  resources::ItemDescriptionTip::kComponent, "");
  }
}

void ClanFightFFAwardView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ClaimKey:
      ClanFightCtrl::SendClanFightRequest(kClaimReq, _pointId);
      if (Ref<core::IVTRefData> table = RefData()) {
        // Shown as claimed at once, without waiting for the answer, so that a second tap does not
        // send the claim again. The next UpdateButtonState sets the button from the record's own
        // state.
        VTRefDataExtension::SetEventTrigger(
            *table, ClaimButton, ui::VTUITriggerState::ShowButDisable, ConstText(kClaimedText));
      }
      return;
    case CloseKey: return OnBack();
    default: break;
  }
}

// A random reward takes precedence over the first-fight one, and that path returns before the
// claimable animation is started or stopped.
void ClanFightFFAwardIcon::_OnInit() {
  const Ptr<messages::ClanFightPointResponse>& point = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!point || !table) return;
  if (point->Random_award()) {
    VTRefDataExtension::SetSpriteName(*table, IconSprite, point->Random_award()->Icon());
    return;
  }
  VTRefDataExtension::SetSpriteName(*table, IconSprite, point->FirstFightAwardIcon());
  if (point->IsCanReceiveAward()) {
    VTRefDataExtension::StartAnimation(*table, ClaimableGroup);
  } else {
    // Needed when a marker that was pulsing is bound to a record whose reward can no longer be
    // claimed.
    VTRefDataExtension::StopAnimation(*table, ClaimableGroup, true);
  }
}

void ClanFightFFAwardView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanFightFFAwardIcon>();
  registry.Register<ClanFightFFAwardView>(ui::DescribeScreen<ClanFightFFAwardView>);
}

}  // namespace vt::clan_fight
