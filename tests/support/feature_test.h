#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_manager.h"
#include "app/paths/vt_l_const.h"
#include "core/components/neighbour_services.h"
#include "core/serialize/thrift_extension.h"
#include "core/services/vt_services.h"
#include "net/net_pool_helper.h"
#include "net/response_case_registry.h"
#include "protocol/config/const_dict.h"
#include "protocol/config/screen_config.h"
#include "protocol/message_ids.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/session/hints.h"
#include "protocol/session/player_attribute.h"
#include "resources/guide/guide_install.h"
#include "resources/screens/scene_mgr.h"
#include "state/player_mgr.h"
#include "state/state_install.h"
#include "support/screen_test.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::testing {

// Configuration tables served from memory by version name.
class MemoryTables final : public core::IThriftDataLoad {
 public:
  void Put(const std::string& versionName, const protocol::TBase& record) {
    files[versionName] = protocol::RecordCodec::Serialize(record);
  }
  Ptr<protocol::TBase> OnLoadThrfitData(core::TableRecordFactory make,
                                        std::string_view versionName) override {
    auto found = files.find(std::string(versionName));
    if (found == files.end()) return nullptr;
    Ptr<protocol::TBase> record = make();
    core::ThriftExtension::Decode(found->second, *record);
    return record;
  }
  void OnLoadThrfitDataAsync(core::TableRecordFactory, std::string_view,
                             Callback<void(Ptr<protocol::TBase>)>) override {}
  std::map<std::string, std::string> files;
};

// The configuration constants of a test, served as the constant dictionary's table from memory.
// The test registers `tables` as the table loader.
struct TestConstants {
  TestConstants() { constants->SetVersion("1"); }

  void PutConstants() {
    tables->Put("ConstStringDict", *constants);
    if (app::ConstDict::HasInstance()) app::ConstDict::Instance()->OnSingletonReset();
  }
  void SetText(int32_t id, std::string text) {
    auto texts =
        constants->StrDicts() ? constants->StrDicts() : Map<int32_t, protocol::String>::Make();
    texts.Set(id, protocol::String(std::move(text)));
    constants->SetStrDicts(texts);
    PutConstants();
  }
  void SetI32(int32_t id, int32_t value) {
    auto numbers = constants->I32Dicts() ? constants->I32Dicts() : Map<int32_t, int32_t>::Make();
    numbers.Set(id, value);
    constants->SetI32Dicts(numbers);
    PutConstants();
  }
  void SetStringDict(int32_t id, Map<int32_t, protocol::String> dict) {
    auto dicts = constants->StrDDicts() ? constants->StrDDicts()
                                        : Map<int32_t, Map<int32_t, protocol::String>>::Make();
    dicts.Set(id, std::move(dict));
    constants->SetStrDDicts(dicts);
    PutConstants();
  }
  void SetI32Dict(int32_t id, Map<int32_t, int32_t> dict) {
    auto dicts = constants->I32DDicts() ? constants->I32DDicts()
                                        : Map<int32_t, Map<int32_t, int32_t>>::Make();
    dicts.Set(id, std::move(dict));
    constants->SetI32DDicts(dicts);
    PutConstants();
  }

  Ptr<MemoryTables> tables = MakePtr<MemoryTables>();
  Ptr<data::ConstStringDict> constants = MakePtr<data::ConstStringDict>();
};

