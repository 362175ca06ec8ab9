/*
 * Drives the escort map screen: it turns the controller's events into caravans and tombs, shows
 * the player's own run on the main button and status label, and makes the items talk. Caravans are
 * kept by user id, tombs by user id and then troop id, and both reach back into the map through
 * callbacks bound when they are created. A tick each second counts down the cooling time, the own
 * road time and the pause before the next talk, between the updates that set them. Handlers are
 * registered before the controller is entered and removed before it is left.
 */
#include "features/world_map/escort/escort_map_view.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/events/second_updater.h"
#include "app/utils/utils.h"
#include "base/numbers.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/input/collider.h"
#include "engine/scene/scene.h"
#include "features/chat/mini_chat_helper.h"
#include "features/world_map/escort/escort_ctrl.h"
#include "features/world_map/escort/escort_map_items.h"
#include "features/world_map/escort/escort_pack_view.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::world_map {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;
using messages::VTQ_EscortTroops;
using messages::VTQ_PlayerEscortTroops;
namespace Events = app::GameEventConst;
using Caravan = Ptr<VTQ_PlayerEscortTroops>;

constexpr int32_t kButtonTexts = 26008;
constexpr int32_t kTalkLines = 26009;
constexpr int32_t kRunsLeftText = 26012;
constexpr int32_t kCoolingText = 26015;
constexpr int32_t kNotOnMapText = 26020;
constexpr int32_t kTalkTuning = 26021;
// Keys into the kTalkTuning dictionary; an entry that is not there reads as 0 through Tuning.
enum TalkTuning {
  LeastSeconds = 1,
  MostSeconds = 2,
  TalkChance = 3,
  MostTalkers = 4,
  TombChance = 5
};
// One talk line takes six values: speaker type, text, most troops, fewest troops, highest cost,
// lowest cost. Each maximum stands before its minimum.
constexpr int kTalkFields = 6;
constexpr int kPercent = 100;

// Text made only of blanks becomes empty.
std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

int16_t TalkNumber(const std::string& text) {
  // A number that does not parse closes its range: the line fits nobody.
  const std::optional<int32_t> value = TryParseInt32(text);
  if (!value) return 0;
  // Clamped before it is narrowed: 40000 becomes 32767, where a bare cast would wrap to -25536.
  return static_cast<int16_t>(std::clamp<int32_t>(*value, INT16_MIN, INT16_MAX));
}

int32_t Tuning(int key) {
  return ui::components::Consts().GetI32DictValue(kTalkTuning, key, 0);
}

std::string TimeText(int32_t seconds) {
  return app::Utils::GetTimeHHMMSS(seconds);
}

}  // namespace

// Life. --------------------------------------------------------------------------------------

void EscortMapView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  // Listening starts before OnEnter, so events raised while entering already find their handlers.
  Listen(true);
  EscortCtrl::Instance()->OnEnter();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(NameToggle)) {
    // The toggle takes the controller's stored choice, so it agrees with the names the caravans
    // show.
    Ext::SetToggleValue(*table, NameToggle, EscortCtrl::Instance()->IsShowPlayerName(), false);
  }
  if (table->Exist(MiniChatParent)) {
    chat::MiniChatHelper::PushParentNode(
        Ref<engine::Transform>(table->GetEngineElementTransform(MiniChatParent)));
    // Remembers the pushed parent, so that PrepareDestroy pops exactly what this map pushed, and
    // only once.
    chatHere = true;
  }
}

// The mini chat lies in the map's corner, drawn by the map: it steps aside while a window is
// open over the map, where it would show through the window's corner.
void EscortMapView::_OnForceground(bool topViewerIsfullScreen) {
  VTSceneViewerNoneResponse::_OnForceground(topViewerIsfullScreen);
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(MiniChatParent))
    BaseExt::SetVisible(*table, MiniChatParent, true);
}

void EscortMapView::_OnBackground(bool topViewerIsfullScreen, int topSceneId) {
  VTSceneViewerNoneResponse::_OnBackground(topViewerIsfullScreen, topSceneId);
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(MiniChatParent))
    BaseExt::SetVisible(*table, MiniChatParent, false);
}

void EscortMapView::PrepareDestroy() {
  if (chatHere) {
    chatHere = false;
    chat::MiniChatHelper::PopParentNode();
  }
  VTSceneViewerNoneResponse::PrepareDestroy();
}

