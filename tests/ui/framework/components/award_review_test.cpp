#include <gtest/gtest.h>

#include <tuple>

#include "component_fixture.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::ui::testing {
namespace {

// The item tips the tapped cells ask for.
struct TipLog final : IItemTips {
  void ShowItemTip(ItemCellView& cell) override {
    auto record = cell.GetResponse<messages::VTQ_ResourceResponse>();
    shown.push_back(record ? record->Resource().Str() : "");
  }
  std::vector<std::string> shown;
};

class AwardReviewTest : public ComponentTest {
 protected:
  static constexpr int kPerReward = 100, kLeast = 250, kMost = 500, kOneLine = 200,
                       kMoreLines = 320;

  // The window as its template lays it out; `perLine` below 0 leaves the grid out.
  Ref<AwardReview> Open(int perLine = 4) {
    loader->recipes[AwardReview::kItemCell] = [this](engine::Transform* parent) {
      return MakeItemCell(Scene(), parent);
    };
    return OpenScreen<AwardReview>(AwardReview::kSceneId, [&](vt::testing::ScreenBuilder& b) {
      Ref<engine::SceneObject> cells = b.Node(AwardReview::CellGrid);
      if (perLine >= 0) cells->AddComponent<UIGrid>()->maxPerLine = perLine;
      b.Label(AwardReview::TitleLabel, "Rewards");
      b.Sprite(AwardReview::Background);
      b.Sprite(AwardReview::TitlePlate);
      b.Button(AwardReview::CloseButton, AwardReview::CloseKey, {300, 200}, {44, 44});
      core::IVTRefData& table = *b.Root().GetComponent<core::IVTRefData>();
      table.SetElement(AwardReview::WidthPerReward, kPerReward);
      table.SetElement(AwardReview::LeastWidth, kLeast);
      table.SetElement(AwardReview::MostWidth, kMost);
      table.SetElement(AwardReview::OneLineHeight, kOneLine);
      table.SetElement(AwardReview::MoreLinesHeight, kMoreLines);
    });
  }
  static Resources Rewards(int count) {
    Resources records = Resources::Make();
    for (int i = 0; i < count; ++i) {
      records.Add(ItemCost(1001 + i, i + 1, "Reward " + std::to_string(i + 1)));
    }
    return records;
  }
  glm::ivec2 BackgroundSize(AwardReview& review) {
    Ref<UISprite> background =
        review.RefData()->GetEngineElement<UISprite>(AwardReview::Background);
    return {background->width(), background->height()};
  }
  int ShownCells(AwardReview& review) {
    int shown = 0;
    for (const auto& cell : review.Cells()) shown += cell && cell->Object().ActiveSelf();
    return shown;
  }
};

TEST_F(AwardReviewTest, TheBackgroundFollowsTheNumberOfRewardsAndTheGridsLine) {
  struct Case {
    int perLine;  // -1: no grid
    int rewards;
    glm::ivec2 size;
  };
  const Case cases[] = {
      {4, 0, {kLeast, kOneLine}},    // nothing to show: the least width, one line
      {4, 3, {300, kOneLine}},       // between the bounds: exactly a width per reward
      {4, 4, {400, kOneLine}},       // a full line
      {4, 5, {kMost, kMoreLines}},   // one more than a line, and capped
      {4, 12, {kMost, kMoreLines}},  // a third line is no taller than a second
      {-1, 6, {kMost, kOneLine}},    // without a grid six fit one line
      {-1, 7, {kMost, kMoreLines}},
      {0, 1, {kLeast, kMoreLines}},  // a grid of no items per line breaks at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.perLine << " per line, " << c.rewards << " rewards");
    Ref<AwardReview> review = Open(c.perLine);
    review->SetData(Rewards(c.rewards), "");
    Step();
    EXPECT_EQ(BackgroundSize(*review), c.size);
    EXPECT_EQ(ShownCells(*review), c.rewards);
    review->OnBack();
    Step();
  }
}

// A title plate wider than the least width widens the window, so that the close button at its
// corner keeps clear of the plate's end instead of lying on it.
TEST_F(AwardReviewTest, TheWindowIsWideEnoughForItsTitlePlateBesideTheCloseButton) {
  for (const auto& [plateWidth, rewards, width] :
       {std::tuple{300, 1, 300 + 2 * (36 + 22 + 6)}, {300, 5, kMost}, {100, 1, kLeast}}) {
    SCOPED_TRACE(::testing::Message() << plateWidth << " px plate, " << rewards << " rewards");
    Ref<AwardReview> review = Open();
    Ref<UISprite> plate = review->RefData()->GetEngineElement<UISprite>(AwardReview::TitlePlate);
    ASSERT_TRUE(plate);
    plate->SetDimensions(plateWidth, 56);
    review->SetData(Rewards(rewards), "3rd place rewards");
    Step();
    EXPECT_EQ(BackgroundSize(*review).x, width);
    review->OnBack();
    Step();
  }
}

TEST_F(AwardReviewTest, CellsShowTheirRewardsNamesAndOpenTheirTipsWhenTapped) {
  auto tips = MakePtr<TipLog>();
  core::VTServices::Instance()->Register<IItemTips>(tips);
  Ref<AwardReview> review = Open();
  review->SetData(Rewards(2), "Chapter rewards");
  Step();
  ASSERT_EQ(review->Cells().size(), 2u);
  EXPECT_EQ(TextOf(AwardReview::TitleLabel), "Chapter rewards");
  Ref<ItemCellView> second = review->Cells()[1];
  EXPECT_EQ(LabelText(*second->RefData(), ItemCellView::NameLabel), "Reward 2");
  EXPECT_EQ(second->ItemNum(), 2);
  EXPECT_EQ(&second->GetTransform().Parent()->Object(),
            review->RefData()->GetEngineElementSceneObject(AwardReview::CellGrid).Get());
  TapObject(*second->RefData()->GetEngineElementSceneObject(ItemCellView::ClickArea));
  EXPECT_EQ(tips->shown, std::vector<std::string>{"Reward 2"});
}

TEST_F(AwardReviewTest, AnEmptyTitleKeepsTheTemplatesAndTheCloseButtonGoesBack) {
  Ref<AwardReview> review = Open();
  review->SetData(Rewards(1), "");
  Step();
  EXPECT_EQ(TextOf(AwardReview::TitleLabel), "Rewards");
  Tap(AwardReview::CloseButton);
  Step();
  EXPECT_FALSE(review);
}

TEST_F(AwardReviewTest, ReviewFillsTheWindowOnceTheScreenStackHasIt) {
  Ref<AwardReview> review = Open();  // the test's screen stack hands this window to the load
  AwardReview::Review({Rewards(3), "Daily box"});
  Step();
  EXPECT_EQ(TextOf(AwardReview::TitleLabel), "Daily box");
  EXPECT_EQ(ShownCells(*review), 3);
  EXPECT_EQ(BackgroundSize(*review), glm::ivec2(300, kOneLine));
}

}  // namespace
}  // namespace vt::ui::testing
