/*
 * Runs the screen of one forces. FillForcesData seeds the information tab and requests the event
 * list; answers then arrive in _OnInit, which routes them by response type. BuildTabs turns the
 * event list into tabs, and OnTogglePress swaps the visible panel and sets _currentShowEventData,
 * on which pushes, countdown ticks and UpdateForcesData then work. Tabs hold their events by
 * pointer, so a push merged in place shows through the current tab as well. FillForcesData has to
 * come before the tab answer, because BuildTabs builds nothing from an empty _buttonList.
 */
#include "features/clan/sponsor/clan_sponsor_view.h"

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "app/config/const_dict.h"
#include "app/events/second_updater.h"
#include "app/paths/vt_l_const.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan/sponsor/sponsor_mail.h"
#include "features/clan/sponsor/sponsor_panels.h"
#include "features/clan/sponsor/sponsor_quest_panels.h"
#include "features/clan/sponsor/sponsor_tips.h"
#include "net/request_factory.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/new_tag_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/framework/components/widgets/feedback_information_control.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::clan {
namespace {

using messages::ClanFightForces;
using messages::ForcesEvent;
using messages::VTQ_ClanFightNewResponse;
using ui::VTRefDataExtension;

// Has the same value as Answer::EventTabs, the response type that _OnInit hands to BuildTabs.
constexpr int8_t kEventTabsReq = 4;
constexpr std::string_view kGainColour = "[FFFFFF]";
constexpr int kPortraitPriority = 50;
// The player attribute that holds the player's clan.
constexpr auto PlayerAttribute_clan = messages::PlayerAttribute::clan;

// What a push carries over into the event its tab keeps; the times and the rest stay.
void Merge(ForcesEvent& kept, const ForcesEvent& u) {
  // A field is copied only if the push flags it in __isset. A push carrying just donate_number
  // therefore leaves the state, texts and troop numbers alone instead of overwriting them with
  // defaults.
  if (u.__isset.donate_number) kept.SetDonate_number(u.Donate_number());
  if (u.__isset.state) kept.SetState(u.State());
  if (u.__isset.eventDesc) kept.SetEventDesc(u.EventDesc());
  if (u.__isset.newDonateForcesList) kept.SetNewDonateForcesList(u.NewDonateForcesList());
  if (u.__isset.speak_content) kept.SetSpeak_content(u.Speak_content());
  if (u.__isset.donateDesc) kept.SetDonateDesc(u.DonateDesc());
  if (u.__isset.troops_num) kept.SetTroops_num(u.Troops_num());
  if (u.__isset.max_troops_num) kept.SetMax_troops_num(u.Max_troops_num());
  if (u.__isset.prefab_id) kept.SetPrefab_id(u.Prefab_id());
  if (u.__isset.starLvlDescList) kept.SetStarLvlDescList(u.StarLvlDescList());
  if (u.__isset.starLvl) kept.SetStarLvl(u.StarLvl());
}

}  // namespace

// Leaves _buttonList with exactly one entry, the information tab. BuildTabs relies on that count
// to know that the event tabs are still to be added, so calling this again makes the next tab
// answer rebuild them. A null forces changes nothing and sends no request.
void ClanSponsorView::FillForcesData(const Ptr<ClanFightForces>& forces) {
  if (!forces) return;
  _buttonList.clear();
  auto info = MakePtr<ShowEventData>();
  info->CurrentForces = forces;
  info->Name = app::ConstDict::Instance()->Get(kInfoTabText);
  info->SubPanelPrefabId = INFOPANLEID;
  _buttonList.push_back(info);
  if (Ref<core::IVTRefData> table = RefData()) {
    // The strip needs the forces before its all-mail button can work, as it ignores that key while
    // Response is null.
    if (Ref<SponsorMail> strip = table->GetEngineElement<SponsorMail>(MailStrip))
      strip->Response = forces;
    VTRefDataExtension::SetText(*table, NameLabel, forces->ForcesName().Str());
    VTRefDataExtension::SetText(*table, DescLabel, forces->ForcesDesc().Str());
  }
  ShowStars(forces->StarLvl());
  net::RequestFactory::SendVTQ_ClanFightNewRequest(kEventTabsReq, 0, 0, forces->Id(), false);
}

