/*
 * Sends the garrison requests of the clan-fight map and turns the replies into lists on screen. A
 * view that gets a point record keeps its id in _pointId and sends a request; the reply comes back
 * through OnParseResponse, which raises an event with the point id and the list. The view whose
 * _pointId matches cuts that list into pages or rows, keeps them in datas and fills its components
 * by index. Replies arrive only between OnEnterClanMap and OnExitClanMap, and the views hear
 * events from _OnAwake to _OnDestroy. Replies that offer troops to send out open a separate list
 * screen instead of raising a view event.
 */
#include "features/clan_fight/troops/clan_fight_garrison.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/controller/clan_fight_events.h"
#include "features/clan_fight/controller/clan_fight_texts.h"
#include "net/request_factory.h"
#include "protocol/message_ids.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/guide/help_viewer.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"
#include "ui/toolkit/controls/ui_grid.h"

namespace vt::clan_fight {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using ui::VTRefDataExtension;
namespace Events = app::GameEventConst;

// Register and Unregister both use this id, so the handler is taken off under the id it was put
// on.
constexpr auto kGarrisonReply = static_cast<int16_t>(messages::ResponseId::ClanFightGarrison);
// Text id of a format with two numbers, first how many are stationed and then the most allowed.
// The ids below are also looked up through ConstText: kPlayersText takes one number and
// kTroopsText takes three, so the texts and the Format calls have to change together.
constexpr int32_t kCountOfMax = 1005;
constexpr int32_t kPlayersText = 22805;
constexpr int32_t kPlayersHelp = 22806;
constexpr int32_t kTroopsText = 22807;
constexpr int32_t kTroopsHelp = 22808;
constexpr int32_t kNoRightHint = 6228;
constexpr int32_t kStationHostScene = 68203;
// Cabinet values below this may dismiss a player: 3 sends the request, 4 gets the hint.
constexpr int32_t kLeaderCabinetLimit = 4;
constexpr int kPageObjects = 3;
// Passed to GetValString for players and troops alike, so both kinds of cell write power in the
// same form.
constexpr int64_t kPowerThreshold = 99999;

int32_t Attribute(PlayerAttribute type) {
  return state::PlayerMgr::Instance()->GetAttributeI32(type);
}

// The pointer form of any_cast gives null on a type mismatch instead of throwing. A 64-bit value
// is cut to 32 bits, and any other type, or an empty any, counts as 0.
int32_t ToInt(const std::any& value) {
  if (auto* v = std::any_cast<int32_t>(&value)) return *v;
  if (auto* v = std::any_cast<int64_t>(&value)) return static_cast<int32_t>(*v);
  return 0;
}

// A value that is not an integer becomes point id 0.
int32_t PointOf(const engine::Value& value) {
  return value.Kind() == engine::ValueKind::Int ? static_cast<int32_t>(value.AsInt()) : 0;
}

}  // namespace

// ---- Replies ----

void ClanFightGarrisonCtrl::OnEnterClanMap() {
  // Without a handler service nothing is registered, and garrison replies do not reach
  // OnParseResponse.
  if (auto handlers = core::VTServices::Find<core::IResponseHandlers>()) {
    handlers->Register(kGarrisonReply, *this);
  }
}

void ClanFightGarrisonCtrl::OnExitClanMap() {
  if (auto handlers = core::VTServices::Find<core::IResponseHandlers>()) {
    handlers->Unregister(kGarrisonReply, *this);
  }
}

// The one way out for garrison requests. The meaning of a request lies in reqType; callers leave
// out or pass 0 for the parts their type does not use, as LeaveReq does with the point id.
void ClanFightGarrisonCtrl::Send(int8_t reqType, int32_t pointId, int32_t userId,
                                 List<int32_t> troops) {
  net::RequestFactory::SendVTQ_ClanFightGarrisonRequest(reqType, pointId, userId,
                                                        std::move(troops));
}

