/*
 * Shows the finals bracket one stage and war zone at a time and lets the player browse, open
 * pairings, support a player and edit formations. InitData records the player's own stage and zone
 * as well as the position being viewed; the arrows move only the latter and ask the server for it.
 * Answers come back through UpdateData, which updates the view or opens a further window. Bracket
 * panels load one after another, and isInit makes the last step of that chain ask for the data
 * again if it came first.
 */
#include "features/cross_server/contest/legend_contest_finals_view.h"

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/cross_server/arena/battle_king_windows.h"
#include "features/cross_server/contest/legend_contest_rank_view.h"
#include "protocol/cross_server/contest.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/vt_ui_background.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::cross_server {
namespace {

using core::VTRefDataBaseExtension;
using messages::FinalsInfo;
using messages::VTQ_CrossServiceFightResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

constexpr int kPanelPriority = 50;
constexpr int kFirstFinalsFormation = 3;
constexpr int kFinalsFormations = 4;
constexpr int kSlots = 6;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// Builds formations 3 to 6, each with slots 0 to 5 holding 0, that is, no general. The formation
// dialog thus has a full set of slots to edit even if the server has sent no formations.
FormationMap EmptyFinalsFormations() {
  auto formations = FormationMap::Make();
  for (int index = kFirstFinalsFormation; index < kFirstFinalsFormation + kFinalsFormations;
       ++index) {
    auto slots = Map<int32_t, int32_t>::Make();
    for (int slot = 0; slot < kSlots; ++slot) slots.Set(slot, 0);
    formations.Set(index, slots);
  }
  return formations;
}

}  // namespace

LegendContestFinalsView::LegendContestFinalsView() : _generalFormation(EmptyFinalsFormations()) {}

void LegendContestFinalsView::_OnAwake() {
  VTSceneViewerNoneResponse::_OnAwake();
  // The bound handlers are kept in members because _OnDestroy has to unregister these same ones.
  matchHandler_ = Bind(this, &LegendContestFinalsView::OnMatchTouched);
  backHandler_ = Bind(this, &LegendContestFinalsView::OnBackPlayer);
  app::GameEventManager::Instance()->Register(kMatchTouchedEvent, matchHandler_);
  app::GameEventManager::Instance()->Register(app::GameEventConst::BATTLE_SUPPORT, backHandler_);
  if (Ref<core::IVTRefData> table = RefData()) {
    // Relies on the four arrow elements having consecutive numbers. They stay hidden until
    // InitData knows the limits.
    for (int arrow = PreviousStageArrow; arrow <= NextZoneArrow; ++arrow) {
      VTRefDataBaseExtension::SetVisible(*table, arrow, false);
    }
  }
}

void LegendContestFinalsView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  PreLoad();
}

void LegendContestFinalsView::_OnDestroy() {
  // The arena may listen to the same events while it is open: only this screen's handlers go.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(kMatchTouchedEvent, matchHandler_);
    app::GameEventManager::Instance()->UnRegister(app::GameEventConst::BATTLE_SUPPORT,
                                                  backHandler_);
  }
  // Stops the countdown, so that no tick is left pending for a destroyed screen.
  CancelInvoke(kTickMethod);
  VTSceneViewerNoneResponse::_OnDestroy();
}

// Keeps the text as well as showing it: when the background is not there yet, the window title is
// used, and OnLoadedBackgroundComp applies the stored text later.
void LegendContestFinalsView::SetTitle(const std::string& text) {
  title = text;
  if (Ref<ui::VTUIBackground> background = BackgroundComp()) return background->SetTitle(title);
  ShowWindowTitle(*this, title);
}

void LegendContestFinalsView::OnLoadedBackgroundComp(ui::VTUIBackground& background) {
  if (!title.empty()) background.SetTitle(title);
}

// Only the stages are queued; LoadPanel looks up each one's component when its turn comes.
void LegendContestFinalsView::PreLoad() {
  Map<int32_t, int32_t> ids = app::ConstDict::Instance()->GetI32Dict(kPanelIds);
  if (ids) {
    for (const auto& [stage, component] : ids) loadQueue_.push_back(stage);
  }
  LoadPanel();
}

