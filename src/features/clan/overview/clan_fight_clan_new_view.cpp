/*
 * Runs the clan overview screen from two sources: the war state held by the clan-fight controller,
 * and a forces list that arrives as the screen's own record. _OnStart draws the war side and
 * subscribes to controller events, whose handlers redraw just the parts they concern. _OnInit
 * takes the forces answers: a list rebuilds the rows and bindData, an update is merged into the
 * records kept there. ApplyForces then carries a record onto its row, the map cells and at most
 * one overlay. Presses on a row, a map cell or a marker end in OnForcesItemPress, which finds the
 * record through bindData.
 */
#include "features/clan/overview/clan_fight_clan_new_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/helpers/color_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/clan/overview/alliance_rules.h"
#include "features/clan/overview/overview_parts.h"
#include "features/clan/sponsor/sponsor_opener.h"
#include "features/clan_fight/map/clan_fight_map_item.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/item/resource.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/tips/item_description_tip.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::clan {
namespace {

namespace Events = app::GameEventConst;
using clan_fight::ClanFightCtrl;
using clan_fight::ClanFightMapItem;
using core::VTRefDataBaseExtension;
using messages::ClanFightForces;
using messages::ClanFightPointResponse;
using messages::PlayerAttribute;
using ui::VTRefDataExtension;
using View = ClanFightClanNewView;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

int32_t Attribute(PlayerAttribute attribute) {
  return state::PlayerMgr::Instance()->GetAttributeI32(attribute);
}

// An owner's fill: six or eight hex digits; an empty text is no colour at all.
glm::vec4 FillColour(const std::string& hex) {
  if (hex.empty()) return glm::vec4(0);
  return app::Utils::ParseColor(hex);
}

// Parts are optional: a table that lacks the element is left as it is, so callers can name a part
// without checking for it first.
void ShowPart(core::IVTRefData& table, int id, bool visible) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, visible);
}

// Null comes back only for a null table. ApplyForces uses the result unchecked, so it has to test
// the table beforehand.
engine::Transform* TransformOf(const Ref<core::IVTRefData>& table) {
  return table ? &table->Object().GetTransform() : nullptr;
}

// Destroys the whole scene object behind the table, not just the table component. The map entry
// that held it is the caller's to drop, as RemoveOverlay does.
void DestroyOverlay(const Ref<core::IVTRefData>& overlay) {
  if (overlay) overlay->Object().Scene().Destroy(Ref<engine::SceneObject>(&overlay->Object()));
}

// The number a flag's sprite is named by, or nothing for a name that is no number.
std::optional<int32_t> SpriteNumber(core::IVTRefData& cell) {
  if (!cell.Exist(View::CellFlag)) return std::nullopt;
  const std::string* name = VTRefDataExtension::GetSpriteName(cell, View::CellFlag);
  return name ? TryParseInt32(*name) : std::nullopt;
}

}  // namespace

// ---- The war ----

void ClanFightClanNewView::_OnStart() {
  VTSceneViewer::_OnStart();
  FillAwards();
  SetAwardState(ClanFightCtrl::Instance()->AwardState);
  BuildMiniature();
  ShowCounts();
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(AllianceLabel)) {
    VTRefDataExtension::SetText(*table, AllianceLabel,
                                ClanFightCtrl::Instance()->AllianceMsg.Str());
  }
  // Passing true also records which clan each node stands for. AllianceAction depends on that
  // mapping and ignores a node without an entry.
  FillClanNodes(true);
  // Subscribing comes last, so a handler meets a war side that has already been drawn from the
  // controller's present state.
  auto events = app::GameEventManager::Instance();
  events->Register(Events::ClanFight_Update_Point, Bind(this, &View::OnPointUpdate));
  events->Register(Events::ClanFight_Update_AllianceMsg, Bind(this, &View::OnAllianceMsg));
  events->Register(Events::ClanFight_Update_AwardState, Bind(this, &View::OnAwardState));
  events->Register(Events::ClanFight_Update_Alliance, Bind(this, &View::OnAlliance));
}

