/*
 * Runs a game screen under a test: it builds a scene with a UI root and a camera, registers
 * recording services, and drives the screen with injected taps, frames and messages. Requests land
 * in the recorder, where AnswerFromScenario matches them to the scenario's rules and dispatches
 * the answers to the response handlers and the simple signals. That happens after each frame an
 * injected input runs and at the end of Deliver, but not after a bare Step. The last entry of
 * TestScreenManager's stack is the screen that Tap, TextOf and PressBack act on. SweepScreen and
 * FuzzScreen put a whole template through these steps.
 */
#include "support/screen_test.h"

#include <algorithm>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include <gtest/gtest.h>

#include "core/extensions/scene_extensions.h"
#include "core/logging/x_logger.h"
#include "core/services/vt_services.h"
#include "core/singletons/engine_host.h"
#include "core/singletons/vt_singleton_helper.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/assets/scene_template.h"
#include "engine/input/collider.h"
#include "engine/input/input_install.h"
#include "net/i_monitor.h"
#include "net/net_mgr.h"
#include "net/net_pool_helper.h"
#include "net/protocol_managers.h"
#include "net/response_case_registry.h"
#include "peer/scenario.h"
#include "protocol/runtime/record_json.h"
#include "support/log_expectations.h"
#include "support/record_maker.h"
#include "ui/framework/binding/vt_simple_signals.h"
#include "ui/framework/ui_framework_install.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/render/ui_shaders.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/toolkit_install.h"

namespace vt::testing {

// The response registry of a test: handlers by response id, the last registered called first.
class TestResponseHandlers final : public core::IResponseHandlers {
 public:
  void Register(int16_t responseType, core::IResponseParser& handler) override {
    auto& list = handlers_[responseType];
    for (const Entry& e : list) {
      // A live handler is entered once per id. An entry whose owner is gone does not count, so a
      // new handler at the same address still gets its own.
      if (e.handler == &handler && e.alive) return;
    }
    // `alive` follows the handler's owner through Trackable. A handler that is not a Trackable
    // gets an empty reference, and Dispatch passes over it.
    list.push_back(Entry{&handler, Ref<Trackable>(dynamic_cast<Trackable*>(&handler))});
  }
  void Unregister(int16_t responseType, core::IResponseParser& handler) override {
    auto& list = handlers_[responseType];
    std::erase_if(list, [&](const Entry& e) { return e.handler == &handler; });
  }
  void Dispatch(int16_t responseType, const Ptr<protocol::TBase>& message) {
    // The list is copied because a handler may register or unregister while it runs, which would
    // upset the loop. One unregistered during the dispatch is still called from the copy; one
    // destroyed is skipped, since `alive` is read just before the call.
    std::vector<Entry> list = handlers_[responseType];
    core::ResponseWrapper wrapper{responseType, message, false};
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (it->alive) it->handler->OnParseResponse(wrapper);
    }
  }
  // Drops entries whose handler has died, then counts the rest. A handler registered for two ids
  // counts as two, which suits the before and after comparison in SweepScreen.
  int Count() {
    int total = 0;
    for (auto& [id, list] : handlers_) {
      std::erase_if(list, [](const Entry& e) { return !e.alive; });
      total += static_cast<int>(list.size());
    }
    return total;
  }

 private:
  struct Entry {
    core::IResponseParser* handler;
    Ref<Trackable> alive;
  };
  std::map<int16_t, std::vector<Entry>> handlers_;
};

// Keeps every request the game sends.
class RequestRecorder final : public net::IMonitor {
 public:
  bool OnMonitorRequest(const net::RequestWrapperPtr& rw) override {
    // Both lists share the same request. `sent` is emptied by TakeRequests and is what the
    // scenario's `seen` index points into; `all` keeps the whole run for SentRequests.
    sent.push_back(rw);
    all.push_back(rw);
    return false;
  }
  bool OnMonitorResponse(const net::ResponseWrapperPtr& rw) override {
    (void)rw;
    return false;
  }
  std::vector<net::RequestWrapperPtr> sent;  // since the last `TakeRequests`
  std::vector<net::RequestWrapperPtr> all;
};

// Tables of a test: none, unless a test puts its own in place (the id tables are read from
// their generated files).
class NoTables final : public core::IThriftDataLoad {
 public:
  Ptr<protocol::TBase> OnLoadThrfitData(core::TableRecordFactory, std::string_view) override {
    return nullptr;
  }
  void OnLoadThrfitDataAsync(core::TableRecordFactory, std::string_view,
                             Callback<void(Ptr<protocol::TBase>)> onGet) override {
    // The callback runs inside this call, with null, so a caller gets its answer before the
    // function returns.
    if (onGet) onGet(nullptr);
  }
};

// The screen builder. ------------------------------------------------------------------------

ScreenBuilder::ScreenBuilder(engine::Scene& scene, engine::SceneObject& root, int layer)
    : scene_(scene), root_(root), layer_(layer) {}

