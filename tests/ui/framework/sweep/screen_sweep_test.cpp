#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "actors/actors_install.h"
#include "engine/describe/component_registry.h"
#include "engine/render/render_components.h"
#include "features/battle/battle_install.h"
#include "main/installs.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/guide/guide_install.h"
#include "resources/loader/bundle_manager.h"
#include "resources/resources_install.h"
#include "resources/screens/scene_mgr.h"
#include "startup/screens/startup_screens_install.h"
#include "support/packed_content.h"
#include "support/screen_test.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/toolkit_install.h"

// Every screen of the content, opened with its scenario, each button tapped, closed; and again
// with arbitrary messages of its types and closed before it has started. Screens join by being in
// the content. The fixture screens below show that the sweep finds what it must.
namespace vt::ui::testing {
namespace {

namespace fs = std::filesystem;
using vt::testing::PackedTemplate;

struct ContentScreen {
  int id = 0;
  std::string file;
  // The scripted peer's scenario of the screen: content/peer/<template's name>.json, when there
  // is one.
  std::string scenario;
};

std::string ScenarioOf(const fs::path& templateFile) {
  std::string name = templateFile.filename().string();
  name = name.substr(0, name.find(".template.yaml"));
  fs::path scenario = fs::path(VT_CONTENT_DIR) / "peer" / (name + ".json");
  return fs::exists(scenario) ? scenario.string() : std::string();
}

// The screens the content declares: every template file with a top-level `screen:` id.
std::vector<ContentScreen> ContentScreens() {
  std::vector<ContentScreen> found;
  const std::regex key(R"(^screen:\s*(\d+)\s*(#.*)?$)");
  for (const auto& entry : fs::recursive_directory_iterator(VT_CONTENT_DIR)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".yaml") continue;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
      if (std::regex_match(line, match, key)) {
        found.push_back({std::stoi(match[1]), entry.path().string(), ScenarioOf(entry.path())});
        break;
      }
    }
  }
  return found;
}

class ScreenSweepTest : public vt::testing::ScreenTest {
 protected:
  ScreenSweepTest() {
    // Every component the content may name, as the client installs them.
    engine::ComponentRegistry& registry = Scene().Registry();
    // The screen fixture has installed the widget kit already.
    if (registry.Find("UIPanel") == nullptr) ui::InstallToolkitComponents(registry);
    // A screen may bring cameras of its own (a fight drawn inside it).
    if (registry.Find("Camera") == nullptr) engine::InstallRenderComponents(registry);
    resources::InstallComponents(registry);
    resources::GuideInstall::InstallComponents(registry);
    startup::InstallScreens(registry);
    if (registry.Find("VTFAIRole") == nullptr) actors::ActorsInstall::InstallComponents(registry);
    if (registry.Find("VTFightView") == nullptr) battle::DescribeComponents(registry);
    // And the features', as the client's list installs them.
    if (registry.Find("VTMainUI") == nullptr) main::InstallFeatures(registry);
    if (registry.Find("UISprite") == nullptr) {
      registry.Register<UISprite>([](engine::ComponentDescriber<UISprite>& d) {
        d.Property("width", &UISprite::width, &UISprite::SetWidth)
            .Property("height", &UISprite::height, &UISprite::SetHeight);
      });
    }
    if (registry.Find("UILabel") == nullptr) registry.Register<UILabel>();
    // A screen's button may queue a dialog (a refusal, a question). The dialog host is not loaded
    // here (the dialog sweep shows every dialog through it): the queue and the wait for the host
    // are dropped before the count, and the screen manager behind the queue is there from the
    // start, so that its own receiver is no screen's leftover.
    resources::SceneMgr::Instance();
    // The bundle manager, too, is there from the client's start: it listens for the low-memory
    // signal, which is no screen's leftover.
    resources::BundleManager::Instance();
    emptyPools = [] {
      auto dialogs = resources::DialogMgr::Instance();
      if (!dialogs->IsPopping() && !dialogs->HasNextDialog()) return;
      dialogs->OnSingletonReset();
      UICamera::SetIsLockBySys(false);
    };
    if (registry.Find("SweepFixtureView") == nullptr) {
      registry.Register<FixtureView>([](engine::ComponentDescriber<FixtureView>& d) {
        d.Name("SweepFixtureView");
        DescribeScreen(d);
      });
      registry.Register<LeakyView>([](engine::ComponentDescriber<LeakyView>& d) {
        d.Name("SweepLeakyView");
        DescribeScreen(d);
      });
    }
  }