void ClanFightClanNewView::_OnDestroy() {
  // These pairs must mirror the ones registered in _OnStart: a handler added there needs its line
  // here too. The manager is asked for only while it exists, as it may be gone before the screen
  // is.
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(Events::ClanFight_Update_Point, Bind(this, &View::OnPointUpdate));
    events->UnRegister(Events::ClanFight_Update_AllianceMsg, Bind(this, &View::OnAllianceMsg));
    events->UnRegister(Events::ClanFight_Update_AwardState, Bind(this, &View::OnAwardState));
    events->UnRegister(Events::ClanFight_Update_Alliance, Bind(this, &View::OnAlliance));
  }
  VTSceneViewer::_OnDestroy();
}

void ClanFightClanNewView::FillAwards() {
  const List<Ptr<messages::VTQ_ResourceResponse>>& awards = ClanFightCtrl::Instance()->Awards;
  if (!awards || awards.Empty()) return;
  VTRefDataExtension::UpdateListRef<ui::ItemCellView, Ptr<messages::VTQ_ResourceResponse>>(
      *this, AwardParent, AwardTemplate, items, awards,
      [](ui::ItemCellView& cell, const Ptr<messages::VTQ_ResourceResponse>& award) {
        cell.SetMode(ui::ItemCellView::Mode::Package);
        // The handler captures nothing and reads the award from the tapped cell, so it follows
        // whatever the cell holds at that moment and does not depend on this screen.
        cell.SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>([](Ref<ui::ItemCellView> tapped) {
          if (tapped && tapped->Response()) {
            resources::DialogMgr::Instance()->SetItemData(
                tapped->Response(), resources::ItemDescriptionTip::kComponent, "");
          }
        }));
        cell.SetData(award);
      },
      nullptr, nullptr, true);
}

void ClanFightClanNewView::SetAwardState(int8_t state) {
  if (Ref<core::IVTRefData> table = RefData()) {
    overview_parts::SetAwardButton(*table, AwardButton, state);
  }
}

// Map cells are found by arithmetic on the element id: point 7 is element 100 + 7 = 107. Clan
// nodes start at 500, so point ids have to stay below 400. The result is null when the screen has
// no table or the scene has no cell for the point, and callers must check for that.
Ref<ClanFightMapItem> ClanFightClanNewView::Cell(int32_t pointId) {
  Ref<core::IVTRefData> table = RefData();
  const int id = FirstPointCell + pointId;
  if (!table || !table->Exist(id)) return nullptr;
  return table->GetEngineElement<ClanFightMapItem>(id);
}

void ClanFightClanNewView::PaintCell(ClanFightMapItem& cell, const ClanFightPointResponse& p) {
  Ref<core::IVTRefData> parts = cell.RefData();
  if (!parts) return;
  overview_parts::NamePoint(*parts, ClanFightMapItem::NameLabel, p);
  if (!parts->Exist(ClanFightMapItem::Body)) return;
  VTRefDataExtension::SetColor(*parts, ClanFightMapItem::Body, FillColour(p.PointColor().Str()));
  // Alpha is set after the colour because the colour brings an alpha of its own. Owner 0 gives
  // alpha 0, so a free point shows no fill whatever its colour text says.
  VTRefDataExtension::SetAlpha(*parts, ClanFightMapItem::Body, p.Clan_id() != 0 ? 1.0f : 0.0f);
}

// Joins each point the controller knows to its cell: record, look and press handler. CanResponse
// is not touched here; OnPointUpdate and the forces methods decide it.
void ClanFightClanNewView::BuildMiniature() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Hidden up front, because the loop hands the marker to MarkOwnPoint only when it meets the
  // player's own point and that point has a cell.
  ShowPart(*table, MyPointMarker, false);
  const int32_t myPoint = Attribute(PlayerAttribute::clanFightMyPointId);
  for (const auto& [pointId, point] : ClanFightCtrl::Instance()->Points()) {
    Ref<ClanFightMapItem> cell = Cell(pointId);
    if (!cell || !point) continue;
    cell->SetVTThriftData(point);
    PaintCell(*cell, *point);
    cell->BindButtonCallBack(Bind(this, &View::MapTileItemClick));
    if (pointId == myPoint) {
      overview_parts::MarkOwnPoint(*table, MyPointMarker, MyPointName, cell->GetTransform(),
                                   *point);
    }
  }
}

