/*
 * Fills and drives two card lists of the clan fight: the player's own troops, and reinforcement
 * offers that are paid for with an item. A panel sends its request once it has loaded and draws no
 * cards until a ClanFight_InitTroop event brings the list; OnInit then binds one entry to each
 * card, and the card draws itself in its _OnInit. A later ClanFight_Update_Troop event rebinds the
 * single card with the same troop id. Taps leave the cards as server requests, scene changes or
 * events; a tap on the buffs travels as an event to the panel, which owns the one tip. Panels
 * listen between _OnEable and _OnDisable, so those two have to mirror each other.
 */
#include "features/clan_fight/troops/clan_fight_troops_list_panel.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "app/config/const_dict.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/helpers/color_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/controller/clan_fight_kinds.h"
#include "features/clan_fight/controller/clan_fight_screens.h"
#include "features/clan_fight/formation/clan_fight_embattle_menu_item.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "features/clan_fight/troops/satrap_viewer.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/guide/guide_manager.h"
#include "resources/guide/help_viewer.h"
#include "resources/screens/scene_mgr.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::clan_fight {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanFightTroopsResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;
using Troops = List<Ptr<ClanFightTroopsResponse>>;
namespace Events = app::GameEventConst;

// The status's width on a card: beside a countdown, and alone across the card's inner width.
constexpr int kStatusBesideCountdown = 78;
constexpr int kStatusAlone = 152;
constexpr int32_t kHelpText = 22809;
constexpr int32_t kUnknownGeneral = 26003;
constexpr int32_t kButtonTexts = 22703;
constexpr int32_t kStatusTexts = 22501;
constexpr int32_t kCountOfNeedText = 1005;
constexpr int32_t kOwnColour = 1;
constexpr int64_t kPowerThreshold = 99999;
constexpr int32_t kGoToText = 20;
constexpr int32_t kReviveText = 21;
constexpr int32_t kCountdownEndedText = 1;
constexpr int8_t kDeadState = 2;
constexpr int8_t kFreeState = 3;
constexpr int8_t kWithoutPointState = kTroopWithoutPoint;
constexpr int8_t kUseItemOperation = 9;
constexpr float kSliderSeconds = 0.25f;

// Troop request types of the panels.
constexpr int8_t kOwnTroopsReq = 2;
constexpr int8_t kRecallReq = 5;
constexpr int8_t kReviveReq = 17;
constexpr int8_t kConfirmReq = 18;
constexpr int8_t kOffersReq = 41;

// Requests about one troop pass its id and no list, while reviving several passes id 0 and the
// list of ids. The list requests need neither, hence the defaults.
void Send(int8_t reqType, int32_t troopId = 0, List<int32_t> troops = nullptr) {
  net::RequestFactory::SendVTQ_ClanFightRequest(reqType, 0, troopId, nullptr, std::move(troops), 0,
                                                0, 0, 0, 0);
}

std::string DictText(int32_t dict, int32_t key) {
  return app::ConstDict::Instance()->GetStringDictValue(dict, key).Str();
}

void OpenHelp() {
  resources::HelpViewer::OpenView(app::ConstDict::Instance()->Get(kHelpText), false, "");
}

// Just the first entry of the cost list counts. The result is null for a missing or empty list, so
// callers test it before use.
Ptr<messages::VTQ_ResourceResponse> FirstCost(const ClanFightTroopsResponse& offer) {
  const auto& costs = offer.ResourceList();
  return costs && !costs.Empty() ? costs[0] : nullptr;
}

}  // namespace

// ---- Troop cards ----

