#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "base/ptr.h"
#include "base/ref.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_module.h"
#include "net/net_pool_helper.h"
#include "net/request_wrapper.h"
#include "protocol/config/screen_config.h"
#include "support/engine_fixture.h"
#include "support/input_injection.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::testing {

class TestScreenManager;
class TestResponseHandlers;
class RequestRecorder;

// Taps the middle of `object`'s widget through `camera`, as a finger would: the press and the
// release reach whatever the interface camera's ray cast hits there. Empty when that is the
// object (or a part of it); otherwise why the tap cannot reach it: no widget, hidden, or covered
// by something else or without a collider.
std::string TapThroughCamera(InputInjection& player, engine::Camera& camera,
                             engine::SceneObject& object);
// The middle of `widget` on the screen as `camera` shows it (pixels, origin bottom left).
glm::vec2 ScreenMiddle(engine::Camera& camera, ui::UIWidget& widget);
// Taps the middle of `object`'s widget whatever covers it, as a finger on that spot does, and
// answers what the ray cast there hits (null for nothing).
Ref<engine::SceneObject> TapOverObject(InputInjection& player, engine::Camera& camera,
                                       engine::SceneObject& object);

// Makes the parts of a screen in code, as a template would: each call adds a node under the
// screen's root (or under `parent`) and, for an element id, registers it in the root's binding
// table. Positions are local, in the 1280 x 720 layout.
class ScreenBuilder {
 public:
  ScreenBuilder(engine::Scene& scene, engine::SceneObject& root, int layer);

  engine::SceneObject& Root() { return root_; }
  Ref<engine::SceneObject> Node(int id, engine::SceneObject* parent = nullptr);
  Ref<ui::UILabel> Label(int id, std::string_view text = {}, glm::vec2 position = {0, 0},
                         engine::SceneObject* parent = nullptr);
  Ref<ui::UISprite> Sprite(int id, std::string_view spriteName = {}, glm::vec2 position = {0, 0},
                           engine::SceneObject* parent = nullptr);
  // A tappable button: a sprite with a collider and a trigger that hands `key` to the screen.
  Ref<ui::VTUIEventTrigger> Button(int id, int key, glm::vec2 position, glm::ivec2 size = {160, 60},
                                   engine::SceneObject* parent = nullptr);

 private:
  Ref<engine::SceneObject> Make(int id, engine::SceneObject* parent);

  engine::Scene& scene_;
  engine::SceneObject& root_;
  int layer_;
  int depth_ = 10;
};

// A screen test that reads like play: open scene N with its configuration row, deliver a
// message, tap element M through real hit testing (the input camera's ray against the button's
// collider, the kit's events, the button's lock), expect a request and a text. It runs a real
// engine on a clock only the test moves, a UI root and camera for 1280 x 720, and installs what
// the screens call: a screen manager (until the loading services supply theirs), the response
// registry and a recorder of the requests sent.
class ScreenTest : public EngineTest {
 public:
  static constexpr int kUILayer = 8;  // "UI-1"

  ScreenTest();
  ~ScreenTest() override;

  // Opens a screen built in code: `TScreen` on the root, the parts made by `build`, the row (a
  // row of id `sceneId` with nothing set when null); runs frames until it has started and come
  // to the top.
  template <class TScreen>
  Ref<TScreen> OpenScreen(int sceneId, const std::function<void(ScreenBuilder&)>& build,
                          Ptr<data::ScenePrefabItem> row = nullptr) {
    Ref<engine::SceneObject> root = MakeScreenRoot(sceneId);
    Ref<TScreen> screen = root->AddComponent<TScreen>();
    ScreenBuilder builder(Scene(), *root, kUILayer);
    if (build) build(builder);
    Start(*screen, std::move(row), sceneId);
    return screen;
  }
  // Opens a screen from a template as the content packer writes it (JSON).
  // `opened`, when given, runs where the opener's load callback does: before the first frame.
  Ref<ui::VTSceneViewerCore> OpenTemplate(
      int sceneId, std::string_view templateJson, Ptr<data::ScenePrefabItem> row = nullptr,
      std::function<void(ui::VTSceneViewerCore&)> opened = nullptr);
  // The configuration row a scene id opens with (registered by `SetRow`, else a bare row).
  void SetRow(Ptr<data::ScenePrefabItem> row);

  // A server message of response id `responseId`, dispatched as the client dispatches one: to
  // the handlers of its id, then to the signal bus; then a frame runs.
  void Deliver(int16_t responseId, const Ptr<protocol::TBase>& message);
  // With it set, what `Deliver` and the scenario's answers bring runs through the installed
  // response cases (the stores' and the features') first, as the client's dispatch does.
  bool runResponseCases = false;
  // Taps element `id` of the top screen through the input camera. Fails the test when the
  // element is missing or not on screen.
  void Tap(int id);
  // Taps a button of a screen directly by its object; fails the test when something covers it.
  void TapObject(engine::SceneObject& object);
  // Taps the spot where `object` lies even when an overlay covers it (a guide's blocker or
  // frame), and answers what the tap landed on.
  Ref<engine::SceneObject> TapOver(engine::SceneObject& object);
  void PressBack();

