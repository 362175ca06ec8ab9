/*
 * Switches the hub between its tabs, asks the server for the chosen tab's data and turns the
 * replies into rows. Each choice ends in _OnFunction, which records the tab in currentKeyCode,
 * destroys the old rows, shows the fitting parts and sends the request. A reply is stored by its
 * setter and drawn only if its tab is still the current one, so the tab must be recorded before
 * the request goes out. The announcement needs no request and comes from the game cache. Two
 * static fields outlive a single screen: the handle to the open hub and the tab to return to after
 * a challenge.
 */
#include "features/allies/hub/activity_hub_view.h"

#include <utility>

#include "app/config/const_dict.h"
#include "app/config/game_cache.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/session/hints.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::allies {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

// As the operation of a request it asks for a list; the rows send 1 to claim or sign.
enum Operation : int8_t { AskList = 0 };
// The reply type that carries the full calendar; other types update one day.
enum MonthAnswer : int8_t { WholeMonth = 0 };
constexpr float kFocusStrength = 12;
constexpr float kFocusBorder = 1;
constexpr float kFocusBoundsFrom = 0.1f;

std::string ConstText(int id) {
  return app::ConstDict::Instance()->Get(id);
}

}  // namespace

Ref<ActivityHubView> ActivityHubView::Current() {
  return current_;
}

// The hub that woke last becomes the current one, replacing any earlier handle.
void ActivityHubView::_OnAwake() {
  VTSceneViewerNoneResponse::_OnAwake();
  current_ = Ref<ActivityHubView>(this);
}

// Without an open hub the remembered tab stays as it was.
void ActivityHubView::LeaveForChallenge() {
  if (current_) returnTab_ = current_->currentKeyCode;
}

// Leaving by the back button forgets the challenge's tab, so the next opening does not jump to it.
// Goto does not pass through here, which lets the tab survive a challenge.
void ActivityHubView::OnBack() {
  returnTab_ = 0;
  VTSceneViewerNoneResponse::OnBack();
}

void ActivityHubView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  // A tab other than 0 means a goto has already chosen one before the start, and it must not be
  // overwritten. Otherwise the exchange below reads the remembered tab and clears it in one step,
  // so it serves a single opening.
  if (currentKeyCode != 0) return;
  // Back after a challenge's battle, the hub shows the tab it was taken from; otherwise the bar
  // shows its first tab chosen. A goto that names another tab replaces either when it comes.
  if (const int tab = std::exchange(returnTab_, 0); tab != 0) return gotoExtraEvent(tab);
  // Called directly rather than through gotoExtraEvent, so the visible tab buttons and their
  // toggles stay as they are.
  _OnFunction(AnnouncementTab);
}

// Tabs. ------------------------------------------------------------------------------------

void ActivityHubView::HandleGotoExtraEvent(int extraId) {
  // Kept apart from currentExtraId because only a goto sets it; the return after a challenge calls
  // gotoExtraEvent directly.
  latestExtraId = extraId;
  gotoExtraEvent(extraId);
}

// Shows the tab set that extraId belongs to, then chooses the tab itself if its button can be
// pressed.
void ActivityHubView::gotoExtraEvent(int extraId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  currentExtraId = extraId;
  // Tabs 1 to 3 form the first set; any other id brings up the second.
  const bool firstSet = extraId >= AnnouncementTab && extraId <= StaminaTab;
  // Extra id 2 shows buttons 201 to 203 and hides 204 to 208. Extra id 5 shows 205, 207 and 208.
  // The activities tab (204) and the empty tab (206) are hidden in both cases.
  for (int tab = AnnouncementTab; tab <= ThirdChallengesTab; ++tab) {
    const int id = TabBar + tab;
    if (!table->Exist(id)) continue;
    const bool shown = tab <= StaminaTab                         ? firstSet
                       : tab == ActivitiesTab || tab == EmptyTab ? false
                                                                 : !firstSet;
    VTRefDataBaseExtension::SetVisible(*table, id, shown);
  }
  // The bar is laid out after the loop because the loop changes which buttons are visible.
  if (table->Exist(TabBar)) VTRefDataExtension::Reposition(*table, TabBar, true, true, true);
  // The tab is chosen through its button, hidden or not: what counts is that it takes presses.
  const int tab = TabBar + extraId;
  Ref<ui::VTUIEventTrigger> button =
      table->Exist(tab) ? table->GetEngineElement<ui::VTUIEventTrigger>(tab) : nullptr;
  // Without a pressable button the bar has already changed its set, but the current tab and its
  // rows stay and no request is sent.
  if (!button || !button->mEnable) return;
  VTRefDataExtension::SetToggleValue(*table, tab, true, false);
  _OnFunction(extraId);
}

