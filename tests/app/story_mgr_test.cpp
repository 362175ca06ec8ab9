#include <vector>

#include <gtest/gtest.h>

#include "app/services/app_services.h"
#include "app/story/story_mgr.h"
#include "core/components/neighbour_services.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/app_test.h"
#include "support/log_expectations.h"

namespace vt::app {
namespace {

class GuideOn final : public IPlaySettings {
 public:
  bool IsOpenGuide() override { return on; }
  bool on = true;
};

// Notes which stories were opened and bound, and counts the other calls. A null `target` plays the
// part of a function that has no button.
class Host final : public IStoryHost {
 public:
  void OpenStoryView(int32_t sceneId, const Ptr<data::StoryItem>& item,
                     Callback<void()> onShown) override {
    opened.push_back(item->Id());
    // The view counts as shown at once, so whatever the manager does after showing has run by the
    // time UpdateCondition returns.
    if (onShown) onShown();
  }
  Ref<engine::SceneObject> FindGuideTarget(int32_t) override { return target; }
  void RemoveStoryComponents(const Ref<engine::SceneObject>&) override { ++removed; }
  void FocusTrigger(const Ref<engine::SceneObject>&) override { ++focused; }
  void BindStoryComponent(const Ref<engine::SceneObject>&,
                          const Ptr<data::StoryItem>& item) override {
    bound.push_back(item->Id());
  }
  std::vector<int32_t> opened;
  std::vector<int32_t> bound;
  Ref<engine::SceneObject> target;
  int removed = 0;
  int focused = 0;
};

// Keeps only the request type and the id of each request, the two values the save point test
// compares.
class Sender final : public IRequestSender {
 public:
  void SendOprationRequest(int8_t reqType, int32_t, int32_t id, int32_t, bool) override {
    sent.emplace_back(reqType, id);
  }
  std::vector<std::pair<int, int>> sent;
};

class Loader final : public core::IResourceLoader {
 public:
  explicit Loader(engine::Scene& scene) : scene_(scene) {}
  void Load(const Request& request, Callback<void(core::PoolUnitResult)> onLoaded) override {
    requests.push_back(request);
    // Delivers a fresh scene object inside Load itself. The request is noted first, so it is on
    // record even while the callback runs.
    onLoaded(core::PoolUnitResult{scene_.CreateObject("story"), false});
  }
  std::vector<Request> requests;

 private:
  engine::Scene& scene_;
};

// Makes a row with one condition, stored under its own type. Row(10, 5, 301) waits for event type
// 5 with value 301 and gets prefab 910; the prefab id must not be 0, as that is the error case
// tested further down.
Ptr<data::StoryItem> Row(int32_t id, int8_t type, int32_t value) {
  auto row = MakePtr<data::StoryItem>(id);
  row->SetPrefabId(900 + id);
  row->SetConditionDict(Map<int8_t, Ptr<data::StoryConditionItem>>{
      {type, MakePtr<data::StoryConditionItem>(type, value)}});
  return row;
}

class StoryMgrTest : public testing::AppTest {
 protected:
  // The members declared below are already built when this body runs, so the services registered
  // here are not null. The connection flag is a static that the base fixture resets again after
  // the test.
  StoryMgrTest() {
    core::VTServices::Instance()->Register<IPlaySettings>(guide);
    core::VTServices::Instance()->Register<IStoryHost>(host);
    core::VTServices::Instance()->Register<IRequestSender>(sender);
    core::VTServices::Instance()->Register<core::IResourceLoader>(loader);
    VTGameInfo::IsConnectedToGameServer = true;
  }
  void Table(List<Ptr<data::StoryItem>> rows) {
    tables->Put("StoryItemList", data::StoryItemList(rows));
  }
  // Asks for the instance on every call, because a test may reset the singletons halfway and a
  // kept reference would then be stale.
  StoryMgr& Stories() { return *StoryMgr::Instance(); }