void EscortMapView::_OnDestroy() {
  // Read before Listen clears it: a map that never started has not entered the controller and must
  // not leave it. Handlers go first, so events raised by OnExit do not reach a map being torn
  // down.
  const bool wasListening = listening;
  Listen(false);
  if (wasListening && EscortCtrl::HasInstance()) EscortCtrl::Instance()->OnExit();
  VTSceneViewerNoneResponse::_OnDestroy();
}

// Registers and unregisters from one table, so a handler added there is covered both ways. Asking
// for the state it is already in does nothing.
void EscortMapView::Listen(bool on) {
  if (on == listening) return;
  // With the event manager gone at shutdown, asking for its instance is avoided.
  if (!on && !app::GameEventManager::HasInstance()) {
    listening = false;
    return;
  }
  listening = on;
  auto events = app::GameEventManager::Instance();
  const std::pair<int, Ptr<app::OutEventParam> (EscortMapView::*)(const Ptr<app::InputEventParam>&)>
      handlers[] = {
          {Events::Escort_Update_PlayerList, &EscortMapView::OnInitPlayerList},
          {Events::Escort_Clear_PlayerList, &EscortMapView::OnClearPlayerList},
          {Events::Escort_Update_Player, &EscortMapView::OnUpdatePlayer},
          {Events::Escort_Attack_Player, &EscortMapView::OnAttackPlayer},
          {Events::Escort_Update_State, &EscortMapView::OnUpdateState},
          {Events::Escort_Update_SelfPlayer, &EscortMapView::OnUpdateSelfPlayer},
      };
  for (const auto& [event, handler] : handlers) {
    if (on) {
      events->Register(event, Bind(this, handler));
    } else {
      events->UnRegister(event, Bind(this, handler));
    }
  }
  if (on) {
    app::SecondUpdater::Register(Bind(this, &EscortMapView::OnUpdateTime));
  } else if (app::SecondUpdater::HasInstance()) {
    app::SecondUpdater::Unregister(Bind(this, &EscortMapView::OnUpdateTime));
  }
}

// Keys. --------------------------------------------------------------------------------------

void EscortMapView::_OnFunction(int keyEvent) {
  auto ctrl = EscortCtrl::Instance();
  Ref<core::IVTRefData> table = RefData();
  switch (keyEvent) {
    case MainKey:
      // The main button's action depends on the state last received: it starts a run, opens the
      // own caravan or collects the reward. In any other state, such as cooling, a press does
      // nothing.
      switch (escortState) {
        case static_cast<int32_t>(EscortStateValue::Idle): return ctrl->OnStartEscort();
        case static_cast<int32_t>(EscortStateValue::Escorting):
          return ctrl->OnShowPlayer(app::VTUserInfo::GameUserId);
        case static_cast<int32_t>(EscortStateValue::Arrived):
          return SendEscort(EscortReq::CollectReward);
        default: return;
      }
    case ReportKey: return ctrl->OnFightReport();
    case RankKey: return ctrl->OnRank();
    case ShopKey: return ctrl->OnShop();
    case EmbattleKey: return ctrl->OnEmbattle();
    case NameKey:
      if (table && table->Exist(NameToggle)) {
        // The toggle's own value is taken over instead of flipping the stored one, so the two
        // cannot drift apart.
        ctrl->SetIsShowPlayerName(Ext::GetToggleValue(*table, NameToggle));
      }
      return;
    case TombKey:
      if (table && table->Exist(TombToggle)) {
        ctrl->SetIsShowTomb(Ext::GetToggleValue(*table, TombToggle));
      }
      return;
    case CloseKey: return OnBack();
    default: return;
  }
}

// Caravans. ----------------------------------------------------------------------------------

Ptr<app::OutEventParam> EscortMapView::OnInitPlayerList(const Ptr<app::InputEventParam>& param) {
  // Caravans that are absent from the list stay on the map; clearing them is the work of
  // OnClearPlayerList.
  if (auto list = param ? param->GetParam<Map<int32_t, Caravan>>(0) : nullptr) {
    for (const auto& [userId, record] : list) ShowRecord(record);
  }
  // Also brings talk back to life after the countdown had come to rest at 0.
  ResetTalkRandomTime();
  return nullptr;
}

Ptr<app::OutEventParam> EscortMapView::OnUpdatePlayer(const Ptr<app::InputEventParam>& param) {
  if (param) ShowRecord(param->GetParam<Caravan>(0));
  return nullptr;
}

