/*
 * Connects the client to the engine at start-up and takes it down again. `Install` hands the
 * platform's device, network and credential services to `AppPlatform`, registers the client's
 * implementations of service interfaces in `VTServices`, and describes component types to the
 * engine's registry. Each described member pairs a text name with a C++ member, so it can be
 * reached by that name. Two small adapter classes let callers send requests and raise events
 * through interfaces alone. One client context object, private to this code, is lent out by
 * pointer from `InstallServices` until `Uninstall`.
 */
#include "app/app_install.h"

#include <any>
#include <vector>

#include "app/app_response_cases.h"
#include "app/audio/vt_audio_client.h"
#include "app/components/atlas_description.h"
#include "app/components/pral_components.h"
#include "app/components/resize_camera.h"
#include "app/components/vt_fix_shader.h"
#include "app/config/const_dict.h"
#include "app/effects/particle_mover.h"
#include "app/effects/particle_path_follower.h"
#include "app/effects/particles_shiny.h"
#include "app/events/game_event_manager.h"
#include "app/helpers/vt_capture.h"
#include "app/localization/vt_bind_localization.h"
#include "app/platform/app_platform.h"
#include "app/services/app_client_context.h"
#include "app/services/app_services.h"
#include "app/tweens/label_animation.h"
#include "app/tweens/tween_visible.h"
#include "app/tweens/tween_wait_for_signal.h"
#include "app/tweens/value_tweens.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/platform/platform_services.h"
#include "net/request_factory.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/render/model_physics.h"
#include "ui/toolkit/tween/tween_description.h"

namespace vt::app {
namespace {

// Lent by address to `SetClientContext`, which is why it has static storage: the pointer stays
// valid when the services are installed again after a restart, and `Uninstall` replaces it with
// null.
AppClientContext clientContext;

// The request senders of the network front, as the story triggers call them.
class NetRequestSender final : public IRequestSender {
 public:
  void SendOprationRequest(int8_t reqType, int32_t operationId, int32_t id, int32_t generalId,
                           bool isSuccess) override {
    net::RequestFactory::SendOprationRequest(reqType, operationId, id, generalId, isSuccess);
  }
};

// Adds the five fields that the line and circle movers have in common and leaves the caller to add
// the one for its shape, `rect` or `radius`. The members are taken from `T` itself, so a type that
// lacks one of them fails to compile.
template <class T>
void DescribeMover(engine::ComponentDescriber<T>& d) {
  d.Field("center", &T::center)
      .Field("percent", &T::percent)
      .Field("TR", &T::TR)
      .Field("particleRoot", &T::particleRoot)
      .Field("duration", &T::duration);
}

// The followers share just three fields; `particleRoot` and `duration` are described for the
// movers only.
template <class T>
void DescribeFollower(engine::ComponentDescriber<T>& d) {
  d.Field("center", &T::center).Field("percent", &T::percent).Field("TR", &T::TR);
}

// The shine effects that run round buttons and icons.
void RegisterEffects(engine::ComponentRegistry& registry) {
  registry.Register<ParticleMoveLine>([](engine::ComponentDescriber<ParticleMoveLine>& d) {
    DescribeMover(d);
    d.Field("rect", &ParticleMoveLine::rect);
  });
  registry.Register<ParticleMoveCircle>([](engine::ComponentDescriber<ParticleMoveCircle>& d) {
    DescribeMover(d);
    d.Field("radius", &ParticleMoveCircle::radius);
  });
  registry.Register<ParticlesLine>([](engine::ComponentDescriber<ParticlesLine>& d) {
    DescribeFollower(d);
    d.Field("rect", &ParticlesLine::rect);
  });
  registry.Register<ParticlesCircle>([](engine::ComponentDescriber<ParticlesCircle>& d) {
    DescribeFollower(d);
    d.Field("radius", &ParticlesCircle::radius);
  });
  // Shares no helper with the other four effects, since its fields differ. The two methods are
  // described as well, so they can be called by name and not just from C++.
  registry.Register<ParticlesShiny>([](engine::ComponentDescriber<ParticlesShiny>& d) {
    d.Field("mStyle", &ParticlesShiny::mStyle)
        .Field("percent", &ParticlesShiny::percent)
        .Method("ResetParticles", &ParticlesShiny::ResetParticles)
        .Method("OnStop", &ParticlesShiny::OnStop);
  });
}
// The event bus as the widget kit raises events on it: each value as the handlers read it.
class GameEventDispatch final : public ui::IGameEventDispatch {
 public:
  // Converts the parameters one by one, so handlers get the same count and order as the caller
  // passed; a null keeps its place as an empty `std::any`. An empty list still raises the event,
  // with no values in it.
  void DispatchEvent(int eventId, const std::vector<engine::Value>& params) override {
    std::vector<std::any> values;
    values.reserve(params.size());
    for (const engine::Value& value : params) values.push_back(ToAny(value));
    GameEventManager::Instance()->Dispatch(eventId, MakePtr<InputEventParam>(std::move(values)));
  }