// Null until a tab has been pressed, since it reads the current tab and not the forces given to
// FillForcesData.
Ptr<ClanFightForces> ClanSponsorView::ShowForcesInfo() const {
  return _currentShowEventData ? _currentShowEventData->CurrentForces : nullptr;
}

// Tabs are matched by pointer identity, not by event id. The information tab has no event and so
// never gets an entry; callers skip OnIntTime when nothing is returned.
std::optional<int32_t> ClanSponsorView::Countdown(const Ptr<ShowEventData>& tab) const {
  for (const auto& [key, seconds] : _eventTimeDict) {
    if (key == tab) return seconds;
  }
  return std::nullopt;
}

// Null both when no tab has been opened and when the opened element has no IPanleInterface
// component, so callers test the result before each use.
IPanleInterface* ClanSponsorView::CurrentPanel() const {
  if (!_currentPanle) return nullptr;
  Ref<IPanleInterface> panel = _currentPanle->GetComponent<IPanleInterface>();
  return panel ? panel.Get() : nullptr;
}

// A negative star level is drawn as no stars, since a list cannot have a negative length.
void ClanSponsorView::ShowStars(int32_t count) {
  VTRefDataExtension::UpdateListRef<core::IVTRefData>(
      *this, StarParent, StarTemplate, std::max(count, 0), _stars, nullptr, nullptr, true);
}

void ClanSponsorView::_OnStart() {
  VTSceneViewer::_OnStart();
  app::SecondUpdater::Register(Bind(this, &ClanSponsorView::SecondTick));
}

// The tick was registered with this object and method and is removed with the same pair, before
// the base teardown, so that no tick reaches a destroyed screen. The HasInstance checks avoid
// touching either singleton once it is gone. The extra id set by BuildTabs goes back to 0.
void ClanSponsorView::_OnDestroy() {
  if (state::NewTagMgr::HasInstance()) state::NewTagMgr::Instance()->SetExtraId(0);
  if (app::SecondUpdater::HasInstance())
    app::SecondUpdater::Unregister(Bind(this, &ClanSponsorView::SecondTick));
  VTSceneViewer::_OnDestroy();
}

void ClanSponsorView::SecondTick() {
  if (_eventTimeDict.empty()) return;
  // Every event tab counts down, shown or not, so switching to another tab finds its seconds
  // already up to date. Only the visible panel is told.
  for (auto& [tab, seconds] : _eventTimeDict) --seconds;
  IPanleInterface* panel = CurrentPanel();
  if (!panel || !_currentShowEventData) return;
  if (auto left = Countdown(_currentShowEventData)) panel->OnIntTime(*left);
}

// Handles one server answer. Every case breaks rather than returns, so letters and star
// descriptions are picked up from any response type after its own handling.
void ClanSponsorView::_OnInit() {
  const Ptr<VTQ_ClanFightNewResponse>& answer = VTThriftData();
  if (!answer) return;
  IPanleInterface* panel = CurrentPanel();
  // The element id of the current tab tells which class its panel has. The static_casts below
  // depend on this comparison, so a panel moved to another id needs its case changed too.
  const int32_t shown = _currentShowEventData ? _currentShowEventData->SubPanelPrefabId : 0;
  switch (answer->RespType()) {
    case EventTabs: BuildTabs(*answer); break;
    case EventPush:
      if (answer->ForcesEventList()) MergeEvents(answer->ForcesEventList());
      break;
    case DonationRanking:
      if (!answer->DonateDataList()) break;
      {
        // Sorting works on a copy, so the answer keeps the server's order. A null row counts as
        // rank 0 and sorts ahead of ranks 1, 2 and so on.
        std::vector<Ptr<messages::DonateData>> rows(answer->DonateDataList().begin(),
                                                    answer->DonateDataList().end());
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
          return (a ? a->Ranking_id() : 0) < (b ? b->Ranking_id() : 0);
        });
        List<Ptr<messages::DonateData>> sorted = List<Ptr<messages::DonateData>>::Make();
        for (const auto& row : rows) sorted.Add(row);
        if (shown == SponsorDonationPanel::kElementId && panel)
          static_cast<SponsorDonationPanel*>(panel)->ShowRank(sorted);
      }
      break;
    case QuestSpeech:
      if (answer->__isset.speak_content) Speak(answer->Speak_content().Str());
      if (shown == SponsorProgressQuestPanel::kElementId && panel && answer->ActivityQuestMsgList())
        static_cast<SponsorProgressQuestPanel*>(panel)->UpdateData(answer->ActivityQuestMsgList());
      break;
    case QuestRefill:
    case QuestRefillAgain:
      if (shown == SponsorProgressQuestPanel::kElementId && panel && answer->ActivityQuestMsgList())
        static_cast<SponsorProgressQuestPanel*>(panel)->RequestInit(answer->ActivityQuestMsgList());
      break;
    case OtherQuestRefill:
      if (shown == SponsorPlainQuestPanel::kElementId && panel && answer->ActivityQuestMsgList())
        static_cast<SponsorPlainQuestPanel*>(panel)->RequestInit(answer->ActivityQuestMsgList());
      break;
    case RelationshipLines: OpenRelationshipTip(*answer); break;
    default: break;
  }
  TakeLetters(*answer);
  TakeStarDescriptions(*answer);
}