// Makes a node under `parent`, or under the root when there is none, and enters it in the root's
// reference table under its id. An id of 0 means an unnamed node that the table does not hold, so
// Tap and TextOf cannot find it.
Ref<engine::SceneObject> ScreenBuilder::Make(int id, engine::SceneObject* parent) {
  engine::SceneObject& under = parent != nullptr ? *parent : root_;
  Ref<engine::SceneObject> node =
      scene_.CreateObject(id != 0 ? std::to_string(id) : "node", &under.GetTransform());
  node->SetLayer(layer_);
  if (id != 0) {
    Ref<ui::VTRefData> table = root_.GetComponent<ui::VTRefData>();
    if (!table) table = root_.AddComponent<ui::VTRefData>();
    // A table that is already initialised takes the element through SetElement, one that is not
    // through AddItem, so nodes can be added at either stage.
    if (table->mInited()) {
      table->SetElement(id, engine::Value(node), ui::VTRefElementType::UObject);
    } else {
      table->AddItem(id, node);
    }
  }
  return node;
}

Ref<engine::SceneObject> ScreenBuilder::Node(int id, engine::SceneObject* parent) {
  return Make(id, parent);
}

Ref<ui::UILabel> ScreenBuilder::Label(int id, std::string_view text, glm::vec2 position,
                                      engine::SceneObject* parent) {
  Ref<engine::SceneObject> node = Make(id, parent);
  node->GetTransform().SetLocalPosition({position.x, position.y, 0});
  Ref<ui::UILabel> label = node->AddComponent<ui::UILabel>();
  label->SetText(std::string(text));
  // Labels, sprites and buttons share one counter, so a widget made later gets a higher depth than
  // those before it.
  label->SetDepth(depth_++);
  return label;
}

Ref<ui::UISprite> ScreenBuilder::Sprite(int id, std::string_view spriteName, glm::vec2 position,
                                        engine::SceneObject* parent) {
  Ref<engine::SceneObject> node = Make(id, parent);
  node->GetTransform().SetLocalPosition({position.x, position.y, 0});
  Ref<ui::UISprite> sprite = node->AddComponent<ui::UISprite>();
  sprite->SetSpriteName(std::string(spriteName));
  sprite->SetDepth(depth_++);
  return sprite;
}

Ref<ui::VTUIEventTrigger> ScreenBuilder::Button(int id, int key, glm::vec2 position,
                                                glm::ivec2 size, engine::SceneObject* parent) {
  Ref<engine::SceneObject> node = Make(id, parent);
  node->GetTransform().SetLocalPosition({position.x, position.y, 0});
  // The sprite gives the button its widget: TapThroughCamera works out the point to tap from the
  // widget's corners and refuses an object without one. Its size is set before the collider is
  // added.
  Ref<ui::UISprite> sprite = node->AddComponent<ui::UISprite>();
  sprite->SetDimensions(size.x, size.y);
  sprite->SetDepth(depth_++);
  ui::PralTools::AddWidgetCollider(*node);
  Ref<ui::VTUIEventTrigger> button = node->AddComponent<ui::VTUIEventTrigger>();
  button->key = key;
  return button;
}

// The fixture. -------------------------------------------------------------------------------

