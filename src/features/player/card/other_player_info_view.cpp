/*
 * Fills a card from the server's answer about one player and turns its key codes into requests,
 * events and further screens. A goto event sends the first request; _OnProcessTBase lets only the
 * card's own answer through to the base, and _OnInit writes the labels and picks a button group by
 * the relation. The actions read the player back from that stored record, so OnFunction does
 * nothing until it has come. The mail panel and the server tip load on first use and are kept,
 * each behind its own loading flag. Callbacks for other screens capture copies, since the card may
 * be gone by then.
 */
#include "features/player/card/other_player_info_view.h"

#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/screens/scene_ids.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/singletons/engine_host.h"
#include "engine/describe/component_registry.h"
#include "engine/input/collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/chat/new_chat_viewer.h"
#include "features/chat/redenvelope_panel.h"
#include "features/mail/customer_service_view.h"
#include "features/mail/email_write_panel.h"
#include "features/player/card/other_player_detail_info_view.h"
#include "features/player/player_services.h"
#include "features/player/player_texts.h"
#include "net/request_factory.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/loop_general_item.h"
#include "ui/framework/screens/feature_screens.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::player {
namespace {

using core::VTRefDataBaseExtension;
using messages::FriendResponse;
using ui::VTRefDataExtension;

// Asks HasInstance first, so that the question alone does not reach for a manager that does not
// exist yet. A cached chat screen counts as present, which makes Chat inform it by event instead
// of loading it.
bool ChatScreenOpenOrCached() {
  if (!resources::SceneMgr::HasInstance()) return false;
  Ptr<resources::SceneMgr> screens = resources::SceneMgr::Instance();
  return screens->Contain(chat::NewChatViewer::kSceneId) ||
         screens->IsCached(chat::NewChatViewer::kSceneId);
}

// Without a screen manager nothing is loaded and `then` never runs. The callbacks passed in below
// all check the screen they get, directly or through a cast, since it may be null.
void LoadScreen(int sceneId, std::function<void(Ref<ui::IVTSceneViewer>)> then) {
  if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
    screens->LoadAsync(sceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>(std::move(then)));
  }
}

}  // namespace

void OtherPlayerInfoView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  // The click event is shared by the whole UI rather than owned by this card, so OnClick compares
  // the target itself and _OnDestroy has to take the handler off again.
  ui::UICamera::onClick.Add(Bind(this, &OtherPlayerInfoView::OnClick));
}

void OtherPlayerInfoView::_OnDestroy() {
  ui::UICamera::onClick.Remove(Bind(this, &OtherPlayerInfoView::OnClick));
  VTSceneViewer::_OnDestroy();
}

// The id comes from the event because a fresh card has no record yet, and UserId() would give 0.
void OtherPlayerInfoView::HandleGotoExtraEvent(int extraId) {
  net::RequestFactory::SendQueryPlayerDetailRequest(Card, extraId, 0, 0, 0, 0);
}

int32_t OtherPlayerInfoView::UserId() const {
  const Ptr<messages::QueryPlayerDetailResponse>& card = VTThriftData();
  return card ? card->User_id() : 0;
}

std::string OtherPlayerInfoView::UserName() const {
  const Ptr<messages::QueryPlayerDetailResponse>& card = VTThriftData();
  return card ? card->UserName().Str() : std::string();
}

void OtherPlayerInfoView::SendDetailRequest(int8_t reqType, int8_t generalType) const {
  net::RequestFactory::SendQueryPlayerDetailRequest(reqType, UserId(), 0, 0, 0, generalType);
}

bool OtherPlayerInfoView::_OnProcessTBase(const Ptr<protocol::TBase>& data) {
  // A message of another type casts to null and goes to the base. A player detail of another kind,
  // such as the details answer 0, ends here and never reaches the base, so the card's record and
  // labels stay as they were.
  const Ptr<messages::QueryPlayerDetailResponse> answer =
      PtrCast<messages::QueryPlayerDetailResponse>(data);
  if (answer && answer->RespType() != CardAnswer) return true;
  return VTSceneViewer::_OnProcessTBase(data);
}