// Loads one panel per call, and its callback calls this again until the queue is empty. With
// stages 3 and 4 queued, panel 4 is requested only after the answer for 3 has come, whether or not
// 3 loaded.
void LegendContestFinalsView::LoadPanel() {
  if (loadQueue_.empty()) {
    // A record shown before the panels were there is asked for again.
    if (isInit) ContestRequest{.operation = ContestOperation::Enter}.Send();
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount =
      table && table->Exist(PanelMount) ? table->GetEngineElementTransform(PanelMount) : nullptr;
  // Returns before taking a stage off the queue, so without a mount the queue keeps its entries.
  if (!mount) return;
  const int32_t stage = loadQueue_.front();
  loadQueue_.pop_front();
  const int32_t component = app::ConstDict::Instance()->GetI32DictValue(kPanelIds, stage, 0);
  app::LoadUnder<IBattleKingPanel>(component, *mount,
                                   Bind(this,
                                        [this, stage](Ref<IBattleKingPanel> panel) {
                                          // A stage whose panel does not load shows no
                                          // bracket; the other stages still load.
                                          if (panel) {
                                            panels.Set(stage, panel);
                                            // Panels wait inactive, and ShowPanel or ShowStage
                                            // activates the one that is needed.
                                            panel->Active(false);
                                          }
                                          LoadPanel();
                                        }),
                                   app::VTLResType::PrefabUIComponent, kPanelPriority);
}

void LegendContestFinalsView::InitData(const Ptr<protocol::TBase>& data) {
  Ptr<FinalsInfo> finals = PtrCast<FinalsInfo>(data);
  if (!finals) return;
  Ref<core::IVTRefData> table = RefData();
  _response = finals;
  SetTitle(Format(Text(kTitleText), finals->WarZone()));
  // The schedule value stays as the player's own stage, while the operation value follows the
  // arrows. Both start equal, as do the two war zone values below.
  _scheduleProgress = _operationProgress = finals->GroupPropress();
  _myWarZone = _operationWarZone = finals->WarZone();
  _maxScheduleProgress = finals->MaxPropress();
  _minScheduleProgress = finals->MinPropress();
  _maxWarZone = finals->MaxWarZone();
  // Without formations in the answer the present ones are kept, which at first are the empty ones
  // from the constructor.
  if (finals->GeneralFormation()) _generalFormation = finals->GeneralFormation();
  WarZoneButtonChange(finals->WarZone());
  ProgressButtonChange(finals->GroupPropress());
  if (table) {
    VTRefDataBaseExtension::SetVisible(*table, TextWithCountdown, false);
    VTRefDataBaseExtension::SetVisible(*table, CountdownLabel, false);
    VTRefDataBaseExtension::SetVisible(*table, TextAlone, false);
    // The text with a countdown and the text alone exclude each other here: a countdown that is
    // missing or not above 0 gives the plain text.
    if (finals->__isset.countdown && finals->Countdown() > 0) {
      residueTime = finals->Countdown();
      // Stops a timer left from an earlier InitData, since two running at once would count down
      // twice as fast.
      CancelInvoke(kTickMethod);
      // The first tick runs at once, so the label does not stay blank or stale until the repeating
      // timer fires a second later.
      TickTime();
      InvokeRepeating(kTickMethod, 1, 1);
      VTRefDataExtension::SetText(*table, TextWithCountdown, finals->Content().Str());
      VTRefDataBaseExtension::SetVisible(*table, TextWithCountdown, true);
      VTRefDataBaseExtension::SetVisible(*table, CountdownLabel, true);
    } else {
      VTRefDataExtension::SetText(*table, TextAlone, finals->Content().Str());
      VTRefDataBaseExtension::SetVisible(*table, TextAlone, true);
    }
  }
  ShowPanel(finals->GroupPropress(), finals);
  if (table) {
    VTRefDataExtension::SetButtonState(*table, LayoutButton,
                                       finals->LayoutState() == kLayoutOpen
                                           ? VTUITriggerState::Normal
                                           : VTUITriggerState::ShowButDisable);
  }
  isInit = true;
}

// Deactivates the old panel before looking up the new one. If the stage has no loaded panel,
// currentShow becomes null and no bracket is shown.
void LegendContestFinalsView::ShowPanel(int32_t stage, const Ptr<FinalsInfo>& finals) {
  if (currentShow) currentShow->Active(false);
  currentShow = panels.Get(stage, nullptr);
  if (!currentShow) return;
  currentShow->Active(true);
  currentShow->GenerateItem(finals->EnterPlayerInfoList(), EBattleKingType::LegendContest);
}

void LegendContestFinalsView::WarZoneButtonChange(int32_t warZone) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, PreviousZoneArrow, warZone != _mineWarZone);
    VTRefDataBaseExtension::SetVisible(*table, NextZoneArrow, warZone != _maxWarZone);
  }
}

