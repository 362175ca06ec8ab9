/*
 * Runs the arena screen as a loop of requests and replies: a tab press or key sends an operation,
 * and the reply comes back through _OnInit, which picks the handler by reply type. The opening
 * reply builds the tabs and selects the reached stage, which in turn asks for that stage and fills
 * its panel. Panels load one at a time, and once the queue is empty the opening is asked for again
 * if it had already been shown. schedulePropress, the stage reached, bounds the arrows and tabs,
 * while _current is the tab the keys act on.
 */
#include "features/cross_server/arena/battle_king_view.h"

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/input/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/cross_server/arena/battle_king_windows.h"
#include "net/request_factory.h"
#include "protocol/config/screen_config.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/vt_ui_background.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::cross_server {
namespace {

using core::VTRefDataBaseExtension;
using messages::KingsFightResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

constexpr int kPanelPriority = 50;
constexpr int kFirstKnockout = 2;
constexpr int kLastKnockout = 6;
constexpr int8_t kFormationGreyed = 0;
constexpr int8_t kFormationOpen = 1;
constexpr int8_t kFormationStateShown = 2;
constexpr int8_t kFormationStateGreyed = 3;
// A stage not yet reached: the dimmed ink the theme gives a text greyed on parchment, which
// still reads on the tab (a mid grey stood out 2.2:1 from it).
const glm::vec4 kClosedTab = ui::components::kDimmedOnParchment;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

void Hint(int textId) {
  resources::DialogMgr::Instance()->AddHint(Text(textId), 1, 0, true, 2, 0);
}

int32_t FormationSlots() {
  return state::PlayerMgr::Instance()->GetAttributeI32(
      messages::PlayerAttribute::max_embattle_count);
}

}  // namespace

void SendKingsFight(KingsFightOp op, int32_t groupId, int32_t againstId, int32_t betUserId,
                    const Map<int32_t, Map<int32_t, int32_t>>& formations) {
  net::RequestFactory::SendVTQ_KingsFightRequest(static_cast<int8_t>(op), groupId, againstId,
                                                 betUserId, 0, 0, formations);
}

// A stage tab. ---------------------------------------------------------------------------------

void BattleKingButtonItem::Init(const Ptr<messages::AdvanceGroup>& stage) {
  Response = stage;
  Ref<core::IVTRefData> table = RefData();
  if (!stage || !table) return;
  VTRefDataExtension::SetText(*table, NameLabel, stage->GroupName().Str());
  Ref<ui::VTUIEventTrigger> trigger = Object().GetComponent<ui::VTUIEventTrigger>();
  // A guide id is given from stage 2 up and just when the trigger has none, so filling the tab
  // again keeps the id it got first. Stage 3 gets 69078009 + 3 = 69078012.
  if (trigger && stage->GroupId() >= kFirstKnockout && trigger->Guid() == 0) {
    trigger->SetGuid(kGuideBase + stage->GroupId());
  }
}

void BattleKingButtonItem::OnSelection() {
  // As if touched: the toggle goes on and the stage is asked for once, whether or not the
  // trigger's entries reach `OnFunction`.
  selecting_ = true;
  // Cleared before the trigger runs, because OnFunction sets it when it reports. If it is still
  // false after the trigger and the toggle have been worked, the last line of this method reports
  // the tab itself.
  reported_ = false;
  if (Ref<ui::VTUIEventTrigger> trigger = Object().GetComponent<ui::VTUIEventTrigger>()) {
    trigger->HandleTriggers(true, false);
  }
  selecting_ = false;
  if (Ref<ui::UIToggle> toggle = Object().GetComponent<ui::UIToggle>()) toggle->Set(true, false);
  if (!reported_ && OnClickButton && Response) OnClickButton(Ref<BattleKingButtonItem>(this));
}

void BattleKingButtonItem::OnFunction() {
  if (!OnClickButton || !Response || (selecting_ && reported_)) return;
  Ref<ui::UIToggle> toggle = Object().GetComponent<ui::UIToggle>();
  // A tab whose toggle is off does not report, so a press that leaves it off, or a tab being left,
  // asks for nothing.
  if (toggle && !toggle->value()) return;
  reported_ = true;
  OnClickButton(Ref<BattleKingButtonItem>(this));
}

