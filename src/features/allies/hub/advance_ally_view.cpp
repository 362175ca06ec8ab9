/*
 * Drives a panel of three ally places and the rows that fill them. The panel sends ally requests
 * tagged with an operation number, and _OnInit looks at the type of the reply to decide whether to
 * rebuild the rows, replace the message or refresh the player's own row. A row holds one member
 * record, or null for an empty place, and passes its mail, invite and leave clicks up through
 * callbacks that AddRow sets. ComponentLoadFinish has to run first, because it stores the dungeon
 * id that the requests carry. Join and leave events make a visible panel ask for the group again.
 */
#include "features/allies/hub/advance_ally_view.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/icons/vt_general_icon_loader.h"
#include "app/loader/load_under.h"
#include "app/screens/scene_ids.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/allies/ally/ally_manager.h"
#include "features/allies/ally/dialog_view.h"
#include "features/chat/new_chat_viewer.h"
#include "features/dungeon_city/dungeon_city.h"
#include "features/dungeon_city/trade/ally_titles.h"
#include "features/mail/email_contacts_view.h"
#include "features/mail/email_write_panel.h"
#include "net/request_factory.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::allies {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_DungeonAllyAllResponse;
using messages::VTQ_DungeonAllyUserResponse;
using ui::VTRefDataExtension;
using Member = Ptr<VTQ_DungeonAllyUserResponse>;

constexpr int16_t kAllyResponse = 322;
// These numbers go out with a request, while Answer below holds the numbers that come back in
// RespType. The two lists overlap but are not the same: 11 sent means a vote against an ally, and
// 11 received means a new copy of the player's own record.
enum Operation : int8_t {
  GroupOperation = 0,
  MatchOperation = 2,
  MessageOperation = 4,
  KickoutOperation = 11,
  OwnOperation = 12
};
enum Answer : int8_t { GroupAnswer = 0, MessageAnswer = 4, OwnRecordAnswer = 11 };
constexpr int32_t kInviteAlliesSource = 0;
constexpr uint8_t kMatchingHintIndex = 0;
constexpr uint8_t kFullGroupHintIndex = 1;
constexpr int8_t kHintShowType = 2;
// The own name green and the others' sky blue, each in a shade deep enough to read on the row's
// parchment (at least 4.5:1).
constexpr glm::vec4 kOwnNameColour{0, 0.42f, 0.12f, 1};
constexpr glm::vec4 kOtherNameColour{0.03f, 0.36f, 0.5f, 1};

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

void Hint(int text, uint8_t index) {
  resources::DialogMgr::Instance()->AddHint(Text(text), index, 0, true, kHintShowType, 0);
}

// An id that the table lacks is skipped, so a layout may leave out an element without breaking the
// callers. Say follows the same rule for texts.
void Visible(core::IVTRefData& table, int id, bool visible) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, visible);
}

void Say(core::IVTRefData& table, int id, const std::string& text) {
  if (table.Exist(id)) VTRefDataExtension::SetText(table, id, text);
}

// A null member stands for an empty place and so does not count as the player.
bool IsOwnPlayer(const Member& member) {
  return member && member->User_id() == app::VTUserInfo::GameUserId;
}

// Accepts the space and the control characters from tab to carriage return (codes 9 to 13). Bytes
// outside ASCII count as text, and an empty string counts as blank because all_of is true on an
// empty range.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

}  // namespace

// The panel. -------------------------------------------------------------------------------

void AdvanceAllyView::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  // Paired with the unregistering in _OnDestroy; both must name the same response number.
  _OnRegisterResponseHandler(kAllyResponse);
}

void AdvanceAllyView::_OnStart() {
  VTRefThriftComponentView::_OnStart();
  auto events = app::GameEventManager::Instance();
  // UnRegister in _OnDestroy is given the same object and method pairs, so a handler added here
  // needs its counterpart there.
  events->Register(app::GameEventConst::JOIN_ALLY_RESPONSE, Bind(this, &AdvanceAllyView::JoinAlly));
  events->Register(app::GameEventConst::LEAVE_ALLY_RESPONSE,
                   Bind(this, &AdvanceAllyView::LeaveAlly));
}