  Ptr<GuideOn> guide = MakePtr<GuideOn>();
  Ptr<Host> host = MakePtr<Host>();
  Ptr<Sender> sender = MakePtr<Sender>();
  Ptr<Loader> loader = MakePtr<Loader>(Scene());
};

TEST_F(StoryMgrTest, NothingTriggersWithTheGuideOffOrOffline) {
  Table(List<Ptr<data::StoryItem>>{Row(10, 5, 301)});
  // Each gate is closed on its own: first the guide while connected, then the connection with the
  // guide back on.
  guide->on = false;
  EXPECT_FALSE(Stories().UpdateCondition(5, 301, 0));
  guide->on = true;
  VTGameInfo::IsConnectedToGameServer = false;
  EXPECT_FALSE(Stories().UpdateCondition(5, 301, 0));
  EXPECT_TRUE(host->opened.empty());
}

TEST_F(StoryMgrTest, RowsTriggerInTableOrderOnceEachUnlessRepeatable) {
  Table(List<Ptr<data::StoryItem>>{Row(10, 5, 301), Row(20, 5, 301)});
  // One call triggers one row at most. Both rows match, so the first call opens 10, the second 20,
  // and the third finds nothing left.
  EXPECT_TRUE(Stories().UpdateCondition(5, 301, 0));
  EXPECT_TRUE(Stories().UpdateCondition(5, 301, 0));
  EXPECT_FALSE(Stories().UpdateCondition(5, 301, 0));
  EXPECT_EQ(host->opened, (std::vector<int32_t>{10, 20}));

  auto repeatable = Row(10, 5, 301);
  repeatable->SetIsRepeatable(true);
  Table(List<Ptr<data::StoryItem>>{repeatable, Row(20, 5, 301)});
  // The manager has to forget the stories already played and pick up the new table. The registered
  // services survive this reset, as the host goes on noting stories below.
  core::VTSingletonHelper::SingletonReset();
  EXPECT_EQ(Stories().LatestId(), 0);
  Stories().UpdateCondition(5, 301, 0);
  Stories().UpdateCondition(5, 301, 0);
  // The first two entries date from before the reset. After it, the repeatable row 10 matches both
  // times and, being first in the table, keeps 20 from its turn.
  EXPECT_EQ(host->opened, (std::vector<int32_t>{10, 20, 10, 10}));
}

TEST_F(StoryMgrTest, ContextAndAdvanceConditions) {
  // This row has two conditions that must both hold. The event 5/301 matches, but the entry of
  // type 1 asks for 30 and is compared with the player's own state.
  auto levelled = Row(10, 5, 301);
  levelled->ConditionDict().Set(1, MakePtr<data::StoryConditionItem>(int8_t{1}, 30));
  auto advanced = Row(20, 7, 88);
  // An advance value also ties the row to the third argument of UpdateCondition: 2 is refused and
  // 1 is accepted.
  advanced->ConditionDict().At(7)->SetAdvanceValue(1);
  Table(List<Ptr<data::StoryItem>>{levelled, advanced, Row(30, 6, 5)});
  EXPECT_FALSE(Stories().UpdateCondition(5, 301, 0));  // player level 0, not 30
  EXPECT_FALSE(Stories().UpdateCondition(7, 88, 2));
  EXPECT_TRUE(Stories().UpdateCondition(7, 88, 1));
  EXPECT_TRUE(Stories().UpdateCondition(6, 5, 9));  // no advance value: any matches
}

TEST_F(StoryMgrTest, ARowWithoutPrefabIsReportedAndStillCounts) {
  auto broken = Row(10, 5, 301);
  broken->SetPrefabId(0);
  Table(List<Ptr<data::StoryItem>>{broken});
  // Has to exist before the call that logs the error.
  testing::ExpectLoggedError expected("Not Defind PrefabId [10]");
  EXPECT_TRUE(Stories().UpdateCondition(5, 301, 0));
  // The row counts as played even though it could not be shown, so a row without a prefab does not
  // hold up those after it.
  EXPECT_EQ(Stories().LatestId(), 10);
}

TEST_F(StoryMgrTest, AComponentStoryIsPlacedOnTheFunctionsButton) {
  Ref<engine::SceneObject> parent = Scene().CreateObject("bar");
  host->target = Scene().CreateObject("button", &parent->GetTransform());
  host->target->GetTransform().SetLocalPosition({40, 5, 0});
  // A hidden button is still a valid target: the story is loaded, bound and finished all the same.
  host->target->SetActive(false);
  auto row = Row(10, 6, 5);
  row->SetFunctionId(601);
  row->SetExtraMessage("1");
  Table(List<Ptr<data::StoryItem>>{row});
  int finished = 0;
  // ActiveStory starts the row directly by its id, without any condition being reported first.
  Stories().ActiveStory(10, Unbound<void()>([&] { ++finished; }));
  ASSERT_EQ(loader->requests.size(), 1u);
  EXPECT_EQ(loader->requests[0].resType, 16);
  EXPECT_EQ(loader->requests[0].priority, 50);
  EXPECT_EQ(host->removed, 1);
  EXPECT_EQ(host->bound, (std::vector<int32_t>{10}));
  EXPECT_EQ(finished, 1);

  testing::ExpectLoggedError expected("Not found Function [601]");
  host->target = nullptr;
  // With no target the error is logged. The finish callback may be null.
  Stories().ActiveStory(10, nullptr);
}

TEST_F(StoryMgrTest, OnlySavePointsAreReported) {
  auto save = Row(10, 5, 1);
  save->SetIsSavePoint(true);
  // HandleStory works on the row it is given, so no table is stored here. Row 10 is sent with
  // request type 13, and row 11, which is no save point, sends nothing.
  Stories().HandleStory(save);
  Stories().HandleStory(Row(11, 5, 1));
  EXPECT_EQ(sender->sent, (std::vector<std::pair<int, int>>{{13, 10}}));
}

}  // namespace
}  // namespace vt::app
