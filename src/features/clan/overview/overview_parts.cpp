/*
 * Fills in the pieces that clan overview screens have in common and carries out their two ways
 * onward, to the player's own point and to the alliances. The functions keep no state: the caller
 * passes its table and element ids, and an element the table lacks is skipped. Counts, clan
 * relations and player attributes are read afresh from the controller and the player manager on
 * each call.
 */
#include "features/clan/overview/overview_parts.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/helpers/color_dict.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/transform.h"
#include "features/clan/overview/clan_fight_alliance_view.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/session/player_attribute.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::clan::overview_parts {
namespace {

using clan_fight::ClanFightCtrl;
using messages::PlayerAttribute;
using ui::VTRefDataExtension;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

int32_t Attribute(PlayerAttribute attribute) {
  return state::PlayerMgr::Instance()->GetAttributeI32(attribute);
}

}  // namespace

void WriteCounts(core::IVTRefData& table, int countsId, int ownCountId) {
  Map<int32_t, int32_t> counts = ClanFightCtrl::Instance()->GetClanPointNum();
  // A null map or an absent clan counts as zero: with 5 points for clan 1 and 2 for clan 3, the
  // label gets 5, 0 and 2.
  auto count = [&counts](int32_t clan) {
    return counts && counts.ContainsKey(clan) ? counts.Get(clan) : 0;
  };
  if (table.Exist(countsId)) {
    VTRefDataExtension::SetText(table, countsId,
                                Format(Text(kCountsText), count(1), count(2), count(3)));
  }
  if (table.Exist(ownCountId)) {
    VTRefDataExtension::SetText(
        table, ownCountId, Format(Text(kOwnCountText), count(Attribute(PlayerAttribute::clan))));
  }
}

void MarkOwnPoint(core::IVTRefData& table, int markerId, int nameId, const engine::Transform& cell,
                  const messages::ClanFightPointResponse& point) {
  if (table.Exist(markerId)) {
    // Copies a local position, so the marker's parent and the cell's parent must share one
    // coordinate space, or the marker lands beside the point.
    table.GetEngineElementTransform(markerId)->SetLocalPosition(cell.LocalPosition());
    core::VTRefDataBaseExtension::SetVisible(table, markerId, true);
  }
  if (!table.Exist(nameId)) return;
  VTRefDataExtension::SetText(table, nameId, point.PointName().Str());
  // The colour follows the owner's relation to the player, not the clan id; the relation's number
  // is the index into the colour list.
  VTRefDataExtension::SetColor(
      table, nameId,
      app::ColorDict::GetColor(kRelationColours,
                               static_cast<int32_t>(ClanFightCtrl::GetClanType(point.Clan_id()))));
}

void NamePoint(core::IVTRefData& cell, int nameId, const messages::ClanFightPointResponse& point) {
  if (!cell.Exist(nameId)) return;
  VTRefDataExtension::SetText(cell, nameId, point.PointName().Str());
  // An unnamed point hides its label, and a later call with a name shows it again.
  core::VTRefDataBaseExtension::SetVisible(cell, nameId, !point.PointName().Str().empty());
}

void SetAwardButton(core::IVTRefData& table, int buttonId, int8_t awardState) {
  if (!table.Exist(buttonId)) return;
  // Any state other than zero counts as claimed; the button then stays visible but disabled.
  const bool claimed = awardState != 0;
  VTRefDataExtension::SetButtonState(
      table, buttonId,
      claimed ? ui::VTUITriggerState::ShowButDisable : ui::VTUITriggerState::Normal);
  VTRefDataExtension::SetButtonText(table, buttonId, Text(claimed ? kClaimedText : kClaimText));
}

void GotoOwnPoint() {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  std::string command = Text(kMyPointGoto);
  const std::string point = std::to_string(Attribute(PlayerAttribute::clanFightMyPointId));
  // Puts the point id in place of each "{0}". With id 42, "a:{0}:{0}" first becomes "a:42:{0}",
  // and the search resumes after the 42, so inserted text is never scanned again. A command
  // without the mark goes out unchanged.
  for (size_t at = command.find("{0}"); at != std::string::npos; at = command.find("{0}", at)) {
    command.replace(at, 3, point);
    at += point.size();
  }
  screens->Goto(command, nullptr);
}

void OpenAlliances() {
  // Without a screen manager the press does nothing.
  if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
    screens->LoadAsync(ClanFightAllianceView::kSceneId, nullptr);
  }
}

}  // namespace vt::clan::overview_parts
