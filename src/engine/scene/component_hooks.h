#pragma once

#include <cstdint>
#include <memory>

namespace vt::engine {

class Component;

// Which per-frame hooks a component type overrides; the scene puts a component only on the lists
// of the hooks it has, so a hook nobody wrote costs nothing per frame.
enum ComponentHook : std::uint32_t {
  kNoHooks = 0,
  kFixedUpdateHook = 1u << 0,
  kUpdateHook = 1u << 1,
  kLateUpdateHook = 1u << 2,
  kBeforeDrawHook = 1u << 3,
};
using HookMask = std::uint32_t;

// Makes a fresh component of one type, for clones and creation by name.
using ComponentFactory = std::unique_ptr<Component> (*)();

// What the scene needs to know of a component's type when it is added, found at compile time.
struct ComponentTypeFacts {
  HookMask hooks = kNoHooks;
  ComponentFactory create = nullptr;  // null for types that cannot be made without arguments
};

// Reads a component type's facts at compile time (defined in component.h, where `Component` is
// complete). A friend of `Component`, so that it may name the protected hooks.
struct ComponentTypeReader {
  template <class T>
  static constexpr ComponentTypeFacts Facts();
};

}  // namespace vt::engine