void ClanFightClanNewView::ShowCounts() {
  if (Ref<core::IVTRefData> table = RefData()) {
    overview_parts::WriteCounts(*table, CountsLabel, OwnCountLabel);
  }
}

// A player without a clan has no alliance to manage: the nodes stay hidden.
void ClanFightClanNewView::FillClanNodes(bool remap) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int32_t own = alliance::OwnClan();
  if (own == 0) {
    for (int node : {int{FirstClanNode}, FirstClanNode + 1}) ShowPart(*table, node, false);
    return;
  }
  Map<int32_t, int32_t> flags = app::ConstDict::Instance()->GetI32Dict(kFlagDict);
  if (!flags) return;
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  int n = 0;
  for (const auto& [clan, flag] : flags) {
    // Entry 0 is no clan and the player's own clan needs no node, so neither uses up a node
    // number.
    if (clan == 0 || clan == own) continue;
    // The counter moves on even when the node turns out to be absent, so the numbering depends on
    // the dictionary alone. With clans 1, 2 and 3 in that order and own clan 2, clan 1 gets node
    // 500 and clan 3 gets node 501.
    const int nodeId = FirstClanNode + n++;
    if (!table->Exist(nodeId)) continue;
    Ref<core::IVTRefData> node = table->GetEngineElement<core::IVTRefData>(nodeId);
    if (!node) continue;
    ShowPart(*table, nodeId, true);
    VTRefDataExtension::SetSpriteName(*node, NodeFlag, flag);
    if (node->Exist(NodeName))
      VTRefDataExtension::SetText(*node, NodeName, alliance::ClanName(clan));
    std::string label;
    const bool related = ctrl->AllianceClanId == clan;
    if (related && ctrl->AllianceState == alliance::RelationPending) label = Text(kPendingText);
    if (related && ctrl->AllianceState == alliance::AllianceInForce) label = Text(kInForceText);
    // The proposal part and the relation part are shown as opposites, and AllianceAction later
    // reads the choice back from the node. A relation that has neither text still shows its part,
    // with just the label hidden.
    const bool relationShown = related && ctrl->AllianceState != alliance::NoRelation;
    ShowPart(*node, NodeProposal, !relationShown);
    ShowPart(*node, NodeRelationPart, relationShown);
    if (node->Exist(NodeRelation)) VTRefDataExtension::SetText(*node, NodeRelation, label);
    ShowPart(*node, NodeRelation, !label.empty());
    // A change of relation does not alter which clan a node stands for, so OnAlliance passes false
    // and leaves the mapping alone.
    if (remap) _clanMapping.Set(nodeId, clan);
  }
}

void ClanFightClanNewView::AllianceAction(int key) {
  // Alliance actions are limited to cabinet seat 1. Anyone else gets a hint, and the method ends
  // before a request is made.
  if (Attribute(PlayerAttribute::cabinet) != kAllianceCabinetSeat) {
    return resources::DialogMgr::Instance()->AddHint(Text(kNotCabinetText), 0, 0, false, 0, 0);
  }
  Ref<core::IVTRefData> table = RefData();
  // The key is at once the button's event, the node's element id and the mapping's key: 500 is
  // FirstNodeKey as well as FirstClanNode. These numbers must change together.
  if (!table || !table->Exist(key) || !_clanMapping.ContainsKey(key)) return;
  Ref<core::IVTRefData> node = table->GetEngineElement<core::IVTRefData>(key);
  if (!node) return;
  const int32_t target = _clanMapping.Get(key);
  auto shown = [&node](int part) {
    return node->Exist(part) && node->GetEngineElementSceneObject(part)->ActiveSelf();
  };
  // What the node shows picks the request: Act gets false from a visible proposal part and true
  // from a visible relation part. The action therefore matches the button the player saw. With
  // neither part visible nothing happens.
  if (shown(NodeProposal)) return alliance::Act(target, false);
  if (shown(NodeRelationPart)) return alliance::Act(target, true);
}