std::pair<std::string, int32_t> ClanFightTroopPanelItem::SplitStatus(const std::string& status) {
  // The status carries its countdown after a '#', and a second '#' ends the number:
  // "Marching#90#x" gives {"Marching", 90}. Without a '#' the whole text comes back with -1, which
  // ShowTroop takes as no countdown.
  const size_t mark = status.find('#');
  if (mark == std::string::npos) return {status, -1};
  const std::string seconds = status.substr(mark + 1);
  const size_t end = seconds.find('#');
  // When there is no second '#', end is npos and substr takes everything that is left.
  const std::string number = seconds.substr(0, end);
  int32_t value = 0;
  // from_chars reports an overflow or an empty number as an error, and rest shows where parsing
  // stopped. So "90s" fails the whole-number test below although 90 was read, and counts from 0.
  const auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // A countdown that is not a whole number counts from 0.
  if (error != std::errc() || rest != number.data() + number.size()) value = 0;
  return {status.substr(0, mark), value};
}

// The event goes out on every call, even when the mark does not change, and carries the card
// itself so that listeners can read its troop.
void ClanFightTroopPanelItem::SetIsSelected(bool selected) {
  MarkSelected(selected);
  app::GameEventManager::Instance()->Dispatch(
      selected ? Events::ClanFight_Select_Troop : Events::ClanFight_Unselect_Troop,
      app::MakeInput(Ref<ClanFightTroopPanelItem>(this)));
}

// Card layouts may lack the element; the Exist test lets callers set guide ids without knowing the
// layout. A guideId of 0 is used to clear an id set by an earlier binding.
void ClanFightTroopPanelItem::SetFunctionID(int elementId, int guideId) {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(elementId)) {
    VTRefDataExtension::SetFunctionId(*table, elementId, guideId);
  }
}

// Restarts or stops the countdown. The running tick is disposed first, so two ticks can't both
// count countDownTime down. A value of -1 just stops it and leaves countDownTime as it was.
void ClanFightTroopPanelItem::SetCountDownTime(int32_t seconds) {
  if (countdown_) countdown_->Dispose();
  countdown_ = nullptr;
  if (seconds == -1) return;
  // TickTime reads this field on each run, so it has to be set before the tick is started.
  countDownTime = seconds;
  countdown_ =
      core::VTTickHelper::Repeat(Bind(this, &ClanFightTroopPanelItem::TickTime), 0.0f, 1.0f, this);
}

// The label and the status share one line of the card, so the status is narrowed to 78 while the
// countdown shows and gets the full 152 back when it goes. Changing one without the other would
// make them overlap or leave a gap.
void ClanFightTroopPanelItem::ShowCountdown(core::IVTRefData& table, bool shown) {
  VTRefDataBaseExtension::SetVisible(table, CountdownLabel, shown);
  Ref<ui::UIWidget> status = table.GetEngineElement<ui::UIWidget>(StatusLabel);
  if (!status) return;
  status->SetWidth(shown ? kStatusBesideCountdown : kStatusAlone);
}

void ClanFightTroopPanelItem::TickTime() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  ShowCountdown(*table, true);
  VTRefDataExtension::SetText(*table, CountdownLabel,
                              "(" + app::Utils::GetTimeHHMMSS(countDownTime, true) + ")");
  // The value is drawn first and lowered afterwards. From 3, three runs leave 2, 1 and 0, and the
  // third one ends the countdown; a start value of 0 drops to -1 and ends on its first run.
  --countDownTime;
  if (countDownTime > 0) return;
  // At the end the card puts itself into the idle layout without waiting for the server: no tick,
  // the ended text as status, and IdleButton in place of ActionButton, the same pair of buttons
  // that _OnInit sets for an idle troop.
  SetCountDownTime(-1);
  ShowCountdown(*table, false);
  VTRefDataExtension::SetText(*table, StatusLabel, DictText(kStatusTexts, kCountdownEndedText));
  VTRefDataBaseExtension::SetVisible(*table, ActionButton, false);
  VTRefDataBaseExtension::SetVisible(*table, IdleButton, true);
}

