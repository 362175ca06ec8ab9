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
#include "core/serialize/thrift_extension.h"
#include "core/services/vt_services.h"
#include "net/net_pool_helper.h"
#include "net/response_case_registry.h"
#include "protocol/config/const_dict.h"
#include "protocol/config/screen_config.h"
#include "protocol/message_ids.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/session/player_attribute.h"
#include "state/player_mgr.h"
#include "support/feature_test.h"
#include "support/screen_test.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::testing {

// The first features' fixture keeps its names for the shared pieces.
using HubTables = MemoryTables;
using HubScreens = OpenableScreens;

// A signed-in player in front of the main screen's features: the configuration constants a test
// sets, the download folder in the test's data folder, the server's pushes running through the
// response cases the features install, and the floating hints the screens raise.
class HubTest : public ScreenTest, protected TestConstants {
 protected:
  static constexpr int32_t kPlayer = 1001;
  static constexpr int kHintEvent = 1010;

  HubTest() {
    app::VTUserInfo::ResetForTests();
    app::VTLConst::ResetForTests();
    core::VTServices::Instance()->Register<core::IThriftDataLoad>(tables);
    PutConstants();
    app::VTLConst::SetDownloadRootPath((DataFolder() / "download").string());
    app::VTUserInfo::GameUserId = kPlayer;
    core::VTServices::Instance()->Register<ui::IScreenManager>(hubScreens);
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
};

}  // namespace vt::testing
