#pragma once

#include "engine/overlay/debug_overlay.h"
#include "features/player/console/console_gui.h"

namespace vt::player {

// The console's drawing calls over the engine's debug overlay. The overlay's windows drag by
// their free space, so the console's drag strip needs nothing more; a box is a framed column.
class OverlayConsoleGui final : public IConsoleGui {
 public:
  explicit OverlayConsoleGui(engine::OverlayGui& gui) : gui_(gui) {}

  ConsoleRect Window(int id, ConsoleRect rect, const std::string& title,
                     const std::function<void()>& content) override;
  void DragWindow(ConsoleRect) override {}
  bool Button(const std::string& text, float width, float height) override {
    return gui_.Button(text, width, height);
  }
  bool Toggle(bool on, const std::string& text) override { return gui_.Toggle(on, text); }
  void Label(const std::string& text) override { gui_.Label(text); }
  void Box() override { gui_.Spacing(); }
  // A row ends at its last item; the space after it stays empty.
  void FlexibleSpace() override {}
  void BeginHorizontal() override { gui_.BeginRow(); }
  void EndHorizontal() override { gui_.EndRow(); }
  void BeginVertical(const std::string& style) override;
  void EndVertical() override { gui_.EndColumn(); }
  glm::vec2 BeginScrollView(glm::vec2 position, const std::string&, float height) override {
    return gui_.BeginScrollView(position, height);
  }
  void EndScrollView() override { gui_.EndScrollView(); }
  void SetContentColor(const glm::vec4& colour) override { gui_.SetTextColour(colour); }

 private:
  engine::OverlayGui& gui_;
};

// Shows the debug console in the running client: the one console, switched on, with the facts
// and actions the client gives, drawn on each pass of `overlay`.
void AttachConsole(engine::DebugOverlay& overlay, ConsoleEnvironment environment);

}  // namespace vt::player
