#pragma once

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/session/gift_table.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class UIToggle;
}

namespace vt::welfare {

// One button of the welfare hall's two rows: an outer button (a category, with its pages as
// `Children`) or an inner button (a page). Pressing it hands the hall the id it remembers.
class WelfareHallItem : public core::VTRefThriftBehaviour<messages::VTQ_TableButton> {
 public:
  enum Element { NameLabel = 2, Trigger = 100 };
  enum Key { PressKey = 100 };

  Callback<void(Ref<WelfareHallItem>, int)> OnClickThis;
  List<Ptr<messages::VTQ_TableButton>> Children;
  // An outer button: the page to choose with it; an inner button: its outer button's id.
  int SelectId = 0;

  // Presses the trigger from code, as a click would, without telling the toggle group.
  void OnHandleTrigger();
  // Switches the button's toggle off, telling those who listen.
  void ResetButton();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnEable() override;

 private:
  Ref<ui::UIToggle> Toggle();
  Ref<ui::UIToggle> _toggle;
};

}  // namespace vt::welfare
