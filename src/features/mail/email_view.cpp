/*
 * Shows one page of the player's mails at a time, with the text, attachments and buttons of the
 * chosen mail. A tab key goes through OnRequest to the server, and the answer comes back to
 * _OnInit, which fills a fixed set of rows that are reused while scrolling. Choosing a row leads
 * to ShowDetail, which sets currentData, the mail the buttons and attachments work on. List, rows
 * and detail share the same mail objects, so a later answer is merged into them in place. The
 * first page request waits until the load of the attachment cells has ended.
 */
#include "features/mail/email_view.h"

#include <optional>
#include <utility>

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "features/mail/customer_service_view.h"
#include "features/mail/email_contacts_panel.h"
#include "features/mail/email_contacts_view.h"
#include "features/mail/email_write_panel.h"
#include "features/mail/email_write_view.h"
#include "features/mail/mail_loads.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/controls/ui_wrap_content.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_input.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::mail {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using messages::ShortMsgResponse;
using ui::VTRefDataExtension;

// Requests and answers are numbered separately: 1 is a page-wide request on the way out, but an
// answer about one mail on the way in.
enum MailRequest : int8_t { ListPage = 0, PageWide = 1, Take = 3, MarkAsRead = 4, Answer = 5 };
enum MailAnswer : int8_t { PageList = 0, OneMail = 1, SendResult = 2 };
enum MailState : int8_t { Unread = 0, Sent = 1, Handled = 2, Replyable = 3 };
// Mail types by the actions they offer.
enum MailType : int8_t {
  PlayerMail = 0,
  BattleMail = 1,
  ReplayMail = 2,
  GiftMail = 3,
  // Types 4 to 9 are treated as one range, so just its ends have names. ShowButtons gives them
  // accept and refuse.
  FirstAnswerMail = 4,
  LastAnswerMail = 9,
  ArtifactMail = 10
};
// Pages where a player's mail offers no action.
constexpr int8_t kQuietPage = 1;
constexpr int8_t kQuietPageToo = 2;
constexpr int kReplayLabel = 6097;
constexpr int kBattleReplayLabel = 6098;
enum ArtifactAnswer : int8_t { AnswerArtifact = 8, OfferArtifact = 9 };
// Time and sender of an unread mail stand out in the theme's ink red, which reads on its light
// rows where white would not.
constexpr glm::vec4 kUnreadColor{0.54f, 0.16f, 0.12f, 1.0f};
// Where the selection mark sits on its row, from the row's right end.
constexpr float kMarkInset = 18.0f;

// The mail whose battle was replayed: the replay replaces every screen, and leaving it opens the
// mail screen again on that mail's page with the mail shown.
struct ReplayedMail {
  int page = 0;
  int64_t msgId = 0;
  int logType = 0;  // what the screen's row said of battles before the replay
};
// The value has to outlive the view, so it is a function static and not a member. The replay key
// fills it, and _OnStart of the next view empties it as it reads.
std::optional<ReplayedMail>& ReplayedFrom() {
  static std::optional<ReplayedMail> mail;
  return mail;
}

bool HasAttachments(const ShortMsgResponse& mail) {
  return mail.ResourceList() && !mail.ResourceList().Empty();
}

// Decides whether the page-wide button is live. An unread mail counts even without attachments; a
// read one counts while it has attachments and its state is not Handled. A mail in state 3 with no
// attachments has no work left.
bool HasWork(const ShortMsgResponse& mail) {
  return mail.State() == Unread || (HasAttachments(mail) && mail.State() != Handled);
}

// The fields the server sent for a mail replace those held; the others stay.
void MergeInto(ShortMsgResponse& held, const ShortMsgResponse& got) {
  // The __isset flags tell a field that was sent from one that merely holds its default. An answer
  // with just the state set turns 0 into 2 and leaves title and text alone; copying all the fields
  // would blank them.
  const auto& set = got.__isset;
  if (set.msgID) held.SetMsgID(got.MsgID());
  if (set.msgType) held.SetMsgType(got.MsgType());
  if (set.msgContent) held.SetMsgContent(got.MsgContent());
  if (set.targetID) held.SetTargetID(got.TargetID());
  if (set.title) held.SetTitle(got.Title());
  if (set.user_name) held.SetUser_name(got.User_name());
  if (set.resourceList) held.SetResourceList(got.ResourceList());
  if (set.icon) held.SetIcon(got.Icon());
  if (set.user_desc) held.SetUser_desc(got.User_desc());
  if (set.time) held.SetTime(got.Time());
  if (set.state) held.SetState(got.State());
  if (set.list_type) held.SetList_type(got.List_type());
  if (set.user_id) held.SetUser_id(got.User_id());
  if (set.itemIcon) held.SetItemIcon(got.ItemIcon());
  if (set.extStr) held.SetExtStr(got.ExtStr());
}