void ClanFightTroopPanelItem::ShowTroop(core::IVTRefData& table,
                                        const ClanFightTroopsResponse& troop) {
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  // The guide id is the base plus the troop's index, so a guide step can point at one particular
  // card of the list.
  if (troop.__isset.troopsIndex) SetFunctionID(IdleButton, kTroopGuideBase + troop.TroopsIndex());
  const int8_t addition = troop.AdditionState();
  // The addition state combines two marks: 1 shows the first, 2 the second, 3 both and 0 neither.
  VTRefDataBaseExtension::SetVisible(table, SecondAdditionMark, addition == 2 || addition == 3);
  VTRefDataBaseExtension::SetVisible(table, FirstAdditionMark, addition == 1 || addition == 3);
  ShowTroopCategory(table, CategoryMark, troop.__isset.category_id, troop.Category_id());
  VTRefDataBaseExtension::SetVisible(table, Content, true);
  VTRefDataBaseExtension::SetVisible(table, AddPart, false);
  const bool portrait = troop.Icon() > 0;
  VTRefDataBaseExtension::SetVisible(table, Portrait, portrait);
  if (portrait) VTRefDataExtension::SetGeneralSpriteIcon(table, Portrait, troop.Icon());
  VTRefDataBaseExtension::SetVisible(table, CategoryMark, portrait);

  const auto& sites = troop.General_site();
  // The general at site 0 leads the troop. A missing map or site gives 0, which skips the lookup
  // and leads to the unknown-general text, as does a general that GeneralMgr does not return.
  const int32_t leader = sites && sites.ContainsKey(0) ? sites.Get(0) : 0;
  auto general = leader > 0 ? state::GeneralMgr::Instance()->GetGeneralResponse(leader) : nullptr;
  VTRefDataExtension::SetText(
      table, NameLabel,
      general ? general->Name().Str() : app::ConstDict::Instance()->Get(kUnknownGeneral));
  VTRefDataExtension::SetColor(table, NameLabel,
                               app::ColorDict::GetColor(kRelationColours, kOwnColour));
  const int64_t total = ClanFightEmbattleMenuItem::GetTotalFightByTroopsId(troop.TroopsId());
  // The start bonus is added only to a troop that has power of its own: a total of 1200 with a
  // bonus of 500 shows 1700, but a total of 0 shows 0 and not 500.
  VTRefDataExtension::SetText(
      table, PowerLabel,
      app::Utils::GetValString(total == 0 ? 0 : total + troop.StartFighting(), kPowerThreshold));

  const int8_t state = troop.State();
  // A point id alone is not enough for this mark, because a troop may carry one while its state
  // says that it is free or without a point.
  VTRefDataBaseExtension::SetVisible(
      table, AwayMark, troop.Point_id() != 0 && state != kWithoutPointState && state != kFreeState);
  VTRefDataBaseExtension::SetVisible(table, DeadMark, state == kDeadState);
  // SetIsSelected dispatches an event, so cards of the own troop panel, which set isTeam, skip it.
  // The mark itself is then hidden directly for both kinds of card.
  if (!isTeam) SetIsSelected(false);
  VTRefDataBaseExtension::SetVisible(table, SelectedMark, false);
  // _OnInit reads the visibility of ActionButton back to decide whether the card is idle, so this
  // choice also settles IdleButton and whether a countdown may run.
  if (state == kWithoutPointState) {
    VTRefDataBaseExtension::SetVisible(table, ActionButton, false);
  } else {
    VTRefDataBaseExtension::SetVisible(table, ActionButton, true);
    VTRefDataExtension::SetButtonText(
        table, ActionButton, DictText(kButtonTexts, state == kDeadState ? kReviveText : kGoToText));
  }
  if (troop.__isset.status) {
    const auto [text, seconds] = SplitStatus(troop.Status().Str());
    VTRefDataExtension::SetText(table, StatusLabel, text);
    // A negative number, whether it means no countdown or came from the status itself, starts no
    // tick.
    if (seconds >= 0) SetCountDownTime(seconds);
  }
  const bool onPoint = troop.Point_id() != 0;
  VTRefDataBaseExtension::SetVisible(table, PointIcon, onPoint);
  VTRefDataBaseExtension::SetVisible(table, PointLabel, onPoint);
  if (onPoint) {
    VTRefDataExtension::SetSpriteName(table, PointIcon, troop.PointIcon());
    VTRefDataExtension::SetText(table, PointLabel, troop.PointName().Str());
    VTRefDataExtension::SetColor(
        table, PointLabel,
        app::ColorDict::GetColor(
            kRelationColours, static_cast<int32_t>(ctrl->GetClanTypeByPointId(troop.Point_id()))));
  }
  // Cards are reused, and ShowEmpty may have put the add-troop guide id on this anchor; a card
  // with a troop must not keep it.
  SetFunctionID(GuideAnchor, 0);
  // The count appears from 2 upwards; a single troop shows no number.
  const bool counted = troop.__isset.troopsNum && troop.TroopsNum() > 1;
  VTRefDataBaseExtension::SetVisible(table, CountLabel, counted);
  if (counted) VTRefDataExtension::SetText(table, CountLabel, std::to_string(troop.TroopsNum()));
}