void AdvanceAllyView::_OnDestroy() {
  _OnUnregisterResponseHandler(kAllyResponse);
  // At shutdown the event manager may already be gone, so its existence is checked before Instance
  // is called.
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(app::GameEventConst::JOIN_ALLY_RESPONSE,
                       Bind(this, &AdvanceAllyView::JoinAlly));
    events->UnRegister(app::GameEventConst::LEAVE_ALLY_RESPONSE,
                       Bind(this, &AdvanceAllyView::LeaveAlly));
  }
  VTRefThriftComponentView::_OnDestroy();
}

void AdvanceAllyView::ComponentLoadFinish(const engine::Value& dungeon) {
  // A value of another kind than Int gives dungeon 0, and the group is still asked for with that
  // id.
  dungeonId = dungeon.Kind() == engine::ValueKind::Int ? static_cast<int32_t>(dungeon.AsInt()) : 0;
  AskGroup();
}

// A reply of type GroupAnswer ends in ShowGroup, which throws the old rows away, so asking again
// is enough to bring the panel up to date.
void AdvanceAllyView::AskGroup() {
  net::RequestFactory::Send_Ally_Request(GroupOperation, dungeonId, app::VTUserInfo::GameUserId,
                                         protocol::String());
}

// A hidden tab waits: it asks again when the hub shows it.
Ptr<app::OutEventParam> AdvanceAllyView::JoinAlly(const Ptr<app::InputEventParam>&) {
  if (Object().ActiveInHierarchy()) AskGroup();
  return nullptr;
}

Ptr<app::OutEventParam> AdvanceAllyView::LeaveAlly(const Ptr<app::InputEventParam>&) {
  if (Object().ActiveInHierarchy()) AskGroup();
  return nullptr;
}

void AdvanceAllyView::OnFunction(int keyEvent) {
  switch (keyEvent) {
    case MessageKey: {
      const Ptr<VTQ_DungeonAllyAllResponse>& reply = VTThriftData();
      int32_t dungeon = dungeonId;
      // The dungeon of the first member in the last reply takes precedence. With no reply, an
      // empty list or a null first entry, the id given to the panel is used instead.
      if (reply && reply->UserListResponse() && !reply->UserListResponse().Empty() &&
          reply->UserListResponse()[0])
        dungeon = reply->UserListResponse()[0]->Dungeon_id();
      return OpenDialogView(DialogView::Input, "", nullptr, nullptr,
                            Unbound<void(const std::string&)>([dungeon](const std::string& text) {
                              // Text made of white space alone sends nothing, so the message on
                              // the server stays as it was. The lambda holds just a copied number
                              // and does not need the panel to be there when the dialog is
                              // answered.
                              if (text.empty() || Blank(text)) return;
                              net::RequestFactory::Send_Ally_Request(MessageOperation, dungeon, 0,
                                                                     protocol::String(text));
                            }));
    }
    case MatchKey:
      Hint(kMatchingText, kMatchingHintIndex);
      return net::RequestFactory::Send_Ally_Request(MatchOperation, dungeonId, 0,
                                                    protocol::String());
    case OwnOperationKey: {
      // A row without a record is an empty place. With three members no such row exists, and the
      // player gets the hint in place of the question.
      const bool place =
          std::any_of(advanceAllyItems.begin(), advanceAllyItems.end(),
                      [](const Ref<AdvanceAllyItem>& row) { return row && !row->Responses(); });
      if (!place) return Hint(kFullGroupText, kFullGroupHintIndex);
      // Copied to a local because the lambda runs when the question is answered, and it captures
      // the number rather than the panel.
      const int32_t dungeon = dungeonId;
      return OpenDialogView(
          DialogView::Confirm, Text(kOwnOperationQuestion), Unbound<void()>([dungeon] {
            net::RequestFactory::Send_Ally_Request(OwnOperation, dungeon,
                                                   app::VTUserInfo::GameUserId, protocol::String());
          }));
    }
    case ChatKey: {
      // The channel is chosen before the load starts, so the choice is already made when the chat
      // screen opens.
      chat::NewChatViewer::SelectChannel(dungeonId);
      if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>())
        screens->LoadAsync(chat::NewChatViewer::kSceneId, nullptr);
      return;
    }
    default: return;
  }
}

