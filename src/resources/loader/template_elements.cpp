/*
 * Keeps the id and object pairs of a template instance in a component on its root, and rebuilds
 * them through the clone map when that root is cloned.
 */
#include "resources/loader/template_elements.h"

#include "engine/assets/scene_template.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"

namespace vt::resources {

// Walks the list in order, so with a duplicate id the first pair wins; an unknown id gives null.
Ref<engine::SceneObject> TemplateElements::Element(long long id) const {
  for (const auto& [elementId, object] : items_) {
    if (elementId == id) return object;
  }
  return nullptr;
}

void TemplateElements::Attach(const engine::TemplateInstance& instance) {
  if (!instance.root) return;
  Ref<TemplateElements> holder = instance.root->GetComponent<TemplateElements>();
  if (!holder) holder = instance.root->AddComponent<TemplateElements>();
  // Replaces the whole list, so attaching again leaves one holder with the latest elements.
  holder->items_ = instance.elements;
}

void TemplateElements::OnCloned(const engine::Component& source, const engine::CloneMap& map) {
  const auto& original = static_cast<const TemplateElements&>(source);
  items_.clear();
  // Copied as they are, the pairs would still point into the source instance.
  for (const auto& [id, object] : original.items_) items_.emplace_back(id, map.Map(object));
}

}  // namespace vt::resources
