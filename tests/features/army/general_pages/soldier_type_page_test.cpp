/*
 * Checks the soldier-category page of a general at two depths: its static rules on bare records,
 * and the loaded page through what it shows and sends. Chain, Category and Answer build the
 * server's record from the inside out. In the page tests the general is set first, then Show
 * pushes an Answer, and the cells, texts, sprites or recorded requests are read back. A second
 * fixture goes through the army's own install function and checks that the hub's page cache can
 * drop both army pages when memory is low.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/army/army_install.h"
#include "features/army/general_pages/vtq_soldier_type_page.h"
#include "protocol/general/general.h"
#include "protocol/general/skill.h"
#include "protocol/general/soldier_category.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/binding/vt_simple_signals.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/general_pages.h"
#include "ui/framework/components/generals/soldier_type_item.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::army {
namespace {

using messages::VTQ_GeneralCategoryAllResponse;
using messages::VTQ_GeneralCategoryEffectInfoResponse;
using messages::VTQ_GeneralCategoryRequest;
using messages::VTQ_GeneralCategoryResponse;
using Effects = List<Ptr<VTQ_GeneralCategoryEffectInfoResponse>>;
// The general set on the page, whose id an effect's request has to carry.
constexpr int32_t kGeneral = 190001;

// Effects of a category at the given (level, maximum) pairs, ids category * 10 + 1, 2, ...
Effects Chain(int32_t category, const std::vector<std::pair<int32_t, int32_t>>& levels) {
  auto list = Effects::Make();
  int32_t n = 0;
  for (const auto& [level, top] : levels) {
    auto effect = MakePtr<VTQ_GeneralCategoryEffectInfoResponse>();
    effect->SetCategory_id(category);
    // The increment happens here, so the name on the next line uses the same number: category 2's
    // second effect is id 22, "Effect 22". Ids stay distinct up to ten effects, as category 1's
    // eleventh would be 21.
    effect->SetCategory_effect_id(category * 10 + ++n);
    effect->SetCategory_effect_name("Effect " + std::to_string(category * 10 + n));
    effect->SetLevel(level);
    effect->SetMax_level(top);
    effect->SetIcon(4020401);
    list.Add(effect);
  }
  return list;
}

// State 1 marks the category in force and 0 one that is not. The effects are taken by value and
// moved into the record.
Ptr<VTQ_GeneralCategoryResponse> Category(int32_t id, int8_t state, Effects effects) {
  auto category = MakePtr<VTQ_GeneralCategoryResponse>();
  category->SetCategory_id(id);
  category->SetCategory_name(id == 1 ? "Tiger Guard" : "Wolf Riders");
  category->SetState(state);
  category->SetCategoryEffectInfoList(std::move(effects));
  return category;
}

Ptr<VTQ_GeneralCategoryAllResponse> Answer(Ptr<VTQ_GeneralCategoryResponse> first,
                                           Ptr<VTQ_GeneralCategoryResponse> second,
                                           int skills = 1) {
  auto answer = MakePtr<VTQ_GeneralCategoryAllResponse>();
  answer->SetRespType(VTQSoldierTypePage::FullState);
  answer->SetCategoryList({first, second});
  // Read back in the total-bonuses dialog: 7 as attack, 13 as troops, and 40 as an attribute
  // without a label of its own.
  answer->SetTotal_property({{7, 300}, {13, 900}, {40, 5}});
  auto list = List<Ptr<messages::VTQ_GeneralSkillResponse>>::Make();
  for (int i = 0; i < skills; ++i) {
    auto skill = MakePtr<messages::VTQ_GeneralSkillResponse>();
    skill->SetSkill_id(500 + i);
    skill->SetDesc("Charge " + std::to_string(i));
    // The first skill is active and later ones are not, so an answer with two skills holds one of
    // either kind.
    skill->SetIsActivation(i == 0);
    list.Add(skill);
  }
  answer->SetSkillList(list);
  return answer;
}

TEST(SoldierTypeRules, EffectsOpenInLearningOrder) {
  struct Case {
    std::vector<std::pair<int32_t, int32_t>> levels;
    std::vector<bool> open;
  };
  // A pair is (level, maximum) and level 0 means unlearned. An effect under way keeps the next one
  // shut: after 3/3 and 2/5 the third stays closed. Once those before it are at their maximum the
  // next opens, as after 3/3 and 5/5. The first of a chain is open even at 0, and an empty chain
  // gives an empty result.
  const Case cases[] = {
      {{{3, 3}, {2, 5}, {0, 5}}, {true, true, false}},
      {{{3, 3}, {5, 5}, {0, 5}}, {true, true, true}},
      {{{0, 3}, {0, 5}}, {true, false}},
      {{{2, 3}, {0, 5}}, {true, false}},
      // Nothing unlearned: the first below its top keeps the rest shut, else all are open.
      {{{1, 5}, {3, 3}, {2, 2}}, {true, false, false}},
      {{{5, 5}, {1, 3}, {2, 2}}, {true, true, true}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VTQSoldierTypePage::ActiveSoldier(Chain(1, c.levels)), c.open);
  }
}

// Effects are taken from the categories in turn. With one against three the result is 11, 21, and
// then the second chain's 22 and 23 follow on without gaps; a single category keeps its own order.
TEST(SoldierTypeRules, InterleavesEvenWhenTheSecondChainIsLonger) {
  auto ids = [](const Effects& list) {
    std::vector<int32_t> out;
    for (const auto& e : list) out.push_back(e->Category_effect_id());
    return out;
  };
  auto shortFirst = List<Ptr<VTQ_GeneralCategoryResponse>>{
      Category(1, 0, Chain(1, {{0, 1}})), Category(2, 0, Chain(2, {{0, 1}, {0, 1}, {0, 1}}))};
  EXPECT_EQ(ids(VTQSoldierTypePage::Interleave(shortFirst)),
            (std::vector<int32_t>{11, 21, 22, 23}));
  auto single = List<Ptr<VTQ_GeneralCategoryResponse>>{Category(1, 1, Chain(1, {{0, 1}, {0, 1}}))};
  EXPECT_EQ(ids(VTQSoldierTypePage::Interleave(single)), (std::vector<int32_t>{11, 12}));
}

// The page from the shipped content, under a holder as the detail hub places it.
class SoldierTypePageTest : public vt::testing::FeatureTest {
 protected:
  SoldierTypePageTest() {
    // Type registration and packed components come before LoadUnder, and the texts are set before
    // the page exists to read them.
    VTQSoldierTypePage::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(VTQSoldierTypePage::kActiveButtonText, "Switch category");
    SetText(VTQSoldierTypePage::kNoActiveButtonText, "Choose category");
    SetText(VTQCategoryAttrsViewer::kTitleText, "Bonuses of the {0}");
    SetText(VTQCategoryAttrsViewer::kActiveSkillText, "{0}");
    SetText(VTQCategoryAttrsViewer::kInactiveSkillText, "{0} (not yet)");
    SetText(ui::SoldierTypeItem::kLevelText, "{0}/{1}");
    Ref<engine::SceneObject> holder = Scene().CreateObject("holder");
    app::LoadUnder<VTQSoldierTypePage>(
        VTQSoldierTypePage::kComponentId, holder->GetTransform(),
        Unbound<void(Ref<VTQSoldierTypePage>)>([this](Ref<VTQSoldierTypePage> p) { page = p; }));
    Step();
    general->SetGeneral_id(kGeneral);
  }
  ~SoldierTypePageTest() override { vt::testing::PackedComponents::Uninstall(); }

  core::IVTRefData& Table() { return *page->RefData(); }
  void Show(const Ptr<VTQ_GeneralCategoryAllResponse>& answer) {
    Push(messages::ResponseId::GeneralCategoryAll, answer);
    Step();
  }
  std::vector<int8_t> Sent() {
    std::vector<int8_t> kinds;
    for (const auto& r : Requests<VTQ_GeneralCategoryRequest>(messages::RequestId::GeneralCategory))
      kinds.push_back(r->ReqType());
    return kinds;
  }
  // Guide numbers in the order of the page's cells, which is the interleaved order and not
  // category by category.
  std::vector<int32_t> Guides() {
    std::vector<int32_t> ids;
    for (const auto& item : page->Items()) ids.push_back(item->GuideId());
    return ids;
  }
  std::vector<bool> Open() {
    std::vector<bool> open;
    for (const auto& item : page->Items()) open.push_back(item->IsActive);
    return open;
  }
  // The sprite tells which look the switch button has: one for a category in force, another for
  // none chosen yet.
  std::string SwitchSprite() {
    return Table().GetEngineElement<ui::UISprite>(VTQSoldierTypePage::SwitchButton)->spriteName();
  }
  bool Shown(core::IVTRefData& t, int id) {
    return core::VTRefDataBaseExtension::GetVisible(t, id, true);
  }
  // Searches below the dialog's parent on each call, so it is null until the total-bonuses dialog
  // has been opened and loaded there.
  Ref<VTQCategoryAttrsViewer> Viewer() {
    return Table()
        .GetEngineElementSceneObject(VTQSoldierTypePage::DialogParent)
        ->GetComponentInChildren<VTQCategoryAttrsViewer>();
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<VTQSoldierTypePage> page;
  Ptr<messages::VTQ_GeneralResponse> general = MakePtr<messages::VTQ_GeneralResponse>();
};

// Guide numbers run through the first category and then the second, 1 to 3 and 4 to 6 above the
// base, while the cells alternate between the two. Read cell by cell that gives 1, 4, 2, 5, 3, 6.
TEST_F(SoldierTypePageTest, ChainsInterleaveWithGuideNumbersAndLastLinksHidden) {
  ASSERT_TRUE(page);
  page->SetGeneral(general);
  Show(Answer(Category(1, 0, Chain(1, {{0, 3}, {0, 3}, {0, 3}})),
              Category(2, 0, Chain(2, {{0, 3}, {0, 3}, {0, 3}}))));
  const int32_t base = ui::SoldierTypeItem::kGuideBase;
  EXPECT_EQ(Guides(),
            (std::vector<int32_t>{base + 1, base + 4, base + 2, base + 5, base + 3, base + 6}));
  std::vector<bool> linked;
  // A connector leads to the next effect of the same category, so the last effect of either chain,
  // here the fifth and sixth cells, has none.
  for (const auto& item : page->Items())
    linked.push_back(Shown(*item->RefData(), ui::SoldierTypeItem::Connector));
  EXPECT_EQ(linked, (std::vector<bool>{true, true, true, true, false, false}));
  // No category in force: the choose look, no marker, every effect shut.
  EXPECT_EQ(SwitchSprite(), VTQSoldierTypePage::kNoActiveButtonSprite);
  EXPECT_FALSE(Shown(Table(), VTQSoldierTypePage::ActiveMarker));
  EXPECT_EQ(Open(), std::vector<bool>(6, false));

  // A shorter answer numbers the surplus cells 0.
  Show(Answer(Category(1, 0, Chain(1, {{0, 3}})), Category(2, 0, Chain(2, {{0, 3}}))));
  // The six cells are kept when two effects arrive. The second category now starts at 2, straight
  // after the first one's single effect.
  EXPECT_EQ(Guides(), (std::vector<int32_t>{base + 1, base + 2, 0, 0, 0, 0}));
}

TEST_F(SoldierTypePageTest, TheActiveCategoryOpensItsEffectsAndScrollsToTheOneToRaise) {
  ASSERT_TRUE(page);
  page->SetGeneral(general);
  Show(Answer(Category(1, 0, Chain(1, {{1, 3}, {0, 3}, {0, 3}})),
              Category(2, 1, Chain(2, {{3, 3}, {2, 5}, {0, 5}}))));
  // The cells stand as 11, 21, 12, 22, 13, 23. Category 1 is not in force, so its cells are shut
  // even where a level is learned. In category 2, 21 is full at 3/3 and opens 22, whose 2/5 keeps
  // 23 shut.
  EXPECT_EQ(Open(), (std::vector<bool>{false, true, false, true, false, false}));
  ASSERT_TRUE(page->ScrolledTo());
  // Effect 22 is the open one still below its maximum, the next that can be raised.
  EXPECT_EQ(page->ScrolledTo()->InfoData->Category_effect_id(), 22);
  EXPECT_EQ(SwitchSprite(), VTQSoldierTypePage::kActiveButtonSprite);
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(Table(), VTQSoldierTypePage::ButtonLabel),
            "Switch category");
  EXPECT_TRUE(Shown(Table(), VTQSoldierTypePage::ActiveMarker));
  // The sign of x tells the marker's side: positive under the second category, negative under the
  // first.
  EXPECT_GT(
      core::VTRefDataBaseExtension::GetPosition(Table(), VTQSoldierTypePage::ActiveMarker, true).x,
      0);
  // Category 0 in force moves the marker to its side.
  Show(Answer(Category(1, 1, Chain(1, {{1, 3}, {0, 3}, {0, 3}})),
              Category(2, 0, Chain(2, {{3, 3}, {2, 5}, {0, 5}}))));
  EXPECT_LT(
      core::VTRefDataBaseExtension::GetPosition(Table(), VTQSoldierTypePage::ActiveMarker, true).x,
      0);
  // Effect 11 at 1/3 is the sole open cell now. The flags that category 2 had set must be cleared
  // by the new answer.
  EXPECT_EQ(Open(), (std::vector<bool>{true, false, false, false, false, false}));
}

// Effects that fit the view stay where they start under the marker: the one to raise is in sight
// already, and a view that fits cannot be dragged back from a band left above its first line.
TEST_F(SoldierTypePageTest, EffectsThatFitTheViewStartAtItsTop) {
  ASSERT_TRUE(page);
  page->SetGeneral(general);
  // The effect to raise is 11, at 1/5, which stands in the first line.
  Show(Answer(Category(1, 1, Chain(1, {{1, 5}, {0, 5}, {0, 1}})),
              Category(2, 0, Chain(2, {{0, 3}, {0, 5}, {0, 1}}))));
  ASSERT_TRUE(page->ScrolledTo());
  StepFrames(60);
  Ref<ui::UIPanel> view = Table().GetEngineElement<ui::UIPanel>(VTQSoldierTypePage::EffectScroll);
  ASSERT_TRUE(view);
  // The clip region holds its centre in x and y and its size in z and w, so the top edge is y plus
  // half of w.
  const glm::vec4 clip = view->finalClipRegion();
  // Measured relative to the panel's own transform, so that the cell's bounds and the clip region
  // are in the same space.
  const ui::Bounds first = ui::PralMath::CalculateRelativeWidgetBounds(
      &view->GetTransform(), &page->Items()[0]->GetTransform());
  // The tolerance leaves room for a small margin above the first cell, but not for a list scrolled
  // away from its top.
  EXPECT_NEAR(first.max().y, clip.y + clip.w * 0.5f, 16.0f);
}

TEST_F(SoldierTypePageTest, TapsAndReloadsSendTheCategoryRequests) {
  ASSERT_TRUE(page);
  page->SetGeneral(general);
  Show(Answer(Category(1, 1, Chain(1, {{1, 3}})), Category(2, 0, Chain(2, {{0, 3}}))));
  // Setting the general already on show still asks the server again, which is the second Load
  // expected below.
  page->SetGeneral(general);  // the same general again
  // The keys are passed to the handlers directly, as a tap on the cell and on the switch button
  // would send them.
  page->Items()[0]->_OnFunction(ui::SoldierTypeItem::EffectKey);
  page->_OnFunction(VTQSoldierTypePage::SwitchKey);
  EXPECT_EQ(Sent(),
            (std::vector<int8_t>{VTQSoldierTypePage::Load, VTQSoldierTypePage::Load,
                                 VTQSoldierTypePage::EffectLevels, VTQSoldierTypePage::Choices}));
  // Index 2 is the effect's request, after the two loads. Cell 0 holds the first effect of
  // category 1, hence id 11.
  const auto asked = Requests<VTQ_GeneralCategoryRequest>(messages::RequestId::GeneralCategory)[2];
  EXPECT_EQ(asked->General_id(), kGeneral);
  EXPECT_EQ(asked->Category_id(), 1);
  EXPECT_EQ(asked->Category_effect_id(), 11);
  // A shut effect's button takes no tap.
  auto button = [this](size_t i) {
    return page->Items()[i]
        ->RefData()
        ->GetEngineElement<ui::VTUIEventTrigger>(ui::SoldierTypeItem::Button)
        ->State();
  };
  EXPECT_EQ(button(0), ui::VTUITriggerState::Normal);
  EXPECT_EQ(button(1), ui::VTUITriggerState::ShowButDisable);
}

TEST_F(SoldierTypePageTest, TotalBonusesOpenOnlyWithSkills) {
  ASSERT_TRUE(page);
  page->SetGeneral(general);
  Show(Answer(Category(1, 0, Chain(1, {{0, 3}})), Category(2, 1, Chain(2, {{1, 3}})), 0));
  EXPECT_EQ(
      Table().GetEngineElement<ui::VTUIEventTrigger>(VTQSoldierTypePage::TotalButton)->State(),
      ui::VTUITriggerState::ShowButDisable);
  // Called past the greyed button: the method itself has to refuse when the answer brought no
  // skills. The Step gives a dialog its chance to load before the check.
  page->ShowTotalAttrs();
  Step();
  EXPECT_FALSE(Viewer());

  Show(Answer(Category(1, 0, Chain(1, {{0, 3}})), Category(2, 1, Chain(2, {{1, 3}})), 2));
  page->ShowTotalAttrs();
  Step();
  Ref<VTQCategoryAttrsViewer> viewer = Viewer();
  ASSERT_TRUE(viewer);
  core::IVTRefData& t = *viewer->RefData();
  auto text = [&t](int id) { return *ui::VTRefDataExtension::GetText(t, id); };
  // The title names the category in force, which is the second one in this answer.
  EXPECT_EQ(text(VTQCategoryAttrsViewer::Title), "Bonuses of the Wolf Riders");
  EXPECT_EQ(text(1), "300");  // attack
  EXPECT_EQ(text(4), "900");  // troops
  EXPECT_EQ(text(3), "5");    // an attribute of no place of its own
}

// The army's two pages of the general detail hub, as the army installs them.
class ArmyHubPagesTest : public vt::testing::FeatureTest {
 protected:
  ArmyHubPagesTest() {
    // Registers through the army's install function instead of describing one page, so the pages
    // are found by the keys the army gives them.
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
  }
  ~ArmyHubPagesTest() override { vt::testing::PackedComponents::Uninstall(); }
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// While the hub waits in the cache and memory runs low, it lets go of the fighting-spirit and
// soldier-type pages; they load again on their keys.
TEST_F(ArmyHubPagesTest, TheHubLetsGoOfThemWhenMemoryRunsLowInTheCache) {
  // Keys of the hub's table. The same number finds the mount a page is placed under and names the
  // page in the cache.
  constexpr int kFightingSpirit = 14;
  constexpr int kSoldierTypes = 15;
  Ref<engine::SceneObject> hub = Scene().CreateObject("hub");
  Ref<ui::VTRefData> table = hub->AddComponent<ui::VTRefData>();
  for (int key : {kFightingSpirit, kSoldierTypes}) {
    Ref<engine::SceneObject> mount = Scene().CreateObject("mount", &hub->GetTransform());
    table->SetElement(key, engine::Value(mount));
  }
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(190001);
  ui::GeneralPageCache pages;
  for (int key : {kFightingSpirit, kSoldierTypes}) pages.Show(key, *table, general, nullptr);
  StepFrames(3);
  // Both pages must be present first, or the checks after the memory call would pass with nothing
  // ever loaded.
  ASSERT_TRUE(pages.Find(kFightingSpirit));
  ASSERT_TRUE(pages.Find(kSoldierTypes));
  // The return value counts the pages let go, both of them here.
  EXPECT_EQ(pages.OnMemoryLevel(ui::VTGCMemLevel::GC_Low, true), 2);
  EXPECT_FALSE(pages.Find(kFightingSpirit));
  EXPECT_FALSE(pages.Find(kSoldierTypes));
}

}  // namespace
}  // namespace vt::army
