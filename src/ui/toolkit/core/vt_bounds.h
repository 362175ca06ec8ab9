#pragma once

#include <vector>

#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::ui {

// Keeps the bounds of a widget tree up to date: widgets it follows mark it dirty whenever their
// size or pivot changes, and it works the bounds out again in its next update.
class VTBounds : public engine::Component {
 public:
  static constexpr const char* kMaxWidgetName = "MaxWidget";

  Bounds _bounds;
  Ref<UIWidget> widget;
  bool isDynamic = false;
  bool considerInactive = false;
  // When not empty, only these widgets are followed.
  std::vector<Ref<UIWidget>> ignoreWidgets;

  const Bounds& bounds() const { return _bounds; }
  bool IsDirty() const { return isDirty; }
  void SetDirty() { isDirty = true; }
  void Calculate();
  void FindMaxWidget();
  void CreateMaxWidget();

  static std::vector<engine::Transform*> ListChildren(engine::Transform& root, bool recursion);
  template <class T>
  static std::vector<Ref<T>> ListComponents(engine::Transform& root, bool recursion) {
    std::vector<Ref<T>> found;
    if (!recursion) return root.Object().GetComponents<T>();
    for (engine::Transform* t : ListChildren(root, true)) {
      for (const Ref<T>& c : t->Object().GetComponents<T>()) found.push_back(c);
    }
    return found;
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Hook(UIWidget& w);
  void HookTree(engine::Transform& t);
  bool isDirty = false;
};

}  // namespace vt::ui