void OtherPlayerInfoView::_OnInit() {
  const Ptr<messages::QueryPlayerDetailResponse>& card = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  // The kind is checked here as well, so that a record stored by any other path than
  // _OnProcessTBase cannot fill the labels.
  if (!card || !table || card->RespType() != CardAnswer) return;
  SetTypedText(*table, NameLabel, card->UserName().Str());
  VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, card->Icon(), true, false);
  VTRefDataExtension::SetText(*table, LevelLabel, std::to_string(card->Level()));
  VTRefDataExtension::SetText(*table, PowerLabel, std::to_string(card->Fighting_long()));
  VTRefDataExtension::SetSpriteName(*table, OfficialBadge, card->Official_icon());
  VTRefDataExtension::SetText(*table, NobilityLabel, card->NobilityName().Str());
  FillServerName(*table, card->ServerName().Str());
  SetTypedText(*table, ClanLabel, card->Clan_name().Str());
  VTRefDataExtension::SetText(*table, ClanRankLabel, card->Clan_ranking_name().Str());
  VTRefDataExtension::SetText(*table, NobilityLineLabel, card->NobilityName().Str());
  // A value of 1 shows the first badge alone, 2 shows both, and 0 hides both.
  VTRefDataBaseExtension::SetVisible(*table, PrivilegeBadge, card->IsPrivilegeCard() > 0);
  VTRefDataBaseExtension::SetVisible(*table, PrivilegeGradeBadge, card->IsPrivilegeCard() == 2);
  const std::string location = card->UserLocation().Str();
  // Label and row are switched on each fill, so a player without a location leaves no empty row
  // and one with a location brings it back.
  VTRefDataBaseExtension::SetVisible(*table, LocationLabel, !location.empty());
  VTRefDataBaseExtension::SetVisible(*table, LocationRow, !location.empty());
  if (!location.empty()) SetTypedText(*table, LocationLabel, location);

  // Shows at most one group. The signed-in player's own card shows neither; another player without
  // a friend record gets StrangerGroup; one with a record gets RelatedGroup, unless its FriendType
  // is 1 (kBlackList), which hides both. With id 7 signed in, card 7 shows no group, and card 9
  // without a record shows the stranger's.
  const bool other = card->User_id() != app::VTUserInfo::GameUserId;
  const Ptr<FriendResponse>& related = card->Friend();
  const bool blocked = related && related->FriendType() == kBlackList;
  VTRefDataBaseExtension::SetVisible(*table, StrangerGroup, other && !related);
  VTRefDataBaseExtension::SetVisible(*table, RelatedGroup, other && related && !blocked);
  // The envelopes a friend may be sent; none are offered to a blocked player, so none are asked.
  if (other && related && !blocked) {
    net::RequestFactory::SendVTQ_RedPacketsRequset(kEnvelopesForFriend, 0, 0, protocol::String(), 0,
                                                   0);
  }
}

void OtherPlayerInfoView::FillServerName(core::IVTRefData& table, const std::string& serverName) {
  Ref<ui::UILabel> label = table.GetEngineElement<ui::UILabel>(ServerLabel);
  if (!label) return;
  // The box is held to a fixed size with an ellipsis for the rest, because OnClick offers the tip
  // only when the label reports that its text was shortened.
  label->SetOverflowMethod(ui::UILabel::Overflow::ClampContent);
  label->SetOverflowEllipsis(true);
  label->SetMaxLineCount(kServerNameLines);
  label->SetWidth(kServerNameWidth);
  label->SetHeight(kServerNameHeight);
  engine::SceneObject& node = label->Object();
  // The card can be filled again by a later answer, so the collider is added only if the node has
  // none.
  if (!node.GetComponent<engine::BoxCollider>()) {
    Ref<engine::BoxCollider> box = node.AddComponent<engine::BoxCollider>();
    // Over the name wherever the label's pivot lies, so that a click on any part of it counts.
    const glm::vec2 pivot = label->pivotOffset();
    // The centre is measured from the pivot: a top-left pivot (0, 1) gives (140, -28), the middle
    // of a 280 by 56 box, and a centred pivot (0.5, 0.5) gives (0, 0).
    box->center = {(0.5f - pivot.x) * kServerNameWidth, (0.5f - pivot.y) * kServerNameHeight, 0.0f};
    box->size = {static_cast<float>(kServerNameWidth), static_cast<float>(kServerNameHeight), 0.0f};
  }
  // Turned off before the text is set, so that a server name holding markup is shown as it is
  // written.
  label->SetSupportEncoding(false);
  label->SetText(serverName);
}

