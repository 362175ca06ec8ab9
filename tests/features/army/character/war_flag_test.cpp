// The war flag tab of the character screen, played from the shipped templates against the war
// flag's scenario.
#include <gtest/gtest.h>

#include "features/army/character/character_install.h"
#include "features/army/character/character_view.h"
#include "features/army/character/war_flag_view.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/item/banner.h"
#include "resources/resources_install.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::army {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_BannerRequest;
using ui::VTRefDataExtension;

// The constructor leaves tab null when the screen, its shown page or the component is missing, so
// each test asserts it before use.
class WarFlagTest : public vt::testing::FeatureTest {
 protected:
  WarFlagTest() {
    resources::InstallComponents(Scene().Registry());
    InstallCharacter(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(WarFlagTabView::kLevelText, "Lv.{0}");
    data::FunctionItemList functions;
    auto entry = MakePtr<data::FunctionItem>();
    entry->SetId(1015005);
    entry->SetType(CharacterView::kTabMenuType);
    entry->SetFuncName("War flag");
    entry->SetCmd(R"({"Items":[{"ExtraId":68021}]})");
    functions.SetItems(Map<int32_t, Ptr<data::FunctionItem>>{{1015005, entry}});
    tables->Put("FunctionItemList", functions);
    SetAttribute(messages::PlayerAttribute::money, 50000);
    UseScenario("war_flag_tab.json");
    // The registry, the tables, the money and the scenario come first, so that they are in place
    // when the screen is built and sends its first requests.
    OpenTemplate(CharacterView::kSceneId, vt::testing::PackedTemplate(CharacterView::kSceneId));
    StepFrames(3);
    auto screen = RefCast<CharacterView>(TopScreen());
    Ref<engine::SceneObject> page = screen ? screen->currentShowItem() : nullptr;
    tab = page ? page->GetComponent<WarFlagTabView>() : nullptr;
    // Lets the opening requests be answered, so that a test starts with the flags loaded.
    Answered();
  }
  ~WarFlagTest() override { vt::testing::PackedComponents::Uninstall(); }

  // One round answers what has been sent so far. An answer can lead to the next request, as in
  // auto mode, so several rounds are needed to play a chain out.
  void Answered(int frames = 12) {
    for (int k = 0; k < frames; ++k) AnswerSent();
  }
  // A label without text reads as an empty string, which the single-level test compares with.
  std::string Text(int id) {
    const std::string* text = VTRefDataExtension::GetText(*tab->RefData(), id);
    return text ? *text : std::string();
  }
  // Counts the requests of type 1 since the test began, so later checks add up: 1 after one press,
  // 3 after two more requests.
  int Upgrades() {
    int n = 0;
    for (const auto& r : Requests<VTQ_BannerRequest>(RequestId::Banner)) n += r->ReqType() == 1;
    return n;
  }
  float Bar() {
    return VTRefDataExtension::GetSliderValue(*tab->RefData(), WarFlagTabView::ExpBar);
  }

  Ref<WarFlagTabView> tab;
  // A member initializer, so the object exists before the constructor's body installs it.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(WarFlagTest, OnceAndAutoUpgradeUntilTheFlagChanges) {
  ASSERT_TRUE(tab);
  StepFrames(20);
  ASSERT_EQ(tab->warFlagItems.size(), 5u);
  ASSERT_TRUE(tab->current);
  EXPECT_EQ(tab->current->Banner_id(), 2);
  EXPECT_FLOAT_EQ(Bar(), 0.37f);
  EXPECT_EQ(Text(WarFlagTabView::ExpLabel), "37/100");
  EXPECT_EQ(Text(WarFlagTabView::LevelLabel), "Lv.2");
  EXPECT_EQ(Text(WarFlagTabView::NextLevelLabel), "Lv.3");
  EXPECT_EQ(tab->currentItemIdx, 2);
  ASSERT_TRUE(tab->currentWarFlag);
  EXPECT_EQ(tab->currentWarFlag->BannerResponse(), tab->current);

  // One request takes the same flag from 37 to 70 of 100.
  tab->OnFunction(WarFlagTabView::OnceKey);
  Answered();
  EXPECT_EQ(Upgrades(), 1);
  EXPECT_EQ(Text(WarFlagTabView::ExpLabel), "70/100");
  // Auto: one request per answer; the third answer brings the next flag and ends it.
  tab->OnFunction(WarFlagTabView::AutoKey);
  tab->OnFunction(WarFlagTabView::OnceKey);
  Answered(6);
  // Three in all: one from the first press and two since Auto began, although Once was pressed
  // again meanwhile.
  EXPECT_EQ(Upgrades(), 3);
  EXPECT_FALSE(tab->isAutoing());
  EXPECT_TRUE(tab->isUpLv);
  EXPECT_EQ(tab->oldBannerId, 3);
  EXPECT_EQ(tab->current->Banner_id(), 3);
  float highest = 0;
  // The bar ends at 0, so the final value alone would not show that it first ran full; sampling
  // each frame catches the peak. isUpLv stays true until this run is over.
  for (int frame = 0; frame < 60; ++frame) {
    StepFrames(1);
    highest = std::max(highest, Bar());
  }
  EXPECT_FLOAT_EQ(highest, 1.0f);
  EXPECT_FLOAT_EQ(Bar(), 0.0f);  // 0 of the new flag
  EXPECT_FALSE(tab->isUpLv);
}

// From the opening index 2 a step back changes nothing, and steps forward go to 3 and 4 and then
// stay there.
TEST_F(WarFlagTest, TheArrowsStopShortOfTheStripsEnds) {
  ASSERT_TRUE(tab);
  tab->OnFunction(WarFlagTabView::PreviousKey);
  EXPECT_EQ(tab->currentItemIdx, 2);
  tab->OnFunction(WarFlagTabView::NextKey);
  EXPECT_EQ(tab->currentItemIdx, 3);
  tab->OnFunction(WarFlagTabView::NextKey);
  EXPECT_EQ(tab->currentItemIdx, 4);
  tab->OnFunction(WarFlagTabView::NextKey);
  EXPECT_EQ(tab->currentItemIdx, 4);
}

TEST_F(WarFlagTest, OnlyAFlagWithASkillOpensItsDetail) {
  ASSERT_TRUE(tab);
  // Counts how often the detail panel was asked for, so a tap that opens nothing leaves the number
  // unchanged.
  const auto detailLoads = [&] {
    return std::count(components->loads.begin(), components->loads.end(),
                      WarFlagItemDetailPanel::kComponentId);
  };
  tab->warFlagItems[0]->OnFunction();  // the Wolf Banner has no skill
  StepFrames(2);
  EXPECT_EQ(detailLoads(), 0);
  tab->warFlagItems[1]->OnFunction();
  StepFrames(2);
  EXPECT_EQ(detailLoads(), 1);
  auto panel = tab->Object().GetComponentInChildren<WarFlagItemDetailPanel>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(*VTRefDataExtension::GetText(*panel->RefData(), WarFlagItemDetailPanel::SkillLabel),
            "Troops under this flag deal 5% more damage.");
  panel->Hide();
  StepFrames(30);
  EXPECT_FALSE(panel);  // destroyed once hidden
}

TEST_F(WarFlagTest, AFlagWithOneLevelRecordShowsNoNextLevel) {
  ASSERT_TRUE(tab);
  auto flag = MakePtr<messages::VTQ_BannerResponse>();
  flag->SetBanner_id(9);
  flag->SetBanner_name("Lone Banner");
  // With a need of 0 and 5 gained, a plain exp / need would divide by zero; the bar has to read 0
  // instead.
  flag->SetMax_exp(0);
  auto level = MakePtr<messages::VTQ_BannerLevelResponse>();
  level->SetLevel(9);
  level->SetAdd_desc("March speed +20%");
  flag->SetBannerList({level});
  auto answer = MakePtr<messages::VTQ_BannerAllResponse>();
  answer->SetRespType(0);
  answer->SetBanner_id(9);
  answer->SetExp(5);
  answer->SetBannerResponseList({flag});
  Push(ResponseId::BannerAll, answer);
  StepFrames(60);
  // The pushed list holds one flag, yet the strip goes from five to six: it adds to the flags
  // already there.
  EXPECT_EQ(tab->warFlagItems.size(), 6u);
  EXPECT_EQ(Text(WarFlagTabView::NextLevelLabel), "");
  EXPECT_EQ(Text(WarFlagTabView::LevelDesc), "March speed +20%");
  EXPECT_FLOAT_EQ(Bar(), 0.0f);  // a flag without a need draws an empty bar
}

}  // namespace
}  // namespace vt::army
