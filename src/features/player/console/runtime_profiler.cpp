/*
 * Keeps the debug console's state: captured log entries, counts by type, frame rate and window
 * size. Log messages reach it through a sink that posts them to the main thread, where LogHandler
 * stamps them and Append stores them. _instance ties the sink to the living console; it is set on
 * awake and cleared on destroy.
 */
#include "features/player/console/runtime_profiler.h"

#include <ctime>

#include "core/singletons/engine_host.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace vt::player {
namespace {

std::string LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

// VisibleEntries compares against these exact words, so both must change together.
const char* TypeText(LogLevel level) {
  switch (level) {
    case LogLevel::Error: return "Error";
    case LogLevel::Warning: return "Warning";
    default: return "Info";
  }
}

}  // namespace

// Creates the console on first use; null while there is no scene to hold it.
Ref<RuntimeProfiler> RuntimeProfiler::instance() {
  if (_instance) return _instance;
  engine::Scene* scene = core::EngineHost::Scene();
  if (!scene) return nullptr;
  Ref<engine::SceneObject> holder = scene->CreateObject(kObjectName);
  return holder->AddComponent<RuntimeProfiler>();
}

void RuntimeProfiler::_OnAwake() {
  _instance = Ref<RuntimeProfiler>(this);
}

void RuntimeProfiler::_OnStart() {
  // Read once here: if debugging is off at the start, no sink is added and sink_ stays 0.
  if (!AllowDebugging) return;
  // The log may be written on any thread; entries join the console on the main thread.
  sink_ = AddLogSink([](LogLevel level, std::string_view message) {
    // Copied because the view may not outlive this call, while the posted task runs later.
    std::string text(message);
    core::EngineHost::PostToMainThread([text, level] {
      // Looked up again when the task runs, since the console may be gone by then.
      if (_instance) _instance->LogHandler(text, std::string(), level);
    });
  });
}

void RuntimeProfiler::_OnDestroy() {
  if (sink_ != 0) RemoveLogSink(sink_);
  sink_ = 0;
  // A console that is not the registered one must not clear the other's entry.
  if (_instance.Get() == this) _instance = nullptr;
}

void RuntimeProfiler::Update() {
  if (AllowDebugging) CountFrame(Scene().GetTime().RealtimeSinceStartup());
}

void RuntimeProfiler::CountFrame(double now) {
  ++_frameNumber;
  // The first value is measured from start-up, as the last update starts at 0.
  const double elapsed = now - _lastShowFPSTime;
  if (elapsed < 1.0) return;
  // Divides by the real time passed, not by 1: 45 frames in 1.5 seconds give 30.
  _fps = static_cast<int>(_frameNumber / elapsed);
  _frameNumber = 0;
  _lastShowFPSTime = static_cast<float>(now);
}

void RuntimeProfiler::LogHandler(const std::string& message, const std::string& stackTrace,
                                 LogLevel type) {
  if (!AllowDebugging) return;
  Append(LogData{LocalTimeNow(), TypeText(type), message, stackTrace}, type);
}

// The counts run since the last Clear and do not fall when an old entry is dropped.
void RuntimeProfiler::Append(LogData entry, LogLevel type) {
  switch (type) {
    case LogLevel::Error: ++_errorLogCount; break;
    case LogLevel::Warning: ++_warningLogCount; break;
    default: ++_infoLogCount; break;
  }
  _logInformation.push_back(std::move(entry));
  // A bounded log: the oldest entry goes, and the selection follows the entry it named.
  if (static_cast<int>(_logInformation.size()) > kMaxEntries) {
    _logInformation.pop_front();
    // Selection 3 becomes 2; selection 0 named the dropped entry and becomes -1, none.
    if (_currentLogIndex >= 0) --_currentLogIndex;
  }
  if (_warningLogCount > 0) _fpsColor = kYellow;
  // Tested after the warnings so that red wins over yellow.
  if (_errorLogCount > 0) _fpsColor = kRed;
}

void RuntimeProfiler::ToggleExpansion() {
  _expansion = !_expansion;
  _windowRect.width = _expansion ? kExpandedSize.x : kShrunk.width;
  _windowRect.height = _expansion ? kExpandedSize.y : kShrunk.height;
}

void RuntimeProfiler::Clear() {
  _logInformation.clear();
  _infoLogCount = _warningLogCount = _errorLogCount = _fatalLogCount = 0;
  _currentLogIndex = -1;
  _fpsColor = kWhite;
}

// The pointers lead into _logInformation, so they hold only until Append or Clear drops the entry.
std::vector<const LogData*> RuntimeProfiler::VisibleEntries() const {
  std::vector<const LogData*> shown;
  for (const LogData& entry : _logInformation) {
    const bool on =
        (entry.type == "Info" && _showInfoLog) || (entry.type == "Warning" && _showWarningLog) ||
        (entry.type == "Error" && _showErrorLog) || (entry.type == "Fatal" && _showFatalLog);
    if (on) shown.push_back(&entry);
  }
  return shown;
}

std::string RuntimeProfiler::QualitySuffix(int level, int levelCount) {
  // Tested first, so a single level counts as the lowest.
  if (level == 0) return " [最低]";
  if (level == levelCount - 1) return " [最高]";
  return std::string();
}

void RuntimeProfiler::Describe(engine::ComponentRegistry& registry) {
  registry.Register<RuntimeProfiler>([](engine::ComponentDescriber<RuntimeProfiler>& d) {
    d.Field("AllowDebugging", &RuntimeProfiler::AllowDebugging)
        .Field("isRunProfiler", &RuntimeProfiler::isRunProfiler);
  });
}

}  // namespace vt::player
