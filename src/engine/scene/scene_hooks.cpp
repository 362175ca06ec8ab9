/*
 * Keeps the lists of components whose hooks the scene calls, with each entry's position stored in
 * its component so that joining and leaving need no search. Leaving blanks the entry, and the gaps
 * close once the walk is over, so indices hold while hooks change the lists. `RunStarts` marks
 * components as started and `Run` passes over unmarked ones, which puts `Start` ahead of the
 * per-frame hooks.
 */
#include "engine/scene/scene_hooks.h"

#include "engine/scene/scene_object.h"

namespace vt::engine {
namespace {

// The order must match the list numbers 0 to 3 that the header passes to `Run`; they index
// `hookSlot_` too.
constexpr HookMask kListHooks[4] = {kFixedUpdateHook, kUpdateHook, kLateUpdateHook,
                                    kBeforeDrawHook};

}  // namespace

void SceneHooks::LogFailure(std::string_view hook, const Component& component, const char* what) {
  LogError("{} of {} on '{}' failed: {}", hook, component.TypeName(), component.Object().Name(),
           what);
}

int SceneHooks::Count(int list) const {
  int count = 0;
  for (Component* entry : lists_[list].entries) count += entry != nullptr;
  return count;
}

void SceneHooks::Join(Component& component) {
  for (int list = 0; list < 4; ++list) {
    if ((component.facts_.hooks & kListHooks[list]) != 0) Add(list, component);
  }
  if (!component.started_) Add(kStartList, component);
}

void SceneHooks::Leave(Component& component) {
  for (int list = 0; list < kListCount; ++list) Remove(list, component);
}

void SceneHooks::LeaveStart(Component& component) {
  Remove(kStartList, component);
}

void SceneHooks::Add(int list, Component& component) {
  int& slot = list == kStartList ? component.startSlot_ : component.hookSlot_[list];
  // Already in the list, so a repeated `Join` adds no second entry.
  if (slot >= 0) return;
  slot = static_cast<int>(lists_[list].entries.size());
  lists_[list].entries.push_back(&component);
}

void SceneHooks::Remove(int list, Component& component) {
  int& slot = list == kStartList ? component.startSlot_ : component.hookSlot_[list];
  if (slot < 0) return;
  List& entries = lists_[list];
  entries.entries[static_cast<std::size_t>(slot)] = nullptr;
  slot = -1;
  // Closed up after the next walk, so that many leaving at once cost one pass.
  entries.holes = true;
}

// Moves the remaining entries down in order and renumbers them: [A, null, B] becomes [A, B], and
// B's slot goes from 2 to 1. During a walk it does nothing and leaves `holes` set for the end of
// that walk.
void SceneHooks::Close(int list) {
  List& entries = lists_[list];
  if (!entries.holes || entries.walking > 0) return;
  entries.holes = false;
  std::size_t kept = 0;
  for (Component* entry : entries.entries) {
    if (entry == nullptr) continue;
    int& slot = list == kStartList ? entry->startSlot_ : entry->hookSlot_[list];
    slot = static_cast<int>(kept);
    entries.entries[kept++] = entry;
  }
  entries.entries.resize(kept);
}

void SceneHooks::Run(int list, std::string_view hook, void (*call)(Component&)) {
  List& entries = lists_[list];
  ++entries.walking;
  // Components that join during the walk wait for the next frame.
  std::size_t count = entries.entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = entries.entries[i];
    // One enabled since the start step runs from the next frame, after its `Start`.
    if (component == nullptr || !component->started_) continue;
    Guard(hook, *component, [&] { call(*component); });
  }
  --entries.walking;
  Close(list);
}

void SceneHooks::RunStarts() {
  List& entries = lists_[kStartList];
  ++entries.walking;
  std::size_t count = entries.entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = entries.entries[i];
    if (component == nullptr) continue;
    // Removed and marked before the call, so a `Start` that throws is not repeated, and a
    // component that disables and enables itself there does not queue again.
    Remove(kStartList, *component);
    component->started_ = true;
    Guard("Start", *component, [&] { component->Start(); });
  }
  --entries.walking;
  Close(kStartList);
}

}  // namespace vt::engine
