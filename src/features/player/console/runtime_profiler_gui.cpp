// The debug console's overlay pass: its window, tabs and the facts and actions of each tab.
#include <string>

#include "features/player/console/runtime_profiler.h"

namespace vt::player {
namespace {

// Both window sizes hand this same strip to DragWindow, so the window can be moved whether it is
// shrunk or expanded.
constexpr ConsoleRect kDragStrip{0, 0, 2000, 40};
constexpr float kFpsButtonWidth = 100;
constexpr float kRowHeight = 50;
constexpr float kLogListHeight = 480;
constexpr float kSelectedLogHeight = 320;
constexpr const char* kBox = "Box";
// ExpandedContent casts an index of this array straight to DebugType, so the names must stand in
// the order of that enum's values. A new tab needs its name at the matching place and its own case
// in the switch.
constexpr const char* kTabNames[] = {"Console", "Memory",  "System",
                                     "Screen",  "Quality", "Environment"};

std::string Number(long long value) {
  return std::to_string(value);
}

// A heading alone in its row, then a vertical box of the tab's labels.
template <class Labels>
void Heading(IConsoleGui& gui, const char* heading, Labels&& labels) {
  gui.BeginHorizontal();
  gui.Label(heading);
  gui.EndHorizontal();
  gui.BeginVertical(kBox);
  // The callable runs here, before Heading returns, so callers may capture their locals by
  // reference.
  labels();
  gui.EndVertical();
}

// A button in a row of its own.
bool RowButton(IConsoleGui& gui, const char* text) {
  gui.BeginHorizontal();
  // The click is kept until the row is closed, so a caller that acts on it never does so between
  // BeginHorizontal and EndHorizontal.
  const bool clicked = gui.Button(text, 0, kRowHeight);
  gui.EndHorizontal();
  return clicked;
}

// Any type other than the three tested, "Info" included, is drawn white. The result refers to one
// of the class's constants, not to a temporary.
const glm::vec4& RowColour(const std::string& type) {
  if (type == "Fatal" || type == "Error") return RuntimeProfiler::kRed;
  if (type == "Warning") return RuntimeProfiler::kYellow;
  return RuntimeProfiler::kWhite;
}

}  // namespace

// The host's function is asked afresh on each call; while it is unset the tabs draw a default-made
// record instead of failing.
engine::DeviceFacts RuntimeProfiler::Facts() const {
  return environment.facts ? environment.facts() : engine::DeviceFacts();
}

void RuntimeProfiler::OnGUI(IConsoleGui& gui) {
  if (!AllowDebugging || !isRunProfiler) return;
  // The size is copied before the contents run, because the frame-rate button inside them may
  // change _windowRect; comparing with this copy is how that change is noticed.
  const Rect before = _windowRect;
  const Rect placed = gui.Window(0, _windowRect, _expansion ? "RuntimeProfiler" : "DEBUGGER", [&] {
    if (_expansion) {
      ExpandedContent(gui);
    } else {
      ShrunkContent(gui);
    }
  });
  // The place is where the window was dragged to; a size the frame-rate button set during this
  // pass holds for the next.
  const bool resized = _windowRect.width != before.width || _windowRect.height != before.height;
  _windowRect.x = placed.x;
  _windowRect.y = placed.y;
  // If the button has just changed the width from 100 to 600, say, the size in placed is dropped
  // and 600 stays for the next pass. Otherwise the size the window reports is taken over.
  if (!resized) {
    _windowRect.width = placed.width;
    _windowRect.height = placed.height;
  }
}

void RuntimeProfiler::ShrunkContent(IConsoleGui& gui) {
  gui.DragWindow(kDragStrip);
  gui.SetContentColor(_fpsColor);
  if (gui.Button(FpsText(), kFpsButtonWidth, kRowHeight)) ToggleExpansion();
  // White is put back so that the frame-rate colour does not carry over to whatever is drawn next.
  gui.SetContentColor(kWhite);
}

void RuntimeProfiler::ExpandedContent(IConsoleGui& gui) {
  gui.DragWindow(kDragStrip);
  gui.BeginHorizontal();
  gui.SetContentColor(_fpsColor);
  const bool shrink = gui.Button(FpsText(), 0, kRowHeight);
  for (int tab = 0; tab < static_cast<int>(std::size(kTabNames)); ++tab) {
    gui.SetContentColor(static_cast<int>(_debugType) == tab ? kWhite : kGrey);
    // A click takes effect within the pass. Going from "Memory" (index 1) to "System" (index 2),
    // the row is already drawn with Memory white and System grey, yet the switch below draws the
    // System tab; the next pass colours the row to match.
    if (gui.Button(kTabNames[tab], 0, kRowHeight)) _debugType = static_cast<DebugType>(tab);
  }
  gui.SetContentColor(kWhite);
  gui.EndHorizontal();
  // The window takes its small size only after this pass has drawn the large one.
  if (shrink) ToggleExpansion();
  switch (_debugType) {
    case DebugType::Console: return ConsoleTab(gui);
    case DebugType::Memory: return MemoryTab(gui);
    case DebugType::System: return SystemTab(gui);
    case DebugType::Screen: return ScreenTab(gui);
    case DebugType::Quality: return QualityTab(gui);
    case DebugType::Environment: return EnvironmentTab(gui);
  }
}

void RuntimeProfiler::ConsoleTab(IConsoleGui& gui) {
  gui.BeginHorizontal();
  // Clear runs before the counts and entries are read, so this same pass already shows its result.
  if (gui.Button("Clear")) Clear();
  struct Filter {
    bool* shown;
    const char* name;
    int count;
  };
  // Each filter points at its own flag, and the loop writes the toggle's answer back through that
  // pointer. The name carries the opening bracket and the loop adds the rest: a count of 12 reads
  // "Info [12]".
  for (const Filter& filter : {Filter{&_showInfoLog, "Info [", _infoLogCount},
                               Filter{&_showWarningLog, "Warning [", _warningLogCount},
                               Filter{&_showErrorLog, "Error [", _errorLogCount},
                               Filter{&_showFatalLog, "Fatal [", _fatalLogCount}}) {
    gui.SetContentColor(*filter.shown ? kWhite : kGrey);
    *filter.shown = gui.Toggle(*filter.shown, filter.name + Number(filter.count) + "]");
  }
  gui.SetContentColor(kWhite);
  gui.EndHorizontal();

  _scrollLogView = gui.BeginScrollView(_scrollLogView, kBox, kLogListHeight);
  // The index runs over the whole log, not over the visible rows, so _currentLogIndex keeps
  // meaning the same entry when a filter is switched.
  for (int i = 0; i < static_cast<int>(_logInformation.size()); ++i) {
    const LogData& entry = _logInformation[static_cast<size_t>(i)];
    const bool shown =
        (entry.type == "Info" && _showInfoLog) || (entry.type == "Warning" && _showWarningLog) ||
        (entry.type == "Error" && _showErrorLog) || (entry.type == "Fatal" && _showFatalLog);
    // Skipping before BeginHorizontal keeps the row calls paired. An entry whose type is none of
    // the four names is never listed.
    if (!shown) continue;
    gui.BeginHorizontal();
    // Only a true answer is acted on, so the rows work like radio buttons: pressing another row
    // moves the choice, and pressing the chosen one again does not clear it.
    if (gui.Toggle(_currentLogIndex == i, "")) _currentLogIndex = i;
    gui.SetContentColor(RowColour(entry.type));
    gui.Label("[" + entry.type + "] ");
    gui.Label("[" + entry.time + "] ");
    gui.Label(entry.message);
    gui.FlexibleSpace();
    gui.SetContentColor(kWhite);
    gui.EndHorizontal();
  }
  gui.EndScrollView();

  _scrollCurrentLogView = gui.BeginScrollView(_scrollCurrentLogView, kBox, kSelectedLogHeight);
  // An index below zero or past the end leaves the view empty. The filters are not asked here, so
  // a chosen entry stays readable while its row is hidden.
  if (_currentLogIndex >= 0 && _currentLogIndex < static_cast<int>(_logInformation.size())) {
    const LogData& chosen = _logInformation[static_cast<size_t>(_currentLogIndex)];
    gui.Label(chosen.message + "\r\n\r\n" + chosen.stackTrace);
  }
  gui.EndScrollView();
}

void RuntimeProfiler::MemoryTab(IConsoleGui& gui) {
  Heading(gui, "Memory Information", [&] { gui.Box(); });
  // RowButton must stand first in the condition: the button is then drawn in every pass, and an
  // unset action merely makes its click do nothing. The other tabs' action buttons follow the same
  // order.
  if (RowButton(gui, "卸载未使用的资源") && environment.unloadUnused) environment.unloadUnused();
  if (RowButton(gui, "使用GC垃圾回收") && environment.collectGarbage) {
    environment.collectGarbage();
  }
}

void RuntimeProfiler::SystemTab(IConsoleGui& gui) {
  gui.BeginHorizontal();
  gui.Label("System Information");
  gui.EndHorizontal();
  // One copy of the facts serves the whole pass, and graphics refers into that copy, so the copy
  // must outlive the labels below.
  const engine::DeviceFacts facts = Facts();
  const engine::GraphicsFacts& graphics = facts.graphics;
  _scrollSystemView = gui.BeginScrollView(_scrollSystemView, kBox);
  gui.Label("操作系统：" + facts.operatingSystem);
  gui.Label("系统内存：" + Number(facts.systemMemoryMegabytes) + "MB");
  gui.Label("处理器：" + facts.processorType);
  gui.Label("处理器数量：" + Number(facts.processorCount));
  gui.Label("显卡：" + graphics.deviceName);
  gui.Label("显卡类型：" + graphics.deviceType);
  gui.Label("显存：" + Number(graphics.memoryMegabytes) + "MB");
  gui.Label("显卡标识：" + Number(graphics.deviceId));
  gui.Label("显卡供应商：" + graphics.vendor);
  gui.Label("显卡供应商标识码：" + Number(graphics.vendorId));
  gui.Label("设备模式：" + facts.deviceModel);
  gui.Label("设备名称：" + facts.deviceName);
  gui.Label(std::string("设备类型：") + engine::DeviceKindName(facts.deviceType));
  gui.EndScrollView();
}

void RuntimeProfiler::ScreenTab(IConsoleGui& gui) {
  const engine::DeviceFacts facts = Facts();
  Heading(gui, "Screen Information", [&] {
    // The cast drops any fraction, so 96.6 would read 96.
    gui.Label("DPI：" + Number(static_cast<long long>(facts.screenDpi)));
    gui.Label("分辨率：" + (environment.resolution ? environment.resolution() : std::string()));
  });
  if (RowButton(gui, "全屏") && environment.toggleFullScreen) environment.toggleFullScreen();
}

void RuntimeProfiler::QualityTab(IConsoleGui& gui) {
  // Level and count are read once, so the label and both buttons judge the same state. A level
  // outside the list shows an empty name.
  const int levels = static_cast<int>(environment.qualityLevels.size());
  const int level = environment.qualityLevel;
  Heading(gui, "Quality Information", [&] {
    const std::string name = level >= 0 && level < levels
                                 ? environment.qualityLevels[static_cast<size_t>(level)]
                                 : std::string();
    gui.Label("图形质量：" + name + QualitySuffix(level, levels));
  });
  // The steps stop at the ends of the list: with 4 levels, level 0 can only rise and level 3 can
  // only fall. The label above is already drawn, so a change shows in the next pass.
  if (RowButton(gui, "降低一级图形质量") && level > 0) --environment.qualityLevel;
  if (RowButton(gui, "提升一级图形质量") && level + 1 < levels) ++environment.qualityLevel;
}

void RuntimeProfiler::EnvironmentTab(IConsoleGui& gui) {
  Heading(gui, "Environment Information", [&] {
    gui.Label("项目名称：" + environment.productName);
    gui.Label("项目版本：" + environment.version);
    gui.Label(environment.engineName + "版本：" + environment.engineVersion);
    gui.Label("companyName：" + environment.companyName);
  });
  if (RowButton(gui, "退出程序") && environment.quit) environment.quit();
}

}  // namespace vt::player
