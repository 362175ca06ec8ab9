/*
 * Opens a host screen from a configuration row and checks what opening makes of it: the window's
 * size and anchors, the components the row lists and the outline on the camera. Open builds the
 * camera and the window and sets the window fields before the row is used. Whether the window gets
 * a size of its own depends on a static flag in VTDeviceInfo, so the fixture turns that flag off
 * after each test. The last test takes another path and reads the window fields from a JSON
 * template.
 */
#include <gtest/gtest.h>

#include "app/config/vt_device_info.h"
#include "component_fixture.h"
#include "engine/assets/scene_template.h"
#include "engine/render/camera.h"
#include "engine/render/outline.h"
#include "ui/framework/components/items/item_viewer.h"
#include "ui/framework/screens/navigation_view.h"
#include "ui/framework/ui_framework_install.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::ui::testing {
namespace {

constexpr int kWindowElement = 400;
constexpr int kTabsComponent = 6100;

// A screen that notes the tab rows its configuration's components bring.
class TabbedHost : public VTSceneViewerNoneResponse {
 public:
  // Filled in the order of the calls below. The pointers do not own the tab rows, so they are good
  // only while the screen's components exist.
  std::vector<UINavigation*> navigations;
  void UINavigationComponent(UINavigation& navigation) override {
    navigations.push_back(&navigation);
  }
};

class ScreenSetupTest : public ComponentTest {
 protected:
  // The flag is static and outlives the fixture; left on, it would change the window layout in the
  // tests that follow.
  ~ScreenSetupTest() override { app::VTDeviceInfo::SetIsSupportWindowBackButton(false); }

