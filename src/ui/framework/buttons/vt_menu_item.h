#pragma once

#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/config/player_state_tables.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

namespace vt::ui {

// A function button bound to one function-menu entry: it draws the entry (icon, name, red dot,
// corner text, guide id, offset) through the button trigger on its object and runs the entry when
// clicked. The base of the navigation tabs; the main screen's buttons build on it.
class VTMenuItem : public core::VTRefThriftBehaviour<data::FunctionItem> {
 public:
  enum Element { NewMarkLabel = 6 };

  // The trigger on the same object, found once.
  Ref<VTUIEventTrigger> Trigger();
  int Index() const { return index_; }
  void SetIndex(int value) { index_ = value; }
  // Runs the bound entry (its goto command, or the built-in action of its id).
  virtual void OnFunction();

 protected:
  void _OnInit() override;

 private:
  Ref<VTUIEventTrigger> trigger_;
  int index_ = 0;
};

}  // namespace vt::ui