void BattleKingButtonItem::SetClickState(int32_t stage) {
  // The stage reached itself stays open: with 3 reached, 3 < 3 is false for tab 3 and 3 < 4 is
  // true for tab 4, which closes. Init has to run first, since Stage() reads Response.
  isClose = stage < Stage();
}

void BattleKingButtonItem::IsClose() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (Ref<engine::Collider> box = Object().GetComponent<engine::Collider>()) {
    box->SetEnabled(!isClose);
  }
  if (isClose) {
    VTRefDataExtension::ApplyGradientColor(*table, NameLabel, false, kClosedTab);
    VTRefDataExtension::SetColor(*table, NameLabel, kClosedTab);
  }
}

void BattleKingButtonItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<BattleKingButtonItem>();
}

// The screen. ----------------------------------------------------------------------------------

BattleKingView::BattleKingView() : generalFormation(Map<int32_t, Map<int32_t, int32_t>>::Make()) {
  for (int stage = kFirstKnockout; stage <= kLastKnockout; ++stage) {
    generalFormation.Set(stage, nullptr);
  }
}

void BattleKingView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  matchHandler_ = Bind(this, &BattleKingView::OnMatchTouched);
  backHandler_ = Bind(this, &BattleKingView::OnBackPlayer);
  app::GameEventManager::Instance()->Register(kMatchTouchedEvent, matchHandler_);
  app::GameEventManager::Instance()->Register(app::GameEventConst::BATTLE_SUPPORT, backHandler_);
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, PreviousArrow, false);
    VTRefDataBaseExtension::SetVisible(*table, NextArrow, false);
  }
}

void BattleKingView::_OnStart() {
  VTSceneViewer::_OnStart();
  PreLoad();
}

void BattleKingView::_OnDestroy() {
  // The finals may listen to the same events; only this screen's handlers go.
  app::GameEventManager::Instance()->UnRegister(kMatchTouchedEvent, matchHandler_);
  app::GameEventManager::Instance()->UnRegister(app::GameEventConst::BATTLE_SUPPORT, backHandler_);
  CancelInvoke(kTickMethod);
  VTSceneViewer::_OnDestroy();
}

// The arena waits in the screen cache only across a battle; closed by the player it goes,
// whatever its row says, and the row stays.
void BattleKingView::OnUnload() {
  Ptr<data::ScenePrefabItem> row = GetConfigure();
  if (!row) return VTSceneViewer::OnUnload();
  const auto cached = row->CacheInMemory();
  // The base unload has to run between these two writes: it runs while the flag is 0, and the row
  // then gets its old value back for the next time the scene is used.
  row->SetCacheInMemory(0);
  VTSceneViewer::OnUnload();
  row->SetCacheInMemory(cached);
}

void BattleKingView::PreLoad() {
  Map<int32_t, int32_t> ids = app::ConstDict::Instance()->GetI32Dict(kPanelIds);
  if (!ids) return;
  for (const auto& [stage, component] : ids) loadQueue_.push_back(stage);
  LoadPanel();
}