  // Gives the row the id of the host scene, so one row type serves every test, and opens the
  // screen with it. The default windowSize of 0 by 0 means that no fixed size is given.
  Ref<TabbedHost> Open(Ptr<data::ScenePrefabItem> row, glm::ivec2 windowSize = {0, 0}) {
    row->SetId(kHostScene);
    return OpenScreen<TabbedHost>(
        kHostScene,
        [windowSize](vt::testing::ScreenBuilder& b) {
          Ref<engine::SceneObject> cam = b.Node(0);
          cam->AddComponent<engine::Camera>()->SetOrthographic(true);
          cam->AddComponent<UICamera>();
          Ref<UIWidget> window = b.Sprite(kWindowElement);
          auto* screen = b.Root().GetComponent<TabbedHost>().Get();
          screen->windowsWidget = window;
          screen->windowSize = windowSize;
        },
        std::move(row));
  }
  glm::ivec2 WindowSize(TabbedHost& view) {
    return {view.windowsWidget->width(), view.windowsWidget->height()};
  }
};

TEST_F(ScreenSetupTest, TheWindowTakesItsFixedSizeOnlyWhenBothSidesAreGiven) {
  glm::vec2 screen = PralTools::screenSize(Scene());
  // Fallback size: 80 percent of the screen on each side, with the fraction cut off. A screen of
  // 1000 by 601 would give 800 by 480.
  glm::ivec2 scaled(static_cast<int>(screen.x * 0.8f), static_cast<int>(screen.y * 0.8f));
  struct Case {
    glm::ivec2 windowSize;
    glm::ivec2 expected;
  };
  // In the first two cases one side is 0, so the side that is given is dropped too and both come
  // from the scaled screen. Only 500 by 300 is taken as it stands.
  for (const Case& c :
       {Case{{0, 600}, scaled}, Case{{500, 0}, scaled}, Case{{500, 300}, {500, 300}}}) {
    app::VTDeviceInfo::SetIsSupportWindowBackButton(true);
    Ref<TabbedHost> view = Open(MakePtr<data::ScenePrefabItem>(), c.windowSize);
    EXPECT_EQ(WindowSize(*view), c.expected) << c.windowSize.x << "x" << c.windowSize.y;
    // A window with a size of its own must have no anchor target, as anchors would stretch it
    // again.
    EXPECT_FALSE(view->windowsWidget->leftAnchor.target);
    // Each pass opens the same scene id, so the old screen is closed and given a frame to go
    // before the next one opens.
    view->PrepareDestroy();
    StepFrames(1);
  }
}

TEST_F(ScreenSetupTest, TheNormalLayoutFillsTheScreenAndFollowsTheScreensTransform) {
  glm::vec2 screen = PralTools::screenSize(Scene());
  // The back button flag is off here, so the given 500 by 300 has no effect and the window fills
  // the screen.
  Ref<TabbedHost> view = Open(MakePtr<data::ScenePrefabItem>(), {500, 300});
  EXPECT_EQ(WindowSize(*view), glm::ivec2(static_cast<int>(screen.x), static_cast<int>(screen.y)));
  EXPECT_TRUE(view->windowsWidget->isFullyAnchored());
  EXPECT_EQ(view->windowsWidget->topAnchor.target.Get(), &view->Object().GetTransform());
}

TEST_F(ScreenSetupTest, ALoadedComponentWithTabsIsHandedToTheScreen) {
  // Stands in for the packed component: the loader runs this for id 6100 and passes the parent the
  // unit has to hang under. The id after it has no recipe.
  loader->recipes[kTabsComponent] = [this](engine::Transform* parent) {
    Ref<engine::SceneObject> unit = Scene().CreateObject("tabs", parent);
    unit->AddComponent<UINavigation>();
    return unit;
  };
  auto row = MakePtr<data::ScenePrefabItem>();
  List<int32_t> components = List<int32_t>::Make();
  components.Add(kTabsComponent);
  components.Add(kTabsComponent + 1);  // no such component: ignored
  row->SetComponentIds(components);
  Ref<TabbedHost> view = Open(row);
  ASSERT_EQ(view->navigations.size(), 1u);
  // The tab row's object sits directly under the screen, with no node in between.
  EXPECT_EQ(&view->navigations[0]->Object().GetTransform().Parent()->Object(), &view->Object());
}

TEST_F(ScreenSetupTest, AHighlightingScreenOutlinesThroughItsCameraAndNeedsNumericConstants) {
  SetText(10411, "2");
  SetText(10412, "1.5");
  SetText(10413, "1.25");
  auto row = MakePtr<data::ScenePrefabItem>();
  row->SetEnableHightLight(true);
  Ref<TabbedHost> view = Open(row);
  Ref<engine::Outline> outline = view->GetUICam()->Object().GetComponent<engine::Outline>();
  ASSERT_TRUE(outline);
  EXPECT_FLOAT_EQ(outline->Width(), 2.5f);
  // Configuring only prepares the effect; it stays off until something is highlighted.
  EXPECT_FALSE(outline->IsOn());

  // A camera that has its effect keeps it; a constant that is no number ends the configuration.
  view->SetConfigure(row);
  EXPECT_EQ(view->GetUICam()->Object().GetComponents<engine::Outline>().size(), 1u);
  // The outline has to be gone at once, because a camera that still has one keeps it and the bad
  // constant would not matter.
  outline->Object().Scene().DestroyImmediate(outline);
  SetText(10411, "two");
  EXPECT_ANY_THROW(view->SetConfigure(row));
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

TEST_F(ScreenSetupTest, AScreenTemplateGivesItsWindowItsFixedSize) {
  // Comes before the template is instantiated, because the registry has to know the type name
  // ItemViewer to make the component.
  InstallFramework(Scene().Registry());
  const char* json = R"({"kind": "screen", "id": 60008, "root": {"name": "60008",
      "components": [{"type": "ItemViewer", "fields": {"windowSize": [500, 300],
                                                       "windowsDimensionsScale": 0.5}}]}})";
  std::string error;
  Ptr<engine::SceneTemplate> parsed = engine::SceneTemplate::Parse(json, "60008", &error);
  ASSERT_TRUE(parsed) << error;
  Ref<engine::SceneObject> root = parsed->Instantiate(Scene()).root;
  Ref<ItemViewer> viewer = root->GetComponent<ItemViewer>();
  ASSERT_TRUE(viewer);
  EXPECT_EQ(viewer->windowSize, glm::ivec2(500, 300));
  EXPECT_FLOAT_EQ(viewer->windowsDimensionsScale, 0.5f);
}

}  // namespace
}  // namespace vt::ui::testing
