#include <gtest/gtest.h>

#include "engine/input/collider.h"
#include "engine/time/clock.h"
#include "ui/toolkit/controls/ui_drag_drop_item.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/quad_widget.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"
#include "ui/toolkit/ui_test_fixture.h"

namespace vt::ui::testing {
namespace {

class LayoutTest : public UITest {
 protected:
  Ref<UIGrid> MakeGrid(int children, engine::SceneObject* parent = nullptr) {
    Ref<engine::SceneObject> go = AddObject("grid", parent);
    Ref<UIGrid> grid = go->AddComponent<UIGrid>();
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    for (int i = 0; i < children; ++i) {
      AddWidget<QuadWidget>("item" + std::to_string(i), {0, 0}, {90, 40}, 2, go.Get())
          ->SetMaterial(material);
    }
    return grid;
  }
  static glm::dvec3 At(UIGrid& grid, int i) {
    return grid.GetTransform().GetChild(i).LocalPosition();
  }
  Ptr<engine::Material> material = MakeMaterial("items");
};

TEST_F(LayoutTest, GridPlacesCellsInRows) {
  Ref<UIGrid> grid = MakeGrid(5);
  grid->maxPerLine = 2;
  Step();
  EXPECT_EQ(At(*grid, 0), glm::dvec3(0, 0, 0));
  EXPECT_EQ(At(*grid, 1), glm::dvec3(100, 0, 0));
  EXPECT_EQ(At(*grid, 2), glm::dvec3(0, -50, 0));
  EXPECT_EQ(At(*grid, 4), glm::dvec3(0, -100, 0));
  EXPECT_FALSE(grid->Enabled());
  EXPECT_EQ(grid->GetChild(5), nullptr);
  EXPECT_EQ(grid->GetIndex(&grid->GetTransform().GetChild(3)), 3);
}

TEST_F(LayoutTest, BasedOnPivotCentresTheLastLine) {
  Ref<UIGrid> grid = MakeGrid(7);
  grid->maxPerLine = 3;
  grid->pivot = Pivot::Top;
  grid->expansionStyle = UIGrid::ExpansionStyle::BasedOnPivot;
  Step();
  // The grid is centred on its top: rows run from -100 to 100; the last row's one child is
  // shifted by a whole cell, into the middle.
  EXPECT_EQ(At(*grid, 0).x, -100);
  EXPECT_EQ(At(*grid, 2).x, 100);
  EXPECT_EQ(At(*grid, 6).x, 0);
  EXPECT_EQ(At(*grid, 6).y, -100);
}

TEST_F(LayoutTest, RepositionFramesActsAtOnceOnlyWhileTheGameIsPaused) {
  Ref<UIGrid> grid = MakeGrid(2);
  Step();
  int reports = 0;
  grid->onReposition = Unbound<void()>([&] { ++reports; });
  grid->RepositionFrames();
  EXPECT_EQ(reports, 0);
  Step();
  EXPECT_EQ(reports, 1);
  GetTime();
  GetEngine().GetTime().SetTimeScale(0);
  grid->RepositionFrames();
  EXPECT_EQ(reports, 2);
  Step();
  EXPECT_EQ(reports, 3);
  GetEngine().GetTime().SetTimeScale(1);
}

TEST_F(LayoutTest, SmoothGridReportsEachFrameUntilItsChildrenArrive) {
  Ref<UIGrid> grid = MakeGrid(3);
  Step();
  grid->animateSmoothly = true;
  grid->cellWidth = 200;
  int reports = 0;
  grid->onReposition = Unbound<void()>([&] { ++reports; });
  grid->SetRepositionNow(true);
  Step();
  EXPECT_TRUE(grid->Enabled());
  EXPECT_EQ(reports, 1);
  StepFrames(5);
  EXPECT_EQ(reports, 6);
  StepFrames(300);
  EXPECT_FALSE(grid->Enabled());
  int final = reports;
  StepFrames(5);
  EXPECT_EQ(reports, final);
  EXPECT_NEAR(At(*grid, 2).x, 400, 1e-3);
}

TEST_F(LayoutTest, TableKeepsColumnWidthsUntilForced) {
  Ref<engine::SceneObject> go = AddObject("table");
  Ref<UITable> table = go->AddComponent<UITable>();
  table->columns = 2;
  Ref<QuadWidget> wide = AddWidget<QuadWidget>("a", {0, 0}, {200, 40}, 2, go.Get());
  AddWidget<QuadWidget>("b", {0, 0}, {50, 40}, 2, go.Get());
  AddWidget<QuadWidget>("c", {0, 0}, {50, 60}, 2, go.Get());
  Step();
  engine::Transform& t = go->GetTransform();
  EXPECT_EQ(t.GetChild(0).LocalPosition(), glm::dvec3(100, -20, 0));
  EXPECT_EQ(t.GetChild(1).LocalPosition(), glm::dvec3(225, -20, 0));
  EXPECT_EQ(t.GetChild(2).LocalPosition(), glm::dvec3(25, -70, 0));
  wide->SetDimensions(80, 40);
  table->SetRepositionNow(true);
  Step();
  EXPECT_EQ(t.GetChild(1).LocalPosition().x, 225);
  table->SetForceUpdate(true);
  table->SetRepositionNow(true);
  Step();
  EXPECT_EQ(t.GetChild(1).LocalPosition().x, 105);
  // With the y positions locked only x changes.
  t.GetChild(2).SetLocalPosition({0, 33, 0});
  table->lockPosY = true;
  table->SetRepositionNow(true);
  Step();
  EXPECT_EQ(t.GetChild(2).LocalPosition(), glm::dvec3(25, 33, 0));
}

TEST_F(LayoutTest, ATweenThatResizesACellLaysItsTableOutAgain) {
  Ref<engine::SceneObject> go = AddObject("table");
  Ref<UITable> table = go->AddComponent<UITable>();
  table->columns = 2;
  Ref<QuadWidget> wide = AddWidget<QuadWidget>("a", {0, 0}, {200, 40}, 2, go.Get());
  AddWidget<QuadWidget>("b", {0, 0}, {50, 40}, 2, go.Get());
  Step();
  engine::Transform& t = go->GetTransform();
  EXPECT_EQ(t.GetChild(1).LocalPosition().x, 225);
  // A shrinking cell whose tween updates the table: the column narrows with it.
  Ref<TweenWidth> narrow = TweenWidth::Begin(*wide, 0.1f, 80);
  narrow->updateTable = true;
  StepFrames(12);
  EXPECT_EQ(wide->width(), 80);
  EXPECT_EQ(t.GetChild(1).LocalPosition().x, 105);
  // Without a table above, the flag switches itself off.
  Ref<QuadWidget> alone = AddWidget<QuadWidget>("alone", {0, 0}, {20, 20}, 2);
  Ref<TweenWidth> free = TweenWidth::Begin(*alone, 0.1f, 40);
  free->updateTable = true;
  StepFrames(2);
  EXPECT_FALSE(free->updateTable);
}

TEST_F(LayoutTest, DraggedItemDropsIntoAnotherContainersGrid) {
  struct Side {
    Ref<QuadWidget> area;
    Ref<UIGrid> grid;
  };
  auto makeSide = [&](const char* name, float x) {
    Side side;
    side.area = AddWidget<QuadWidget>(name, {x, 0}, {400, 300}, 1, nullptr, true);
    side.area->SetMaterial(MakeMaterial(name));
    side.grid = MakeGrid(0, &side.area->Object());
    side.area->Object().AddComponent<UIDragDropContainer>()->reparentTarget =
        Ref<engine::Transform>(&side.grid->GetTransform());
    return side;
  };
  Side left = makeSide("left", -300);
  Side right = makeSide("right", 300);
  Ref<engine::SceneObject> dragRoot = AddObject("drag root");
  dragRoot->AddComponent<UIDragDropRoot>();
  std::vector<Ref<QuadWidget>> items;
  for (int i = 0; i < 2; ++i) {
    Ref<QuadWidget> item = AddWidget<QuadWidget>("card" + std::to_string(i), {0, 0}, {90, 40}, 5,
                                                 &left.grid->Object(), true);
    item->SetMaterial(material);
    item->Object().AddComponent<UIDragDropItem>();
    items.push_back(item);
  }
  int drops = 0;
  UICamera::onDrop +=
      Unbound<void(const Ref<engine::SceneObject>&, const Ref<engine::SceneObject>&)>(
          [&](const Ref<engine::SceneObject>& surface, const Ref<engine::SceneObject>& dragged) {
            drops += surface.Get() == &right.area->Object() && dragged.Get() == &items[0]->Object();
          });
  left.grid->SetRepositionNow(true);
  StepFrames(2);
  glm::vec2 from = ScreenPointOf(*items[0]);
  glm::vec2 to = ScreenPointOf(*right.area);
  Player().Drag(from, to, 6);
  StepFrames(2);
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(items[0]->GetTransform().Parent(), &right.grid->GetTransform());
  EXPECT_TRUE(UIDragDropItem::draggedItems().empty());
  // Both grids laid out again: the card sits in the right grid's first cell, the other card in
  // the left grid's.
  EXPECT_EQ(items[0]->GetTransform().LocalPosition(), glm::dvec3(0, 0, 0));
  EXPECT_EQ(items[1]->GetTransform().LocalPosition(), glm::dvec3(0, 0, 0));
  EXPECT_TRUE(items[0]->Object().GetComponent<engine::Collider>()->Enabled());
}

}  // namespace
}  // namespace vt::ui::testing