// The id alone is not a match: id 7 of type 0 and id 7 of type 3 are two different mails.
bool SameMail(const ShortMsgResponse& a, const ShortMsgResponse& b) {
  return a.MsgID() == b.MsgID() && a.MsgType() == b.MsgType();
}

// Elements a layout lacks are skipped, so the button lists further down also work for a window
// that has just some of them.
void Visible(core::IVTRefData& table, int id, bool visible) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, visible);
}

// What a player wrote is shown as typed: its markup is not read, so it cannot colour, link or
// command anything. The system's own mails keep their markup.
void SetMailText(core::IVTRefData& table, int id, const std::string& text, bool fromPlayer) {
  if (!table.Exist(id)) return;
  // Set in both directions and before the text, because rows and detail labels are reused: a
  // system mail may follow a player's mail in the same label and needs its markup read again.
  if (Ref<ui::UILabel> label = table.GetEngineElement<ui::UILabel>(id)) {
    label->SetSupportEncoding(!fromPlayer);
  }
  VTRefDataExtension::SetText(table, id, text);
}

std::string Formatted(int key, const std::string& value) {
  const std::string pattern = app::ConstDict::Instance()->Get(key);
  // Without a configured pattern the bare value is shown, so the label is not left empty.
  return pattern.empty() ? value : Format(pattern, value);
}

// Gives the node a component sits on, or null for a null component. The property getters in
// DescribeMailViews need it, since they deal in nodes while the members hold components.
template <class T>
Ref<engine::SceneObject> NodeOf(const Ref<T>& component) {
  return component ? Ref<engine::SceneObject>(&component->Object()) : nullptr;
}

}  // namespace

// A row. -----------------------------------------------------------------------------------

void EmailItem::Init(const Ptr<ShortMsgResponse>& mail) {
  // The row holds the page's own mail object, which is how UpdateSelectionMark finds the row by
  // comparing it with currentData.
  mail_ = mail;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !mail) return;
  // The template's colours, before the first mail changes them.
  if (!coloursRead_) {
    // Read once per row: a later read could take kUnreadColor for the template's colour, and read
    // mails would then stay red.
    coloursRead_ = true;
    if (table->Exist(TimeLabel)) timeColor = VTRefDataExtension::GetColor(*table, TimeLabel);
    if (table->Exist(SenderLabel)) nameColor = VTRefDataExtension::GetColor(*table, SenderLabel);
  }
  const bool fromPlayer = mail->MsgType() == PlayerMail;
  const bool unread = mail->State() == Unread;
  SetMailText(*table, SubjectLabel, mail->Title().Str(), fromPlayer);
  if (table->Exist(TimeLabel)) {
    // The row tells the mail's age, while the detail shows its date. The age is worked out when
    // the row is filled and does not run on by itself.
    const int64_t elapsed = app::Utils::GetTimeSpan(mail->Time());
    VTRefDataExtension::SetText(*table, TimeLabel,
                                Formatted(kTimeText, app::Utils::GetTimeDDHHMMSS(elapsed)));
    VTRefDataExtension::SetColor(*table, TimeLabel, unread ? kUnreadColor : timeColor);
  }
  SetMailText(*table, SenderLabel, Formatted(kSenderText, mail->User_name().Str()), fromPlayer);
  VTRefDataExtension::SetColor(*table, SenderLabel, unread ? kUnreadColor : nameColor);
  if (table->Exist(Icon) && mail->Icon() != 0) {
    VTRefDataExtension::SetSpriteName(*table, Icon, mail->Icon());
  }
  // A handled mail may still carry its resource list, which the detail shows with taken tags, but
  // its row no longer wears the attachment mark.
  const bool attached = mail->State() != Handled && HasAttachments(*mail);
  Visible(*table, AttachmentMark, attached);
  if (attached && mail->ItemIcon() != 0) {
    VTRefDataExtension::SetSpriteName(*table, AttachmentMark, mail->ItemIcon());
  }
  Visible(*table, UnreadDot, unread);
}

// Also called by BuildRows to open the first mail and by OnOneMail to show a changed one, so those
// paths run through OnSelect like a tap. A row without a handler does nothing.
void EmailItem::OnFunction() {
  if (OnClickItem) OnClickItem(Ref<EmailItem>(this));
}

// The screen. ------------------------------------------------------------------------------

