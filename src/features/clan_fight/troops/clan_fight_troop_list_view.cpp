/*
 * Draws clan fight troops as rows of cells and turns the player's picks into requests. The style
 * is set once, before the point id, and decides the titles, buttons, requests and events. Troops
 * arrive by event, are sorted, cut into rows and passed down from list to row to cell, with style
 * and parent handed on before the data. Picks travel back up as events: a cell announces its
 * selection, the list keeps the picked cells, and confirming gathers their troop ids for a
 * callback or the server.
 */
#include "features/clan_fight/troops/clan_fight_troop_list_view.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/helpers/color_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/controller/clan_fight_kinds.h"
#include "features/clan_fight/controller/clan_fight_screens.h"
#include "features/clan_fight/controller/clan_fight_texts.h"
#include "features/clan_fight/formation/clan_fight_embattle_menu_item.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "net/request_factory.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/guide/guide_manager.h"
#include "resources/guide/help_viewer.h"
#include "resources/screens/scene_mgr.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"
#include "ui/framework/screens/vt_ui_background.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/ui_camera.h"

namespace vt::clan_fight {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanFightTroopsResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;
using Style = ClanFightTroopListStyle;
using Troops = List<Ptr<ClanFightTroopsResponse>>;
namespace Events = app::GameEventConst;

constexpr int32_t kHiddenPowerCategories = 10416;
constexpr int32_t kStateTexts = 22833;
constexpr int32_t kUnknownGeneral = 26003;
constexpr int64_t kPowerThreshold = 99999;
// Troop states: destroyed, and the two a troop may be sent in.
constexpr int8_t kDeadState = 2;
constexpr int8_t kFreeState = 3;
constexpr int8_t kIdleState = kTroopWithoutPoint;
// Besides the destroyed state, the one state whose text a cell shows; the state number itself is
// the key into kStateTexts.
constexpr int8_t kShowsTextState = 6;
// The groups a list shows first: the special categories, then the plain ones by category.
constexpr int32_t kSpecialFirst = 501;
// Both ends of a category range count as inside it, so this group holds exactly 501 and 502.
constexpr int32_t kSpecialLast = 502;
constexpr int32_t kPlainFirst = 1;
constexpr int32_t kPlainLast = 5;
// The values are keys into kRelationColours, the dictionary that also colours a point's name by
// its clan type.
enum NameColour { OwnColour = 1, OtherColour = 3 };
// The texts of dictionary 22703 by their key.
enum Text : int32_t {
  SendText = 0,
  ClanInConfirmText = 1,
  DispatchText = 2,
  ClanInReviveText = 3,
  SimpleConfirmText = 4,
  SelfTitleText = 10,
  OtherTitleText = 11,
  EmptyText = 12,
  NonePickedText = 13,
  ReviveHintText = 14,
  GoToText = 20,
  ReviveCellText = 21,
  ReviveText = 22,
};

std::string DictText(int32_t key) {
  return app::ConstDict::Instance()->GetStringDictValue(ClanFightTroopListView::kTexts, key).Str();
}

// A request names either one troop in `troopId` or several in `troops`; callers here leave the
// other at its default. The remaining request fields are sent as null or zero.
void Send(int8_t reqType, int32_t pointId = 0, int32_t troopId = 0,
          List<int32_t> troops = nullptr) {
  net::RequestFactory::SendVTQ_ClanFightRequest(reqType, pointId, troopId, nullptr,
                                                std::move(troops), 0, 0, 0, 0, 0);
}

// Decides both whether a click or select-all may pick a troop and whether a troop on a point gets
// the away mark, so a change here alters both.
bool IsSendable(int8_t state) {
  return state == kIdleState || state == kFreeState;
}

// Keys 1 and 2 of the dictionary each name one category whose power stays hidden. A key that
// yields 0 is switched off; without the test against 0, a troop with category id 0 would match the
// missing entry and lose its power text.
bool HidesPower(const ClanFightTroopsResponse& troop) {
  Ptr<app::ConstDict> constants = app::ConstDict::Instance();
  const int32_t a = constants->GetI32DictValue(kHiddenPowerCategories, 1, 0);
  const int32_t b = constants->GetI32DictValue(kHiddenPowerCategories, 2, 0);
  return (a != 0 && troop.Category_id() == a) || (b != 0 && troop.Category_id() == b);
}

// The leader is the general on site 0 of the troop's formation as the controller holds it. A
// missing formation and an empty site 0 both give 0, which callers treat as no leader.
int32_t LeaderOf(int32_t troopId) {
  Map<int32_t, int32_t> sites = ClanFightCtrl::Instance()->GetEmbattle(troopId);
  return sites && sites.ContainsKey(0) ? sites.Get(0) : 0;
}

// Sorts keeping equal troops in the order they came.
template <class Before>
void StableSort(std::vector<Ptr<ClanFightTroopsResponse>>& items, Before before) {
  // Sorts positions instead of troops, because std::sort may reorder equal elements; the lower
  // position breaks a tie. Powers 5, 9, 5 sorted strongest first give the positions 1, 0, 2, so
  // the two fives keep their order. Every pointer in `items` must be non-null, since the
  // comparison dereferences them, and `before` must be a strict ordering that is false for equal
  // troops.
  std::vector<size_t> order(items.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (before(*items[a], *items[b])) return true;
    if (before(*items[b], *items[a])) return false;
    return a < b;
  });
  std::vector<Ptr<ClanFightTroopsResponse>> sorted;
  sorted.reserve(order.size());
  for (size_t i : order) sorted.push_back(items[i]);
  items = std::move(sorted);
}

// Moves the troops that `take` picks out of `rest`, ordered by `before`.
template <class Take, class Before>
void TakeGroup(std::vector<Ptr<ClanFightTroopsResponse>>& rest,
               std::vector<Ptr<ClanFightTroopsResponse>>& out, Take take, Before before) {
  std::vector<Ptr<ClanFightTroopsResponse>> group;
  std::vector<Ptr<ClanFightTroopsResponse>> kept;
  // Null entries fail the test and stay in `kept`, which keeps them away from the sort. Since
  // `rest` shrinks with each call, a troop lands in the first group that accepts it and cannot
  // appear twice.
  for (const auto& troop : rest) (troop && take(*troop) ? group : kept).push_back(troop);
  StableSort(group, before);
  out.insert(out.end(), group.begin(), group.end());
  rest = std::move(kept);
}