Ptr<app::OutEventParam> ClanFightClanNewView::OnPointUpdate(
    const Ptr<app::InputEventParam>& param) {
  auto point = param ? param->GetParam<Ptr<ClanFightPointResponse>>(0) : nullptr;
  if (!point) return nullptr;
  // Owners 1 to 3 are the clans, so a point of owner 3 does not respond while one of owner 4 does;
  // a free point, owner 0, does not respond either. A point without a cell still gets the counts
  // rewritten below.
  if (Ref<ClanFightMapItem> cell = Cell(point->Point_id())) {
    // A point held by a forces leads to that forces; the others are the clans'.
    cell->CanResponse = point->Clan_id() > 3;
    cell->SetVTThriftData(point);
    PaintCell(*cell, *point);
  }
  ShowCounts();
  return nullptr;
}

Ptr<app::OutEventParam> ClanFightClanNewView::OnAllianceMsg(
    const Ptr<app::InputEventParam>& param) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(AllianceLabel)) {
    // An event without a parameter clears the label, whereas OnAwardState leaves its button alone
    // in that case.
    VTRefDataExtension::SetText(*table, AllianceLabel,
                                param ? param->GetParam<std::string>(0) : std::string());
  }
  FillClanNodes(true);
  return nullptr;
}

Ptr<app::OutEventParam> ClanFightClanNewView::OnAwardState(const Ptr<app::InputEventParam>& param) {
  if (param) SetAwardState(param->GetParam<int8_t>(0));
  return nullptr;
}

Ptr<app::OutEventParam> ClanFightClanNewView::OnAlliance(const Ptr<app::InputEventParam>&) {
  FillClanNodes(false);
  return nullptr;
}

void ClanFightClanNewView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CloseKey: return OnBack();
    case AwardKey: return alliance::SendClanFight(alliance::ClaimAwardReq);
    case MyPointKey: return overview_parts::GotoOwnPoint();
    case AlliancesKey: return overview_parts::OpenAlliances();
    case FirstNodeKey:
    case SecondNodeKey: return AllianceAction(keyEvent);
    // Filter receives the key itself, because for the two flag keys the key is also the sprite
    // number a row has to carry.
    case ShowAllKey:
    case ShowOthersKey:
    case FirstFlagKey:
    case SecondFlagKey: return Filter(keyEvent);
    default: break;
  }
}

// ---- The forces ----

void ClanFightClanNewView::_OnInit() {
  const Ptr<messages::VTQ_ClanFightNewResponse>& answer = VTThriftData();
  // A record without forces is ignored and the rows on screen stay as they are.
  if (!answer || !answer->ClanFightForcesList() || answer->ClanFightForcesList().Empty()) return;
  switch (answer->RespType()) {
    case ForcesListAnswer: return BuildForces(answer->ClanFightForcesList());
    case ForcesUpdateAnswer: return UpdateForces(answer->ClanFightForcesList());
    default: break;
  }
}

// bindData is the one link between a row and its forces. Null means the cell is not bound; Filter
// then skips the row and a press does nothing.
Ptr<ClanFightForces> ClanFightClanNewView::RecordOf(const Ref<ui::EmptyItem>& cell) const {
  for (const auto& [item, record] : bindData) {
    if (item == cell) return record;
  }
  return nullptr;
}

