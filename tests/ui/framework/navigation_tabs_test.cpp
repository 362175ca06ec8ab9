/*
 * Checks how a navigation screen turns a list of function entries into tabs and loads the
 * component behind each tab. Opening a screen makes it ask `TabsView` for its entries, and the
 * fake loader then delivers the tab items when told to answer. Showing a tab starts a second load
 * for the component id held in the entry's command, unless that component is already there.
 * Entries and loader therefore have to be in place before a screen opens. The last test works on a
 * hand-built table instead and covers the sprite naming alone.
 */
#include <gtest/gtest.h>

#include "app/config/game_cache.h"
#include "core/services/vt_services.h"
#include "screen_fixtures.h"
#include "ui/framework/screens/navigation_view.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::ui::testing {
namespace {

// The component id travels inside the command text: `Entry(30, 9030)` carries
// {"Items":[{"ExtraId":9030}]}, and 9030 is the id the loader is asked for when the tab is shown.
Ptr<data::FunctionItem> Entry(int id, int subComponent) {
  auto entry = MakePtr<data::FunctionItem>();
  entry->SetId(id);
  entry->SetFuncName("Tab " + std::to_string(id));
  entry->SetCmd(R"({"Items":[{"ExtraId":)" + std::to_string(subComponent) + "}]}");
  return entry;
}

class TabsView : public NavigationView {
 public:
  // Static, because the screen is created inside `OpenScreen` and a test has no instance to fill
  // beforehand. The fixture assigns it anew for each test.
  static inline std::vector<Ptr<data::FunctionItem>> entries;

