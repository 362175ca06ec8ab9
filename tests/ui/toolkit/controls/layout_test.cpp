#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/input/collider.h"
#include "engine/time/clock.h"
#include "ui/toolkit/controls/ui_drag_drop_item.h"
#include "ui/toolkit/controls/ui_flow_layout.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/quad_widget.h"
#include "ui/toolkit/text/ui_label.h"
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
  // A column `height` high whose children are `extents` long, 10 apart, as the packer makes it.
  Ref<engine::SceneObject> MakeColumn(float width, float height, std::vector<float> extents) {
    Ref<engine::SceneObject> column = AddObject("column");
    Ref<UIFlowLayout> flow = column->AddComponent<UIFlowLayout>();
    flow->vertical = true;
    flow->size = {width, height};
    flow->spacing = 10;
    flow->extents = std::move(extents);
    return column;
  }
  static glm::dvec3 At(UIGrid& grid, int i) {
    return grid.GetTransform().GetChild(i).LocalPosition();
  }
  Ptr<engine::Material> material = MakeMaterial("items");
};

TEST_F(LayoutTest, AFlowClosesUpOverWhatIsHiddenOrEmptyAndMakesRoomForWhatGrows) {
  // A centred row of 400 x 60 with 10 between: a 100-wide button, a blank caption (60), a
  // portrait's holder (80) that a screen fills, and another button; a background keeps its own
  // place. As packed: -135, -45, 35, 135.
  Ref<engine::SceneObject> row = AddObject("row");
  Ref<UIFlowLayout> flow = row->AddComponent<UIFlowLayout>();
  flow->size = {400, 60};
  flow->spacing = 10;
  flow->extents = {-1, 100, 60, 80, 100};
  AddWidget<QuadWidget>("back", {0, 0}, {400, 60}, 1, row.Get())->SetMaterial(material);
  Ref<QuadWidget> first = AddWidget<QuadWidget>("first", {-135, 0}, {100, 60}, 2, row.Get());
  Ref<UILabel> caption = AddWidget<UILabel>("caption", {-40, 0}, {60, 30}, 2, row.Get());
  caption->SetOverflowMethod(UILabel::Overflow::ClampContent);
  caption->SetText(" ");
  Ref<engine::SceneObject> holder = AddObject("holder", row.Get());
  holder->GetTransform().SetLocalPosition({40, 0, 0});
  Ref<QuadWidget> last = AddWidget<QuadWidget>("last", {135, 0}, {100, 60}, 2, row.Get());
  first->SetMaterial(material);
  last->SetMaterial(material);
  auto x = [](const auto& widget) { return widget->GetTransform().LocalPosition().x; };
  Step();
  // The blank caption and the empty holder take no room: the buttons meet in the middle.
  EXPECT_EQ(x(first), -55);
  EXPECT_EQ(x(last), 55);
  EXPECT_EQ(row->GetTransform().GetChild(0).LocalPosition().x, 0);
  // Filled, they take their room again; a caption's text that grows pushes the others out.
  caption->SetText("Ready");
  AddWidget<QuadWidget>("portrait", {0, 0}, {80, 60}, 2, holder.Get())->SetMaterial(material);
  Step();
  EXPECT_EQ(x(first), -135);
  EXPECT_EQ(x(caption), -45);
  EXPECT_EQ(holder->GetTransform().LocalPosition().x, 35);
  EXPECT_EQ(x(last), 135);
  // Wider than the row has room for, they start at its left edge.
  caption->SetDimensions(100, 30);
  Step();
  EXPECT_EQ(x(first), -150);
  EXPECT_EQ(x(last), 160);
  // A hidden button and an unnamed sprite leave no hole either; nothing moves while a press is
  // held, which would lose its click, but once it is released.
  caption->SetDimensions(60, 30);
  last->Object().SetActive(false);
  Player().Press(10, 10);
  Step();
  EXPECT_EQ(x(first), -150);
  Player().Release(10, 10);
  Step();
  Step();
  EXPECT_EQ(x(first), -80);
  EXPECT_EQ(x(caption), 10);
  EXPECT_EQ(holder->GetTransform().LocalPosition().x, 90);
}