void ClanFightClanNewView::BuildForces(const List<Ptr<ClanFightForces>>& list) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Cleared first because the row callback appends. Old pairs would otherwise tie rows to records
  // they no longer show.
  bindData.clear();
  VTRefDataExtension::UpdateListRef<ui::EmptyItem, Ptr<ClanFightForces>>(
      *table, ForcesGrid, ForcesTemplate, forcesItems, list,
      [this](ui::EmptyItem& cell, const Ptr<ClanFightForces>& forces) {
        // A row with a null record stays unbound, so presses and filters pass it over.
        if (!forces) return;
        cell.SetAction(Bind(this, &View::OnForcesItemPress));
        cell.Index = forces->State();
        bindData.emplace_back(Ref<ui::EmptyItem>(&cell), forces);
        // The id is offset by the forces' own: forces 7 gets 681299900 + 7 = 681299907.
        cell.SetTriggerFunctionID(kForcesGuideBase + forces->Id());
        ApplyForces(cell, *forces);
      },
      [this] {
        // The opener's choice is pressed once; a later list does not open the screen again.
        if (!SelectForceId) return;
        // The choice is copied and cleared before the press. PressForcesOf searches bindData, so
        // this must not run before the rows are bound.
        const int32_t wanted = *SelectForceId;
        SelectForceId.reset();
        PressForcesOf(wanted);
      },
      nullptr, true);
}

void ClanFightClanNewView::UpdateForces(const List<Ptr<ClanFightForces>>& list) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A separate pass switches off the points named in the update before any record is applied,
  // since ApplyForces switches on the points a forces holds. In a single loop, a later entry
  // naming point 5 could switch it off just after an earlier entry had switched it on.
  for (const Ptr<ClanFightForces>& forces : list) {
    if (!forces) continue;
    if (Ref<ClanFightMapItem> cell = Cell(forces->Point_id())) cell->CanResponse = false;
  }
  for (const Ptr<ClanFightForces>& update : list) {
    if (!update) continue;
    auto bound = std::find_if(bindData.begin(), bindData.end(), [&update](const auto& entry) {
      return entry.second && entry.second->Id() == update->Id();
    });
    // An update changes rows that are already bound; one for an unknown id is dropped and adds no
    // row.
    if (bound == bindData.end()) continue;
    Ref<ui::EmptyItem> cell = bound->first;
    Ptr<ClanFightForces> kept = bound->second;
    const messages::ClanFightForces& u = *update;
    // Updates are partial, so only fields marked as set overwrite the kept record: a message with
    // just troops_num and state leaves the name and colour alone. A field added to the message
    // needs its own line here, or its updates will not reach the record.
    if (u.__isset.forcesName) kept->SetForcesName(u.ForcesName());
    if (u.__isset.point_id) kept->SetPoint_id(u.Point_id());
    if (u.__isset.point_id_list) kept->SetPoint_id_list(u.Point_id_list());
    if (u.__isset.troops_num) kept->SetTroops_num(u.Troops_num());
    if (u.__isset.state) kept->SetState(u.State());
    if (u.__isset.flag_icon_id) kept->SetFlag_icon_id(u.Flag_icon_id());
    if (u.__isset.show) kept->SetShow(u.Show());
    if (u.__isset.map_x) kept->SetMap_x(u.Map_x());
    if (u.__isset.map_y) kept->SetMap_y(u.Map_y());
    if (u.__isset.pointColor) kept->SetPointColor(u.PointColor());
    if (u.__isset.flag_name) kept->SetFlag_name(u.Flag_name());
    if (u.__isset.forcesDesc) kept->SetForcesDesc(u.ForcesDesc());
    if (u.__isset.point_num) kept->SetPoint_num(u.Point_num());
    if (u.__isset.relationship_num) kept->SetRelationship_num(u.Relationship_num());
    if (u.__isset.troops_quantity) kept->SetTroops_quantity(u.Troops_quantity());
    if (u.__isset.max_troops_num) kept->SetMax_troops_num(u.Max_troops_num());
    if (u.__isset.starLvl) kept->SetStarLvl(u.StarLvl());
    if (u.__isset.forcesTargetDesc) kept->SetForcesTargetDesc(u.ForcesTargetDesc());
    if (u.__isset.attank_point_id_list) kept->SetAttank_point_id_list(u.Attank_point_id_list());
    if (u.__isset.strength) kept->SetStrength(u.Strength());
    if (u.__isset.max_strength) kept->SetMax_strength(u.Max_strength());
    if (u.__isset.starLvlDesc) kept->SetStarLvlDesc(u.StarLvlDesc());
    // Tested on the message, not on the merged record, so the row goes only when this very update
    // carries state Gone.
    const bool gone = u.__isset.state && u.State() == Gone;
    // The row is hidden before the grid is laid out again, so the layout need not wait for the
    // object to be destroyed further down.
    if (gone && cell) {
      cell->Object().SetActive(false);
      VTRefDataExtension::Reposition(*table, ForcesGrid, true, true);
    }
    // Also needed for a forces that is gone, because the Gone case in ApplyForces is what removes
    // its overlays from the miniature.
    if (cell) ApplyForces(*cell, *kept);
    UpdateSponsorScreen(kept);
    if (!gone) continue;
    // The iterator is used here for the last time, so nothing between the search and this line may
    // change bindData. The copied cell reference outlives the erase and serves the two lines
    // below.
    bindData.erase(bound);
    // Dropped from the row list as well, so that Filter does not go on to touch a destroyed row.
    std::erase(forcesItems, cell);
    if (cell) cell->Object().Scene().Destroy(Ref<engine::SceneObject>(&cell->Object()));
  }
}