void ClanFightTroopPanelItem::ShowEmpty(core::IVTRefData& table) {
  if (!isTeam) SetIsSelected(false);
  VTRefDataBaseExtension::SetVisible(table, Content, false);
  VTRefDataBaseExtension::SetVisible(table, AddPart, true);
  // When no further troop may be added, the add part stays in view but grey, and the guide id is
  // withheld so that no guide step leads to it.
  const bool canAdd = ClanFightCtrl::Instance()->IsCanAddEmbattle();
  VTRefDataExtension::SetSpriteGray(table, AddPart, !canAdd, true);
  SetFunctionID(GuideAnchor, canAdd ? kAddTroopGuide : 0);
}

void ClanFightTroopPanelItem::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A rebinding starts from no countdown; a status with one starts it again.
  SetCountDownTime(-1);
  // Stopping the tick does not hide its label, so the layout is reset separately before the new
  // troop is drawn.
  ShowCountdown(*table, false);
  if (const Ptr<ClanFightTroopsResponse>& troop = VTThriftData()) {
    ShowTroop(*table, *troop);
  } else {
    ShowEmpty(*table);
  }
  const bool idle = !VTRefDataBaseExtension::GetVisible(*table, ActionButton, true);
  VTRefDataBaseExtension::SetVisible(*table, IdleButton, idle);
  // ShowTroop may just have started a countdown from the status. An idle card shows none: for a
  // troop without a point and a status ending in "#30", the tick is stopped again here, before it
  // can reach its end and overwrite the status text.
  if (idle) {
    SetCountDownTime(-1);
    countDownTime = 0;
    ShowCountdown(*table, false);
  }
}

