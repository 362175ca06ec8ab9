#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_manager.h"
#include "app/paths/vt_l_const.h"
#include "core/serialize/thriftxtension.h"
#include "core/services/vt_services.h"
#include "net/net_pool_helper.h"
#include "net/response_case_registry.h"
#include "protocol/config/const_dict.h"
#include "protocol/config/screen_config.h"
#include "protocol/message_ids.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/session/player_attribute.h"
#include "state/player_mgr.h"
#include "support/screen_test.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::testing {

// Configuration tables served from memory by version name.
class HubTables final : public core::IThriftDataLoad {
 public:
  void Put(const std::string& versionName, const protocol::TBase& record) {
    files[versionName] = protocol::RecordCodec::Serialize(record);
  }
  Ptr<protocol::TBase> OnLoadThrfitData(core::TableRecordFactory make,
                                        std::string_view versionName) override {
    auto found = files.find(std::string(versionName));
    if (found == files.end()) return nullptr;
    Ptr<protocol::TBase> record = make();
    core::Thriftxtension::Decode(found->second, *record);
    return record;
  }
  void OnLoadThrfitDataAsync(core::TableRecordFactory, std::string_view,
                             Callback<void(Ptr<protocol::TBase>)>) override {}
  std::map<std::string, std::string> files;
};

// The screen stack of the tests, which also opens the screens a test makes openable and notes
// every scene asked for.
class HubScreens final : public ui::IScreenManager {
 public:
  explicit HubScreens(TestScreenManager& inner) : inner_(inner) {}
  void Remove(int32_t sceneId, bool force, bool callUpdate) override {
    inner_.Remove(sceneId, force, callUpdate);
  }
  void HandleGoto(const Ptr<data::VTGotoCmdList>& data, int32_t index,
                  Callback<void()> onFinish) override {
    inner_.HandleGoto(data, index, std::move(onFinish));
  }
  void Goto(std::string_view text, Callback<void()> onFinish) override {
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

 private:
  TestScreenManager& inner_;
};

// A signed-in player in front of the main screen's features: the configuration constants a test
// sets, the download folder in the test's data folder, the server's pushes running through the
// response cases the features install, and the floating hints the screens raise.
class HubTest : public ScreenTest {
 protected:
  static constexpr int32_t kPlayer = 1001;
  static constexpr int kHintEvent = 1010;

  HubTest() {
    app::VTUserInfo::ResetForTests();
    app::VTLConst::ResetForTests();
    core::VTServices::Instance()->Regist<core::IThriftDataLoad>(tables);
    constants->SetVersion("1");
    PutConstants();
    app::VTLConst::SetDownloadRootPath((DataFolder() / "download").string());
    app::VTUserInfo::GameUserId = kPlayer;
    core::VTServices::Instance()->Regist<ui::IScreenManager>(hubScreens);
    app::GameEventManager::Instance()->Register(
        kHintEvent, Bind(&hintLog, [this](const Ptr<app::InputEventParam>& p) {
          if (auto hint = p ? p->GetParam<Ptr<data::UIHintItem>>(0) : nullptr) {
            hints.push_back(hint->Message().Str());
          }
          return Ptr<app::OutEventParam>();
        }));
  }
  ~HubTest() override {
    app::VTUserInfo::ResetForTests();
    app::VTLConst::ResetForTests();
  }

  // A push of the server: its built-in case, then the screens of its id, then a frame.
  void Push(messages::ResponseId id, const Ptr<protocol::TBase>& message) {
    const auto responseId = static_cast<int16_t>(id);
    net::ResponseCaseRegistry::Instance()->Run(
        net::NetPoolHelper::CreateResponse(responseId, message));
    Deliver(responseId, message);
  }
  // A push of one attribute, its value in the field a server sends it in: money, the fighting
  // strengths and the cross-server fight's start are 64-bit values, the rest 32-bit ones.
  void SetAttribute(messages::PlayerAttribute attribute, int64_t value) {
    using A = messages::PlayerAttribute;
    constexpr A kLongAttributes[] = {A::money, A::fighting_capacity, A::total_fighting,
                                     A::max_fighting, A::crossClanFightBeginTime};
    auto push = MakePtr<messages::UpdatePlayerAttributeResponse>();
    push->SetAttribute_id(static_cast<int16_t>(attribute));
    if (std::find(std::begin(kLongAttributes), std::end(kLongAttributes), attribute) !=
        std::end(kLongAttributes)) {
      push->SetAttribute_value_long(value);
    } else {
      push->SetAttribute_value(static_cast<int32_t>(value));
    }
    state::PlayerMgr::Instance()->Update(static_cast<int32_t>(attribute), push);
  }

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
    hubScreens->openers[sceneId] = std::move(open);
  }

  Ptr<HubScreens> hubScreens = MakePtr<HubScreens>(Screens());
  struct HintLog : Trackable {};
  HintLog hintLog;
  std::vector<std::string> hints;
  Ptr<HubTables> tables = MakePtr<HubTables>();
  Ptr<data::ConstStringDict> constants = MakePtr<data::ConstStringDict>();
};

}  // namespace vt::testing
