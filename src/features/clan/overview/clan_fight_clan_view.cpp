/*
 * Shows the clan war without the forces list: a miniature of points, counts, rewards and the
 * alliance message. _OnStart draws everything from the clan-fight controller and then registers
 * for three of its events. Each handler rewrites its own part from the event's parameter, and a
 * point update refreshes the counts as well. Button presses go through _OnFunction to the shared
 * alliance and overview helpers. Drawing goes through RefData, so the methods that draw first
 * check that the table is there.
 */
#include "features/clan/overview/clan_fight_clan_view.h"

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/clan/overview/alliance_rules.h"
#include "features/clan/overview/overview_parts.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/map/clan_fight_map_item.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/session/player_attribute.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"

namespace vt::clan {
namespace {

namespace Events = app::GameEventConst;
using clan_fight::ClanFightCtrl;
using clan_fight::ClanFightMapItem;
using core::VTRefDataBaseExtension;
using messages::ClanFightPointResponse;
using ui::VTRefDataExtension;
using View = ClanFightClanView;

// Sets the fill's alpha only and leaves its colour as the scene has it: owner 0 gives 0 and hides
// the fill, any other owner gives 1.
void PaintCell(ClanFightMapItem& cell, const ClanFightPointResponse& point) {
  Ref<core::IVTRefData> parts = cell.RefData();
  if (parts) overview_parts::NamePoint(*parts, View::CellName, point);
  if (parts && parts->Exist(View::CellFill)) {
    VTRefDataExtension::SetAlpha(*parts, View::CellFill, point.Clan_id() != 0 ? 1.0f : 0.0f);
  }
}

}  // namespace

void ClanFightClanView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  // Without a table the handlers are not registered either, since there would be nothing for them
  // to redraw.
  if (!table) return;
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  if (ctrl->Awards && !ctrl->Awards.Empty()) FillAwards();
  overview_parts::SetAwardButton(*table, AwardButton, ctrl->AwardState);
  BuildMiniature();
  overview_parts::WriteCounts(*table, CountsLabel, OwnCountLabel);
  if (table->Exist(AllianceLabel)) {
    VTRefDataExtension::SetText(*table, AllianceLabel, ctrl->AllianceMsg.Str());
  }
  // Registered after the drawing, so a handler meets parts that are already filled.
  auto events = app::GameEventManager::Instance();
  events->Register(Events::ClanFight_Update_Point, Bind(this, &View::OnPointUpdate));
  events->Register(Events::ClanFight_Update_AllianceMsg, Bind(this, &View::OnAllianceMsg));
  events->Register(Events::ClanFight_Update_AwardState, Bind(this, &View::OnAwardState));
}

void ClanFightClanView::_OnDestroy() {
  // Must list the same event and method pairs as _OnStart. The manager may be gone before the
  // screen is, so it is asked for only while it exists.
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(Events::ClanFight_Update_Point, Bind(this, &View::OnPointUpdate));
    events->UnRegister(Events::ClanFight_Update_AllianceMsg, Bind(this, &View::OnAllianceMsg));
    events->UnRegister(Events::ClanFight_Update_AwardState, Bind(this, &View::OnAwardState));
  }
  VTSceneViewerNoneResponse::_OnDestroy();
}

// The shared reward cells, shown as a package, without a tip on a click.
void ClanFightClanView::FillAwards() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(AwardParent)) return;
  // The cells come back through a callback, which therefore checks both the screen and the cells
  // before using them. The awards are read inside it, so the list shown is the one the controller
  // holds when the cells arrive.
  ui::ViewUtils::LoadAwards(Ref<engine::Transform>(table->GetEngineElementTransform(AwardParent)),
                            loading,
                            [self = Ref<View>(this)](const Ref<ui::ResourcePrefabControl>& cells) {
                              if (!self || !cells) return;
                              self->items = cells;
                              cells->Build(ClanFightCtrl::Instance()->Awards);
                            });
}

void ClanFightClanView::BuildMiniature() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Hidden first: the marker is handed to MarkOwnPoint only if the player's own point is among the
  // controller's points and has a cell here.
  if (table->Exist(MyPointMarker)) VTRefDataBaseExtension::SetVisible(*table, MyPointMarker, false);
  const int32_t myPoint =
      state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::clanFightMyPointId);
  for (const auto& [pointId, point] : ClanFightCtrl::Instance()->Points()) {
    // The element id is the point id added to FirstPointCell. A point the scene has no cell for is
    // skipped.
    const int id = FirstPointCell + pointId;
    if (!point || !table->Exist(id)) continue;
    Ref<ClanFightMapItem> cell = table->GetEngineElement<ClanFightMapItem>(id);
    if (!cell) continue;
    // The cell gets its record as well as its look. No press handler is bound here, so this method
    // adds no action to the points.
    cell->SetVTThriftData(point);
    PaintCell(*cell, *point);
    if (pointId == myPoint) {
      overview_parts::MarkOwnPoint(*table, MyPointMarker, MyPointName, cell->GetTransform(),
                                   *point);
    }
  }
}

Ptr<app::OutEventParam> ClanFightClanView::OnPointUpdate(const Ptr<app::InputEventParam>& param) {
  auto point = param ? param->GetParam<Ptr<ClanFightPointResponse>>(0) : nullptr;
  Ref<core::IVTRefData> table = RefData();
  if (!point || !table) return nullptr;
  const int id = FirstPointCell + point->Point_id();
  // A point without a cell is still a change of ownership, so the counts below are rewritten in
  // either case.
  if (table->Exist(id)) {
    if (Ref<ClanFightMapItem> cell = table->GetEngineElement<ClanFightMapItem>(id)) {
      cell->SetVTThriftData(point);
      PaintCell(*cell, *point);
    }
  }
  overview_parts::WriteCounts(*table, CountsLabel, OwnCountLabel);
  return nullptr;
}

Ptr<app::OutEventParam> ClanFightClanView::OnAllianceMsg(const Ptr<app::InputEventParam>& param) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(AllianceLabel)) {
    // An event without a parameter empties the label instead of keeping the former message.
    VTRefDataExtension::SetText(*table, AllianceLabel,
                                param ? param->GetParam<std::string>(0) : std::string());
  }
  return nullptr;
}

Ptr<app::OutEventParam> ClanFightClanView::OnAwardState(const Ptr<app::InputEventParam>& param) {
  Ref<core::IVTRefData> table = RefData();
  // The new state comes from the event itself, not from the controller as in _OnStart. Without a
  // parameter the button keeps its state.
  if (table && param)
    overview_parts::SetAwardButton(*table, AwardButton, param->GetParam<int8_t>(0));
  return nullptr;
}

void ClanFightClanView::_OnFunction(int keyEvent) {
  // Claiming only sends the request; the button is redrawn when the award state event reaches
  // OnAwardState. Keys not listed here are ignored.
  switch (keyEvent) {
    case CloseKey: return OnBack();
    case AwardKey: return alliance::SendClanFight(alliance::ClaimAwardReq);
    case MyPointKey: return overview_parts::GotoOwnPoint();
    case AlliancesKey: return overview_parts::OpenAlliances();
    default: break;
  }
}

void ClanFightClanView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanFightClanView>(ui::DescribeScreen<ClanFightClanView>);
}

}  // namespace vt::clan
