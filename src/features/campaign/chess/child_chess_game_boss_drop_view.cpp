/*
 * Fills two windows of the children's board, the boss list and the team, from server answers. Both
 * take the same response type, so each _OnInit goes on only when the request type and the field's
 * set flag fit its own list; another answer leaves the window as it was. Boss rows bind themselves
 * through Init, while the team window also sets the fight state shared by the children's icons and
 * clears it when destroyed.
 */
#include "features/campaign/chess/child_chess_game_boss_drop_view.h"

#include "app/config/const_dict.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/campaign/board/board_cells.h"
#include "protocol/general/general.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::campaign {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

}  // namespace

void ChildChessGameBossDropItem::Init(const Ptr<messages::MilitaryFlagBossInfo>& boss) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !boss) return;
  // A player's boss carries the name that player typed: shown as typed.
  if (Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(BossLabel)) {
    label->SetSupportEncoding(false);
  }
  VTRefDataExtension::SetText(*table, BossLabel,
                              Format(app::ConstDict::Instance()->Get(kBossText),
                                     boss->TarName().Str(), boss->Fighting(), boss->Integral()));
  // Set both ways, so a row bound again to an unbeaten boss loses the mark.
  VTRefDataBaseExtension::SetVisible(*table, BeatenMark, boss->State() == kBeaten);
  const auto& dander = boss->Dander();
  // Only the first general leads the row; the Empty check comes first because index 0 of an empty
  // list must not be read.
  if (dander && !dander.Empty() && dander[0]) {
    board::ShowGeneralIcons(*table, GeneralHolder,
                            List<Ptr<messages::VTQ_GeneralResponse>>{dander[0]});
  }
  if (boss->__isset.dropResource) board::ShowDropCells(*table, DropList, boss->DropResource());
}

void ChildChessGameBossDropView::_OnInit() {
  const Ptr<messages::VTQ_MilitaryFlagResponse>& answer = VTThriftData();
  if (!answer || answer->ReqType() != kListBosses || !answer->__isset.militaryBossList) return;
  // The rows are kept in bosses, which the update works on and Bosses() hands out.
  VTRefDataExtension::UpdateListRef<ChildChessGameBossDropItem,
                                    Ptr<messages::MilitaryFlagBossInfo>>(
      *this, BossList, BossTemplate, bosses, answer->MilitaryBossList(),
      [](ChildChessGameBossDropItem& item, const Ptr<messages::MilitaryFlagBossInfo>& boss) {
        item.Init(boss);
      },
      nullptr, nullptr, true);
}

void ChildChessGameBossDropView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildChessGameBossDropItem>();
  registry.Register<ChildChessGameBossDropView>(ui::DescribeScreen<ChildChessGameBossDropView>);
}

void ChildChessGameTeamView::_OnInit() {
  const Ptr<messages::VTQ_MilitaryFlagResponse>& answer = VTThriftData();
  if (!answer || answer->ReqType() != kListTeam || !answer->__isset.generalResponses) return;
  // Set before the icons are made, so that they are bound under the board's fight kind.
  ui::VTGeneralChildIconItem::SetRelevantNodes(kChessFightKind, nullptr);
  if (Ref<core::IVTRefData> table = RefData()) {
    board::ShowGeneralIcons(*table, ChildList, answer->GeneralResponses());
  }
}

void ChildChessGameTeamView::_OnDestroy() {
  // The setting is static and would outlive this window, reaching child icons shown elsewhere.
  ui::VTGeneralChildIconItem::ClearRelevantNodes();
  VTSceneViewer::_OnDestroy();
}

void ChildChessGameTeamView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildChessGameTeamView>(ui::DescribeScreen<ChildChessGameTeamView>);
}

}  // namespace vt::campaign