void EscortMapView::ShowRecord(const Caravan& record) {
  if (!record) return;
  if (Ref<EscortPlayerItem> item = players.Get(record->User_id(), nullptr)) {
    // The controller keeps the merged record; an item shows what it knows of the caravan.
    Caravan shown = EscortCtrl::Instance()->Players().Get(record->User_id(), nullptr);
    // Set before the record is handed over, because the item reads it while taking the record in,
    // to tell a new hit from protection kept by the merge.
    item->receivedProtection = record->__isset.protectCDTime;
    // Falls back to the received record when the controller holds none for this user.
    item->SetVTThriftData(shown ? shown : record);
    return;
  }
  AddPlayer(record);
}

void EscortMapView::AddPlayer(const Caravan& record) {
  // A caravan without troops is not added; one already on the map still gets such a record through
  // ShowRecord.
  if (!record || record->TroopsNum() == 0) return;
  const bool own = EscortCtrl::IsOwn(record->User_id());
  // The display limit does not apply to the player's own caravan, which has to appear however
  // crowded the map is.
  if (!own && players.Count() > EscortCtrl::Instance()->MaxShowPlayer()) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(CaravanTemplate) || !table->Exist(ItemParent)) return;
  Ref<engine::SceneObject> prefab = table->GetEngineElementSceneObject(CaravanTemplate);
  Ref<EscortPlayerItem> item = BaseExt::Instantiate<EscortPlayerItem>(
      table->GetEngineElementTransform(ItemParent), prefab.Get());
  if (item) OnPlayerAdded(item, record);
}

// Handing over the record is what places the caravan and reports its fallen troops, so the parent
// and all callbacks are set before it.
void EscortMapView::OnPlayerAdded(Ref<EscortPlayerItem> item, Caravan record) {
  item->Object().SetActive(true);
  item->Parent = Ref<EscortMapView>(this);
  item->onGetPosition = Bind(this, &EscortMapView::OnGetPlayerPosition);
  item->onRemove = Bind(this, &EscortMapView::OnRemovePlayer);
  item->onUpdateTomb = Bind(this, &EscortMapView::OnUpdateTomb);
  item->onGetAnimDuration = Bind(this, &EscortMapView::OnGetAnimDuration);
  item->onTalk = Bind(this, &EscortMapView::OnGetTalkMessage);
  item->onLoadTalkLabel = Bind(this, &EscortMapView::OnLoadTalkLabel);
  GiveTapDepth(item->Object());
  // Runs after GiveTapDepth, so that a widget added there is covered too.
  ReRegisterWidgets(item->GetTransform());
  players.Set(record->User_id(), item);
  item->SetVTThriftData(record);
  // Centring comes last, because the caravan gets its position from the record.
  if (EscortCtrl::IsOwn(record->User_id())) MoveTo(item->GetTransform(), true);
}

void EscortMapView::ReRegisterWidgets(engine::Transform& item) {
  ui::PralTools::MarkParentAsChanged(item.Object());
}

// A caravan's or tomb's collider has no widget of its own, so a ray would take the depth of the
// land beneath it and the land's drag would win every tap: a bare widget as deep as the item's
// own pictures gives the collider their depth.
void EscortMapView::GiveTapDepth(engine::SceneObject& item) {
  Ref<engine::BoxCollider> box = item.GetComponent<engine::BoxCollider>();
  // An item that has a widget of its own already gives its collider a depth, and one without a
  // collider cannot be tapped this way.
  if (!box || item.GetComponent<ui::UIWidget>()) return;
  // Starts with no value instead of 0, so that negative depths count as well: 3, 7 and 5 give 7,
  // while -4 and -2 give -2.
  std::optional<int> deepest;
  for (const Ref<ui::UIWidget>& widget : item.GetComponentsInChildren<ui::UIWidget>(true)) {
    if (widget) deepest = std::max(deepest.value_or(widget->depth()), widget->depth());
  }
  if (!deepest) return;
  Ref<ui::UIWidget> area = item.AddComponent<ui::UIWidget>();
  area->SetDimensions(static_cast<int>(box->size.x), static_cast<int>(box->size.y));
  area->SetDepth(*deepest);
}

