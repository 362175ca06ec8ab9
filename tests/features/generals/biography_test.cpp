/*
 * Checks the biography screen: which story is chosen, how its rules and countdown read, what
 * happens when stories leave, and which buttons a step offers. The fixture opens the screen in its
 * constructor, and Answer hands it story or step lists as the server would send them. Choosing a
 * story makes the screen ask for that story's steps, so the requests collected by AskedSteps are a
 * record of the choices made. Leaving stories slide out over several frames, and those tests must
 * step the scene before they look.
 */
#include <gtest/gtest.h>

#include "app/utils/utils.h"
#include "features/generals/general_screens.h"
#include "features/generals/generals_install.h"
#include "features/generals/pages/biography/general_biography_item.h"
#include "features/generals/pages/biography/general_biography_view.h"
#include "protocol/family/biography.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

namespace vt::generals {
namespace {

using messages::BiographiesEvent;
using messages::VTQ_BiographiesEventRequest;
using messages::VTQ_BiographiesEventResponse;
using Ext = ui::VTRefDataExtension;

Ptr<BiographiesEvent> Story(int32_t id, int8_t state) {
  auto event = MakePtr<BiographiesEvent>();
  event->SetEventId(id);
  event->SetEventName("Story " + std::to_string(id));
  event->SetState(state);
  return event;
}

class BiographyTest : public vt::testing::FeatureTest {
 protected:
  // Fatal assertions cannot be used in a constructor, so each test that uses the view asserts
  // first that it opened.
  BiographyTest() {
    Install(Scene().Registry());
    SetText(GeneralBiographyView::kRulesText, "Not allowed: ");
    SetText(GeneralBiographyItem::kDaysText, "{0} d ");
    view = RefCast<GeneralBiographyView>(
        OpenTemplate(GeneralBiographyView::kSceneId,
                     vt::testing::PackedTemplate(GeneralBiographyView::kSceneId)));
  }
  ~BiographyTest() override { UninstallScreenServices(); }

  // Empty lists and an id of 0 leave their fields unset, so an answer carries just what the caller
  // names. The two frames let the screen build its items.
  void Answer(int8_t type, std::vector<Ptr<BiographiesEvent>> parents,
              std::vector<Ptr<BiographiesEvent>> steps = {}, int32_t eventId = 0) {
    auto answer = MakePtr<VTQ_BiographiesEventResponse>();
    answer->SetRespType(type);
    if (!parents.empty()) answer->SetParentList(List<Ptr<BiographiesEvent>>(std::move(parents)));
    if (!steps.empty()) answer->SetSubList(List<Ptr<BiographiesEvent>>(std::move(steps)));
    if (eventId != 0) answer->SetEventId(eventId);
    view->SetVTThriftData(answer);
    StepFrames(2);
  }
  // Requests of other types are passed over. The ids gather over the whole test, oldest first, so
  // a later choice is added at the end.
  std::vector<int32_t> AskedSteps() {
    std::vector<int32_t> ids;
    for (const auto& r :
         Requests<VTQ_BiographiesEventRequest>(messages::RequestId::BiographiesEvent)) {
      if (r->ReqType() == GeneralBiographyView::kAskSteps) ids.push_back(r->EventId());
    }
    return ids;
  }
  // A label without text reads as an empty string, so a comparison fails cleanly and no null is
  // dereferenced.
  std::string Text(int id) {
    const std::string* text = Ext::GetText(*view->RefData(), id);
    return text ? *text : std::string();
  }