void EmailView::_OnStart() {
  VTSceneViewer::_OnStart();
  // The registration is taken back in _OnDestroy. ShowCoins is called once by hand right after, so
  // the counter does not wait for the money to change.
  state::PlayerMgr::Instance()->Register(this, PlayerAttribute::money, false);
  ShowCoins();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The panel's resting place and clip offset are noted before a player can scroll it.
  // ShowAttachments puts them back, so a list left scrolled on one mail does not carry over to the
  // next.
  if (table->Exist(AttachmentPanel)) {
    Ref<engine::SceneObject> panel = table->GetEngineElementSceneObject(AttachmentPanel);
    if (Ref<ui::UIPanel> clip = panel->GetComponent<ui::UIPanel>()) {
      cachePanelOffset = clip->clipOffset();
    }
    cachePanelPosition = glm::vec3(panel->GetTransform().LocalPosition());
  }
  // Row ids run on from FirstRow, and gaps are skipped. emailItems can therefore be shorter than
  // kRows, and an index in it is not an offset from FirstRow.
  for (int i = 0; i < kRows; ++i) {
    if (!table->Exist(FirstRow + i)) continue;
    if (Ref<EmailItem> row = table->GetEngineElement<EmailItem>(FirstRow + i)) {
      row->OnClickItem = Bind(this, &EmailView::OnSelect);
      row->Object().SetActive(false);
      emailItems.push_back(row);
    }
  }
  // Nothing is said of the page until it arrives.
  Visible(*table, EmptyHint, false);
  ClearShow();
  // Until this is set, _OnEable asks for nothing, so the first showing sends its request from here
  // and not twice.
  started_ = true;
  if (const std::optional<ReplayedMail> from = std::exchange(ReplayedFrom(), std::nullopt)) {
    // Back from a replay: the screen is remembered across battles no longer than that.
    if (const Ptr<data::ScenePrefabItem>& row = GetConfigure()) {
      row->SetLogType(static_cast<int8_t>(from->logType));
    }
    // Has to be set before the page is asked for, because BuildRows looks for this mail when the
    // page arrives.
    returnMail_ = from->msgId;
    ChooseTab(from->page);
    return OnRequest(from->page);
  }
  OnShown();
}

// Shown again (back from under a full screen or from the cache): the page is asked for afresh,
// since the screen keeps no mails of its own.
void EmailView::_OnEable() {
  VTSceneViewer::_OnEable();
  if (started_) OnShown();
}

void EmailView::OnShown() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Visible(*table, SelectionMark, false);
  // A value other than 0 ties the screen to one page, whatever its tabs say. Otherwise the key of
  // the first tab decides, or FirstPageKey where the layout has no such tab.
  if (singleChannelId != 0) return OnRequest(singleChannelId);
  Ref<ui::VTUIEventTrigger> tab =
      table->Exist(FirstTab) ? table->GetEngineElement<ui::VTUIEventTrigger>(FirstTab) : nullptr;
  OnRequest(tab ? tab->key : FirstPageKey);
}

// The tab of `page` shows chosen, as if the player had tapped it.
void EmailView::ChooseTab(int page) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Tab ids run on from FirstTab, one for each page key, so the span of the keys gives the last
  // id. The tab is matched by its key and not by its position. No page is asked for here; _OnStart
  // does that next.
  for (int id = FirstTab; id <= FirstTab + (LastPageKey - FirstPageKey); ++id) {
    if (!table->Exist(id)) continue;
    Ref<ui::VTUIEventTrigger> tab = table->GetEngineElement<ui::VTUIEventTrigger>(id);
    Ref<ui::UIToggle> toggle = table->GetEngineElement<ui::UIToggle>(id);
    if (tab && toggle && tab->key == page) toggle->Set(true, false);
  }
}

void EmailView::_OnDestroy() {
  // Asked first so that tearing down does not call on a manager that is already gone.
  if (state::PlayerMgr::HasInstance()) {
    state::PlayerMgr::Instance()->Unregister(this, PlayerAttribute::money);
  }
  // Drops a read mark that is still waiting, so a screen closed before the delay has passed leaves
  // that mail unread on the server.
  if (readDelay_) readDelay_->Dispose();
  ClearTags();
  UserID.reset();
  VTSceneViewer::_OnDestroy();
}

// The arguments are ignored, since ShowCoins reads the value from the store again. The first
// showing and later changes thus give the same text.
void EmailView::UpdatePlayerAttribute(const std::any&, PlayerAttribute, state::AttributeValueType) {
  ShowCoins();
}

// The player's money as the store holds it, in either of its forms (a server sends it as a
// 64-bit value); 0 until one has come, never the template's sample. It reads as the HUD's
// counter of the same money does, shortened past five figures ("125K").
void EmailView::ShowCoins() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(CoinCounter)) return;
  const int64_t coins = state::PlayerMgr::Instance()->GetAttributeI64(PlayerAttribute::money);
  VTRefDataExtension::SetText(*table, CoinCounter, app::Utils::GetValString(coins));
}

void EmailView::SetTilte(const std::string& title) {
  // A screen whose window carries its own title has no title element.
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(TitleLabel)) VTRefDataExtension::SetText(*table, TitleLabel, title);
}

void EmailView::OnRequest(int page) {
  ClearShow();
  // Set before any request, because AskForPage sends it and _OnInit drops answers for other pages.
  // While the first load runs, another tab changes just this value, and OnAwardsLoaded then asks
  // for the last page chosen.
  currentPage = page;
  if (Ref<core::IVTRefData> table = RefData()) Visible(*table, SelectionMark, false);
  // rControl doubles as the sign that the shared parts are there. If the cells could not be had it
  // stays null, and the next request tries the load again.
  if (rControl) return AskForPage();
  if (!_isLoading) FirstLoad();
}

