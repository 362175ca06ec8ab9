/*
 * Swaps pointers to originals for pointers to their copies, using two tables that are filled as a
 * tree is copied; a pointer with no entry comes back unchanged.
 */
#include "engine/scene/clone_map.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace vt::engine {

SceneObject* CloneMap::Map(SceneObject* original) const {
  auto found = objects_.find(original);
  return found == objects_.end() ? original : found->second;
}

Component* CloneMap::Map(Component* original) const {
  auto found = components_.find(original);
  return found == components_.end() ? original : found->second;
}

// Containers are rebuilt level by level and the source's own stay as they were: a list of a and b,
// of which only a was cloned, becomes a new list holding a's copy and b itself.
Value CloneMap::Map(const Value& original) const {
  switch (original.Kind()) {
    case ValueKind::ObjectRef: return Value(Map(original.AsObject()));
    case ValueKind::ComponentRef: return Value(Map(original.AsComponent()));
    case ValueKind::List: {
      const ValueList& list = original.AsList();
      if (list.IsNull()) return original;
      ValueList mapped = ValueList::Make();
      mapped.Reserve(list.Count());
      for (const Value& item : list) mapped.Add(Map(item));
      return Value(mapped);
    }
    case ValueKind::Map: {
      const ValueMap& map = original.AsMap();
      if (map.IsNull()) return original;
      ValueMap mapped = ValueMap::Make();
      // Keys are taken over as they are; only values are remapped.
      for (const auto& [key, value] : map) mapped.Set(key, Map(value));
      return Value(mapped);
    }
    default: return original;
  }
}

void CloneMap::Add(const SceneObject& original, SceneObject& copy) {
  objects_[&original] = &copy;
}

void CloneMap::Add(const Component& original, Component& copy) {
  components_[&original] = &copy;
}

}  // namespace vt::engine
