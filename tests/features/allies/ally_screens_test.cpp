/*
 * Drives the ally screens by feeding them server replies and reading back what their widgets show
 * and which requests, hints or events they raise. The fixture loads a component under an empty
 * screen or opens a packed template, and each test then acts on it with keys or taps. Replies go
 * in through Push by response id, except for the match dialog, which is handed its reply inside a
 * dialog item. Every view exists before its reply arrives, and the checks read the view's
 * reference table by element id rather than its internals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "engine/scene/scene_object.h"
#include "features/allies/allies_install.h"
#include "features/allies/ally/ally_manager.h"
#include "features/allies/ally/black_list_view.h"
#include "features/allies/ally/dialog_view.h"
#include "features/allies/hub/advance_ally_view.h"
#include "features/allies/hub/ally_output_view.h"
#include "features/mail/email_contacts_panel.h"
#include "features/mail/mail_install.h"
#include "protocol/dungeon/dungeon_ally.h"
#include "protocol/message_ids.h"
#include "protocol/session/friend.h"
#include "resources/dialogs/vt_dialog_item.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

namespace vt::allies {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_DungeonAllyAllResponse;
using messages::VTQ_DungeonAllyRequest;
using messages::VTQ_DungeonAllyUserResponse;
using ui::VTRefDataExtension;
using Users = List<Ptr<VTQ_DungeonAllyUserResponse>>;

// Only the id and name vary between members; all share dungeon 3. Power and the vote target stay
// unset, so a test that needs them sets them on the result.
Ptr<VTQ_DungeonAllyUserResponse> Member(int32_t userId, const std::string& name) {
  auto member = MakePtr<VTQ_DungeonAllyUserResponse>();
  member->SetUser_id(userId);
  member->SetUser_name(protocol::String(name));
  member->SetDungeon_id(3);
  return member;
}

class AllyScreensTest : public vt::testing::FeatureTest {
 protected:
  // The installs come first because the tests load components by id and open templates. The two
  // texts are chosen so that expected strings can be worked out by hand: "vote on {0}" with the
  // name "Sun Ce" would read "vote on Sun Ce".
  AllyScreensTest() {
    Install(Scene().Registry());
    mail::Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(AdvanceAllyItem::kVerdictText, "vote on {0}");
    SetText(AdvanceAllyView::kFullGroupText, "full");
  }
  // Uninstall is called on the class, not on an object, so the installed components are shared
  // state. It has to be paired with the Install in the constructor, or one test's components would
  // reach into the next.
  ~AllyScreensTest() override { vt::testing::PackedComponents::Uninstall(); }

  template <class T>
  Ref<T> Load(int componentId) {
    // The component needs a transform to hang under, so an otherwise empty viewer screen is opened
    // to be its parent.
    Ref<engine::SceneObject> root =
        OpenScreen<ui::VTSceneViewerNoneResponse>(68099, nullptr)->GetSceneObject();
    Ref<T> made;
    // The callback writes to a local by reference, so it must not run after Load has returned. If
    // the part has not been delivered by the end of the one frame stepped here, the result is a
    // null reference, which callers catch with ASSERT_TRUE.
    app::LoadUnder<T>(componentId, root->GetTransform(),
                      Unbound<void(Ref<T>)>([&made](Ref<T> part) { made = part; }));
    Step();
    return made;
  }
  // A label without text and a label with empty text both come back as an empty string, so a
  // comparison with "" cannot tell them apart.
  static std::string Text(core::IVTRefData& table, int id) {
    const std::string* text = VTRefDataExtension::GetText(table, id);
    return text ? *text : std::string();
  }
  // Reads the element's own active flag, not whether its parents are active too. The id must be
  // present in the table, as the element is dereferenced directly.
  static bool Shows(core::IVTRefData& table, int id) {
    return table.GetEngineElementSceneObject(id)->ActiveSelf();
  }
  // Pushes a whole group reply. Null members leave the list unset, which differs from an empty
  // list. A nonzero outUserId is written to the first member only, whoever the vote is against, so
  // it needs at least one member; 0 means no vote.
  void Group(Users members, int32_t outUserId = 0) {
    auto reply = MakePtr<VTQ_DungeonAllyAllResponse>();
    reply->SetRespType(0);
    if (members) reply->SetUserListResponse(members);
    if (outUserId) members[0]->SetOutUserId(outUserId);
    Push(ResponseId::DungeonAllyAll, reply);
  }

  // The initializer runs after the base class is built, so Scene() is usable, and before the
  // constructor body, which passes this field to Install.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(AllyScreensTest, TheGroupFillsThreePlacesAndAsksWhenShown) {
  Ref<AdvanceAllyView> panel = Load<AdvanceAllyView>(AdvanceAllyView::kComponentId);
  ASSERT_TRUE(panel);
  // Finishing the load is what makes the panel ask for the group. Exactly one request is expected,
  // carrying the player's own id, before any reply is pushed.
  panel->ComponentLoadFinish(engine::Value(3));
  auto asked = Requests<VTQ_DungeonAllyRequest>(RequestId::DungeonAlly);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->ReqType(), 0);
  EXPECT_EQ(asked[0]->User_id(), kPlayer);

  auto own = Member(kPlayer, "Liu Xuan");
  // Six digits make the check strict: a grouped "982,000" or a shortened form would not match.
  own->SetFighting_long(982000);
  // One member in a group of three: place 0 takes the member, and places 1 and 2 must still exist
  // as rows without a response.
  Group(Users{own});
  ASSERT_EQ(panel->advanceAllyItems.size(), 3u);
  EXPECT_TRUE(panel->advanceAllyItems[0]->Responses());
  // A power reads in plain digits.
  EXPECT_EQ(Text(*panel->advanceAllyItems[0]->RefData(), AdvanceAllyItem::PowerLabel), "982000");
  EXPECT_FALSE(panel->advanceAllyItems[1]->Responses());
  auto& empty = *panel->advanceAllyItems[2]->RefData();
  EXPECT_TRUE(Shows(empty, AdvanceAllyItem::EmptyPart));
  EXPECT_FALSE(Shows(empty, AdvanceAllyItem::NameLabel));
  // Fewer than three members: nobody can be voted out.
  for (const auto& row : panel->advanceAllyItems)
    EXPECT_FALSE(Shows(*row->RefData(), AdvanceAllyItem::KickoutButton));
  // A full group has no place for the server to fill.
  Group(Users{Member(kPlayer, "Liu Xuan"), Member(1002, "Sun Ce"), Member(1003, "Guan Yinping")});
  // With all three places taken, the key must answer with a hint. The whole hint list is compared,
  // so this also proves that nothing earlier in the test raised one.
  panel->OnFunction(AdvanceAllyView::OwnOperationKey);
  EXPECT_EQ(hints, (std::vector<std::string>{"full"}));

  // Without a list: three empty places.
  Group(nullptr);
  // The reply before had three members, so this also shows that a missing list clears the old ones
  // instead of leaving them standing.
  ASSERT_EQ(panel->advanceAllyItems.size(), 3u);
  for (const auto& row : panel->advanceAllyItems) EXPECT_FALSE(row->Responses());
}

// The names keep their colours' meaning (the own green, the others' blue) in shades that read
// on the row's parchment.
TEST_F(AllyScreensTest, NamesReadOnTheRowsParchment) {
  Ref<AdvanceAllyView> panel = Load<AdvanceAllyView>(AdvanceAllyView::kComponentId);
  ASSERT_TRUE(panel);
  Group(Users{Member(kPlayer, "Liu Xuan"), Member(1002, "Sun Ce")});
  // Relative luminance as used by the WCAG contrast formula: each sRGB channel is made linear and
  // then weighted, green most of all. Channels must lie between 0 and 1, which is why the
  // parchment's byte values are divided by 255.
  auto luminance = [](const glm::vec4& c) {
    auto channel = [](float v) {
      return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
  };
  const float parchment = luminance(glm::vec4(0xef, 0xe3, 0xc2, 0xff) / 255.0f);
  // The player is first in the list, so row 0 carries the own colour and row 1 that of another
  // member.
  const glm::vec4 own = VTRefDataExtension::GetColor(*panel->advanceAllyItems[0]->RefData(),
                                                     AdvanceAllyItem::NameLabel);
  const glm::vec4 other = VTRefDataExtension::GetColor(*panel->advanceAllyItems[1]->RefData(),
                                                       AdvanceAllyItem::NameLabel);
  // 4.5 is the WCAG AA minimum for normal text. The parchment's luminance is about 0.77, so (0.77
  // + 0.05) / 4.5 - 0.05 leaves a name at most about 0.13. The lighter colour must be the
  // numerator; a name paler than the parchment would give less than 1 and fail.
  for (const glm::vec4& name : {own, other})
    EXPECT_GE((parchment + 0.05f) / (luminance(name) + 0.05f), 4.5f);
  EXPECT_GT(own.g, own.b) << "the own name stays green";
  EXPECT_GT(other.b, other.r) << "the others' names stay blue";
  EXPECT_NE(own, other);
}

TEST_F(AllyScreensTest, AVoteGreysItsTargetAndTellsTheThirdAlly) {
  Ref<AdvanceAllyView> panel = Load<AdvanceAllyView>(AdvanceAllyView::kComponentId);
  ASSERT_TRUE(panel);
  // The vote is against 1002, though Group stores that id on the first member. The third name
  // holds markup so that the notice can be checked for showing it untouched.
  Group(Users{Member(kPlayer, "Liu Xuan"), Member(1002, "Sun Ce"), Member(1003, "[i]Guan[/i]")},
        1002);
  auto& own = *panel->advanceAllyItems[0]->RefData();
  auto& voted = *panel->advanceAllyItems[1]->RefData();
  auto& third = *panel->advanceAllyItems[2]->RefData();
  EXPECT_FALSE(Shows(own, AdvanceAllyItem::KickoutButton));
  EXPECT_TRUE(Shows(voted, AdvanceAllyItem::KickoutButton));
  // Being visible and being pressable are separate: the target's button stays on screen but is
  // disabled, whereas the other two rows have it hidden.
  EXPECT_EQ(voted.GetEngineElement<ui::VTUIEventTrigger>(AdvanceAllyItem::KickoutButton)->State(),
            ui::VTUITriggerState::ShowButDisable);
  EXPECT_FALSE(Shows(third, AdvanceAllyItem::KickoutButton));
  // The notice sits in the row of the one who is neither the player nor the target, and {0} is
  // filled with that row's own name, brackets included.
  EXPECT_EQ(Text(third, AdvanceAllyItem::VerdictLabel), "vote on [i]Guan[/i]");

  // With a place empty the notice has nobody to land on.
  Group(Users{Member(kPlayer, "Liu Xuan"), Member(1002, "Sun Ce")}, 1002);
  auto& place = *panel->advanceAllyItems[2]->RefData();
  // Only the vote wording must be absent; the label is free to hold other text, so it is not
  // compared with an empty string.
  EXPECT_EQ(Text(place, AdvanceAllyItem::VerdictLabel).find("vote on"), std::string::npos);
}

TEST_F(AllyScreensTest, TheConfirmAndInputWindowRunsOnlyTheCallbacksOfItsLastShow) {
  auto view = RefCast<DialogView>(
      OpenTemplate(DialogView::kSceneId, vt::testing::PackedTemplate(DialogView::kSceneId)));
  ASSERT_TRUE(view);
  struct Owner : Trackable {};
  Owner owner;
  std::vector<std::string> ran;
  // The first Show sets only the plain confirm callback. The second passes null in that place, so
  // if "ok" still ran, callbacks would be leaking from one showing to the next.
  view->Show(DialogView::Confirm, "Leave?", Bind(&owner, [&ran] { ran.push_back("ok"); }), nullptr,
             nullptr, nullptr);
  view->Show(DialogView::Input, "", nullptr, nullptr,
             Bind(&owner, [&ran](const std::string& t) { ran.push_back("typed " + t); }),
             Bind(&owner, [&ran](const std::string& t) { ran.push_back("cancel " + t); }));
  EXPECT_FALSE(Shows(*view->RefData(), DialogView::MessageLabel));
  VTRefDataExtension::SetInputValue(*view->RefData(), DialogView::TextInput, "Hold fast");
  view->_OnFunction(DialogView::OkKey);
  // Comparing the whole list proves three things at once: the typed text arrives, the stale "ok"
  // does not run, and OK does not trigger the cancel callback as well.
  EXPECT_EQ(ran, (std::vector<std::string>{"typed Hold fast"}));
}

TEST_F(AllyScreensTest, TheMatchDialogShowsTheMatchedAndTellsTheCityOfAFirstAlly) {
  auto reply = MakePtr<VTQ_DungeonAllyAllResponse>();
  auto match = MakePtr<messages::VTQ_DungeonAllyMatchingResponse>();
  match->SetMsg(protocol::String("Together in Wancheng"));
  reply->SetMatchingResponse(match);
  // Two members are the case under test: portraits at offsets 0 and 1 are used, offset 2 stays
  // hidden, and the two-member animation plays instead of the three-member one.
  reply->SetUserListResponse(Users{Member(kPlayer, "Liu Xuan"), Member(1003, "Guan Yinping")});
  reply->SetIsOneAlly(1);
  Ref<AllyResponseView> dialog = Load<AllyResponseView>(AllyResponseView::kComponentId);
  ASSERT_TRUE(dialog);
  auto item = MakePtr<resources::VTDialogItem>();
  item->data = reply;
  dialog->SetData(item);
  auto& table = *dialog->RefData();
  EXPECT_EQ(Text(table, AllyResponseView::MessageLabel), "Together in Wancheng");
  EXPECT_TRUE(Shows(table, AllyResponseView::FirstPortrait + 1));
  EXPECT_FALSE(Shows(table, AllyResponseView::FirstPortrait + 2));
  EXPECT_TRUE(VTRefDataExtension::IsPlayingAnimation(table, AllyResponseView::TwoMembersAnimation));
  EXPECT_FALSE(
      VTRefDataExtension::IsPlayingAnimation(table, AllyResponseView::ThreeMembersAnimation));
  int told = 0;
  struct Owner : Trackable {};
  Owner owner;
  // Registered after SetData and just before the key press, so the count covers only what pressing
  // OK sends, not what filling the dialog might.
  app::GameEventManager::Instance()->Register(
      app::GameEventConst::THE_FIRST_TIME_ALIGNMENT,
      Bind(&owner, [&told](const Ptr<app::InputEventParam>&) {
        ++told;
        return Ptr<app::OutEventParam>();
      }));
  dialog->OnFunction(AllyResponseView::OkKey);
  EXPECT_EQ(told, 1);
}

TEST_F(AllyScreensTest, TheBlackListSaysWhenNobodyIsLeft) {
  auto view = RefCast<BlackListView>(
      OpenTemplate(BlackListView::kSceneId, vt::testing::PackedTemplate(BlackListView::kSceneId),
                   Row(BlackListView::kSceneId, {ResponseId::MyFriends})));
  ASSERT_TRUE(view);
  auto lists = MakePtr<messages::MyFriendsResponse>();
  lists->SetRespType(0);
  // An empty list, not a missing one: the reply does say that nobody is blocked, and the mark must
  // appear for it.
  lists->SetBrackFriendList(List<Ptr<messages::FriendResponse>>::Make());
  Push(ResponseId::MyFriends, lists);
  EXPECT_TRUE(Shows(*view->RefData(), BlackListView::EmptyMark));

  auto blocked = MakePtr<messages::FriendResponse>();
  blocked->SetUser_id(1007);
  blocked->SetFriendType(1);
  blocked->SetUserName(protocol::String("Ma Dai"));
  // The same reply object is sent again with a new list, so the view has to follow the list's
  // present content and take the mark away.
  lists->SetBrackFriendList(List<Ptr<messages::FriendResponse>>{blocked});
  Push(ResponseId::MyFriends, lists);
  EXPECT_FALSE(Shows(*view->RefData(), BlackListView::EmptyMark));
  ASSERT_EQ(view->contactList.size(), 1u);
  Ref<engine::SceneObject> unblock = view->contactList[0]->RefData()->GetEngineElementSceneObject(
      mail::ContactsItem::RemoveButton);
  // Tapping the row's real button checks the whole way from the widget to the request, including
  // that the row passes its own user id, 1007.
  TapObject(*unblock);
  auto sent = Requests<messages::FriendsRequest>(RequestId::Friends);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), BlackListView::Unblock);
  EXPECT_EQ(sent[0]->User_id(), 1007);

  auto other = MakePtr<messages::FriendResponse>();
  other->SetUser_id(1008);
  // The row goes only when the server confirms it. Neither the request just sent nor a reply about
  // 1008, who is not listed, may remove 1007; the reply naming 1007 empties the list and brings
  // the mark back.
  Push(ResponseId::Friend, other);
  EXPECT_FALSE(Shows(*view->RefData(), BlackListView::EmptyMark));
  Push(ResponseId::Friend, blocked);
  EXPECT_TRUE(Shows(*view->RefData(), BlackListView::EmptyMark));
}

}  // namespace
}  // namespace vt::allies