ScreenTest::ScreenTest() {
  core::EngineHost::Attach(GetEngine());
  core::XEngineLogger::Register();
  // The camera, the panels and PralTools keep static state that outlives a test, so it is cleared
  // both here and in the destructor.
  ui::UICamera::ResetStatics();
  ui::UIPanel::ResetStatics();
  ui::PralTools::ResetCameraCache();
  // The toolkit and input components are installed only if the registry lacks them; a scene may
  // come with them already registered.
  if (Scene().Registry().Find("UILabel") == nullptr)
    ui::InstallToolkitComponents(Scene().Registry());
  ui::InstallFramework(Scene().Registry());
  if (Scene().Registry().Find("BoxCollider") == nullptr) engine::InstallInput(Scene().Registry());
  module_ = std::make_unique<engine::RenderModule>(Scene());
  ui::InstallUIShaders(module_->Shaders());
  input_ = std::make_unique<engine::InputSystem>(GetEngine());
  // The injection calls this back to run its frames, so a scenario's answers reach the screen
  // during a tap and not only after it.
  player_ = std::make_unique<vt::testing::InputInjection>(*input_, [this] {
    Step();
    AnswerFromScenario();
  });
  ui::UICamera::SetInput(&input_->GetInput());

  Ref<engine::SceneObject> rootGo = Scene().CreateObject("UI Root");
  rootGo->SetLayer(kUILayer);
  root_ = rootGo->AddComponent<ui::UIRoot>();
  root_->scalingStyle = ui::UIRoot::Scaling::Constrained;
  root_->fitWidth = true;
  root_->fitHeight = true;
  root_->UpdateScale();
  panel_ = rootGo->AddComponent<ui::UIPanel>();
  Ref<engine::SceneObject> camGo = Scene().CreateObject("Camera", &rootGo->GetTransform());
  camGo->SetLayer(kUILayer);
  camera_ = camGo->AddComponent<engine::Camera>();
  camera_->SetOrthographic(true);
  // The view is two units high around the camera, and the clip planes at -10 and 10 take in
  // widgets on both sides of z 0.
  camera_->SetOrthographicSize(1);
  camera_->SetNearClipPlane(-10);
  camera_->SetFarClipPlane(10);
  // This camera draws kUILayer alone, which is why MakeScreenRoot and OpenTemplate put their
  // objects on that layer.
  camera_->SetCullingMask(1u << kUILayer);
  camera_->SetClearFlags(engine::CameraClearFlags::Depth);
  camera_->SetDepth(1);
  uiCamera_ = camGo->AddComponent<ui::UICamera>();

  screens_ = MakePtr<TestScreenManager>();
  handlers_ = MakePtr<TestResponseHandlers>();
  recorder_ = MakePtr<RequestRecorder>();
  core::VTServices::Instance()->Register<ui::IScreenManager>(screens_);
  core::VTServices::Instance()->Register<core::IResponseHandlers>(handlers_);
  // A table loader registered before this point is kept, and the empty one is used only when there
  // is none.
  if (!core::VTServices::Find<core::IThriftDataLoad>()) {
    core::VTServices::Instance()->Register<core::IThriftDataLoad>(MakePtr<NoTables>());
  }
  net::NetMgr::Instance()->Register(recorder_);
  // The framework's own objects (the timer host) are made before any count is taken.
  core::VTTickHelper::WaitforNoBind(Unbound<void()>([] {}), 1, core::FrameCountType::EndOfFrame);
  // Running these frames here keeps that setup out of the difference SweepScreen takes; an object
  // made later would be reported as left behind by the screen.
  Step();
  Step();
}

ScreenTest::~ScreenTest() {
  // The listener set by SweepScreen refers to that function's locals, so none may remain while
  // objects are torn down.
  ui::VTRefData::SetMissListener(nullptr);
  net::NetMgr::ReleaseInstance();
  // The singletons go while the engine is still attached and the logger still registered, so both
  // are there for whatever they do on release.
  core::VTSingletonHelper::Release();
  ui::UICamera::ResetStatics();
  ui::UIPanel::ResetStatics();
  ui::PralTools::ResetCameraCache();
  core::EngineHost::Detach(GetEngine());
  core::XEngineLogger::Unregister();
}

// The row's own id is the key, so the row must not be null, and a second row with the same id
// replaces the first. Start looks here when it is given no row.
void ScreenTest::SetRow(Ptr<data::ScenePrefabItem> row) {
  rows_[row->Id()] = std::move(row);
}

Ref<engine::SceneObject> ScreenTest::MakeScreenRoot(int sceneId) {
  Ref<engine::SceneObject> root =
      Scene().CreateObject(std::to_string(sceneId), &panel_->Object().GetTransform());
  root->SetLayer(kUILayer);
  // The root is made inactive before anything is added, so that the components a test puts on it
  // wake together when Start activates it.
  root->SetActive(false);
  root->AddComponent<ui::VTRefData>();
  return root;
}

// Opens a screen whose object already exists. The row passed in wins, then one set by SetRow for
// `sceneId`, and failing both a blank row that carries only the id.
void ScreenTest::Start(ui::VTSceneViewerCore& screen, Ptr<data::ScenePrefabItem> row, int sceneId,
                       std::function<void(ui::VTSceneViewerCore&)> opened) {
  if (!row) {
    auto found = rows_.find(sceneId);
    row = found != rows_.end() ? found->second : MakePtr<data::ScenePrefabItem>();
    if (found == rows_.end()) row->SetId(sceneId);
  }
  // The screen manager's order: the object wakes under the UI root, then the row, then the
  // opener's callback; the screen starts in the next frame and is ordered on the next tick.
  screen.Object().SetActive(true);
  screen.SetConfigure(row);
  screens_->Push(Ref<ui::IVTSceneViewer>(static_cast<ui::IVTSceneViewer*>(&screen)));
  if (opened) opened(screen);
  Step();
  Step();
}