// Hides an arrow at either end of the stage range. ClickDirButton does no range check of its own
// and depends on this.
void LegendContestFinalsView::ProgressButtonChange(int32_t progress) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, PreviousStageArrow,
                                       progress != _minScheduleProgress);
    VTRefDataBaseExtension::SetVisible(*table, NextStageArrow, progress != _maxScheduleProgress);
  }
}

// Draws the remaining time and then lowers it. From 3 it shows 3 at once, then 2 and 1 a second
// apart, and one second later finds 0, stops the timer and shows the ended text.
void LegendContestFinalsView::TickTime() {
  Ref<core::IVTRefData> table = RefData();
  if (residueTime < 1) {
    CancelInvoke(kTickMethod);
    if (table) VTRefDataExtension::SetText(*table, CountdownLabel, Text(kCountdownEndedText));
    return;
  }
  if (table) {
    VTRefDataExtension::SetText(
        *table, CountdownLabel,
        Text(kCountdownText) + app::Utils::GetTimeHHMMSS(residueTime, false, 1, false));
  }
  --residueTime;
}

void LegendContestFinalsView::OnFunction(int key) {
  switch (key) {
    case RankingsKey:
      return ContestRequest{.operation = ContestOperation::Rankings, .rankingType = kFinalsRankings}
          .Send();
    case DetailsKey: return ContestRequest{.operation = ContestOperation::FinalsDetails}.Send();
    case FormationsKey: return OpenFormations();
    case PreviousStageKey:
    case NextStageKey:
    case PreviousZoneKey:
    case NextZoneKey: return ClickDirButton(key);
    case CloseKey: return OnBack();
    default: break;
  }
}

void LegendContestFinalsView::ClickDirButton(int key) {
  // One browse request at a time: clicks are dropped until the answer to the last one has come.
  if (!isServerCallBack) return;
  switch (key) {
    case PreviousStageKey: --_operationProgress; break;
    case NextStageKey: ++_operationProgress; break;
    case PreviousZoneKey: --_operationWarZone; break;
    case NextZoneKey: ++_operationWarZone; break;
    default: return;
  }
  // Stage and zone are both sent although only one has changed. From stage 4 in zone 2, the next
  // stage key asks for stage 5 in zone 2.
  ContestRequest{.operation = ContestOperation::ShowStage,
                 .groupId = _operationProgress,
                 .warZone = _operationWarZone}
      .Send();
  isServerCallBack = false;
  // The arrows move on at once, without waiting for the answer, while the bracket is hidden so
  // that the old stage is not shown under the new position.
  WarZoneButtonChange(_operationWarZone);
  ProgressButtonChange(_operationProgress);
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetAlpha(*table, PanelMount, 0);
    VTRefDataBaseExtension::SetVisible(*table, PanelMount, false);
  }
}