engine::Transform* EscortMapView::GetLine(int32_t line) {
  if (Ref<engine::Transform> cached = startPos.Get(line, nullptr)) return cached.Get();
  Ref<core::IVTRefData> table = RefData();
  const int element = FirstLineStart + line;
  if (!table || !table->Exist(element)) return nullptr;
  engine::Transform* start = table->GetEngineElementTransform(element);
  startPos.Set(line, Ref<engine::Transform>(start));
  return start;
}

float EscortMapView::MaxLength() {
  if (maxLength == 0) {
    Ref<core::IVTRefData> table = RefData();
    if (table && table->Exist(FirstLineStart) && table->Exist(LineEnd)) {
      maxLength =
          static_cast<float>(table->GetEngineElementTransform(LineEnd)->LocalPosition().x -
                             table->GetEngineElementTransform(FirstLineStart)->LocalPosition().x);
    }
  }
  return maxLength;
}

// Moves along x only. From a start at x = -500 with a length of 1000, 30 of 120 seconds gives -500
// + 1000 * 0.25 = -250.
glm::dvec3 EscortMapView::OnGetPlayerPosition(int32_t line, int32_t surplusTime,
                                              int32_t allSurplusTime) {
  engine::Transform* start = GetLine(line);
  if (!start) start = GetLine(0);
  if (!start) return glm::dvec3(0);
  const glm::dvec3 origin = start->LocalPosition();
  // A total of 0 would divide by zero; such a caravan stands at the start of its line.
  const double share = allSurplusTime > 0
                           ? static_cast<double>(surplusTime) / static_cast<double>(allSurplusTime)
                           : 0.0;
  return {origin.x + MaxLength() * share, origin.y, origin.z};
}

// The template may set the length of the push back; without the element, or with a value that is
// not positive, the default applies.
float EscortMapView::OnGetAnimDuration() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(BackAnimSeconds)) {
    const float seconds = table->GetElement<float>(BackAnimSeconds);
    if (seconds > 0) return seconds;
  }
  return kDefaultBackAnimSeconds;
}

// Called by a caravan that has reached the end of its line. Both the controller and this map
// forget it before the object is destroyed, so neither keeps an entry for a dead item.
void EscortMapView::OnRemovePlayer(Ref<EscortPlayerItem> item) {
  if (!item || !item->VTThriftData()) return;
  // Copied out first, because the record is reached through the item, which is destroyed below.
  const int32_t userId = item->VTThriftData()->User_id();
  EscortCtrl::Instance()->RemovePlayer(userId);
  if (players.ContainsKey(userId)) players.Remove(userId);
  Scene().DestroyImmediate(Ref<engine::SceneObject>(&item->Object()));
  if (Map<int32_t, Ref<EscortTombItem>> own = tombs.Get(userId, nullptr)) {
    for (const auto& [troopId, tomb] : own) {
      if (tomb) Scene().DestroyImmediate(Ref<engine::SceneObject>(&tomb->Object()));
    }
    // A leftover entry would make OnUpdateTomb take the same troop's tomb for existing on the
    // owner's next run, and none would be made.
    tombs.Remove(userId);
  }
  // Only the player's own caravan is reported to the server; others just vanish from the view.
  if (EscortCtrl::IsOwn(userId)) SendEscort(EscortReq::CaravanLeaves);
}

Ptr<app::OutEventParam> EscortMapView::OnClearPlayerList(const Ptr<app::InputEventParam>&) {
  for (const auto& [userId, item] : players) {
    if (item) Scene().DestroyImmediate(Ref<engine::SceneObject>(&item->Object()));
  }
  // Emptied after the loop, so that the map is not changed while it is being walked.
  players.Clear();
  for (const auto& [userId, own] : tombs) {
    for (const auto& [troopId, tomb] : own) {
      if (tomb) Scene().DestroyImmediate(Ref<engine::SceneObject>(&tomb->Object()));
    }
  }
  tombs.Clear();
  return nullptr;
}

