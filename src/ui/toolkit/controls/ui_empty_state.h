#pragma once

#include "base/ref.h"
#include "engine/scene/component.h"

namespace vt::engine {
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {

// On a list or a well: shows `label` (the template's words for "nothing here") while `rows`, the
// node the rows are put under, shows none and no answer of the server is awaited, and hides it
// as soon as one shows. A row template kept hidden under the same node does not count.
class UIEmptyState : public engine::Component {
 public:
  Ref<engine::SceneObject> rows;
  Ref<engine::SceneObject> label;

  // Whether the rows node shows no row now.
  bool IsEmpty() const;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Apply();
  static bool AnswerAwaited();
};

}  // namespace vt::ui
