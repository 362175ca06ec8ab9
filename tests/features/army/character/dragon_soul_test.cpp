// The dragon-soul tab of the character screen, played from the shipped templates: its load
// request, the level, experience and attribute lines of each answer, and the answers it only keeps.
#include <gtest/gtest.h>

#include "features/army/character/character_install.h"
#include "features/army/character/character_view.h"
#include "features/army/character/dragon_soul_select_panel.h"
#include "features/army/character/dragon_soul_view.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/general/dragon_soul.h"
#include "resources/resources_install.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::army {
namespace {

using messages::RequestId;
using messages::VTQ_LoongSoulRequest;
using messages::VTQ_LoongSoulResponse;
using ui::VTRefDataExtension;
using Attributes = Map<int8_t, int32_t>;

// Opens the whole character screen and reaches the tab through the page that screen shows, so the
// tests cover the real route to it. `tab` stays null when the screen or its page did not come up,
// which is why every test asserts it before anything else; the helpers below dereference it
// unchecked.
class DragonSoulTest : public vt::testing::FeatureTest {
 protected:
  DragonSoulTest() {
    // Components, texts and the menu table all go in before OpenTemplate, because the screen is
    // built from them while the frames after it are stepped.
    resources::InstallComponents(Scene().Registry());
    InstallCharacter(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(DragonSoulTabView::kLevelText, "Soul ");
    SetText(DragonSoulTabView::kExpText, "{0}/{1}");
    SetText(DragonSoulAttributes::kLineText, "{0} +{1}");
    SetStringDict(100011, {{1, "Strength"}, {9, "Attack"}, {12, "Critical rate"}});
    // The table holds a single entry, so the page shown after opening can only be the one this
    // entry leads to.
    data::FunctionItemList functions;
    auto entry = MakePtr<data::FunctionItem>();
    entry->SetId(1015008);
    entry->SetType(CharacterView::kTabMenuType);
    entry->SetFuncName("Dragon soul");
    entry->SetCmd(R"({"Items":[{"ExtraId":68039}]})");
    functions.SetItems(Map<int32_t, Ptr<data::FunctionItem>>{{1015008, entry}});
    tables->Put("FunctionItemList", functions);
    OpenTemplate(CharacterView::kSceneId, vt::testing::PackedTemplate(CharacterView::kSceneId));
    StepFrames(3);
    auto screen = RefCast<CharacterView>(TopScreen());
    Ref<engine::SceneObject> page = screen ? screen->currentShowItem() : nullptr;
    tab = page ? page->GetComponent<DragonSoulTabView>() : nullptr;
    StepFrames(2);
  }
  // Install and Uninstall are static and act on shared state, so what the constructor installed
  // has to be taken back before the next test's fixture installs its own.
  ~DragonSoulTest() override { vt::testing::PackedComponents::Uninstall(); }

  // Delivers an answer the way the network layer would, by pushing it, and steps two frames so the
  // labels are settled on return. The same pointer is returned, which lets a test check by
  // identity that the tab kept this very answer.
  Ptr<VTQ_LoongSoulResponse> Soul(int8_t respType, int32_t level, int32_t exp, int32_t upgrade,
                                  const Attributes& now, const Attributes& next) {
    auto answer = MakePtr<VTQ_LoongSoulResponse>();
    answer->SetRespType(respType);
    answer->SetLevel(level);
    answer->SetExp(exp);
    answer->SetUpgrade(upgrade);
    // A null map leaves the field unset instead of setting an empty map; the level-zero and
    // top-level cases depend on that difference.
    if (now) answer->SetAttributeMap(now);
    if (next) answer->SetNextAttributeMap(next);
    Push(messages::ResponseId::LoongSoul, answer);
    StepFrames(2);
    return answer;
  }
  std::string Text(int id) {
    const std::string* text = VTRefDataExtension::GetText(*tab->RefData(), id);
    return text ? *text : std::string();
  }
  bool Shown(int id) { return tab->RefData()->GetEngineElementSceneObject(id)->ActiveSelf(); }
  // Reads the lines from id `first` upwards and stops at the first id that is absent or hidden, so
  // a row left visible from a longer answer would turn up as an extra line. Exist has to come
  // first, since Shown dereferences whatever the lookup returns.
  std::vector<std::string> Column(int first) {
    std::vector<std::string> lines;
    for (int id = first; tab->RefData()->Exist(id) && Shown(id); ++id) lines.push_back(Text(id));
    return lines;
  }

  Ref<DragonSoulTabView> tab;
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(DragonSoulTest, OpeningAsksForTheSoulAndAnAnswerShowsLevelExperienceAndBothColumns) {
  ASSERT_TRUE(tab);
  // Nothing in this test asks for the soul: the one request counted here was sent while the
  // constructor opened the screen.
  auto sent = Requests<VTQ_LoongSoulRequest>(RequestId::LoongSoul);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), DragonSoulTabView::LoadRequest);
  EXPECT_FALSE(Shown(DragonSoulTabView::HiddenOnCreate));
  Soul(DragonSoulTabView::Initial, 3, 40, 160, Attributes{{1, 120}, {12, -500}},
       Attributes{{1, 150}, {12, -600}});
  EXPECT_EQ(Text(DragonSoulTabView::LevelLabel), "Soul 3");
  EXPECT_EQ(Text(DragonSoulTabView::ExpLabel), "40/160");
  // 40 of 160 experience fills a quarter of the bar.
  EXPECT_FLOAT_EQ(VTRefDataExtension::GetSliderValue(*tab->RefData(), DragonSoulTabView::ExpBar),
                  0.25f);
  // A negative value is a share in ten-thousandths.
  EXPECT_EQ(Column(100), (std::vector<std::string>{"Strength +120", "Critical rate +5%"}));
  // The sign only marks the kind of value and is not printed: -600 is 600 / 10000, shown as +6%.
  EXPECT_EQ(Column(200), (std::vector<std::string>{"Strength +150", "Critical rate +6%"}));
}

TEST_F(DragonSoulTest, MissingMapsShowZeroesAtLevelZeroAndRepeatTheTopLevel) {
  ASSERT_TRUE(tab);
  // With no current map the left column takes its attributes from the next map and shows each as
  // 0, so both columns keep the same rows.
  Soul(DragonSoulTabView::Initial, 0, 0, 100, nullptr, Attributes{{1, 30}, {9, 40}});
  EXPECT_EQ(Column(100), (std::vector<std::string>{"Strength +0", "Attack +0"}));
  EXPECT_EQ(Column(200), (std::vector<std::string>{"Strength +30", "Attack +40"}));
  // At the top level: no next values, and what the level needs may be 0.
  Soul(DragonSoulTabView::Fed, 60, 0, 0, Attributes{{9, 900}}, nullptr);
  // The answer before this one filled two rows. One line here means the second row was hidden
  // again, not left with its old text.
  EXPECT_EQ(Column(100), (std::vector<std::string>{"Attack +900"}));
  EXPECT_EQ(Column(200), (std::vector<std::string>{"Attack +900"}));
  // Experience and need are both 0 here. A plain division would give NaN, so the bar is expected
  // to be empty instead.
  EXPECT_FLOAT_EQ(VTRefDataExtension::GetSliderValue(*tab->RefData(), DragonSoulTabView::ExpBar),
                  0.0f);
}

TEST_F(DragonSoulTest, AnAnswerOfAnotherKindIsKeptButChangesNothingOnShow) {
  ASSERT_TRUE(tab);
  Soul(DragonSoulTabView::Initial, 3, 40, 160, Attributes{{1, 120}}, Attributes{{1, 150}});
  // Type 7 stands for a kind the tab does not draw. Its level and attributes all differ from the
  // first answer's, so a redraw by mistake would show in the checks below.
  auto other = Soul(7, 9, 1, 2, Attributes{{9, 1}}, Attributes{{9, 2}});
  EXPECT_EQ(tab->resp, other);
  EXPECT_EQ(Text(DragonSoulTabView::LevelLabel), "Soul 3");
  EXPECT_EQ(Column(100), (std::vector<std::string>{"Strength +120"}));
}

// The feeding panel stands over the whole screen, but it belongs to the tab: it leaves when the
// tab does and comes back only when fed again.
TEST_F(DragonSoulTest, TheFeedingPanelLeavesWithTheTab) {
  ASSERT_TRUE(tab);
  Soul(DragonSoulTabView::Initial, 3, 40, 160, Attributes{{1, 120}}, Attributes{{1, 150}});
  tab->_OnFunction(DragonSoulTabView::FeedKey);
  StepFrames(3);
  ASSERT_TRUE(tab->selectPanel);
  EXPECT_TRUE(tab->selectPanel->Object().ActiveInHierarchy());
  // Only the tab's own object is switched off. The panel is checked through ActiveInHierarchy,
  // which also counts inactive parents, so the check holds however the panel comes to be hidden.
  tab->Object().SetActive(false);
  StepFrames(1);
  EXPECT_FALSE(tab->selectPanel->Object().ActiveInHierarchy()) << "another tab is shown";
  // Switching the tab back on must not bring the panel along. This tells a panel that was really
  // closed from one that merely follows its parent's state.
  tab->Object().SetActive(true);
  StepFrames(1);
  EXPECT_FALSE(tab->selectPanel->Object().ActiveInHierarchy());
  tab->_OnFunction(DragonSoulTabView::FeedKey);
  StepFrames(1);
  EXPECT_TRUE(tab->selectPanel->Object().ActiveInHierarchy());
}

}  // namespace
}  // namespace vt::army
