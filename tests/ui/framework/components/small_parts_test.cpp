/*
 * Exercises the small widgets of a screen one at a time: countdowns, cooldown labels, publisher
 * texts, attribute lines, action cells, attribute buttons and stopped effects. Place puts a part
 * with its elements under the open host screen, and other tests create bare objects in the scene.
 * Data reaches a part by a direct call or by Push, which delivers a response as the game would
 * receive it. Parts that read their fields on activation are put together on an inactive object
 * and switched on last.
 */
#include <gtest/gtest.h>

#include "app/utils/utils.h"
#include "component_fixture.h"
#include "engine/render/particle_system.h"
#include "support/log_expectations.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_goto_trigger.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/framework/components/widgets/texture_loader.h"
#include "ui/framework/components/widgets/vt_cd_time_item.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui::testing {
namespace {

class SmallPartsTest : public ComponentTest {
 protected:
  // A part on a node of its own with the elements `build` makes.
  template <class T>
  Ref<T> Place(const std::function<void(vt::testing::ScreenBuilder&)>& build) {
    // The node hangs under the top screen, so a screen must be open before Place is called; SetUp
    // sees to that.
    Ref<engine::SceneObject> node =
        Scene().CreateObject("part", &TopScreen()->Object().GetTransform());
    vt::testing::ScreenBuilder b(Scene(), *node, kUILayer);
    // An empty builder is allowed and gives a part without elements. The elements are made first,
    // so they exist when the part is added.
    if (build) build(b);
    return node->AddComponent<T>();
  }
  void SetUp() override { OpenScreen<HostView>(kHostScene, nullptr); }
};

TEST_F(SmallPartsTest, ACountdownShowsEachSecondAndEndsOneSecondAfterZero) {
  auto countdown = Place<CountdownUICtrl>([](vt::testing::ScreenBuilder& b) {
    b.Label(CountdownUICtrl::TimeLabel);
    b.Node(CountdownUICtrl::ProgressBar)->AddComponent<UIProgressBar>();
  });
  std::vector<int> ticks;
  int ends = 0;
  countdown->TickTimeCallBack(Unbound<void(int32_t)>([&](int32_t left) { ticks.push_back(left); }));
  countdown->EndTickCallBack(Unbound<void()>([&] { ++ends; }));
  countdown->SetTickTime(5, 5);
  countdown->SetTickTime(3, 3);  // restarts without a second timer
  // 310 frames are a little over five seconds at 60 a second. The ticks 3, 2, 1 and 0 and the end,
  // one second after zero, take about four, which leaves time for a surplus tick or end to show.
  // The ticks hold no 5, so the first count is gone without having been reported.
  StepFrames(5 * 60 + 10);
  EXPECT_EQ(ticks, (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(LabelText(*countdown->RefData(), CountdownUICtrl::TimeLabel), "00:00:00");

  countdown->SetTickTime(2, 0);  // no length: the bar reads full, nothing divides by zero
  StepFrames(2);
  EXPECT_FLOAT_EQ(
      countdown->RefData()->GetEngineElement<UIProgressBar>(CountdownUICtrl::ProgressBar)->value(),
      1.0f);
}

TEST_F(SmallPartsTest, ACooldownLabelFollowsTheStoreAndShowsItsTextAtZero) {
  auto label = Place<VTCDTimeItem>([](vt::testing::ScreenBuilder& b) { b.Label(1); });
  auto timer = MakePtr<messages::CDTimeResponse>();
  timer->SetId(7);
  timer->SetCdTime(120);
  timer->SetDesc("Ready");
  // Ties the label to timer 7; the pushes below carry the same id and reach it without another
  // call on the label.
  label->SetVTThriftData(timer);
  EXPECT_EQ(LabelText(*label->RefData(), 1), "02:00");
  EXPECT_FALSE(label->IsUsable());
  struct Case {
    int seconds;
    std::string shown;
  };
  // Below an hour the text has minutes and seconds only, so 59 gives 00:59. 3661 is one hour, one
  // minute and one second and gives all three fields. At 0 the description takes the place of the
  // time.
  for (const Case& c : {Case{59, "00:59"}, Case{3661, "01:01:01"}, Case{0, "Ready"}}) {
    // Each pass pushes a new message, so the label cannot pass by merely reading the object it was
    // first given.
    auto pushed = MakePtr<messages::CDTimeResponse>();
    pushed->SetId(7);
    pushed->SetCdTime(c.seconds);
    pushed->SetDesc("Ready");
    Push(ResponseId::CDTime, pushed);
    EXPECT_EQ(LabelText(*label->RefData(), 1), c.shown);
  }
  EXPECT_TRUE(label->IsUsable());
}

TEST_F(SmallPartsTest, APublisherTextFallsBackToItsGroupThenToTheDefault) {
  // The lookup tries the publisher's own key, then its thousand, then 0. 1204 has no entry and
  // falls to 1000; 2204 would fall to 2000, which is missing too, and so ends at 0.
  SetStringDict(3300, {{1000, "group"}, {0, "default"}});
  EXPECT_EQ(ConstStringGetter::Text(3300, 0, 1204), "group");
  EXPECT_EQ(ConstStringGetter::Text(3300, 0, 2204), "default");
  SetStringDict(3300, {{1204, "own"}, {1000, "group"}});
  EXPECT_EQ(ConstStringGetter::Text(3300, 0, 1204), "own");

  // A label on a template takes the publisher the client runs for.
  class Publisher final : public IPublisherInfo {
   public:
    int32_t PublisherId() override { return 1204; }
  };
  // Registered before the node is switched on, since that is when the getter asks for the
  // publisher.
  core::VTServices::Instance()->Register<IPublisherInfo>(MakePtr<Publisher>());
  Ref<engine::SceneObject> node = Scene().CreateObject("text");
  // Kept inactive until mainId is set; otherwise the getter would wake without knowing which text
  // to fetch.
  node->SetActive(false);
  node->AddComponent<UILabel>();
  Ref<ConstStringGetter> getter = node->AddComponent<ConstStringGetter>();
  getter->mainId = 3300;
  node->SetActive(true);
  EXPECT_EQ(node->GetComponent<UILabel>()->text(), "own");
}

TEST_F(SmallPartsTest, AttributeLinesShowPercentagesAndWarnOfUnevenLists) {
  SetText(7048, "{0} {1}");
  SetStringDict(100011, {{1, "Power"}, {2, "Dodge"}});
  auto map = Map<int8_t, int32_t>::Make();
  map.Set(1, 120000);
  // The float form turns this into a percentage of the divisor and drops the sign: 1500 / 10000 =
  // 0.15, shown as 15%. The entry for 1 is no percentage and goes through GetValString.
  map.Set(2, -1500);
  EXPECT_EQ(AttributeCtrl::AttributeDictToListSupportFloat(map, 7048, 10000),
            (std::vector<std::string>{"Power " + app::Utils::GetValString(120000), "Dodge 15%"}));
  EXPECT_TRUE(
      AttributeCtrl::AttributeDictToListSupportFloat(Map<int8_t, int32_t>(), 7048, 10000).empty());
  auto next = Map<int8_t, int32_t>::Make();
  next.Set(1, 130000);
  int calls = 0;
  // Must exist before the call that logs. The lists have two entries and one, which is reported as
  // an error, yet the callback still runs once with both lists at their own lengths.
  vt::testing::ExpectLoggedError uneven("Item Count Not Discord");
  AttributeCtrl::MakeAttributeItem(map, next, ": ", ": ", [&](const auto& now, const auto& later) {
    ++calls;
    EXPECT_EQ(now.size(), 2u);
    EXPECT_EQ(later, (std::vector<std::string>{"Power: 130000"}));
  });
  EXPECT_EQ(calls, 1);
}

TEST_F(SmallPartsTest, CellsSplitTheirTextAndCallTheirActionsInOrder) {
  auto action = Place<ActionItem>([](vt::testing::ScreenBuilder& b) {
    b.Label(ActionItem::MainLabel);
    b.Label(ActionItem::HeadLabel);
  });
  // The text is split at the dots: the first piece is the head, the second the main text, and
  // further pieces are dropped.
  action->SetText("Quest.Defeat the bandits.ignored");
  EXPECT_EQ(LabelText(*action->RefData(), ActionItem::HeadLabel), "Quest");
  EXPECT_EQ(LabelText(*action->RefData(), ActionItem::MainLabel), "Defeat the bandits");

  auto cell = Place<EmptyItem>(nullptr);
  std::vector<std::string> calls;
  cell->Index = 4;
  // Larger than 32 bits can hold, so a long index cut to an int would show in the result.
  cell->LongIndex = 9000000000LL;
  cell->SetAction(Unbound<void()>([&] { calls.push_back("plain"); }));
  cell->SetAction(Unbound<void(int32_t)>([&](int32_t i) { calls.push_back(std::to_string(i)); }));
  cell->SetAction(Unbound<void(Ref<EmptyItem>)>([&](Ref<EmptyItem>) { calls.push_back("cell"); }));
  cell->SetLongAction(
      Unbound<void(int64_t)>([&](int64_t i) { calls.push_back(std::to_string(i)); }));
  // The overloads of SetAction fill separate places and do not replace each other, so one tap runs
  // all four actions: plain, by index, with the cell and by long index.
  cell->OnFunction();
  EXPECT_EQ(calls, (std::vector<std::string>{"plain", "4", "cell", "9000000000"}));
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

TEST_F(SmallPartsTest, AButtonFollowingATextAttributeShowsWhileTheTextIsNotEmpty) {
  constexpr auto kLocation = static_cast<PlayerAttribute>(191);
  // Sends a text attribute the way a player update arrives; the button hears of it through the
  // response and is not called directly.
  auto pushText = [this](PlayerAttribute attribute, const std::string& text) {
    auto update = MakePtr<messages::UpdatePlayerAttributeResponse>();
    update->SetAttribute_id(static_cast<int16_t>(attribute));
    update->SetAttribute_str(text);
    Push(ResponseId::UpdatePlayerAttribute, update);
  };
  Ref<engine::SceneObject> node = Scene().CreateObject("button");
  // The attribute to follow has to be set before the button wakes.
  node->SetActive(false);
  node->AddComponent<ButtonStateVisible>()->playerAttribute = 191;
  node->SetActive(true);
  pushText(kLocation, "Luoyang");
  EXPECT_TRUE(node->ActiveSelf());
  pushText(static_cast<PlayerAttribute>(158), "");  // another attribute changes nothing
  EXPECT_TRUE(node->ActiveSelf());
  pushText(kLocation, "");
  EXPECT_FALSE(node->ActiveSelf());
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

TEST_F(SmallPartsTest, AStoppedEffectFreezesItsParticlesWhereTheyAre) {
  Ref<engine::SceneObject> effect = Scene().CreateObject("effect");
  // Inactive until the stop time is set, so the effect does not start with another one.
  effect->SetActive(false);
  Ref<engine::SceneObject> sparks = Scene().CreateObject("sparks", &effect->GetTransform());
  Ref<engine::ParticleSystem> system = sparks->AddComponent<engine::ParticleSystem>();
  // The speed makes any movement plain, the long lifetime keeps particles from expiring during the
  // test, and with emission off the count is exactly the three emitted by hand.
  system->Main().startSpeed = 50;
  system->Main().startLifetime = 10;
  system->Emission().enabled = false;
  Ref<SM_StopEffect> stop = effect->AddComponent<SM_StopEffect>();
  stop->time = 0.1f;
  effect->SetActive(true);
  system->Emit(3);
  // 12 frames are 0.2 seconds, well past the stop time of 0.1.
  StepFrames(12);
  ASSERT_EQ(system->ParticleCount(), 3);
  std::vector<glm::dvec3> frozen;
  for (const auto& particle : system->Particles()) frozen.push_back(particle.position);
  // Running particles would cover about 4 units in these five frames (50 * 5 / 60), so equal
  // positions mean that they really stand still.
  StepFrames(5);
  ASSERT_EQ(system->ParticleCount(), 3);
  for (size_t i = 0; i < frozen.size(); ++i) {
    EXPECT_EQ(system->Particles()[i].position, frozen[i]);
  }
}

}  // namespace
}  // namespace vt::ui::testing