// Asks for the players of the point. The answer comes later as ClanFight_Garrison_Init_Player, so
// the caller must have set its own point id before this.
void ClanFightGarrisonCtrl::OnEnter(int32_t pointId) {
  Send(PlayersReq, pointId);
}

// A reply takes one of two paths. The two list types open the troop list screen and return, so
// their troops never reach the garrison view; any other type is split by the fields it carries.
void ClanFightGarrisonCtrl::OnParseResponse(const core::ResponseWrapper& resp) {
  // The cast gives null for a response of another class, which is then ignored.
  auto reply = PtrCast<messages::VTQ_ClanFightGarrisonResponse>(resp.response);
  if (!reply) return;
  const auto& set = reply->__isset;
  const int8_t type = reply->ReqType();
  if (type == ClanOutReq || type == DispatchListReq) {
    // With no troops to pick from, no screen is opened.
    if (!reply->Troops() || reply->Troops().Count() == 0) return;
    const int32_t pointId = reply->Point_id();
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    if (!screens) return;
    // The troops go out once the list has its style: only then does it hear them, and a list
    // that is still loading would otherwise open empty.
    screens->LoadAsync(
        SelfTroopListScene,
        Unbound<void(Ref<ui::IVTSceneViewer>)>([type, pointId, troops = reply->Troops()](
                                                   Ref<ui::IVTSceneViewer> screen) {
          // The load may hand over no screen or one of another kind; the cast covers both, and
          // then no troops are raised.
          auto list = RefCast<IClanFightTroopListView>(screen);
          if (!list) return;
          list->SetStyle(ClanFightTroopListStyle::PointLeaderOut);
          list->SetPointId(pointId);
          // The callback runs when the player has picked, long after this reply is handled, so it
          // holds type and pointId by value. The type decides which request carries the choice:
          // DispatchListReq answers with a garrison DispatchReq, ClanOutReq with the general
          // clan-fight request.
          list->SetOnCallback(Unbound<void(List<int32_t>)>([type, pointId](List<int32_t> picked) {
            if (type == DispatchListReq) {
              return Send(DispatchReq, pointId, 0, picked);
            }
            net::RequestFactory::SendVTQ_ClanFightRequest(kClanOutDispatchReq, pointId, 0, nullptr,
                                                          picked, 0, 0, 0, 0, 0);
          }));
          Raise(Events::ClanFight_Garrison_Update_Troops, app::MakeInput(pointId, troops));
        }));
    return;
  }
  // A part counts only if the reply has the field set and the list is not null. The three checks
  // are independent, so one reply can refresh players and troops and show logs as well.
  if (set.players && reply->Players()) {
    Raise(Events::ClanFight_Garrison_Init_Player,
          app::MakeInput(reply->Point_id(), reply->Players()));
  }
  if (set.troops && reply->Troops()) {
    Raise(Events::ClanFight_Garrison_Init_Troops,
          app::MakeInput(reply->Point_id(), reply->Troops()));
  }
  if (set.dispatchLogs && reply->DispatchLogs()) {
    // Each log entry becomes one line of the help text, in the order of the reply.
    std::string lines;
    for (const protocol::String& line : reply->DispatchLogs()) {
      lines += line.Str();
      lines += '\n';
    }
    resources::HelpViewer::OpenView(lines, false, "");
  }
}

// ---- Players ----

void ClanFightGarrisonPlayerItem::_OnInit() {
  // Runs when a player record is bound to the cell. It needs both the record and the reference
  // table and leaves the cell as it is if either is missing.
  const Ptr<messages::VTQ_ClanFightGarrisonPlayerInfo>& player = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!player || !table) return;
  // Image id 0 means there is no picture to set, so the sprite is left alone.
  if (player->Image() != 0) VTRefDataExtension::SetSpriteName(*table, Picture, player->Image());
  VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, player->Icon(), true, false);
  VTRefDataExtension::SetText(*table, NameLabel, player->Name().Str());
  VTRefDataExtension::SetText(*table, PowerLabel,
                              app::Utils::GetValString(player->Fighting(), kPowerThreshold));
  // The mark and the dismiss button exclude each other: a marked player cannot be dismissed from
  // here, and an unmarked one shows the button only while IsValidCtrLeadPoint holds.
  const bool marked = player->State() == kMarkedState;
  VTRefDataBaseExtension::SetVisible(*table, StateMark, marked);
  VTRefDataBaseExtension::SetVisible(*table, DismissButton,
                                     ClanFightCtrl::IsValidCtrLeadPoint() && !marked);
}