// Moves the troops whose category lies in `min` to `max` out of `rest`, by category.
void SortTroopsByCategory(std::vector<Ptr<ClanFightTroopsResponse>>& rest,
                          std::vector<Ptr<ClanFightTroopsResponse>>& out, int32_t min,
                          int32_t max) {
  // Troops of the same category compare as equal and so keep the order in which they came.
  TakeGroup(
      rest, out,
      [min, max](const ClanFightTroopsResponse& t) {
        return t.Category_id() >= min && t.Category_id() <= max;
      },
      [](const ClanFightTroopsResponse& a, const ClanFightTroopsResponse& b) {
        return a.Category_id() < b.Category_id();
      });
}

// Moves the troops in `state` that have a category out of `rest`, strongest first.
void SortTroopsByState(std::vector<Ptr<ClanFightTroopsResponse>>& rest,
                       std::vector<Ptr<ClanFightTroopsResponse>>& out, int8_t state) {
  // A troop with category id 0 or below is never taken here, whatever its state; it stays in
  // `rest` for the end of the list.
  TakeGroup(
      rest, out,
      [state](const ClanFightTroopsResponse& t) {
        return t.State() == state && t.Category_id() > 0;
      },
      [](const ClanFightTroopsResponse& a, const ClanFightTroopsResponse& b) {
        return a.Fighting() > b.Fighting();
      });
}

Troops ToList(const std::vector<Ptr<ClanFightTroopsResponse>>& items) {
  Troops list = Troops::Make();
  for (const auto& troop : items) list.Add(troop);
  return list;
}

}  // namespace

// ---- Cells ----

void ClanFightTroopItem::SetIsSelected(bool selected) {
  // The category mark doubles as the sign that a troop can be picked: while it is hidden, the call
  // changes nothing and announces nothing. _OnInit therefore has to settle the mark before it
  // resets the selection.
  Ref<core::IVTRefData> table = RefData();
  if (!table || !VTRefDataBaseExtension::GetVisible(*table, CategoryMark, true)) return;
  // The other two styles do not confirm from collected picks, so the cell only remembers the flag
  // and neither shows a mark nor tells the list.
  if (Style != Style::Self && Style != Style::ClanOut && Style != Style::PointLeaderOut) {
    isSelected = selected;
    return;
  }
  MarkSelected(selected);
  // The list adds or drops this cell in its picks on these events. The flag and mark are already
  // up to date by then, so a handler that asks the cell sees the new state.
  app::GameEventManager::Instance()->Dispatch(
      selected ? Events::ClanFight_Select_Troop : Events::ClanFight_Unselect_Troop,
      app::MakeInput(Ref<ClanFightTroopItem>(this)));
}

void ClanFightTroopItem::SetTeamName() {
  const Ptr<ClanFightTroopsResponse>& troop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!troop || !table) return;
  const int32_t leader = LeaderOf(troop->TroopsId());
  // Without a leader in the formation the name label is left alone.
  if (leader <= 0) return;
  auto general = state::GeneralMgr::Instance()->GetGeneralResponse(leader);
  // A leader id that the general manager cannot resolve still gets a text, taken from the
  // constants.
  VTRefDataExtension::SetText(
      *table, NameLabel,
      general ? general->Name().Str() : app::ConstDict::Instance()->Get(kUnknownGeneral));
}

void ClanFightTroopItem::ShowEmpty(core::IVTRefData& table) {
  // The flag is cleared directly, so no unselect event is sent. Confirm copes with that by
  // skipping picked cells that no longer hold a troop.
  isSelected = false;
  VTRefDataBaseExtension::SetVisible(table, Content, false);
  VTRefDataBaseExtension::SetVisible(table, AddPart, true);
  const bool canAdd = ClanFightCtrl::Instance()->IsCanAddEmbattle();
  VTRefDataExtension::SetSpriteGray(table, AddPart, !canAdd, true);
  // The guide can point at this cell only while a team may be added; 0 removes the anchor
  // otherwise.
  VTRefDataExtension::SetFunctionId(table, GuideAnchor, canAdd ? kAddTroopGuide : 0);
}

