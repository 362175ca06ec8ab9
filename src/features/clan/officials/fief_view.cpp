/*
 * Draws a list of clan-fight points with their official seats, once as a screen and once as a tab.
 * Both owners send the same list request and pass the answers to `FiefList::Apply`, which either
 * rebuilds the rows or replaces single seats. The screen finds an answer in its bound data, while
 * the tab receives it through a game event. Rows and seats keep their last record in `Resp`, and
 * key presses and partial updates work from it. What a press on a seat does also depends on the
 * state that the seat's last `Init` left behind.
 */
#include "features/clan/officials/fief_view.h"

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
#include "engine/describe/value.h"
#include "features/clan/country/typed_text.h"
#include "features/clan/officials/seat_actions.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "net/request_factory.h"
#include "protocol/clan/clan_fight_point.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::clan {
namespace {

using clan_fight::ClanFightCtrl;
using core::VTRefDataBaseExtension;
using messages::ClanPointOfficialPosition;
using messages::PlayerAttribute;
using messages::VTQ_ClanPointOfficialResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;
namespace Events = app::GameEventConst;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

bool IsCabinetHead() {
  return CabinetRank() == 1;
}

// Both uses, the list and the reward, are told apart by the type alone, so the other arguments go
// out as 0.
void SendFiefReq(int8_t reqType) {
  net::RequestFactory::SendVTQ_ClanPointOfficialRequest(reqType, 0, 0, 0, 0);
}

void Hint(int textId) {
  resources::DialogMgr::Instance()->AddHint(Text(textId), 0, 0, false, 0, 0);
}

// The first attribute with the portrait id wins. The result is 0 for a holder without an attribute
// list or without that entry.
int32_t PortraitOf(const messages::ClanPointOfficialInfo& holder) {
  const auto& list = holder.AttributeList();
  if (!list) return 0;
  for (const auto& attribute : list) {
    if (attribute && attribute->Attribute_id() == FiefPlayerItem::kPortraitAttribute)
      return attribute->Attribute_value();
  }
  return 0;
}

}  // namespace

// ---- A seat ----

void FiefPlayerItem::Init(const Ptr<ClanPointOfficialPosition>& data) {
  Resp = data;
  // Only the empty-seat branch below sets this, so it is cleared first; otherwise a seat that has
  // since gained a holder would keep the permission from when it was empty.
  _canOperationFief = false;
  Ref<core::IVTRefData> table = RefData();
  if (!data || !table) return;
  auto& t = *table;
  const Ptr<messages::ClanPointOfficialInfo>& holder = data->ClanPointOfficialInfo();
  VTRefDataBaseExtension::SetVisible(t, Portrait, static_cast<bool>(holder));
  VTRefDataBaseExtension::SetVisible(t, EmptyButton, !holder);
  VTRefDataExtension::SetText(t, TitleLabel, data->OfficialName().Str());
  if (!holder) {
    _canOperationFief = IsOwnClanPoint(data->Point_id());
    VTRefDataExtension::SetText(t, NameLabel,
                                Text(IsCabinetHead() ? kEmptyForHeadText : kEmptyText));
    // The same seat object may have shown a holder before, in the colour for the player or for
    // others, so the default colour is put back.
    VTRefDataExtension::SetColor(t, NameLabel, VTRefDataExtension::GetDefaultColor(t, NameLabel));
    // On a point that is not the clan's own the button turns grey but stays enabled, so that a
    // press still reaches `OnFunction` and brings up the hint.
    VTRefDataExtension::SetButtonState(
        t, EmptyButton,
        _canOperationFief ? VTUITriggerState::Normal : VTUITriggerState::GrayButEnable);
    // A reused seat may still show a mark of its former holder, so both are switched off here
    // before the early return.
    VTRefDataBaseExtension::SetVisible(t, BattleMark, false);
    VTRefDataBaseExtension::SetVisible(t, ProtectionMark, false);
    return;
  }
  const bool mine = holder->UserId() == app::VTUserInfo::GameUserId;
  VTRefDataExtension::SetGeneralSpriteIcon(t, Portrait, PortraitOf(*holder), true);
  // A holder's name stands as he typed it.
  SetTypedText(t, NameLabel, holder->Name().Str());
  VTRefDataExtension::SetColor(
      t, NameLabel, mine ? app::Utils::GetMineNameColor() : app::Utils::GetOtherNameColor());
  // A countdown of 30 shows the protection mark. At 0 or below the battle mark takes its place,
  // except on the player's own seat, which then shows neither. The marks are set when the seat is
  // drawn; nothing here switches them as the time runs out.
  VTRefDataBaseExtension::SetVisible(t, BattleMark, holder->Countdown() <= 0 && !mine);
  VTRefDataBaseExtension::SetVisible(t, ProtectionMark, holder->Countdown() > 0);
}

void FiefPlayerItem::ChallengeSite(int8_t code) {
  BattleForSeat(Resp, code);
}