// Handles an answer by its operation code. The cases that need finals data check for it before
// use, and ShowSupport makes that check itself.
void LegendContestFinalsView::UpdateData(int code, const Ptr<protocol::TBase>& data) {
  Ptr<VTQ_CrossServiceFightResponse> answer = PtrCast<VTQ_CrossServiceFightResponse>(data);
  if (!answer) return;
  const Ptr<FinalsInfo>& finals = answer->FinalsInfo();
  switch (static_cast<ContestOperation>(code)) {
    case ContestOperation::Rankings: return OpenRankings(answer);
    case ContestOperation::OpenPairing:
      if (finals) OpenMatch(finals);
      return;
    case ContestOperation::SupportPairing: return ShowSupport(finals);
    case ContestOperation::FinalsDetails:
      if (finals) OpenDetails(finals);
      return;
    case ContestOperation::ShowStage:
      if (finals) ShowStage(*finals);
      // Released even when the answer has no finals data, so that the arrows respond again.
      isServerCallBack = true;
      return;
    case ContestOperation::SaveFinalsFormations:
      if (finals && finals->GeneralFormation()) {
        // The saved formations go into both places, so that the stored response agrees with what
        // the dialog will open next.
        _generalFormation = finals->GeneralFormation();
        if (_response) _response->SetGeneralFormation(_generalFormation);
      }
      return;
    default: return;
  }
}

void LegendContestFinalsView::ShowStage(const FinalsInfo& finals) {
  Ref<core::IVTRefData> table = RefData();
  SetTitle(Format(Text(kTitleText), finals.WarZone()));
  if (currentShow) currentShow->Active(false);
  // Uses the position the player asked for, which cannot have moved since, because clicks are
  // blocked while the request is out.
  currentShow = panels.Get(_operationProgress, nullptr);
  if (currentShow) {
    currentShow->Active(true);
    currentShow->GenerateItem(finals.EnterPlayerInfoList(), EBattleKingType::LegendContest);
  }
  if (!table) return;
  // Formations can be edited only at the player's own stage and zone. With an own position of
  // stage 5, zone 2, viewing stage 4 of zone 2 disables the button even if the answer says the
  // layout is open.
  const bool own = _operationProgress == _scheduleProgress && _operationWarZone == _myWarZone;
  VTRefDataExtension::SetButtonState(*table, LayoutButton,
                                     own && finals.LayoutState() == kLayoutOpen
                                         ? VTUITriggerState::Normal
                                         : VTUITriggerState::ShowButDisable);
  VTRefDataBaseExtension::SetVisible(*table, TextWithCountdown, own && residueTime > 0);
  VTRefDataBaseExtension::SetVisible(*table, CountdownLabel, own);
  const std::string content = finals.Content().Str();
  VTRefDataBaseExtension::SetVisible(*table, TextAlone, !content.empty());
  if (!content.empty()) VTRefDataExtension::SetText(*table, TextAlone, content);
  // Undoes the hiding by ClickDirButton, which also set the alpha to 0, so the tween fades the new
  // bracket in to full.
  VTRefDataBaseExtension::SetVisible(*table, PanelMount, true);
  if (Ref<engine::SceneObject> mount = table->GetEngineElementSceneObject(PanelMount)) {
    ui::TweenAlpha::Begin(*mount, kFadeInSeconds, 1.0f);
  }
}

void LegendContestFinalsView::OpenMatch(const Ptr<FinalsInfo>& finals) {
  // The fight id is kept in the stored response because the watch button reads it from there when
  // it is pressed later.
  if (_response) _response->SetFightId(finals->FightId());
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  const auto entries = finals->EnterPlayerInfoList();
  screens->LoadAsync(BattleKingVsDetailView::kSceneId,
                     Bind(this, [this, entries](Ref<ui::IVTSceneViewer> viewer) {
                       Ref<BattleKingVsDetailView> window = RefCast<BattleKingVsDetailView>(viewer);
                       if (!window) return;
                       matchWindow_ = window;
                       // The window is told which screen opened it, and OnBackPlayer compares that
                       // number when a support event arrives.
                       window->Opener = kSceneId;
                       window->OnClickButton = Bind(this, [this](int32_t againstId) {
                         ContestRequest{.operation = ContestOperation::WatchFight,
                                        .fightId = _response ? _response->FightId() : 0,
                                        .againstId = againstId}
                             .Send();
                       });
                       window->Init(entries);
                     }));
}