// Event tabs are appended only while the information tab stands alone. A further tab answer
// redraws the existing tabs and restarts their countdowns but adds no duplicates.
void ClanSponsorView::BuildTabs(const VTQ_ClanFightNewResponse& answer) {
  // The old toggle pairs go first, as the list update below hands out toggles again and adds a
  // fresh pair for each.
  _bindDataDict.clear();
  currentSelect = nullptr;
  if (_buttonList.empty()) return;
  const Ptr<ShowEventData> info = _buttonList.front();
  if (_buttonList.size() == 1) {
    if (state::NewTagMgr::HasInstance() && info->CurrentForces)
      state::NewTagMgr::Instance()->SetExtraId(info->CurrentForces->Id());
    for (const Ptr<ForcesEvent>& event : answer.ForcesEventList()) {
      if (!event) continue;
      auto tab = MakePtr<ShowEventData>();
      tab->Event = event;
      tab->Name = event->EventName().Str();
      tab->SubPanelPrefabId = event->Prefab_id();
      // Event tabs share the forces object of the information tab, so ShowForcesInfo gives the
      // same forces whichever tab is open.
      tab->CurrentForces = info->CurrentForces;
      _buttonList.push_back(tab);
    }
  }
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (answer.__isset.image_id && table->Exist(Portrait))
    VTRefDataExtension::SetTexture(*table, Portrait, answer.Image_id(),
                                   static_cast<int>(app::VTLResType::TextureRoleHalfImage), nullptr,
                                   kPortraitPriority);
  _eventTimeDict.clear();
  int index = 0;
  // The callback captures the local index by reference, so it has to run within this call and not
  // be kept for later.
  VTRefDataExtension::UpdateListRef<ui::EmptyItem, Ptr<ShowEventData>>(
      *table, TabParent, TabTemplate, uIToggles, _buttonList,
      [this, &index](ui::EmptyItem& toggle, const Ptr<ShowEventData>& tab) {
        if (Ref<core::IVTRefData> parts = toggle.RefData())
          VTRefDataExtension::SetText(*parts, TabLabel, tab->Name);
        if (tab->Event && tab->Event->__isset.startTime && tab->Event->__isset.endTime) {
          // The whole length of the event, as the server gives it, in whole seconds.
          const auto length =
              static_cast<int32_t>(tab->Event->EndTime() - tab->Event->StartTime()) / 1000;
          _eventTimeDict.emplace_back(tab, length);
        }
        // Guide ids follow tab order: the information tab gets 681301, the first event tab 681302.
        // A ClickBtnId of 681302 therefore opens the screen on the first event.
        const int guide = kGuideBase + index++;
        toggle.SetTriggerFunctionID(guide);
        toggle.SetAction(Bind(this, &ClanSponsorView::OnTogglePress));
        if (ClickBtnId && *ClickBtnId == guide) currentSelect = Ref<ui::EmptyItem>(&toggle);
        _bindDataDict.emplace_back(Ref<ui::EmptyItem>(&toggle), tab);
      },
      nullptr, nullptr, true);
  // A tab asked for through ClickBtnId wins and opens after 0.35 s. Otherwise the first tab opens
  // after 0.25 s, provided its toggle is active in the hierarchy; failing that, nothing is opened
  // here and the user's press does it.
  if (currentSelect) {
    core::VTTickHelper::Waitfor(Bind(this, &ClanSponsorView::SwitchOn), currentSelect,
                                kChosenTabDelay, this);
  } else if (!uIToggles.empty() && uIToggles.front() &&
             uIToggles.front()->Object().ActiveInHierarchy()) {
    currentSelect = uIToggles.front();
    core::VTTickHelper::Waitfor(Bind(this, &ClanSponsorView::SwitchOn), currentSelect,
                                kFirstTabDelay, this);
  }
}

