#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services/app_services.h"
#include "core/services/vt_services.h"
#include "features/campaign/story/story_dice_view.h"
#include "features/campaign/story/story_duel_view.h"
#include "features/campaign/story/story_simple_view.h"
#include "net/request_factory.h"
#include "protocol/config/general_tables.h"
#include "protocol/config/story.h"
#include "protocol/message_ids.h"
#include "protocol/session/function_notice.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"

namespace vt::campaign {
namespace {

using messages::OprationRequest;
using messages::RequestId;

constexpr int kStoryScene = 69401;
constexpr int kDiceScene = 69402;
constexpr int kDuelScene = 69403;
constexpr int32_t kStoryId = 5001;
constexpr int8_t kSavePoint = 13;

// Save points leave as the client sends them.
class NetSender final : public app::IRequestSender {
 public:
  void SendOprationRequest(int8_t reqType, int32_t oprationId, int32_t id, int32_t generalId,
                           bool isSuccess) override {
    net::RequestFactory::SendOprationRequest(reqType, oprationId, id, generalId, isSuccess);
  }
};

Ptr<data::StoryOptionItem> Option(int32_t id, const std::string& gotoCmd) {
  auto option = MakePtr<data::StoryOptionItem>(id);
  option->SetOptionMessage("Choice " + std::to_string(id));
  option->SetGotoCmd(gotoCmd);
  return option;
}

// A save point with a failure choice first and a success choice last.
Ptr<data::StoryItem> StoryRow(int32_t prefab) {
  auto row = MakePtr<data::StoryItem>(kStoryId);
  row->SetPrefabId(prefab);
  row->SetMessage("The gate is shut.");
  row->SetIsSavePoint(true);
  row->SetOptions(List<Ptr<data::StoryOptionItem>>{Option(1, "fail"), Option(2, "win")});
  return row;
}

StorySkill Skill(int32_t id, int8_t category, int8_t trait) {
  auto skill = MakePtr<data::StoryGeneralSkillItem>(id);
  skill->SetSkillName("Skill " + std::to_string(id));
  skill->SetCategory(category);
  skill->SetTrait(trait);
  return skill;
}

class StoryViewsTest : public vt::testing::FeatureTest {
 protected:
  StoryViewsTest() {
    StorySimpleView::Describe(Scene().Registry());
    StoryDiceView::Describe(Scene().Registry());
    StorySimpleGuessView::Describe(Scene().Registry());
    core::VTServices::Instance()->Regist<app::IRequestSender>(MakePtr<NetSender>());
  }