// Moves the panel around uObj so that the object comes into view, and passes onFinish on to that
// move.
void ActivityHubView::OnFocus(Ref<engine::SceneObject> uObj, Callback<void()> onFinish,
                              float duration) {
  Ref<ui::UIPanel> panel = uObj ? uObj->GetComponentInParent<ui::UIPanel>() : nullptr;
  // With no object or no panel there is nothing to move, yet onFinish is still called so that a
  // caller waiting for it can continue.
  if (!panel) {
    if (onFinish) onFinish();
    return;
  }
  // The duration only decides a flag: 0.3 gives true, 0.1 or less gives false.
  VTRefDataExtension::MovePanelToHotArea(panel, &uObj->GetTransform(), true, onFinish,
                                         duration > kFocusBoundsFrom, kFocusStrength, kFocusBorder);
}

void ActivityHubView::_OnFunction(int keyCode) {
  // Set before any request, because the reply setters compare it with their own tab to decide
  // whether to draw.
  currentKeyCode = keyCode;
  Say(TitleLabel, app::ConstDict::Instance()->GetStringDictValue(kTabTitles, keyCode).Str());
  // Gifts, activities and challenges share one list element, so the previous tab's rows must go
  // before new ones arrive.
  clear();
  switch (keyCode) {
    case AnnouncementTab: ShowParts(true, false, false); return ShowAnnouncement();
    case SignInTab:
      ShowParts(false, false, true);
      return net::RequestFactory::SendMonthQianDaoRequest(AskList, 0);
    case StaminaTab:
      ShowParts(false, true, false);
      return net::RequestFactory::SendTimingStrengthRequest(AskList, 0);
    case ActivitiesTab:
      // The gift list goes first; its answer is kept for the stamina tab.
      net::RequestFactory::SendTimingStrengthRequest(AskList, 0);
      ShowParts(false, true, false);
      return net::RequestFactory::SendActivityRequest(AskList, 0);
    case ChallengesTab:
    // The three challenge tabs differ only in the list number they ask for: tab 5 sends 0, tab 7
    // sends 1 and tab 8 sends 2.
    case SecondChallengesTab:
    case ThirdChallengesTab: {
      ShowParts(false, true, false);
      const auto list = static_cast<int8_t>(keyCode == ChallengesTab         ? 0
                                            : keyCode == SecondChallengesTab ? 1
                                                                             : 2);
      return net::RequestFactory::SendChallengeRequest(list);
    }
    // Shows the list, already emptied by clear, and requests nothing.
    case EmptyTab: return ShowParts(false, true, false);
    // For an unknown code the title is set and the rows are gone, but the visible parts remain
    // those of the tab before.
    default: return;
  }
}

// Callers pass true for exactly one part, as the text, the list and the calendar share the panel.
void ActivityHubView::ShowParts(bool text, bool list, bool calendar) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (const auto& [id, shown] :
       {std::pair{AnnouncementText, text}, {RowList, list}, {CalendarGrid, calendar}}) {
    if (table->Exist(id)) VTRefDataBaseExtension::SetVisible(*table, id, shown);
  }
  // The panel is repositioned after the switch, when the newly shown part is in place.
  if (table->Exist(ScrollPanel)) VTRefDataExtension::RepositionUIPanel(*table, ScrollPanel);
}