// Caravans call this for every fallen troop on every record, so a troop that already has a tomb is
// the normal case and ends early.
void EscortMapView::OnUpdateTomb(Caravan caravan, Ptr<VTQ_EscortTroops> troop) {
  if (!caravan || !troop) return;
  Map<int32_t, Ref<EscortTombItem>> own = tombs.Get(caravan->User_id(), nullptr);
  if (own && own.ContainsKey(troop->Id())) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(TombTemplate) || !table->Exist(ItemParent)) return;
  Ref<engine::SceneObject> prefab = table->GetEngineElementSceneObject(TombTemplate);
  Ref<EscortTombItem> tomb = BaseExt::Instantiate<EscortTombItem>(
      table->GetEngineElementTransform(ItemParent), prefab.Get());
  if (!tomb) return;
  tomb->Object().SetActive(true);
  tomb->onGetPosition = Bind(this, &EscortMapView::OnGetPlayerPosition);
  tomb->onTalk = Bind(this, &EscortMapView::OnGetTalkMessage);
  tomb->onLoadTalkLabel = Bind(this, &EscortMapView::OnLoadTalkLabel);
  // Comes before the troop's record, because the tomb's setup does nothing without its caravan.
  tomb->Player = caravan;
  tomb->SetVTThriftData(troop);
  GiveTapDepth(tomb->Object());
  ReRegisterWidgets(tomb->GetTransform());
  // `own` refers to the same map that `tombs` holds, so a new one is stored once and later
  // additions need no second Set on `tombs`.
  if (!own) {
    own = Map<int32_t, Ref<EscortTombItem>>::Make();
    tombs.Set(caravan->User_id(), own);
  }
  own.Set(troop->Id(), tomb);
}

// Centring and attack. -----------------------------------------------------------------------

void EscortMapView::MoveTo(engine::Transform& target, bool spring) {
  Ref<core::IVTRefData> table = RefData();
  // A layout without the panel simply does not scroll.
  if (!table || !table->Exist(MapPanel)) return;
  Ext::MovePanelTo(*table, MapPanel, &target, spring, nullptr, true, kFocusStrength);
}

void EscortMapView::OnFocusPlayer(Ref<EscortPlayerItem> item) {
  if (!item) return;
  MoveTo(item->GetTransform(), true);
  // Acts like a tap on the caravan, which opens its details; EscortPlayerItem ignores which key it
  // is given.
  item->_OnFunction(MainKey);
}

Ptr<app::OutEventParam> EscortMapView::OnAttackPlayer(const Ptr<app::InputEventParam>& param) {
  const int32_t userId = param ? param->GetParam<int32_t>(0) : 0;
  if (Ref<EscortPlayerItem> item = players.Get(userId, nullptr)) {
    OnFocusPlayer(item);
  } else {
    // The target can be absent because it has arrived meanwhile or because the display limit kept
    // it off the map.
    resources::DialogMgr::Instance()->OpenMessage(ui::components::Consts().Get(kNotOnMapText),
                                                  true);
  }
  return nullptr;
}

// The own state. -----------------------------------------------------------------------------

void EscortMapView::ShowStatus(const std::string& text) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(StatusLabel)) return;
  BaseExt::SetVisible(*table, StatusLabel, true);
  Ext::SetText(*table, StatusLabel, text);
}

void EscortMapView::HideStatus() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(StatusLabel)) BaseExt::SetVisible(*table, StatusLabel, false);
}

// The event carries the state, the runs left and the cooling seconds, in that order.
Ptr<app::OutEventParam> EscortMapView::OnUpdateState(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  // Stored before the table is checked, since the main button and the tick work from these values.
  escortState = param->GetParam<int32_t>(0);
  escortCount = param->GetParam<int32_t>(1);
  coolingTime = param->GetParam<int32_t>(2);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return nullptr;
  auto buttonText = [](int32_t state) {
    return ui::components::Consts().GetStringDictValue(kButtonTexts, state).Str();
  };
  if (table->Exist(MainButton)) {
    Ext::SetEventTrigger(*table, MainButton, ui::VTUITriggerState::Normal, buttonText(escortState));
  }
  switch (escortState) {
    case static_cast<int32_t>(EscortStateValue::Idle):
      ShowStatus(ui::components::ConstFormat(kRunsLeftText, escortCount));
      break;
    case static_cast<int32_t>(EscortStateValue::Escorting):
      // Only the label is shown here; its text comes from OnUpdateSelfPlayer and the tick, which
      // know the time left.
      if (table->Exist(StatusLabel)) BaseExt::SetVisible(*table, StatusLabel, true);
      break;
    case static_cast<int32_t>(EscortStateValue::Arrived):
      HideStatus();
      if (auto screens = ui::Service<ui::IScreenManager>()) {
        screens->LoadAsync(EscortGiftView::kSceneId, nullptr);
      }
      break;
    case static_cast<int32_t>(EscortStateValue::Cooling): UpdateCDTimeCooling(); break;
    case static_cast<int32_t>(EscortStateValue::Disabled):
      HideStatus();
      if (table->Exist(MainButton)) {
        // Overrides the text set above: a disabled button shows the text stored under 0.
        Ext::SetEventTrigger(*table, MainButton, ui::VTUITriggerState::ShowButDisable,
                             buttonText(0));
      }
      break;
    default: break;
  }
  return nullptr;
}