void ClanFightGarrisonPlayerItem::_OnFunction(int keyEvent) {
  const Ptr<messages::VTQ_ClanFightGarrisonPlayerInfo>& player = VTThriftData();
  // User id 0 stands for no player, so neither key does anything on such a cell.
  if (!player || player->UserId() == 0) return;
  switch (keyEvent) {
    case InfoKey: return ui::ViewUtils::OpenPlayerInfoView(player->UserId(), true);
    case DismissKey:
      // The right is tested again on the click, by cabinet value, apart from the test that shows
      // the button. A player without it gets the hint and no request is sent.
      if (Attribute(PlayerAttribute::cabinet) < kLeaderCabinetLimit) {
        return ClanFightGarrisonCtrl::Send(ClanFightGarrisonCtrl::DismissReq, PointId,
                                           player->UserId());
      }
      return FloatingHint(ConstText(kNoRightHint), 0);
    default: break;
  }
}

// At least 1, whatever the table holds. The page takes its number of cells from its own table,
// while the view cuts pages by its own value, so the two must agree: with pages of 5 and a page
// size of 3 here, the last two players of each page would not be shown.
int ClanFightGarrisonPlayerPage::PageMaxSize() {
  Ref<core::IVTRefData> table = RefData();
  return table ? std::max(1, table->GetElement<int32_t>(PageSizeValue)) : 1;
}

// Fills one page. The cells are made on the first call and reused afterwards; later calls only
// bind new records and switch cells on or off.
void ClanFightGarrisonPlayerPage::UpdateData(
    int32_t index, int32_t pointId,
    const List<Ptr<messages::VTQ_ClanFightGarrisonPlayerInfo>>& players) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, FirstPagePart, index == 0);
  const int size = PageMaxSize();
  if (items.empty()) {
    // Cell numbers start at 1, while the items and players lists are read from 0.
    for (int k = 1; k <= size; ++k) {
      items.push_back(VTRefDataBaseExtension::Instantiate<ClanFightGarrisonPlayerItem>(
          *table, k, CellTemplate));
    }
  }
  // A null list counts as empty. With a size of 5 and 2 players, cells 0 and 1 are filled and 2 to
  // 4 are hidden.
  const int shown = std::min(size, players ? players.Count() : 0);
  for (int k = 0; k < static_cast<int>(items.size()); ++k) {
    const Ref<ClanFightGarrisonPlayerItem>& cell = items[static_cast<size_t>(k)];
    if (!cell) continue;
    // The switch comes before the skip, so cells left over from a fuller page are hidden and not
    // merely left unbound.
    cell->Object().SetActive(k < shown);
    if (k >= shown) continue;
    // The cell sends this id with a dismiss request, since the player record is not asked for its
    // point.
    cell->PointId = pointId;
    cell->SetVTThriftData(players[k]);
  }
}

// Listens to the two station counters and to two events. Whatever is registered here has to be
// taken off in _OnDestroy with the same object and method, or the managers would keep calling a
// destroyed view.
void ClanFightGarrisonPlayerView::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  auto players = state::PlayerMgr::Instance();
  players->Register(this, PlayerAttribute::clanFightStationNum, true);
  players->Register(this, PlayerAttribute::clanFightStationMax, true);
  app::GameEventManager::Instance()->Register(Events::ClanFight_Garrison_Init_Player,
                                              Bind(this, &ClanFightGarrisonPlayerView::OnInit));
  app::GameEventManager::Instance()->Register(
      Events::ClanFight_Update_Point, Bind(this, &ClanFightGarrisonPlayerView::OnUpdatePoint));
}

