/*
 * Tests the barbarian invasion screen and the camp marker on the city map, both driven by the same
 * kind of server reply. The base fixture opens the screen and offers helpers to push replies, find
 * an ally's portrait and list sent requests. The marker fixture adds a hand-built camp object and
 * gets its camp through the service. Countdowns and moving bars advance only as frames are
 * stepped, so the checks depend on how many have passed.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/config/vt_user_info.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "features/allies/allies_install.h"
#include "features/allies/camps/barbarian_building.h"
#include "features/allies/camps/barbarian_invade_view.h"
#include "features/dungeon_city/dungeon_city.h"
#include "features/dungeon_city/dungeon_city_install.h"
#include "protocol/dungeon/dungeon_ally.h"
#include "protocol/dungeon/robber_barbarian.h"
#include "protocol/message_ids.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/role_surfaces.h"

namespace vt::allies {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ClanFightBarbariansInfo;
using messages::VTQ_ClanFightBarbariansRequest;
using messages::VTQ_ClanFightBarbariansResponse;
using messages::VTQ_DungeonAllyUserResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;
using View = BarbarianInvadeView;
using Camp = BarbarianBuilding;

// The dungeon id 7 is the value a help request is later expected to carry, which shows that it is
// taken from the ally entry.
Ptr<VTQ_DungeonAllyUserResponse> Ally(int32_t user, int32_t helps, const std::string& name) {
  auto ally = MakePtr<VTQ_DungeonAllyUserResponse>();
  ally->SetUser_id(user);
  ally->SetDungeon_id(7);
  ally->SetUser_name(name);
  ally->SetIcon(1003);
  ally->SetHelp_times(helps);
  return ally;
}

// The life bar's value is left divided by all: 50 of 100 gives 0.5.
Ptr<VTQ_ClanFightBarbariansInfo> Info(int8_t state, int32_t left, int32_t all) {
  auto info = MakePtr<VTQ_ClanFightBarbariansInfo>();
  info->SetState(state);
  info->SetNpc_num(left);
  info->SetNpc_max_num(all);
  info->SetInstanceId(55);
  return info;
}

std::string Text(core::IVTRefData& table, int id) {
  const std::string* text = VTRefDataExtension::GetText(table, id);
  return text ? *text : "";
}

// The invasion screen on its packed template and the camp marker on the city map's camp,
// both fed the barbarians' replies through the response cases, the dungeon city's share too.
class BarbarianCampTest : public vt::testing::FeatureTest {
 protected:
  // GameUserId has to match the id used for the player's ally entry, since the screen tells the
  // own portrait by it. The texts are joined directly to a number or a name, hence the space at
  // the end of "Helps left: " and at the start of " (razed)".
  BarbarianCampTest() {
    dungeon_city::Install(Scene().Registry());
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    app::VTUserInfo::GameUserId = kPlayer;
    SetText(View::kHelpTimesText, "Helps left: ");
    SetText(Camp::kDestroyedText, " (razed)");
  }
  ~BarbarianCampTest() override { vt::testing::PackedComponents::Uninstall(); }

  // A fatal assertion needs a void function, so the view is kept in the field instead of being
  // returned.
  void Open() {
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)));
    ASSERT_TRUE(view);
  }
  // Stamps the kind on the reply it is given, pushes it and steps one frame, so callers can check
  // the result straight away. The tests use 5 for the ally list, 20 for attack progress and 4 for
  // the collected award.
  void Reply(int8_t kind, const Ptr<VTQ_ClanFightBarbariansResponse>& reply) {
    reply->SetRespType(kind);
    Push(ResponseId::ClanFightBarbarians, reply);
    Step();
  }
  // Searches the portraits for the ally's user id, passing over places without an ally. It returns
  // null for an unknown user, and HelpButton dereferences the result, so ask only for users on
  // screen. Looking up anew each time avoids holding a portrait from before a reply.
  Ref<ui::PlayerPotoItem> PortraitOf(int32_t user) {
    for (const auto& [portrait, ally] : view->keyValues)
      if (ally && ally->User_id() == user) return portrait;
    return nullptr;
  }
  Ref<ui::VTUIEventTrigger> HelpButton(int32_t user) {
    return PortraitOf(user)->RefData()->GetEngineElement<ui::VTUIEventTrigger>(View::HelpButton);
  }
  std::vector<Ptr<VTQ_ClanFightBarbariansRequest>> Sent() {
    return Requests<VTQ_ClanFightBarbariansRequest>(RequestId::ClanFightBarbarians);
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
};

TEST_F(BarbarianCampTest, TheAlliesShowTheirHelpsAndOneHelpPressAsksOnce) {
  // Declared before the screen opens, so the expectation already stands when the portraits are
  // filled.
  vt::testing::ExpectLoggedError noPortraits("generalIcon");
  Open();
  auto reply = MakePtr<VTQ_ClanFightBarbariansResponse>();
  // Three cases in one list: the player, who has 3 helps yet gets no button, an ally with 2 who
  // can be asked, and one with 0 who cannot.
  reply->SetDungeonAllyUserList(List<Ptr<VTQ_DungeonAllyUserResponse>>(
      {Ally(kPlayer, 3, "Me"), Ally(2002, 2, "[FF0000]Red[-]"), Ally(2003, 0, "Tired")}));
  Reply(5, reply);
  ASSERT_EQ(view->keyValues.size(), 3u);
  // The own portrait has no help button; an ally without helps left has a disabled one.
  EXPECT_FALSE(HelpButton(kPlayer)->Object().ActiveSelf());
  EXPECT_EQ(HelpButton(2002)->State(), VTUITriggerState::Normal);
  EXPECT_EQ(HelpButton(2003)->State(), VTUITriggerState::ShowButDisable);
  EXPECT_EQ(Text(*PortraitOf(2002)->RefData(), View::HelpCountLabel), "Helps left: 2");
  // A name is shown as it was typed, markup and all.
  EXPECT_EQ(Text(*PortraitOf(2002)->RefData(), ui::PlayerPotoItem::NameLabel), "[FF0000]Red[-]");
  // Three taps, one request. The first asks 2002 and disables that button at once, without waiting
  // for a reply, so the second does nothing; the third hits a button that was disabled from the
  // start.
  TapObject(HelpButton(2002)->Object());
  TapObject(HelpButton(2002)->Object());
  TapObject(HelpButton(2003)->Object());
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0]->ReqType(), View::kAskHelp);
  EXPECT_EQ(Sent()[0]->DungeonId(), 7);
  EXPECT_EQ(Sent()[0]->UserId(), 2002);
  EXPECT_EQ(HelpButton(2002)->State(), VTUITriggerState::ShowButDisable);
}

TEST_F(BarbarianCampTest, AKeyClosesTheStoryAndThenRunsItsOpenersStep) {
  Open();
  int after = 0;
  view->SetOnClose(Unbound<void()>([&after] { ++after; }));
  view->ShowStoryDialog("They come.");
  EXPECT_TRUE(view->RefData()->GetEngineElementSceneObject(View::StoryBubble)->ActiveSelf());
  EXPECT_FALSE(view->RefData()->GetEngineElementSceneObject(View::AllyBubble)->ActiveSelf());
  EXPECT_EQ(Text(*view->RefData(), View::StoryText), "They come.");
  view->_OnFunction(100);
  // Closing takes frames to complete. Afterwards the callback has run exactly once and the
  // reference tests false because the view is gone.
  StepFrames(2);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(view);
}

// The scenario answers a help asked with the allies' new counts.
TEST_F(BarbarianCampTest, TheScenarioAnswersAHelpWithTheAlliesLeft) {
  vt::testing::ExpectLoggedError noPortraits("generalIcon");
  UseScenario("barbarian_invade_view.json");
  Open();
  // The list is set directly, with one ally holding 2 helps. The scenario's answer replaces it
  // with two allies and leaves 1002 with 1, so both changes can only come from the reply.
  view->ShowAllies(List<Ptr<VTQ_DungeonAllyUserResponse>>({Ally(1002, 2, "Sun Ce")}));
  TapObject(HelpButton(1002)->Object());
  AnswerSent();
  StepFrames(2);
  EXPECT_EQ(view->keyValues.size(), 2u);
  EXPECT_EQ(Text(*PortraitOf(1002)->RefData(), View::HelpCountLabel), "Helps left: 1");
}

// The camp as the city map reaches it through the ally activities' camps.
class BarbarianMarkerTest : public BarbarianCampTest {
 protected:
  // The base constructor has already run the installs, so the service can be found here. The
  // object must have its table and parts before it is handed over. The frames stepped at the end
  // give the marker's effect time to load, which each test asserts first.
  BarbarianMarkerTest() {
    object = Scene().CreateObject("barbarian_camp");
    object->AddComponent<ui::VTRefData>();
    vt::testing::ScreenBuilder parts(Scene(), *object, kUILayer);
    parts.Label(Camp::NameLabel, "Barbarian camp");
    parts.Label(Camp::TimeLabel);
    parts.Sprite(Camp::NormalLook);
    parts.Sprite(Camp::DestroyedLook)->Object().SetActive(false);
    parts.Node(Camp::LifeMount);
    camp = core::VTServices::Find<dungeon_city::IAllyCamps>()->BarbarianBuilding(*object);
    marker = object->GetComponent<Camp>();
    StepFrames(2);
  }
  core::IVTRefData& CampTable() { return *object->GetComponent<core::IVTRefData>(); }
  // Also false while the effect has not loaded, so a test expecting no life bar must first make
  // sure that the effect is there.
  bool LifeShows() {
    return marker->effect &&
           marker->effect->GetEngineElementSceneObject(Camp::LifeSlider)->ActiveSelf();
  }

  Ref<engine::SceneObject> object;
  Ptr<dungeon_city::IBarbarianBuilding> camp;
  Ref<Camp> marker;
};

TEST_F(BarbarianMarkerTest, TheCountdownShowsThreeTwoOneAndTheFourthTickEndsTheCamp) {
  ASSERT_TRUE(camp && marker && marker->effect);
  std::vector<int32_t> codes;
  camp->SetOperationCallback(
      Unbound<void(int32_t)>([&codes](int32_t code) { codes.push_back(code); }));
  camp->Init(nullptr, 9);  // nothing to show
  EXPECT_EQ(Text(CampTable(), Camp::TimeLabel), "");
  // The first frame shows the full 3 seconds, then 60 frames take off one each. The third set of
  // 60 ends the count, reports the code once and hides the camp.
  camp->Init(Info(Camp::Waiting, 100, 100), 3);
  Step();
  EXPECT_EQ(Text(CampTable(), Camp::TimeLabel), "00:00:03");
  // At full life a waiting camp shows no life bar.
  EXPECT_FALSE(LifeShows());
  for (const char* shown : {"00:00:02", "00:00:01"}) {
    StepFrames(60);
    EXPECT_EQ(Text(CampTable(), Camp::TimeLabel), shown);
  }
  EXPECT_TRUE(codes.empty());
  StepFrames(60);
  EXPECT_EQ(codes, std::vector<int32_t>{Camp::kCountdownOver});
  EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(BarbarianMarkerTest, AHitShowsTheLifeBarAndARazedCampItsOtherLook) {
  ASSERT_TRUE(camp && marker && marker->effect);
  // One point below full is enough to bring up the bar, where 100 of 100 in the same waiting state
  // shows none.
  camp->Init(Info(Camp::Waiting, 99, 100), 600);
  EXPECT_TRUE(LifeShows());
  StepFrames(30);
  // A hit moves the bar down over a quarter of a second rather than at once.
  marker->EffectState(Camp::UnderAttack, 50, 100);
  // Read before any frame has passed, so the bar must still be near its old 0.99. The 30 frames
  // that follow are half a second, longer than the move takes, so it then rests at 50 / 100.
  EXPECT_GT(VTRefDataExtension::GetSliderValue(*marker->effect, Camp::LifeSlider), 0.9f);
  StepFrames(30);
  EXPECT_FLOAT_EQ(VTRefDataExtension::GetSliderValue(*marker->effect, Camp::LifeSlider), 0.5f);
  // A camp of no known size shows an empty bar.
  marker->EffectState(Camp::UnderAttack, 5, 0);
  EXPECT_TRUE(LifeShows());
  auto progress = MakePtr<VTQ_ClanFightBarbariansResponse>();
  progress->SetAttackInfo(Info(Camp::Destroyed, 0, 100));
  // This time the state arrives as a server reply instead of a direct call, which covers the way
  // from the response to the marker.
  Reply(20, progress);
  EXPECT_EQ(Text(CampTable(), Camp::NameLabel), "Barbarian camp (razed)");
  EXPECT_FALSE(CampTable().GetEngineElementSceneObject(Camp::NormalLook)->ActiveSelf());
  EXPECT_TRUE(CampTable().GetEngineElementSceneObject(Camp::DestroyedLook)->ActiveSelf());
  // Checks the effect's own object, not just the slider inside it as LifeShows does: a razed camp
  // hides all of it.
  EXPECT_FALSE(marker->effect->Object().ActiveSelf());
  // The award collected takes the camp away.
  Reply(4, MakePtr<VTQ_ClanFightBarbariansResponse>());
  EXPECT_FALSE(object->ActiveSelf());
}

}  // namespace
}  // namespace vt::allies
