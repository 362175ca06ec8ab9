/*
 * Shows the two clans other than the player's own, one per panel, with their relation and an
 * action button. Refresh works out which clan each panel stands for, stores it in otherClanIds and
 * draws everything from ClanFightCtrl; it runs on start and on each alliance event. Between those,
 * TickTimeLeft rewrites only the time labels, and a press passes the panel's clan to
 * alliance::Act. Both rely on otherClanIds, so Refresh has to come first.
 */
#include "features/clan/overview/clan_fight_alliance_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/events/second_updater.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/clan/overview/alliance_rules.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

namespace vt::clan {
namespace {

namespace Events = app::GameEventConst;
using clan_fight::ClanFightCtrl;
using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using View = ClanFightAllianceView;

std::string TextOf(int key) {
  return app::ConstDict::Instance()->GetStringDictValue(View::kPanelTexts, key).Str();
}

}  // namespace

void ClanFightAllianceView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  // Drawn from the controller's present state, before the tick is registered, so the first tick
  // already finds the clan ids filled in.
  Refresh();
  app::GameEventManager::Instance()->Register(Events::ClanFight_Update_Alliance,
                                              Bind(this, &View::OnAlliance));
  app::SecondUpdater::Register(Bind(this, &View::TickTimeLeft));
}

void ClanFightAllianceView::_OnDestroy() {
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(Events::ClanFight_Update_Alliance,
                                                  Bind(this, &View::OnAlliance));
  }
  if (app::SecondUpdater::HasInstance())
    app::SecondUpdater::Unregister(Bind(this, &View::TickTimeLeft));
  VTSceneViewerNoneResponse::_OnDestroy();
}

Ptr<app::OutEventParam> ClanFightAllianceView::OnAlliance(const Ptr<app::InputEventParam>&) {
  Refresh();
  return nullptr;
}

// A player without a clan has no relation to show: both panels stay hidden.
void ClanFightAllianceView::Refresh() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int32_t own = alliance::OwnClan();
  int n = 0;
  otherClanIds = {0, 0};
  // The ids are taken in ascending order: clan 2 gets {1, 3}. The test on own keeps the index
  // within the two slots, since with own at 0 no clan would be skipped and a third would be
  // written.
  for (int32_t clan = 1; clan <= 3 && own != 0; ++clan) {
    if (clan != own) otherClanIds[static_cast<size_t>(n++)] = clan;
  }
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  for (int panel = FirstPanel; panel <= SecondPanel; ++panel) {
    const int32_t clan = otherClanIds[static_cast<size_t>(panel - 1)];
    if (table->Exist(panel)) {
      // SelectClanId 0 shows both panels, another value only the panel of that clan. For a player
      // of clan 1 with 3 selected, the second panel alone is visible, though both are filled.
      VTRefDataBaseExtension::SetVisible(*table, panel,
                                         clan != 0 && (SelectClanId == 0 || SelectClanId == clan));
    }
    // Comes after the visibility step so that a panel without a clan is still hidden.
    if (clan == 0) continue;
    // Both panels use the same part numbers, and the panel's multiple of the stride tells their
    // elements apart.
    const int base = kPanelStride * panel;
    const bool related = ctrl->AllianceClanId == clan;
    const bool inForce = related && ctrl->AllianceState == alliance::AllianceInForce;
    if (table->Exist(base + Emblem)) {
      VTRefDataExtension::SetSpriteName(
          *table, base + Emblem, app::ConstDict::Instance()->GetI32DictValue(kEmblemDict, clan, 0));
    }
    if (table->Exist(base + NameLabel)) {
      VTRefDataExtension::SetText(*table, base + NameLabel, alliance::ClanName(clan));
    }
    if (table->Exist(base + RelationLabel)) {
      VTRefDataBaseExtension::SetVisible(*table, base + RelationLabel, related);
      if (related) {
        VTRefDataExtension::SetText(*table, base + RelationLabel,
                                    TextOf(inForce ? InForceText : PendingText));
      }
    }
    if (table->Exist(base + ActionButton)) {
      VTRefDataExtension::SetButtonState(*table, base + ActionButton, ui::VTUITriggerState::Normal);
      // The three texts match the branches of alliance::Act. A clan without a relation offers a
      // proposal even while the other clan has one; Act then answers with the refusal message.
      const int text = !related ? ProposeButtonText : inForce ? EndButtonText : WithdrawButtonText;
      VTRefDataExtension::SetButtonText(*table, base + ActionButton, TextOf(text));
      VTRefDataExtension::SetButtonSprite(*table, base + ActionButton,
                                          inForce ? kInForceSprite : kPlainSprite);
    }
    WriteTimeLeft(panel, clan);
  }
}

// Without an alliance in force with this clan the label is set to empty text, so the time
// disappears once the alliance ends. The remaining time is read from the controller on each call,
// not counted here, and shown as no less than 0.
void ClanFightAllianceView::WriteTimeLeft(int panel, int32_t clanId) {
  Ref<core::IVTRefData> table = RefData();
  const int id = kPanelStride * panel + TimeLeftLabel;
  if (!table || !table->Exist(id)) return;
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  std::string text;
  if (ctrl->AllianceClanId == clanId && ctrl->AllianceState == alliance::AllianceInForce) {
    text = Format(app::ConstDict::Instance()->Get(kTimeLeftText),
                  app::Utils::GetTimeHHMMSS(std::max(0, ctrl->AllylossTime), false, 1));
  }
  VTRefDataExtension::SetText(*table, id, text);
}

void ClanFightAllianceView::TickTimeLeft() {
  for (int panel = FirstPanel; panel <= SecondPanel; ++panel) {
    const int32_t clan = otherClanIds[static_cast<size_t>(panel - 1)];
    if (clan != 0) WriteTimeLeft(panel, clan);
  }
}

void ClanFightAllianceView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CloseKey: return OnBack();
    case FirstPanelKey:
    case SecondPanelKey: {
      // Dividing by the stride undoes the numbering of Refresh: a key of the first panel gives 1
      // and so index 0, one of the second gives index 1.
      const int32_t clan = otherClanIds[static_cast<size_t>(keyEvent / kPanelStride - 1)];
      if (clan == 0) return;
      Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
      // With clan 1 allied to 2, a press on the first panel passes true and asks to end or
      // withdraw; the second, clan 3, passes false and gets the refusal.
      return alliance::Act(clan, ctrl->AllianceClanId != 0 && ctrl->AllianceClanId == clan);
    }
    default: break;
  }
}

void ClanFightAllianceView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanFightAllianceView>(ui::DescribeScreen<ClanFightAllianceView>);
}

}  // namespace vt::clan