void ClanFightGarrisonPlayerView::_OnDestroy() {
  // Each manager is asked for only if it still exists, because at shutdown it may be gone before
  // the view.
  if (state::PlayerMgr::HasInstance()) {
    auto players = state::PlayerMgr::Instance();
    players->Unregister(this, PlayerAttribute::clanFightStationNum);
    players->Unregister(this, PlayerAttribute::clanFightStationMax);
  }
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(Events::ClanFight_Garrison_Init_Player,
                                                  Bind(this, &ClanFightGarrisonPlayerView::OnInit));
    app::GameEventManager::Instance()->UnRegister(
        Events::ClanFight_Update_Point, Bind(this, &ClanFightGarrisonPlayerView::OnUpdatePoint));
  }
  VTRefThriftComponentView::_OnDestroy();
}

// Entry point by name, exposed in Describe. Binding the record leads to _OnInit, which sends the
// request for the players.
void ClanFightGarrisonPlayerView::ComponentLoadFinish(const engine::Value& pointId) {
  _pointId = PointOf(pointId);
  SetVTThriftData(ClanFightCtrl::Instance()->GetPoint(_pointId));
}

int ClanFightGarrisonPlayerView::PageMaxSize() {
  Ref<core::IVTRefData> table = RefData();
  return table ? std::max(1, table->GetElement<int32_t>(PageSizeValue)) : 1;
}

// Page lengths for count entries: the full pages first, then the rest. 7 entries at size 3 give 3,
// 3, 1; 6 give 3, 3. No entries give one page of length 0, so the first page, with its extra part,
// is still there. The clamp of size keeps the division valid.
std::vector<int> ClanFightGarrisonPlayerView::PageSizes(int count, int size) {
  size = std::max(1, size);
  std::vector<int> pages(static_cast<size_t>(count / size), size);
  if (count % size != 0) pages.push_back(count % size);
  if (pages.empty()) pages.push_back(0);
  return pages;
}

void ClanFightGarrisonPlayerView::_OnInit() {
  const Ptr<messages::ClanFightPointResponse>& point = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!point || !table) return;
  // Set before the request goes out, because OnInit drops replies whose point id differs from it.
  _pointId = point->Point_id();
  ClanFightGarrisonCtrl::OnEnter(_pointId);
  ShowPlayers(*point);
}

void ClanFightGarrisonPlayerView::ShowPlayers(const messages::ClanFightPointResponse& point) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, PlayersLabel,
                                Format(ConstText(kPlayersText), point.Garrison_players()));
  }
}

Ptr<app::OutEventParam> ClanFightGarrisonPlayerView::OnUpdatePoint(
    const Ptr<app::InputEventParam>& param) {
  // The event reports changes of other points too, so the id is compared before the label is
  // touched.
  auto point = param ? param->GetParam<Ptr<messages::ClanFightPointResponse>>(0) : nullptr;
  // Only the label: binding the record again would ask for the players anew.
  if (point && point->Point_id() == _pointId) ShowPlayers(*point);
  return nullptr;
}

void ClanFightGarrisonPlayerView::ShowStation(int32_t stationed, int32_t most) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, StationLabel,
                                Format(ConstText(kCountOfMax), stationed, most));
  }
}

