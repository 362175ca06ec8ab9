#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "base/log.h"
#include "core/components/vt_base_mono.h"
#include "features/player/console/console_gui.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::player {

// One captured log entry of the debug console.
struct LogData {
  std::string time;  // local time, "HH:mm:ss"
  std::string type;  // "Info", "Warning", "Error" or "Fatal"
  std::string message;
  std::string stackTrace;
};

// The tabs of the expanded console, in their order.
enum class DebugType {
  Console = 0,
  Memory = 1,
  System = 2,
  Screen = 3,
  Quality = 4,
  Environment = 5
};

// The debug console's state: the log it captures from the client's log (with the counts by type
// and the colour of its frame-rate button), the frame rate, its window shrunk or expanded, the
// tab and the filters. A client option places it on an object of the scene.
class RuntimeProfiler : public core::VTBaseMono {
 public:
  static constexpr int kMaxEntries = 500;
  static constexpr const char* kObjectName = "RuntimeProfilerobj";
  static constexpr glm::vec4 kWhite{1, 1, 1, 1};
  static constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1};
  static constexpr glm::vec4 kYellow{1, 0.92156863f, 0.015686275f, 1};
  static constexpr glm::vec4 kRed{1, 0, 0, 1};
  using Rect = ConsoleRect;
  static constexpr Rect kShrunk{150, 100, 130, 90};
  static constexpr glm::vec2 kExpandedSize{1700, 800};

  bool AllowDebugging = true;
  bool isRunProfiler = false;
  DebugType _debugType = DebugType::Console;
  std::deque<LogData> _logInformation;
  int _currentLogIndex = -1;
  int _infoLogCount = 0;
  int _warningLogCount = 0;
  int _errorLogCount = 0;
  int _fatalLogCount = 0;
  bool _showInfoLog = true;
  bool _showWarningLog = true;
  bool _showErrorLog = true;
  bool _showFatalLog = true;
  glm::vec2 _scrollLogView{0};
  glm::vec2 _scrollCurrentLogView{0};
  glm::vec2 _scrollSystemView{0};
  bool _expansion = false;
  Rect _windowRect = kShrunk;
  int _fps = 0;
  glm::vec4 _fpsColor = kWhite;
  int _frameNumber = 0;
  float _lastShowFPSTime = 0;

  // The one console, placed on an object of its own that outlives scene changes.
  static Ref<RuntimeProfiler> instance();
  // Takes one log entry; from any thread, the entry reaching the console on the main thread.
  void LogHandler(const std::string& message, const std::string& stackTrace, LogLevel type);
  // The frame-rate button: shrunk and expanded in turn, the window keeping its place.
  void ToggleExpansion();
  // "Clear": no entries, no counts, no selection, a white button.
  void Clear();
  // The entries the console's list shows under its filters.
  std::vector<const LogData*> VisibleEntries() const;
  // The caption of the frame-rate button.
  std::string FpsText() const { return "FPS:" + std::to_string(_fps); }
  // The frame-rate step at real time `now` (seconds since start-up).
  void CountFrame(double now);
  // " [最低]" at level 0, " [最高]" at the last, else nothing.
  static std::string QualitySuffix(int level, int levelCount);
  // The overlay step: the window shrunk or expanded, drawn only while both switches are on.
  void OnGUI(IConsoleGui& gui);
  // The machine and program facts and the actions of the buttons, given by who attaches it.
  ConsoleEnvironment environment;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void Update() override;
  void _OnDestroy() override;

 private:
  void Append(LogData entry, LogLevel type);
  void ShrunkContent(IConsoleGui& gui);
  void ExpandedContent(IConsoleGui& gui);
  void ConsoleTab(IConsoleGui& gui);
  void MemoryTab(IConsoleGui& gui);
  void SystemTab(IConsoleGui& gui);
  void ScreenTab(IConsoleGui& gui);
  void QualityTab(IConsoleGui& gui);
  void EnvironmentTab(IConsoleGui& gui);
  engine::DeviceFacts Facts() const;
  static inline Ref<RuntimeProfiler> _instance;
  int sink_ = 0;
};

}  // namespace vt::player