// Makes the parts a screen loads (pooled units, panels) by a recipe per template id, at once,
// under the asked parent; a template without a recipe fails to load.
class UnitLoader final : public core::IResourceLoader {
 public:
  using Recipe = std::function<Ref<engine::SceneObject>(engine::Transform* parent)>;
  void Load(const Request& request, Callback<void(core::PoolUnitResult)> onLoaded) override {
    ++loads[request.id];
    if (hold) {
      held.push_back({request, std::move(onLoaded)});
      return;
    }
    core::PoolUnitResult result;
    if (auto recipe = recipes.find(request.id); recipe != recipes.end()) {
      result.object = recipe->second(request.parent.Get());
    } else {
      result.error = true;
    }
    if (onLoaded) onLoaded(result);
  }
  // Answers the loads held back while `hold` was set.
  void Release() {
    hold = false;
    auto now = std::move(held);
    held.clear();
    for (auto& [request, onLoaded] : now) Load(request, std::move(onLoaded));
  }
  std::map<int, Recipe> recipes;
  std::map<int, int> loads;
  bool hold = false;
  std::vector<std::pair<Request, Callback<void(core::PoolUnitResult)>>> held;
};

// The screen stack of a feature test, which also opens the screens a test makes openable and
// notes every scene asked for.
class OpenableScreens final : public ui::IScreenManager {
 public:
  explicit OpenableScreens(TestScreenManager& inner) : inner_(inner) {}
  void Remove(int32_t sceneId, bool force, bool callUpdate) override {
    inner_.Remove(sceneId, force, callUpdate);
  }
  void HandleGoto(const Ptr<data::VTGotoCmdList>& data, int32_t index,
                  Callback<void()> onFinish) override {
    inner_.HandleGoto(data, index, std::move(onFinish));
  }
  void Goto(std::string_view text, Callback<void()> onFinish) override {
    if (realGotos) {
      resources::SceneMgr::Instance()->Goto(std::string(text), std::move(onFinish));
      return;
    }
    inner_.Goto(text, std::move(onFinish));
  }
  void LoadAsync(int32_t sceneId, Callback<void(Ref<ui::IVTSceneViewer>)> onLoaded) override {
    loads.push_back(sceneId);
    Ref<ui::IVTSceneViewer> top = inner_.TopScene();
    if (!top || top->SceneId() != sceneId) {
      if (auto opener = openers.find(sceneId); opener != openers.end()) opener->second();
    }
    inner_.LoadAsync(sceneId, std::move(onLoaded));
  }
  Ref<ui::IVTSceneViewer> TopScene() override { return inner_.TopScene(); }

  std::vector<int> loads;
  std::map<int, std::function<void()>> openers;
  // Gotos go to the client's own screen manager, as in the client, rather than into the list
  // of texts asked for: for a test of what a goto's commands do.
  bool realGotos = false;

 private:
  TestScreenManager& inner_;
};

// The fixture of a feature's screen tests: a signed-in player with the player stores installed,
// the configuration constants a test sets, the download folder in the test's data folder and a
// loader of the parts a screen loads (`loader`). What the server sends, pushed by the test
// (`Push`) or answered by a scenario (`UseScenario`), runs through the stores' and the features'
// response cases before it reaches the screens, as in the client. The floating hints the screens
// raise are in `hints`, every request sent is in `Requests<T>(id)`, and a tap waits out the
// button lock of an earlier tap, so that no tap is lost.
//
// A test folder of a feature needs one line of build file: `vt_feature_tests(<feature>)`.
class FeatureTest : public ScreenTest, protected TestConstants {
 protected:
  static constexpr int32_t kPlayer = 1001;
  static constexpr int kHintEvent = 1010;

  FeatureTest() {
    app::VTUserInfo::ResetForTests();
    app::VTLConst::ResetForTests();
    core::VTServices::Instance()->Register<core::IThriftDataLoad>(tables);
    core::VTServices::Instance()->Register<core::IResourceLoader>(loader);
    PutConstants();
    app::VTLConst::SetDownloadRootPath((DataFolder() / "download").string());
    app::VTUserInfo::GameUserId = kPlayer;
    core::VTServices::Instance()->Register<ui::IScreenManager>(openableScreens);
    app::GameEventManager::Instance()->Register(
        kHintEvent, Bind(&hintLog, [this](const Ptr<app::InputEventParam>& p) {
          if (auto hint = p ? p->GetParam<Ptr<data::UIHintItem>>(0) : nullptr) {
            hints.push_back(hint->Message().Str());
          }
          return Ptr<app::OutEventParam>();
        }));
    state::StateInstall::Install();
    resources::GuideInstall::Install();
    runResponseCases = true;
  }
  ~FeatureTest() override {
    state::StateInstall::Uninstall();
    core::VTServices::Instance()->Register<core::IResourceLoader>(nullptr);
    app::VTUserInfo::ResetForTests();
    app::VTLConst::ResetForTests();
  }