// Fills the cell from its record and style. The order matters: the category mark is decided first,
// the selection is reset after it, and the simple own list overwrites the state text last. Style
// must be set beforehand, since most branches depend on it.
void ClanFightTroopItem::_OnInit() {
  const Ptr<ClanFightTroopsResponse>& troop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (!troop) return ShowEmpty(*table);
  Ptr<app::ConstDict> constants = app::ConstDict::Instance();
  VTRefDataBaseExtension::SetVisible(*table, Content, true);
  // Here the leader comes from the server's record, not from the local formation that SetTeamName
  // reads. A missing site map and a missing site 0 both count as 0.
  const int32_t leader = troop->General_site() && troop->General_site().ContainsKey(0)
                             ? troop->General_site().Get(0)
                             : 0;
  // A troop can exist without a leader: both 0 and -1 on site 0 leave the add part showing on top
  // of the troop's content.
  VTRefDataBaseExtension::SetVisible(*table, AddPart, leader == 0 || leader == -1);
  // This is only the first decision on the mark. The branches for own troops below may show or
  // hide it again, and the final visibility decides whether the troop can be picked.
  ShowTroopCategory(*table, CategoryMark, troop->__isset.category_id, troop->Category_id());
  VTRefDataBaseExtension::SetVisible(*table, Portrait, troop->Icon() > 0);
  if (troop->Icon() > 0) VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, troop->Icon());
  const bool own = troop->User_id() == app::VTUserInfo::GameUserId;
  // These lists can hold other players' troops, so name and power come straight from the record;
  // the local formation data is used only in the last branch.
  if (Style == Style::ClanIn || Style == Style::ClanOut || Style == Style::PointLeaderOut) {
    VTRefDataExtension::SetText(*table, NameLabel, troop->PlayerName().Str());
    VTRefDataExtension::SetColor(
        *table, NameLabel,
        app::ColorDict::GetColor(kRelationColours, own ? OwnColour : OtherColour));
    VTRefDataExtension::SetText(*table, PowerLabel,
                                app::Utils::GetValString(troop->Fighting(), kPowerThreshold));
  } else if (HidesPower(*troop) || troop->ObjectType() == kNpcObject) {
    // Such troops go by their own name instead of a leader's. Only an NPC troop gets a power text
    // here; for a hidden-power category the label is not written. The mark is shown even if the
    // server gave no category, which keeps the troop pickable.
    VTRefDataBaseExtension::SetVisible(*table, LeaderPart, false);
    VTRefDataBaseExtension::SetVisible(*table, NamePart, true);
    VTRefDataExtension::SetText(*table, NameLabel, troop->TroopsName().Str());
    VTRefDataBaseExtension::SetVisible(*table, CategoryMark, true);
    if (troop->ObjectType() == kNpcObject) {
      VTRefDataExtension::SetText(*table, PowerLabel,
                                  app::Utils::GetValString(troop->Fighting(), kPowerThreshold));
    }
  } else {
    VTRefDataBaseExtension::SetVisible(*table, LeaderPart, true);
    VTRefDataBaseExtension::SetVisible(*table, NamePart, false);
    SetTeamName();
    const int64_t total = ClanFightEmbattleMenuItem::GetTotalFightByTroopsId(troop->TroopsId());
    // The starting power counts only once the generals contribute something. With a total of 1200
    // and a start of 300 the label gets 1500; with a total of 0 it gets 0, not 300.
    VTRefDataExtension::SetText(
        *table, PowerLabel,
        app::Utils::GetValString(total == 0 ? 0 : total + troop->StartFighting(), kPowerThreshold));
    // A troop without generals has nothing to send: it cannot be picked.
    VTRefDataBaseExtension::SetVisible(*table, CategoryMark, total > 0);
    VTRefDataExtension::SetColor(*table, NameLabel,
                                 app::ColorDict::GetColor(kRelationColours, OwnColour));
  }
  const int8_t state = troop->State();
  // Standing on a point is not enough for the mark: a troop there whose state still lets it be
  // sent is not shown as away.
  VTRefDataBaseExtension::SetVisible(*table, AwayMark,
                                     troop->Point_id() != 0 && !IsSendable(state));
  if (state == kShowsTextState) {
    VTRefDataExtension::SetText(*table, StateLabel,
                                constants->GetStringDictValue(kStateTexts, state).Str());
  } else if (state == kDeadState) {
    // The skull alone does not say how the troop comes back: on the own list a click revives it.
    VTRefDataExtension::SetText(*table, StateLabel,
                                Style == Style::Self
                                    ? DictText(ReviveHintText)
                                    : constants->GetStringDictValue(kStateTexts, state).Str());
  } else {
    // Clears the text that an earlier troop may have left in this cell.
    VTRefDataExtension::SetText(*table, StateLabel, "");
  }
  VTRefDataBaseExtension::SetVisible(*table, DeadMark, state == kDeadState);
  // In the styles that collect picks this also sends the unselect event, so the list drops the
  // cell when its troop is replaced. It has to follow the branches above, because it reads the
  // category mark they set.
  SetIsSelected(false);
  // Hidden explicitly, because SetIsSelected leaves the mark untouched in the other styles and
  // when the category mark is hidden.
  VTRefDataBaseExtension::SetVisible(*table, SelectedMark, false);
  if (Style == Style::SelfSimple) {
    // In this style the server's own status text replaces whatever the state branches above wrote.
    VTRefDataExtension::SetText(*table, StateLabel, troop->Status().Str());
    // Point id 0 means the troop stands on no point, so there is no icon, name or place to go to.
    if (troop->Point_id() != 0) {
      VTRefDataBaseExtension::SetVisible(*table, PointIcon, true);
      VTRefDataBaseExtension::SetVisible(*table, PointLabel, true);
      VTRefDataExtension::SetSpriteName(*table, PointIcon, troop->PointIcon());
      VTRefDataExtension::SetText(*table, PointLabel, troop->PointName().Str());
      VTRefDataExtension::SetColor(
          *table, PointLabel,
          app::ColorDict::GetColor(
              kRelationColours,
              static_cast<int32_t>(
                  ClanFightCtrl::Instance()->GetClanTypeByPointId(troop->Point_id()))));
      VTRefDataBaseExtension::SetVisible(*table, PointButton, true);
      // The button's text follows the state, so a destroyed troop on a point is offered a revival
      // instead of the way to its point.
      VTRefDataExtension::SetButtonText(*table, PointButton,
                                        DictText(state == kDeadState ? ReviveCellText : GoToText));
    } else if (state == kDeadState) {
      VTRefDataBaseExtension::SetVisible(*table, PointButton, true);
      VTRefDataExtension::SetButtonText(*table, PointButton, DictText(ReviveCellText));
    } else {
      VTRefDataBaseExtension::SetVisible(*table, PointIcon, false);
      VTRefDataBaseExtension::SetVisible(*table, PointLabel, false);
      VTRefDataBaseExtension::SetVisible(*table, PointButton, false);
    }
  }
  // The same cell may have been an empty one before, with the add-troop guide on it; 0 takes that
  // anchor away.
  VTRefDataExtension::SetFunctionId(*table, GuideAnchor, 0);
  // A count is worth showing only above one: an unset count or 1 hides the label, while 3 shows
  // "3".
  const bool counted = troop->__isset.troopsNum && troop->TroopsNum() > 1;
  VTRefDataBaseExtension::SetVisible(*table, CountLabel, counted);
  if (counted) VTRefDataExtension::SetText(*table, CountLabel, std::to_string(troop->TroopsNum()));
  // The state combines two marks: 1 shows the first, 2 the second and 3 both. The shared mark
  // shows for 1 to 3, and any other value hides all three.
  const int8_t addition = troop->AdditionState();
  VTRefDataBaseExtension::SetVisible(*table, SecondAdditionMark, addition == 2 || addition == 3);
  VTRefDataBaseExtension::SetVisible(*table, FirstAdditionMark, addition == 1 || addition == 3);
  VTRefDataBaseExtension::SetVisible(*table, AnyAdditionMark, addition >= 1 && addition <= 3);
}

void ClanFightTroopItem::GoToPoint(const ClanFightTroopsResponse& troop) {
  // The list is closed before the map is opened, so the rest of this method must not count on the
  // list still being there.
  if (Ref<ClanFightTroopListView> list = Parent) list->OnBack();
  Ref<ClanFightMapView> map = OpenFightView<ClanFightMapView>(ClanFightMapView::kSceneId);
  if (!map) return;
  // The map is tried first; the server's command is used only if the map cannot move to the point
  // and the command is not empty.
  if (map->MoveToPoint(troop.Point_id()) || troop.CmdGoTo().Str().empty()) return;
  // The server's command only ever opens a screen: a goto runs its scene and extra-id steps.
  resources::SceneMgr::Instance()->Goto(troop.CmdGoTo().Str(), nullptr);
}