// A child that something else moves as well (a scroll view moves its own panel as it scrolls,
// its clip with it) keeps that move when the flow places it again: the flow moves it by the
// change of its place. A column of 200, 10 apart: a header (40), a list (100) and an own row
// (40), hidden until its answer comes. As packed: 80, 0, -80.
TEST_F(LayoutTest, AFlowMovesAChildByTheChangeOfItsPlaceKeepingWhatElseMovedIt) {
  Ref<engine::SceneObject> column = MakeColumn(200, 200, {40, 100, 40});
  Ref<QuadWidget> header = AddWidget<QuadWidget>("header", {0, 80}, {200, 40}, 2, column.Get());
  Ref<QuadWidget> list = AddWidget<QuadWidget>("list", {0, 0}, {200, 100}, 2, column.Get());
  Ref<QuadWidget> own = AddWidget<QuadWidget>("own", {0, -80}, {200, 40}, 2, column.Get());
  for (const auto& part : {header, list, own}) part->SetMaterial(material);
  own->Object().SetActive(false);
  auto y = [](const auto& widget) { return widget->GetTransform().LocalPosition().y; };
  Step();
  EXPECT_EQ(y(header), 55);
  EXPECT_EQ(y(list), -25);
  // The list scrolls by 15; then the own row comes and the column opens again.
  list->GetTransform().SetLocalPosition({0, y(list) + 15, 0});
  own->Object().SetActive(true);
  Step();
  EXPECT_EQ(y(header), 80);
  EXPECT_EQ(y(list), 15) << "the flow undid the list's scroll";
  EXPECT_EQ(y(own), -80);
}

TEST_F(LayoutTest, AColumnWhoseChildrenAreAllEmptyTakesNoRoomInTheFlowAboveIt) {
  // A column of 300 high, children 40 high and 10 apart: a heading, then a row holding only an
  // unnamed sprite, then a button.
  Ref<engine::SceneObject> column = AddObject("column");
  Ref<UIFlowLayout> flow = column->AddComponent<UIFlowLayout>();
  flow->vertical = true;
  flow->size = {200, 300};
  flow->spacing = 10;
  flow->padding = {0, 20, 0, 0};  // top
  flow->extents = {40, 40, 40};
  Ref<QuadWidget> heading = AddWidget<QuadWidget>("heading", {0, 50}, {100, 40}, 2, column.Get());
  Ref<engine::SceneObject> inner = AddObject("inner", column.Get());
  inner->GetTransform().SetLocalPosition({0, 0, 0});
  Ref<UIFlowLayout> innerFlow = inner->AddComponent<UIFlowLayout>();
  innerFlow->size = {200, 40};
  innerFlow->extents = {40, 40};
  AddWidget<UISprite>("icon", {-20, 0}, {40, 40}, 2, inner.Get());
  AddWidget<UISprite>("mark", {20, 0}, {40, 40}, 2, inner.Get());
  Ref<QuadWidget> button = AddWidget<QuadWidget>("button", {0, -50}, {100, 40}, 2, column.Get());
  heading->SetMaterial(material);
  button->SetMaterial(material);
  Step();
  // The inner box runs from 130 down to -150, its centre at -10: two of 40 and 10 between.
  auto y = [](const auto& widget) { return widget->GetTransform().LocalPosition().y; };
  EXPECT_EQ(y(heading), 15);
  EXPECT_EQ(y(button), -35);
  EXPECT_TRUE(UIFlowLayout::TakesNoRoom(inner->GetTransform()));
}

TEST_F(LayoutTest, AWindowClosesUpAroundWhatItsColumnShowsAndOpensAgain) {
  // A window 200 wide and 400 high, padded 60 at the top and 40 at the bottom: its frame, a
  // title plate near its top, a mark near its bottom, then a heading of 40, a picture's place of
  // 200 and a button of 40, 10 apart. The window may be no lower than 200.
  Ref<engine::SceneObject> window = AddObject("window");
  Ref<UIFlowLayout> flow = window->AddComponent<UIFlowLayout>();
  flow->vertical = true;
  flow->size = {200, 400};
  flow->spacing = 10;
  flow->padding = {0, 60, 0, 40};
  flow->extents = {-1, -1, -1, 40, 200, 40};
  flow->fitFrame = true;
  flow->minHeight = 200;
  Ref<QuadWidget> frame = AddWidget<QuadWidget>("frame", {0, 0}, {200, 400}, 1, window.Get());
  Ref<QuadWidget> title = AddWidget<QuadWidget>("title", {0, 170}, {100, 40}, 2, window.Get());
  Ref<QuadWidget> mark = AddWidget<QuadWidget>("mark", {0, -190}, {20, 20}, 2, window.Get());
  Ref<QuadWidget> heading = AddWidget<QuadWidget>("heading", {0, 120}, {100, 40}, 2, window.Get());
  Ref<engine::SceneObject> picture = AddObject("picture", window.Get());
  picture->GetTransform().SetLocalPosition({0, -10, 0});
  Ref<QuadWidget> button = AddWidget<QuadWidget>("button", {0, -140}, {100, 40}, 2, window.Get());
  for (const auto& widget : {frame, title, mark, heading, button}) widget->SetMaterial(material);
  Step();
  // The empty place gives up 210: the window would be 190 high, but is at least 200; all about
  // its centre, the parts near the edges moving in by half of the 200 it lost.
  auto y = [](const auto& widget) { return widget->GetTransform().LocalPosition().y; };
  EXPECT_EQ(frame->height(), 200);
  EXPECT_EQ(y(title), 70);
  EXPECT_EQ(y(mark), -90);
  // The inner box runs from 40 down to -60: 90 of content centred in its 100.
  EXPECT_EQ(y(heading), 15);
  EXPECT_EQ(y(button), -35);

  // A picture in the place opens the window again, as far as it was laid out.
  AddWidget<QuadWidget>("face", {0, 0}, {200, 200}, 2, picture.Get())->SetMaterial(material);
  Step();
  EXPECT_EQ(frame->height(), 400);
  EXPECT_EQ(y(title), 170);
  EXPECT_EQ(y(mark), -190);
  EXPECT_EQ(y(heading), 120);
  EXPECT_EQ(y(button), -140);
}

