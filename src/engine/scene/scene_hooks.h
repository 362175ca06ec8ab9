#pragma once

#include <array>
#include <exception>
#include <string_view>
#include <vector>

#include "base/log.h"
#include "engine/scene/component.h"

namespace vt::engine {

// The scene's lists of components to call each frame, one per per-frame hook and one of those
// waiting for `Start`. A component joins a list when it is enabled on an active object (only for
// the hooks its type overrides) and leaves when disabled; leaving during a walk blanks its entry,
// and the list closes up after the walk, so a frame in steady state allocates nothing.
class SceneHooks {
 public:
  static constexpr int kStartList = 4;
  static constexpr int kListCount = 5;

  void Join(Component& component);
  void Leave(Component& component);
  void LeaveStart(Component& component);

  void RunStarts();
  void RunFixedUpdate() { Run(0, "FixedUpdate", &SceneHooks::CallFixedUpdate); }
  void RunUpdate() { Run(1, "Update", &SceneHooks::CallUpdate); }
  void RunLateUpdate() { Run(2, "LateUpdate", &SceneHooks::CallLateUpdate); }
  void RunBeforeDraw() { Run(3, "OnBeforeDraw", &SceneHooks::CallBeforeDraw); }

  int Count(int list) const;

  // Runs one hook of a component: an exception is logged naming the hook, type and object, and
  // the caller goes on.
  template <class Body>
  static void Guard(std::string_view hook, const Component& component, Body&& body) {
    try {
      body();
    } catch (const std::exception& error) {
      LogFailure(hook, component, error.what());
    } catch (...) {
      LogFailure(hook, component, "unknown exception");
    }
  }
  static void LogFailure(std::string_view hook, const Component& component, const char* what);

  // The protected hooks, reached through the friendship of `Component`.
  static void CallAwake(Component& c) { c.Awake(); }
  static void CallOnEnable(Component& c) { c.OnEnable(); }
  static void CallStart(Component& c) { c.Start(); }
  static void CallOnDisable(Component& c) { c.OnDisable(); }
  static void CallOnDestroy(Component& c) { c.OnDestroy(); }
  static void CallPause(Component& c, bool paused) { c.OnApplicationPause(paused); }
  static void CallQuit(Component& c) { c.OnApplicationQuit(); }
  static void CallCloned(Component& c, const Component& source, const CloneMap& map) {
    c.OnCloned(source, map);
  }

 private:
  struct List {
    std::vector<Component*> entries;  // null where one left during a walk
    int walking = 0;
    bool holes = false;
  };

  static void CallFixedUpdate(Component& c) { c.FixedUpdate(); }
  static void CallUpdate(Component& c) { c.Update(); }
  static void CallLateUpdate(Component& c) { c.LateUpdate(); }
  static void CallBeforeDraw(Component& c) { c.OnBeforeDraw(); }

  void Add(int list, Component& component);
  void Remove(int list, Component& component);
  void Run(int list, std::string_view hook, void (*call)(Component&));
  void Close(int list);

  std::array<List, kListCount> lists_;
};

}  // namespace vt::engine