void ClanFightTroopPanelItem::_OnFunction(int keyEvent) {
  // The troop is held by value, so a case can go on using it after an event or onBack has changed
  // the card or left the screen.
  const Ptr<ClanFightTroopsResponse> troop = VTThriftData();
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  switch (keyEvent) {
    case EditKey:
      if (!troop) {
        // An empty card opens the formation editor with id 0, which stands for a new troop, but
        // only if the controller allows one more; otherwise that check also tells the player why.
        if (ctrl->IsCanAddEmbattleOrShowReason()) ctrl->OnEditSelfTeamList(0);
        return;
      }
      // A dead troop can't be edited from here: the tap asks for its revival instead, just as
      // ActionKey does.
      if (troop->State() == kDeadState) return Send(kReviveReq, troop->TroopsId());
      return ctrl->OnEditSelfTeamList(troop->TroopsId());
    case ActionKey:
      if (!troop) return;
      if (troop->State() == kDeadState) return Send(kReviveReq, troop->TroopsId());
      Send(kRecallReq, troop->TroopsId());
      // The recall is only a request, so the map is told by an event to drop the troop's line at
      // once, without waiting for the answer.
      app::GameEventManager::Instance()->Dispatch(Events::CLAN_MAP_TRANSPORT_TROOPS_DELETE_LINE,
                                                  app::MakeInput(troop->TroopsId()));
      return;
    case GoToPointKey: {
      if (!troop || troop->Point_id() == 0) return;
      // The panel's screen is left before the map is opened, so the map does not end up beneath
      // it.
      if (onBack) onBack();
      Ref<ClanFightMapView> map = OpenFightView<ClanFightMapView>(ClanFightMapView::kSceneId);
      // The command is a fallback: it runs only when the map is open, can't move to the point, and
      // the command is not empty.
      if (!map || map->MoveToPoint(troop->Point_id()) || troop->CmdGoTo().Str().empty()) return;
      // The server's command only ever opens a screen: a goto runs its scene and extra-id steps.
      resources::SceneMgr::Instance()->Goto(troop->CmdGoTo().Str(), nullptr);
      return;
    }
    case BuffKey:
      // The card does not draw the tip itself; the event carries the description lines to the
      // panel's OnShowBuffInfo.
      if (troop && troop->AdditionState() != 0) {
        app::GameEventManager::Instance()->Dispatch(app::GameEventConst::SHOW_TROOP_BUFF_INFO,
                                                    app::MakeInput(troop->FightingDescList()));
      }
      return;
    default: break;
  }
}

// ---- The own troop panel ----

void ClanFightTroopsListPanel::_OnEable() {
  VTRefComponentView::_OnEable();
  Ptr<app::GameEventManager> events = app::GameEventManager::Instance();
  events->Register(Events::ClanFight_InitTroop, Bind(this, &ClanFightTroopsListPanel::OnInit));
  events->Register(Events::ClanFight_Update_Troop,
                   Bind(this, &ClanFightTroopsListPanel::OnUpdateTroop));
  events->Register(app::GameEventConst::SHOW_TROOP_BUFF_INFO,
                   Bind(this, &ClanFightTroopsListPanel::OnShowBuffInfo));
  ui::UICamera::onPress.Add(Bind(this, &ClanFightTroopsListPanel::OnPress));
}

void ClanFightTroopsListPanel::_OnDisable() {
  // Disabling may come while the game shuts down, so Instance() is called only if the manager
  // still exists.
  if (app::GameEventManager::HasInstance()) {
    Ptr<app::GameEventManager> events = app::GameEventManager::Instance();
    events->UnRegister(Events::ClanFight_InitTroop, Bind(this, &ClanFightTroopsListPanel::OnInit));
    events->UnRegister(Events::ClanFight_Update_Troop,
                       Bind(this, &ClanFightTroopsListPanel::OnUpdateTroop));
    events->UnRegister(app::GameEventConst::SHOW_TROOP_BUFF_INFO,
                       Bind(this, &ClanFightTroopsListPanel::OnShowBuffInfo));
  }
  // onPress is a static of UICamera and independent of the event manager, so it is removed outside
  // the guard above; a binding left there would go on calling a disabled panel.
  ui::UICamera::onPress.Remove(Bind(this, &ClanFightTroopsListPanel::OnPress));
  VTRefComponentView::_OnDisable();
}

void ClanFightTroopsListPanel::ComponentLoadFinish(const engine::Value&) {
  Send(kOwnTroopsReq);
}

void ClanFightTroopsListPanel::BackToMap() {
  BackOutOfFightScreen(SatrapViewer::kSceneId);
}

