#pragma once

#include <vector>

#include "base/callback.h"

union SDL_Event;

namespace vt::engine {

// The application's pause, resume and quit notices. The window's event pump hands it the
// system's events; the engine passes the notices on to components (`OnApplicationPause`,
// `OnApplicationQuit`) and other listeners. Main thread only.
class ApplicationLifecycle {
 public:
  using PauseListener = Callback<void(bool paused)>;
  using QuitListener = Callback<void()>;
  // Asked before quitting; one that answers false keeps the application running.
  using QuitFilter = Callback<bool()>;

  void AddPauseListener(PauseListener listener);
  void RemovePauseListener(const PauseListener& listener);
  void AddQuitListener(QuitListener listener);
  void RemoveQuitListener(const QuitListener& listener);
  void AddQuitFilter(QuitFilter filter);
  void RemoveQuitFilter(const QuitFilter& filter);

  // Tells the listeners of a change; a repeat of the current state is not told again.
  void NotifyPause(bool paused);
  // The system or the player asks to quit: the filters decide. True when the quit goes ahead.
  bool RequestQuit();
  // Quits without asking the filters (the client's own exit).
  void Quit();

  bool IsPaused() const { return paused_; }
  bool IsQuitting() const { return quitting_; }

  // Maps a window-system event to the notices: quit requests, going to and coming back from the
  // background, minimising and restoring. True when the event was one of these.
  bool HandleSdlEvent(const SDL_Event& event);

 private:
  std::vector<PauseListener> pauseListeners_;
  std::vector<QuitListener> quitListeners_;
  std::vector<QuitFilter> quitFilters_;
  bool paused_ = false;
  bool quitting_ = false;
};

}  // namespace vt::engine