void EmailView::AskForPage() {
  net::RequestFactory::SendShortMsgRequest(ListPage, 0, 0, false, protocol::String(""),
                                           protocol::String(""), static_cast<int8_t>(currentPage),
                                           protocol::String(), UserID.value_or(0));
}

// The parts every page uses come once: the taken tag and the attachment cells. The page is asked
// for when the cells are there (or could not be had: the mails then show without them).
void EmailView::FirstLoad() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  _isLoading = true;
  // The list shows once its first page came.
  Visible(*table, RowContainer, false);
  // The tag is a hidden template that PlaceTags copies onto cells. Nothing waits for it: if a page
  // comes first, a handled mail shows without tags until its attachments are built again.
  if (engine::Transform* mount =
          table->Exist(TagMount) ? table->GetEngineElementTransform(TagMount) : nullptr) {
    app::LoadUnder<engine::Transform>(kTagComponent, *mount,
                                      Bind(this, [this](Ref<engine::Transform> tag) {
                                        if (!tag) return;
                                        emailTag = Ref<engine::SceneObject>(&tag->Object());
                                        emailTag->SetActive(false);
                                      }));
  }
  engine::Transform* cells =
      table->Exist(AttachmentPanel) ? table->GetEngineElementTransform(AttachmentPanel) : nullptr;
  // A layout without a panel for cells goes on as a failed load does, so _isLoading is cleared and
  // the page is still asked for.
  if (!cells) return OnAwardsLoaded(nullptr);
  app::LoadUnder<ui::ResourcePrefabControl>(ui::ViewUtils::kAwardListTemplate, *cells,
                                            Bind(this, &EmailView::OnAwardsLoaded));
}

void EmailView::OnAwardsLoaded(Ref<ui::ResourcePrefabControl> list) {
  _isLoading = false;
  rControl = list;
  if (list) {
    list->StyleItemScale(kAttachmentScale);
    list->SupportDrag();
    // PlaceTags gets its cells from the list's callback, so ShowAttachments does not have to look
    // for them after Build.
    list->AttachCallBack(Bind(this, &EmailView::PlaceTags));
    list->Object().SetActive(false);
  }
  AskForPage();
}

void EmailView::_OnInit() {
  const Ptr<messages::ShortMsgListResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  switch (answer->RespType()) {
    case PageList: {
      // An answer for another page than the one shown comes too late to matter.
      if (answer->List_type() != currentPage) return;
      const List<Ptr<ShortMsgResponse>>& mails = answer->ShortMsgResponseList();
      // A page without a list shows as an empty one, not as the page before it.
      localShortMsgResponseList = mails ? mails : List<Ptr<ShortMsgResponse>>::Make();
      BuildRows();
      std::vector<Ptr<ShortMsgResponse>> all;
      for (const Ptr<ShortMsgResponse>& mail : localShortMsgResponseList) all.push_back(mail);
      UpdatePageWideButton(all);
      const bool empty = localShortMsgResponseList.Empty();
      Visible(*table, EmptyHint, empty);
      // An empty page has no first row to choose, so nothing else would clear a detail still shown
      // from before.
      if (empty) ClearShow();
      return;
    }
    case OneMail:
      if (answer->ShortMsgResponse()) OnOneMail(answer->ShortMsgResponse());
      return;
    case SendResult: {
      const Ptr<ShortMsgResponse>& result = answer->ShortMsgResponse();
      // A mail that did not go leaves the panel open with what was typed.
      if (result && result->State() == Sent && emailWritePanel) emailWritePanel->Hide();
      return;
    }
    default: break;
  }
}

// Tries three cases in order. A mail held by a row is merged and shown through that row; the open
// mail that lies in no row is merged and has its attachments and buttons redrawn; one that matches
// neither goes to the front of the list if it belongs to the current page. A mail for another page
// that no row holds is ignored.
void EmailView::OnOneMail(const Ptr<ShortMsgResponse>& mail) {
  for (const Ref<EmailItem>& row : emailItems) {
    const Ptr<ShortMsgResponse>& held = row ? row->ShortMsg() : nullptr;
    if (!held || !SameMail(*held, *mail) || held->List_type() != mail->List_type()) continue;
    // Compared before the merge, which makes both states equal. OnSelect ignores the mail already
    // shown unless this flag is set, so a change from 0 to 2 is what lets OnFunction below redraw
    // the detail. It is cleared afterwards, so repeated taps are ignored again.
    row->IsStateChange = held->State() != mail->State();
    // The page keeps its own mail object, so every part that shows it sees the change.
    MergeInto(*held, *mail);
    row->Init(held);
    row->OnFunction();
    row->IsStateChange = false;
    std::vector<Ptr<ShortMsgResponse>> shown;
    for (const Ref<EmailItem>& other : emailItems) {
      if (other && other->Object().ActiveSelf() && other->ShortMsg()) {
        shown.push_back(other->ShortMsg());
      }
    }
    return UpdatePageWideButton(shown);
  }
  if (mail->List_type() != currentPage || !localShortMsgResponseList) return;
  if (currentData && SameMail(*currentData, *mail)) {
    // The mail shown lies in no row (scrolled away): its attachments and buttons follow.
    MergeInto(*currentData, *mail);
    ShowAttachments();
    return ShowButtons();
  }
  // Inserting at 0 moves the other mails down by one, so the rows are all filled again. BuildRows
  // also takes the list back to its top.
  localShortMsgResponseList.Insert(0, mail);
  BuildRows();
}