// Closing is handled apart from the other keys because OnFunction ignores them until a record has
// come; a card still waiting for its answer can thus be closed.
void OtherPlayerInfoView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) return OnBack();
  OnFunction(keyEvent);
}

void OtherPlayerInfoView::OnFunction(int code) {
  // Chat and Compare read the record without a null check of their own, so this test guards them.
  if (!VTThriftData()) return;
  switch (code) {
    case ChatKey: return Chat();
    case AddFriendKey:
      net::RequestFactory::SendFriendsRequest(kAddFriend, UserId(), protocol::String(),
                                              protocol::String(), 0, nullptr);
      // Asks for the card again, so that its answer can bring the friend record and swap the
      // stranger's buttons for the friend's.
      return SendDetailRequest(Card);
    case MailKey: return WriteMail();
    case GeneralsKey: return OpenDetail(0);
    case CompareKey: return Compare();
    case ReportKey: return Report();
    // The request needs UserId() from the record, so it goes out before the card closes.
    case ServerActionKey: SendDetailRequest(CardAction); return OnBack();
    case ChildrenKey:
      // The type is set on the item class, not on one item, so it has to be in place before the
      // details screen loads.
      ui::LoopGeneralItem::SetGeneralType(ui::LoopGeneralItem::GeneralType::Child);
      return OpenDetail(kChildren);
    case EnvelopeKey: {
      Ref<core::IVTRefData> table = RefData();
      if (!table) return;
      if (Ref<chat::RedenvelopePanel> panel =
              table->GetEngineElement<chat::RedenvelopePanel>(EnvelopePanel)) {
        // The panel gets its receiver before the window opens, so that it does not open on an
        // earlier player's id.
        panel->UserId = UserId();
      }
      return OpenRedenvelopePanel();
    }
    default: break;
  }
}

void OtherPlayerInfoView::Chat() {
  // A pointer of its own, not a reference into the card: OnBack closes the card, and the follow-up
  // still needs the record.
  const Ptr<FriendResponse> related = VTThriftData()->Friend();
  // A private chat needs the friend record the server sends with a related player.
  if (!related) return;
  if (ChatScreenOpenOrCached()) {
    // The chat screen is sent to the private channel first, then the card closes. The follow-up
    // starts last and uses nothing of this card but the copied pointer.
    app::GameEventManager::Instance()->Dispatch(app::GameEventConst::INFORM_CHATVIEW,
                                                app::MakeInput(kPrivateChannel));
    OnBack();
    return CardChatFollowUp::Start(related);
  }
  // The channel is chosen before the load, so that the new screen can open on it. The card stays
  // open on this path, and a failed load starts no follow-up.
  chat::NewChatViewer::SelectChannelOfType(kPrivateChannel);
  LoadScreen(chat::NewChatViewer::kSceneId, [related](Ref<ui::IVTSceneViewer> screen) {
    if (screen) CardChatFollowUp::Start(related);
  });
}

void OtherPlayerInfoView::WriteMail() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // An open envelope window is closed first, so that it does not share the card with the mail
  // panel.
  if (_isOpen) {
    VTRefDataExtension::StartAnimation(*table, EnvelopeCloseAnimation, true, true);
    _isOpen = false;
  }
  // The panel is loaded once and filled anew on later presses. mailLoading_ covers the time
  // between, when emailWritePanel is still null and a second press would load another.
  if (emailWritePanel) return emailWritePanel->Init(UserName(), UserId());
  Ref<engine::SceneObject> mount = table->GetEngineElementSceneObject(MailMount);
  if (!mount || mailLoading_) return;
  mailLoading_ = true;
  app::LoadUnder<mail::EmailWritePanel>(mail::EmailWritePanel::kComponentId, mount->GetTransform(),
                                        Bind(this, &OtherPlayerInfoView::OnMailPanelLoaded));
}

