/*
 * Drives the skill page of a general, loaded under a bare host screen, and checks what its cells
 * show and which upgrade requests they send. A test gives the page a general and an amount of
 * money, presses a cell's button for a number of frames, then reads the labels, the hints and the
 * requests. While the button is held the cell buys levels locally, and it asks the server once for
 * the total; a pushed answer sets the cell to the server's level. The last test runs the buying
 * rule by itself, without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/actors_install.h"
#include "app/loader/load_under.h"
#include "app/managers/skill_desc_manager.h"
#include "engine/scene/scene_object.h"
#include "features/generals/pages/pages_install.h"
#include "features/generals/pages/skill/vt_general_skill_page_comp.h"
#include "features/generals/pages/skill/vtq_general_skill_item.h"
#include "features/generals/pages/skill_rules.h"
#include "protocol/general/general.h"
#include "protocol/general/skill.h"
#include "protocol/item/resource.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::generals {
namespace {

using messages::VTQ_GeneralResponse;
using messages::VTQ_GeneralSkillAllResponse;
using messages::VTQ_GeneralSkillRequest;
using messages::VTQ_GeneralSkillResponse;
using Cell = VTQGeneralSkillItem;

constexpr int kHostScene = 160002;
constexpr int kMount = 1;
constexpr int32_t kZhaoYun = 190001;

// An empty screen that merely gives the page a node to hang under.
class HostView : public ui::VTSceneViewerNoneResponse {};

// An active skill carries a cost list and an inactive one has none. The 100 in it is not the price
// that the held presses are measured against: those follow the cost table filled in SetUp, where
// level 5 costs 500.
Ptr<VTQ_GeneralSkillResponse> Skill(int32_t id, const char* name, int32_t level, bool active) {
  auto skill = MakePtr<VTQ_GeneralSkillResponse>();
  skill->SetSkill_id(id);
  skill->SetSkill_name(name);
  skill->SetSkill_level(level);
  skill->SetSkill_type(0);
  skill->SetSkill_icon(153);
  skill->SetGeneral_id(kZhaoYun);
  skill->SetDesc("Deals 120% attack damage.");
  skill->SetIsActivation(active);
  if (active) {
    auto money = MakePtr<messages::VTQ_ResourceResponse>(int8_t{1});
    money->SetResource("Money");
    money->SetNum(100);
    skill->SetUpgradeResource(List<Ptr<messages::VTQ_ResourceResponse>>{money});
  }
  return skill;
}

// The general is always trait 4 with three stars, so tests on requirements vary the level and the
// skills' own demands.
Ptr<VTQ_GeneralResponse> General(int16_t level, List<Ptr<VTQ_GeneralSkillResponse>> skills) {
  auto zhao = MakePtr<VTQ_GeneralResponse>();
  zhao->SetGeneral_id(kZhaoYun);
  zhao->SetName("Zhao Yun");
  zhao->SetState(0);
  zhao->SetLevel(level);
  zhao->SetStar_lvl(3);
  zhao->SetTrait(4);
  zhao->SetListResponse(std::move(skills));
  return zhao;
}

class SkillPageTest : public vt::testing::FeatureTest {
 protected:
  SkillPageTest() {
    InstallPages(Scene().Registry());
    // The sparks of a level gained are an interface particle.
    actors::ActorsInstall::InstallComponents(Scene().Registry());
  }
  // Texts and costs are in place before the page is loaded, so its cells find them when they fill
  // their labels.
  void SetUp() override {
    vt::testing::PackedComponents::Install(packed);
    SetStringDict(Cell::kButtonTexts,
                  {{1, "Not owned"}, {2, "Activate"}, {3, "Upgrade"}, {4, "Top level"}});
    SetText(Cell::kPastGeneralLevelText, "A skill cannot rise above its general's level.");
    SetText(Cell::kTraitRequirementText, "Needs a [{0}]{1}[-] general");
    SetText(Cell::kStarRequirementText, "Needs {0} stars");
    SetText(Cell::kLevelRequirementText, "Needs general level {0}");
    SetStringDict(Cell::kTraitNames, {{5, "Orange"}});
    SetStringDict(Cell::kTraitColours, {{5, "FF8C00"}});
    // Each level costs 100 more than the one before: 100 from level 1, 500 from level 5.
    Map<int32_t, int32_t> costs = Map<int32_t, int32_t>::Make();
    // The table reaches level 40, the highest general level used here, so a press never asks for a
    // price that is missing.
    for (int32_t level = 1; level <= 40; ++level) costs.Set(level, level * 100);
    SetI32Dict(app::SkillDescManager::kCostDict, costs);
    host = OpenScreen<HostView>(kHostScene, [](vt::testing::ScreenBuilder& b) { b.Node(kMount); });
    // The page arrives through the callback. The step after it gives the load a frame to finish
    // before the page is asserted.
    app::LoadUnder<VTGeneralSkillPageComp>(
        160002000, *host->RefData()->GetEngineElementTransform(kMount),
        Bind(&*host, [this](Ref<VTGeneralSkillPageComp> loaded) { page = loaded; }));
    Step();
    ASSERT_TRUE(page);
  }
  void TearDown() override { vt::testing::PackedComponents::Uninstall(); }

  // Money is set before the general, so the cells are filled with the right amount already known.
  // Amounts must fit in 32 bits, as they are narrowed here.
  void Show(const Ptr<VTQ_GeneralResponse>& general, int64_t money) {
    SetAttribute(messages::PlayerAttribute::money, static_cast<int32_t>(money));
    page->SetGeneral(general);
    Step();
    // A failed assertion leaves this helper but not the test that called it.
    ASSERT_EQ(page->items.size(), general->ListResponse().Count());
  }
  Cell& CellAt(size_t i) { return *page->items.at(i); }
  // A label without text reads as an empty string, so callers can compare without a null check.
  std::string Text(Cell& cell, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*cell.RefData(), id);
    return text ? *text : std::string();
  }
  // Looks at the whole chain of parents, so a button under a hidden node counts as hidden.
  bool Shown(Cell& cell, int id) {
    return cell.RefData()->GetEngineElementSceneObject(id)->ActiveInHierarchy();
  }
  // Holds the cell's button down for `frames` frames, then lets go.
  void Hold(Cell& cell, int frames) {
    Ref<engine::SceneObject> button =
        cell.RefData()->GetEngineElementSceneObject(Cell::ActionButton);
    // The press lands on the middle of the button as the camera sees it, so it takes the same path
    // as a player's touch.
    glm::vec2 at = vt::testing::ScreenMiddle(Camera(), *button->GetComponent<ui::UIWidget>());
    Player().Press(at.x, at.y);
    for (int i = 0; i < frames; ++i) Step();
    Player().Release(at.x, at.y);
    for (int i = 0; i < 60; ++i) Step();  // the shown level catches up
  }
  // Returns every skill request since the test began, oldest first, which is why looping tests
  // note the count beforehand. Each number is how many levels were asked for, not the level to
  // reach: going from 9 to 10 gives 1.
  std::vector<int32_t> LevelsAsked() {
    std::vector<int32_t> levels;
    for (const auto& r : Requests<VTQ_GeneralSkillRequest>(messages::RequestId::GeneralSkill)) {
      levels.push_back(r->Levels());
    }
    return levels;
  }

  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<HostView> host;
  Ref<VTGeneralSkillPageComp> page;
};

// Level 9 under a general of level 10 leaves room for one level, and money is ample. The press
// goes on long after that, yet one request and one hint are all that may come of it.
TEST_F(SkillPageTest, AHeldPressStopsAtTheGeneralsLevelAndAsksOnceForWhatItBought) {
  Show(General(10, {Skill(501, "Dragon Charge", 9, true)}), 1'000'000);
  Hold(CellAt(0), 90);
  EXPECT_EQ(LevelsAsked(), std::vector<int32_t>{1});
  EXPECT_EQ(Requests<VTQ_GeneralSkillRequest>(messages::RequestId::GeneralSkill)[0]->Skill_id(),
            501);
  EXPECT_EQ(Text(CellAt(0), Cell::LevelLabel), "10");
  EXPECT_EQ(hints, std::vector<std::string>{"A skill cannot rise above its general's level."});
}

// The money must be spent at rising prices: 1100 buys two levels (500 + 600), 1799 still two, 1800
// three (+ 700) and 2600 four (+ 800). Pricing by the level on the label, which trails behind the
// purchases, would buy too many.
TEST_F(SkillPageTest, EachBoughtLevelCostsItsOwnPriceWhileTheShownLevelLags) {
  struct Case {
    int64_t money;
    int32_t levels;
  };
  // From level 5 the levels cost 500, 600, 700, 800...
  for (const Case& c : {Case{500, 1}, Case{1100, 2}, Case{1799, 2}, Case{1800, 3}, Case{2600, 4}}) {
    Show(General(30, {Skill(501, "Dragon Charge", 5, true)}), c.money);
    const size_t before = LevelsAsked().size();
    Hold(CellAt(0), 120);
    std::vector<int32_t> asked = LevelsAsked();
    ASSERT_EQ(asked.size(), before + 1) << c.money;
    EXPECT_EQ(asked.back(), c.levels) << c.money;
    EXPECT_TRUE(hints.empty()) << "money, not the level, stopped the press";
    // The server's answer puts the cell back on its level for the next round.
    auto answer = MakePtr<VTQ_GeneralSkillAllResponse>(int8_t{3});
    // This answer carries a list of skills. Without it the next round would start from the levels
    // bought in this one.
    answer->SetListResponse({Skill(501, "Dragon Charge", 5, true)});
    Push(messages::ResponseId::GeneralSkillAll, answer);
  }
}

// Two frames are enough for the press to count and too few for it to repeat.
TEST_F(SkillPageTest, AShortPressBuysOneLevel) {
  Show(General(30, {Skill(501, "Dragon Charge", 5, true)}), 1'000'000);
  Hold(CellAt(0), 2);
  EXPECT_EQ(LevelsAsked(), std::vector<int32_t>{1});
}

// Each case ends a running press by a different route while the finger is still down. The levels
// bought so far must be asked for exactly once, and the later release must not send them again.
TEST_F(SkillPageTest, AHeldPressStoppedByAHookOrByClosingThePageAsksOnceForWhatItShowed) {
  using Stop = void (*)(Cell&);
  struct Case {
    const char* name;
    Stop stop;
  };
  const Case cases[] = {
      {"OnPressRelease", [](Cell& c) { c.OnPressRelease(); }},
      {"StopClick", [](Cell& c) { c.StopClick(); }},
      {"UpgradeSkillFail", [](Cell& c) { c.UpgradeSkillFail(); }},
      {"FindMoney", [](Cell& c) { c.FindMoney(); }},
      // Closed now: a destruction left to the frame's end lets that frame's repeat buy more,
      // which the cell then rightly asks for too.
      {"the page closing",
       [](Cell& c) { c.Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&c.Object())); }},
  };
  for (const Case& c : cases) {
    Show(General(40, {Skill(501, "Dragon Charge", 5, true)}), 1'000'000);
    const size_t before = LevelsAsked().size();
    Ref<Cell> cell(&CellAt(0));
    Ref<engine::SceneObject> button =
        cell->RefData()->GetEngineElementSceneObject(Cell::ActionButton);
    glm::vec2 at = vt::testing::ScreenMiddle(Camera(), *button->GetComponent<ui::UIWidget>());
    Player().Press(at.x, at.y);
    for (int i = 0; i < 20; ++i) Step();
    // Makes sure that something was bought before the stop; otherwise the comparison below would
    // prove nothing.
    ASSERT_GT(cell->BoughtLevel(), 5) << c.name;
    const int32_t bought = cell->BoughtLevel() - 5;
    c.stop(*cell);
    for (int i = 0; i < 30; ++i) Step();  // still held: nothing more is bought
    Player().Release(at.x, at.y);
    for (int i = 0; i < 10; ++i) Step();
    std::vector<int32_t> asked = LevelsAsked();
    ASSERT_EQ(asked.size(), before + 1) << c.name;
    EXPECT_EQ(asked.back(), bought) << c.name;
    // The closing case has destroyed the cell, so its reference is empty by now and there is
    // nothing left to check or to set back.
    if (cell) {
      EXPECT_EQ(cell->BoughtLevel(), 5 + bought) << c.name;
      auto answer = MakePtr<VTQ_GeneralSkillAllResponse>(int8_t{3});
      answer->SetListResponse({Skill(501, "Dragon Charge", 5, true)});
      Push(messages::ResponseId::GeneralSkillAll, answer);
    }
  }
}

TEST_F(SkillPageTest, CellsShowWhatTheirSkillStillLacks) {
  // Builds an inactive skill with its demands; a zero means no demand of that kind.
  auto needs = [](int32_t id, int32_t trait, int32_t star, int32_t level) {
    Ptr<VTQ_GeneralSkillResponse> skill = Skill(id, "Iron Wall", 1, false);
    skill->SetRequiredTrait(trait);
    skill->SetRequiredStar(star);
    skill->SetRequiredLevel(level);
    return skill;
  };
  // Zhao Yun: trait 4, three stars, level 20.
  Show(General(20, {needs(1, 5, 0, 0), needs(2, 5, 5, 0), needs(3, 5, 0, 30), needs(4, 0, 3, 20),
                    Skill(5, "Thunder", 3, true)}),
       1000);
  // Trait 5 is looked up in both tables, giving the colour FF8C00 for {0} and the name Orange for
  // {1}.
  EXPECT_EQ(Text(CellAt(0), Cell::RequirementLabel), "Needs a [FF8C00]Orange[-] general");
  EXPECT_EQ(Text(CellAt(1), Cell::RequirementLabel), "Needs 5 stars")
      << "the trait is told once; the next cell tells what else it lacks";
  EXPECT_EQ(Text(CellAt(2), Cell::RequirementLabel), "Needs general level 30");
  // Three stars and level 20 are just what the general has, so meeting a demand exactly is enough
  // and no text is left to show.
  EXPECT_EQ(Text(CellAt(3), Cell::RequirementLabel), "");
  EXPECT_EQ(CellAt(3).state, Cell::ReadyToActivate);
  // The button is visible but disabled for all four, including the last, whose demands are met.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(
        CellAt(i).RefData()->GetEngineElement<ui::VTUIEventTrigger>(Cell::ActionButton)->State(),
        ui::VTUITriggerState::ShowButDisable);
  }
  EXPECT_EQ(CellAt(4).state, Cell::Raisable);
}

TEST_F(SkillPageTest, ASkillAtItsTopLevelOffersNoUpgradeEvenInACellThatCouldBefore) {
  Show(General(30, {Skill(501, "Dragon Charge", 5, true)}), 1'000'000);
  ASSERT_EQ(CellAt(0).state, Cell::Raisable);
  Ptr<VTQ_GeneralSkillResponse> top = Skill(501, "Dragon Charge", 30, true);
  // An empty cost list is what marks a skill as being at its top level.
  top->SetUpgradeResource({});
  // The data goes straight into the cell that was raisable a moment ago, so anything left from its
  // former state would show up below.
  CellAt(0).SetVTThriftData(top);
  Step();
  EXPECT_EQ(Text(CellAt(0), Cell::LevelLabel), "30");
  EXPECT_NE(CellAt(0).state, Cell::Raisable);
  Hold(CellAt(0), 30);
  EXPECT_TRUE(LevelsAsked().empty());
}

TEST_F(SkillPageTest, TheReadOnlyCopyHidesButtonsAndCostsButNotTheSkill) {
  // Set before the general is shown, so the choice has to hold for cells filled afterwards.
  page->ShowItemButton(false);
  Show(General(30, {Skill(501, "Dragon Charge", 5, true)}), 1000);
  EXPECT_FALSE(Shown(CellAt(0), Cell::ActionButton));
  EXPECT_FALSE(Shown(CellAt(0), Cell::CostMount));
  EXPECT_EQ(Text(CellAt(0), Cell::NameLabel), "Dragon Charge");
  EXPECT_EQ(Text(CellAt(0), Cell::LevelLabel), "5");
  EXPECT_EQ(Text(CellAt(0), Cell::DescLabel), "Deals 120% attack damage.");
}

TEST_F(SkillPageTest, AnswersChangeOnlyTheShownGeneralsSkillsTheyName) {
  Show(General(30, {Skill(501, "Dragon Charge", 5, true), Skill(502, "Iron Wall", 2, true)}), 0);
  auto answer = MakePtr<VTQ_GeneralSkillAllResponse>(int8_t{3});
  Ptr<VTQ_GeneralSkillResponse> raised = Skill(501, "Dragon Charge", 7, true);
  Ptr<VTQ_GeneralSkillResponse> otherGeneral = Skill(502, "Iron Wall", 9, true);
  // Same skill id, different general: matching by skill id alone would wrongly raise the second
  // cell to 9.
  otherGeneral->SetGeneral_id(kZhaoYun + 1);
  answer->SetListResponse({raised, otherGeneral});
  Push(messages::ResponseId::GeneralSkillAll, answer);
  EXPECT_EQ(Text(CellAt(0), Cell::LevelLabel), "7");
  EXPECT_EQ(Text(CellAt(1), Cell::LevelLabel), "2") << "another general's skill of the same id";

  auto single = MakePtr<VTQ_GeneralSkillAllResponse>(int8_t{1});
  // The other shape of the answer names one skill outside any list. It must change its own cell
  // and leave the first at 7.
  single->SetGeneralSkill(Skill(502, "Iron Wall", 3, true));
  Push(messages::ResponseId::GeneralSkillAll, single);
  EXPECT_EQ(Text(CellAt(1), Cell::LevelLabel), "3");
  EXPECT_EQ(Text(CellAt(0), Cell::LevelLabel), "7");
}

TEST(SkillRules, BuyingStopsAtTheCapTheWantedCountOrTheMoney) {
  // Same prices as in the page tests: level 5 costs 500, level 6 costs 600.
  auto costFrom = [](int32_t level) { return level * 100; };
  // The step is filled by position: present level, cap, money, price of the next level, levels
  // wanted. For {5, 30, 1800, 500, 5} the purchase runs 500 + 600 + 700, which is three levels and
  // no money left.
  struct Case {
    const char* what;
    HeldStep step;
    int32_t levels;
    int64_t money;
  };
  const std::vector<Case> cases = {
      {"the cap first", {9, 10, 10'000, 900, 5}, 1, 9'100},
      {"the wanted count", {5, 30, 10'000, 500, 2}, 2, 8'900},
      {"money for three", {5, 30, 1'800, 500, 5}, 3, 0},
      {"not even one", {5, 30, 499, 500, 5}, 0, 499},
      {"at the cap", {10, 10, 10'000, 1'000, 5}, 0, 10'000},
  };
  for (const Case& c : cases) {
    HeldPurchase bought = BuyLevels(c.step, costFrom);
    EXPECT_EQ(bought.levels, c.levels) << c.what;
    EXPECT_EQ(bought.money, c.money) << c.what;
    // The next price belongs to the level reached, also when nothing was bought: at the cap of 10
    // it stays 1000.
    EXPECT_EQ(bought.nextCost, costFrom(c.step.level + c.levels)) << c.what;
  }
}

}  // namespace
}  // namespace vt::generals