// Fills the fixed rows from the start of the list and leaves the rest to the wrap's callback. With
// 30 mails and 8 rows, rows 0 to 7 take mails 0 to 7, and the others come in as rows are reused.
// Without a wrap, just the mails that fit the rows can be shown.
void EmailView::BuildRows() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int n = localShortMsgResponseList ? localShortMsgResponseList.Count() : 0;
  Ref<ui::UIWrapContent> wrap = table->Exist(RowContainer)
                                    ? table->GetEngineElement<ui::UIWrapContent>(RowContainer)
                                    : nullptr;
  if (wrap) {
    wrap->Object().SetActive(true);
    // Rows stand for list indexes 0, -1, -2, ... as the list scrolls down; equal bounds would not
    // limit the list, so one mail takes [-1, 0].
    wrap->minIndex = n == 1 ? -1 : 1 - n;
    wrap->maxIndex = 0;
  }
  for (int i = 0; i < static_cast<int>(emailItems.size()); ++i) {
    const Ref<EmailItem>& row = emailItems[static_cast<std::size_t>(i)];
    if (!row) continue;
    row->GetTransform().SetSiblingIndex(i);
    // Back in their order from the top, so that the first row is the first mail again however
    // far the last page was scrolled.
    if (wrap) row->GetTransform().SetLocalPosition({0, -1.0 * i * wrap->itemSize, 0});
    row->Object().SetActive(i < n);
    if (i < n) FillRow(*row, i);
  }
  if (wrap) {
    // The real index runs downwards, so -5 means mail 5. The mark is placed again after a fill,
    // because the reused row may have held the chosen mail before or may hold it now.
    wrap->onInitializeItem =
        Bind(this, [this](const Ref<engine::SceneObject>& go, int, int realIndex) {
          Ref<EmailItem> row = go ? go->GetComponent<EmailItem>() : nullptr;
          if (!row) return;
          FillRow(*row, realIndex < 0 ? -realIndex : realIndex);
          UpdateSelectionMark();
        });
    // Comes after the rows are back in their places, so the wrap sorts them by their new positions
    // and not by where the last page was left.
    wrap->SortBasedOnScrollMovement();
    if (Ref<ui::UIScrollView> scroll = wrap->Object().GetComponentInParent<ui::UIScrollView>()) {
      scroll->ResetPosition();
    }
  }
  // After a replay the mail shown before it goes ahead of the first one. The whole list is
  // searched and ShowDetail called directly, since that mail may lie in no row. The exchange makes
  // this a single try: if the mail is gone, the first one opens as usual.
  if (returnMail_ != 0) {
    const int64_t wanted = std::exchange(returnMail_, 0);
    for (const Ptr<ShortMsgResponse>& mail : localShortMsgResponseList) {
      if (mail && mail->MsgID() == wanted) return ShowDetail(mail);
    }
  }
  if (n > 0 && !emailItems.empty() && emailItems[0]) emailItems[0]->OnFunction();
}

void EmailView::FillRow(EmailItem& row, int index) {
  const int n = localShortMsgResponseList ? localShortMsgResponseList.Count() : 0;
  // An index past the end leaves the row as it was: with 5 mails, index 4 is the last one used.
  if (index >= n) return;
  row.Init(localShortMsgResponseList[index]);
}

void EmailView::UpdateSelectionMark() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(SelectionMark)) return;
  Ref<engine::SceneObject> mark = table->GetEngineElementSceneObject(SelectionMark);
  for (const Ref<EmailItem>& row : emailItems) {
    // The row must be active, because a hidden one can still hold a mail from an earlier fill.
    if (row && currentData && row->ShortMsg() == currentData && row->Object().ActiveSelf()) {
      // The mark hangs under the row itself, so it moves along when the list scrolls.
      core::TransformExtension::Default(mark->GetTransform(), &row->GetTransform(), true);
      // At the row's right end, pointing at it.
      if (Ref<ui::UIWidget> back = row->Object().GetComponent<ui::UIWidget>()) {
        // For a row 400 wide the mark sits at 400 / 2 - 18 = 182.
        mark->GetTransform().SetLocalPosition({back->width() / 2.0f - kMarkInset, 0, 0});
      }
      mark->SetActive(true);
      return;
    }
  }
  mark->SetActive(false);
}

