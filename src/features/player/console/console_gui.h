#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/platform/device_info.h"

namespace vt::player {

// A rectangle of the console's window, in pixels from the top left.
struct ConsoleRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ConsoleRect&) const = default;
};

// The immediate-mode drawing the console does on each overlay pass: a window, rows and boxes of
// buttons, toggles and labels, scroll views, and a content colour that the next parts take.
class IConsoleGui {
 public:
  virtual ~IConsoleGui() = default;
  // Draws a window with `content` inside; answers where the window stands after dragging.
  virtual ConsoleRect Window(int id, ConsoleRect rect, const std::string& title,
                             const std::function<void()>& content) = 0;
  // The strip of the window that drags it.
  virtual void DragWindow(ConsoleRect strip) = 0;
  // True on the pass the button is clicked. A size of 0 takes the layout's.
  virtual bool Button(const std::string& text, float width = 0, float height = 0) = 0;
  // The toggle's value after this pass.
  virtual bool Toggle(bool on, const std::string& text) = 0;
  virtual void Label(const std::string& text) = 0;
  virtual void Box() = 0;
  virtual void FlexibleSpace() = 0;
  virtual void BeginHorizontal() = 0;
  virtual void EndHorizontal() = 0;
  virtual void BeginVertical(const std::string& style) = 0;
  virtual void EndVertical() = 0;
  // Answers the scroll position after this pass. A height of 0 takes the layout's.
  virtual glm::vec2 BeginScrollView(glm::vec2 position, const std::string& style,
                                    float height = 0) = 0;
  virtual void EndScrollView() = 0;
  virtual void SetContentColor(const glm::vec4& colour) = 0;
};

// What the console shows of the machine and the program, and the actions its buttons take. Each
// part may stay empty: a fact then reads 0 or empty, an action does nothing.
struct ConsoleEnvironment {
  std::function<engine::DeviceFacts()> facts;
  std::function<std::string()> resolution;  // the current resolution as text
  std::function<void()> unloadUnused;       // unloads the assets nothing refers to
  std::function<void()> collectGarbage;     // gives back what the shared pools hold spare
  std::function<void()> toggleFullScreen;
  std::function<void()> quit;
  std::vector<std::string> qualityLevels{"Default"};
  int qualityLevel = 0;
  std::string productName;
  std::string version;
  std::string companyName;
  std::string engineName = "VT-Q engine";
  std::string engineVersion;
};

}  // namespace vt::player