TEST_F(LayoutTest, TextWrittenBeforeTheFlowStartsMakesRoomUnlessItIsTheFontsPixelOrTwo) {
  // A column of 300 high, 10 apart: a heading (40), a description packed as one line (30) and a
  // button (40). As packed: 45, 0, -45. The screen writes the description before the first
  // frame: two lines more move the others at once (to 75 and -75); a pixel more is the real
  // font's measure.
  struct Case {
    int descriptionHeight;
    double heading, button;
  };
  for (const Case& c : {Case{90, 75, -75}, Case{31, 45, -45}}) {
    SCOPED_TRACE(c.descriptionHeight);
    Ref<engine::SceneObject> column = MakeColumn(300, 300, {40, 30, 40});
    Ref<QuadWidget> heading = AddWidget<QuadWidget>("heading", {0, 45}, {100, 40}, 2, column.Get());
    Ref<QuadWidget> description =
        AddWidget<QuadWidget>("description", {0, 0}, {200, 30}, 2, column.Get());
    Ref<QuadWidget> button = AddWidget<QuadWidget>("button", {0, -45}, {100, 40}, 2, column.Get());
    for (const Ref<QuadWidget>& widget : {heading, description, button})
      widget->SetMaterial(material);
    description->SetDimensions(200, c.descriptionHeight);
    Step();
    EXPECT_EQ(heading->GetTransform().LocalPosition().y, c.heading);
    EXPECT_EQ(button->GetTransform().LocalPosition().y, c.button);
    column->Scene().DestroyImmediate(column);
  }
}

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

// In a box taller than its rows the rows start at the side the pivot names: 3 rows of 50 in a
// box of 250 about the grid's middle start half a cell below its top, 100 above the middle, or
// end as far below it; a pivot of the middle keeps them centred, and without a box the first row
// stands at the origin.
TEST_F(LayoutTest, AGridInATallerBoxStartsItsRowsAtThePivotsSide) {
  struct Case {
    Pivot pivot;
    float boxHeight;
    double firstRow;
    double firstColumn;
  };
  const Case cases[] = {
      {Pivot::TopLeft, 250, 100, 0}, {Pivot::Top, 250, 100, -50},
      {Pivot::Left, 250, 50, 0},     {Pivot::Center, 250, 50, -50},
      {Pivot::Bottom, 250, 0, -50},  {Pivot::BottomRight, 250, 0, -100},
      {Pivot::Top, 0, 0, -50},       {Pivot::TopLeft, 40, 0, 0},
  };
  for (const Case& c : cases) {
    Ref<UIGrid> grid = MakeGrid(5);
    grid->maxPerLine = 2;
    grid->pivot = c.pivot;
    grid->boxHeight = c.boxHeight;
    Step();
    const int pivot = static_cast<int>(c.pivot);
    EXPECT_EQ(At(*grid, 0).y, c.firstRow) << "pivot " << pivot << ", box " << c.boxHeight;
    EXPECT_EQ(At(*grid, 0).x, c.firstColumn) << "pivot " << pivot << ", box " << c.boxHeight;
    EXPECT_EQ(At(*grid, 4).y - At(*grid, 0).y, -100) << "pivot " << pivot;
  }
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