  // Answers the requests the screens send from a scenario of the scripted peer (a file under
  // content/peer/, or its text): each request that matches a rule gets the rule's messages,
  // delivered in the next frame as the server's would be.
  void UseScenario(const std::string& pathOrText);
  // A frame, then the scenario's answers to requests sent from code (not by a tap), as an opener
  // that asks for a screen's first record sends them.
  void AnswerSent() {
    Step();
    AnswerFromScenario();
  }

  // The requests sent since the last `TakeRequests`, oldest first.
  std::vector<net::RequestWrapperPtr> TakeRequests();
  // Every request sent since the test began, oldest first, taken or not.
  const std::vector<net::RequestWrapperPtr>& SentRequests() const;
  // The one request of `requestId` among those sent, as T (fails the test otherwise).
  template <class T>
  Ptr<T> ExpectRequest(int16_t requestId) {
    Ptr<protocol::TBase> found = FindRequest(requestId);
    return PtrCast<T>(found);
  }
  // The text of label element `id` of the top screen; empty when it has none.
  std::string TextOf(int id);

  Ref<ui::VTSceneViewerCore> TopScreen();
  TestScreenManager& Screens() { return *screens_; }
  vt::testing::InputInjection& Player() { return *player_; }
  engine::Camera& Camera() { return *camera_; }

  // Counts for the sweep: live scene objects, signal receivers and response handlers.
  int LiveObjects();
  int LiveListeners();

  // The sweep of one screen: opens it from its template with its row, taps each of its buttons,
  // closes it, and answers what went wrong: look-ups of elements the template lacks, an input
  // lock left set, objects or listeners left behind (errors logged fail the test on their own).
  // Run by the sweep before it counts what a closed screen left: empties the pools of the
  // loading services when a test installs them (the screen cache is emptied anyway).
  std::function<void()> emptyPools;
  std::vector<std::string> SweepScreen(int sceneId, std::string_view templateJson,
                                       Ptr<data::ScenePrefabItem> row = nullptr);
  // Opens the screen again, feeds it `rounds` arbitrary valid records of each of its types, and
  // closes it; then opens it once more and closes it before its first frame. Errors may be
  // logged; a crash, a hang or a sanitizer report is the failure.
  void FuzzScreen(int sceneId, std::string_view templateJson, uint64_t seed, int rounds = 8,
                  Ptr<data::ScenePrefabItem> row = nullptr);

 private:
  Ref<engine::SceneObject> MakeScreenRoot(int sceneId);
  void Start(ui::VTSceneViewerCore& screen, Ptr<data::ScenePrefabItem> row, int sceneId,
             std::function<void(ui::VTSceneViewerCore&)> opened = nullptr);
  Ptr<protocol::TBase> FindRequest(int16_t requestId);

  std::unique_ptr<engine::RenderModule> module_;
  std::unique_ptr<engine::InputSystem> input_;
  std::unique_ptr<vt::testing::InputInjection> player_;
  Ref<ui::UIRoot> root_;
  Ref<ui::UIPanel> panel_;
  Ref<engine::Camera> camera_;
  Ref<ui::UICamera> uiCamera_;
  Ptr<TestScreenManager> screens_;
  Ptr<TestResponseHandlers> handlers_;
  Ptr<RequestRecorder> recorder_;
  std::map<int, Ptr<data::ScenePrefabItem>> rows_;
  void AnswerFromScenario();
  struct ScenarioState;
  std::shared_ptr<ScenarioState> scenario_;
};

// The screen stack of a test: the screens opened, the top one last; removing destroys (or caches,
// for a row with a cache level) and brings the one below to the top.
class TestScreenManager final : public ui::IScreenManager {
 public:
  void Push(Ref<ui::IVTSceneViewer> screen);
  void Remove(int32_t sceneId, bool force, bool callUpdate) override;
  void HandleGoto(const Ptr<data::VTGotoCmdList>& data, int32_t index,
                  Callback<void()> onFinish) override;
  void Goto(std::string_view text, Callback<void()> onFinish) override;
  void LoadAsync(int32_t sceneId, Callback<void(Ref<ui::IVTSceneViewer>)> onLoaded) override;
  Ref<ui::IVTSceneViewer> TopScene() override;
  std::vector<int> Removed() const { return removed_; }
  // Destroys the screens kept in the cache.
  void ClearCache();
  std::vector<std::string> GotoTexts() const { return gotoTexts_; }
  int OpenCount() const;

 private:
  void Order();
  std::vector<Ref<ui::IVTSceneViewer>> stack_;
  std::vector<Ref<ui::IVTSceneViewer>> cached_;
  std::vector<int> removed_;
  std::vector<std::string> gotoTexts_;
};

}  // namespace vt::testing