Ptr<app::OutEventParam> ClanFightTroopsListPanel::OnInit(const Ptr<app::InputEventParam>& param) {
  Troops troops = param ? param->GetParam<Troops>(0) : nullptr;
  std::vector<Ptr<ClanFightTroopsResponse>> shown;
  // Null entries and ids of 0 or less are dropped, and the sort by id below keeps a troop's place
  // steady whatever order the server uses: ids 7, 0, 3 give cards 3 and 7.
  for (int i = 0; troops && i < troops.Count(); ++i) {
    if (troops[i] && troops[i]->TroopsId() > 0) shown.push_back(troops[i]);
  }
  std::sort(shown.begin(), shown.end(),
            [](const auto& a, const auto& b) { return a->TroopsId() < b->TroopsId(); });
  Troops list = Troops::Make();
  for (const auto& troop : shown) list.Add(troop);
  // The ids are collected anew while the cards are bound below, so the old ones must go first or
  // they would pile up with each list.
  deadTroopIds.Clear();
  VTRefDataExtension::UpdateListRef<ClanFightTroopPanelItem, Ptr<ClanFightTroopsResponse>>(
      *this, CardList, CardTemplate, items, list,
      [this](ClanFightTroopPanelItem& card, const Ptr<ClanFightTroopsResponse>& troop) {
        // isTeam has to be set before the troop is bound, because drawing the card reads it;
        // otherwise each card would send out an unselect event.
        card.isTeam = true;
        card.onBack = Bind(this, &ClanFightTroopsListPanel::BackToMap);
        card.SetVTThriftData(troop);
        if (troop->State() == kDeadState) deadTroopIds.Add(troop->TroopsId());
      });
  Ref<core::IVTRefData> table = RefData();
  if (!table) return nullptr;
  VTRefDataExtension::Reposition(*table, CardList);
  if (!table->Exist(ReviveAllButton)) return nullptr;
  VTUITriggerState state = VTUITriggerState::Normal;
  // A button hidden by the guide system stays hidden whatever the list holds. Otherwise it is
  // shown but disabled while no troop is dead, and normal from the first dead one on.
  if (resources::GuideManager::Instance()->GetFunctionState(
          VTRefDataExtension::GetEventTriggerFunctionId(*table, ReviveAllButton)) ==
      VTUITriggerState::Hide) {
    state = VTUITriggerState::Hide;
  } else if (deadTroopIds.Empty()) {
    state = VTUITriggerState::ShowButDisable;
  }
  VTRefDataExtension::SetButtonState(*table, ReviveAllButton, state);
  return nullptr;
}

Ptr<app::OutEventParam> ClanFightTroopsListPanel::OnUpdateTroop(
    const Ptr<app::InputEventParam>& param) {
  auto troop = param ? param->GetParam<Ptr<ClanFightTroopsResponse>>(0) : nullptr;
  if (!troop) return nullptr;
  // The first card with the same id is rebound and the search ends. An id that no card shows
  // changes nothing; new cards come only from OnInit.
  for (const Ref<ClanFightTroopPanelItem>& card : items) {
    if (card && card->VTThriftData() && card->VTThriftData()->TroopsId() == troop->TroopsId()) {
      card->SetVTThriftData(troop);
      break;
    }
  }
  return nullptr;
}

Ptr<app::OutEventParam> ClanFightTroopsListPanel::OnShowBuffInfo(
    const Ptr<app::InputEventParam>& param) {
  auto lines = param ? param->GetParam<List<protocol::String>>(0) : nullptr;
  std::string text;
  for (int i = 0; lines && i < lines.Count(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i].Str();
  }
  // The press that led here has hidden a loaded tip: it shows again with these buffs.
  if (Ref<core::IVTRefData> tip = _tips) {
    VTRefDataExtension::SetText(*tip, 1, text);
    VTRefDataBaseExtension::SetVisible(*tip, 1, true);
    return nullptr;
  }
  Ref<core::IVTRefData> table = RefData();
  if (!table || tipLoading_ || !table->Exist(TipMount)) return nullptr;
  // The flag keeps a second tap from loading a second tip. It is set before the call so that a
  // callback which runs at once can still clear it.
  tipLoading_ = true;
  VTRefDataBaseExtension::InstantiatePoolUnit<core::VTRefBehaviour>(
      *table, TipMount, kBuffTip, VTRefDataExtension::kUIComponentResType,
      Bind(this, [this, text](Ref<core::VTRefBehaviour> tip) {
        // Cleared before the null test, so that a failed load can be tried again by the next tap.
        // The text was captured by value because the function has long returned by then.
        tipLoading_ = false;
        if (!tip) return;
        _tips = tip->RefData();
        if (Ref<core::IVTRefData> tipTable = _tips) VTRefDataExtension::SetText(*tipTable, 1, text);
      }));
  return nullptr;
}