// An empty seat leads to a hint, an appointment or a battle; a held one to the holder's card, a
// battle or a hint. The rank is read at the moment of the press, while the permission and the
// marks date from the last `Init`.
void FiefPlayerItem::OnFunction(int code) {
  Ref<core::IVTRefData> table = RefData();
  if (!Resp || !table) return;
  const Ptr<messages::ClanPointOfficialInfo>& holder = Resp->ClanPointOfficialInfo();
  if (code == EmptySeatKey) {
    // The point is checked before the rank, so a cabinet head, too, gets the hint on a seat of a
    // point that is not the clan's own.
    if (!_canOperationFief) return Hint(kNotOwnPointText);
    // The fief list closes the player list once a player is appointed.
    if (IsCabinetHead()) return AppointToSeat(Resp, true);
    return ChallengeSite(SeatBattleEmptyReq);
  }
  if (code != HeldSeatKey || !holder) return;
  // For a cabinet head the marks play no part: the card opens for a protected holder as well, and
  // receives the countdown.
  if (IsCabinetHead()) return OpenHolderCard(Resp, holder->Countdown());
  // The mark on screen decides here, not the record's countdown. The player's own unprotected seat
  // shows no mark, so a press on it does nothing.
  if (VTRefDataBaseExtension::GetVisible(*table, BattleMark, true))
    return ChallengeSite(SeatBattleHolderReq);
  if (VTRefDataBaseExtension::GetVisible(*table, ProtectionMark, true)) Hint(kProtectedText);
}

void FiefPlayerItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<FiefPlayerItem>();
}

// ---- A point ----

void FiefItem::SetPlayerPrefab(const Ref<FiefPlayerItem>& fiefPlayerItem) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !fiefPlayerItem) return;
  table->SetElement(SeatTemplate,
                    engine::Value(Ref<engine::SceneObject>(&fiefPlayerItem->Object())));
}

void FiefItem::Init(const Ptr<messages::ClanPointOfficialPositionAll>& d) {
  Resp = d;
  Ref<core::IVTRefData> table = RefData();
  if (!d || !table) return;
  auto ctrl = ClanFightCtrl::Instance();
  // For a point the controller does not know, the icon, name and colour stay as they are, and the
  // seats below are still filled.
  if (Ptr<messages::ClanFightPointResponse> point = ctrl->GetPoint(d->Point_id())) {
    VTRefDataExtension::SetSpriteName(*table, PointIcon, point->PointIcon());
    VTRefDataExtension::SetText(*table, PointName, point->PointName().Str());
    VTRefDataExtension::SetColor(
        *table, PointName,
        app::ColorDict::GetColor(kRelationColours,
                                 static_cast<int32_t>(ctrl->GetClanTypeByPointId(d->Point_id()))));
  }
  if (!d->PositionList()) return;
  VTRefDataExtension::UpdateListRef<FiefPlayerItem, Ptr<ClanPointOfficialPosition>>(
      *this, SeatList, SeatTemplate, fiefPlayerItems, d->PositionList(),
      [](FiefPlayerItem& seat, const Ptr<ClanPointOfficialPosition>& data) { seat.Init(data); });
  VTRefDataExtension::Reposition(*table, SeatList);
}

// Seats are matched by `Index` alone, so the caller must already have matched the point, as
// `FiefList::Apply` does. An index that no seat carries changes nothing.
void FiefItem::UpdateData(const Ptr<ClanPointOfficialPosition>& data) {
  if (!data || !Resp) return;
  if (auto list = Resp->PositionList()) {
    for (int i = 0; i < list.Count(); ++i) {
      if (list[i] && list[i]->Index() == data->Index()) {
        list[i] = data;
        break;
      }
    }
  }
  for (const auto& seat : fiefPlayerItems) {
    if (seat && seat->Resp && seat->Resp->Index() == data->Index()) seat->Init(data);
  }
}

void FiefItem::OnFunction(int code) {
  if (code != GotoPointKey || !Resp) return;
  std::string command = Text(kPointGoto);
  const std::string id = std::to_string(Resp->Point_id());
  // Puts the point id in place of each {0}. With id 12, a{0}b{0} first becomes a12b{0}; the search
  // resumes at position 1 + 2 = 3, behind the inserted digits, and the second hit gives a12b12.
  for (size_t at = command.find("{0}"); at != std::string::npos;
       at = command.find("{0}", at + id.size())) {
    command.replace(at, 3, id);
  }
  resources::SceneMgr::Instance()->Goto(command);
}

void FiefItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<FiefItem>();
}

// ---- The list ----