void ClanFightClanNewView::RemoveOverlay(Map<int32_t, Ref<core::IVTRefData>>& overlays,
                                         int32_t forcesId) {
  // The entry is removed along with the object. ApplyForces takes a live entry as an overlay it
  // can reuse, so the map must not keep one that has been destroyed.
  if (!overlays.ContainsKey(forcesId)) return;
  DestroyOverlay(overlays.Get(forcesId));
  overlays.Remove(forcesId);
}

// Writes one record to its row, then lets the state choose the overlay: a name label amid the held
// points, a tile marker at the camp, or none. Each branch removes the other kind first, so a
// forces that changes state does not leave its former overlay behind.
void ClanFightClanNewView::ApplyForces(ui::EmptyItem& cell, const ClanFightForces& forces) {
  Ref<core::IVTRefData> table = RefData();
  Ref<core::IVTRefData> parts = cell.RefData();
  if (!table || !parts) return;
  if (forces.__isset.forcesName) {
    VTRefDataExtension::SetText(*parts, CellName, forces.ForcesName().Str());
  }
  if (forces.__isset.troops_quantity) {
    VTRefDataExtension::SetText(*parts, CellTroops, std::to_string(forces.Troops_quantity()));
  }
  // A forces that holds points has its flag tinted in its point colour; one that holds none gets
  // its flag sprite instead. A null list counts as holding none.
  const bool holds = forces.Point_id_list() && !forces.Point_id_list().Empty();
  ShowPart(*parts, CellHoldsPoints, holds);
  if (holds) {
    VTRefDataExtension::SetColor(*parts, CellFlag,
                                 app::ColorDict::GetColor(forces.PointColor().Str()));
  } else if (forces.__isset.flag_icon_id) {
    VTRefDataExtension::SetSpriteName(*parts, CellFlag, forces.Flag_icon_id());
  }
  // The row is finished by now. Without a known state no overlay can be chosen, so those on the
  // miniature stay as they are.
  if (!forces.__isset.state || forces.State() > Gone) return;
  const int32_t id = forces.Id();
  switch (forces.State()) {
    case Dormant:
    case Retired:
    case Gone:
      RemoveOverlay(nameItems, id);
      RemoveOverlay(tileItems, id);
      return;
    case Holding:
    case Advancing: {
      RemoveOverlay(tileItems, id);
      glm::dvec3 sum(0);
      int placed = 0;
      bool anyPoint = false;
      // Held points are read from the controller by owner id and not from the record's own point
      // list, so the result is as current as the controller's points.
      for (const auto& [pointId, point] : ClanFightCtrl::Instance()->Points()) {
        if (!point || point->Clan_id() != id) continue;
        anyPoint = true;
        Ref<ClanFightMapItem> mapCell = Cell(pointId);
        if (!mapCell) continue;
        if (Ref<core::IVTRefData> look = mapCell->RefData();
            look && look->Exist(ClanFightMapItem::Body)) {
          VTRefDataExtension::SetColor(*look, ClanFightMapItem::Body,
                                       app::ColorDict::GetColor(forces.PointColor().Str()));
        }
        mapCell->CanResponse = true;
        // Only a cell drawn with its plate places the name: one without stands nowhere seen.
        Ref<core::IVTRefData> drawn = mapCell->RefData();
        if (!drawn || !drawn->Exist(ClanFightMapItem::Body) ||
            !drawn->GetEngineElement<ui::UIWidget>(ClanFightMapItem::Body)) {
          continue;
        }
        // Local positions are summed and later set as the label's local position, so the label
        // lands among the cells only if their parent and OverlayParent share one frame.
        sum += mapCell->GetTransform().LocalPosition();
        ++placed;
      }
      // This also protects the division below from a zero count. With cells at (10, 20) and (30,
      // 40) the sum is (40, 60), and the label goes to (20, 30).
      if (!anyPoint || placed == 0) return;
      const glm::dvec3 centre = sum / static_cast<double>(placed);
      // One label per forces: an existing one is moved to the new centre instead of being created
      // a second time.
      if (nameItems.ContainsKey(id) && nameItems.Get(id)) {
        TransformOf(nameItems.Get(id))->SetLocalPosition(centre);
        return;
      }
      Ref<core::IVTRefData> label = VTRefDataBaseExtension::Instantiate<core::IVTRefData>(
          *table, OverlayParent, NameTemplate);
      if (!label) return;
      label->Object().SetActive(true);
      VTRefDataExtension::SetText(*label, LabelName, forces.ForcesName().Str());
      TransformOf(label)->SetLocalPosition(centre);
      nameItems.Set(id, label);
      return;
    }
    case Camped: {
      RemoveOverlay(nameItems, id);
      const glm::dvec3 at(forces.Map_x(), forces.Map_y(), 0);
      if (tileItems.ContainsKey(id) && tileItems.Get(id)) {
        Ref<core::IVTRefData> marker = tileItems.Get(id);
        if (forces.__isset.forcesName) {
          VTRefDataExtension::SetText(*marker, TileName, forces.ForcesName().Str());
        }
        // Both coordinates must be set; otherwise the marker keeps its place and is not moved to a
        // half-known position.
        if (forces.__isset.map_x && forces.__isset.map_y) TransformOf(marker)->SetLocalPosition(at);
        return;
      }
      Ref<core::IVTRefData> marker = VTRefDataBaseExtension::Instantiate<core::IVTRefData>(
          *table, OverlayParent, TileTemplate);
      if (!marker) return;
      marker->Object().SetActive(true);
      if (Ref<ui::EmptyItem> press = marker->Object().GetComponent<ui::EmptyItem>()) {
        press->SetAction(Bind(this, &View::OnPressFlagItem));
      }
      VTRefDataExtension::SetText(*marker, TileName, forces.ForcesName().Str());
      TransformOf(marker)->SetLocalPosition(at);
      tileItems.Set(id, marker);
      return;
    }
    default: break;
  }
}