void EmailView::OnSelect(Ref<EmailItem> row) {
  if (!row || !row->ShortMsg()) return;
  // Without this, tapping the open mail again would scroll its text back to the top and, while it
  // is still unread, ask for another read mark.
  if (row->ShortMsg() == currentData && !row->IsStateChange) return;
  ShowDetail(row->ShortMsg());
}

void EmailView::ClearShow() {
  // Dropped before the table check, because _OnFunction relies on it to ignore the mail buttons
  // while no mail is shown.
  currentData = nullptr;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int id : {int(HandledMark), int(AcceptButton), int(RefuseButton), int(ReplyButton),
                 int(TakeButton), int(ReplayButton), int(ArtifactButton)}) {
    Visible(*table, id, false);
  }
  // Blanks the whole id range from SubjectLabel to DateLabel, so an element given an id between
  // them has to be one that takes text.
  for (int id = SubjectLabel; id <= DateLabel; ++id) {
    if (table->Exist(id)) VTRefDataExtension::SetText(*table, id, "");
  }
  if (rControl) rControl->Object().SetActive(false);
  ClearTags();
}

void EmailView::ShowDetail(const Ptr<ShortMsgResponse>& mail) {
  ClearShow();
  // Has to follow ClearShow, which resets it, and to come before the mark, the attachments and the
  // buttons, which all read it.
  currentData = mail;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  UpdateSelectionMark();
  const bool fromPlayer = mail->MsgType() == PlayerMail;
  SetMailText(*table, SubjectLabel, mail->Title().Str(), fromPlayer);
  SetMailText(*table, TextLabel, mail->MsgContent().Str(), fromPlayer);
  if (table->Exist(TextLabel)) {
    Ref<engine::SceneObject> text = table->GetEngineElementSceneObject(TextLabel);
    if (Ref<ui::UIScrollView> scroll = text->GetComponentInParent<ui::UIScrollView>()) {
      scroll->ResetPosition();
    }
  }
  SetMailText(*table, SenderLabel, Formatted(EmailItem::kSenderText, mail->User_name().Str()),
              fromPlayer);
  SetMailText(*table, SenderLineLabel, mail->User_desc().Str(), fromPlayer);
  if (table->Exist(DateLabel)) {
    VTRefDataExtension::SetText(*table, DateLabel, app::Utils::GetCalendar(mail->Time()));
  }
  ShowAttachments();
  ShowButtons();
  // The held state is not changed here. The mail stays Unread on screen until an answer from the
  // server reaches OnOneMail.
  if (mail->State() == Unread) MarkRead(*mail);
}

void EmailView::MarkRead(const ShortMsgResponse& mail) {
  // Id and page are copied, so a delayed mark still goes to the mail it was made for, even if the
  // player has opened another one by then.
  const int64_t id = mail.MsgID();
  const int8_t page = mail.List_type();
  auto markRead = Bind(this, [id, page] {
    net::RequestFactory::SendShortMsgRequest(MarkAsRead, id, 0, false, protocol::String(""),
                                             protocol::String(""), page, protocol::String(), 0);
  });
  if (!_delay) return markRead();
  // The first unread mail waits a moment, so a player passing through reads nothing.
  _delay = false;
  readDelay_ = core::VTTickHelper::Waitfor(markRead, kFirstReadDelay, this);
}

void EmailView::ShowAttachments() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !currentData || !rControl) return;
  // Stands before the early return, because a mail without a list does not reach Build and the
  // tags of the last mail would be left behind.
  ClearTags();
  const List<Ptr<messages::VTQ_ResourceResponse>>& list = currentData->ResourceList();
  rControl->Object().SetActive(static_cast<bool>(list));
  if (!list) return;
  if (currentData->MsgType() == ArtifactMail) {
    // The handler keeps the mail itself, so a tap offers the artifact of the mail these cells were
    // built for and does not depend on currentData. An ExtStr that is not a whole number sends
    // nothing.
    Ptr<ShortMsgResponse> mail = currentData;
    rControl->ClickCallBack(Bind(this, [mail](Ref<ui::ItemCellView>) {
      auto instance = TryParseInt32(mail->ExtStr().Str());
      if (!instance) return;
      net::RequestFactory::SendVTQ_ArtifactMakeRequest(OfferArtifact, 0, *instance, mail->User_id(),
                                                       nullptr, 0);
    }));
  } else {
    // An empty handler replaces the earlier one. Otherwise a gift mail opened after an artifact
    // mail would still send artifact offers when its cells are tapped.
    rControl->ClickCallBack(Unbound<void(Ref<ui::ItemCellView>)>([](Ref<ui::ItemCellView>) {}));
  }
  rControl->Build(list);
  if (table->Exist(AttachmentPanel)) {
    Ref<engine::SceneObject> panel = table->GetEngineElementSceneObject(AttachmentPanel);
    panel->GetTransform().SetLocalPosition(cachePanelPosition);
    if (Ref<ui::UIPanel> clip = panel->GetComponent<ui::UIPanel>()) {
      clip->SetClipOffset(cachePanelOffset);
    }
  }
}

