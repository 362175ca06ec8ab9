#pragma once

#include <vector>

#include "base/callback.h"
#include "base/ref.h"

namespace vt::core {
class IVTRefData;
}

namespace vt::engine {
class SceneObject;
class Transform;
}  // namespace vt::engine

namespace vt::ui {
class UIGrid;
class UITable;
}  // namespace vt::ui

namespace vt::main {

class VTMenuItem;

// One of the HUD's button tables, a grid or a table of the widget kit: its children, columns,
// sorting and the call after each layout, whichever it is.
struct HudTable {
  Ref<ui::UITable> table;
  Ref<ui::UIGrid> grid;

  // The layout at element `element` of `data`; empty when it has none.
  static HudTable Of(core::IVTRefData& data, int element);
  explicit operator bool() const { return table || grid; }
  std::vector<engine::Transform*> Children();
  int Columns() const;
  void OnLaidOut(Callback<void()> callback);
  // Higher function ids lead; a child without a button keeps its place.
  void SortByFunction();
};

// The button on a table's child, or on one of its children.
Ref<VTMenuItem> ButtonOn(engine::Transform& child);
// Sets the alpha of the object's own rectangle, whose children draw with it.
void SetOwnAlpha(engine::SceneObject& object, float alpha);

}  // namespace vt::main