// Receives the event id that a row passes up. An id other than INVITE, such as LEAVE_ALLY_REQUEST
// from the leave button, is sent on to the event manager with this dungeon as its input; the row
// itself need not know the panel's dungeon.
void AdvanceAllyView::OnClickItem(int32_t eventId) {
  if (eventId != app::GameEventConst::INVITE) {
    app::GameEventManager::Instance()->Dispatch(eventId, app::MakeInput(dungeonId));
    return;
  }
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  const int32_t dungeon = dungeonId;
  screens->LoadAsync(app::SceneIds::kMailContacts,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>([dungeon](Ref<ui::IVTSceneViewer> s) {
                       // The load hands over a general viewer, so the cast gives null when the
                       // screen is missing or of another type, and nothing is set then.
                       Ref<mail::EmailContactsView> contacts = RefCast<mail::EmailContactsView>(s);
                       if (!contacts) return;
                       // Opened to invite allies: a friend picked or found is invited to the city.
                       contacts->OpenSource = kInviteAlliesSource;
                       contacts->SendValue = dungeon;
                     }));
}

void AdvanceAllyView::ClickEmail(Ref<AdvanceAllyItem> row) {
  // An empty place has nobody to write to.
  if (!row || !row->Responses()) return;
  // The write panel is loaded on first use and kept. Later clicks only give it a new recipient.
  if (emailWritePanel) {
    return emailWritePanel->Init(row->Responses()->User_name().Str(), row->Responses()->User_id());
  }
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(MailMount) : nullptr;
  if (!mount) return;
  // Loading finishes later, so the row travels along in the lambda and the recipient is filled in
  // by OnMailPanel.
  app::LoadUnder<mail::EmailWritePanel>(
      mail::EmailWritePanel::kComponentId, *mount,
      Bind(this, [this, row](Ref<mail::EmailWritePanel> panel) { OnMailPanel(panel, row); }));
}

void AdvanceAllyView::OnMailPanel(Ref<mail::EmailWritePanel> panel, Ref<AdvanceAllyItem> row) {
  if (!panel) return;
  emailWritePanel = panel;
  // The recipient comes from the clicked row, so the name is locked and the contacts button
  // hidden. These settings are made once, since a kept panel goes straight to Init on later
  // clicks.
  panel->NameReadOnly(true);
  panel->HideContactsButton(true);
  panel->SendClose(true);
  // The row is checked again because a group reply may have replaced the rows while the panel was
  // loading.
  if (row && row->Responses())
    panel->Init(row->Responses()->User_name().Str(), row->Responses()->User_id());
}

// Works on the latest reply held by the base class. Reply types without a case, for example one
// for a match request, change nothing on screen.
void AdvanceAllyView::_OnInit() {
  const Ptr<VTQ_DungeonAllyAllResponse>& reply = VTThriftData();
  if (!reply || !RefData()) return;
  switch (reply->RespType()) {
    case GroupAnswer: return ShowGroup(*reply);
    case MessageAnswer:
      // An unset message leaves the label as it is, whereas a message that is set but empty clears
      // it.
      if (reply->__isset.ally_msg)
        dungeon_city::SetTypedText(*RefData(), MessageLabel, reply->Ally_msg().Str());
      return;
    case OwnRecordAnswer: return ShowOwnRecord(*reply);
    default: return;
  }
}