void ClanFightTroopItem::_OnFunction(int keyEvent) {
  // Holds its own pointer to the record instead of a reference to the cell's, so the troop stays
  // valid while GoToPoint closes the list that owns this cell.
  const Ptr<ClanFightTroopsResponse> troop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  switch (keyEvent) {
    case SelectKey:
      // A cell without a troop is the add cell: a click opens the team editor with id 0, which
      // stands for no existing team, provided the controller allows another one.
      if (!troop) {
        if (ctrl->IsCanAddEmbattleOrShowReason()) ctrl->OnEditSelfTeamList(0);
        return;
      }
      // Applies the same test as SetIsSelected, but earlier, so that a troop without the mark
      // cannot be revived or opened for editing by this click either.
      if (!table || !VTRefDataBaseExtension::GetVisible(*table, CategoryMark, true)) return;
      switch (Style) {
        case Style::ClanOut:
        case Style::PointLeaderOut:
          // A troop in any other state ignores the click, so its selection cannot change here.
          if (IsSendable(troop->State())) SetIsSelected(!isSelected);
          return;
        case Style::Self:
          // The destroyed state is tested before the toggle, so a click on such a troop revives
          // just that one and never selects it.
          if (troop->State() == kDeadState)
            return Send(ClanFightTroopListView::ReviveReq, 0, troop->TroopsId());
          if (IsSendable(troop->State())) SetIsSelected(!isSelected);
          return;
        case Style::SelfSimple: return ctrl->OnEditSelfTeamList(troop->TroopsId());
        case Style::ClanIn: return;
      }
      return;
    case EditKey: return ctrl->OnEditSelfTeamList(troop ? troop->TroopsId() : 0);
    case ReviveOrRecallKey:
      if (!troop) return;
      // One key serves both actions, and the state at the moment of the click chooses between
      // them: destroyed troops are revived, all others recalled.
      return Send(troop->State() == kDeadState ? ClanFightTroopListView::ReviveReq
                                               : ClanFightTroopListView::RecallReq,
                  0, troop->TroopsId());
    case GoToPointKey:
      if (troop && troop->Point_id() != 0) GoToPoint(*troop);
      return;
    case BuffKey:
      // The cell does not draw the tip itself. The event carries the lines to the list's
      // OnShowBuffInfo, which owns the single tip shared by all cells.
      if (troop && troop->AdditionState() != 0) {
        app::GameEventManager::Instance()->Dispatch(app::GameEventConst::SHOW_TROOP_BUFF_INFO,
                                                    app::MakeInput(troop->FightingDescList()));
      }
      return;
    default: break;
  }
}

void ClanFightTroopItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanFightTroopItem>();
}

// ---- Rows ----

int ClanFightTroopGroup::Size() {
  // 0 stands for not measured yet, so the grid is asked once and the answer kept. A grid that
  // itself reports 0 is asked again on each call, and Build has to cope with the 0.
  if (mSize != 0) return mSize;
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIGrid> grid =
      table && table->Exist(CellGrid) ? table->GetEngineElement<ui::UIGrid>(CellGrid) : nullptr;
  mSize = grid ? grid->maxPerLine : kDefaultSize;
  return mSize;
}

void ClanFightTroopGroup::UpdateData(const Troops& troops) {
  VTRefDataExtension::UpdateListRef<ClanFightTroopItem, Ptr<ClanFightTroopsResponse>>(
      *this, CellGrid, CellTemplate, items, troops,
      [this](ClanFightTroopItem& cell, const Ptr<ClanFightTroopsResponse>& troop) {
        // Style and parent go in before the record, because filling the cell branches on the style
        // and would otherwise use the one from an earlier use.
        cell.Style = Style;
        cell.Parent = Parent;
        cell.SetVTThriftData(troop);
      });
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::Reposition(*table, CellGrid);
}

// Replaces the record of the one cell showing this troop, matched by troop id. The result tells
// the list whether to go on to the next row.
bool ClanFightTroopGroup::UpdateData(const Ptr<ClanFightTroopsResponse>& troop) {
  if (!troop) return false;
  for (const Ref<ClanFightTroopItem>& cell : items) {
    // An inactive cell may still hold an old record, so it is passed over and cannot swallow the
    // update meant for a visible one.
    if (!cell || !cell->VTThriftData() || !cell->Object().ActiveSelf()) continue;
    if (cell->VTThriftData()->TroopsId() != troop->TroopsId()) continue;
    cell->SetVTThriftData(troop);
    return true;
  }
  return false;
}

void ClanFightTroopGroup::SelectAll() {
  for (const Ref<ClanFightTroopItem>& cell : items) {
    if (!cell || !cell->Object().ActiveSelf()) continue;
    const Ptr<ClanFightTroopsResponse>& troop = cell->VTThriftData();
    // Takes only troops that a click could also pick and that have a soldier image. SetIsSelected
    // still refuses a cell whose category mark is hidden, so calling this does not guarantee that
    // each such troop ends up picked.
    if (troop && IsSendable(troop->State()) && troop->Soldier_image() != 0) {
      cell->SetIsSelected(true);
    }
  }
}

void ClanFightTroopGroup::Preload() {
  Troops placeholders = Troops::Make();
  for (int i = 0; i < Size(); ++i) {
    auto troop = MakePtr<ClanFightTroopsResponse>();
    troop->SetTroopsId(i);
    placeholders.Add(troop);
  }
  UpdateData(placeholders);
  IsReady = true;
}

void ClanFightTroopGroup::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanFightTroopGroup>([](engine::ComponentDescriber<ClanFightTroopGroup>& d) {
    // The engine knows the method by this string, so renaming the method in C++ alone does not
    // change the name it is registered under.
    d.Method("Preload", &ClanFightTroopGroup::Preload);
  });
}

// ---- The list ----

