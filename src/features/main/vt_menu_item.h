#pragma once

#include <cstdint>

#include "base/disposable.h"
#include "base/ptr.h"
#include "protocol/config/player_state_tables.h"
#include "ui/framework/buttons/vt_menu_item.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::main {

// One function button of the HUD, bound to one function entry: what the shared menu button
// draws, plus the entry's countdown (which asks the server for the entry's fresh notice when it
// ends), its description as a hover tip, and its offset in the right-top bar.
class VTMenuItem : public ui::VTMenuItem {
 public:
  enum Element { FadedWidget = 1, CountdownLabel = 5, NewMarkLabel = 6, HoverTip = 200 };
  static constexpr int kDaysText = 7003;
  static constexpr int kOneDay = 86400;

  int32_t FunctionId() const { return VTThriftData() ? VTThriftData()->Id() : 0; }
  int8_t MenuType() const { return VTThriftData() ? VTThriftData()->Type() : int8_t{0}; }
  // Binds the function table's entry of `functionId`; an id the table lacks changes nothing.
  void UpdateData(int32_t functionId);
  // The button's tap: runs the entry, then hides the tip.
  void OnFunction() override;
  void _OnFunction(int) override { OnFunction(); }
  // The pointer comes to rest on the button and leaves it: the entry's description beside it.
  void OnHoverJoin();
  void OnHoverLeave();
  // Shows the button at full strength, as a folded button that comes back into the first row.
  void ShowMe();
  // The entry's offset: -1 both coordinates, 1 only the height, 2 only the width.
  void IgonreItemOffsetPoint(int mode);
  // Tells the overlay that a guide step takes (true) or leaves (false) this button.
  void HandleGuide(bool isLinkGuide);
  void GuidVisiAction() {}
  void GuidActivAction() {}
  int32_t ShowTime() const { return showTime; }
  bool CountdownRunning() const { return static_cast<bool>(disposable); }
  int32_t cacheGuid = -1;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void TickTime();
  void OnSecond();

  int32_t showTime = 0;
  DisposablePtr disposable;
};

// The button of the HUD's button templates: a guide step that attaches to it, or is carried out
// on it, reaches the overlay through its menu button.
class VTMenuEventTrigger : public ui::VTUIEventTrigger {
 public:
  Ref<VTMenuItem> MenuItem();
  void LinkGuide(const Ptr<protocol::TBase>& item) override;
  void HandleGuide() override;
  // The pointer resting on the button shows its menu button's description.
  void OnHover(bool isOver) override;

 private:
  Ref<VTMenuItem> _menuItem;
};

}  // namespace vt::main
