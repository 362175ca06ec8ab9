#include "app/app_install.h"

#include <any>
#include <vector>

#include "app/app_response_cases.h"
#include "app/audio/vt_audio_client.h"
#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "app/localization/vt_bind_localization.h"
#include "app/platform/app_platform.h"
#include "app/services/app_client_context.h"
#include "app/services/app_services.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/platform/platform_services.h"
#include "net/request_factory.h"
#include "ui/toolkit/render/model_physics.h"

namespace vt::app {
namespace {

AppClientContext clientContext;

// The request senders of the network front, as the story triggers call them.
class NetRequestSender final : public IRequestSender {
 public:
  void SendOprationRequest(int8_t reqType, int32_t oprationId, int32_t id, int32_t generalId,
                           bool isSuccess) override {
    net::RequestFactory::SendOprationRequest(reqType, oprationId, id, generalId, isSuccess);
  }
};

// The event bus as the widget kit raises events on it: each value as the handlers read it.
class GameEventDispatch final : public ui::IGameEventDispatch {
 public:
  void DispatchEvent(int eventId, const std::vector<engine::Value>& params) override {
    std::vector<std::any> values;
    values.reserve(params.size());
    for (const engine::Value& value : params) values.push_back(ToAny(value));
    GameEventManager::Instance()->Dispatch(eventId, MakePtr<InputEventParam>(std::move(values)));
  }

 private:
  static std::any ToAny(const engine::Value& value) {
    switch (value.Kind()) {
      case engine::ValueKind::Null: return {};
      case engine::ValueKind::Bool: return value.AsBool();
      case engine::ValueKind::Int: return static_cast<int>(value.AsInt());
      case engine::ValueKind::Double: return value.AsDouble();
      case engine::ValueKind::String: return value.AsString();
      case engine::ValueKind::ObjectRef: return value.AsObject();
      case engine::ValueKind::ComponentRef: return value.AsComponent();
      case engine::ValueKind::List:
      case engine::ValueKind::Map: break;
    }
    return value;
  }
};

}  // namespace

void RegisterComponents(engine::ComponentRegistry& registry) {
  registry.Register<VTBindLocalization>([](engine::ComponentDescriber<VTBindLocalization>& d) {
    d.Field("id", &VTBindLocalization::id).Field("bindComp", &VTBindLocalization::bindComp);
  });
  registry.Register<VTAudioClient>([](engine::ComponentDescriber<VTAudioClient>& d) {
    d.Field("AudioId", &VTAudioClient::AudioId).Method("Replay", &VTAudioClient::Replay);
  });
}

void Install(engine::PlatformServices& platform, engine::ComponentRegistry& registry) {
  AppPlatformParts parts;
  parts.credentials = &platform.Credentials();
  parts.http = &platform.Http();
  parts.persistentDataPath = platform.Paths().dataFolder.string();
  parts.streamingAssetsPath = platform.Paths().builtinFolder.string();
  engine::DeviceFacts facts = platform.Device().Facts();
  parts.deviceUniqueIdentifier = facts.deviceUniqueIdentifier;
  parts.systemLanguage = facts.language;
#ifndef NDEBUG
  parts.debugBuild = true;
#endif
  AppPlatform::Attach(std::move(parts));
  core::VTServices::Instance()->Regist<IConstData>(ConstDict::Instance());
  core::VTServices::Instance()->Regist<IRequestSender>(MakePtr<NetRequestSender>());
  core::VTServices::Instance()->Regist<ui::IGameEventDispatch>(MakePtr<GameEventDispatch>());
  SetClientContext(&clientContext);
  RegisterComponents(registry);
  InstallResponseCases();
}

void Uninstall() {
  UninstallResponseCases();
  SetClientContext(nullptr);
  AppPlatform::Detach();
}

}  // namespace vt::app