int32_t ClanFightTroopListView::GroupSize() {
  // Asks the row template, not a live row, so the size is known before the first row is built. As
  // in the row itself, 0 means not measured yet.
  if (mGroupSize != 0) return mGroupSize;
  Ref<core::IVTRefData> table = RefData();
  Ref<ClanFightTroopGroup> row = table && table->Exist(RowTemplate)
                                     ? table->GetEngineElement<ClanFightTroopGroup>(RowTemplate)
                                     : nullptr;
  mGroupSize = row ? row->Size() : ClanFightTroopGroup::kDefaultSize;
  return mGroupSize;
}

int32_t ClanFightTroopListView::WrapSize() {
  if (mWrapSize != 0) return mWrapSize;
  Ref<core::IVTRefData> table = RefData();
  // A table without the value gives the default. A stored 0 is not remembered and is read again on
  // the next call.
  mWrapSize = table && table->Exist(WrapSizeValue) ? table->GetElement<int32_t>(WrapSizeValue)
                                                   : kDefaultWrapSize;
  return mWrapSize;
}

void ClanFightTroopListView::_OnAwake() {
  VTSceneViewerNoneResponse::_OnAwake();
  // This event is needed in every style, so it is registered here and not in RegisterEvents, which
  // waits for the style.
  app::GameEventManager::Instance()->Register(app::GameEventConst::SHOW_TROOP_BUFF_INFO,
                                              Bind(this, &ClanFightTroopListView::OnShowBuffInfo));
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(TipToggle)) {
    if (Ref<ui::UIToggle> toggle = table->GetEngineElement<ui::UIToggle>(TipToggle)) {
      toggle->PassOnStart();
    }
  }
  // The press event is shared by the whole UI and outlives this view, so _OnDestroy has to take
  // the handler off again.
  ui::UICamera::onPress.Add(Bind(this, &ClanFightTroopListView::OnPress));
}

void ClanFightTroopListView::_OnDestroy() {
  // During shutdown the manager may already be gone; asking first avoids calling Instance() just
  // to unregister.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(
        app::GameEventConst::SHOW_TROOP_BUFF_INFO,
        Bind(this, &ClanFightTroopListView::OnShowBuffInfo));
    UnregisterEvents();
  }
  ui::UICamera::onPress.Remove(Bind(this, &ClanFightTroopListView::OnPress));
  // Undoes the AddCost of OnLoadedBackgroundComp, and does so before the base class tears the view
  // down.
  if (ClanFightCtrl::HasInstance() && ClanFightCtrl::Instance()->Cost) {
    RemoveCost(ClanFightCtrl::Instance()->Cost);
  }
  VTSceneViewerNoneResponse::_OnDestroy();
}

// A button that the screen does not have counts as normal, so only a guide state of Hide on an
// existing button makes callers hide it.
VTUITriggerState ClanFightTroopListView::GuideState(int id) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(id)) return VTUITriggerState::Normal;
  return resources::GuideManager::Instance()->GetFunctionState(
      VTRefDataExtension::GetEventTriggerFunctionId(*table, id));
}

void ClanFightTroopListView::SetButton(int id, VTUITriggerState state, int32_t textKey) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetEventTrigger(*table, id, state, DictText(textKey));
  }
}

void ClanFightTroopListView::SetStyle(ClanFightTroopListStyle style) {
  // The style shapes the screen and its events once.
  if (styled_) return;
  // The flag is set before the table is looked up. Call this only once the table is available: a
  // call without one uses up the single chance and registers no events.
  styled_ = true;
  mStyle = style;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto show = [&](int id, bool shown) { VTRefDataBaseExtension::SetVisible(*table, id, shown); };
  auto title = [&](int32_t key) { VTRefDataExtension::SetText(*table, TitleLabel, DictText(key)); };
  switch (style) {
    case Style::Self:
      show(ReviveButton, true);
      SetButton(ReviveButton, VTUITriggerState::Normal, ReviveText);
      show(SelectAllPart, false);
      title(SelfTitleText);
      SetButton(ConfirmButton, VTUITriggerState::Normal, SendText);
      break;
    case Style::SelfSimple: {
      // The guide may be holding this button back. Its state is read before SetButton, which
      // writes a state of its own and would otherwise bring the button back.
      const bool hidden = GuideState(ReviveButton) == VTUITriggerState::Hide;
      show(ReviveButton, !hidden);
      SetButton(ReviveButton, hidden ? VTUITriggerState::Hide : VTUITriggerState::Normal,
                ReviveText);
      show(SelectAllPart, false);
      title(OtherTitleText);
      SetButton(ConfirmButton,
                GuideState(ConfirmButton) == VTUITriggerState::Hide ? VTUITriggerState::Hide
                                                                    : VTUITriggerState::Normal,
                SimpleConfirmText);
      // This style needs no point, so the troops are asked for at once; the own and clan dispatch
      // lists wait for SetPointId. The answer must come after this method returns, since the
      // handlers are registered only at its end.
      Send(OwnTroopsReq);
      break;
    }
    case Style::ClanIn:
      show(ReviveButton, true);
      SetButton(ReviveButton, VTUITriggerState::Normal, ClanInReviveText);
      show(SelectAllPart, false);
      title(OtherTitleText);
      SetButton(ConfirmButton, VTUITriggerState::Normal, ClanInConfirmText);
      // The rewards belong to the player's base point and appear only in this style.
      UpdateAwards();
      Send(ClanTroopsReq);
      break;
    case Style::ClanOut:
      show(ReviveButton, false);
      show(SelectAllPart, false);
      title(OtherTitleText);
      SetButton(ConfirmButton, VTUITriggerState::Normal, DispatchText);
      break;
    // No title is set here, because SetPointId puts the point's name there. No troops are
    // requested either; the list fills when a garrison event for its point comes in.
    case Style::PointLeaderOut:
      show(ReviveButton, false);
      show(SelectAllPart, false);
      show(ReinforcePart, false);
      SetButton(ConfirmButton, VTUITriggerState::Normal, DispatchText);
      break;
  }
  RegisterEvents();
}