  template <class T>
  Ref<T> Open(int sceneId, const Ptr<data::StoryItem>& row,
              std::initializer_list<std::pair<int, engine::Value>> values = {}) {
    auto view =
        RefCast<T>(OpenTemplate(sceneId, vt::testing::PackedTemplate(sceneId), Row(sceneId)));
    if (!view) return view;
    for (const auto& [id, value] : values) view->RefData()->SetElement(id, value);
    view->SetTBase(row);
    StepFrames(2);
    return view;
  }
  std::vector<int32_t> Reported() {
    std::vector<int32_t> ids;
    for (const auto& request : Requests<OprationRequest>(RequestId::Opration)) {
      if (request->ReqType() == kSavePoint) ids.push_back(request->Id());
    }
    return ids;
  }
};

// A choice followed at once with a delayed close reports the story once, not at the choice and
// again at the close; pressing Continue twice on a plain row reports it once too.
TEST_F(StoryViewsTest, AStoryIsReportedOnceHoweverItGoesOn) {
  Ref<StorySimpleView> view =
      Open<StorySimpleView>(kStoryScene, StoryRow(kStoryScene),
                            {{StorySimpleView::CloseLaterFlag, engine::Value(true)},
                             {StorySimpleView::DelayValue, engine::Value(1000)}});
  ASSERT_TRUE(view);
  ASSERT_EQ(view->optionItems.size(), 2u);
  TapObject(view->optionItems[1]->Object());
  EXPECT_EQ(Screens().GotoTexts(), std::vector<std::string>{"win"});
  EXPECT_EQ(Reported(), std::vector<int32_t>{kStoryId});
  EXPECT_TRUE(view);
  StepFrames(30);
  EXPECT_TRUE(view) << "closes only after its delay";
  StepFrames(60);
  EXPECT_FALSE(view);
  EXPECT_EQ(Reported(), std::vector<int32_t>{kStoryId});

  Ref<StorySimpleView> plain =
      Open<StorySimpleView>(kStoryScene, StoryRow(kStoryScene),
                            {{StorySimpleView::CloseAtOnceFlag, engine::Value(false)}});
  ASSERT_TRUE(plain);
  plain->OnNext();
  plain->OnNext();
  EXPECT_EQ(Reported(), (std::vector<int32_t>{kStoryId, kStoryId}));
}

// The dice story keeps its continue button grey until the dice have fallen; a sure success then
// keeps the last choice, a sure failure the first, and Continue follows the one kept.
TEST_F(StoryViewsTest, DiceKeepTheChoiceOfTheirOutcomeForContinue) {
  struct Case {
    int32_t threshold;
    std::string follows;
  };
  // A threshold of 1 is thrown as any other, so its story does not stand still.
  for (const Case& c : {Case{1, "win"}, Case{2, "win"}, Case{13, "fail"}}) {
    auto row = StoryRow(kDiceScene);
    row->SetExtraId(c.threshold);
    Ref<StoryDiceView> view = Open<StoryDiceView>(kDiceScene, row);
    ASSERT_TRUE(view);
    EXPECT_EQ(TextOf(StoryDiceView::ThresholdLabel), std::to_string(c.threshold));
    EXPECT_EQ(view->RefData()
                  ->GetEngineElement<ui::VTUIEventTrigger>(StoryDiceView::ContinueButton)
                  ->State(),
              ui::VTUITriggerState::ShowButDisable);
    const size_t before = Screens().GotoTexts().size();
    StepFrames(180);
    ASSERT_TRUE(view->selectedOption) << c.threshold;
    EXPECT_EQ(view->selectedOption->GotoCmd().Str(), c.follows);
    EXPECT_EQ(Screens().GotoTexts().size(), before) << "waits for Continue";
    Tap(StoryDiceView::ContinueButton);
    ASSERT_EQ(Screens().GotoTexts().size(), before + 1);
    EXPECT_EQ(Screens().GotoTexts().back(), c.follows);
  }
}

// The story on a function's button goes on by its row, is reported at once and leaves the
// button only after its delay, without a second report.
TEST_F(StoryViewsTest, AStoryComponentLeavesItsButtonAfterItsDelayReportedOnce) {
  Ref<engine::SceneObject> button = Scene().CreateObject("button");
  Ref<ui::VTRefData> table = button->AddComponent<ui::VTRefData>();
  table->SetElement(StorySimpleView::CloseLaterFlag, engine::Value(true));
  table->SetElement(StorySimpleView::DelayValue, engine::Value(200));
  Ref<StorySimpleComponent> story = button->AddComponent<StorySimpleComponent>();
  auto row = StoryRow(0);
  row->SetOptions(nullptr);
  row->SetGotoCmd("next");
  story->SetTBase(row);
  story->OnNext();
  EXPECT_EQ(Screens().GotoTexts(), std::vector<std::string>{"next"});
  EXPECT_EQ(Reported(), std::vector<int32_t>{kStoryId});
  StepFrames(6);
  EXPECT_TRUE(button);
  StepFrames(30);
  EXPECT_FALSE(button);
  EXPECT_EQ(Reported(), std::vector<int32_t>{kStoryId});
}

TEST(StorySkills, CompareSkillFollowsCategoriesThenTraits) {
  struct Case {
    int8_t categoryA, traitA, categoryB, traitB;
    int result;
  };
  const Case cases[] = {
      {2, 5, 2, 3, 1}, {2, 3, 2, 3, 0}, {4, 1, 1, 9, 1}, {1, 9, 5, 1, -1}, {4, 1, 5, 9, 0},
      {2, 1, 1, 9, 1}, {3, 1, 2, 9, 1}, {1, 1, 3, 9, 1}, {1, 9, 2, 1, -1}, {0, 1, 2, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareSkill(Skill(1, c.categoryA, c.traitA), Skill(2, c.categoryB, c.traitB)),
              c.result)
        << int(c.categoryA) << "/" << int(c.traitA) << " against " << int(c.categoryB) << "/"
        << int(c.traitB);
  }
}

TEST(StorySkills, TheListGroupsByFirstAppearanceWeakestFirst) {
  auto groups = StoryWildGuessSkillListPanel::Group(
      StorySkills{Skill(1, 2, 5), Skill(2, 1, 1), Skill(3, 2, 1)});
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].category, 2);
  ASSERT_EQ(groups[0].skills.Count(), 2);
  EXPECT_EQ(groups[0].skills[0]->SkillId(), 3);
  EXPECT_EQ(groups[1].category, 1);
}

