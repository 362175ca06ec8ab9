#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "base/callback.h"
#include "base/ref.h"

union SDL_Event;

namespace vt::engine {

class Window;

// A rectangle of the overlay, in window points from the top left.
struct OverlayRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const OverlayRect&) const = default;
};

// The immediate-mode calls an overlay pass makes: windows, rows and columns of buttons, toggles
// and labels, scroll views, and a text colour that the next items take. Valid only inside the
// pass `DebugOverlay::Draw` runs.
class OverlayGui {
 public:
  virtual ~OverlayGui() = default;
  // A window at `rect` with `content` inside, dragged by its free space; answers where it stands
  // after this pass. The rectangle is applied whenever it differs from the one answered last.
  virtual OverlayRect Window(int id, OverlayRect rect, const std::string& title,
                             const std::function<void()>& content) = 0;
  // True on the pass the button is clicked. A size of 0 fits the text.
  virtual bool Button(const std::string& text, float width, float height) = 0;
  virtual bool Toggle(bool on, const std::string& text) = 0;
  virtual void Label(const std::string& text) = 0;
  virtual void Spacing() = 0;
  // Items between these stand side by side; a column nested in a row is one item of it.
  virtual void BeginRow() = 0;
  virtual void EndRow() = 0;
  virtual void BeginColumn(bool framed) = 0;
  virtual void EndColumn() = 0;
  // A framed view that scrolls what it holds; a height of 0 takes what is left of the window.
  // Answers the scroll position, and moves there when `position` differs from the last answer.
  virtual glm::vec2 BeginScrollView(glm::vec2 position, float height) = 0;
  virtual void EndScrollView() = 0;
  virtual void SetTextColour(const glm::vec4& colour) = 0;
};

// The debug layer drawn over the finished frame: an immediate-mode interface (Dear ImGui) that
// takes the window's mouse, wheel, keys and text, and draws with OpenGL ES into the frame the
// scene renderer drew, after every camera. Made and used on the thread of the window's context.
class DebugOverlay : public Trackable {
 public:
  // Listens to `window`'s events until destroyed; the window must outlive it.
  explicit DebugOverlay(Window& window);
  ~DebugOverlay() override;
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  // What each pass draws; none draws nothing.
  void SetContent(std::function<void(OverlayGui&)> content) { content_ = std::move(content); }
  // Runs one pass over the framebuffer bound now, `width` x `height` pixels, `seconds` after the
  // last.
  void Draw(int width, int height, double seconds);
  // Whether the pointer is over an overlay window or dragging one, so that what lies beneath
  // should not take it.
  bool WantsPointer() const;
  // Whether the layer beneath should not see `event`: a press or a wheel turn over a window the
  // last pass drew. Releases always pass, so that a press taken beneath still ends.
  bool TakesEvent(const SDL_Event& event) const;
  // Takes one window event (mouse, wheel, keys, text).
  void HandleEvent(const SDL_Event& event);

 private:
  struct Impl;
  Window& window_;
  std::unique_ptr<Impl> impl_;
  std::function<void(OverlayGui&)> content_;
  Callback<void(const SDL_Event&)> listener_;
};

}  // namespace vt::engine