// Loads one panel and calls itself from the callback, so the stages load in queue order and one at
// a time. With stages 1, 2 and 3 queued, the panel of 1 must arrive before 2 is requested, and the
// call after 3 finds the queue empty and ends the chain.
void BattleKingView::LoadPanel() {
  if (loadQueue_.empty()) {
    // A reply shown before the panels existed is asked for again.
    if (isInit) SendKingsFight(KingsFightOp::Open);
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount =
      table && table->Exist(PanelMount) ? table->GetEngineElementTransform(PanelMount) : nullptr;
  if (!mount) return;
  const int32_t stage = loadQueue_.front();
  loadQueue_.pop_front();
  const int32_t component = app::ConstDict::Instance()->GetI32DictValue(kPanelIds, stage, 0);
  app::LoadUnder<IBattleKingPanel>(component, *mount,
                                   Bind(this,
                                        [this, stage](Ref<IBattleKingPanel> panel) {
                                          // A stage without its panel ends the loading there.
                                          if (!panel) return;
                                          panels.Set(stage, panel);
                                          panel->Active(false);
                                          LoadPanel();
                                        }),
                                   app::VTLResType::PrefabUIComponent, kPanelPriority);
}

void BattleKingView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<KingsFightResponse>& reply = VTThriftData();
  if (!reply) return;
  // Until an opening reply has set isInit, the formations are reset to zero for each knockout
  // stage. With 5 slots, stages 2 to 6 get slots 0 to 4 holding 0. This runs before the switch, so
  // formations carried by the opening reply replace the blanks, and once isInit is set nothing is
  // blanked again.
  if (!isInit) {
    const int32_t slots = FormationSlots();
    for (int stage = kFirstKnockout; stage <= kLastKnockout; ++stage) {
      auto formation = Map<int32_t, int32_t>::Make();
      for (int slot = 0; slot < slots; ++slot) formation.Set(slot, 0);
      generalFormation.Set(stage, formation);
    }
  }
  switch (reply->ResType()) {
    case OpenReply: return ShowOpening(*reply);
    case StageReply: return ShowStage(reply);
    case MatchReply: {
      auto screens = ui::Service<ui::IScreenManager>();
      if (!screens) return;
      // The entries are taken out of the reply now, since the window opens later and another reply
      // may have come in by then.
      const auto entries = reply->EnterPlayerInfoList();
      screens->LoadAsync(BattleKingVsDetailView::kSceneId,
                         Bind(this, [this, entries](Ref<ui::IVTSceneViewer> viewer) {
                           Ref<BattleKingVsDetailView> window =
                               RefCast<BattleKingVsDetailView>(viewer);
                           if (!window) return;
                           matchWindow_ = window;
                           // Opener has to be set before Init, which copies it into the player
                           // items. They send it with the backing event, and OnBackPlayer answers
                           // when it equals kSceneId.
                           window->Opener = kSceneId;
                           window->OnClickButton = Unbound<void(int32_t)>([](int32_t againstId) {
                             SendKingsFight(KingsFightOp::Watch, 0, againstId);
                           });
                           window->Init(entries);
                         }));
      return;
    }
    case EntryReply: return ShowEntry(*reply);
    case AwardsReply: {
      auto screens = ui::Service<ui::IScreenManager>();
      if (!screens) return;
      const auto awards = reply->AdvanceAwardList();
      const std::string text = reply->Content().Str();
      screens->LoadAsync(BattleKingDetailView::kSceneId,
                         Bind(this, [awards, text](Ref<ui::IVTSceneViewer> viewer) {
                           Ref<BattleKingDetailView> window = RefCast<BattleKingDetailView>(viewer);
                           if (window) window->Init(awards, text);
                         }));
      return;
    }
    case FormationsReply:
      if (reply->__isset.generalFormation) generalFormation = reply->GeneralFormation();
      return;
    case FormationStateReply:
      if (reply->FormationState() == kFormationStateGreyed) {
        if (Ref<core::IVTRefData> table = RefData()) {
          VTRefDataExtension::SetButtonState(*table, FormationStateButton,
                                             VTUITriggerState::ShowButDisable);
        }
      }
      return;
    default: break;
  }
}

void BattleKingView::ShowOpening(const KingsFightResponse& reply) {
  if (reply.__isset.generalFormation) generalFormation = reply.GeneralFormation();
  if (reply.AdvanceGroupList()) {
    const int32_t reached = reply.GroupPropress();
    VTRefDataExtension::UpdateListRef<BattleKingButtonItem, Ptr<messages::AdvanceGroup>>(
        *this, TabTable, TabTemplate, buttons, reply.AdvanceGroupList(),
        [this, reached](BattleKingButtonItem& tab, const Ptr<messages::AdvanceGroup>& stage) {
          // The order matters: SetClickState compares with Stage(), which needs the Response that
          // Init stores, and IsClose then draws the flag that SetClickState set.
          tab.Init(stage);
          tab.OnClickButton = Bind(this, &BattleKingView::SelectionPanel);
          tab.SetClickState(reached);
          tab.IsClose();
        },
        [this] {
          if (Ref<core::IVTRefData> table = RefData()) {
            VTRefDataExtension::Reposition(*table, TabTable, true, false, true);
          }
        });
    // Stored before the selection, because ShowStage measures the arrows against it. SelectStage
    // searches buttons, so the tabs have to be built by now; the tab found sends the stage
    // request, and the panel appears with that reply.
    schedulePropress = reached;
    SelectStage(schedulePropress);
  }
  isInit = true;
}