  // A push of the server: its response cases, then the screens of its id, then a frame.
  void Push(messages::ResponseId id, const Ptr<protocol::TBase>& message) {
    const auto responseId = static_cast<int16_t>(id);
    if (!runResponseCases) {
      net::ResponseCaseRegistry::Instance()->Run(
          net::NetPoolHelper::CreateResponse(responseId, message));
    }
    Deliver(responseId, message);
  }
  void SetAttribute(messages::PlayerAttribute attribute, int32_t value) {
    auto push = MakePtr<messages::UpdatePlayerAttributeResponse>();
    push->SetAttribute_id(static_cast<int16_t>(attribute));
    push->SetAttribute_value(value);
    state::PlayerMgr::Instance()->Update(static_cast<int32_t>(attribute), push);
  }

  // Taps element `id` of the top screen, or `object`, as ScreenTest does, once the button lock
  // that an earlier tap left on it has passed.
  void Tap(int id) {
    Ref<ui::VTSceneViewerCore> top = TopScreen();
    Ref<core::IVTRefData> table = top ? top->RefData() : nullptr;
    Ref<engine::SceneObject> object =
        table && table->Exist(id) ? table->GetEngineElementSceneObject(id) : nullptr;
    if (!object) return ScreenTest::Tap(id);  // which says what is missing
    TapObject(*object);
  }
  void TapObject(engine::SceneObject& object) {
    Ref<ui::VTUIEventTrigger> button = object.GetComponent<ui::VTUIEventTrigger>();
    for (int frame = 0; waitOutButtonLock && button && !button->mEnable &&
                        button->State() != ui::VTUITriggerState::ShowButDisable &&
                        frame <= ui::VTUIEventTrigger::kLockFrames;
         ++frame) {
      Step();
    }
    ScreenTest::TapObject(object);
  }

  // Every request of `id` sent since the test began, oldest first, as T.
  template <class T>
  std::vector<Ptr<T>> Requests(messages::RequestId id) {
    std::vector<Ptr<T>> found;
    for (const net::RequestWrapperPtr& rw : SentRequests()) {
      if (rw && rw->requestType == static_cast<int16_t>(id)) {
        if (Ptr<T> request = PtrCast<T>(rw->request)) found.push_back(request);
      }
    }
    return found;
  }

  // A row of scene `id` whose screen binds the messages of `responses`.
  static Ptr<data::ScenePrefabItem> Row(
      int id, std::initializer_list<messages::ResponseId> responses = {}) {
    auto row = MakePtr<data::ScenePrefabItem>();
    row->SetId(id);
    auto ids = List<int16_t>::Make();
    for (messages::ResponseId r : responses) ids.Add(static_cast<int16_t>(r));
    row->SetResponseTypes(ids);
    return row;
  }

  // Lets scene `sceneId` be opened by the features, as `open` opens it.
  void Openable(int sceneId, std::function<void()> open) {
    openableScreens->openers[sceneId] = std::move(open);
  }

  // Whether a tap waits for the button lock of the tap before it.
  bool waitOutButtonLock = true;
  Ptr<OpenableScreens> openableScreens = MakePtr<OpenableScreens>(Screens());
  struct HintLog : Trackable {};
  HintLog hintLog;
  std::vector<std::string> hints;
  Ptr<UnitLoader> loader = MakePtr<UnitLoader>();
};

}  // namespace vt::testing
