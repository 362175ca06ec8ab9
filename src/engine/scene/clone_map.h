#pragma once

#include <unordered_map>

#include "base/ref.h"
#include "engine/describe/value.h"

namespace vt::engine {

class SceneObject;
class Component;

// Pairs each object and component of a cloned tree with its copy, so that references inside the
// tree can be pointed at the copies; references to anything outside it stay as they are.
class CloneMap {
 public:
  // The copy of `original`, or `original` itself when it lies outside the cloned tree.
  SceneObject* Map(SceneObject* original) const;
  Component* Map(Component* original) const;
  template <class T>
  Ref<T> Map(const Ref<T>& original) const {
    T* target = original.Get();
    if (target == nullptr) return original;
    if constexpr (std::is_base_of_v<SceneObject, T>) {
      return Ref<T>(static_cast<T*>(Map(static_cast<SceneObject*>(target))));
    } else {
      return Ref<T>(static_cast<T*>(Map(static_cast<Component*>(target))));
    }
  }
  // A value with every reference inside it (also in lists and maps) remapped.
  Value Map(const Value& original) const;

  void Add(const SceneObject& original, SceneObject& copy);
  void Add(const Component& original, Component& copy);

 private:
  std::unordered_map<const SceneObject*, SceneObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

}  // namespace vt::engine