void ClanFightTroopsListPanel::OnPress(const Ref<engine::SceneObject>&, bool) {
  // Both press and release hide the tip, wherever they land. The tip is kept in _tips, so the next
  // one needs no loading.
  if (Ref<core::IVTRefData> tip = _tips) VTRefDataBaseExtension::SetVisible(*tip, 1, false);
}

void ClanFightTroopsListPanel::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case HelpKey: return OpenHelp();
    // The request gets its own copy, since the next OnInit clears and refills deadTroopIds.
    case ReviveAllKey: return Send(kReviveReq, 0, deadTroopIds.Copy());
    case ConfirmKey: return Send(kConfirmReq);
    default: break;
  }
}

// Registers the components of both panels, cards included. The load handlers and Help are bound by
// string name, so a renamed method needs its string kept in step with whatever calls it.
void ClanFightTroopsListPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanFightTroopPanelItem>();
  registry.Register<ClanFightTroopsListPanel>(
      [](engine::ComponentDescriber<ClanFightTroopsListPanel>& d) {
        d.Method("ComponentLoadFinish", &ClanFightTroopsListPanel::ComponentLoadFinish);
      });
  registry.Register<ClanFightReinforcementPanelItem>();
  registry.Register<ClanFightReinforcementListPanel>(
      [](engine::ComponentDescriber<ClanFightReinforcementListPanel>& d) {
        d.Method("ComponentLoadFinish", &ClanFightReinforcementListPanel::ComponentLoadFinish);
        d.Method("Help", &ClanFightReinforcementListPanel::Help);
      });
}

// ---- Reinforcements ----

void ClanFightReinforcementPanelItem::_OnInit() {
  const Ptr<ClanFightTroopsResponse>& offer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!offer || !table) return;
  // Kept before the cost is looked at, so that GoToKey also works for an offer without a cost.
  _response = offer;
  VTRefDataExtension::SetText(*table, NameLabel, offer->TroopsName().Str());
  Ptr<messages::VTQ_ResourceResponse> cost = FirstCost(*offer);
  if (!cost) return;
  if (const auto& item = cost->ItemDetail()) {
    VTRefDataExtension::SetText(*table, DescriptionLabel, item->Description().Str());
    // With 30 held and 20 needed the share is 1.5, which the slider call caps at 1, while the
    // label still shows both real numbers. A need of 0 counts as met although its bar is empty.
    const int32_t held = state::PlayerBagMgr::Instance()->GetItemNumByK2(item->ItemId());
    const int32_t need = cost->Num();
    // A need of 0 draws an empty bar rather than dividing by it.
    const float share = need > 0 ? static_cast<float>(held) / static_cast<float>(need) : 0.0f;
    VTRefDataExtension::SetSliderValue(*table, ProgressSlider, std::min(share, 1.0f), true,
                                       kSliderSeconds);
    VTRefDataExtension::SetText(
        *table, ProgressLabel,
        Format(app::ConstDict::Instance()->Get(kCountOfNeedText), held, need));
    VTRefDataBaseExtension::SetVisible(*table, EnoughPart, held >= need);
    VTRefDataBaseExtension::SetVisible(*table, LackingPart, held < need);
    VTRefDataExtension::SetSpriteName(*table, ItemIcon, item->IconID());
  }
  if (offer->TroopsNum() >= 1) {
    VTRefDataExtension::SetText(*table, TroopCountLabel, std::to_string(offer->TroopsNum()));
  }
}