void ClanFightTroopListView::RegisterEvents() {
  auto events = app::GameEventManager::Instance();
  // The style picks the event that feeds the list. Own lists also take updates of single troops,
  // clan lists only whole lists, and the point leader's list has its own event, which carries the
  // point id as well.
  if (mStyle == Style::Self || mStyle == Style::SelfSimple) {
    events->Register(Events::ClanFight_InitTroop, Bind(this, &ClanFightTroopListView::OnInit));
    events->Register(Events::ClanFight_Update_Troop,
                     Bind(this, &ClanFightTroopListView::OnUpdateTroop));
  } else if (mStyle == Style::ClanIn || mStyle == Style::ClanOut) {
    events->Register(Events::ClanFight_Update_TroopList,
                     Bind(this, &ClanFightTroopListView::OnInit));
  } else {
    events->Register(Events::ClanFight_Garrison_Update_Troops,
                     Bind(this, &ClanFightTroopListView::OnInitList));
  }
  events->Register(Events::ClanFight_Select_Troop,
                   Bind(this, &ClanFightTroopListView::OnSelectTroop));
  events->Register(Events::ClanFight_Unselect_Troop,
                   Bind(this, &ClanFightTroopListView::OnUnselecteTroop));
}

// Removes the handlers of all styles, whichever one was chosen. An event added to RegisterEvents
// has to be added here too, or its handler stays registered after the view is destroyed.
void ClanFightTroopListView::UnregisterEvents() {
  auto events = app::GameEventManager::Instance();
  events->UnRegister(Events::ClanFight_InitTroop, Bind(this, &ClanFightTroopListView::OnInit));
  events->UnRegister(Events::ClanFight_Update_Troop,
                     Bind(this, &ClanFightTroopListView::OnUpdateTroop));
  events->UnRegister(Events::ClanFight_Update_TroopList,
                     Bind(this, &ClanFightTroopListView::OnInit));
  events->UnRegister(Events::ClanFight_Garrison_Update_Troops,
                     Bind(this, &ClanFightTroopListView::OnInitList));
  events->UnRegister(Events::ClanFight_Select_Troop,
                     Bind(this, &ClanFightTroopListView::OnSelectTroop));
  events->UnRegister(Events::ClanFight_Unselect_Troop,
                     Bind(this, &ClanFightTroopListView::OnUnselecteTroop));
}

void ClanFightTroopListView::SetPointId(int32_t point) {
  // Call after SetStyle, whose style decides what happens next. The id is kept in every style:
  // Confirm sends it, and OnInitList uses it to recognise its own answers.
  pointId = point;
  if (mStyle == Style::PointLeaderOut) {
    Ptr<messages::ClanFightPointResponse> found = ClanFightCtrl::Instance()->GetPoint(point);
    if (Ref<core::IVTRefData> table = RefData()) {
      // A point that the controller does not know gives an empty title.
      VTRefDataExtension::SetText(*table, TitleLabel,
                                  found ? found->PointName().Str() : std::string());
    }
  } else if (mStyle == Style::Self) {
    Send(OwnTroopsReq);
  } else if (mStyle == Style::ClanOut) {
    Send(ClanTroopsReq);
  }
}

// ---- Building ----

Troops ClanFightTroopListView::SortForList(const Troops& troops) {
  // Works by repeatedly taking groups out of `rest`. Given categories 3, 501, 0 and 7, with the
  // last troop destroyed, the order becomes 501, 3, 7, 0: special, plain, by state, then the
  // remainder.
  std::vector<Ptr<ClanFightTroopsResponse>> rest;
  if (troops) rest.assign(troops.begin(), troops.end());
  std::vector<Ptr<ClanFightTroopsResponse>> out;
  SortTroopsByCategory(rest, out, kSpecialFirst, kSpecialLast);
  SortTroopsByCategory(rest, out, kPlainFirst, kPlainLast);
  // The order of this list is the order on screen, and within a state the stronger troop comes
  // first. Only categories outside the two ranges above get this far, so state has no effect on
  // the order of the special and plain troops. A state not named here leaves its troops for the
  // end.
  for (int8_t state : {kIdleState, kDeadState, int8_t{1}, int8_t{4}, kShowsTextState}) {
    SortTroopsByState(rest, out, state);
  }
  // What is left, including null entries, follows in the order the server sent it, so no entry is
  // lost by sorting.
  out.insert(out.end(), rest.begin(), rest.end());
  return ToList(out);
}

Troops ClanFightTroopListView::SortForDispatch(const Troops& troops) {
  std::vector<Ptr<ClanFightTroopsResponse>> items;
  if (troops) {
    for (const auto& troop : troops) {
      // Nulls are dropped here, since StableSort dereferences every entry.
      if (troop) items.push_back(troop);
    }
  }
  // Higher total power comes first; the other tests only break ties. Among troops of equal power a
  // destroyed one precedes the others, then one without a point precedes one that stands on a
  // point. Troops equal in all three keep their order.
  StableSort(items, [](const ClanFightTroopsResponse& a, const ClanFightTroopsResponse& b) {
    if (a.TatolFighting() != b.TatolFighting()) return a.TatolFighting() > b.TatolFighting();
    const bool deadA = a.State() == kDeadState;
    const bool deadB = b.State() == kDeadState;
    if (deadA != deadB) return deadA;
    return a.Point_id() == 0 && b.Point_id() != 0;
  });
  return ToList(items);
}