// A change brings the new value of one counter only; the other is read from the player state so
// that the label shows the pair. The button depends on the stationed number alone, so a new
// maximum returns before reaching it.
void ClanFightGarrisonPlayerView::UpdatePlayerAttribute(const std::any& value,
                                                        messages::PlayerAttribute attributeType,
                                                        state::AttributeValueType) {
  const int32_t v = ToInt(value);
  if (attributeType == PlayerAttribute::clanFightStationMax) {
    return ShowStation(Attribute(PlayerAttribute::clanFightStationNum), v);
  }
  if (attributeType != PlayerAttribute::clanFightStationNum) return;
  ShowStation(v, Attribute(PlayerAttribute::clanFightStationMax));
  if (Ref<core::IVTRefData> table = RefData()) {
    // Below 1 the button stays visible but cannot be pressed.
    VTRefDataExtension::SetButtonState(
        *table, StationButton,
        v < 1 ? ui::VTUITriggerState::ShowButDisable : ui::VTUITriggerState::Normal);
  }
}

Ptr<app::OutEventParam> ClanFightGarrisonPlayerView::OnInit(
    const Ptr<app::InputEventParam>& param) {
  // Replies are broadcast as events, so a view that is hidden or shows another point must let them
  // pass.
  if (!param || !Object().ActiveInHierarchy() || param->GetParam<int32_t>(0) != _pointId) {
    return nullptr;
  }
  auto players = param->GetParam<List<Ptr<messages::VTQ_ClanFightGarrisonPlayerInfo>>>(1);
  // Rebuilt from scratch on each reply; the page callback below reads it by index, so it has to be
  // complete before the list is updated.
  datas.clear();
  const int size = PageMaxSize();
  int from = 0;
  const std::vector<int> pages = PageSizes(players ? players.Count() : 0, size);
  for (size_t i = 0; i < pages.size(); ++i) {
    PageData page{static_cast<int32_t>(i),
                  List<Ptr<messages::VTQ_ClanFightGarrisonPlayerInfo>>::Make()};
    // Copies the next stretch of the list, with from as its start: lengths 3, 3, 1 read from 0, 3
    // and 6. A null list yields a single length of 0, so players is not indexed then.
    for (int k = 0; k < pages[i]; ++k) page.players.Add(players[from + k]);
    from += pages[i];
    datas.push_back(std::move(page));
  }
  // The list component is driven by indexes into datas, not by the pages themselves, which lets
  // each page learn its own position; index 0 turns on the first-page part.
  List<int> indexes = List<int>::Make();
  for (size_t i = 0; i < datas.size(); ++i) indexes.Add(static_cast<int>(i));
  VTRefDataExtension::UpdateListRef<ClanFightGarrisonPlayerPage, int>(
      *this, PageList, PageTemplate, items, indexes,
      [this](ClanFightGarrisonPlayerPage& page, const int& i) {
        const PageData& data = datas[static_cast<size_t>(i)];
        page.UpdateData(data.index, _pointId, data.players);
      });
  (void)kPageObjects;
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::Reposition(*table, PageList);
  return nullptr;
}

void ClanFightGarrisonPlayerView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case HelpKey: return resources::HelpViewer::OpenView(ConstText(kPlayersHelp), false, "");
    case StationKey:
      // The request goes out first, then the hosting scene is closed without waiting for the
      // answer. A missing screen manager only skips the closing.
      ClanFightGarrisonCtrl::Send(ClanFightGarrisonCtrl::StationReq, _pointId);
      if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
        screens->Remove(kStationHostScene, false, true);
      }
      return;
    // Leaving names no point: the id sent is 0, not the point on show.
    case LeaveKey: return ClanFightGarrisonCtrl::Send(ClanFightGarrisonCtrl::LeaveReq, 0);
    default: break;
  }
}

// ---- Troops ----

void ClanFightGarrisonTroopsItem::_OnInit() {
  const Ptr<messages::ClanFightTroopsResponse>& troop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!troop || !table) return;
  // The object type picks both the picture and the extra mark, so the two agree for each troop.
  const bool npc = troop->ObjectType() == kNpcObject;
  VTRefDataExtension::SetText(*table, NameLabel, troop->TroopsName().Str());
  VTRefDataExtension::SetText(*table, PowerLabel,
                              app::Utils::GetValString(troop->Fighting(), kPowerThreshold));
  VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, troop->Icon(), false, false);
  VTRefDataExtension::SetText(*table, CountLabel, std::to_string(troop->TroopsNum()));
  VTRefDataExtension::SetTexture(*table, Picture, npc ? kNpcTroopPicture : kPlayerTroopPicture);
  VTRefDataBaseExtension::SetVisible(*table, NpcMark, npc);
}

