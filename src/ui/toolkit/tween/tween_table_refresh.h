#pragma once

#include "base/ref.h"
#include "engine/scene/component.h"
#include "ui/toolkit/controls/ui_table.h"

namespace vt::ui {

// The layout table that a size or scale tween tells to lay out again after each step: the
// nearest one above the tween's object, looked up once.
class TweenTableRefresh {
 public:
  // Forces the table's bounds to be measured again and asks for a layout; without a table
  // `enabled` is switched off, so the look-up is not repeated.
  void After(const engine::Component& tween, bool& enabled);

 private:
  Ref<UITable> mTable;
  bool mLooked = false;
};

}  // namespace vt::ui