 protected:
  int8_t ConfigureID() override { return 5; }
  int NavigationItemPrefabID() override { return kTabPrefab; }
  List<Ptr<data::FunctionItem>> GetFunctions(int8_t) override {
    // A new list for each call, so sorting or trimming it leaves `entries` as the test set it.
    List<Ptr<data::FunctionItem>> list = List<Ptr<data::FunctionItem>>::Make();
    for (const auto& e : entries) list.Add(e);
    return list;
  }
};

class NavigationTabsTest : public vt::testing::ScreenTest {
 protected:
  NavigationTabsTest() {
    loader = MakePtr<FakeLoader>(Scene());
    core::VTServices::Instance()->Register<core::IResourceLoader>(loader);
    // Deliberately out of order, so that tabs reading 10, 20, 30 prove a sort.
    TabsView::entries = {Entry(30, 9030), Entry(10, 9010), Entry(20, 9020)};
  }
  // The flag is static and outlives the fixture, so it is cleared here even if a test stops before
  // the screen has used it up.
  ~NavigationTabsTest() override { app::GameCache::IsFightingPanel = false; }
  std::vector<int> TabIds(const TabsView& view) {
    std::vector<int> ids;
    for (const auto& item : view.NavigationItems()) ids.push_back(item->Data->Id());
    return ids;
  }
  Ptr<FakeLoader> loader;
};

TEST_F(NavigationTabsTest, TabsAreOrderedByFunctionIdWhateverOrderTheyArrive) {
  Ref<TabsView> view = OpenScreen<TabsView>(kTimerScene, nullptr);
  loader->Answer(true);
  EXPECT_EQ(TabIds(*view), (std::vector<int>{10, 20, 30}));
  for (const auto& item : view->NavigationItems()) EXPECT_TRUE(item->Object().ActiveSelf());
}

TEST_F(NavigationTabsTest, TheFightingPanelTabIsLeftOutOnce) {
  TabsView::entries.push_back(Entry(NavigationView::kFightingPanelFunction, 9100));
  app::GameCache::IsFightingPanel = true;
  Ref<TabsView> first = OpenScreen<TabsView>(kTimerScene, nullptr);
  loader->Answer();
  EXPECT_EQ(TabIds(*first), (std::vector<int>{10, 20, 30}));
  EXPECT_FALSE(app::GameCache::IsFightingPanel);
  // The first screen cleared the flag as it left the tab out, so this one shows it. It comes last
  // because the tabs are sorted by id.
  Ref<TabsView> second = OpenScreen<TabsView>(kTimerScene + 1, nullptr);
  loader->Answer();
  EXPECT_EQ(TabIds(*second).back(), NavigationView::kFightingPanelFunction);
}

TEST_F(NavigationTabsTest, SubComponentsLoadOnceAndAnOverlappingLoadIsDiscarded) {
  loader->made = {9010, 9020};
  Ref<TabsView> view = OpenScreen<TabsView>(kTimerScene, nullptr);
  loader->Answer();
  const auto& tabs = view->NavigationItems();
  view->ShowSubComponent(*tabs[0]);
  // The second request is dropped, not queued: after the answer the first tab's component is the
  // one on show and nothing is loading.
  view->ShowSubComponent(*tabs[1]);  // asked while the first still loads
  loader->Answer();
  ASSERT_TRUE(view->currentShowItem());
  EXPECT_EQ(view->currentShowItem()->Name(), "component 9010");
  EXPECT_FALSE(view->IsLoading());

  view->ShowSubComponent(*tabs[0]);
  EXPECT_TRUE(loader->pending.empty()) << "a loaded tab shows at once";
  EXPECT_TRUE(view->currentShowItem()->ActiveSelf());
}

TEST_F(NavigationTabsTest, AFailedSubComponentDoesNotBlockTheNextTab) {
  loader->made = {9020};
  Ref<TabsView> view = OpenScreen<TabsView>(kTimerScene, nullptr);
  loader->Answer();
  const auto& tabs = view->NavigationItems();
  view->ShowSubComponent(*tabs[0]);  // 9010 has no recipe: the load fails
  loader->Answer();
  // A failed load has to end the loading state too. If it did not, the next tab's request would be
  // discarded as an overlapping one.
  EXPECT_FALSE(view->IsLoading());
  view->ShowSubComponent(*tabs[1]);
  loader->Answer();
  ASSERT_TRUE(view->currentShowItem());
  EXPECT_EQ(view->currentShowItem()->Name(), "component 9020");
}

TEST_F(NavigationTabsTest, ATabWithoutACommandListDoesNothing) {
  TabsView::entries = {Entry(10, 0)};
  // A command that cannot be parsed costs the entry its component but not its tab: the tab is
  // still made, and showing it requests nothing.
  TabsView::entries[0]->SetCmd("not json");
  Ref<TabsView> view = OpenScreen<TabsView>(kTimerScene, nullptr);
  loader->Answer();
  ASSERT_EQ(view->NavigationItems().size(), 1u);
  view->ShowSubComponent(*view->NavigationItems()[0]);
  EXPECT_TRUE(loader->pending.empty());
}

TEST_F(NavigationTabsTest, ANumberedIconGivesTheSecondSpriteTheNextNumber) {
  Ref<engine::SceneObject> go = Scene().CreateObject("tab");
  Ref<VTRefData> table = go->AddComponent<VTRefData>();
  for (int id : {UINavigationItem::IconSprite, UINavigationItem::SecondSprite}) {
    Ref<engine::SceneObject> part = Scene().CreateObject(std::to_string(id), &go->GetTransform());
    // Both sprites start as "7", so an "8" on the second one can only have been written by the
    // call.
    part->AddComponent<UISprite>()->SetSpriteName("7");
    table->AddItem(id, part);
  }
  UINavigationItem::ApplySecondSprite(*table);
  EXPECT_EQ(*VTRefDataExtension::GetSpriteName(*table, UINavigationItem::SecondSprite), "8");
  // A name that is no number has no successor, so the second sprite keeps the "8" from the call
  // before.
  VTRefDataExtension::SetSpriteName(*table, UINavigationItem::IconSprite, "gate");
  UINavigationItem::ApplySecondSprite(*table);
  EXPECT_EQ(*VTRefDataExtension::GetSpriteName(*table, UINavigationItem::SecondSprite), "8");
}

}  // namespace
}  // namespace vt::ui::testing