void ClanFightClanNewView::Filter(int keyEvent) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The order is installed once, on the first press of the show-all key. Rows sort by Index, the
  // state they were built with: Index 1 comes before Index 3, and equal values count as a tie.
  if (keyEvent == ShowAllKey && !customSorted) {
    customSorted = true;
    VTRefDataExtension::SetCustomSort(
        *table, ForcesGrid,
        Unbound<int(engine::Transform&, engine::Transform&)>(
            [](engine::Transform& a, engine::Transform& b) {
              Ref<ui::EmptyItem> left = a.Object().GetComponent<ui::EmptyItem>();
              Ref<ui::EmptyItem> right = b.Object().GetComponent<ui::EmptyItem>();
              if (!left || !right || left->Index == right->Index) return 0;
              return left->Index < right->Index ? -1 : 1;
            }));
  }
  std::vector<int32_t> excluded;
  if (keyEvent == ShowOthersKey) {
    for (int button : {FirstFlagFilter, SecondFlagFilter}) {
      if (!table->Exist(button)) continue;
      if (Ref<ui::VTUIEventTrigger> trigger =
              table->GetEngineElement<ui::VTUIEventTrigger>(button)) {
        // A tab made from the template's key shorthand carries its flag as that key.
        const int flag = trigger->GetEventArg();
        // The event argument wins when it is not 0; otherwise the trigger's key stands for the
        // flag. Either way the value is a sprite number, comparable with the rows below.
        excluded.push_back(flag != 0 ? flag : trigger->key);
      }
    }
  }
  bool anyShown = false;
  for (const Ref<ui::EmptyItem>& cell : forcesItems) {
    // Rows without a record keep their present visibility and do not count as shown.
    if (!cell || !RecordOf(cell)) continue;
    Ref<core::IVTRefData> parts = cell->RefData();
    const std::optional<int32_t> sprite = parts ? SpriteNumber(*parts) : std::nullopt;
    bool visible = true;
    if (keyEvent == ShowOthersKey) {
      // A row whose flag has no numeric sprite name passes as one of the others, yet under a
      // single flag's filter below it is hidden.
      visible = !sprite || std::find(excluded.begin(), excluded.end(), *sprite) == excluded.end();
    } else if (keyEvent != ShowAllKey) {
      visible = sprite && *sprite == keyEvent;
    }
    cell->Object().SetActive(visible);
    anyShown = anyShown || visible;
  }
  // A filter that leaves nothing says so, in place of a blank list.
  ShowPart(*table, ForcesEmptyLabel, !anyShown);
  // Laid out only after every row has its new visibility. The scroll panel follows, since the
  // length of the list may have changed.
  VTRefDataExtension::Reposition(*table, ForcesGrid, true, true);
  if (table->Exist(ForcesScroll)) VTRefDataExtension::RepositionUIPanel(*table, ForcesScroll);
}

