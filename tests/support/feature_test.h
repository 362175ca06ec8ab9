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
  void Put(const std::string& versionName, const protocol::TBase& record);
  Ptr<protocol::TBase> OnLoadThrfitData(core::TableRecordFactory make,
                                        std::string_view versionName) override;
  void OnLoadThrfitDataAsync(core::TableRecordFactory, std::string_view,
                             Callback<void(Ptr<protocol::TBase>)>) override;
  std::map<std::string, std::string> files;
};

// The configuration constants of a test, served as the constant dictionary's table from memory.
// The test registers `tables` as the table loader.
struct TestConstants {
  TestConstants();

  void PutConstants();
  void SetText(int32_t id, std::string text);
  void SetI32(int32_t id, int32_t value);
  void SetStringDict(int32_t id, Map<int32_t, protocol::String> dict);
  void SetI32Dict(int32_t id, Map<int32_t, int32_t> dict);

  Ptr<MemoryTables> tables = MakePtr<MemoryTables>();
  Ptr<data::ConstStringDict> constants = MakePtr<data::ConstStringDict>();
};

// Makes the parts a screen loads (pooled units, panels) by a recipe per template id, at once,
// under the asked parent; a template without a recipe fails to load.
class UnitLoader final : public core::IResourceLoader {
 public:
  using Recipe = std::function<Ref<engine::SceneObject>(engine::Transform* parent)>;
  void Load(const Request& request, Callback<void(core::PoolUnitResult)> onLoaded) override;
  // Answers the loads held back while `hold` was set.
  void Release();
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
  void Remove(int32_t sceneId, bool force, bool callUpdate) override;
  void HandleGoto(const Ptr<data::VTGotoCmdList>& data, int32_t index,
                  Callback<void()> onFinish) override;
  void Goto(std::string_view text, Callback<void()> onFinish) override;
  void LoadAsync(int32_t sceneId, Callback<void(Ref<ui::IVTSceneViewer>)> onLoaded) override;
  Ref<ui::IVTSceneViewer> TopScene() override;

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

  FeatureTest();
  ~FeatureTest() override;

  // A push of the server: its response cases, then the screens of its id, then a frame.
  void Push(messages::ResponseId id, const Ptr<protocol::TBase>& message);
  void SetAttribute(messages::PlayerAttribute attribute, int32_t value);

  // Taps element `id` of the top screen, or `object`, as ScreenTest does, once the button lock
  // that an earlier tap left on it has passed.
  void Tap(int id);
  void TapObject(engine::SceneObject& object);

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
  static Ptr<data::ScenePrefabItem> Row(int id,
                                        std::initializer_list<messages::ResponseId> responses = {});

  // Lets scene `sceneId` be opened by the features, as `open` opens it.
  void Openable(int sceneId, std::function<void()> open);

  // Whether a tap waits for the button lock of the tap before it.
  bool waitOutButtonLock = true;
  Ptr<OpenableScreens> openableScreens = MakePtr<OpenableScreens>(Screens());
  struct HintLog : Trackable {};
  HintLog hintLog;
  std::vector<std::string> hints;
  Ptr<UnitLoader> loader = MakePtr<UnitLoader>();
};

}  // namespace vt::testing