// Rebuilds the rows from nothing instead of updating them, so the row references that other code
// holds are stale after this call.
void AdvanceAllyView::ShowGroup(const VTQ_DungeonAllyAllResponse& reply) {
  Ref<core::IVTRefData> table = RefData();
  // The old rows are destroyed at once rather than later, so that the Reposition at the end lays
  // out just the new ones.
  for (const Ref<AdvanceAllyItem>& row : advanceAllyItems) {
    if (row) Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&row->Object()));
  }
  advanceAllyItems.clear();
  const List<Member>& members = reply.UserListResponse();
  // Both tests are needed: the flag tells whether the server sent the list, and the second guards
  // against a null one.
  if (reply.__isset.userListResponse && members) {
    for (const Member& member : members) {
      AddRow(member);
      // The header is drawn from the player's own record. If the player is not in the list, the
      // title, count and message keep what they showed before.
      if (IsOwnPlayer(member)) ShowHeader(*member);
    }
    while (static_cast<int>(advanceAllyItems.size()) < INITCOUNT) AddRow(nullptr);
    // Voting one out needs the whole group of three.
    const bool full = members.Count() == INITCOUNT;
    // With two members in the reply full is false and the vote buttons are hidden; with three it
    // is true and they show on the rows of the other allies.
    for (const Ref<AdvanceAllyItem>& row : advanceAllyItems) {
      if (row) row->ShowKickoutButton(full);
    }
    // Has to follow the loop above. ShowVerdictTip hides the vote button on one row, and
    // ShowKickoutButton(true) would bring it back.
    MarkKickout();
  } else {
    // Without a list the panel still shows its three places, and they are empty.
    for (int i = 0; i < INITCOUNT; ++i) AddRow(nullptr);
  }
  if (table && table->Exist(RowParent))
    VTRefDataExtension::Reposition(*table, RowParent, true, true);
}

// Returns null and adds nothing to advanceAllyItems when the parent, the template or the new copy
// is missing. A null member makes an empty place.
Ref<AdvanceAllyItem> AdvanceAllyView::AddRow(const Member& member) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(RowParent) || !table->Exist(RowTemplate)) return nullptr;
  Ref<AdvanceAllyItem> row = VTRefDataBaseExtension::Instantiate<AdvanceAllyItem>(
      *table, table->GetEngineElementTransform(RowParent), RowTemplate);
  if (!row) return nullptr;
  // The copy is switched on explicitly, so it shows even if the template is kept inactive.
  row->Object().SetActive(true);
  row->ClickEmail = Bind(this, &AdvanceAllyView::ClickEmail);
  row->OnClickItem = Bind(this, &AdvanceAllyView::OnClickItem);
  row->SetResponses(member);
  advanceAllyItems.push_back(row);
  return row;
}

// Gives null when the player is not among the rows, for instance before the first group reply. A
// row returned from here has a record, because IsOwnPlayer rejects null; MarkKickout relies on
// that when it reads Responses without a test.
Ref<AdvanceAllyItem> AdvanceAllyView::OwnRow() const {
  for (const Ref<AdvanceAllyItem>& row : advanceAllyItems) {
    if (row && IsOwnPlayer(row->Responses())) return row;
  }
  return nullptr;
}

// The player's own record names the ally he voted out: that ally's vote button greys, and the
// third ally is told whom the vote is on.
void AdvanceAllyView::MarkKickout() {
  Ref<AdvanceAllyItem> own = OwnRow();
  if (!own || !own->Responses()->__isset.outUserId) return;
  // For example, if the player is 1 and has voted out 2, with 3 as the last ally, the first loop
  // greys the button on the row of 2 and the second puts the tip on the row of 3.
  const int32_t voted = own->Responses()->OutUserId();
  for (const Ref<AdvanceAllyItem>& row : advanceAllyItems) {
    if (row && row->Responses() && row->Responses()->User_id() == voted) {
      row->KickoutButtonState();
      break;
    }
  }
  // An empty place has nobody to tell.
  for (const Ref<AdvanceAllyItem>& row : advanceAllyItems) {
    if (row && row->Responses() && row->Responses()->User_id() != voted && !row->IsOwn()) {
      row->ShowVerdictTip();
      break;
    }
  }
}