void ActivityHubView::ShowAnnouncement() {
  const Ptr<messages::SystemAnnouncesResponse>& notice = app::GameCache::AnnResp;
  // Without a cached notice the text stays empty, which wipes whatever the label showed before.
  std::string text;
  if (notice) {
    // Each of the three parts is optional; those present are joined in this order, each ending in
    // a line break.
    if (notice->__isset.content) text += notice->Content().Str() + "\n";
    if (notice->__isset.allServerContent) text += notice->AllServerContent().Str() + "\n";
    if (notice->__isset.newServerContent) text += notice->NewServerContent().Str() + "\n";
  }
  // The text grows downwards from its place at the top of the panel, however many lines it has.
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(AnnouncementText)) {
    Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(AnnouncementText);
    if (label && label->pivot() != ui::Pivot::Top) label->SetPivot(ui::Pivot::Top);
  }
  // Set before the scroll view is reset, so that the reset applies to the new text.
  Say(AnnouncementText, text);
  // The panel shows the text from its first line.
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(ScrollPanel)) {
    if (Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(ScrollPanel))
      scroll->ResetPosition();
  }
}

// Destroys the rows of all three kinds, whichever tab made them, and empties the signed count,
// which belongs to the calendar alone.
void ActivityHubView::clear() {
  auto destroy = [this](auto& items) {
    for (const auto& item : items) {
      // Destroyed at once, so the old rows no longer stand in the list when the next ones are laid
      // out. A handle may already be empty and is then skipped.
      if (item) Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&item->Object()));
    }
    items.clear();
  };
  destroy(foodItems);
  destroy(challengeItems);
  destroy(qiandaoItems);
  Say(SignedLabel, "");
}

// Replies. ---------------------------------------------------------------------------------

void ActivityHubView::SetTiliResponse(Ptr<messages::TimingStrengthListResponse> reply) {
  // The reply is kept even when another tab is showing; the activities tab also asks for gifts,
  // and its answer must not draw over the activities.
  tiliResponse = std::move(reply);
  if (currentKeyCode == StaminaTab) ShowGifts();
}

void ActivityHubView::SetXianshiResponse(Ptr<messages::ListActivityResponse> reply) {
  xianshiResponse = std::move(reply);
  if (currentKeyCode == ActivitiesTab) ShowActivities();
}

// All three challenge tabs share this one field, so each reply replaces the last, and any of the
// three draws it.
void ActivityHubView::SetChallengeAllResponse(Ptr<messages::ChallengeAllResponse> reply) {
  challengeAllResponse = std::move(reply);
  if (currentKeyCode == ChallengesTab || currentKeyCode == SecondChallengesTab ||
      currentKeyCode == ThirdChallengesTab)
    ShowChallenges();
}

void ActivityHubView::SetMonthResponse(Ptr<messages::MonthQianDaoResponse> reply) {
  monthResponse = std::move(reply);
  if (currentKeyCode == SignInTab) ShowCalendar();
}

void ActivityHubView::ShowGifts() {
  if (!tiliResponse) return;
  using Gift = Ptr<messages::TimingStrengthResponse>;
  // A reply without a list is treated as an empty one, so UpdateListRef is given a list rather
  // than null.
  VTRefDataExtension::UpdateListRef<TimingStrengthSomeOne, Gift>(
      *this, RowList, GiftTemplate, foodItems,
      tiliResponse->ListStrength() ? tiliResponse->ListStrength() : List<Gift>::Make(),
      [](TimingStrengthSomeOne& row, const Gift& gift) { row.SetVTThriftData(gift); });
  RepositionGrid(RowList);
}