// Builds the template under the UI panel and hands its screen to Start. A template that does not
// parse or has no screen on its root fails the test and gives null, so callers must check the
// result.
Ref<ui::VTSceneViewerCore> ScreenTest::OpenTemplate(
    int sceneId, std::string_view templateJson, Ptr<data::ScenePrefabItem> row,
    std::function<void(ui::VTSceneViewerCore&)> opened) {
  std::string error;
  Ptr<engine::SceneTemplate> parsed =
      engine::SceneTemplate::Parse(templateJson, std::to_string(sceneId), &error);
  if (!parsed) {
    ADD_FAILURE() << "not a template: " << error;
    return nullptr;
  }
  engine::TemplateInstance instance =
      parsed->Instantiate(Scene(), &panel_->Object().GetTransform());
  if (!instance.root) return nullptr;
  // The layer goes to the whole tree, since a child left on another layer would be outside the
  // camera's culling mask.
  core::SceneObjectExtension::SetLayer(*instance.root, kUILayer, true);
  ui::VTRefData::Bind(instance);
  auto* screen = instance.root->GetComponent<ui::VTSceneViewerCore>().Get();
  if (screen == nullptr) {
    ADD_FAILURE() << "template " << sceneId << " has no screen component on its root";
    return nullptr;
  }
  // Widgets that come with a box collider get it fitted to their present size before the screen
  // starts, because taps are aimed by raycasts against colliders.
  for (const Ref<ui::UIWidget>& widget : instance.root->GetComponentsInChildren<ui::UIWidget>(true))
    if (widget && widget->Object().GetComponent<engine::BoxCollider>())
      ui::PralTools::UpdateWidgetCollider(*widget);
  Start(*screen, std::move(row), sceneId, std::move(opened));
  return Ref<ui::VTSceneViewerCore>(screen);
}

// The scenario in use and how far it has got. `seen` is an index into the recorder's `sent` list,
// so whatever shortens that list must reset it, as TakeRequests does.
struct ScreenTest::ScenarioState {
  peer::Scenario scenario;
  size_t seen = 0;  // requests already matched
};

namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, which UseScenario takes as having no table
  // to load.
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

// Whether every property the rule names holds the rule's value in the request.
bool FieldsMatch(const std::string& fieldsJson, const protocol::TBase& request) {
  auto fields = nlohmann::json::parse(fieldsJson, nullptr, false);
  // Text that is not a JSON object matches no request, while an empty object matches every one, as
  // there is nothing to compare.
  if (!fields.is_object()) return false;
  for (const auto& [name, value] : fields.items()) {
    std::string held;
    try {
      // The property comes back as JSON text and is compared as a parsed value, so spacing does
      // not matter. A name the request does not know throws, and the rule then simply does not
      // match.
      held = protocol::RecordJson::GetProperty(request, name);
    } catch (const std::exception&) {
      return false;
    }
    if (nlohmann::json::parse(held, nullptr, false) != value) return false;
  }
  return true;
}