void ClanFightReinforcementPanelItem::_OnFunction(int keyEvent) {
  if (!_response) return;
  switch (keyEvent) {
    case UseKey: {
      Ptr<messages::VTQ_ResourceResponse> cost = FirstCost(*_response);
      if (!cost || !cost->ItemDetail()) return;
      // The item is used as many times as the offer costs, and the offers are requested again
      // afterwards so that the cards can be redrawn with the new state.
      net::RequestFactory::GetPackageOperation(kUseItemOperation, 0, cost->ItemDetail()->ItemId(),
                                               0, cost->Num());
      return Send(kOffersReq);
    }
    case GoToKey:
      // The server's command only ever opens a screen.
      if (!_response->CmdGoTo().Str().empty() && resources::SceneMgr::HasInstance()) {
        resources::SceneMgr::Instance()->Goto(_response->CmdGoTo().Str(), nullptr);
      }
      return;
    default: break;
  }
}

void ClanFightReinforcementListPanel::_OnEable() {
  VTRefComponentView::_OnEable();
  Ptr<app::GameEventManager> events = app::GameEventManager::Instance();
  // The own troop panel listens to the same two events, so a change to what they carry affects
  // both panels.
  events->Register(Events::ClanFight_InitTroop,
                   Bind(this, &ClanFightReinforcementListPanel::OnInit));
  events->Register(Events::ClanFight_Update_Troop,
                   Bind(this, &ClanFightReinforcementListPanel::OnUpdateTroop));
}

void ClanFightReinforcementListPanel::_OnDisable() {
  if (app::GameEventManager::HasInstance()) {
    Ptr<app::GameEventManager> events = app::GameEventManager::Instance();
    events->UnRegister(Events::ClanFight_InitTroop,
                       Bind(this, &ClanFightReinforcementListPanel::OnInit));
    events->UnRegister(Events::ClanFight_Update_Troop,
                       Bind(this, &ClanFightReinforcementListPanel::OnUpdateTroop));
  }
  VTRefComponentView::_OnDisable();
}

void ClanFightReinforcementListPanel::ComponentLoadFinish(const engine::Value&) {
  Send(kOffersReq);
}

void ClanFightReinforcementListPanel::Help() {
  OpenHelp();
}

Ptr<app::OutEventParam> ClanFightReinforcementListPanel::OnInit(
    const Ptr<app::InputEventParam>& param) {
  Troops offers = param ? param->GetParam<Troops>(0) : nullptr;
  Troops list = Troops::Make();
  // Unlike the own troops, offers keep the order in which they arrive and are not filtered by id;
  // only null entries are dropped.
  for (int i = 0; offers && i < offers.Count(); ++i) {
    if (offers[i]) list.Add(offers[i]);
  }
  VTRefDataExtension::UpdateListRef<ClanFightReinforcementPanelItem, Ptr<ClanFightTroopsResponse>>(
      *this, CardList, CardTemplate, items, list,
      [](ClanFightReinforcementPanelItem& card, const Ptr<ClanFightTroopsResponse>& offer) {
        card.SetVTThriftData(offer);
      });
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::Reposition(*table, CardList);
  return nullptr;
}

Ptr<app::OutEventParam> ClanFightReinforcementListPanel::OnUpdateTroop(
    const Ptr<app::InputEventParam>& param) {
  auto offer = param ? param->GetParam<Ptr<ClanFightTroopsResponse>>(0) : nullptr;
  if (!offer) return nullptr;
  // Offers are matched by TroopsId, as the own troops are, and an offer that has no card yet is
  // ignored.
  for (const Ref<ClanFightReinforcementPanelItem>& card : items) {
    if (card && card->VTThriftData() && card->VTThriftData()->TroopsId() == offer->TroopsId()) {
      card->SetVTThriftData(offer);
      break;
    }
  }
  return nullptr;
}

}  // namespace vt::clan_fight