// Cells of a handled mail wear the taken tag.
void EmailView::PlaceTags(const std::vector<Ref<ui::ItemCellView>>& cells) {
  // Cleared first, so a second callback for the same mail does not put one tag on top of another.
  ClearTags();
  if (!currentData || currentData->State() != Handled || !emailTag) return;
  for (const Ref<ui::ItemCellView>& cell : cells) {
    if (!cell || !cell->Object().ActiveSelf()) continue;
    Ref<engine::SceneObject> tag =
        core::TransformExtension::InstantiateChild(cell->GetTransform(), *emailTag);
    if (!tag) continue;
    // The copy is made from a hidden template and has to be switched on.
    tag->SetActive(true);
    attachObjects.push_back(tag);
  }
}

void EmailView::ClearTags() {
  for (const Ref<engine::SceneObject>& tag : attachObjects) {
    // Destroyed at once and not at the end of the frame, so new tags can go onto the same cells
    // without the old ones still hanging there.
    if (tag) tag->Scene().DestroyImmediate(tag);
  }
  attachObjects.clear();
}

void EmailView::ShowButtons() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !currentData) return;
  const ShortMsgResponse& mail = *currentData;
  const bool handled = mail.State() == Handled;
  // The common label goes back first, because a battle mail gives the same button other words and
  // a replay mail shown after it must not keep them.
  VTRefDataExtension::SetButtonText(*table, ReplayButton,
                                    app::ConstDict::Instance()->Get(kReplayLabel));
  // OnOneMail calls this method without ClearShow before it, so buttons that fitted the old state
  // have to be hidden here.
  for (int id : {int(HandledMark), int(AcceptButton), int(RefuseButton), int(ReplyButton),
                 int(TakeButton), int(ReplayButton), int(ArtifactButton)}) {
    Visible(*table, id, false);
  }
  switch (mail.MsgType()) {
    case PlayerMail:
      if (mail.List_type() == kQuietPage || mail.List_type() == kQuietPageToo) return;
      // Reply needs the state Replyable: a mail in state 3 shows both button and mark, one in
      // state 2 the mark alone.
      Visible(*table, ReplyButton, mail.State() == Replyable);
      return Visible(*table, HandledMark, true);
    case BattleMail:
      Visible(*table, ReplayButton, true);
      VTRefDataExtension::SetButtonText(*table, ReplayButton,
                                        app::ConstDict::Instance()->Get(kBattleReplayLabel));
      return;
    case ReplayMail: return Visible(*table, ReplayButton, true);
    case GiftMail: return Visible(*table, TakeButton, !handled);
    case ArtifactMail:
      Visible(*table, ReplyButton, true);
      return Visible(*table, ArtifactButton, true);
    default: break;
  }
  // Covers the range the switch does not name. A type 6 mail shows accept and refuse until its
  // state is 2, then the mark in their place.
  if (mail.MsgType() >= FirstAnswerMail && mail.MsgType() <= LastAnswerMail) {
    Visible(*table, AcceptButton, !handled);
    Visible(*table, RefuseButton, !handled);
    Visible(*table, HandledMark, handled);
  }
}

// The button stays visible either way and is merely disabled when no mail passed in has work. One
// unread mail is enough to enable it; an empty list disables it.
void EmailView::UpdatePageWideButton(const std::vector<Ptr<ShortMsgResponse>>& mails) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(PageWideButton)) return;
  bool work = false;
  for (const Ptr<ShortMsgResponse>& mail : mails) work = work || (mail && HasWork(*mail));
  VTRefDataExtension::SetButtonState(
      *table, PageWideButton,
      work ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
}

void EmailView::_OnFunction(int keyEvent) {
  // Pages, closing and writing a new mail need no chosen mail, so they are dealt with before the
  // check of currentData.
  if (keyEvent >= FirstPageKey && keyEvent <= LastPageKey) return OnRequest(keyEvent);
  if (keyEvent == CloseKey) return OnBack();
  // An empty name and zeros stand for a new mail; the reply key passes the sender and the ids of
  // the mail being answered.
  if (keyEvent == NewMailButton) return WriteEmail({}, 0, 0, 0);
  if (!currentData) return;
  const ShortMsgResponse& mail = *currentData;
  const protocol::String none("");
  // The cases are the same values that serve as element ids in ShowButtons, so a button's key has
  // to equal its element id.
  switch (keyEvent) {
    case AcceptButton:
    case RefuseButton:
      // Both buttons send the same request and differ in one flag: true for accept, false for
      // refuse.
      return net::RequestFactory::SendShortMsgRequest(
          Answer, mail.MsgID(), mail.MsgType(), keyEvent == AcceptButton, none, none,
          mail.List_type(), protocol::String(), mail.User_id());
    case ReplyButton:
      return WriteEmail(mail.User_name().Str(), mail.MsgID(), mail.MsgType(), mail.User_id());
    case TakeButton:
      return net::RequestFactory::SendShortMsgRequest(Take, mail.MsgID(), 0, false, none, none,
                                                      mail.List_type(), protocol::String(),
                                                      mail.User_id());
    case ReplayButton:
      // A battle id that is not a whole number asks for nothing.
      if (auto fight = TryParseInt64(mail.TargetID().Str())) {
        if (const Ptr<data::ScenePrefabItem>& row = GetConfigure()) {
          // The row's log type is read here before the next line overwrites it, and _OnStart puts
          // it back. Without a configuration row nothing is remembered, but the replay is still
          // asked for.
          ReplayedFrom() = ReplayedMail{currentPage, mail.MsgID(), row->LogType()};
          row->SetLogType(resources::SceneMgr::kLogTypeRemembered);
        }
        net::RequestFactory::SendFightReplayRequest(*fight, 0);
      }
      return;
    case PageWideButton:
      return net::RequestFactory::SendShortMsgRequest(PageWide, 0, 0, false, none, none,
                                                      static_cast<int8_t>(currentPage),
                                                      protocol::String(), 0);
    case ArtifactButton:
      if (auto instance = TryParseInt32(mail.ExtStr().Str())) {
        net::RequestFactory::SendVTQ_ArtifactMakeRequest(AnswerArtifact, 0, *instance,
                                                         mail.User_id(), nullptr, 0);
      }
      return;
    default: break;
  }
}