Ptr<app::OutEventParam> EscortMapView::OnUpdateSelfPlayer(const Ptr<app::InputEventParam>& param) {
  Caravan own = param ? param->GetParam<Caravan>(0) : nullptr;
  if (!own) return nullptr;
  // Total minus travelled time: 120 and 45 leave 75 seconds, while a record past its total leaves
  // 0 instead of a negative time.
  selfLeftTime = std::max(0, own->AllSurplusTime() - own->SurplusTime());
  // The road's time is the status only while the caravan is on the road: an own record that
  // comes before a run starts (the caravan's preparation closed) leaves the runs left standing.
  if (escortState == static_cast<int32_t>(EscortStateValue::Escorting)) UpdateCDTimeEscorting();
  return nullptr;
}

void EscortMapView::UpdateCDTimeEscorting() {
  ShowStatus(TimeText(selfLeftTime));
}

void EscortMapView::UpdateCDTimeCooling() {
  ShowStatus(ui::components::ConstFormat(kCoolingText, TimeText(coolingTime)));
}

// Keeps the shown times moving between server messages. At most one of the two countdowns runs,
// since each belongs to its own state; the talk countdown runs beside them.
void EscortMapView::OnUpdateTime() {
  if (escortState == static_cast<int32_t>(EscortStateValue::Cooling) && coolingTime > 0) {
    --coolingTime;
    if (coolingTime > 0) {
      UpdateCDTimeCooling();
    } else {
      HideStatus();
      // Sent once, because coolingTime is now 0 and this branch is not entered again. The state
      // itself stays Cooling until an update event brings another.
      SendEscort(EscortReq::CooldownOver);
    }
  } else if (escortState == static_cast<int32_t>(EscortStateValue::Escorting) && selfLeftTime > 0) {
    --selfLeftTime;
    if (selfLeftTime > 0) {
      UpdateCDTimeEscorting();
    } else {
      // Removing the caravan is not done here: the item counts its own time and reports through
      // OnRemovePlayer.
      HideStatus();
    }
  }
  // 0 means that no talk is scheduled, so talk rests until ResetTalkRandomTime sets a new pause.
  if (talkRandTime >= 1) {
    --talkRandTime;
    if (talkRandTime == 0) {
      ActiveTalk();
      ResetTalkRandomTime();
    }
  }
}

// Talk. --------------------------------------------------------------------------------------