// Updates one row in place, so the other rows keep their state. It does nothing if the reply or
// the current rows do not contain the player.
void AdvanceAllyView::ShowOwnRecord(const VTQ_DungeonAllyAllResponse& reply) {
  if (!reply.__isset.userListResponse || !reply.UserListResponse()) return;
  Member own;
  for (const Member& member : reply.UserListResponse()) {
    if (IsOwnPlayer(member)) {
      own = member;
      break;
    }
  }
  Ref<AdvanceAllyItem> row = OwnRow();
  if (!own || !row) return;
  row->SetResponses(own);
  // MarkKickout reads the voted id from the row, not from this reply, so the new record must
  // already have been stored by SetResponses.
  if (own->__isset.outUserId) MarkKickout();
}

void AdvanceAllyView::ShowHeader(const VTQ_DungeonAllyUserResponse& own) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The city name goes before the title text but after the subtitle text.
  const std::string city =
      app::ConstDict::Instance()->GetStringDictValue(kDungeonNames, own.Dungeon_id()).Str();
  Say(*table, TitleLabel, city + Text(kTitleText));
  Say(*table, SubtitleLabel, Text(kSubtitleText) + city);
  const Ptr<VTQ_DungeonAllyAllResponse>& reply = VTThriftData();
  // The count comes from the whole reply, as the own record says nothing of the others. Two
  // members fill the pattern with 2 and 3.
  const int count = reply && reply->UserListResponse() ? reply->UserListResponse().Count() : 0;
  Say(*table, CountLabel, Text(kCountText) + Format(Text(kCountPattern), count, INITCOUNT));
  if (table->Exist(MessageLabel))
    dungeon_city::SetTypedText(*table, MessageLabel, reply ? reply->Ally_msg().Str() : "");
  // Both marks follow the same flag of the player's record, so they appear and vanish together.
  Visible(*table, OwnStateMark, own.State());
  Visible(*table, OwnStateMarkToo, own.State());
}

void AdvanceAllyView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AdvanceAllyView>([](engine::ComponentDescriber<AdvanceAllyView>& d) {
    // The method is published under this string, so renaming it means changing the string and
    // whoever looks it up.
    d.Method("ComponentLoadFinish", &AdvanceAllyView::ComponentLoadFinish);
  });
  registry.Register<AdvanceAllyItem>([](engine::ComponentDescriber<AdvanceAllyItem>&) {});
}

// A place. ---------------------------------------------------------------------------------

bool AdvanceAllyItem::IsOwn() const {
  return IsOwnPlayer(responses);
}

void AdvanceAllyItem::SetResponses(Member value) {
  // The record is stored before drawing because ShowMember calls IsOwn, which reads it. It is also
  // kept when there is no table to draw on.
  responses = std::move(value);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (responses) return ShowMember(*table, *responses);
  ShowEmpty(*table);
}

// Hides the parts that describe a member and shows the empty part. ShowMember reverses this, so a
// part added to one list usually needs a thought in the other.
void AdvanceAllyItem::ShowEmpty(core::IVTRefData& table) {
  for (int id : {PortraitFrame, Portrait, OwnStateMark, KickoutButton, OtherButtons, OfflineLabel,
                 RankLabel, PowerLabel, OnlineLabel, StateLabel, NameLabel, OwnMark, LevelLabel})
    Visible(table, id, false);
  Visible(table, EmptyPart, true);
  dungeon_city::ClearAllyTitles(table, 0);
}

