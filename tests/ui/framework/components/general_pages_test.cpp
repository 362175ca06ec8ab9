/*
 * Tests the cache behind a hub's growth pages: a key's page loads on its first press, is reused
 * with each new general, and may be dropped when memory runs low. The fixture registers two keys,
 * gives the loader a recipe for each page and opens a hub with a container node for each key.
 * Press sends a key and a general through the cache and returns the page that the callback
 * reported. NotingPage records the generals it was given, so a test can tell a reused page from a
 * new one.
 */
#include <gtest/gtest.h>

#include "component_fixture.h"
#include "engine/scene/component.h"
#include "ui/framework/binding/vt_simple_signals.h"
#include "ui/framework/components/generals/general_pages.h"

namespace vt::ui::testing {
namespace {

using General = messages::VTQ_GeneralResponse;

// A growth page that notes the generals it was given.
class NotingPage final : public engine::Component, public IGeneralPage {
 public:
  // A missing general is noted as 0, so every call leaves an entry.
  void SetGeneral(const Ptr<General>& general) override {
    given.push_back(general ? general->General_id() : 0);
  }
  std::vector<int32_t> given;
};

// The keys double as the element ids of the containers in the hub, and the page values are the ids
// the loader is asked for.
enum : int { kFetterKey = 12, kMedalKey = 18, kFetterPage = 16000202, kMedalPage = 16000210 };

class GeneralPagesTest : public ComponentTest {
 protected:
  void SetUp() override {
    auto registry = GeneralPageRegistry::Instance();
    // The two entries differ in their last value: true marks a page that may be dropped on low
    // memory, false one that stays.
    registry->Register(kFetterKey, {kFetterPage, kFetterKey, kFetterKey, true});
    registry->Register(kMedalKey, {kMedalPage, kMedalKey, kMedalKey, false});
    for (int id : {kFetterPage, kMedalPage}) {
      loader->recipes[id] = [this](engine::Transform* parent) {
        Ref<engine::SceneObject> page = Scene().CreateObject("page", parent);
        page->AddComponent<NotingPage>();
        return page;
      };
    }
    hub = OpenScreen<HostView>(kHostScene, [](vt::testing::ScreenBuilder& b) {
      b.Node(kFetterKey);
      b.Node(kMedalKey);
    });
  }
  static Ptr<General> MakeGeneral(int32_t id) {
    auto general = MakePtr<General>();
    general->SetGeneral_id(id);
    return general;
  }
  // The page shown by this press, or null while it is on its way.
  Ref<NotingPage> Press(int key, int32_t generalId) {
    // Cleared first, so that a press whose page is still loading returns null and not the page of
    // an earlier press.
    shown = nullptr;
    cache.Show(key, *hub->RefData(), MakeGeneral(generalId),
               Bind(&*hub, [this](Ref<IGeneralPage> page) { shown = RefCast<NotingPage>(page); }));
    return shown;
  }
  bool ContainerShown(int id) { return Shown(*hub->RefData(), id); }

  Ref<HostView> hub;
  // Written by the callback, which may run after Press has returned when the loader is holding
  // requests.
  Ref<NotingPage> shown;
  GeneralPageCache cache;
};

TEST_F(GeneralPagesTest, APageLoadsOnItsFirstPressAndIsReusedAfter) {
  Ref<NotingPage> first = Press(kFetterKey, 190001);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Object().GetTransform().Parent(),
            hub->RefData()->GetEngineElementTransform(kFetterKey));
  EXPECT_TRUE(ContainerShown(kFetterKey));
  EXPECT_FALSE(ContainerShown(kMedalKey));

  Ref<NotingPage> again = Press(kFetterKey, 190002);
  EXPECT_EQ(again.Get(), first.Get());
  EXPECT_EQ(loader->loads[kFetterPage], 1);
  // The reused page is given the second general too, so it doesn't go on showing the first.
  EXPECT_EQ(first->given, (std::vector<int32_t>{190001, 190002}));

  ASSERT_TRUE(Press(kMedalKey, 190002));
  EXPECT_FALSE(ContainerShown(kFetterKey)) << "only the pressed page's container shows";
  EXPECT_TRUE(ContainerShown(kMedalKey));
}

TEST_F(GeneralPagesTest, AKeyNoFeatureRegisteredDoesNothing) {
  // An entry without a page is treated like no entry at all: key 30 must behave as 0 and 99 do,
  // with no load and no container hidden.
  GeneralPageRegistry::Instance()->Register(30, {});
  for (int key : {0, 30, 99}) {
    EXPECT_FALSE(cache.Show(key, *hub->RefData(), MakeGeneral(1), nullptr)) << key;
  }
  EXPECT_TRUE(loader->loads.empty());
  EXPECT_TRUE(ContainerShown(kFetterKey)) << "an unknown key hides no page";
}

TEST_F(GeneralPagesTest, PressesWhileAPageIsOnItsWayLoadItOnceWithTheLatestGeneral) {
  loader->hold = true;
  EXPECT_FALSE(Press(kFetterKey, 190001));
  EXPECT_FALSE(Press(kFetterKey, 190002));
  // The second press joins the load already under way; it replaces the general to show but asks
  // for no second page.
  EXPECT_EQ(loader->held.size(), 1u);
  loader->Release();
  Ref<NotingPage> page = RefCast<NotingPage>(cache.Find(kFetterKey));
  ASSERT_TRUE(page);
  EXPECT_EQ(shown.Get(), page.Get()) << "the latest press is told";
  EXPECT_EQ(page->given, (std::vector<int32_t>{190002}));
}

TEST_F(GeneralPagesTest, LowMemoryWhileCachedDropsExactlyTheMarkedPages) {
  Ref<NotingPage> fetter = Press(kFetterKey, 190001);
  Ref<NotingPage> medal = Press(kMedalKey, 190001);
  ASSERT_TRUE(fetter && medal);

  EXPECT_EQ(cache.OnMemoryLevel(VTGCMemLevel::GC_Low, false), 0) << "the hub is shown";
  EXPECT_EQ(cache.OnMemoryLevel(VTGCMemLevel::GC_High, true), 0) << "not the lowest level";
  EXPECT_TRUE(fetter);

  // All three conditions hold only here: the lowest memory level, a hub that is cached and a page
  // marked for dropping. The result counts the dropped pages, so the unmarked medal page leaves it
  // at 1.
  EXPECT_EQ(cache.OnMemoryLevel(VTGCMemLevel::GC_Low, true), 1);
  // The reference taken before the drop turns false once its object is destroyed, which proves the
  // page is gone and not just forgotten by the cache.
  EXPECT_FALSE(fetter) << "destroyed at once";
  EXPECT_TRUE(medal);
  EXPECT_FALSE(cache.Find(kFetterKey));

  ASSERT_TRUE(Press(kFetterKey, 190001)) << "a dropped page loads again on its next press";
  EXPECT_EQ(loader->loads[kFetterPage], 2);
  EXPECT_EQ(loader->loads[kMedalPage], 1);
}

}  // namespace
}  // namespace vt::ui::testing
