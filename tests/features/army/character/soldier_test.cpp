// The soldiers tab of the character screen, played from the shipped templates against the
// soldiers' scenario: the footmen stand at level 3 of 5 with four of its ten nodes trained.
#include <gtest/gtest.h>

#include <algorithm>

#include "features/army/character/character_install.h"
#include "features/army/character/character_view.h"
#include "features/army/character/concrete_soldier_panel.h"
#include "features/army/character/soldier_tab.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/general/soldier_training.h"
#include "resources/resources_install.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

namespace vt::army {
namespace {

using messages::RequestId;
using messages::VTQ_PlayerSoldiersTrainRequest;
using messages::VTQ_PlayerSoldiersTrainResponse;
using ui::VTRefDataExtension;

class SoldierTest : public vt::testing::FeatureTest {
 protected:
  SoldierTest() {
    resources::InstallComponents(Scene().Registry());
    InstallCharacter(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(SoldierLevelItem::kLevelText, "Level {0}");
    SetText(ConcreteSoldierPanel::kTitleSuffix, " training");
    data::FunctionItemList functions;
    auto entry = MakePtr<data::FunctionItem>();
    entry->SetId(1015006);
    entry->SetType(CharacterView::kTabMenuType);
    entry->SetFuncName("Soldiers");
    entry->SetCmd(R"({"Items":[{"ExtraId":68029}]})");
    functions.SetItems(Map<int32_t, Ptr<data::FunctionItem>>{{1015006, entry}});
    tables->Put("FunctionItemList", functions);
    UseScenario("soldier_tab.json");
    OpenTemplate(CharacterView::kSceneId, vt::testing::PackedTemplate(CharacterView::kSceneId));
    StepFrames(3);
    auto screen = RefCast<CharacterView>(TopScreen());
    Ref<engine::SceneObject> page = screen ? screen->currentShowItem() : nullptr;
    tab = page ? page->GetComponent<SoldierTab>() : nullptr;
    Answered();
  }
  ~SoldierTest() override { vt::testing::PackedComponents::Uninstall(); }

  void Answered(int frames = 12) {
    for (int k = 0; k < frames; ++k) AnswerSent();
  }
  // The requests of one operation, as (soldier kind, level) pairs.
  std::vector<std::pair<int, int>> Sent(int8_t reqType) {
    std::vector<std::pair<int, int>> sent;
    for (const auto& r : Requests<VTQ_PlayerSoldiersTrainRequest>(RequestId::PlayerSoldiersTrain)) {
      if (r->ReqType() == reqType) sent.emplace_back(r->Soldiers_id(), r->Level());
    }
    return sent;
  }
  Ref<SoldierIndexItem> Kind(int id) {
    return tab->RefData()->GetEngineElement<SoldierIndexItem>(id);
  }
  // Opens the footmen's detail and waits for its nodes.
  Ref<ConcreteSoldierPanel> OpenFootmen() {
    Kind(1)->OnFunction();
    StepFrames(3);
    Answered();
    return tab->csp;
  }
  int Trained(ConcreteSoldierPanel& panel) {
    int n = 0;
    for (int i = 0; i < ConcreteSoldierPanel::kNodes; ++i) {
      auto node = panel.Node(i);
      n += node && node->response && node->response->State() == 1;
    }
    return n;
  }
  static bool Usable(ConcreteSoldierPanel& panel, int id) {
    auto button = panel.RefData()->GetEngineElement<ui::VTUIEventTrigger>(id);
    return button && button->State() == ui::VTUITriggerState::Normal;
  }

  Ref<SoldierTab> tab;
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(SoldierTest, AKindOpensOnItsLevelAndHigherLevelsIgnoreTaps) {
  ASSERT_TRUE(tab);
  EXPECT_EQ(Sent(SoldierTab::kKindsRequest).size(), 1u);
  EXPECT_EQ(*VTRefDataExtension::GetText(*Kind(4)->RefData(), SoldierIndexItem::LevelLabel), "5");

  auto panel = OpenFootmen();
  ASSERT_TRUE(panel);
  // Larger than the page, the detail stands over the whole screen, outside the page's clipping.
  EXPECT_FALSE(panel->Object().GetComponentInParent<SoldierTab>());
  EXPECT_EQ(panel->lvMapping.size(), 5u);
  // The current level is chosen at once, which asks for its nodes.
  EXPECT_EQ(Sent(ConcreteSoldierPanel::NodesRequest), (std::vector<std::pair<int, int>>{{1, 3}}));
  EXPECT_EQ(*VTRefDataExtension::GetText(*panel->RefData(), ConcreteSoldierPanel::TitleLabel),
            "Footmen training");
  EXPECT_EQ(Trained(*panel), 4);
  EXPECT_TRUE(Usable(*panel, ConcreteSoldierPanel::TrainButton));
  EXPECT_TRUE(
      panel->RefData()->GetEngineElementSceneObject(ConcreteSoldierPanel::Pointer)->ActiveSelf());
  // The fifth node is next: the pointer turns four tenths of the wheel.
  EXPECT_NEAR(panel->RefData()
                  ->GetEngineElementTransform(ConcreteSoldierPanel::Pointer)
                  ->LocalEulerAngles()
                  .z,
              144.0f, 0.01f);

  panel->lvMapping[3]->OnFunction();  // level 4: closed
  panel->lvMapping[1]->OnFunction();  // level 2: trained through
  Answered();
  EXPECT_EQ(Sent(ConcreteSoldierPanel::NodesRequest),
            (std::vector<std::pair<int, int>>{{1, 3}, {1, 2}}));
  EXPECT_EQ(panel->currentLv, panel->lvMapping[1]);
  EXPECT_FALSE(
      panel->RefData()->GetEngineElementSceneObject(ConcreteSoldierPanel::Pointer)->ActiveSelf());
  EXPECT_FALSE(Usable(*panel, ConcreteSoldierPanel::TrainButton));
  EXPECT_FALSE(Usable(*panel, ConcreteSoldierPanel::QuickButton));
  // With all ten trained the pointer stays where it was.
  EXPECT_EQ(Trained(*panel), 10);
  EXPECT_NEAR(panel->RefData()
                  ->GetEngineElementTransform(ConcreteSoldierPanel::Pointer)
                  ->LocalEulerAngles()
                  .z,
              144.0f, 0.01f);
}

TEST_F(SoldierTest, OneKeyTrainingPlaysTheAnswerBackNodeByNode) {
  ASSERT_TRUE(tab);
  auto panel = OpenFootmen();
  ASSERT_TRUE(panel);
  panel->OnFunction(ConcreteSoldierPanel::QuickKey);
  panel->OnFunction(ConcreteSoldierPanel::QuickKey);  // the one-key state is on: nothing goes
  EXPECT_EQ(Sent(ConcreteSoldierPanel::QuickRequest), (std::vector<std::pair<int, int>>{{1, 3}}));
  EXPECT_TRUE(panel->isQuiking);
  Answered(2);
  // The three answered nodes come last, after the untrained ones left: 0.35 s a node.
  int previous = Trained(*panel);
  std::vector<int> counts;
  for (int frame = 0; frame < 200 && panel->isQuiking; ++frame) {
    StepFrames(1);
    if (Trained(*panel) != previous) counts.push_back(previous = Trained(*panel));
  }
  EXPECT_EQ(counts, (std::vector<int>{5, 6, 7}));
  EXPECT_FALSE(panel->isQuiking);
  Answered();
  // The kind is shown again, which asks for its level's nodes once more.
  EXPECT_EQ(Sent(ConcreteSoldierPanel::NodesRequest).size(), 2u);
}

TEST_F(SoldierTest, TheReplayListKeepsUnansweredNodesFirst) {
  auto node = [](int id, int state) {
    auto n = MakePtr<VTQ_PlayerSoldiersTrainResponse>();
    n->SetTrain_id(id);
    n->SetState(static_cast<int8_t>(state));
    return n;
  };
  const auto list = SoldierTab::ReplayList({node(5, 0), node(6, 0), node(7, 0), node(8, 0)},
                                           {node(7, 1), node(5, 1)});
  std::vector<int> ids;
  for (const auto& n : list) ids.push_back(n->Train_id());
  EXPECT_EQ(ids, (std::vector<int>{6, 8, 7, 5}));
}

TEST_F(SoldierTest, TheQuickStateEndsOnItsOwnWhenNoAnswerComes) {
  ASSERT_TRUE(tab);
  auto panel = OpenFootmen();
  ASSERT_TRUE(panel);
  panel->QuikingState(true);
  panel->OnFunction(ConcreteSoldierPanel::QuickKey);
  EXPECT_TRUE(Sent(ConcreteSoldierPanel::QuickRequest).empty());
  panel->QuikingState(false);
  panel->OnFunction(ConcreteSoldierPanel::QuickKey);
  EXPECT_EQ(Sent(ConcreteSoldierPanel::QuickRequest).size(), 1u);
  // The answer is lost: five seconds later the buttons work again.
  StepFrames(static_cast<int>(5.5 / kFrameSeconds));
  EXPECT_FALSE(panel->isQuiking);
  EXPECT_TRUE(Usable(*panel, ConcreteSoldierPanel::TrainButton));
}

TEST_F(SoldierTest, TheAttributesOpenOnTheKindShown) {
  ASSERT_TRUE(tab);
  auto panel = OpenFootmen();
  ASSERT_TRUE(panel);
  panel->OnFunction(ConcreteSoldierPanel::AttributesKey);
  StepFrames(3);
  Answered();
  ASSERT_TRUE(tab->soldierAttribute);
  EXPECT_EQ(Sent(SoldierAttributePanel::kAttributesRequest),
            (std::vector<std::pair<int, int>>{{1, 0}}));
  EXPECT_EQ(tab->soldierAttribute->labelItems.size(), 4u);
  EXPECT_EQ(*VTRefDataExtension::GetText(*tab->soldierAttribute->RefData(),
                                         SoldierAttributePanel::DescLabel),
            "Every footman of yours fights with these, at every level trained.");
  // Another kind's toggle clears the lines and asks for that kind.
  VTRefDataExtension::SetToggleValue(*tab->soldierAttribute->RefData(), 3, true);
  EXPECT_EQ(Sent(SoldierAttributePanel::kAttributesRequest).back(), (std::pair<int, int>{3, 0}));
}

}  // namespace
}  // namespace vt::army
