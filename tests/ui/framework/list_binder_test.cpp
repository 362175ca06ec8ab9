/*
 * Checks that binding a list of records to view items makes, reuses, hides and recycles the right
 * rows, both for rows cloned from a template and for units fetched through a loader. Each test
 * opens a small screen whose nodes carry the numeric ids the binder looks up, runs one binding
 * form, then reads the row vector, the bound texts and a finish counter. Cloned rows exist as soon
 * as the call returns, whereas pooled ones arrive when the test tells the fake loader to answer.
 * Tests that check a layout or a delayed finish step some frames first.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/services/vt_services.h"
#include "screen_fixtures.h"
#include "support/log_expectations.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/controls/ui_wrap_content.h"

namespace vt::ui::testing {
namespace {

// These are node ids, not positions. The screen builder creates the nodes under them and the
// binder looks them up again, so both sides have to use the same values.
enum ListElement { Rows = 205, RowTemplate = 101 };
// The pooled tests put this id in the fake loader's `made` list before asking for it.
constexpr int kRowPrefab = 4100;

// The row vector belongs to the view and not to one call, because the binder reads it back on the
// next call to reuse the items it already holds.
class ListView : public VTSceneViewerNoneResponse {
 public:
  std::vector<Ref<UILabel>> rows;
  void ShowNames(const List<std::string>& names,
                 std::function<void(UILabel&, bool)> hidden = nullptr,
                 std::function<void(UILabel&)> reset = nullptr) {
    // The `false` is the auto-reposition flag, which the layout test further down passes as true.
    // The finish lambda captures the view, so the view has to outlive the binding.
    VTRefDataExtension::UpdateListRef<UILabel, std::string>(
        *this, Rows, RowTemplate, rows, names,
        [](UILabel& row, const std::string& name) { row.SetTextProperty(name); },
        [this] { ++finishes; }, std::move(reset), false, std::move(hidden));
  }
  // Counts finishes over the whole life of the view and is not reset between calls, so three
  // bindings are expected to leave it at 3.
  int finishes = 0;
};

void BuildList(vt::testing::ScreenBuilder& b) {
  b.Node(Rows);
  Ref<UILabel> row = b.Label(RowTemplate, "template");
  // The template is hidden so that an active row proves the binder switched its clone on; a clone
  // of a visible template would prove nothing.
  row->Object().SetActive(false);
}

List<std::string> Names(std::initializer_list<const char*> names) {
  List<std::string> list = List<std::string>::Make();
  for (const char* n : names) list.Add(n);
  return list;
}

class ListBinderTest : public vt::testing::ScreenTest {};

TEST_F(ListBinderTest, ItemsAreMadeReusedAndHiddenToMatchTheRecords) {
  Ref<ListView> view = OpenScreen<ListView>(kTimerScene, BuildList);
  view->ShowNames(Names({"a", "b", "c", "d", "e"}));
  ASSERT_EQ(view->rows.size(), 5u);
  EXPECT_EQ(view->rows[4]->text(), "e");
  EXPECT_TRUE(view->rows[0]->Object().ActiveSelf()) << "clones of a hidden template are shown";
  EXPECT_EQ(view->finishes, 1);

  std::vector<std::string> hidden;
  int resets = 0;
  // Two records now meet five cached rows. Rows 0 and 1 are bound again and rows 2 to 4 are
  // surplus. The setter does not run for the surplus ones, so the hidden callback still reads
  // their old texts "c", "d" and "e".
  view->ShowNames(
      Names({"x", "y"}), [&](UILabel& row, bool) { hidden.push_back(row.text()); },
      [&](UILabel&) { ++resets; });
  EXPECT_EQ(view->rows.size(), 5u) << "items are never destroyed";
  EXPECT_EQ(view->rows[1]->text(), "y");
  EXPECT_EQ(hidden, (std::vector<std::string>{"c", "d", "e"}));
  EXPECT_EQ(resets, 5) << "every cached item is reset, the hidden ones too";
  EXPECT_FALSE(view->rows[2]->Object().ActiveSelf());
  // An empty list still counts as a completed binding, which gives 1 + 1 + 1 = 3 finishes.
  view->ShowNames(Names({}));
  EXPECT_EQ(view->finishes, 3);
}

// The container exists but holds no template. The binder has to report that, make no row and still
// run the finish action, since a caller may be waiting for it.
TEST_F(ListBinderTest, AMissingTemplateIsLoggedAndTheBindingStillFinishes) {
  Ref<ListView> view =
      OpenScreen<ListView>(kTimerScene, [](vt::testing::ScreenBuilder& b) { b.Node(Rows); });
  // Declared ahead of the binding, because the expectation has to be in place when the error is
  // logged.
  vt::testing::ExpectLoggedError missing("child is null");
  view->ShowNames(Names({"a"}));
  EXPECT_TRUE(view->rows.empty());
  EXPECT_EQ(view->finishes, 1);
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

class PooledListView : public VTSceneViewerNoneResponse {
 public:
  std::vector<Ref<engine::Transform>> rows;
  // The units are bare transforms with no text to read back, so the setter notes each name here.
  // Names pile up in binding order across calls, which would expose a record bound by a call that
  // was replaced.
  std::vector<std::string> bound;
  int finishes = 0;
  void ShowNames(const List<std::string>& names) {
    VTRefDataExtension::UpdateListPoolUnitRef<engine::Transform, std::string>(
        *this, Rows, kRowPrefab, 16, rows, names,
        [this](engine::Transform&, const std::string& name) { bound.push_back(name); },
        [this] { ++finishes; });
  }
};

// Nothing has arrived when the second call starts, so both bindings are open at once. The second
// wins completely: no old name reaches the setter, no old unit stays in `rows`, and the finish
// action of the replaced call does not run, which leaves one finish and not two.
TEST_F(ListBinderTest, APooledBindingStartedBeforeTheLastOneArrivedReplacesIt) {
  auto loader = MakePtr<FakeLoader>(Scene());
  loader->made = {kRowPrefab};
  core::VTServices::Instance()->Register<core::IResourceLoader>(loader);
  Ref<PooledListView> view =
      OpenScreen<PooledListView>(kTimerScene, [](vt::testing::ScreenBuilder& b) { b.Node(Rows); });
  view->ShowNames(Names({"old 1", "old 2", "old 3"}));
  view->ShowNames(Names({"new 1", "new 2"}));
  loader->Answer();
  EXPECT_EQ(view->bound, (std::vector<std::string>{"new 1", "new 2"}));
  EXPECT_EQ(view->rows.size(), 2u) << "the first call's units are not shown beside the second's";
  EXPECT_EQ(view->finishes, 1);
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

TEST_F(ListBinderTest, ContinuedItemsGoEachIntoItsOwnSlot) {
  Ref<ListView> view = OpenScreen<ListView>(kTimerScene, [](vt::testing::ScreenBuilder& b) {
    for (int slot = 51; slot < 54; ++slot) b.Node(slot);
    b.Label(RowTemplate, "template");
  });
  int finished = 0;
  // The 51 is the id of the first slot. Item k goes under node 51 + k, so the slots need
  // consecutive ids: "a" lands in 51, "b" in 52 and "c" in 53. A node's name is its id as text,
  // which is how the parent is checked.
  VTRefDataExtension::UpdateListContinueRef<UILabel, std::string>(
      *view, 51, RowTemplate, view->rows, Names({"a", "b", "c"}),
      [](UILabel& row, const std::string& name) { row.SetTextProperty(name); }, [&] { ++finished; },
      nullptr, 2);
  ASSERT_EQ(view->rows.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(view->rows[k]->GetTransform().Parent()->Object().Name(), std::to_string(51 + k));
  }
  // The rows are complete when the call returns, but the finish action comes later: it has not run
  // after one frame and has run once after three.
  Step();
  EXPECT_EQ(finished, 0);
  StepFrames(2);
  EXPECT_EQ(finished, 1);
}

TEST_F(ListBinderTest, PooledSlotsLoadOneAfterAnother) {
  auto loader = MakePtr<FakeLoader>(Scene());
  loader->made = {kRowPrefab};
  core::VTServices::Instance()->Register<core::IResourceLoader>(loader);
  Ref<ListView> view = OpenScreen<ListView>(kTimerScene, [](vt::testing::ScreenBuilder& b) {
    for (int slot = 61; slot < 64; ++slot) b.Node(slot);
  });
  std::vector<int> reported;
  // The callback gets the zero-based index of the slot and not its node id, so slots 61 to 63
  // report 0, 1 and 2.
  VTRefDataExtension::LoopPoolLoadRef<engine::Transform>(
      *view, kRowPrefab, 61, 3, 3,
      [&](engine::Transform&, int index) { reported.push_back(index); });
  for (int k = 0; k < 3; ++k) {
    // The next load is requested when the previous one is answered. If all three were requested up
    // front, the first pass would find 3 pending here.
    EXPECT_EQ(loader->pending.size(), 1u) << "one load at a time";
    loader->Answer();
  }
  EXPECT_EQ(reported, (std::vector<int>{0, 1, 2}));
  // A count of zero requests nothing, and the callback may be left out.
  VTRefDataExtension::LoopPoolLoadRef<engine::Transform>(*view, kRowPrefab, 61, 0, 0);
  EXPECT_TRUE(loader->pending.empty());
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

TEST_F(ListBinderTest, AutoRepositionLaysTheNewItemsOutInTheGrid) {
  Ref<ListView> view = OpenScreen<ListView>(kTimerScene, [](vt::testing::ScreenBuilder& b) {
    b.Node(Rows)->AddComponent<UIGrid>();
    b.Label(RowTemplate, "template");
  });
  VTRefDataExtension::UpdateListRef<UILabel, std::string>(
      *view, Rows, RowTemplate, view->rows, Names({"a", "b", "c"}),
      [](UILabel& row, const std::string& name) { row.SetTextProperty(name); }, nullptr, nullptr,
      true);
  StepFrames(2);
  ASSERT_EQ(view->rows.size(), 3u);
  // Clones of one template have nothing but the grid to set them apart, so different positions
  // show that the layout ran.
  EXPECT_NE(view->rows[0]->GetTransform().LocalPosition(),
            view->rows[2]->GetTransform().LocalPosition());

  // The count form and the array form lay their new items out as well.
  auto places = [](const std::vector<Ref<UILabel>>& rows) {
    // The set drops repeated positions, so its size is the number of distinct places: three rows
    // laid out give 3, three rows stacked on one spot give 1.
    std::set<std::pair<double, double>> at;
    for (const auto& row : rows) {
      at.emplace(row->GetTransform().LocalPosition().x, row->GetTransform().LocalPosition().y);
    }
    return at.size();
  };
  // A fresh vector makes the binder create new items although the grid already holds the earlier
  // ones. Distinct places are counted among the new items alone.
  std::vector<Ref<UILabel>> counted;
  // This form takes a plain count in place of records and has no setter, so the rows keep what the
  // template gave them.
  VTRefDataExtension::UpdateListRef<UILabel>(*view, Rows, RowTemplate, 3, counted, nullptr, nullptr,
                                             true);
  StepFrames(2);
  ASSERT_EQ(counted.size(), 3u);
  EXPECT_EQ(places(counted), 3u);
  std::vector<Ref<UILabel>> arrayed;
  VTRefDataExtension::UpdateListRef<UILabel, std::string>(
      *view, Rows, RowTemplate, arrayed, std::vector<std::string>{"p", "q"},
      [](UILabel& row, const std::string& name) { row.SetTextProperty(name); }, nullptr, nullptr,
      true);
  StepFrames(2);
  ASSERT_EQ(arrayed.size(), 2u);
  EXPECT_EQ(arrayed[1]->text(), "q");
  EXPECT_EQ(places(arrayed), 2u);
}

TEST_F(ListBinderTest, RepositionFallsBackToTheOtherKindOfContainer) {
  Ref<ListView> view = OpenScreen<ListView>(kTimerScene, [](vt::testing::ScreenBuilder& b) {
    Ref<engine::SceneObject> rows = b.Node(Rows);
    rows->AddComponent<UITable>();
    // Both labels start on the same spot, so any difference afterwards comes from the layout. The
    // container carries a table and no grid.
    b.Label(0, "one", {5, 5}, rows.Get());
    b.Label(0, "two", {5, 5}, rows.Get());
  });
  Ref<core::IVTRefData> t = view->RefData();
  VTRefDataExtension::Reposition(*t, Rows, true, true);
  engine::Transform* rows = t->GetEngineElementTransform(Rows);
  // No frame is stepped after the call, so with these arguments the children must already be
  // placed when it returns.
  EXPECT_NE(rows->GetChild(0).LocalPosition(), rows->GetChild(1).LocalPosition());
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

TEST_F(ListBinderTest, ALongListRecyclesAFewViewItems) {
  Ref<ListView> view = OpenScreen<ListView>(kTimerScene, [](vt::testing::ScreenBuilder& b) {
    b.Node(Rows)->AddComponent<UIWrapContent>();
    b.Label(RowTemplate, "template");
  });
  List<std::string> names = List<std::string>::Make();
  for (int i = 0; i < 20; ++i) names.Add("row " + std::to_string(i));
  int finished = 0;
  auto set = [](UILabel& row, const std::string& name) { row.SetTextProperty(name); };
  VTRefDataExtension::UpdateWrapListRef<UILabel, std::string>(
      *view, Rows, RowTemplate, 5, view->rows, names, set, [&] { ++finished; });
  ASSERT_EQ(view->rows.size(), 5u);
  EXPECT_EQ(finished, 1);
  Ref<UIWrapContent> wrap = view->RefData()->GetEngineElement<UIWrapContent>(Rows);
  // Here the wrap indices run downwards: record r sits at index -r. Twenty records therefore span
  // -(20 - 1) = -19 up to 0.
  EXPECT_EQ(wrap->minIndex, -19);
  EXPECT_EQ(wrap->maxIndex, 0);
  ASSERT_TRUE(wrap->onInitializeItem);
  Ref<engine::SceneObject> first(&view->rows[0]->Object());
  // Plays the part of the scrolling control, which hands over an item and its new index. Index -7
  // becomes record 7, and the text is written into the row that owns the object.
  wrap->onInitializeItem(first, 0, -7);
  EXPECT_EQ(view->rows[0]->text(), "row 7");
  wrap->onInitializeItem(first, 0, -70);  // past the records: nothing
  EXPECT_EQ(view->rows[0]->text(), "row 7");

  // One record would by the same rule give -(1 - 1) = 0 for both ends, but the binder widens the
  // range to -1. Rows beyond the single record are hidden.
  VTRefDataExtension::UpdateWrapListRef<UILabel, std::string>(*view, Rows, RowTemplate, 5,
                                                              view->rows, Names({"only"}), set);
  EXPECT_EQ(wrap->minIndex, -1) << "one record gets the range -1 to 0";
  EXPECT_FALSE(view->rows[1]->Object().ActiveSelf());
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

TEST_F(ListBinderTest, APooledLongListBindsOnceItsViewItemsHaveArrived) {
  auto loader = MakePtr<FakeLoader>(Scene());
  loader->made = {kRowPrefab};
  core::VTServices::Instance()->Register<core::IResourceLoader>(loader);
  Ref<PooledListView> view = OpenScreen<PooledListView>(
      kTimerScene,
      [](vt::testing::ScreenBuilder& b) { b.Node(Rows)->AddComponent<UIWrapContent>(); });
  List<std::string> names = List<std::string>::Make();
  for (int i = 0; i < 9; ++i) names.Add("row " + std::to_string(i));
  std::vector<std::string> bound;
  int finished = 0;
  // Both calls share the view's rows and the two counters, so the second call finds the units the
  // first one left behind.
  auto show = [&](const List<std::string>& records) {
    VTRefDataExtension::UpdateWrapListPoolUnitRef<engine::Transform, std::string>(
        *view, Rows, kRowPrefab, 16, 4, view->rows, records,
        [&](engine::Transform&, const std::string& name) { bound.push_back(name); },
        [&] { ++finished; });
  };
  show(names);
  EXPECT_TRUE(bound.empty()) << "nothing binds before the units arrive";
  EXPECT_EQ(finished, 0);
  loader->Answer();
  ASSERT_EQ(view->rows.size(), 4u);
  EXPECT_EQ(bound, (std::vector<std::string>{"row 0", "row 1", "row 2", "row 3"}))
      << "the blank records that made the units are never handed to the setter";
  EXPECT_EQ(finished, 1);
  Ref<UIWrapContent> wrap = view->RefData()->GetEngineElement<UIWrapContent>(Rows);
  // Unlike the cloned form, the pooled one counts upwards: nine records span 0 to 8, and index 6
  // stands for record 6.
  EXPECT_EQ(wrap->minIndex, 0);
  EXPECT_EQ(wrap->maxIndex, 8);
  wrap->onInitializeItem(Ref<engine::SceneObject>(&view->rows[0]->Object()), 0, 6);
  EXPECT_EQ(bound.back(), "row 6");

  bound.clear();
  show(Names({"only"}));
  // The units are already in `rows`, so this binding completes inside the call and its results are
  // checked without another answer from the loader.
  EXPECT_TRUE(loader->pending.empty()) << "the view items are made once";
  EXPECT_EQ(bound, (std::vector<std::string>{"only"}));
  EXPECT_EQ(wrap->maxIndex, 0) << "one record gets the range 0 to 0";
  EXPECT_FALSE(view->rows[1]->Object().ActiveSelf());
}

}  // namespace
}  // namespace vt::ui::testing