template <class Owner>
void FiefList::Apply(Owner& owner, std::vector<Ref<FiefItem>>& items,
                     const Ptr<VTQ_ClanPointOfficialResponse>& response) {
  // The elements written below are numbered by `FiefList`, so the tables of both owners have to
  // follow that numbering.
  Ref<core::IVTRefData> table = owner.RefData();
  if (!response || !table) return;
  auto& t = *table;
  const int8_t respType = response->RespType();
  if (respType == SeatFiefListResp) {
    // Both owners hide the content as they wake; the first full list is what brings it up.
    VTRefDataBaseExtension::SetVisible(t, Content, true);
    VTRefDataExtension::SetText(t, RankLabel, Text(IsCabinetHead() ? kHeadRankText : kRankText));
    const auto& points = response->PointOfficialPositionList();
    if (points) {
      Ref<FiefPlayerItem> seat = t.template GetEngineElement<FiefPlayerItem>(SeatTemplate);
      VTRefDataExtension::UpdateListRef<FiefItem, Ptr<messages::ClanPointOfficialPositionAll>>(
          owner, PointList, PointTemplate, items, points,
          [seat](FiefItem& row, const Ptr<messages::ClanPointOfficialPositionAll>& d) {
            // The template has to be in place before `Init`, which copies the row's seats from it.
            row.SetPlayerPrefab(seat);
            row.Init(d);
          });
      VTRefDataExtension::Reposition(t, PointList);
    } else {
      // Without a point list the rows are hidden but stay in `items`.
      for (const auto& row : items) {
        if (row) row->Object().SetActive(false);
      }
    }
  } else if (IsChangedSeatsResp(respType) && response->ClanPointOfficialPositionList()) {
    // A partial answer touches only the seats it names. A seat with point 7 and index 2 goes to
    // the row of point 7, which redraws its seat 2; a point without a row is passed over.
    for (const auto& seat : response->ClanPointOfficialPositionList()) {
      if (!seat) continue;
      for (const auto& row : items) {
        if (row && row->Resp && row->Resp->Point_id() == seat->Point_id()) row->UpdateData(seat);
      }
    }
  }
  // The text and the award state stand outside the type branches, so an answer of another type can
  // refresh them too. A field that is not set leaves what is shown.
  if (response->__isset.desc) VTRefDataExtension::SetText(t, DescLabel, response->Desc().Str());
  if (response->__isset.awardState) {
    // State 1 alone makes the reward button usable; with any other value it is shown disabled.
    VTRefDataExtension::SetButtonState(
        t, RewardButton,
        response->AwardState() == 1 ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable);
  }
}

void FiefView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, FiefList::Content, false);
}

void FiefView::_OnStart() {
  VTSceneViewer::_OnStart();
  SendFiefReq(SeatFiefListReq);
}

void FiefView::_OnInit() {
  FiefList::Apply(*this, fiefItems, VTThriftData());
}

void FiefView::OnFunction(int code) {
  if (code == CloseKey) return OnBack();
  // The reward can be asked for only once an answer has been bound to the screen.
  if (code == RewardKey && VTThriftData()) SendFiefReq(SeatFiefRewardReq);
}

void FiefView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<FiefView>(
      [](engine::ComponentDescriber<FiefView>& d) { ui::DescribeScreen(d); });
}

void FiefListPanel::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, FiefList::Content, false);
    VTRefDataExtension::SetText(*table, FiefList::HeaderLabel, Text(kNoOwnPointText));
  }
  // Answers reach the tab through this event and not through `_OnInit`. The registration is paired
  // with the one undone in `_OnDestroy`, which must name the same event and method.
  app::GameEventManager::Instance()->Register(Events::INIT_CLAN_POINT_OFFICIAL_DATA,
                                              Bind(this, &FiefListPanel::OnInit));
}

void FiefListPanel::_OnStart() {
  VTRefThriftComponentView::_OnStart();
  // A tab loaded under a shown screen wakes before its parts are bound to its table; the header
  // is written again once they are. Nothing later writes it.
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetText(*table, FiefList::HeaderLabel, Text(kNoOwnPointText));
}

void FiefListPanel::_OnDestroy() {
  // The event manager may be gone before the tab is, as at shutdown, so its existence is checked
  // before it is used.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(Events::INIT_CLAN_POINT_OFFICIAL_DATA,
                                                  Bind(this, &FiefListPanel::OnInit));
  }
  VTRefThriftComponentView::_OnDestroy();
}

// The point id handed over is not used, because the list request names no point.
void FiefListPanel::ComponentLoadFinish(const engine::Value&) {
  SendFiefReq(SeatFiefListReq);
}

Ptr<app::OutEventParam> FiefListPanel::OnInit(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  // The answer is the event's parameter 0; `Apply` returns early if it is null.
  FiefList::Apply(*this, fiefItems, param->GetParam<Ptr<VTQ_ClanPointOfficialResponse>>(0));
  return nullptr;
}

// The key code is not looked at: any key that arrives here asks for the reward. Unlike the screen,
// the tab does not wait for an answer first.
void FiefListPanel::OnFunction(int) {
  SendFiefReq(SeatFiefRewardReq);
}

void FiefListPanel::Help() {
  if (Ptr<ui::IHelpService> help = ui::Service<ui::IHelpService>())
    help->OpenView(Text(FiefList::kHelpText), false, "");
}

// Registers the seat, the row and the screen along with the tab, so one call covers all four
// classes.
void FiefListPanel::Describe(engine::ComponentRegistry& registry) {
  FiefPlayerItem::Describe(registry);
  FiefItem::Describe(registry);
  FiefView::Describe(registry);
  registry.Register<FiefListPanel>([](engine::ComponentDescriber<FiefListPanel>& d) {
    d.Method("ComponentLoadFinish", &FiefListPanel::ComponentLoadFinish);
    d.Method("Help", &FiefListPanel::Help);
  });
}

}  // namespace vt::clan
