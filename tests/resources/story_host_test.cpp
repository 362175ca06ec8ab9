#include <gtest/gtest.h>

#include "app/services/app_services.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/support/hub_test.h"
#include "resources/story/story_host.h"
#include "ui/framework/buttons/vt_guide_notify.h"

namespace vt::resources {
namespace {

class TestStoryView final : public StoryBaseView {};
class TestStory final : public StoryBaseComponent {};

// The guide anchors by function id.
class Anchors final : public ui::IGuideService {
 public:
  void Register(ui::IGuide&) override {}
  void Unregister(ui::IGuide&) override {}
  Ref<ui::IGuide> FindFunction(int32_t functionId) override {
    // Any id but 7 gives null, which is how the lookup of function 8 below comes back empty.
    return functionId == kFunction ? anchor : nullptr;
  }
  bool IsHasNextGuide() override { return false; }
  void UpdateGuideCondition(int8_t, int32_t, int8_t, uint8_t, int32_t, bool, bool) override {}
  static constexpr int32_t kFunction = 7;
  Ref<ui::VTGuideNotify> anchor;
};

class StoryHostTest : public vt::testing::HubTest {
 protected:
  StoryHostTest() {
    core::VTServices::Instance()->Register<ui::IGuideService>(anchors);
    InstallStoryHost();
  }
  app::IStoryHost& Host() { return *core::VTServices::Find<app::IStoryHost>(); }

  // Initialized before the constructor body runs, so the service registered there is never null.
  // The tests set its anchor later through this same pointer.
  Ptr<Anchors> anchors = MakePtr<Anchors>();
};

TEST_F(StoryHostTest, AStoryScreenOpensBoundToItsRow) {
  constexpr int kStoryScene = 71001;
  Ref<TestStoryView> view;
  // The lambda keeps the view it creates, so the checks below can look at the row bound to it.
  Openable(kStoryScene, [&] { view = OpenScreen<TestStoryView>(kStoryScene, nullptr); });
  auto row = MakePtr<data::StoryItem>(12);
  int shown = 0;
  Host().OpenStoryView(kStoryScene, row, Unbound<void()>([&] { ++shown; }));
  ASSERT_TRUE(view);
  EXPECT_EQ(view->VTThriftData(), row);
  EXPECT_EQ(shown, 1);
}

// The save points the stories report.
class Sender final : public app::IRequestSender {
 public:
  void SendOprationRequest(int8_t reqType, int32_t, int32_t id, int32_t, bool) override {
    // Only the request type and the id are kept; the other arguments are not checked.
    sent.emplace_back(reqType, id);
  }
  std::vector<std::pair<int, int>> sent;
};

TEST_F(StoryHostTest, AHandledStoryReportsItsSavePoint) {
  auto sender = MakePtr<Sender>();
  core::VTServices::Instance()->Register<app::IRequestSender>(sender);
  Ref<engine::SceneObject> object = Scene().CreateObject("story");
  Ref<TestStory> story = object->AddComponent<TestStory>();
  auto row = MakePtr<data::StoryItem>(30);
  story->SetTBase(row);
  story->HandleStory();
  EXPECT_TRUE(sender->sent.empty()) << "not a save point";
  row->SetIsSavePoint(true);
  story->HandleStory();
  // The whole list is compared: the first HandleStory added nothing, and the second added exactly
  // one entry, type 13 with the row's id 30.
  EXPECT_EQ(sender->sent, (std::vector<std::pair<int, int>>{{13, 30}}));
}

TEST_F(StoryHostTest, AStoryComponentReplacesTheOneOnTheFunctionsButton) {
  Ref<engine::SceneObject> button = Scene().CreateObject("button");
  anchors->anchor = button->AddComponent<ui::VTGuideNotify>();
  EXPECT_EQ(Host().FindGuideTarget(Anchors::kFunction), button);
  EXPECT_FALSE(Host().FindGuideTarget(8));

  Ref<engine::SceneObject> old = Scene().CreateObject("old story");
  old->GetTransform().SetParent(&button->GetTransform());
  old->AddComponent<TestStory>();
  Host().RemoveStoryComponents(button);
  // No frame is stepped between the removal and this check, so a destruction put off to the end of
  // the frame would fail here.
  EXPECT_FALSE(old) << "destroyed at once";
  EXPECT_TRUE(button);

  Ref<engine::SceneObject> loaded = Scene().CreateObject("new story");
  Ref<TestStory> story = loaded->AddComponent<TestStory>();
  auto row = MakePtr<data::StoryItem>(20);
  Host().BindStoryComponent(loaded, row);
  EXPECT_EQ(story->VTThriftData(), row);
}

}  // namespace
}  // namespace vt::resources