void ClanSponsorView::SwitchOn(Ref<ui::EmptyItem> toggle) {
  // The toggle may have gone during the delay, so it is tested again here.
  if (!toggle) return;
  if (Ref<ui::UIToggle> choice = toggle->GetComponent<ui::UIToggle>()) choice->Set(true, false);
  // Called directly, so the panel opens even if the item has no UIToggle component.
  OnTogglePress(toggle);
}

// Searches by toggle identity among the pairs of the last BuildTabs; a toggle from before it, if
// not reused, yields null.
Ptr<ShowEventData> ClanSponsorView::TabOf(const Ref<ui::EmptyItem>& toggle) const {
  for (const auto& [item, tab] : _bindDataDict) {
    if (item == toggle) return tab;
  }
  return nullptr;
}

// Hides the old panel, then makes the pressed tab current. The new panel gets its data and
// remaining seconds before it is activated, so it does not appear with stale content.
void ClanSponsorView::OnTogglePress(Ref<ui::EmptyItem> toggle) {
  if (_currentPanle) _currentPanle->SetActive(false);
  Ptr<ShowEventData> tab = TabOf(toggle);
  Ref<core::IVTRefData> table = RefData();
  if (!tab || !table) return;
  _currentShowEventData = tab;
  // A prefab id the scene has no element for leaves no current panel. The tab still becomes
  // current and its event still speaks.
  _currentPanle = table->Exist(tab->SubPanelPrefabId)
                      ? table->GetEngineElementSceneObject(tab->SubPanelPrefabId)
                      : nullptr;
  // These are the baselines UpdateForcesData compares with. Taking them again on each press means
  // that strength or stars gained before the press are not announced afterwards.
  if (tab->CurrentForces) {
    _initStrength = tab->CurrentForces->Strength();
    _initStar = tab->CurrentForces->StarLvl();
  }
  IPanleInterface* panel = CurrentPanel();
  if (panel) {
    panel->Init(tab);
    if (auto left = Countdown(tab)) panel->OnIntTime(*left);
  }
  if (_currentPanle) _currentPanle->SetActive(true);
  // The information tab has no event, so the last speech stays in the bubble when it is opened.
  if (tab->Event) CurrentSpeak();
}

void ClanSponsorView::CurrentSpeak() {
  if (_currentShowEventData && _currentShowEventData->Event)
    Speak(_currentShowEventData->Event->Speak_content().Str());
}

void ClanSponsorView::Speak(const std::string& text) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, SpeechLabel, text);
  if (!table->Exist(SpeechAnimation)) return;
  // The bubble stays hidden until the forces first speaks.
  core::VTRefDataBaseExtension::SetVisible(*table, SpeechAnimation, true);
  VTRefDataExtension::StartAnimation(*table, SpeechAnimation, true, true);
}

// Pushed events are matched to tabs by event id, and those without a tab are ignored. The panel is
// refreshed and the speech repeated once, after all merges, whether or not the current event was
// among them.
void ClanSponsorView::MergeEvents(const List<Ptr<ForcesEvent>>& events) {
  for (const Ptr<ForcesEvent>& pushed : events) {
    if (!pushed) continue;
    for (const auto& [toggle, tab] : _bindDataDict) {
      if (tab->Event && tab->Event->EventId() == pushed->EventId()) Merge(*tab->Event, *pushed);
    }
  }
  if (IPanleInterface* panel = CurrentPanel()) panel->Refresh();
  if (_currentShowEventData && _currentShowEventData->Event) CurrentSpeak();
}