void BattleKingView::ShowStage(const Ptr<KingsFightResponse>& reply) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The old panel is hidden before the lookup, so a stage whose panel is missing or still loading
  // shows an empty mount rather than the previous stage.
  if (currentShow) currentShow->Active(false);
  const int32_t stage = reply->GroupPropress();
  // With stage 4 reached, stage 1 shows the next arrow alone, stage 3 shows both and stage 4 the
  // previous arrow alone. Stage 7 is the last and has no next arrow whatever schedulePropress
  // says. If stage 1 is the one reached, both are hidden there.
  if (stage == 1) {
    VTRefDataBaseExtension::SetVisible(*table, PreviousArrow, false);
    VTRefDataBaseExtension::SetVisible(*table, NextArrow, schedulePropress > 1);
  } else {
    VTRefDataBaseExtension::SetVisible(*table, PreviousArrow, true);
    VTRefDataBaseExtension::SetVisible(*table, NextArrow,
                                       stage != kLastStage && stage < schedulePropress);
  }
  currentShow = panels.Get(stage, nullptr);
  if (currentShow) {
    currentShow->Active(true);
    currentShow->Init(reply);
    const std::string title =
        app::ConstDict::Instance()->GetStringDictValue(kStageTitles, stage).Str();
    if (Ref<ui::VTUIBackground> background = BackgroundComp()) background->SetTitle(title);
    // The window's own title plate, where the screen has one in place of a background.
    if (table->Exist(TitlePlate) && !title.empty()) {
      Ref<engine::SceneObject> plate = table->GetEngineElementSceneObject(TitlePlate);
      if (Ref<ui::UILabel> label = plate ? plate->GetComponentInChildren<ui::UILabel>() : nullptr) {
        label->SetText(title);
      }
    }
  }
  VTRefDataBaseExtension::SetVisible(*table, NoticeWithCountdown, false);
  VTRefDataBaseExtension::SetVisible(*table, CountdownLabel, false);
  VTRefDataBaseExtension::SetVisible(*table, Notice, false);
  if (reply->__isset.countdown && reply->Countdown() > 0) {
    residueTime = reply->Countdown();
    // Drops the repeat of a stage viewed earlier; two running at once would take two seconds off
    // per second.
    CancelInvoke(kTickMethod);
    // The direct call writes the full time without a second's wait, and the repeat goes on from
    // there. A countdown of 90 shows 90 now, leaves 89, and shows 89 one second later.
    TickTime();
    if (residueTime >= 0) InvokeRepeating(kTickMethod, 1, 1);
    VTRefDataExtension::SetText(*table, NoticeWithCountdown, reply->Content().Str());
    VTRefDataBaseExtension::SetVisible(*table, NoticeWithCountdown, true);
    VTRefDataBaseExtension::SetVisible(*table, CountdownLabel, true);
  } else {
    VTRefDataExtension::SetText(*table, Notice, reply->Content().Str());
    VTRefDataBaseExtension::SetVisible(*table, Notice, true);
  }
  ShowFormationState(reply->FormationState());
}

// Maps one state to two buttons. State 0 shows the part with the formation button greyed and 1
// with it normal; 2 hides that button and shows the state button; 3 hides it too and greys the
// state button. Another value hides both buttons and the part.
void BattleKingView::ShowFormationState(int8_t state) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, FormationPart,
                                     state == kFormationGreyed || state == kFormationOpen);
  if (state == kFormationGreyed) {
    VTRefDataExtension::SetButtonState(*table, FormationButton, VTUITriggerState::ShowButDisable);
  } else if (state == kFormationOpen) {
    VTRefDataExtension::SetButtonState(*table, FormationButton, VTUITriggerState::Normal);
  } else {
    VTRefDataBaseExtension::SetVisible(*table, FormationButton, false);
  }
  VTRefDataBaseExtension::SetVisible(*table, FormationStateButton, state == kFormationStateShown);
  if (state == kFormationStateGreyed) {
    VTRefDataExtension::SetButtonState(*table, FormationStateButton,
                                       VTUITriggerState::ShowButDisable);
  }
}

void BattleKingView::ShowEntry(const KingsFightResponse& reply) {
  const auto& entries = reply.EnterPlayerInfoList();
  if (!entries || entries.Count() == 0 || !entries[0]) return;
  if (currentShow) currentShow->UpdateData(entries[0]);
  if (matchWindow_) matchWindow_->UpdateData(entries[0]);
}