void OtherPlayerInfoView::OnMailPanelLoaded(Ref<mail::EmailWritePanel> panel) {
  // Cleared before the null check, so that a failed load can be tried again with the next press.
  mailLoading_ = false;
  if (!panel) return;
  emailWritePanel = panel;
  panel->NameReadOnly(true);
  panel->HideContactsButton(true);
  panel->SendClose(true);
  // Name and id are read now rather than at the press, so they belong to the record held when the
  // panel arrives.
  panel->Init(UserName(), UserId());
}

void OtherPlayerInfoView::OpenDetail(int8_t generalType) {
  // The id is copied because the callback may run after the card has gone. The request is sent
  // from the callback, after the general type is set, so that its answer finds the details screen
  // already there.
  const int32_t userId = UserId();
  LoadScreen(
      OtherPlayerDetailInfoView::kSceneId, [userId, generalType](Ref<ui::IVTSceneViewer> screen) {
        if (!screen) return;
        if (auto* detail = dynamic_cast<IOtherPlayerDetail*>(screen.Get())) {
          detail->SetGeneralType(generalType);
        }
        net::RequestFactory::SendQueryPlayerDetailRequest(Details, userId, 0, 0, 0, generalType);
      });
}

void OtherPlayerInfoView::Compare() {
  const Ptr<messages::QueryPlayerDetailResponse>& card = VTThriftData();
  Ptr<CompareMap> players;
  // The callback writes to a local by reference, so the answer has to come while Dispatch runs.
  // The first map given wins; with no handler registered `players` stays null and no screen opens.
  app::GameEventManager::Instance()->Dispatch(
      kCompareEvent, app::MakeInput(card->User_id(), card->UserName().Str(), card->Icon()),
      Unbound<void(const Ptr<app::OutEventParam>&)>(
          [&players](const Ptr<app::OutEventParam>& result) {
            if (result && !players) players = result->GetParam<Ptr<CompareMap>>(0);
          }));
  if (!players) return;
  LoadScreen(app::SceneIds::kPlayerCompare, [players](Ref<ui::IVTSceneViewer> screen) {
    if (auto* view = dynamic_cast<ui::IPlayerCompareView*>(screen.Get())) view->Init(*players);
  });
}

void OtherPlayerInfoView::Report() {
  const std::string name = UserName();
  LoadScreen(app::SceneIds::kCustomerService, [name](Ref<ui::IVTSceneViewer> screen) {
    if (Ref<mail::CustomerServiceViewScript> page =
            RefCast<mail::CustomerServiceViewScript>(screen))
      page->PrepareReport(name);
  });
}

void OtherPlayerInfoView::OnClick(const Ref<engine::SceneObject>& target) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<engine::SceneObject> nameNode = table->GetEngineElementSceneObject(ServerLabel);
  // A click elsewhere, even on the tip itself or on nothing, hides the tip.
  if (!target || target != nameNode) {
    if (_tips) _tips->Object().SetActive(false);
    return;
  }
  Ref<ui::UILabel> label = nameNode->GetComponent<ui::UILabel>();
  if (!label) return;
  label->printedText();  // lays the text out, which decides whether it was shortened
  if (!label->triggeredEllipsis) return;
  // Once loaded, the tip is only toggled: a click on the name shows it if hidden and hides it if
  // shown.
  if (_tips) return _tips->Object().SetActive(!_tips->Object().ActiveSelf());
  if (tipLoading_) return;
  tipLoading_ = true;
  app::LoadUnder<core::IVTRefData>(kServerTipComponent, nameNode->GetTransform(),
                                   Bind(this, &OtherPlayerInfoView::OnTipLoaded));
}

