#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/callback.h"

union SDL_Event;

namespace vt::engine {

struct WindowOptions {
  std::string title = "VT-Q";
  // The size the layout is made for; the window may be resized to anything after.
  int width = 1280;
  int height = 720;
  bool hidden = false;
  bool resizable = true;
  bool vsync = false;
};

// The one window of the client and its OpenGL ES 3 context. With SDL_VIDEODRIVER=offscreen it is
// a context with no display, which tests and CI draw into.
class Window {
 public:
  // Opens the window and makes its context current. Returns null and fills `error` with what is
  // missing (no video driver, no display, no GL ES 3 context).
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The size in window points, and in pixels of the drawable (larger on high-density screens).
  int Width() const;
  int Height() const;
  int DrawableWidth() const;
  int DrawableHeight() const;
  // Drawable pixels per window point (1 on ordinary screens, 2 on most high-density ones).
  float PixelDensity() const;
  std::string VideoDriver() const;
  std::string GlVersion() const;

  // Resizes the window (an offscreen window resizes its drawable too).
  void Resize(int width, int height);
  void SwapBuffers();
  // Whether what was drawn stays in the window's buffer from one swap to the next, so that a
  // frame may draw only what changed straight into it: an offscreen window (a surface with no
  // swap), or an EGL window that granted a preserved swap. False where that is not known.
  bool KeepsPictureOnSwap() const { return keepsPicture_; }
  // Fills the screen with the window, or gives it back its own size, in turn.
  void ToggleFullScreen();

  // Takes the pending events off the queue and hands each to the listeners (input, display).
  // Returns false once a quit was asked for (window closed, or a quit event).
  bool PumpEvents();
  bool QuitRequested() const { return quitRequested_; }
  // Whether the system may have lost what the window showed (it was exposed, shown, restored or
  // resized) since the last call: a renderer that leaves still frames undrawn draws the next.
  bool TakePictureLost() { return std::exchange(pictureLost_, false); }
  void AddEventListener(Callback<void(const SDL_Event&)> listener);
  void RemoveEventListener(const Callback<void(const SDL_Event&)>& listener);

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
  std::vector<Callback<void(const SDL_Event&)>> listeners_;
  bool quitRequested_ = false;
  bool pictureLost_ = true;
  bool keepsPicture_ = false;
};

}  // namespace vt::engine