// Stops at the first match and does nothing for an unknown id, so callers may pass an owner id
// that is no forces at all.
void ClanFightClanNewView::PressForcesOf(int32_t forcesId) {
  for (const auto& [cell, record] : bindData) {
    if (record && record->Id() == forcesId) return OnForcesItemPress(cell);
  }
}

void ClanFightClanNewView::MapTileItemClick(Ref<ClanFightMapItem> cell) {
  if (!cell || !cell->VTThriftData()) return;
  // The point's owner id is used as a forces id: a point of owner 7 opens forces 7, while one held
  // by a clan finds no row unless a forces bears the same id.
  PressForcesOf(cell->VTThriftData()->Clan_id());
}

void ClanFightClanNewView::OnPressFlagItem(Ref<ui::EmptyItem> marker) {
  if (!marker) return;
  for (const auto& [forcesId, overlay] : tileItems) {
    // The map holds the marker's table while the press delivers its EmptyItem, two components on
    // one object, so the scene objects are compared instead.
    if (overlay && &overlay->Object() == &marker->Object()) return PressForcesOf(forcesId);
  }
}

void ClanFightClanNewView::OnForcesItemPress(Ref<ui::EmptyItem> cell) {
  Ptr<ClanFightForces> record = RecordOf(cell);
  if (!record) return;
  // ClickBtnId is passed on as it is, empty if the opener set none. Unlike SelectForceId it is
  // kept for later presses.
  OpenSponsorScreen(record, ClickBtnId);
}

void ClanFightClanNewView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanFightClanNewView>(ui::DescribeScreen<ClanFightClanNewView>);
}

}  // namespace vt::clan