class StoryDuelTest : public StoryViewsTest {
 protected:
  StoryDuelTest() {
    data::StoryGeneralSkillItemList skills;
    auto rows = Map<int32_t, Ptr<data::StoryGeneralSkillItem>>::Make();
    for (const auto& skill : {Skill(1, 1, 1), Skill(2, 1, 2), Skill(3, 1, 3), Skill(7, 4, 5)}) {
      rows.Set(skill->SkillId(), skill);
    }
    skills.SetItems(rows);
    tables->Put("StoryGeneralSkillItemList", skills);
  }
  Ptr<data::StoryItem> DuelRow(const std::string& attackSkills, const std::string& defendSkills,
                               int cdTime) {
    auto row = StoryRow(kDuelScene);
    row->SetExtraMessage(R"({"AtkId":190002,"AtkSkills":)" + attackSkills +
                         R"(,"DefendfId":190007,"DefendSkills":)" + defendSkills + R"(,"CDTime":)" +
                         std::to_string(cdTime) + "}");
    return row;
  }
};

// Keys pressed twice, and a third key, while the clash is on play one round: one slot is used,
// the result comes once and the story is reported once. The defender answers from the one
// skill it has.
TEST_F(StoryDuelTest, ADoublePressPlaysOneRound) {
  Ref<StorySimpleGuessView> view =
      Open<StorySimpleGuessView>(kDuelScene, DuelRow("[1,2,3]", "[7]", 10000));
  ASSERT_TRUE(view);
  std::array<StorySkill, 3> shown = view->attackShowSkills;
  for (const auto& skill : shown) ASSERT_TRUE(skill);
  EXPECT_TRUE(view->defendShowSkills[0]);
  EXPECT_FALSE(view->defendShowSkills[1]);
  Tap(StoryDuelView::AttackerSlot);
  Tap(StoryDuelView::AttackerSlot);
  view->_OnFunction(StoryDuelView::LastSlotKey);
  EXPECT_EQ(view->attackSkill, shown[0]);
  EXPECT_EQ(view->defendSkill->SkillId(), 7);
  StepFrames(240);
  EXPECT_EQ(Screens().GotoTexts(), std::vector<std::string>{"fail"}) << "a legend skill wins";
  EXPECT_EQ(Reported(), std::vector<int32_t>{kStoryId});
}

// With no time to choose, a skill is picked for the player on the first frames; a side without
// skills loses without a crash.
TEST_F(StoryDuelTest, NoTimeLeftPicksASkillAndNoSkillsLoses) {
  Ref<StorySimpleGuessView> view =
      Open<StorySimpleGuessView>(kDuelScene, DuelRow("[7]", "[1,2]", 0));
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->selectSkill);
  StepFrames(300);
  EXPECT_EQ(Screens().GotoTexts(), std::vector<std::string>{"win"}) << "its one skill was played";
  EXPECT_FALSE(view) << "closed as it went on";

  Open<StorySimpleGuessView>(kDuelScene, DuelRow("[]", "[1]", 0));
  StepFrames(60);
  EXPECT_EQ(Screens().GotoTexts().back(), "fail");
}

}  // namespace
}  // namespace vt::campaign