void ClanFightTroopListView::Build(const Troops& troops) {
  std::vector<GroupData> rows;
  // Collected anew with each build, because the revive button's state and the ids it sends both
  // come from this list.
  deadTroopIds.Clear();
  // The troops are cut into rows of this size: 12 troops at a size of 5 give rows of 5, 5 and 2. A
  // null or empty list gives no rows.
  const int32_t size = GroupSize();
  for (int i = 0; troops && i < troops.Count(); ++i) {
    // A row template whose grid takes no count keeps every troop in one row.
    if (rows.empty() || (size > 0 && i % size == 0)) rows.push_back({Troops::Make()});
    rows.back().list.Add(troops[i]);
    if (troops[i] && troops[i]->State() == kDeadState) deadTroopIds.Add(troops[i]->TroopsId());
  }
  // The rows are handed over by number, and the callback looks each one up in `rows`. It captures
  // that local vector by reference, so it must not run after this method returns.
  List<int> indexes = List<int>::Make();
  for (size_t i = 0; i < rows.size(); ++i) indexes.Add(static_cast<int>(i));
  VTRefDataExtension::UpdateListRef<ClanFightTroopGroup, int>(
      *this, RowList, RowTemplate, items, indexes,
      [this, &rows](ClanFightTroopGroup& row, const int& i) {
        // Set before the row's data, because UpdateData copies both into the cells before filling
        // them.
        row.Parent = Ref<ClanFightTroopListView>(this);
        row.Style = mStyle;
        row.UpdateData(rows[static_cast<size_t>(i)].list);
      });
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::Reposition(*table, RowList);
  // An answer without troops says so, instead of a bare title over nothing.
  if (table->Exist(EmptyLabel)) {
    const bool empty = !troops || troops.Empty();
    if (empty) VTRefDataExtension::SetText(*table, EmptyLabel, DictText(EmptyText));
    VTRefDataBaseExtension::SetVisible(*table, EmptyLabel, empty);
  }
  if (mStyle == Style::Self || mStyle == Style::SelfSimple) {
    VTUITriggerState state = VTUITriggerState::Normal;
    // The guide's wish to hide the button comes first, then a list without destroyed troops
    // disables it; otherwise it is usable.
    if (GuideState(ReviveButton) == VTUITriggerState::Hide) {
      state = VTUITriggerState::Hide;
    } else if (deadTroopIds.Empty()) {
      state = VTUITriggerState::ShowButDisable;
    }
    VTRefDataExtension::SetButtonState(*table, ReviveButton, state);
  }
  if (mStyle == Style::SelfSimple) {
    Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
    Ptr<messages::ClanFightPointResponse> capital = ctrl->GetPoint(ctrl->GetCapitalPoint());
    // Only the defending leader of the capital keeps the toggle. An unknown capital or one without
    // a leader hides it for everybody.
    const bool leads = capital && capital->DefendLeader() &&
                       capital->DefendLeader()->UserId() == app::VTUserInfo::GameUserId;
    if (!leads) VTRefDataBaseExtension::SetVisible(*table, TipToggle, false);
  }
}

Ptr<app::OutEventParam> ClanFightTroopListView::OnInit(const Ptr<app::InputEventParam>& param) {
  if (mStyle == Style::PointLeaderOut || !param) return nullptr;
  // Keeps the troops in the order received; the sorted list is a separate one and leaves this one
  // unchanged.
  _fightTroopsResponses = param->GetParam<Troops>(0);
  Build(SortForList(_fightTroopsResponses));
  return nullptr;
}

Ptr<app::OutEventParam> ClanFightTroopListView::OnInitList(const Ptr<app::InputEventParam>& param) {
  // The first parameter is the point the troops belong to. An answer for another point is ignored,
  // so it cannot replace the troops shown here.
  if (!param || param->GetParam<int32_t>(0) != pointId) return nullptr;
  Build(SortForDispatch(param->GetParam<Troops>(1)));
  return nullptr;
}

Ptr<app::OutEventParam> ClanFightTroopListView::OnUpdateTroop(
    const Ptr<app::InputEventParam>& param) {
  auto troop = param ? param->GetParam<Ptr<ClanFightTroopsResponse>>(0) : nullptr;
  // Swaps the record in place without sorting again, so the troop stays where it is even if its
  // new state or power would place it elsewhere. It ends at the first row that has the troop; a
  // null troop matches none.
  for (const Ref<ClanFightTroopGroup>& row : items) {
    if (row && row->UpdateData(troop)) break;
  }
  return nullptr;
}

Ptr<app::OutEventParam> ClanFightTroopListView::OnSelectTroop(
    const Ptr<app::InputEventParam>& param) {
  auto cell = param ? param->GetParam<Ref<ClanFightTroopItem>>(0) : nullptr;
  // Select-all announces cells that are already picked as well, so without this test a troop's id
  // would be sent twice.
  if (cell && std::find(selects.begin(), selects.end(), cell) == selects.end()) {
    selects.push_back(cell);
  }
  return nullptr;
}

Ptr<app::OutEventParam> ClanFightTroopListView::OnUnselecteTroop(
    const Ptr<app::InputEventParam>& param) {
  auto cell = param ? param->GetParam<Ref<ClanFightTroopItem>>(0) : nullptr;
  auto at = std::find(selects.begin(), selects.end(), cell);
  // Erasing keeps the others in the order they were picked, which is also the order of the ids in
  // Confirm.
  if (cell && at != selects.end()) selects.erase(at);
  return nullptr;
}

// ---- The buff tip ----

Ptr<app::OutEventParam> ClanFightTroopListView::OnShowBuffInfo(
    const Ptr<app::InputEventParam>& param) {
  auto lines = param ? param->GetParam<List<protocol::String>>(0) : nullptr;
  std::string text;
  for (int i = 0; lines && i < lines.Count(); ++i) {
    // The break goes between lines only, so two lines give one break and none trails at the end.
    if (i > 0) text += '\n';
    text += lines[i].Str();
  }
  ShowTip(text);
  return nullptr;
}