void OtherPlayerInfoView::OnTipLoaded(Ref<core::IVTRefData> tip) {
  // Cleared first, so that a load that brought nothing does not block the next click.
  tipLoading_ = false;
  Ref<core::IVTRefData> table = RefData();
  if (!tip || !table) return;
  _tips = tip;
  Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(ServerLabel);
  SetTypedText(*tip, kServerTipText, label ? label->text() : std::string());
  // The tip opens under the shortened name, its left edge on the name's, so that it never
  // covers the words it explains (both boxes placed by their own pivots).
  Ref<ui::UIWidget> box = tip->Object().GetComponent<ui::UIWidget>();
  if (label && box) {
    const glm::vec2 name = label->pivotOffset();
    const glm::vec2 own = box->pivotOffset();
    // The tip hangs under the name's node, so the position is measured from the name's pivot. With
    // a 56 high name and both pivots top-left (0, 1), x is 0 and y is -56 - 4 - 0 = -60, which
    // puts the tip's top edge 4 pixels below the name.
    tip->Object().GetTransform().SetLocalPosition(
        {-name.x * label->width() + own.x * box->width(),
         -name.y * label->height() - kServerTipGap - (1.0 - own.y) * box->height(), 0});
  }
}

bool OtherPlayerInfoView::EnvelopeWindowShown() {
  Ref<core::IVTRefData> table = RefData();
  Ref<chat::RedenvelopePanel> panel =
      table ? table->GetEngineElement<chat::RedenvelopePanel>(EnvelopePanel) : nullptr;
  Ref<core::IVTRefData> inner = panel ? panel->RefData() : nullptr;
  if (!inner || !inner->Exist(chat::RedenvelopePanel::Window)) return _isOpen;
  Ref<engine::SceneObject> window =
      inner->GetEngineElementSceneObject(chat::RedenvelopePanel::Window);
  return window && window->ActiveSelf();
}

void OtherPlayerInfoView::OpenRedenvelopePanel() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The window's own close button hides it behind the card's back: the next press opens it.
  if (_isOpen && !EnvelopeWindowShown()) _isOpen = false;
  // The animation is chosen from the flag before it flips: false plays the opening one and becomes
  // true, true plays the closing one and becomes false.
  VTRefDataExtension::StartAnimation(
      *table, _isOpen ? EnvelopeCloseAnimation : EnvelopeOpenAnimation, true, true);
  _isOpen = !_isOpen;
}

void CardChatFollowUp::Start(const Ptr<FriendResponse>& friendRecord) {
  engine::Scene* scene = core::EngineHost::Scene();
  if (!scene || !friendRecord) return;
  Ref<engine::SceneObject> holder = scene->CreateObject("CardChatFollowUp");
  Ref<CardChatFollowUp> step = holder->AddComponent<CardChatFollowUp>();
  // Set after AddComponent, which is early enough because Run reads it only after the delay.
  step->friendRecord = friendRecord;
}

void CardChatFollowUp::_OnStart() {
  StartCoroutineWaitForSeconds(OtherPlayerInfoView::kChatFollowUpSeconds,
                               [owner = Ref<CardChatFollowUp>(this)] {
                                 if (owner) owner->Run();
                               });
}

// Start refuses a null record, so it is used here unchecked. The holder serves one run and is
// destroyed last, after its record has been read.
void CardChatFollowUp::Run() {
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::SELECT_PLAYER_SECRET,
                                              app::MakeInput(friendRecord));
  net::RequestFactory::SendFriendsRequest(OtherPlayerInfoView::kConversationShown,
                                          friendRecord->User_id(), protocol::String(),
                                          protocol::String(), 0, nullptr);
  Object().Scene().Destroy(Ref<engine::SceneObject>(&Object()));
}

void OtherPlayerInfoView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<OtherPlayerInfoView>([](engine::ComponentDescriber<OtherPlayerInfoView>& d) {
    ui::DescribeScreen(d);
    d.Method("OpenRedenvelopePanel", &OtherPlayerInfoView::OpenRedenvelopePanel);
  });
  registry.Register<CardChatFollowUp>();
}

}  // namespace vt::player
