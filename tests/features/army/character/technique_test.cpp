// The techniques tab of the character screen and its operation panel, played from the shipped
// templates over a small technique tree: the Art of War (Planning complete, Waging War with one
// part left, Strategy with one part left) and the Forced March, which needs two of its children
// complete.
#include <gtest/gtest.h>

#include "app/events/game_event_manager.h"
#include "features/army/character/character_install.h"
#include "features/army/character/character_view.h"
#include "features/army/character/technique_view.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/item/artifice.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/renown.h"
#include "protocol/item/resource.h"
#include "resources/resources_install.h"
#include "state/equip_bag_manager.h"
#include "state/technique_manager.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::army {
namespace {

using messages::Artifice;
using messages::ArtificeChild;
using messages::ArtificePart;
using messages::RequestId;
using messages::VTQ_ArtificeRequest;
using ui::VTRefDataExtension;

Ptr<ArtificePart> Part(int32_t item, int8_t state) {
  auto detail = MakePtr<messages::VTQ_WuQiDetailResponse>();
  detail->SetId(item);
  detail->SetName("Scroll " + std::to_string(item));
  auto resource = MakePtr<messages::VTQ_ResourceResponse>();
  resource->SetType(3);
  resource->SetWuqiDetail(detail);
  auto part = MakePtr<ArtificePart>();
  part->SetResourceResponse(resource);
  part->SetPartState(state);
  return part;
}

Ptr<ArtificeChild> Child(int32_t id, List<Ptr<ArtificePart>> parts) {
  auto child = MakePtr<ArtificeChild>();
  child->SetChildId(id);
  child->SetChildName("Child " + std::to_string(id));
  child->SetArtificePartList(parts);
  return child;
}

Ptr<Artifice> Technique(int32_t id, List<Ptr<ArtificeChild>> children, int32_t requiredId = 0,
                        int32_t requiredNum = 0) {
  auto technique = MakePtr<Artifice>();
  technique->SetId(id);
  technique->SetName("Technique " + std::to_string(id));
  technique->SetArtificeChildList(children);
  technique->SetRequiredId(requiredId);
  technique->SetRequiredNum(requiredNum);
  technique->SetRequiredStr("Needs " + std::to_string(requiredNum));
  return technique;
}

List<Ptr<Artifice>> Tree() {
  return {Technique(1, {Child(11, {Part(3401, 1)}), Child(12, {Part(3402, 1), Part(3403, 0)}),
                        Child(13, {Part(3404, 0)})}),
          Technique(2, {Child(21, {Part(3405, 0)})}, 1, 2)};
}

// The bag holds the item of the Waging War's last part.
void HoldInBag(int32_t item) {
  auto detail = MakePtr<messages::VTQ_WuQiDetailResponse>();
  detail->SetId(item);
  detail->SetType(TechniqueBag::kPartFamily);
  auto entry = MakePtr<messages::VTQ_WuQiBagResponse>();
  entry->SetInstance_id(item * 10);
  entry->SetDetail(detail);
  state::EquipBagManager::Instance()->Init({entry});
}

class TechniqueTest : public vt::testing::FeatureTest {
 protected:
  TechniqueTest() {
    resources::InstallComponents(Scene().Registry());
    InstallCharacter(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(TechniqueCell::kProgressText, "{0}/{1}");
    SetText(TechniqueTabView::kLevelText, "Renown {0}");
    SetText(TechniqueOperationPanel::kReadyText, "Ready");
    SetText(TechniqueOperationPanel::kCompleteText, "Complete");
    data::FunctionItemList functions;
    auto entry = MakePtr<data::FunctionItem>();
    entry->SetId(1015007);
    entry->SetType(CharacterView::kTabMenuType);
    entry->SetFuncName("Techniques");
    entry->SetCmd(R"({"Items":[{"ExtraId":68037}]})");
    functions.SetItems(Map<int32_t, Ptr<data::FunctionItem>>{{1015007, entry}});
    tables->Put("FunctionItemList", functions);
    state::TechniqueManager::Instance()->Start();
    state::TechniqueManager::Instance()->LocalCache(Tree());
    HoldInBag(3403);
    OpenTemplate(CharacterView::kSceneId, vt::testing::PackedTemplate(CharacterView::kSceneId));
    StepFrames(3);
    auto screen = RefCast<CharacterView>(TopScreen());
    Ref<engine::SceneObject> page = screen ? screen->currentShowItem() : nullptr;
    tab = page ? page->GetComponent<TechniqueTabView>() : nullptr;
    StepFrames(3);
  }
  ~TechniqueTest() override {
    state::TechniqueManager::Instance()->Destroy();
    vt::testing::PackedComponents::Uninstall();
  }

  void Renown(int8_t respType, int32_t level, int32_t exp, int32_t maxExp) {
    auto renown = MakePtr<messages::RenownInfo>();
    renown->SetLevel(level);
    renown->SetExp(exp);
    renown->SetMaxExp(maxExp);
    renown->SetAddition(level);
    renown->SetNextAddition(level + 1);
    auto answer = MakePtr<messages::VTQ_ArtificeResponse>();
    answer->SetRespType(respType);
    answer->SetRenownInfo(renown);
    Push(messages::ResponseId::Artifice, answer);
    StepFrames(2);
  }
  // The server's answer that the part of `item` in child `childId` of technique 1 is active.
  void Activated(int32_t childId, int32_t item, int8_t respType) {
    auto answer = List<Ptr<Artifice>>{Technique(1, {Child(childId, {Part(item, 1)})})};
    state::TechniqueManager::Instance()->UpdateData(answer, nullptr, respType);
    StepFrames(1);
  }
  std::vector<int8_t> Sent() {
    std::vector<int8_t> kinds;
    for (const auto& r : Requests<VTQ_ArtificeRequest>(RequestId::Artifice)) {
      kinds.push_back(r->ReqType());
    }
    return kinds;
  }
  Ref<TechniqueChildRow> ChildCell(int32_t id) {
    auto& panel = *tab->techniqueOperationPanel;
    for (const auto* cells : {&panel.readyRows, &panel.lackingRows, &panel.completeRows}) {
      for (const auto& cell : *cells) {
        if (cell && cell->Response && cell->Response->ChildId() == id) return cell;
      }
    }
    return nullptr;
  }

  Ref<TechniqueTabView> tab;
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST(TechniqueRules, APrerequisiteOpensItsDependantAtItsRequiredCount) {
  const auto tree = Tree();
  struct Case {
    int32_t requiredId;
    int32_t requiredNum;
    bool unlocked;
  };
  // Technique 1 has one complete child (11).
  for (const Case& c : {Case{0, 5, true}, Case{99, 5, true}, Case{1, 1, true}, Case{1, 2, false}}) {
    auto technique = Technique(5, {}, c.requiredId, c.requiredNum);
    EXPECT_EQ(TechniqueCell::Unlocked(*technique, tree), c.unlocked)
        << c.requiredId << " " << c.requiredNum;
  }
}

TEST_F(TechniqueTest, AMergeCompletingTheLastChildNeededUnlocksTheDependant) {
  ASSERT_TRUE(tab);
  ASSERT_EQ(tab->items.size(), 2u);
  auto dependant = tab->items[1];
  EXPECT_FALSE(dependant->isActive);
  dependant->OnFunction();  // locked: nothing opens
  StepFrames(3);
  EXPECT_FALSE(tab->techniqueOperationPanel);

  tab->items[0]->OnFunction();
  StepFrames(3);
  ASSERT_TRUE(tab->techniqueOperationPanel);
  // The held part makes Waging War ready; Strategy lacks its item; Planning is complete.
  EXPECT_EQ(ChildCell(12)->State, TechniqueChildRow::Ready);
  EXPECT_EQ(ChildCell(13)->State, TechniqueChildRow::Lacking);
  EXPECT_EQ(ChildCell(11)->State, TechniqueChildRow::Complete);
  EXPECT_TRUE(ChildCell(12)->PartCanActive());

  Activated(12, 3403, 3);
  EXPECT_EQ(tab->items[0]->ActiveCount, 2);
  EXPECT_TRUE(dependant->isActive);
  EXPECT_EQ(ChildCell(12)->State, TechniqueChildRow::Complete);
}

// Three children overflow the panel's list: once its opening has played, the list stands at
// its top, the first child whole under the list's upper edge.
TEST_F(TechniqueTest, ThePanelOpensWithItsListAtItsTop) {
  ASSERT_TRUE(tab);
  // The panel is loaded once and shown again: both openings start at the top.
  tab->items[0]->OnFunction();
  StepFrames(static_cast<int>(1.5 / kFrameSeconds));
  ASSERT_TRUE(tab->techniqueOperationPanel);
  tab->techniqueOperationPanel->OnFunction(TechniqueOperationPanel::CloseKey);
  StepFrames(static_cast<int>(0.5 / kFrameSeconds));
  ASSERT_FALSE(tab->techniqueOperationPanel->Object().ActiveSelf());
  tab->items[0]->OnFunction();
  StepFrames(static_cast<int>(1.5 / kFrameSeconds));
  Ref<core::IVTRefData> table = tab->techniqueOperationPanel->RefData();
  ASSERT_TRUE(table);
  auto list = table->GetEngineElement<ui::UIPanel>(TechniqueOperationPanel::ChildScroll);
  ASSERT_TRUE(list);
  EXPECT_NEAR(list->clipOffset().x, 0, 0.5);
  EXPECT_NEAR(list->clipOffset().y, 0, 0.5);
  auto top = ChildCell(12);  // the ready child sorts first
  ASSERT_TRUE(top);
  const glm::dvec3 cellTop = list->GetTransform().InverseTransformPoint(
      top->GetTransform().TransformPoint(glm::dvec3(0, 80, 0)));
  const glm::vec4 clip = list->finalClipRegion();
  EXPECT_LE(cellTop.y, clip.y + clip.w / 2 + 0.5);
}

TEST_F(TechniqueTest, AOneKeyMergeResortsThePanelLater) {
  ASSERT_TRUE(tab);
  tab->items[0]->OnFunction();
  StepFrames(3);
  ASSERT_TRUE(tab->techniqueOperationPanel);
  auto ready = ChildCell(12);
  auto complete = ChildCell(11);
  const auto y = [](const Ref<TechniqueChildRow>& cell) {
    return cell->GetTransform().LocalPosition().y;
  };
  ASSERT_GT(y(ready), y(complete));  // the ready child stands above the complete one
  tab->techniqueOperationPanel->OnFunction(TechniqueOperationPanel::OneKeyKey);
  EXPECT_EQ(Sent().back(), TechniqueOperationPanel::kOneKeyRequest);
  // Only a recycle names instances: the merge writes no list at all, not an empty one.
  EXPECT_TRUE(Requests<VTQ_ArtificeRequest>(RequestId::Artifice).back()->InstanceIdList().IsNull());
  Activated(12, 3403, TechniqueOperationPanel::kOneKeyRequest);
  // Its state changes at once, its place only 3.3 s later: then the two complete children sort
  // by their active parts, the one with more first (Planning has one, Waging War two).
  EXPECT_EQ(ready->State, TechniqueChildRow::Complete);
  const double before = y(ready);
  StepFrames(static_cast<int>(3.0 / kFrameSeconds));
  EXPECT_EQ(y(ready), before);
  StepFrames(static_cast<int>(0.5 / kFrameSeconds));
  EXPECT_LT(y(ready), y(complete));
}

TEST_F(TechniqueTest, TheRenownKeyRaisesAFullBarAndOtherwiseShowsTheBonus) {
  ASSERT_TRUE(tab);
  tab->OnFunction(TechniqueTabView::RenownKey);  // nothing bound yet: nothing happens
  EXPECT_TRUE(Sent().empty() || Sent().back() != TechniqueTabView::LevelUpRequest);
  Renown(TechniqueTabView::Renown, 3, 40, 100);
  tab->OnFunction(TechniqueTabView::RenownKey);
  StepFrames(3);
  EXPECT_EQ(std::count(components->loads.begin(), components->loads.end(),
                       TechniqueAdditionPanel::kComponentId),
            1);
  // The bonus stands over the whole screen but leaves with the tab.
  auto bonuses = [this] { return Scene().FindComponents<TechniqueAdditionPanel>(true).size(); };
  EXPECT_EQ(bonuses(), 1u);
  tab->Object().SetActive(false);
  StepFrames(1);
  EXPECT_EQ(bonuses(), 0u);
  tab->Object().SetActive(true);
  StepFrames(1);
  Renown(TechniqueTabView::Renown, 3, 100, 100);
  tab->OnFunction(TechniqueTabView::RenownKey);
  EXPECT_EQ(Sent().back(), TechniqueTabView::LevelUpRequest);
  // An update with a lower level keeps the level shown.
  Renown(TechniqueTabView::RenownUpdate, 2, 10, 100);
  EXPECT_EQ(tab->currentLv, 3);
  EXPECT_EQ(*VTRefDataExtension::GetText(*tab->RefData(), TechniqueTabView::LevelLabel),
            "Renown 3");
}

}  // namespace
}  // namespace vt::army