 public:
  // A screen as a feature writes one: it shows a title in element 200 and closes on key 900.
  class FixtureView : public VTSceneViewerNoneResponse {
   public:
    void _OnFunction(int keyEvent) override {
      if (keyEvent == 900) OnBack();
    }

   protected:
    void _OnStart() override {
      VTSceneViewerNoneResponse::_OnStart();
      if (Ref<core::IVTRefData> table = RefData()) {
        if (Ref<UILabel> title = table->GetEngineElement<UILabel>(200)) title->SetText("Sweep");
      }
    }
  };
  // The same screen with a fault: it makes an object that outlives it and locks input.
  class LeakyView : public FixtureView {
   protected:
    void _OnStart() override {
      FixtureView::_OnStart();
      Object().Scene().CreateObject("left behind");
    }
    void _OnDestroy() override {
      UICamera::SetIsLockBySys(true);
      FixtureView::_OnDestroy();
    }
  };
};

TEST_F(ScreenSweepTest, EveryContentScreenOpensTakesItsTapsAndCloses) {
  std::vector<ContentScreen> screens = ContentScreens();
  for (const ContentScreen& screen : screens) {
    SCOPED_TRACE(screen.file);
    std::string json = PackedTemplate(screen.id);
    ASSERT_FALSE(json.empty()) << "screen " << screen.id << " is not packed";
    UseScenario(screen.scenario.empty() ? std::string(R"({"rules": []})") : screen.scenario);
    std::vector<std::string> problems = SweepScreen(screen.id, json);
    EXPECT_TRUE(problems.empty()) << "screen " << screen.id << ": "
                                  << ::testing::PrintToString(problems);
    FuzzScreen(screen.id, json, static_cast<uint64_t>(screen.id));
  }
  RecordProperty("screens", static_cast<int>(screens.size()));
}

constexpr const char* kFixture = R"({"kind": "screen", "id": 69500, "root": {
  "name": "69500",
  "components": [{"type": "SweepFixtureView", "fields": {"rightBackButton": {"ref": "close"}}}],
  "children": [
    {"id": 200, "name": "title", "components": [{"type": "UILabel", "fields": {}}]},
    {"id": 900, "name": "close", "components": [
      {"type": "UISprite", "fields": {"width": 60, "height": 60}},
      {"type": "BoxCollider", "fields": {}},
      {"type": "VTUIEventTrigger", "fields": {"key": 900}}]}]}})";

TEST_F(ScreenSweepTest, AWholeScreenPasses) {
  EXPECT_EQ(SweepScreen(69500, kFixture), std::vector<std::string>{});
  FuzzScreen(69500, kFixture, 1);
}

TEST_F(ScreenSweepTest, TemplateFieldsReachTheScreen) {
  Ref<VTSceneViewerCore> screen = OpenTemplate(69500, kFixture);
  ASSERT_TRUE(screen && screen->rightBackButton);
  EXPECT_EQ(screen->rightBackButton->Guid(), 69500 * 10000 + 9999);
}

TEST_F(ScreenSweepTest, ACachedScreenIsCountedOnceTheCacheIsEmptied) {
  auto row = MakePtr<data::ScenePrefabItem>();
  row->SetId(69500);
  row->SetCacheInMemory(1);
  EXPECT_EQ(SweepScreen(69500, kFixture, row), std::vector<std::string>{});
}

TEST_F(ScreenSweepTest, AScreenWhoseTemplateLacksAnElementFails) {
  std::string cut = kFixture;
  cut.replace(cut.find(R"("id": 200)"), 9, R"("id": 201)");
  std::vector<std::string> problems = SweepScreen(69500, cut);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("element 200"), std::string::npos) << problems[0];
}

TEST_F(ScreenSweepTest, AButtonThatAFingerCannotReachFails) {
  // The close button without its collider: drawn, but a tap goes through it.
  std::string cut = kFixture;
  cut.replace(cut.find(R"({"type": "BoxCollider", "fields": {}},)"),
              std::string_view(R"({"type": "BoxCollider", "fields": {}},)").size(), "");
  std::vector<std::string> problems = SweepScreen(69500, cut);
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].find("close cannot be tapped"), std::string::npos) << problems[0];
}

TEST_F(ScreenSweepTest, AScreenThatLeavesObjectsOrTheInputLockFails) {
  std::string leaky = kFixture;
  leaky.replace(leaky.find("SweepFixtureView"), 16, "SweepLeakyView");
  std::vector<std::string> problems = SweepScreen(69500, leaky);
  EXPECT_EQ(problems, (std::vector<std::string>{"leaves the input lock set", "leaves 1 objects"}));
  UICamera::SetIsLockBySys(false);
}

}  // namespace
}  // namespace vt::ui::testing