// The flag is kept even when there is no table to show it on, so the state does not depend on the
// mark being drawn.
void ClanFightGarrisonTroopsItem::SetIsSelected(bool selected) {
  mSelected = selected;
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, SelectedMark, selected);
  }
}

// The key is ignored: any function event of the cell flips the selection.
void ClanFightGarrisonTroopsItem::_OnFunction(int) {
  SetIsSelected(!mSelected);
}

// Cells per row, worked out once and kept; 0 in mSize means not known yet. A grid with 4 per line
// gives 4, while a missing grid or one without a limit gives kDefaultSize. The default is kept as
// well, so a first call before the table is ready fixes it for good.
int ClanFightGarrisonTroopGroup::Size() {
  if (mSize > 0) return mSize;
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIGrid> grid =
      table && table->Exist(CellGrid) ? table->GetEngineElement<ui::UIGrid>(CellGrid) : nullptr;
  mSize = grid && grid->maxPerLine > 0 ? grid->maxPerLine : kDefaultSize;
  return mSize;
}

// Binds one cell per troop of the row, lays the grid out again for the new number of cells, and
// only then sets IsReady.
void ClanFightGarrisonTroopGroup::UpdateData(
    const List<Ptr<messages::ClanFightTroopsResponse>>& troops) {
  VTRefDataExtension::UpdateListRef<ClanFightGarrisonTroopsItem,
                                    Ptr<messages::ClanFightTroopsResponse>>(
      *this, CellGrid, CellTemplate, items, troops,
      [](ClanFightGarrisonTroopsItem& cell, const Ptr<messages::ClanFightTroopsResponse>& troop) {
        cell.SetVTThriftData(troop);
      });
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::Reposition(*table, CellGrid);
  IsReady = true;
}

void ClanFightGarrisonTroopsView::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  app::GameEventManager::Instance()->Register(Events::ClanFight_Garrison_Init_Troops,
                                              Bind(this, &ClanFightGarrisonTroopsView::OnInit));
}

void ClanFightGarrisonTroopsView::_OnDestroy() {
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(Events::ClanFight_Garrison_Init_Troops,
                                                  Bind(this, &ClanFightGarrisonTroopsView::OnInit));
  }
  VTRefThriftComponentView::_OnDestroy();
}

void ClanFightGarrisonTroopsView::ComponentLoadFinish(const engine::Value& pointId) {
  _pointId = PointOf(pointId);
  SetVTThriftData(ClanFightCtrl::Instance()->GetPoint(_pointId));
}

// Asks the row template, not a live row, for its width, so the size is known before any row
// exists. OnInit divides by the result, so it must stay above 0.
int ClanFightGarrisonTroopsView::GroupSize() {
  if (mGroupSize > 0) return mGroupSize;
  Ref<core::IVTRefData> table = RefData();
  Ref<ClanFightGarrisonTroopGroup> row =
      table && table->Exist(RowTemplate)
          ? table->GetEngineElement<ClanFightGarrisonTroopGroup>(RowTemplate)
          : nullptr;
  mGroupSize = row ? row->Size() : ClanFightGarrisonTroopGroup::kDefaultSize;
  return mGroupSize;
}

int ClanFightGarrisonTroopsView::WrapSize() {
  if (mWrapSize > 0) return mWrapSize;
  Ref<core::IVTRefData> table = RefData();
  mWrapSize = table && table->Exist(RowCountValue) ? table->GetElement<int32_t>(RowCountValue)
                                                   : kDefaultWrapSize;
  return mWrapSize;
}