std::vector<EscortMapView::TalkData> EscortMapView::ParseTalk(const std::string& text) {
  // Splits at every comma, so a message cannot contain one. Empty values in the middle are kept,
  // as "a,,b" gives three, because dropping them would shift every field after them.
  std::vector<std::string> values;
  std::string_view rest = text;
  while (!rest.empty() || (!values.empty() && text.back() == ',')) {
    const auto comma = rest.find(',');
    values.push_back(Trim(rest.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
    // A comma at the very end adds no empty value: "a,b," gives two.
    if (rest.empty()) break;
  }
  std::vector<TalkData> lines;
  // An incomplete group at the end is dropped: 14 values give two lines, and the last two values
  // are ignored.
  for (size_t i = 0; i + kTalkFields <= values.size(); i += kTalkFields) {
    TalkData line;
    // Limited to what the byte can hold: 300 becomes 255 instead of wrapping to 44.
    line.TalkType = static_cast<uint8_t>(std::clamp<int32_t>(TalkNumber(values[i]), 0, 255));
    line.Message = values[i + 1];
    line.MaxTroop = TalkNumber(values[i + 2]);
    line.MinTroop = TalkNumber(values[i + 3]);
    line.MaxCost = TalkNumber(values[i + 4]);
    line.MinCost = TalkNumber(values[i + 5]);
    lines.push_back(std::move(line));
  }
  return lines;
}

void EscortMapView::ResetTalkRandomTime() {
  const int32_t least = Tuning(LeastSeconds);
  const int32_t most = Tuning(MostSeconds);
  // The upper bound of Next is exclusive, hence the + 1: 20 and 40 give a pause from 20 to 40
  // seconds. When the bounds are the wrong way round, the lower setting is used as it stands.
  talkRandTime = most >= least ? random.Next(least, most + 1) : least;
  if (talkRandTime < 0) talkRandTime = 0;
}

void EscortMapView::ActiveTalk() {
  if (players.Empty()) return;
  // Draws from 0 to 100. With a chance of 30, draws up to 30 let the map talk and 31 or more keep
  // it silent for this round.
  if (random.Next(0, kPercent + 1) > Tuning(TalkChance)) return;
  std::vector<int32_t> shown;
  for (const auto& [userId, item] : players) {
    if (item) shown.push_back(userId);
  }
  if (shown.empty()) return;
  const int32_t most = Tuning(MostTalkers);
  // With 8 caravans and a setting of 3, between 1 and 3 of them speak; with 2 caravans, 1 or 2. A
  // setting below 1 still lets one speak.
  const int32_t limit = most < 1 ? 1 : std::min<int32_t>(most, static_cast<int32_t>(shown.size()));
  const int32_t n = random.Next(1, limit + 1);
  // Shuffles the whole list, so that its first n entries are a random choice in which no caravan
  // comes twice.
  for (size_t i = shown.size(); i > 1; --i) {
    std::swap(shown[i - 1], shown[static_cast<size_t>(random.Next(static_cast<int32_t>(i)))]);
  }
  for (int32_t k = 0; k < n; ++k) {
    const int32_t userId = shown[static_cast<size_t>(k)];
    Map<int32_t, Ref<EscortTombItem>> own = tombs.Get(userId, nullptr);
    // For an owner with tombs, one of the tombs may speak in place of the caravan. The comparison
    // is strict, so a chance of 0 leaves tombs silent.
    if (own && !own.Empty() && random.Next(0, kPercent + 1) < Tuning(TombChance)) {
      std::vector<Ref<EscortTombItem>> items;
      for (const auto& [troopId, tomb] : own) {
        if (tomb) items.push_back(tomb);
      }
      if (!items.empty()) {
        items[static_cast<size_t>(random.Next(static_cast<int32_t>(items.size())))]->OnTalk();
        // One voice per chosen owner: once a tomb has spoken, its caravan stays quiet.
        continue;
      }
    }
    if (Ref<EscortPlayerItem> item = players.Get(userId, nullptr)) item->OnTalk();
  }
}

std::string EscortMapView::OnGetTalkMessage(int32_t talkType, int32_t troopNum, int32_t cost) {
  // The lines are parsed at the first talk. The flag, not the list's being empty, marks that, so a
  // text without usable lines is not parsed again each time.
  if (!talkBuilt) {
    talkBuilt = true;
    talkDataList = ParseTalk(ui::components::Consts().Get(kTalkLines));
  }
  std::vector<const TalkData*> fitting;
  for (const TalkData& line : talkDataList) {
    // Pointers into talkDataList stay valid here, because the list is not changed before the
    // message is copied out.
    if (line.Fits(talkType, troopNum, cost)) fitting.push_back(&line);
  }
  // An empty answer tells OnTalk to open no bubble.
  if (fitting.empty()) return "";
  return fitting[static_cast<size_t>(random.Next(static_cast<int32_t>(fitting.size())))]->Message;
}

namespace {

// The speaker's name plate (element 1 of the caravan or tomb the bubble's anchor belongs to).
Ref<ui::UIWidget> SpeakerName(engine::SceneObject& bubble) {
  // Goes up two steps, from the bubble to its anchor and from there to the speaker. Null at any
  // step tells the caller to place the bubble without regard to the name.
  engine::Transform* anchor = bubble.GetTransform().Parent();
  engine::Transform* speaker = anchor ? anchor->Parent() : nullptr;
  if (!speaker) return nullptr;
  Ref<core::IVTRefData> parts = speaker->Object().GetComponent<core::IVTRefData>();
  return parts && parts->Exist(1) ? parts->GetEngineElement<ui::UIWidget>(1) : nullptr;
}

}  // namespace

// A bubble opens to the right of its speaker: by the screen's side (a caravan at the end of its
// road) it moves back by what it would stand out of the map's view, and likewise at the others.
// At the top, where it would stand under the switches and buttons over the map, it stands beside
// its speaker's name instead, right of it or else left of it, so that the name stays readable;
// only where neither side has room does it come down below them.
void EscortMapView::KeepInsideMap(engine::SceneObject& shown) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIPanel> view = table ? table->GetEngineElement<ui::UIPanel>(MapPanel) : nullptr;
  Ref<ui::UIWidget> back = shown.GetComponent<ui::UIWidget>();
  // Without a panel to measure against, or a widget to measure, the bubble stays where it opened.
  if (!view || !back) return;
  // Corners: 0 bottom left, 2 top right.
  const std::array<glm::vec3, 4> area = view->worldCorners();
  const std::array<glm::vec3, 4> own = back->worldCorners();
  // World units per panel unit, since the corners are in world space and the margins are not. A
  // panel 800 wide that covers 4 world units gives 0.005, turning a margin of 10 into 0.05. The
  // lower bound of 1 prevents a division by zero.
  const float scale = (area[2].x - area[0].x) / std::max(1.0f, view->GetViewSize().x);
  const float margin = kTalkMargin * scale;
  const float top = (kTalkMargin + kTalkTopInset) * scale;
  glm::dvec3 place = shown.GetTransform().Position();
  // With the view's right edge at 2.0, a margin of 0.05 and the bubble ending at 2.1, it moves
  // left by 0.15.
  if (own[2].x > area[2].x - margin)
    place.x -= own[2].x - (area[2].x - margin);
  else if (own[0].x < area[0].x + margin)
    place.x += area[0].x + margin - own[0].x;
  if (own[2].y > area[2].y - top) {
    if (Ref<ui::UIWidget> name = SpeakerName(shown)) {
      const std::array<glm::vec3, 4> plate = name->worldCorners();
      const float width = own[2].x - own[0].x;
      // Lines up the middle of the bubble with the middle of the name plate.
      const double shiftY = (plate[0].y + plate[2].y) / 2 - (own[0].y + own[2].y) / 2;
      const double fromLeft = place.x - own[0].x;
      // A plate ending at 1.3, a margin of 0.05 and a bubble 0.5 wide reach 1.85, which fits while
      // the view's edge less the margin is 1.95. The right side wins when both have room.
      const bool roomRight = plate[2].x + margin + width <= area[2].x - margin;
      const bool roomLeft = plate[0].x - margin - width >= area[0].x + margin;
      if (roomRight || roomLeft) {
        place.x = (roomRight ? plate[2].x + margin : plate[0].x - margin - width) + fromLeft;
        place.y += shiftY;
        shown.GetTransform().SetPosition(place);
        return;
      }
    }
    // Reached when there is no name plate, or no room on either side of it.
    place.y -= own[2].y - (area[2].y - top);
  } else if (own[0].y < area[0].y + margin) {
    place.y += area[0].y + margin - own[0].y;
  }
  shown.GetTransform().SetPosition(place);
}

void EscortMapView::OnLoadTalkLabel(const std::string& text, Ref<engine::Transform> anchor) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !anchor || !table->Exist(TalkTemplate)) return;
  Ref<engine::SceneObject> prefab = table->GetEngineElementSceneObject(TalkTemplate);
  // Created under the speaker's anchor, so the bubble travels along with a moving caravan.
  Ref<core::VTBaseRefBehaviour> bubble =
      BaseExt::Instantiate<core::VTBaseRefBehaviour>(anchor.Get(), prefab.Get());
  if (!bubble) return;
  bubble->Object().SetActive(true);
  if (Ref<core::IVTRefData> parts = bubble->RefData(); parts && parts->Exist(1)) {
    Ext::SetText(*parts, 1, text);
  }
  // Needs the bubble active, filled and attached, because it measures the bubble's corners and
  // looks for the speaker among its parents. It runs once; the bubble is not corrected again as
  // the caravan moves on.
  KeepInsideMap(bubble->Object());
  Ref<engine::SceneObject> shown(&bubble->Object());
  StartCoroutineWaitForSeconds(kTalkSeconds, [this, shown] {
    // The speaker may have been removed in the meantime and its bubble with it, so the reference
    // is checked before destroying.
    if (shown) Scene().DestroyImmediate(shown);
  });
}

void EscortMapView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EscortMapView>(ui::DescribeScreen<EscortMapView>);
  // The item types are registered together with the screen, because the map creates them from its
  // own templates.
  EscortPlayerItem::Describe(registry);
  EscortTombItem::Describe(registry);
  EscortProtectCDTimeItem::Describe(registry);
}

}  // namespace vt::world_map
