#pragma once

#include <utility>
#include <vector>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace vt::engine {
struct TemplateInstance;
}

namespace vt::resources {

// The element ids of an instance made from a template, kept on its root so that a binding table
// can be built from them, also on clones of the instance (pools clone a parked source).
class TemplateElements final : public engine::Component {
 public:
  using Elements = std::vector<std::pair<long long, Ref<engine::SceneObject>>>;

  const Elements& Items() const { return items_; }
  Ref<engine::SceneObject> Element(long long id) const;
  // Puts the elements of `instance` on its root.
  static void Attach(const engine::TemplateInstance& instance);

 protected:
  void OnCloned(const engine::Component& source, const engine::CloneMap& map) override;

 private:
  Elements items_;
};

}  // namespace vt::resources
