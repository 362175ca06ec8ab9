/*
 * Turns SDL events and direct calls into pause and quit notices, with two flags that keep a
 * repeated state from being told twice. RequestQuit asks the filters and then goes through Quit,
 * which latches quitting_ for good. From then on no new pause or resume notice starts.
 */
#include "engine/platform/application_lifecycle.h"

#include <SDL.h>

#include <algorithm>

namespace vt::engine {
namespace {

// Removes the first equal entry only, so a listener added twice needs two removals; an unknown one
// is ignored.
template <class List, class Item>
void RemoveFrom(List& list, const Item& item) {
  auto found = std::find(list.begin(), list.end(), item);
  if (found != list.end()) list.erase(found);
}

}  // namespace

void ApplicationLifecycle::AddPauseListener(PauseListener listener) {
  pauseListeners_.push_back(std::move(listener));
}
void ApplicationLifecycle::RemovePauseListener(const PauseListener& listener) {
  RemoveFrom(pauseListeners_, listener);
}
void ApplicationLifecycle::AddQuitListener(QuitListener listener) {
  quitListeners_.push_back(std::move(listener));
}
void ApplicationLifecycle::RemoveQuitListener(const QuitListener& listener) {
  RemoveFrom(quitListeners_, listener);
}
void ApplicationLifecycle::AddQuitFilter(QuitFilter filter) {
  quitFilters_.push_back(std::move(filter));
}
void ApplicationLifecycle::RemoveQuitFilter(const QuitFilter& filter) {
  RemoveFrom(quitFilters_, filter);
}

void ApplicationLifecycle::NotifyPause(bool paused) {
  if (paused == paused_ || quitting_) return;
  // Set before the calls, so a listener that asks IsPaused sees the new state.
  paused_ = paused;
  // A copy: a listener may add or remove listeners while being told.
  auto listeners = pauseListeners_;
  for (const auto& listener : listeners) listener(paused);
}

bool ApplicationLifecycle::RequestQuit() {
  if (quitting_) return true;
  auto filters = quitFilters_;
  // The first live filter to answer false ends the round with no state changed, so a later request
  // asks them all afresh.
  for (const auto& filter : filters) {
    // A filter whose owner is gone has no say.
    if (filter.IsAlive() && !filter()) return false;
  }
  Quit();
  return true;
}

void ApplicationLifecycle::Quit() {
  if (quitting_) return;
  // Latched before the loop: a listener that calls Quit or RequestQuit returns at once instead of
  // starting a second round.
  quitting_ = true;
  auto listeners = quitListeners_;
  for (const auto& listener : listeners) listener();
}

bool ApplicationLifecycle::HandleSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    // True means the event was handled, even when a filter refused the quit.
    case SDL_APP_TERMINATING: RequestQuit(); return true;
    case SDL_APP_WILLENTERBACKGROUND: NotifyPause(true); return true;
    case SDL_APP_DIDENTERFOREGROUND: NotifyPause(false); return true;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        NotifyPause(true);
        return true;
      }
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
        NotifyPause(false);
        return true;
      }
      return false;
    default: return false;
  }
}

}  // namespace vt::engine