void AdvanceAllyItem::ShowMember(core::IVTRefData& table, const VTQ_DungeonAllyUserResponse& m) {
  const bool own = IsOwn();
  // The card value works in steps: 0 shows neither mark, 1 shows the first, and 2 shows both.
  Visible(table, PrivilegeMark, m.IsPrivilegeCard() > 0);
  Visible(table, HighPrivilegeMark, m.IsPrivilegeCard() == 2);
  // These parts are hidden by ShowEmpty, so they have to be switched on again here.
  for (int id :
       {NameLabel, PowerLabel, RankLabel, OfflineLabel, LevelLabel, PortraitFrame, Portrait})
    Visible(table, id, true);
  if (table.Exist(NameLabel)) {
    dungeon_city::SetTypedText(table, NameLabel, m.User_name().Str());
    VTRefDataExtension::SetColor(table, NameLabel, own ? kOwnNameColour : kOtherNameColour);
  }
  Visible(table, OwnMark, own);
  Visible(table, LeaderMark, m.Leader());
  Say(table, StateLabel, "");
  dungeon_city::ShowAllyTitles(table, m.TitleMap(), m.Title_icon1(), m.Title_icon2(),
                               m.Title_icon3());
  // The online text is written for other allies; on the player's own row the label is left
  // untouched. A state other than 0 reads as online.
  if (!own) {
    Visible(table, OnlineLabel, true);
    Say(table, OnlineLabel, Text(m.Online_state() != 0 ? kOnlineText : kOfflineText));
  }
  Say(table, PowerLabel, std::to_string(m.Fighting_long()));
  Say(table, RankLabel, Format(Text(kRankText), m.Dungeon_ranking()));
  Say(table, OfflineLabel, m.Offline_time().Str());
  Say(table, LevelLabel, std::to_string(m.Level()));
  Visible(table, OtherButtons, !own);
  Visible(table, EmptyPart, false);
  // Needs both conditions, so another ally's state does not show this mark.
  Visible(table, OwnStateMark, own && m.State());
  // Clears an earlier tip. MarkKickout writes it again afterwards where it applies.
  Say(table, VerdictLabel, "");
  // Without a portrait element there is nothing to put the icon in, so the load is not started.
  // This must stay the last step, as anything after it would be skipped too.
  if (!table.Exist(Portrait)) return;
  app::VTGeneralIconLoader::LoadIconTexture(
      m.Icon(), Bind(this, [this](Ptr<engine::Texture> texture, bool error) {
        // The icon arrives later, so the table is fetched anew and tested instead of reusing the
        // one above. On an error the present picture stays.
        Ref<core::IVTRefData> cells = RefData();
        if (!error && texture && cells && cells->Exist(Portrait))
          VTRefDataExtension::SetTexture(*cells, Portrait, texture);
      }));
}

// The player's own row gets no vote button even when show is true.
void AdvanceAllyItem::ShowKickoutButton(bool show) {
  if (Ref<core::IVTRefData> table = RefData()) Visible(*table, KickoutButton, show && !IsOwn());
}

// Leaves the button visible but disabled, which marks the ally already voted on, unlike
// ShowVerdictTip, which hides it.
void AdvanceAllyItem::KickoutButtonState() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(KickoutButton))
    VTRefDataExtension::SetButtonState(*table, KickoutButton, ui::VTUITriggerState::ShowButDisable);
}

// The text is filled with the name of the member in this very row, not with the name of the ally
// voted out.
void AdvanceAllyItem::ShowVerdictTip() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !responses) return;
  Visible(*table, KickoutButton, false);
  if (table->Exist(VerdictLabel)) {
    dungeon_city::SetTypedText(*table, VerdictLabel,
                               Format(Text(kVerdictText), responses->User_name().Str()));
  }
}

void AdvanceAllyItem::OnFunction(int keyEvent) {
  switch (keyEvent) {
    case MailKey:
      // The callbacks are tested because a row can exist before AddRow has set them. The row
      // passes itself, so the panel can read the recipient from it.
      if (ClickEmail) ClickEmail(Ref<AdvanceAllyItem>(this));
      return;
    case InviteKey:
      if (OnClickItem) OnClickItem(app::GameEventConst::INVITE);
      return;
    case LeaveKey:
      if (OnClickItem) OnClickItem(app::GameEventConst::LEAVE_ALLY_REQUEST);
      return;
    case InfoKey:
      if (responses) ui::ViewUtils::OpenPlayerInfoView(responses->User_id(), true);
      return;
    case KickoutKey:
      // Sends the vote without changing the row. The button greys when a later reply carries the
      // voted id and MarkKickout runs.
      if (responses)
        net::RequestFactory::Send_Ally_Request(KickoutOperation, responses->Dungeon_id(),
                                               responses->User_id(), protocol::String());
      return;
    default: return;
  }
}

}  // namespace vt::allies