void ClanFightTroopListView::ShowTip(const std::string& text) {
  // Once loaded, the same tip is reused: it gets the new text and is shown again, since a press
  // may have hidden it.
  if (Ref<core::IVTRefData> tip = _tips) {
    VTRefDataExtension::SetText(*tip, 1, text);
    VTRefDataBaseExtension::SetVisible(*tip, 1, true);
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  // While the tip is loading, further calls are dropped. The tip then appears with the text of the
  // call that started the load.
  if (!table || tipLoading_) return;
  tipLoading_ = true;
  VTRefDataBaseExtension::InstantiatePoolUnit<core::VTRefBehaviour>(
      *table, TipToggle, kBuffTip, VTRefDataExtension::kUIComponentResType,
      Bind(this, [this, text](Ref<core::VTRefBehaviour> tip) {
        // Cleared before the result is checked, so a failed load can be tried again with the next
        // call.
        tipLoading_ = false;
        if (!tip) return;
        _tips = tip->RefData();
        if (Ref<core::IVTRefData> tipTable = _tips) VTRefDataExtension::SetText(*tipTable, 1, text);
      }));
}

void ClanFightTroopListView::OnPress(const Ref<engine::SceneObject>&, bool) {
  // Neither the pressed object nor the press flag is looked at, so a press on any object hides the
  // tip.
  if (Ref<core::IVTRefData> tip = _tips) VTRefDataBaseExtension::SetVisible(*tip, 1, false);
}

// ---- Rewards and costs ----

void ClanFightTroopListView::UpdateAwards() {
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  Ptr<messages::ClanFightPointResponse> base = ctrl->GetPoint(ctrl->GetSelfBasePoint());
  Ref<core::IVTRefData> table = RefData();
  if (!base || !table) return;
  // The field being unset means that the point has no rewards to show. A control loaded earlier is
  // then hidden and kept, so it can be reused later.
  if (!base->__isset.listAward) {
    if (rControl) rControl->Object().SetActive(false);
    return;
  }
  if (rControl) {
    rControl->Object().SetActive(true);
    return rControl->Build(base->ListAward());
  }
  if (!table->Exist(RewardMount)) return;
  bool loading = false;
  ui::ViewUtils::LoadAwards(Ref<engine::Transform>(table->GetEngineElementTransform(RewardMount)),
                            loading,
                            [self = Ref<ClanFightTroopListView>(this),
                             base](const Ref<ui::ResourcePrefabControl>& cells) {
                              // The view may be gone by the time the cells are loaded, so its
                              // reference is tested before use.
                              if (!self || !cells) return;
                              // Keeping the control sends later calls down the reuse branch above
                              // instead of loading a second one.
                              self->rControl = cells;
                              cells->StyleItemScale(kRewardScale);
                              cells->Build(base->ListAward());
                            });
}

void ClanFightTroopListView::OnLoadedBackgroundComp(ui::VTUIBackground& background) {
  VTSceneViewerNoneResponse::OnLoadedBackgroundComp(background);
  // The cost can be shown only once the background exists, so this is the place to add it and not
  // _OnAwake.
  if (Ptr<messages::VTQ_ResourceResponse> cost = ClanFightCtrl::Instance()->Cost) AddCost(cost);
}

void ClanFightTroopListView::AddCost(const Ptr<messages::VTQ_ResourceResponse>& resource) {
  Ref<ui::VTUIBackground> background = BackgroundComp();
  if (!background || !resource) return;
  // A resource with item details is shown as a bag item, any other as a player attribute.
  // RemoveCost has to make the same choice to name the entry added here.
  background->AddRightAttribute(resource->ItemDetail()
                                    ? ui::VTUIBackground::AttributeType::BagItem
                                    : ui::VTUIBackground::AttributeType::PlayerAttribute,
                                resource);
}

void ClanFightTroopListView::RemoveCost(const Ptr<messages::VTQ_ResourceResponse>& resource) {
  Ref<ui::VTUIBackground> background = BackgroundComp();
  if (!background || !resource) return;
  background->RemoveRightAttribute(resource->ItemDetail()
                                       ? ui::VTUIBackground::AttributeType::BagItem
                                       : ui::VTUIBackground::AttributeType::PlayerAttribute,
                                   resource);
}

// ---- Buttons ----

void ClanFightTroopListView::Confirm(int8_t reqType) {
  List<int32_t> ids = List<int32_t>::Make();
  for (const Ref<ClanFightTroopItem>& cell : selects) {
    // A picked cell may have lost its troop since it was picked; it then adds no id.
    if (cell && cell->VTThriftData()) ids.Add(cell->VTThriftData()->TroopsId());
  }
  // Nothing picked: the player is told so and the list stays open, with nothing sent.
  if (ids.Empty()) {
    constexpr uint8_t kHintPlace = 1;
    FloatingHint(DictText(NonePickedText), kHintPlace);
    return;
  }
  // A caller that set a callback gets the ids in place of the server: `reqType` and the point id
  // go unused and nothing is sent from here. The list closes either way.
  if (OnCallback) {
    OnCallback(ids);
  } else {
    Send(reqType, pointId, 0, ids);
  }
  OnBack();
}

void ClanFightTroopListView::_OnFunction(int keyEvent) {
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  switch (keyEvent) {
    case ConfirmKey:
      switch (mStyle) {
        case Style::Self: return Confirm(SendReq);
        // This style sends its request without any picks, and the list stays open.
        case Style::SelfSimple: return Send(SimpleConfirmReq);
        case Style::ClanIn:
          // Joining needs the player's own troops, so a second list is opened to choose them, and
          // its Confirm hands the ids to this callback. The callback captures nothing from this
          // view, so it still works if this list has been closed meanwhile.
          return ctrl->OnOpenSelfTeamList(0, Unbound<void(List<int32_t>)>([](List<int32_t> ids) {
                                            Send(JoinArmyReq, 0, 0, std::move(ids));
                                          }));
        case Style::ClanOut:
        case Style::PointLeaderOut: return Confirm(DispatchReq);
      }
      return;
    case ReviveKey:
      // In the clan's incoming list the same button means recall, and it names no troop.
      if (mStyle == Style::ClanIn) return Send(RecallReq);
      if ((mStyle == Style::Self || mStyle == Style::SelfSimple) && !deadTroopIds.Empty()) {
        // Sends a copy, because the next Build clears this list in place and would empty the one
        // handed to the request.
        Send(ReviveReq, 0, 0, deadTroopIds.Copy());
      }
      return;
    case SelectAllKey:
      if (mStyle != Style::Self && mStyle != Style::ClanOut) return;
      for (const Ref<ClanFightTroopGroup>& row : items) {
        // Goes through the rows' cells, and each accepted cell announces itself, so the picks fill
        // up by the same events as single clicks.
        if (row) row->SelectAll();
      }
      return;
    case LogKey: {
      // A log that has not arrived yet opens nothing, while an empty one opens the view with an
      // empty text.
      if (!ctrl->logList) return;
      std::string lines;
      for (int i = 0; i < ctrl->logList.Count(); ++i) {
        if (i > 0) lines += '\n';
        lines += ctrl->logList[i].Str();
      }
      return resources::HelpViewer::OpenView(lines, false, "");
    }
    case ReinforceKey:
      // Taken off before the other screen opens, so that troops arriving for it no longer rebuild
      // this list, which is about to close.
      app::GameEventManager::Instance()->UnRegister(Events::ClanFight_InitTroop,
                                                    Bind(this, &ClanFightTroopListView::OnInit));
      ctrl->OnOpenReinforcement();
      return OnBack();
    case CloseKey: return OnBack();
    default: break;
  }
}

void ClanFightTroopListView::Describe(engine::ComponentRegistry& registry) {
  // Registers the cell and row types along with the screen, so a caller needs only this one call
  // for all three.
  ClanFightTroopItem::Describe(registry);
  ClanFightTroopGroup::Describe(registry);
  registry.Register<ClanFightTroopListView>(ui::DescribeScreen<ClanFightTroopListView>);
}

}  // namespace vt::clan_fight