// Whether the kept documents hold what a rule's `when` asks of them, as the peer reads it: the
// value itself, or with {"$atLeast": n} a count of at least n.
bool KeptHold(const std::string& whenJson, const std::map<std::string, std::string>& kept) {
  const auto when = nlohmann::json::parse(whenJson, nullptr, false);
  // Unlike in FieldsMatch, text that is not an object means there is no condition, and the rule
  // may apply.
  if (!when.is_object()) return true;
  for (const auto& [name, expected] : when.items()) {
    auto found = kept.find(name);
    if (found == kept.end()) return false;
    const auto actual = nlohmann::json::parse(found->second, nullptr, false);
    // With {"coins": {"$atLeast": 3}} a kept 5 holds, while a kept 2 or a kept text does not. An
    // object of any other shape is compared as a plain value.
    if (expected.is_object() && expected.size() == 1 && expected.contains("$atLeast")) {
      if (!actual.is_number() || actual.get<double>() < expected.at("$atLeast").get<double>()) {
        return false;
      }
    } else if (actual != expected) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Takes the scenario as JSON text when it starts with '{', as an absolute path when it starts with
// '/', and otherwise as a file name under the content directory's peer folder. Calling it again
// replaces the scenario and its used rules.
void ScreenTest::UseScenario(const std::string& pathOrText) {
  bool isText = !pathOrText.empty() && pathOrText.front() == '{';
  scenario_ = std::make_shared<ScenarioState>();
  // A path of its own (as the sweep gives), or a file name under content/peer/.
  const bool isPath = !pathOrText.empty() && pathOrText.front() == '/';
  scenario_->scenario =
      isText ? peer::Scenario::Parse(pathOrText)
      : isPath
          ? peer::Scenario::Load(pathOrText)
          : peer::Scenario::Load(std::string(VT_SCREEN_TEST_CONTENT_DIR) + "/peer/" + pathOrText);
  // Requests sent before this call count as seen and get no answer from the new scenario.
  scenario_->seen = recorder_->sent.size();
  // The message classes by response id, as the client reads them.
  std::vector<uint8_t> responses =
      ReadFile(std::string(VT_PEER_ID_TABLES) + "/ResponseItemList.bytes");
  // Answers that name no class are made from this table by their response id, in
  // AnswerFromScenario.
  if (!responses.empty()) net::ResponseProtocolManager::Instance()->LoadBytes(responses);
}

// Works in two passes: it first matches the unseen requests and collects the answers, then
// delivers them. A handler may send requests while it runs, which can reallocate `sent` under the
// `rw` reference, so nothing is delivered inside the first loop. Requests sent during delivery
// wait for the next call.
void ScreenTest::AnswerFromScenario() {
  if (!scenario_) return;
  std::vector<std::pair<int16_t, Ptr<protocol::TBase>>> answers;
  for (; scenario_->seen < recorder_->sent.size(); ++scenario_->seen) {
    const net::RequestWrapperPtr& rw = recorder_->sent[scenario_->seen];
    if (!rw || !rw->request) continue;
    for (peer::Rule& rule : scenario_->scenario.rules) {
      // The first rule that fits takes the request, so order matters: with a `once` rule ahead of
      // a general one for the same id, the first request gets the former and the second falls
      // through to the latter.
      if (rule.request != rw->requestType || (rule.once && rule.used)) continue;
      if (!KeptHold(rule.whenJson, scenario_->scenario.kept)) continue;
      if (!FieldsMatch(rule.fieldsJson, *rw->request)) continue;
      rule.used = true;
      // Kept before the drop test, so a dropped request still leaves its mark on the conditions of
      // later rules, even for the next request in this same pass.
      if (!rule.keep.empty()) scenario_->scenario.Keep(rule, *rw->request);
      // A dropped request is used up without an answer; the rules after this one are not tried.
      if (rule.drop) break;
      for (const peer::ScriptMessage& message : rule.send) {
        // An empty record is made first, from the response id or from the class the message names,
        // and the message's JSON is then read into it with the request at hand. A message whose
        // class cannot be made is passed over.
        Ptr<protocol::TBase> record =
            message.cls.empty()
                ? net::ResponseProtocolManager::Instance()->InstanceProtocol(message.response)
                : protocol::RecordJson::Read("{}", message.cls);
        if (!record) continue;
        protocol::RecordJson::Read(message.JsonAnswering(rw->request.Get()), *record);
        answers.emplace_back(message.response, record);
      }
      break;
    }
  }
  for (auto& [id, record] : answers) {
    // The order is the same as in Deliver: the response cases if the test wants them, then the
    // registered handlers, then the simple signals.
    if (runResponseCases) {
      net::ResponseCaseRegistry::Instance()->Run(net::NetPoolHelper::CreateResponse(id, record));
    }
    handlers_->Dispatch(id, record);
    ui::VTSimpleSignals::Instance()->Send(record);
  }
}

// Brings in a message that no request asked for, runs one frame, then answers whatever the screen
// sent in reaction. Those answers get no frame of their own here, so a test that needs their
// effect must step again.
void ScreenTest::Deliver(int16_t responseId, const Ptr<protocol::TBase>& message) {
  if (runResponseCases) {
    net::ResponseCaseRegistry::Instance()->Run(
        net::NetPoolHelper::CreateResponse(responseId, message));
  }
  handlers_->Dispatch(responseId, message);
  ui::VTSimpleSignals::Instance()->Send(message);
  Step();
  AnswerFromScenario();
}

// Gives null both when the stack is empty and when the top entry is not a VTSceneViewerCore.
Ref<ui::VTSceneViewerCore> ScreenTest::TopScreen() {
  Ref<ui::IVTSceneViewer> top = screens_->TopScene();
  return Ref<ui::VTSceneViewerCore>(dynamic_cast<ui::VTSceneViewerCore*>(top.Get()));
}

// The id is looked up in the top screen's table only. A failed ASSERT leaves just this function,
// so the calling test goes on unless it checks for the failure itself.
void ScreenTest::Tap(int id) {
  Ref<ui::VTSceneViewerCore> top = TopScreen();
  ASSERT_TRUE(top) << "no screen is open";
  Ref<core::IVTRefData> table = top->RefData();
  ASSERT_TRUE(table && table->Exist(id)) << "screen " << top->SceneId() << " has no element " << id;
  Ref<engine::SceneObject> object = table->GetEngineElementSceneObject(id);
  ASSERT_TRUE(object) << "element " << id << " is no scene object";
  TapObject(*object);
}

void ScreenTest::TapObject(engine::SceneObject& object) {
  std::string problem = TapThroughCamera(*player_, *camera_, object);
  ASSERT_TRUE(problem.empty()) << problem;
}

// Taps at the object's middle whatever lies over it and returns what the ray hit, for tests where
// something else is meant to take the tap. TapObject fails in that case.
Ref<engine::SceneObject> ScreenTest::TapOver(engine::SceneObject& object) {
  return TapOverObject(*player_, *camera_, object);
}

// The middle of `widget` on the screen, its collider brought up to date.
glm::vec2 ScreenMiddle(engine::Camera& camera, ui::UIWidget& widget) {
  ui::PralTools::UpdateWidgetCollider(widget);
  const std::array<glm::vec3, 4>& c = widget.worldCorners();
  // Corners 0 and 2 lie opposite each other, so their mean is the centre: (0, 0) and (4, 2) give
  // (2, 1).
  glm::dvec3 screen = camera.WorldToScreenPoint(glm::dvec3((c[0] + c[2]) * 0.5f));
  return {static_cast<float>(screen.x), static_cast<float>(screen.y)};
}

Ref<engine::SceneObject> TapOverObject(InputInjection& player, engine::Camera& camera,
                                       engine::SceneObject& object) {
  Ref<ui::UIWidget> widget = object.GetComponent<ui::UIWidget>();
  if (!widget) return nullptr;
  glm::vec2 point = ScreenMiddle(camera, *widget);
  // The ray is cast before the tap, since the tap may hide or destroy what it hits.
  Ref<engine::SceneObject> hit = ui::UICamera::RaycastAll(point);
  player.Tap(point.x, point.y);
  return hit;
}

// Taps the object only if a ray at its middle reaches it, and returns an empty string on success
// or the reason as text. Nothing is injected when it fails, so SweepScreen can note the problem
// and go on to the next button.
std::string TapThroughCamera(InputInjection& player, engine::Camera& camera,
                             engine::SceneObject& object) {
  Ref<ui::UIWidget> widget = object.GetComponent<ui::UIWidget>();
  if (!widget) return object.Name() + " has no widget to tap";
  if (!object.ActiveInHierarchy()) return object.Name() + " is not shown";
  glm::vec2 point = ScreenMiddle(camera, *widget);
  Ref<engine::SceneObject> hit = ui::UICamera::RaycastAll(point);
  bool reaches = false;
  // The hit may be the object or something below it, so the walk goes up from the hit through its
  // parents until it meets the object or runs out.
  for (engine::Transform* at = hit ? &hit->GetTransform() : nullptr; at != nullptr && !reaches;
       at = at->Parent()) {
    reaches = &at->Object() == &object;
  }
  if (!reaches) {
    std::string path = hit ? hit->Name() : std::string("nothing");
    // Parents are put in front one by one, giving a path such as "UI Root/12/mask". With the two
    // depths behind it, as in "(depth 7 over 3)", the message shows which widget is in the way.
    for (engine::Transform* at = hit ? hit->GetTransform().Parent() : nullptr; at != nullptr;
         at = at->Parent()) {
      path.insert(0, at->Object().Name() + "/");
    }
    Ref<ui::UIWidget> over = hit ? hit->GetComponentInParent<ui::UIWidget>() : nullptr;
    return object.Name() + " cannot be tapped: the ray at its middle hits " + path +
           (over ? " (depth " + std::to_string(over->raycastDepth()) + " over " +
                       std::to_string(widget->raycastDepth()) + ")"
                 : std::string());
  }
  player.Tap(point.x, point.y);
  return {};
}

// Calls the top screen's back action directly, without input. Requests it sends are not answered
// here but the next time AnswerFromScenario runs.
void ScreenTest::PressBack() {
  if (Ref<ui::IVTSceneViewer> top = screens_->TopScene()) top->OnBack();
  Step();
}

// Hands over the requests since the last call and empties the list. One taken before
// AnswerFromScenario has reached it gets no scenario answer.
std::vector<net::RequestWrapperPtr> ScreenTest::TakeRequests() {
  std::vector<net::RequestWrapperPtr> sent = std::move(recorder_->sent);
  recorder_->sent.clear();
  // The scenario counts the requests it has seen; the next one sent is the first again.
  if (scenario_) scenario_->seen = 0;
  return sent;
}

// Includes the requests already handed out by TakeRequests. The reference is to the live list, so
// iterators into it may not survive the next request.
const std::vector<net::RequestWrapperPtr>& ScreenTest::SentRequests() const {
  return recorder_->all;
}

// Expects exactly one request of this id since the last TakeRequests and leaves it in the list.
// With several the test fails but the first is returned; with none it fails and returns null.
Ptr<protocol::TBase> ScreenTest::FindRequest(int16_t requestId) {
  std::vector<net::RequestWrapperPtr> found;
  for (const net::RequestWrapperPtr& rw : recorder_->sent) {
    if (rw && rw->requestType == requestId) found.push_back(rw);
  }
  EXPECT_EQ(found.size(), 1u) << "requests of id " << requestId;
  return found.empty() ? nullptr : found.front()->request;
}

// A missing screen, element or label gives an empty string, just as a blank label does, so an
// expectation of empty text does not prove that the label exists.
std::string ScreenTest::TextOf(int id) {
  Ref<ui::VTSceneViewerCore> top = TopScreen();
  if (!top) return {};
  Ref<core::IVTRefData> table = top->RefData();
  if (!table || !table->Exist(id)) return {};
  Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(id);
  return label ? label->text() : std::string();
}

int ScreenTest::LiveObjects() {
  return Scene().LiveObjectCount();
}

int ScreenTest::LiveListeners() {
  return ui::VTSimpleSignals::Instance()->TotalCount() + handlers_->Count();
}

// The test screen stack. -----------------------------------------------------------------------

void TestScreenManager::Push(Ref<ui::IVTSceneViewer> screen) {
  // A screen that is already open moves to the top and is not listed twice; references to
  // destroyed screens go at the same time.
  std::erase_if(stack_, [&](const auto& s) { return !s || s.Get() == screen.Get(); });
  stack_.push_back(std::move(screen));
  Order();
}

// Numbers the screens from the bottom, so three of them get 0, 1 and 2, then tells the lower ones
// they are behind the top and lastly the top that it is in front. Screens hear this on every call,
// even if their place has not changed.
void TestScreenManager::Order() {
  std::erase_if(stack_, [](const auto& s) { return !s; });
  for (size_t i = 0; i < stack_.size(); ++i) {
    stack_[i]->SetLayer(ScreenTest::kUILayer, static_cast<int>(i));
  }
  if (stack_.empty()) return;
  Ref<ui::IVTSceneViewer> top = stack_.back();
  for (size_t i = 0; i + 1 < stack_.size(); ++i) {
    stack_[i]->_OnBackground(top->IsFullScreen(), top->SceneId());
  }
  top->_OnForceground(top->IsFullScreen());
}

// Closes the lowest screen in the stack with this id. The id is recorded even if no such screen is
// open.
void TestScreenManager::Remove(int32_t sceneId, bool force, bool callUpdate) {
  (void)force;
  removed_.push_back(sceneId);
  for (auto it = stack_.begin(); it != stack_.end(); ++it) {
    if (!*it || (*it)->SceneId() != sceneId) continue;
    Ref<ui::IVTSceneViewer> screen = *it;
    // It leaves the stack before its closing calls run, so a call back into the manager no longer
    // finds it open. The loop must then end, because the erase has invalidated the iterator.
    stack_.erase(it);
    const Ptr<data::ScenePrefabItem>& row = screen->GetConfigure();
    // A row with a non-zero cache value keeps the screen alive but hidden. Its objects still count
    // in LiveObjects until ClearCache runs.
    if (row && row->CacheInMemory() != 0) {
      screen->_OnCachePush();
      screen->SetVisible(false);
      cached_.push_back(screen);
    } else {
      screen->PrepareDestroy();
    }
    break;
  }
  if (callUpdate) Order();
}

void TestScreenManager::ClearCache() {
  // The list is taken out first, so a screen that calls the manager while being destroyed does not
  // change the vector under the loop.
  std::vector<Ref<ui::IVTSceneViewer>> cached = std::move(cached_);
  cached_.clear();
  for (const Ref<ui::IVTSceneViewer>& screen : cached) {
    if (screen) screen->PrepareDestroy();
  }
}

void TestScreenManager::HandleGoto(const Ptr<data::VTGotoCmdList>& data, int32_t index,
                                   Callback<void()> onFinish) {
  if (!data || index >= data->Items().Count()) return;
  Ptr<data::VTGotoCmd> cmd = data->Items()[index];
  Ref<ui::IVTSceneViewer> top = TopScene();
  // A command without a scene id goes to whichever screen is on top, one with an id only if that
  // screen has it. Otherwise the command is dropped and `onFinish` is not called.
  if (top && (!cmd->__isset.sid || cmd->Sid() == top->SceneId())) {
    top->Goto(data, index, false, std::move(onFinish));
  }
}

void TestScreenManager::Goto(std::string_view text, Callback<void()> onFinish) {
  (void)onFinish;
  // The text is only recorded; neither the move nor the callback happens.
  gotoTexts_.emplace_back(text);
}

void TestScreenManager::LoadAsync(int32_t sceneId,
                                  Callback<void(Ref<ui::IVTSceneViewer>)> onLoaded) {
  for (const auto& screen : stack_) {
    if (screen && screen->SceneId() == sceneId) {
      // The callback runs within this call. Only the stack is searched, so a cached screen does
      // not count as open.
      if (onLoaded) onLoaded(screen);
      return;
    }
  }
  // A scene this test did not open cannot be opened: it never calls back, as a failed open.
}

Ref<ui::IVTSceneViewer> TestScreenManager::TopScene() {
  std::erase_if(stack_, [](const auto& s) { return !s; });
  return stack_.empty() ? nullptr : stack_.back();
}

int TestScreenManager::OpenCount() const {
  // Being const, it skips dead references where TopScene would erase them.
  return static_cast<int>(std::count_if(stack_.begin(), stack_.end(),
                                        [](const auto& s) { return static_cast<bool>(s); }));
}

}  // namespace vt::testing

// The sweep. ---------------------------------------------------------------------------------

namespace vt::testing {

// Opens the template, taps its buttons, goes back, and returns what went wrong as text; an empty
// list means nothing was found. Objects and listeners are counted before and after, so the screen
// has to give back all it made.
std::vector<std::string> ScreenTest::SweepScreen(int sceneId, std::string_view templateJson,
                                                 Ptr<data::ScenePrefabItem> row) {
  std::vector<std::string> problems;
  Step();
  int objectsBefore = LiveObjects();
  int listenersBefore = LiveListeners();
  // The listener holds a reference to `problems`, so it is taken off again on both ways out of
  // this function.
  ui::VTRefData::SetMissListener([&](const ui::VTRefData& table, int id) {
    problems.push_back("looks up element " + std::to_string(id) + " that " + table.Object().Name() +
                       " lacks");
  });
  Ref<ui::VTSceneViewerCore> screen = OpenTemplate(sceneId, templateJson, row);
  if (!screen) {
    ui::VTRefData::SetMissListener(nullptr);
    problems.push_back("does not open");
    return problems;
  }
  // The list is made once, after opening: buttons that a tap creates are not tried, and those a
  // tap hides or destroys are passed over below.
  std::vector<Ref<ui::VTUIEventTrigger>> buttons =
      screen->Object().GetComponentsInChildren<ui::VTUIEventTrigger>(false);
  for (const Ref<ui::VTUIEventTrigger>& button : buttons) {
    if (!screen) break;  // a button closed it
    if (!button || !button->Object().ActiveInHierarchy()) continue;
    Ref<ui::UIWidget> widget = button->Object().GetComponent<ui::UIWidget>();
    if (!widget) continue;
    // A button whose middle is scrolled out of its clipping panel's view (a city at the far end
    // of a map) is reached as a player reaches it, by dragging it in, not by a tap where it lies.
    const std::array<glm::vec3, 4>& corners = widget->worldCorners();
    if (widget->panel && !widget->panel->IsVisible((corners[0] + corners[2]) * 0.5f)) continue;
    std::string problem = TapThroughCamera(*player_, *camera_, button->Object());
    if (!problem.empty()) problems.push_back(problem);
    // Waiting one frame longer than kLockFrames lets the trigger's lock from this tap run out
    // before the next.
    StepFrames(ui::VTUIEventTrigger::kLockFrames + 1);
  }
  if (screen) screen->OnBack();
  StepFrames(3);
  ui::VTRefData::SetMissListener(nullptr);
  // A screen whose row asks for caching is meant to survive its back action, so only one outside
  // the cache is reported.
  if (screen && !screen->IsInCache()) problems.push_back("is still open after its back action");
  // Cached screens and pooled objects would count as left behind, so both are released, and given
  // two frames to go, before the counts are compared.
  screens_->ClearCache();
  if (emptyPools) emptyPools();
  StepFrames(2);
  if (ui::UICamera::isLockBySys()) problems.push_back("leaves the input lock set");
  if (LiveObjects() != objectsBefore) {
    // With 120 objects before and 123 after this reads "leaves 3 objects"; a negative number means
    // the screen removed some it did not make.
    problems.push_back("leaves " + std::to_string(LiveObjects() - objectsBefore) + " objects");
  }
  if (LiveListeners() != listenersBefore) {
    problems.push_back("leaves " + std::to_string(LiveListeners() - listenersBefore) +
                       " listeners");
  }
  return problems;
}

}  // namespace vt::testing

namespace vt::testing {

// Feeds an open screen random records of the types it names, `rounds` times over, then closes a
// second instance before it has started. Apart from the failures OpenTemplate adds, it checks no
// result: the point is to get through without a crash. The seed repeats a run.
void ScreenTest::FuzzScreen(int sceneId, std::string_view templateJson, uint64_t seed, int rounds,
                            Ptr<data::ScenePrefabItem> row) {
  AllowLoggedErrors anything;
  RecordMaker maker(seed);
  if (Ref<ui::VTSceneViewerCore> screen = OpenTemplate(sceneId, templateJson, row)) {
    // A record can make the screen close itself, so the reference is tested again before each
    // round and each record.
    for (int round = 0; round < rounds && screen; ++round) {
      for (const protocol::RecordDescriptor* type : screen->RecordTypes()) {
        if (!screen) break;
        screen->OfferRecord(maker.Make(*type));
        Step();
      }
    }
    if (screen) screen->OnBack();
    StepFrames(3);
  }
  // Closed before it has started.
  std::string error;
  Ptr<engine::SceneTemplate> parsed =
      engine::SceneTemplate::Parse(templateJson, std::to_string(sceneId), &error);
  if (!parsed) return;
  engine::TemplateInstance instance =
      parsed->Instantiate(Scene(), &panel_->Object().GetTransform());
  if (!instance.root) return;
  ui::VTRefData::Bind(instance);
  if (auto screen = instance.root->GetComponent<ui::VTSceneViewerCore>()) {
    // Activated, configured and destroyed with no frame in between, so its start has not run. It
    // does not go through Start or the screen stack, and rows given to SetRow are not looked up.
    instance.root->SetActive(true);
    if (!row) {
      row = MakePtr<data::ScenePrefabItem>();
      row->SetId(sceneId);
    }
    screen->SetConfigure(row);
    screen->PrepareDestroy();
  } else {
    // Without a screen component nothing else would remove the instance, so it is destroyed here.
    Scene().Destroy(instance.root);
  }
  StepFrames(3);
}

}  // namespace vt::testing
