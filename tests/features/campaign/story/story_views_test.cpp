#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/services/app_services.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/services/vt_services.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/campaign/story/story_dice_view.h"
#include "features/campaign/story/story_duel_view.h"
#include "features/campaign/story/story_simple_view.h"
#include "features/campaign/story/story_wild_guess_view.h"
#include "net/request_factory.h"
#include "protocol/config/general_tables.h"
#include "protocol/config/story.h"
#include "protocol/message_ids.h"
#include "protocol/session/function_notice.h"
#include "state/embattle_mgr.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/toolkit/controls/ui_empty_state.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::campaign {
namespace {

using messages::OprationRequest;
using messages::RequestId;

constexpr int kStoryScene = 69401;
constexpr int kDiceScene = 69402;
constexpr int kDuelScene = 69403;
constexpr int kWildScene = 69404;
constexpr int kSelectorScene = 69405;
constexpr int32_t kStoryId = 5001;
constexpr int8_t kSavePoint = 13;

// Save points leave as the client sends them.
class NetSender final : public app::IRequestSender {
 public:
  void SendOprationRequest(int8_t reqType, int32_t operationId, int32_t id, int32_t generalId,
                           bool isSuccess) override {
    net::RequestFactory::SendOprationRequest(reqType, operationId, id, generalId, isSuccess);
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
    StoryGeneralSelectorView::Describe(Scene().Registry());
    StoryWildGuessView::Describe(Scene().Registry());
    core::VTServices::Instance()->Register<app::IRequestSender>(MakePtr<NetSender>());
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
    // The outcome reads in words: the one that came true shows, the other stays hidden.
    const bool won = c.follows == "win";
    for (int outcome : {static_cast<int>(StoryDiceView::SuccessAnim),
                        static_cast<int>(StoryDiceView::FailureAnim)}) {
      Ref<ui::UIWidget> words = view->RefData()->GetEngineElement<ui::UIWidget>(outcome);
      ASSERT_TRUE(words) << outcome;
      const bool shown = won == (outcome == StoryDiceView::SuccessAnim);
      EXPECT_NEAR(words->alpha(), shown ? 1.0f : 0.0f, 0.01f) << c.threshold << "/" << outcome;
    }
    EXPECT_EQ(Screens().GotoTexts().size(), before) << "waits for Continue";
    Tap(StoryDiceView::ContinueButton);
    ASSERT_EQ(Screens().GotoTexts().size(), before + 1);
    EXPECT_EQ(Screens().GotoTexts().back(), c.follows);
  }
}

// Each die turns by the clip of the face it was thrown ("Animation - TouZi - 3 - {0}" for the
// first, "- 4 -" for the second) and lands upright on that face.
TEST_F(StoryViewsTest, EachDieRollsByTheClipOfItsFaceAndLandsOnIt) {
  auto row = StoryRow(kDiceScene);
  row->SetExtraId(7);
  Ref<StoryDiceView> view = Open<StoryDiceView>(kDiceScene, row);
  ASSERT_TRUE(view);
  struct Die {
    int element;
    const char* clips;
  };
  std::vector<std::string> faces;
  for (const Die& die : {Die{StoryDiceView::FirstDie, StoryDiceView::kFirstClip},
                         Die{StoryDiceView::SecondDie, StoryDiceView::kSecondClip}}) {
    Ref<engine::SceneObject> object = view->RefData()->GetEngineElementSceneObject(die.element);
    ASSERT_TRUE(object);
    Ref<engine::Animator> animator = object->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator) << die.element;
    const std::string state(animator->CurrentState().name);
    const std::string prefix = Format(die.clips, "");
    ASSERT_EQ(state.rfind(prefix, 0), 0u) << state;
    faces.push_back(state.substr(prefix.size()));
    StepFrames(10);
    EXPECT_GT(std::abs(object->GetTransform().LocalEulerAngles().z), 1.0f) << "turning";
  }
  StepFrames(180);
  for (int element :
       {static_cast<int>(StoryDiceView::FirstDie), static_cast<int>(StoryDiceView::SecondDie)}) {
    Ref<engine::SceneObject> object = view->RefData()->GetEngineElementSceneObject(element);
    const std::string& face = faces[element == StoryDiceView::FirstDie ? 0 : 1];
    EXPECT_EQ(object->GetComponent<ui::UISprite>()->spriteName(), "story_die_" + face);
    EXPECT_NEAR(object->GetTransform().LocalEulerAngles().z, 0.0f, 0.5f) << "upright";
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

// A story without a picture element shows the player's general of its row on a half-body card
// (4), a group (10) types the line in, and a choice shows its own general's card, a click on which
// chooses it.
TEST_F(StoryViewsTest, TheRowAndItsChoicesShowTheirGeneralsOnCards) {
  auto components = MakePtr<vt::testing::PackedComponents>(Scene());
  vt::testing::PackedComponents::Install(components);
  auto general = [](int32_t id, const std::string& name) {
    auto record = MakePtr<messages::VTQ_GeneralResponse>();
    record->SetGeneral_id(id);
    record->SetName(name);
    record->SetGeneral_fighting_capacity_long(4750);
    return record;
  };
  state::GeneralMgr::Instance()->Update(general(190002, "Guan Yu"));
  state::GeneralMgr::Instance()->Update(general(190003, "Zhang Fei"));
  auto view = RefCast<StorySimpleView>(
      OpenTemplate(kStoryScene, vt::testing::PackedTemplate(kStoryScene), Row(kStoryScene)));
  ASSERT_TRUE(view);
  Ref<core::IVTRefData> table = view->RefData();
  table->RemoveElement(StorySimpleView::HalfImageTexture);
  Ref<engine::SceneObject> mount = Scene().CreateObject("card mount");
  mount->GetTransform().SetParent(&view->Object().GetTransform(), false);
  table->SetElement(StorySimpleView::GeneralCardParent, engine::Value(mount));
  Ref<engine::SceneObject> typing = Scene().CreateObject("typing");
  typing->GetTransform().SetParent(&view->Object().GetTransform(), false);
  Ref<ui::nTweenGroup> group = typing->AddComponent<ui::nTweenGroup>();
  ui::nTweener step;
  step.nStyle = ui::nTweenStyle::Label;
  step.target = table->GetEngineElementSceneObject(StorySimpleView::MessageLabel);
  group->tweens.push_back(step);
  table->SetElement(StorySimpleView::TypingGroup, engine::Value(Ref<engine::Component>(group)));
  // The choice template carries a mount for its general's card; its copies carry theirs.
  Ref<core::IVTRefData> choice = table->GetEngineElementSceneObject(StorySimpleView::OptionTemplate)
                                     ->GetComponent<ui::VTRefData>();
  Ref<engine::SceneObject> choiceMount = Scene().CreateObject("choice card");
  choiceMount->GetTransform().SetParent(
      &table->GetEngineElementSceneObject(StorySimpleView::OptionTemplate)->GetTransform(), false);
  choice->SetElement(StoryOptionItemView::GeneralCardParent, engine::Value(choiceMount));

  auto row = StoryRow(kStoryScene);
  row->SetExtraId(190002);
  row->Options()[1]->SetExtraId(190003);
  view->SetTBase(row);
  StepFrames(4);

  ASSERT_TRUE(view->generalCard);
  ASSERT_TRUE(view->generalCard->VTThriftData());
  EXPECT_EQ(view->generalCard->VTThriftData()->Name().Str(), "Guan Yu");
  EXPECT_EQ(group->tweens[0].tweener.text, "The gate is shut.");
  ASSERT_EQ(view->optionItems.size(), 2u);
  Ref<ui::VTGeneralHalfImageItem> card = view->optionItems[1]->generalCard;
  ASSERT_TRUE(card);
  ASSERT_TRUE(card->VTThriftData());
  EXPECT_EQ(card->VTThriftData()->Name().Str(), "Zhang Fei");
  // The card is as tall as its face: the fight power stays off it, whatever the general's.
  Ref<engine::SceneObject> fight =
      card->RefData()->GetEngineElementSceneObject(ui::VTGeneralAbstractItem::FightLabel);
  EXPECT_FALSE(card->IsVisible(ui::VTGeneralAbstractItem::FightLabel));
  if (fight) EXPECT_FALSE(fight->ActiveSelf());
  EXPECT_FALSE(view->optionItems[0]->generalCard->Object().ActiveSelf()) << "no general: no card";
  view->optionItems[1]->OnClickGeneralItem(card);
  EXPECT_EQ(Screens().GotoTexts(), std::vector<std::string>{"win"});
  vt::testing::PackedComponents::Uninstall();
}

TEST(StoryDuelSettings, ReadWholeNumbersInRangeAndLeaveOutTheRest) {
  using Guess = StorySimpleGuessView::SimpleGuessData;
  const Guess read =
      Guess::Parse(R"({"AtkId":3001,"AtkSkills":[11,"12",1.5,-2147483648],"DefendfId":3002,)"
                   R"("DefendSkills":[21],"CDTime":5000})");
  EXPECT_EQ(read.AtkId, 3001);
  EXPECT_EQ(read.AtkSkills, (std::vector<int32_t>{11, -2147483648}));
  EXPECT_EQ(read.DefendfId, 3002);
  EXPECT_EQ(read.DefendSkills, std::vector<int32_t>{21});
  EXPECT_EQ(read.CDTime, 5000);
  // Beyond the integer range a number would wrap to another general, skill or time.
  const Guess beyond = Guess::Parse(
      R"({"AtkId":4294970297,"AtkSkills":[7,-6147483648,2147483648],"CDTime":-2147483649})");
  EXPECT_EQ(beyond.AtkId, 0);
  EXPECT_EQ(beyond.AtkSkills, std::vector<int32_t>{7});
  EXPECT_EQ(beyond.CDTime, 0);
  EXPECT_EQ(Guess::Parse("not json").AtkId, 0);
}

// The wild guess's skill filter: a number beyond the integer range would wrap into another
// skill's id (4294967307 into 11) and let that skill into the duel.
TEST(StoryWildGuessSettings, ReadSkillIdsInRangeAndLeaveOutTheRest) {
  auto ids = [](const List<int32_t>& list) {
    return list ? std::vector<int32_t>(list.begin(), list.end()) : std::vector<int32_t>{};
  };
  EXPECT_FALSE(StoryWildGuessView::ReadSkillFilter(""));
  EXPECT_EQ(ids(StoryWildGuessView::ReadSkillFilter(
                R"([11, 4294967307, -2147483648, -2147483649, 2147483647, "12", 1.5])")),
            (std::vector<int32_t>{11, -2147483648, 2147483647}));
  const List<int32_t> notAnArray = StoryWildGuessView::ReadSkillFilter("{\"a\":1}");
  ASSERT_TRUE(notAnArray);
  EXPECT_TRUE(notAnArray.Empty());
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

// The automatic pick's marker hops from slot to slot: between two frames it is on its way, not
// only ever on a slot.
TEST_F(StoryDuelTest, ThePickMarkerHopsBetweenTheSlots) {
  Ref<StorySimpleGuessView> view =
      Open<StorySimpleGuessView>(kDuelScene, DuelRow("[1,2,3]", "[7]", 0));
  ASSERT_TRUE(view);
  Ref<core::IVTRefData> table = view->RefData();
  engine::Transform* marker = table->GetEngineElementTransform(StorySimpleGuessView::PickMarker);
  ASSERT_NE(marker, nullptr);
  std::vector<double> slots;
  slots.reserve(3);
  for (int k = 0; k < 3; ++k) {
    slots.push_back(
        table->GetEngineElementTransform(StoryDuelView::AttackerSlot + k)->Position().x);
  }
  bool between = false;
  for (int frame = 0; frame < 30 && !between; ++frame) {
    Step(0.02);
    const double x = marker->Position().x;
    between = std::none_of(slots.begin(), slots.end(),
                           [x](double slot) { return std::abs(slot - x) < 1e-3; });
  }
  EXPECT_TRUE(between);
}

// The three-round duel and the choice of a general. Skill 7 is a legend; 8 is the attacker's own
// story skill and 9 the rival's; 1 to 3 are plain skills of one kind, stronger by number.
class StoryWildGuessTest : public StoryDuelTest {
 protected:
  static constexpr int32_t kOwnId = 190002;
  static constexpr int32_t kRivalId = 190007;

  StoryWildGuessTest() {
    data::StoryGeneralSkillItemList skills;
    auto rows = Map<int32_t, Ptr<data::StoryGeneralSkillItem>>::Make();
    for (const auto& skill : {Skill(1, 1, 1), Skill(2, 1, 2), Skill(3, 1, 3), Skill(7, 4, 5),
                              Skill(8, 2, 1), Skill(9, 2, 1)}) {
      rows.Set(skill->SkillId(), skill);
    }
    skills.SetItems(rows);
    tables->Put("StoryGeneralSkillItemList", skills);
    auto infos = Map<int32_t, Ptr<data::GeneralInfoItem>>::Make();
    for (auto [id, skill] : {std::pair{kOwnId, 8}, std::pair{kRivalId, 9}, std::pair{190003, 0}}) {
      auto info = MakePtr<data::GeneralInfoItem>(id);
      info->SetStorySkillId(skill);
      infos.Set(id, info);
    }
    tables->Put("GeneralInfoItemList", data::GeneralInfoItemList(infos));
  }
  static Ptr<messages::VTQ_GeneralResponse> General(int32_t id, const std::string& name) {
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetGeneral_id(id);
    general->SetName(name);
    return general;
  }
  // A duel row: `filter` is the skill filter (empty for none), the rival is the JSON record.
  Ptr<data::StoryItem> WildRow(const std::string& filter, int32_t rival = kRivalId) {
    auto row = StoryRow(kWildScene);
    row->SetMessage(filter);
    row->SetExtraMessage(
        R"({"general_id":)" + std::to_string(rival) +
        R"(,"general_instance_id":0,"name":"Lu Bu","general_intro":"The flying general."})");
    return row;
  }
  Ref<StoryWildGuessView> Duel(const std::string& filter, int32_t general = kOwnId,
                               int32_t rival = kRivalId, bool closeAtOnce = true) {
    Ref<StoryWildGuessView> view = Open<StoryWildGuessView>(
        kWildScene, WildRow(filter, rival), {{StorySimpleView::CloseAtOnceFlag, closeAtOnce}});
    if (view) view->StartDuel(General(general, "Guan Yu"));
    return view;
  }
  // Plays the first filled slot, then lets the clash end.
  void PlayRound(StoryWildGuessView& view) {
    for (int k = 0; k < StoryDuelView::kSlots; ++k) {
      if (!view.attackShowSkills[static_cast<size_t>(k)]) continue;
      view._OnFunction(StoryDuelView::FirstSlotKey + k);
      break;
    }
    StepFrames(120);
  }
  static std::vector<int32_t> Ids(const StorySkills& skills) {
    std::vector<int32_t> ids;
    for (const auto& skill : skills) ids.push_back(skill ? skill->SkillId() : 0);
    return ids;
  }
};

// After a round only the two played cells take new skills; the others keep theirs, and a new
// one avoids what the side still shows unless the draw falls back to the list's first skill.
TEST_F(StoryWildGuessTest, TheShuffleRefillsOnlyTheEmptiedCells) {
  for (uint64_t seed : {1u, 2u, 3u, 5u, 8u, 13u}) {
    app::Utils::SeedRandom(seed);
    Ref<StoryWildGuessView> view = Duel("[1,2,3]", kOwnId, 190003);
    ASSERT_TRUE(view);
    const auto before = view->attackShowSkills;
    for (const auto& skill : before) ASSERT_TRUE(skill);
    view->_OnFunction(StoryDuelView::FirstSlotKey + 1);
    StepFrames(120);
    ASSERT_EQ(view->round, 1);
    EXPECT_EQ(view->attackShowSkills[0], before[0]) << "seed " << seed;
    EXPECT_EQ(view->attackShowSkills[2], before[2]) << "seed " << seed;
    const StorySkill& refilled = view->attackShowSkills[1];
    ASSERT_TRUE(refilled);
    const bool fresh = refilled != before[0] && refilled != before[2];
    EXPECT_TRUE(fresh || refilled == view->attackSkills[0]) << "seed " << seed;
  }
}

// Key presses during a clash, the same or another slot, play nothing more: one round is played.
TEST_F(StoryWildGuessTest, KeysWaitForTheClash) {
  Ref<StoryWildGuessView> view = Duel("[1,2,3]");
  ASSERT_TRUE(view);
  view->_OnFunction(StoryDuelView::FirstSlotKey);
  view->_OnFunction(StoryDuelView::FirstSlotKey);
  view->_OnFunction(StoryDuelView::LastSlotKey);
  StepFrames(120);
  EXPECT_EQ(view->round, 1);
  EXPECT_EQ(view->attackResultSkills.Count() + view->defendResultSkills.Count() -
                (CompareSkill(view->attackSkill, view->defendSkill) == 0 ? 1 : 0),
            1);
  EXPECT_TRUE(Screens().GotoTexts().empty());
}

// An empty filter leaves each side its own story skill, shown in all three cells every round.
// A rival without one has no skill to draw: each round goes to the player, the duel is won.
// A player without one loses at once.
TEST_F(StoryWildGuessTest, OneSkillFillsEverySlotAndNoSkillsDoNotCrash) {
  Ref<StoryWildGuessView> view = Duel("[]", kOwnId, 190003);
  ASSERT_TRUE(view);
  EXPECT_EQ(Ids(view->attackSkills), std::vector<int32_t>{8});
  for (int round = 0; round < StoryDuelView::MaxRound; ++round) {
    for (const auto& skill : view->attackShowSkills) ASSERT_TRUE(skill && skill->SkillId() == 8);
    for (const auto& skill : view->defendShowSkills) EXPECT_FALSE(skill);
    PlayRound(*view);
  }
  StepFrames(120);
  EXPECT_EQ(Screens().GotoTexts(), std::vector<std::string>{"win"});
  EXPECT_EQ(Reported(), std::vector<int32_t>{kStoryId});

  Duel("[]", 190003, kRivalId);
  StepFrames(120);
  EXPECT_EQ(Screens().GotoTexts().back(), "fail");
}

// Each side's well of rounds taken says so while it holds none, and stops once that side takes
// one: a rival without a skill loses the first round, so only the player's well fills.
TEST_F(StoryWildGuessTest, AWellOfRoundsTakenSaysSoWhileItIsEmpty) {
  Ref<StoryWildGuessView> view = Duel("[]", kOwnId, 190003, false);
  ASSERT_TRUE(view);
  std::vector<Ref<ui::UIEmptyState>> wells;
  for (const Ref<ui::UIEmptyState>& well :
       view->Object().GetComponentsInChildren<ui::UIEmptyState>(true)) {
    Ref<ui::UILabel> words = well->label ? well->label->GetComponent<ui::UILabel>() : nullptr;
    if (words && words->text() == "No round taken yet") wells.push_back(well);
  }
  ASSERT_EQ(wells.size(), 2u) << "the player's well, then the rival's";
  for (const auto& well : wells) EXPECT_TRUE(well->label->ActiveSelf());
  PlayRound(*view);
  ASSERT_EQ(view->attackResultSkills.Count(), 1);
  StepFrames(2);
  EXPECT_FALSE(wells[0]->label->ActiveSelf());
  EXPECT_TRUE(wells[1]->label->ActiveSelf());
}

// Three draws: both sides keep three skills, the balance never moves and the duel is lost.
TEST_F(StoryWildGuessTest, ThreeDrawsLose) {
  Ref<StoryWildGuessView> view = Duel("[]", kOwnId, kRivalId, false);
  ASSERT_TRUE(view);
  for (int round = 0; round < StoryDuelView::MaxRound; ++round) PlayRound(*view);
  EXPECT_EQ(Ids(view->attackResultSkills), (std::vector<int32_t>{8, 8, 8}));
  EXPECT_EQ(Ids(view->defendResultSkills), (std::vector<int32_t>{9, 9, 9}));
  EXPECT_EQ(view->rotationAnimId, 0);
  StepFrames(120);
  EXPECT_EQ(Screens().GotoTexts(), std::vector<std::string>{"fail"});
}

// The balance's steps: player, rival, player goes 0, 20, 0, 20; it goes back the way it came
// and stays at either end.
TEST(StoryWildGuessBalance, StepsFollowWhoGained) {
  struct Case {
    int32_t state;
    bool attacker;
    int32_t anim;
    bool backward;
    int32_t next;
  };
  for (const Case& c : std::vector<Case>{{0, true, 20, false, 20},
                                         {20, false, 20, true, 0},
                                         {20, true, 21, false, 21},
                                         {21, false, 21, true, 20},
                                         {0, false, 23, false, 23},
                                         {23, true, 23, true, 0},
                                         {24, false, 25, false, 25},
                                         {22, true, 0, false, 22}}) {
    auto step = StoryWildGuessView::Balance(c.state, c.attacker);
    EXPECT_EQ(step.anim, c.anim) << c.state;
    EXPECT_EQ(step.backward, c.backward) << c.state;
    EXPECT_EQ(step.next, c.next) << c.state;
  }
}

// The selector offers the first PVE team in its order, leaving out ids the player lacks, and
// goes on by the success link whichever general is picked.
TEST_F(StoryWildGuessTest, TheSelectorOffersTheTeamAndAnyPickSucceeds) {
  state::GeneralMgr::Instance()->Update(General(190003, "Zhang Fei"));
  state::GeneralMgr::Instance()->Update(General(kOwnId, "Guan Yu"));
  state::EmbattleMgr::Instance()->UpdateEmbattleTemp(
      messages::EmbattleType::PVE, Map<int32_t, int32_t>{{1, 190003}, {2, 4242}, {3, kOwnId}},
      nullptr, nullptr, nullptr);
  std::vector<int32_t> offered;
  for (const auto& general : StoryGeneralSelectorPanel::Generals())
    offered.push_back(general->General_id());
  EXPECT_EQ(offered, (std::vector<int32_t>{190003, kOwnId}));

  Ref<StoryGeneralSelectorView> view =
      Open<StoryGeneralSelectorView>(kSelectorScene, StoryRow(kSelectorScene));
  ASSERT_TRUE(view);
  auto panel =
      view->RefData()->GetEngineElement<StoryGeneralSelectorPanel>(StoryGeneralSelectorView::Panel);
  ASSERT_TRUE(panel);
  ASSERT_EQ(panel->items.size(), 2u);
  ASSERT_TRUE(panel->items[1]->OnSelect);
  panel->items[1]->OnSelect(panel->items[1]->VTThriftData());
  StepFrames(10);
  EXPECT_EQ(Screens().GotoTexts(), std::vector<std::string>{"win"});
}

}  // namespace
}  // namespace vt::campaign