void EmailView::WriteEmail(const std::string& name, int64_t msgId, int8_t msgType, int32_t userId) {
  // Once loaded, the panel is kept and used again. Both paths hand over the reply data before
  // Init.
  if (emailWritePanel) {
    emailWritePanel->SetReplyData(msgId, msgType);
    return emailWritePanel->Init(name, userId);
  }
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table && table->Exist(WritePanelMount)
                                 ? table->GetEngineElementTransform(WritePanelMount)
                                 : nullptr;
  // While the panel is loading, further calls are dropped, so it opens with the name and mail of
  // the first call.
  if (!mount || writeLoading_) return;
  writeLoading_ = true;
  app::LoadUnder<EmailWritePanel>(
      EmailWritePanel::kComponentId, *mount,
      Bind(this, [this, name, msgId, msgType, userId](Ref<EmailWritePanel> panel) {
        // Cleared before the null check, so the next call can try again after a failed load.
        writeLoading_ = false;
        // Without its panel the screen writes nothing.
        if (!panel) return;
        emailWritePanel = panel;
        panel->SetReplyData(msgId, msgType);
        panel->Init(name, userId);
      }));
}

// Registers the mail components along with the fields, methods and properties that can be reached
// by name. The strings are those names, so renaming a C++ member must leave its string as it is.
void DescribeMailViews(engine::ComponentRegistry& registry) {
  registry.Register<EmailItem>();
  registry.Register<EmailView>([](engine::ComponentDescriber<EmailView>& d) {
    ui::DescribeScreen(d);
    d.Field("singleChannelId", &EmailView::singleChannelId);
  });
  registry.Register<EmailWritePanel>([](engine::ComponentDescriber<EmailWritePanel>& d) {
    d.Method("OnNameChange", &EmailWritePanel::OnNameChange)
        .Method("OnContentChange", &EmailWritePanel::OnContentChange);
  });
  registry.Register<EmailWriteView>([](engine::ComponentDescriber<EmailWriteView>& d) {
    ui::DescribeScreen(d);
    d.Method("OnNameChange", &EmailWriteView::OnNameChange)
        .Method("OnContentChange", &EmailWriteView::OnContentChange);
  });
  registry.Register<ContactsItem>();
  registry.Register<EmailContactsPanel>();
  registry.Register<EmailContactsView>([](engine::ComponentDescriber<EmailContactsView>& d) {
    ui::DescribeScreen(d);
    d.Method("OnInputSubmit", &EmailContactsView::OnInputSubmit);
  });
  registry.Register<CustomerServiceViewScript>(
      [](engine::ComponentDescriber<CustomerServiceViewScript>& d) {
        // Both properties take a node, while the members hold a component on it. The setter looks
        // the component up, so a null node clears the member, and the getter goes back to the node
        // through NodeOf.
        ui::DescribeScreen(d);
        // The input and the history label are references to their nodes ("#question").
        d.Method("OnAccept", &CustomerServiceViewScript::OnAccept)
            .Property(
                "inputInfo", [](const CustomerServiceViewScript& v) { return NodeOf(v.inputInfo); },
                [](CustomerServiceViewScript& v, const Ref<engine::SceneObject>& node) {
                  v.inputInfo = node ? node->GetComponent<ui::UIInput>() : nullptr;
                })
            .Property(
                "labelInfo", [](const CustomerServiceViewScript& v) { return NodeOf(v.labelInfo); },
                [](CustomerServiceViewScript& v, const Ref<engine::SceneObject>& node) {
                  v.labelInfo = node ? node->GetComponent<ui::UILabel>() : nullptr;
                });
      });
}

}  // namespace vt::mail