void ClanFightGarrisonTroopsView::_OnInit() {
  const Ptr<messages::ClanFightPointResponse>& point = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!point || !table) return;
  _pointId = point->Point_id();
  // Garrison_troops counts the mercenaries in, so they are taken off for the first number. 12
  // troops with 5 mercenaries of at most 8 fill the text with 7, 5 and 8.
  VTRefDataExtension::SetText(
      *table, CountLabel,
      Format(ConstText(kTroopsText), point->Garrison_troops() - point->Mercenary_num(),
             point->Mercenary_num(), point->Mercenary_max()));
  // Sent on each binding of a point record; the answer reaches OnInit through the troops event.
  ClanFightGarrisonCtrl::Send(ClanFightGarrisonCtrl::TroopsReq, _pointId);
}

Ptr<app::OutEventParam> ClanFightGarrisonTroopsView::OnInit(
    const Ptr<app::InputEventParam>& param) {
  if (!param || param->GetParam<int32_t>(0) != _pointId) return nullptr;
  auto troops = param->GetParam<List<Ptr<messages::ClanFightTroopsResponse>>>(1);
  datas.clear();
  const int size = GroupSize();
  // A null list is treated as empty. Both give no rows at all, unlike the players, who keep one
  // empty page.
  for (int i = 0; troops && i < troops.Count(); ++i) {
    // Opens a new row at each multiple of size, which also ensures that datas.back() exists for
    // the first troop. 6 troops at size 4 open rows at 0 and 4, holding 4 and 2.
    if (i % size == 0) datas.push_back({List<Ptr<messages::ClanFightTroopsResponse>>::Make()});
    datas.back().list.Add(troops[i]);
  }
  // As with the player pages, the rows go through indexes and the callback looks their troops up
  // in datas, which must not change while the list is updated.
  List<int> indexes = List<int>::Make();
  for (size_t i = 0; i < datas.size(); ++i) indexes.Add(static_cast<int>(i));
  VTRefDataExtension::UpdateListRef<ClanFightGarrisonTroopGroup, int>(
      *this, RowList, RowTemplate, items, indexes,
      [this](ClanFightGarrisonTroopGroup& row, const int& i) {
        row.UpdateData(datas[static_cast<size_t>(i)].list);
      });
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::Reposition(*table, RowList);
  return nullptr;
}

void ClanFightGarrisonTroopsView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case HelpKey: return resources::HelpViewer::OpenView(ConstText(kTroopsHelp), false, "");
    case DispatchKey:
      // Only asks for the troops that can be sent; the reply opens the picking screen in
      // OnParseResponse, and the choice made there sends the real dispatch.
      return ClanFightGarrisonCtrl::Send(ClanFightGarrisonCtrl::DispatchListReq, _pointId);
    case RefreshKey:
      return ClanFightGarrisonCtrl::Send(ClanFightGarrisonCtrl::TroopsRefreshReq, _pointId);
    default: break;
  }
}

// Registers the components of both halves, players as well as troops, so a new garrison component
// belongs here too. The two views also expose ComponentLoadFinish by name, which lets it be called
// with the point id as an engine value.
void ClanFightGarrisonTroopsView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanFightGarrisonPlayerItem>();
  registry.Register<ClanFightGarrisonPlayerPage>();
  registry.Register<ClanFightGarrisonPlayerView>(
      [](engine::ComponentDescriber<ClanFightGarrisonPlayerView>& d) {
        d.Method("ComponentLoadFinish", &ClanFightGarrisonPlayerView::ComponentLoadFinish);
      });
  registry.Register<ClanFightGarrisonTroopsItem>();
  registry.Register<ClanFightGarrisonTroopGroup>();
  registry.Register<ClanFightGarrisonTroopsView>(
      [](engine::ComponentDescriber<ClanFightGarrisonTroopsView>& d) {
        d.Method("ComponentLoadFinish", &ClanFightGarrisonTroopsView::ComponentLoadFinish);
      });
}

}  // namespace vt::clan_fight