  Ref<GeneralBiographyView> view;
};

// Story 2 is chosen although story 1 stands before it, because 1 is not open. The second list has
// no open story, so its first one, 4, is taken.
TEST_F(BiographyTest, TheFirstOpenStoryIsChosenElseTheFirstAndItsRulesRead) {
  ASSERT_TRUE(view);
  Ptr<BiographiesEvent> open = Story(2, GeneralBiographyView::kOpen);
  open->SetNot_clan("Wu");
  Answer(GeneralBiographyView::Stories, {Story(1, 0), open, Story(3, 1)});
  EXPECT_EQ(AskedSteps(), std::vector<int32_t>{2});
  // Only the clan is refused: no troop kind, so no comma.
  EXPECT_EQ(Text(GeneralBiographyView::RuleLabel), "Not allowed: Wu");

  Answer(GeneralBiographyView::Stories, {Story(4, 0), Story(5, 2)});
  EXPECT_EQ(AskedSteps(), (std::vector<int32_t>{2, 4}));
}

TEST_F(BiographyTest, TheRefusedTroopKindTakesItsCommaBeforeTheClan) {
  ASSERT_TRUE(view);
  struct Case {
    const char* clan;
    const char* soldiers;
    const char* shown;
  };
  // Each case raises the id, so the screen is given a story it has not seen before.
  int32_t id = 10;
  for (const Case& c :
       {Case{"Wu", "Archers", "Not allowed: Archers,Wu"},
        Case{nullptr, "Archers", "Not allowed: Archers,"}, Case{"Wu", "", "Not allowed: ,Wu"},
        Case{nullptr, nullptr, "Not allowed: "}}) {
    Ptr<BiographiesEvent> open = Story(++id, GeneralBiographyView::kOpen);
    // A null leaves the field unset. The comma belongs to the troop kind, so "Archers," keeps it
    // even when no clan follows.
    if (c.clan) open->SetNot_clan(c.clan);
    if (c.soldiers) open->SetNot_soldiers_type(c.soldiers);
    Answer(GeneralBiographyView::Stories, {open});
    EXPECT_EQ(Text(GeneralBiographyView::RuleLabel), c.shown);
  }
}

TEST_F(BiographyTest, AGoneStoryPassesTheChoiceToANeighbourAndTheLastClosesTheScreen) {
  ASSERT_TRUE(view);
  Answer(GeneralBiographyView::Stories, {Story(1, 1), Story(2, 0), Story(3, 0)});
  ASSERT_EQ(view->SelectedEventId(), 1);
  // Another story's leaving keeps the player's choice.
  view->DeleteLeftItem(2);
  // Forty frames are enough for a story to slide out. The choice is settled only after that.
  StepFrames(40);
  EXPECT_EQ(view->SelectedEventId(), 1);
  // The chosen one's leaving moves it to the next shown, and from the last to the one before.
  view->DeleteLeftItem(1);
  StepFrames(40);
  // Story 2 has already gone, so the next one shown after 1 is 3.
  EXPECT_EQ(view->SelectedEventId(), 3);
  Answer(GeneralBiographyView::Stories, {Story(7, 0), Story(8, 1)});
  view->DeleteLeftItem(8);
  StepFrames(40);
  EXPECT_EQ(view->SelectedEventId(), 7);
  view->DeleteLeftItem(7);
  StepFrames(40);
  // The reference reads as empty once its screen has been destroyed.
  EXPECT_FALSE(view) << "no story left closes the screen";
}

// Both removals are pending together, and the choice waits until the count is back at zero. Had it
// moved after the first, it could have landed on story 2, which is leaving as well, and asked for
// steps twice.
TEST_F(BiographyTest, TwoStoriesExpiringTogetherMoveTheChoiceOnceAfterBothSlideOut) {
  ASSERT_TRUE(view);
  Answer(GeneralBiographyView::Stories, {Story(1, 1), Story(2, 0), Story(3, 0)});
  // Filling the list has already asked for steps, so only requests beyond this number count.
  const size_t asked = AskedSteps().size();
  view->DeleteLeftItem(1);
  view->DeleteLeftItem(2);
  EXPECT_EQ(view->leftDeleteCount, 2);
  StepFrames(40);
  EXPECT_EQ(view->leftDeleteCount, 0);
  EXPECT_EQ(AskedSteps().size(), asked + 1);
  EXPECT_EQ(view->SelectedEventId(), 3);
}

TEST_F(BiographyTest, ALongCountdownReadsItsDaysThenTheRest) {
  // The days' text with and without a space of its own: the clock stands apart either way.
  for (const char* daysText : {"{0} d ", "{0} d"}) {
    SetText(GeneralBiographyItem::kDaysText, daysText);
    // 90061 seconds are one day of 86400 and 3661 more, so the clock shows 01:01:01 worth of time
    // after the day. Exactly 86400 is still written as a plain clock: the days appear only beyond
    // one full day.
    EXPECT_EQ(GeneralBiographyItem::CountdownText(90061), "1 d " + app::Utils::GetTimeHHMMSS(3661))
        << daysText;
    EXPECT_EQ(GeneralBiographyItem::CountdownText(86400), app::Utils::GetTimeHHMMSS(86400))
        << daysText;
  }
}

TEST_F(BiographyTest, AStepsStateSetsItsFightAndRewardButtons) {
  ASSERT_TRUE(view);
  Answer(GeneralBiographyView::Stories, {Story(1, 1)});
  Answer(GeneralBiographyView::Steps, {}, {Story(11, 0), Story(12, 1), Story(13, 2)});
  // The loop below indexes three items, so a wrong number has to stop the test here.
  ASSERT_EQ(view->biographyOperationItems.size(), 3u);
  struct Case {
    bool fightShown;
    ui::VTUITriggerState fight;
    bool rewardShown;
  };
  // In order of state: 0 shows the fight button but disabled, 1 lets it be pressed, and 2 hides it
  // and offers the reward. The hidden button must be disabled too, not merely out of sight.
  const Case cases[] = {{true, ui::VTUITriggerState::ShowButDisable, false},
                        {true, ui::VTUITriggerState::Normal, false},
                        {false, ui::VTUITriggerState::ShowButDisable, true}};
  for (size_t i = 0; i < 3; ++i) {
    core::IVTRefData& step = *view->biographyOperationItems[i]->RefData();
    using Item = GeneralBiographyOperationItem;
    EXPECT_EQ(core::VTRefDataBaseExtension::GetVisible(step, Item::FightButton, true),
              cases[i].fightShown)
        << i;
    EXPECT_EQ(step.GetEngineElement<ui::VTUIEventTrigger>(Item::FightButton)->State(),
              cases[i].fight)
        << i;
    EXPECT_EQ(core::VTRefDataBaseExtension::GetVisible(step, Item::RewardButton, true),
              cases[i].rewardShown)
        << i;
  }
}

}  // namespace
}  // namespace vt::generals
