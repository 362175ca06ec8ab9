/*
 * Connects the debug console to the engine's overlay: each pass wraps the overlay's drawing object
 * in a short-lived adapter and hands it to OnGUI.
 */
#include "features/player/console/console_overlay.h"

#include "features/player/console/runtime_profiler.h"

namespace vt::player {

ConsoleRect OverlayConsoleGui::Window(int id, ConsoleRect rect, const std::string& title,
                                      const std::function<void()>& content) {
  const engine::OverlayRect placed =
      gui_.Window(id, {rect.x, rect.y, rect.width, rect.height}, title, content);
  return {placed.x, placed.y, placed.width, placed.height};
}

// Only the style "Box" draws a frame; other names give a plain column.
void OverlayConsoleGui::BeginVertical(const std::string& style) {
  gui_.BeginColumn(style == "Box");
}

void AttachConsole(engine::DebugOverlay& overlay, ConsoleEnvironment environment) {
  Ref<RuntimeProfiler> console = RuntimeProfiler::instance();
  if (!console) return;
  console->isRunProfiler = true;
  console->environment = std::move(environment);
  overlay.SetContent([console](engine::OverlayGui& gui) {
    // Tested on each pass, as the overlay may outlast the console.
    if (!console) return;
    OverlayConsoleGui adapter(gui);
    console->OnGUI(adapter);
  });
}

}  // namespace vt::player