 private:
  // The type stored here is a contract with the handlers, because `std::any_cast` matches the
  // exact type and does no conversion. A parameter of 3 is held as `int` and one of 3.0 as
  // `double`, so reading the second as `float` or `int` fails.
  static std::any ToAny(const engine::Value& value) {
    switch (value.Kind()) {
      case engine::ValueKind::Null: return {};
      case engine::ValueKind::Bool: return value.AsBool();
      // The cast fixes the held type to plain `int`; without it the `std::any` would hold whatever
      // integer type `AsInt` returns, and handlers reading an `int` would miss it.
      case engine::ValueKind::Int: return static_cast<int>(value.AsInt());
      case engine::ValueKind::Double: return value.AsDouble();
      case engine::ValueKind::String: return value.AsString();
      case engine::ValueKind::ObjectRef: return value.AsObject();
      case engine::ValueKind::ComponentRef: return value.AsComponent();
      case engine::ValueKind::List:
      case engine::ValueKind::Map: break;
    }
    // Lists and maps end up here and travel whole as an `engine::Value`, so a handler has to cast
    // to that type and unpack the content itself. The switch has no default, which lets the
    // compiler warn when a new kind is not handled.
    return value;
  }
};

// The tweens that timelines and templates drive.
void RegisterTweens(engine::ComponentRegistry& registry) {
  // `DescribeTweener` adds what the tweeners share, and the lines after it add what is particular
  // to this one. A new tweener needs both parts.
  registry.Register<TweenLabel>([](engine::ComponentDescriber<TweenLabel>& d) {
    ui::DescribeTweener(d);
    d.Field("from", &TweenLabel::from)
        .Field("to", &TweenLabel::to)
        .Field("text", &TweenLabel::text);
  });
  registry.Register<TweenTimeScale>([](engine::ComponentDescriber<TweenTimeScale>& d) {
    ui::DescribeTweener(d);
    d.Field("from", &TweenTimeScale::from).Field("to", &TweenTimeScale::to);
  });
  registry.Register<TweenGray>([](engine::ComponentDescriber<TweenGray>& d) {
    ui::DescribeTweener(d);
    d.Field("from", &TweenGray::from).Field("to", &TweenGray::to);
  });
  registry.Register<TweenUVScroll>([](engine::ComponentDescriber<TweenUVScroll>& d) {
    ui::DescribeTweener(d);
    d.Field("from", &TweenUVScroll::from).Field("to", &TweenUVScroll::to);
  });
  registry.Register<TweenBlurMovie>([](engine::ComponentDescriber<TweenBlurMovie>& d) {
    ui::DescribeTweener(d);
    d.Field("from", &TweenBlurMovie::from).Field("to", &TweenBlurMovie::to);
  });
  // `value` is a property and not a field, so reading and writing it by name runs `Value` and
  // `SetValue`, whereas `from`, `to` and `updateTable` are accessed directly.
  registry.Register<TweenVisible>([](engine::ComponentDescriber<TweenVisible>& d) {
    ui::DescribeTweener(d);
    d.Field("from", &TweenVisible::from)
        .Field("to", &TweenVisible::to)
        .Property("value", &TweenVisible::Value, &TweenVisible::SetValue)
        .Field("updateTable", &TweenVisible::updateTable);
  });
  registry.Register<TweenWaitForSignal>([](engine::ComponentDescriber<TweenWaitForSignal>& d) {
    ui::DescribeTweener(d);
    d.Field("signal", &TweenWaitForSignal::signal);
  });
  registry.Register<TweenSendSignal>([](engine::ComponentDescriber<TweenSendSignal>& d) {
    ui::DescribeTweener(d);
    d.Field("signal", &TweenSendSignal::signal);
  });
  // Described without `DescribeTweener`, as is `TweenLoop` below, so neither gets the shared
  // tweener members. The quoted names are kept exactly as the members are spelled; changing a
  // string changes the name by which the member is found.
  registry.Register<LabelAnimation>([](engine::ComponentDescriber<LabelAnimation>& d) {
    d.Field("mStyle", &LabelAnimation::mStyle)
        .Field("MaxFrame", &LabelAnimation::MaxFrame)
        .Field("updateTable", &LabelAnimation::updateTable)
        .Field("StartNumStepSignal", &LabelAnimation::StartNumStepSignal)
        .Field("EndNumStempSendSignal", &LabelAnimation::EndNumStempSendSignal);
  });
  registry.Register<TweenLoop>([](engine::ComponentDescriber<TweenLoop>& d) {
    d.Field("positions", &TweenLoop::positions)
        .Field("duration", &TweenLoop::duration)
        .Method("OnNext", &TweenLoop::OnNext);
  });
}

}  // namespace

// Only the widget kit's types are looked up first, as the kit may have described them already and
// its own description then stays in force. The client's own components are registered without a
// check, so this is meant to run once per registry.
void RegisterComponents(engine::ComponentRegistry& registry) {
  // The start-up template's root and its camera, unless the widget kit describes them itself.
  if (registry.Find("UIRoot") == nullptr) {
    registry.Register<ui::UIRoot>([](engine::ComponentDescriber<ui::UIRoot>& d) {
      d.Field("scalingStyle", &ui::UIRoot::scalingStyle)
          .Field("manualWidth", &ui::UIRoot::manualWidth)
          .Field("manualHeight", &ui::UIRoot::manualHeight)
          .Field("fitWidth", &ui::UIRoot::fitWidth)
          .Field("fitHeight", &ui::UIRoot::fitHeight);
    });
  }
  // Registered without a describer, so it can be found by name but exposes no members from here;
  // `VTFixShader` below is treated the same way.
  if (registry.Find("UICamera") == nullptr) registry.Register<ui::UICamera>();
  registry.Register<ResizeCamera>([](engine::ComponentDescriber<ResizeCamera>& d) {
    d.Field("DesignAspectHeight", &ResizeCamera::DesignAspectHeight)
        .Field("DesignAspectWidth", &ResizeCamera::DesignAspectWidth)
        .Method("Resize", &ResizeCamera::Resize);
  });
  // Atlas templates: the general portraits' square and circular atlases.
  if (registry.Find("UIAtlas") == nullptr) registry.Register<ui::UIAtlas>(&DescribeAtlas);
  registry.Register<PralComponents>([](engine::ComponentDescriber<PralComponents>& d) {
    d.Field("panels", &PralComponents::panels).Field("widgets", &PralComponents::widgets);
  });
  registry.Register<VTFixShader>();
  RegisterEffects(registry);
  RegisterTweens(registry);
  registry.Register<VTBindLocalization>([](engine::ComponentDescriber<VTBindLocalization>& d) {
    d.Field("id", &VTBindLocalization::id).Field("bindComp", &VTBindLocalization::bindComp);
  });
  registry.Register<VTAudioClient>([](engine::ComponentDescriber<VTAudioClient>& d) {
    d.Field("AudioId", &VTAudioClient::AudioId).Method("Replay", &VTAudioClient::Replay);
  });
}

// The platform comes first so that its facts are in place before the services that read them.
// `AttachPlatform` and `InstallServices` can be repeated on their own, while the component step
// belongs to the first start.
void Install(engine::PlatformServices& platform, engine::ComponentRegistry& registry) {
  AttachPlatform(platform);
  InstallServices();
  RegisterComponents(registry);
}

// The credentials, HTTP and device parts are plain pointers into `platform`, which must therefore
// outlive the attachment that `Uninstall` ends. The paths, device identifier and language are
// stored as values.
void AttachPlatform(engine::PlatformServices& platform) {
  AppPlatformParts parts;
  parts.credentials = &platform.Credentials();
  parts.http = &platform.Http();
  parts.device = &platform.Device();
  parts.persistentDataPath = platform.Paths().dataFolder.string();
  parts.streamingAssetsPath = platform.Paths().builtinFolder.string();
  // Read once per attach, so the identifier and language handed over are a snapshot; a language
  // changed on the device reaches these parts at the next attach.
  engine::DeviceFacts facts = platform.Device().Facts();
  parts.deviceUniqueIdentifier = facts.deviceUniqueIdentifier;
  parts.systemLanguage = facts.language;
#ifndef NDEBUG
  // Set only in builds without `NDEBUG`; in the others the field keeps its default.
  parts.debugBuild = true;
#endif
  AppPlatform::Attach(std::move(parts));
}

// Runs again after a full restart. The constant data comes from the one `ConstDict` instance each
// time, while the request sender, event dispatch and camera capture are made anew; these adapters
// can be replaced freely because the first two hold no state.
void InstallServices() {
  core::VTServices::Instance()->Register<IConstData>(ConstDict::Instance());
  core::VTServices::Instance()->Register<IRequestSender>(MakePtr<NetRequestSender>());
  core::VTServices::Instance()->Register<ui::IGameEventDispatch>(MakePtr<GameEventDispatch>());
  core::VTServices::Instance()->Register<ICameraCapture>(MakePtr<SceneCameraCapture>());
  VTBindLocalization::InstallKitTextSetter();
  SetClientContext(&clientContext);
  InstallResponseCases();
}

// Undoes the installation in reverse: the message handlers go first, so no server answer is
// handled by them once the client context and platform parts have been withdrawn.
void Uninstall() {
  UninstallResponseCases();
  SetClientContext(nullptr);
  AppPlatform::Detach();
}

}  // namespace vt::app