// Whatever the answer, the forces' letters go to the strip, which takes every list.
void ClanSponsorView::TakeLetters(const VTQ_ClanFightNewResponse& answer) {
  Ref<core::IVTRefData> table = RefData();
  if (!answer.__isset.shortMsgResponseList || !answer.ShortMsgResponseList() || !table) return;
  Ref<SponsorMail> strip = table->GetEngineElement<SponsorMail>(MailStrip);
  // InitUIMail stores and draws the list even when it returns false, so a false result only skips
  // the new-mail animation.
  if (!strip || !strip->InitUIMail(answer.ShortMsgResponseList())) return;
  if (table->Exist(NewMailAnimation))
    VTRefDataExtension::StartAnimation(*table, NewMailAnimation, true, true);
}

// Whatever the answer, a pushed copy of the current event brings its star-level descriptions.
void ClanSponsorView::TakeStarDescriptions(const VTQ_ClanFightNewResponse& answer) {
  if (!answer.ForcesEventList() || !_currentShowEventData || !_currentShowEventData->Event) return;
  const int32_t current = _currentShowEventData->Event->EventId();
  for (const Ptr<ForcesEvent>& pushed : answer.ForcesEventList()) {
    if (!pushed || pushed->EventId() != current) continue;
    if (pushed->__isset.starLvlDescList)
      _currentShowEventData->Event->SetStarLvlDescList(pushed->StarLvlDescList());
    // The refresh happens even if the match brought no descriptions. The first match ends the
    // search.
    if (IPanleInterface* panel = CurrentPanel()) panel->Refresh();
    return;
  }
}

// The title joins the name of the forces and that of the player's clan. Without a current tab the
// forces' part is empty, and the tip still opens.
void ClanSponsorView::OpenRelationshipTip(const VTQ_ClanFightNewResponse& answer) {
  auto dict = app::ConstDict::Instance();
  const int32_t clan = state::PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute_clan);
  const Ptr<ClanFightForces> forces = ShowForcesInfo();
  const std::string title =
      Format(dict->Get(kRelationshipTitle), forces ? forces->ForcesName().Str() : std::string(),
             dict->GetStringDictValue(kClanNames, clan).Str());
  std::vector<std::string> lines;
  for (const auto& line : answer.RelationshipValueList()) lines.push_back(line.Str());
  resources::DialogMgr::Instance()->OpenSubView({RelationshipTip::kComponent, title, lines});
}

// Call this after the forces object has changed; it compares the new values with the baselines
// from the last tab press or announcement.
void ClanSponsorView::UpdateForcesData() {
  const Ptr<ClanFightForces> forces = ShowForcesInfo();
  if (!forces) return;
  ShowStars(forces->StarLvl());
  // With a baseline of 100 and a strength of 130, a bubble for 30 appears and the baseline becomes
  // 130. A drop leaves the baseline alone: going from 100 to 80 and then 110 announces 10.
  const int32_t gain = forces->Strength() - _initStrength;
  Ref<core::IVTRefData> table = RefData();
  if (gain > 0 && table && table->Exist(GainFeedback)) {
    if (auto bubbles = table->GetEngineElement<ui::FeedbackInformationControl>(GainFeedback)) {
      bubbles->AddInfo(Format(app::ConstDict::Instance()->Get(kGainFormat), gain),
                       &bubbles->GetTransform(), std::string(kGainColour));
      // Moved only once the bubble has been added, so a gain that could not be shown is counted
      // into the next call.
      _initStrength = forces->Strength();
    }
  }
  // One tip opens however many stars were gained: from 2 to 4 it opens once, and the baseline
  // becomes 4.
  if (_initStar < forces->StarLvl()) {
    resources::DialogMgr::Instance()->OpenSubView({SponsorTip::kComponent, forces});
    _initStar = forces->StarLvl();
  }
  if (IPanleInterface* panel = CurrentPanel()) panel->Refresh();
}

void ClanSponsorView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CloseKey: return OnBack();
    default: break;
  }
}

// Registers the panels, strip, letter screen and tips along with the screen itself, so one call
// covers the whole feature.
void ClanSponsorView::Describe(engine::ComponentRegistry& registry) {
  SponsorInfoPanel::Describe(registry);
  SponsorDonationPanel::Describe(registry);
  SponsorPlainQuestPanel::Describe(registry);
  SponsorProgressQuestPanel::Describe(registry);
  SponsorMail::Describe(registry);
  SponsorMiniMail::Describe(registry);
  SponsorTip::Describe(registry);
  RelationshipTip::Describe(registry);
  registry.Register<ClanSponsorView>(ui::DescribeScreen<ClanSponsorView>);
}

}  // namespace vt::clan