// The time is written before it is lowered. From 2 the calls show 2, then 1, and the third finds
// 0, stops the repeat, writes the end text and leaves -1 to mark a finished countdown.
void BattleKingView::TickTime() {
  Ref<core::IVTRefData> table = RefData();
  if (residueTime < 1) {
    CancelInvoke(kTickMethod);
    if (table) VTRefDataExtension::SetText(*table, CountdownLabel, Text(kCountdownEndedText));
    residueTime = -1;
    return;
  }
  if (table) {
    VTRefDataExtension::SetText(
        *table, CountdownLabel,
        Text(kCountdownText) + app::Utils::GetTimeHHMMSS(residueTime, false, 1, false));
  }
  --residueTime;
}

void BattleKingView::SelectionPanel(Ref<BattleKingButtonItem> tab) {
  if (!tab) return;
  // Set before the request goes out, so the keys and SelectedStage() already act on the new tab
  // while the reply is on its way.
  _current = tab;
  SendKingsFight(KingsFightOp::Stage, tab->Stage());
}

void BattleKingView::SelectStage(int32_t stage) {
  // Does not look at isClose, so callers keep within the stages reached. Response is tested
  // because a tab without one gives stage 0. An unknown stage selects nothing.
  for (const Ref<BattleKingButtonItem>& tab : buttons) {
    if (tab && tab->Response && tab->Stage() == stage) return tab->OnSelection();
  }
}

int32_t BattleKingView::SelectedStage() const {
  return _current && _current->Response ? _current->Stage() : 0;
}

void BattleKingView::OnFunction(int key) {
  // Closing is handled before the tab check, so the screen can be left even when no opening reply
  // has come. The other keys need a selected stage.
  if (key == CloseKey) return OnBack();
  if (!_current || !_current->Response) return;
  const int32_t stage = SelectedStage();
  switch (key) {
    case AwardsKey: return SendKingsFight(KingsFightOp::Awards, stage);
    case FormationKey: return OpenFormations();
    case FormationStateKey: return SendKingsFight(KingsFightOp::FormationState);
    case HelpKey: return Hint(kHelpText);
    case PreviousKey:
      if (stage >= 2) SelectStage(stage - 1);
      return;
    case NextKey:
      if (stage < schedulePropress) SelectStage(stage + 1);
      return;
    default: break;
  }
}

// Walks up from the object that raised the event and compares the owning view by identity, so a
// second arena screen, or an object outside one, is turned away.
bool BattleKingView::RaisedHere(const Ptr<app::InputEventParam>& param, int objectIndex) const {
  if (!param) return false;
  Ref<engine::SceneObject> raiser = param->GetParam<Ref<engine::SceneObject>>(objectIndex);
  if (!raiser) return false;
  Ref<BattleKingView> owner = raiser->GetComponentInParent<BattleKingView>();
  return owner.Get() == this;
}

Ptr<app::OutEventParam> BattleKingView::OnMatchTouched(const Ptr<app::InputEventParam>& param) {
  if (!RaisedHere(param, 1)) return nullptr;
  SendKingsFight(KingsFightOp::Match, SelectedStage(), param->GetParam<int32_t>(0));
  return nullptr;
}

Ptr<app::OutEventParam> BattleKingView::OnBackPlayer(const Ptr<app::InputEventParam>& param) {
  // The match window is a screen of its own: it names the screen that opened it.
  if (!param || param->GetParam<int32_t>(2) != kSceneId) return nullptr;
  // Parameters 0 and 1 are the match and player ids in the order BattleKingVsItem::OnFunction
  // packs them; swapping them there would send the wrong bet.
  SendKingsFight(KingsFightOp::Back, 0, param->GetParam<int32_t>(0), param->GetParam<int32_t>(1));
  return nullptr;
}

void BattleKingView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<BattleKingView>([](engine::ComponentDescriber<BattleKingView>& d) {
    ui::DescribeScreen(d);
    // InvokeRepeating and CancelInvoke name the method by string, so it has to be registered under
    // the same constant.
    d.Method(kTickMethod, &BattleKingView::TickTime);
  });
  BattleKingButtonItem::Describe(registry);
  DescribeBattleKingPanels(registry);
  DescribeBattleKingWindows(registry);
}

}  // namespace vt::cross_server