void ActivityHubView::ShowActivities() {
  if (!xianshiResponse) return;
  using Activity = Ptr<messages::ActivityResponse>;
  // Activities use the same row class and template as challenges but enter through
  // SetVTThriftData2. As clear destroys these rows at each tab change, an activity never lands in
  // a row that still holds a challenge.
  VTRefDataExtension::UpdateListRef<ChallengeItem, Activity>(
      *this, RowList, ChallengeTemplate, challengeItems,
      xianshiResponse->ListActivity() ? xianshiResponse->ListActivity() : List<Activity>::Make(),
      [](ChallengeItem& row, const Activity& activity) { row.SetVTThriftData2(activity); });
  RepositionGrid(RowList);
}

void ActivityHubView::ShowChallenges() {
  if (!challengeAllResponse) return;
  using Challenge = Ptr<messages::ChallengeResponse>;
  VTRefDataExtension::UpdateListRef<ChallengeItem, Challenge>(
      *this, RowList, ChallengeTemplate, challengeItems,
      challengeAllResponse->ChallengeList() ? challengeAllResponse->ChallengeList()
                                            : List<Challenge>::Make(),
      [](ChallengeItem& row, const Challenge& challenge) { row.SetVTThriftData(challenge); });
  RepositionGrid(RowList);
}

// Handles two kinds of reply: a whole month fills the grid, any other kind replaces the record of
// a single day.
void ActivityHubView::ShowCalendar() {
  const messages::MonthQianDaoResponse& reply = *monthResponse;
  if (reply.__isset.times) Say(SignedLabel, Format(ConstText(kSignedText), reply.Times()));
  // Months count from 1 and the name list from 0, so month 1 reads entry 0. The name replaces the
  // title that _OnFunction set; a reply without a month leaves that title.
  if (reply.__isset.month)
    Say(TitleLabel,
        app::ConstDict::Instance()->GetStringListValue(kMonthNames, reply.Month() - 1).Str());
  const List<Ptr<messages::MonthQianDao>>& days = reply.MonthQianDaoList();
  if (!days) return;
  if (reply.RespType() == WholeMonth) {
    VTRefDataExtension::UpdateListRef<MonthQianDaoItem, Ptr<messages::MonthQianDao>>(
        *this, CalendarGrid, DayTemplate, qiandaoItems, days,
        [](MonthQianDaoItem& row, const Ptr<messages::MonthQianDao>& day) {
          row.SetVTThriftData(day);
        });
    // Returns here because the code below is for single-day replies.
    return RepositionGrid(CalendarGrid);
  }
  // Only the first entry of such a reply is used.
  if (days.Empty() || !days[0]) return;
  for (const auto& row : qiandaoItems) {
    // The row is found by its day number, not its position. It alone gets the new record, and if
    // no row has that day nothing changes.
    if (row && row->VTThriftData() && row->VTThriftData()->Day() == days[0]->Day())
      return row->SetVTThriftData(days[0]);
  }
}

void ActivityHubView::RepositionGrid(int id) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(id)) VTRefDataExtension::Reposition(*table, id, true, true);
}

// A missing table or element is ignored, so callers need not check for either.
void ActivityHubView::Say(int id, const std::string& text) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(id)) VTRefDataExtension::SetText(*table, id, text);
}

// Registers the hub together with its three row classes. The rows' describers are empty because
// they have no properties to describe.
void ActivityHubView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ActivityHubView>(ui::DescribeScreen<ActivityHubView>);
  registry.Register<ChallengeItem>([](engine::ComponentDescriber<ChallengeItem>&) {});
  registry.Register<MonthQianDaoItem>([](engine::ComponentDescriber<MonthQianDaoItem>&) {});
  registry.Register<TimingStrengthSomeOne>(
      [](engine::ComponentDescriber<TimingStrengthSomeOne>&) {});
}

}  // namespace vt::allies
