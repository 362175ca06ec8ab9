/*
 * Shows the frame rate on a label and writes device facts to the log. Load requests the display's
 * template and places it under a root; once awake, the component records the starting frame count
 * and time, and Update calls Refresh when the next refresh time has come. Refresh derives both
 * rates from differences against those marks and then moves the marks for the last interval. The
 * device report is separate and shares no state with the display.
 */
#include "startup/screens/vt_runtime_tracker.h"

#include <string>
#include <utility>

#include "app/platform/app_platform.h"
#include "base/format.h"
#include "base/log.h"
#include "core/components/neighbour_services.h"
#include "core/services/vt_services.h"
#include "core/singletons/engine_host.h"
#include "engine/describe/component_registry.h"
#include "engine/platform/device_info.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::startup {
namespace {

constexpr int kSceneResourceType = 12;
constexpr int kLoadPriority = 50;

std::string Fixed2(double value) {
  return FormatValue(FormatArg(value), "F2");
}

}  // namespace

void VTRuntimeTracker::Load(engine::Transform* root) {
  Ptr<core::IResourceLoader> loader = core::VTServices::Find<core::IResourceLoader>();
  // Without a loader or a root nothing is requested, and the caller is not told.
  if (!loader || root == nullptr) return;
  core::IResourceLoader::Request request;
  request.id = kSceneTemplate;
  request.resType = kSceneResourceType;
  request.parent = Ref<engine::Transform>(root);
  request.priority = kLoadPriority;
  Ref<engine::Transform> parent(root);
  // The root outlives scene loads, and the display with it.
  loader->Load(request, Unbound<void(core::PoolUnitResult)>([parent](core::PoolUnitResult result) {
                 // Checked when the load completes: a failed load, a missing object or a root that
                 // no longer resolves leaves the scene as it is.
                 if (result.error || !result.object || !parent) return;
                 engine::Transform& transform = result.object->GetTransform();
                 transform.SetParent(parent.Get(), false);
                 transform.SetLocalPosition({0, 0, 0});
                 // glm takes w first, so this is the identity rotation; with zero position and
                 // unit scale the display sits exactly at its parent.
                 transform.SetLocalRotation(glm::dquat(1, 0, 0, 0));
                 transform.SetLocalScale({1, 1, 1});
               }));
}

void VTRuntimeTracker::Awake() {
  engine::Engine* engine = core::EngineHost::Get();
  if (engine == nullptr) return;
  // The start marks stay fixed for the average, while `frames` and `duration` move on with each
  // refresh. `duration` holds the time of the last refresh, not a length of time.
  startFrames = frames = engine->GetTime().FrameCount();
  startTime = duration = engine->GetTime().UnscaledTime();
  nextRefresh_ = startTime;
}

void VTRuntimeTracker::Update() {
  engine::Engine* engine = core::EngineHost::Get();
  if (engine == nullptr) return;
  double now = engine->GetTime().UnscaledTime();
  if (now < nextRefresh_) return;
  // Counted from now and not from the missed due time, so a long stall is followed by one refresh,
  // not a burst. An interval of zero or less counts as one second.
  nextRefresh_ = now + (interval > 0 ? interval : 1);
  Refresh(now, engine->GetTime().FrameCount());
}

// Awake at time 10 with frame 100, then a refresh at 11 with frame 160 gives 60 for both rates. At
// 12 with frame 190 the last interval gives 30 / 1 = 30 and the average 90 / 2 = 45.
void VTRuntimeTracker::Refresh(double now, int64_t frameCount) {
  // No time has passed since the last mark, as when the first Update falls at the same clock time
  // as Awake; dividing would be by zero, so label and marks are left alone.
  if (now - duration <= 0) return;
  try {
    fps = static_cast<float>(static_cast<double>(frameCount - frames) / (now - duration));
    averageFps =
        now - startTime > 0
            ? static_cast<float>(static_cast<double>(frameCount - startFrames) / (now - startTime))
            : fps;
    // Moved only after both rates are computed, since the rate of the interval needs the old
    // marks.
    frames = frameCount;
    duration = now;
    if (labelInfo) labelInfo->SetText(Format(kFormat, Fixed2(fps), Fixed2(averageFps)));
  } catch (const std::exception&) {
    if (labelInfo) labelInfo->SetText(std::string());
  }
}

void VTRuntimeTracker::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTRuntimeTracker>([](engine::ComponentDescriber<VTRuntimeTracker>& d) {
    d.Field("labelInfo", &VTRuntimeTracker::labelInfo)
        .Field("interval", &VTRuntimeTracker::interval);
  });
}

void EngineSystemInfoHelper::LogAll() {
  engine::DeviceFacts facts;
  // Without a device the default facts are logged, so the list has the same lines on every run.
  if (engine::DeviceInfo* device = app::AppPlatform::Device()) facts = device->Facts();
  const engine::GraphicsFacts& g = facts.graphics;
  auto line = [](std::string_view name, const FormatArg& value) {
    // The finished text is passed as an argument, not as the format, so braces in a device name
    // are not read as placeholders.
    LogInfo("{}", Format("{0}={1}", name, value));
  };
  line("batteryLevel", facts.batteryLevel);
  line("batteryStatus", static_cast<int>(facts.batteryStatus));
  line("operatingSystem", facts.operatingSystem);
  line("operatingSystemFamily", facts.operatingSystemFamily);
  line("processorType", facts.processorType);
  line("processorFrequency", facts.processorFrequencyMhz);
  line("processorCount", facts.processorCount);
  line("systemMemorySize", facts.systemMemoryMegabytes);
  line("deviceUniqueIdentifier", facts.deviceUniqueIdentifier);
  line("deviceName", facts.deviceName);
  line("deviceModel", facts.deviceModel);
  line("supportsAccelerometer", facts.supportsAccelerometer);
  line("supportsGyroscope", facts.supportsGyroscope);
  line("supportsLocationService", facts.supportsLocationService);
  line("supportsVibration", facts.supportsVibration);
  line("supportsAudio", facts.supportsAudio);
  line("deviceType", static_cast<int>(facts.deviceType));
  line("graphicsMemorySize", g.memoryMegabytes);
  line("graphicsDeviceName", g.deviceName);
  line("graphicsDeviceVendor", g.vendor);
  line("graphicsDeviceID", g.deviceId);
  line("graphicsDeviceVendorID", g.vendorId);
  line("graphicsDeviceType", g.deviceType);
  line("graphicsDeviceVersion", g.version);
  line("graphicsShaderLevel", g.shaderLevel);
  line("graphicsMultiThreaded", g.multiThreaded);
  line("supportedRenderTargetCount", g.renderTargetCount);
  line("maxTextureSize", g.maxTextureSize);
  LogSupportTextureformat();
}

void EngineSystemInfoHelper::LogSupportTextureformat() {
  // The formats the renderer uploads; it draws every one of them.
  for (auto [name, supported] : {std::pair{"RGBA32", true}, std::pair{"Alpha8", true}}) {
    LogInfo("{}", Format("SupportsTextureFormat[{0}] = {1}", name, supported));
  }
}

}  // namespace vt::startup