// Only the first entry is used. It updates the bracket and, if one has been opened, the match
// window, so both show the same support state.
void LegendContestFinalsView::ShowSupport(const Ptr<FinalsInfo>& finals) {
  if (!finals || !finals->EnterPlayerInfoList() || finals->EnterPlayerInfoList().Count() == 0) {
    return;
  }
  const Ptr<messages::EnterPlayerInfo> first = finals->EnterPlayerInfoList()[0];
  if (!first) return;
  if (currentShow) currentShow->UpdateData(first);
  if (matchWindow_) matchWindow_->UpdateData(first);
}

void LegendContestFinalsView::OpenDetails(const Ptr<FinalsInfo>& finals) {
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The awards and the text are taken out now and captured, since the window loads later.
  const auto awards = finals->AdvanceAwardList();
  const std::string text = finals->Content().Str();
  screens->LoadAsync(BattleKingDetailView::kSceneId,
                     Bind(this, [awards, text](Ref<ui::IVTSceneViewer> viewer) {
                       Ref<BattleKingDetailView> window = RefCast<BattleKingDetailView>(viewer);
                       if (window) window->Init(awards, text);
                     }));
}

void LegendContestFinalsView::OpenRankings(const Ptr<VTQ_CrossServiceFightResponse>& answer) {
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(LegendContestRankView::kFinalsScene,
                     Bind(this, [answer](Ref<ui::IVTSceneViewer> viewer) {
                       Ref<LegendContestRankView> window = RefCast<LegendContestRankView>(viewer);
                       if (!window) return;
                       window->SetTitle(Text(kRankingsTitleText));
                       window->Init(answer->PlayerCrossServiceRankingList(), answer->WarZone(),
                                    answer->Countdown(), answer->SurplusLikeNum());
                     }));
}

// Looks upwards from the object that raised the event for a finals view and accepts only this very
// one. The arena can use the same event, and its touches must not send a contest request.
bool LegendContestFinalsView::RaisedHere(const Ptr<app::InputEventParam>& param,
                                         int objectIndex) const {
  if (!param) return false;
  Ref<engine::SceneObject> raiser = param->GetParam<Ref<engine::SceneObject>>(objectIndex);
  if (!raiser) return false;
  return raiser->GetComponentInParent<LegendContestFinalsView>().Get() == this;
}

Ptr<app::OutEventParam> LegendContestFinalsView::OnMatchTouched(
    const Ptr<app::InputEventParam>& param) {
  // Parameter 1 is the object that raised the event and parameter 0 the pairing. The check also
  // rejects a null param, so the reads below need no test of their own.
  if (!RaisedHere(param, 1)) return nullptr;
  ContestRequest{.operation = ContestOperation::OpenPairing,
                 .groupId = _operationProgress,
                 .againstId = param->GetParam<int32_t>(0),
                 .warZone = _operationWarZone}
      .Send();
  return nullptr;
}

Ptr<app::OutEventParam> LegendContestFinalsView::OnBackPlayer(
    const Ptr<app::InputEventParam>& param) {
  // The match window names the screen that opened it.
  if (!param || param->GetParam<int32_t>(2) != kSceneId) return nullptr;
  ContestRequest{.operation = ContestOperation::SupportPairing,
                 .userId = param->GetParam<int32_t>(1),
                 .groupId = _operationProgress,
                 .againstId = param->GetParam<int32_t>(0),
                 .warZone = _operationWarZone}
      .Send();
  return nullptr;
}

void LegendContestFinalsView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LegendContestFinalsView>(
      [](engine::ComponentDescriber<LegendContestFinalsView>& d) {
        ui::DescribeScreen(d);
        // CancelInvoke and InvokeRepeating refer to the tick by name, and this binds that name to
        // TickTime.
        d.Method(kTickMethod, &LegendContestFinalsView::TickTime);
      });
}

}  // namespace vt::cross_server
