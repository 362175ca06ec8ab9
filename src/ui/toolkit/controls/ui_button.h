#pragma once

#include <string>

#include "base/ref.h"
#include "ui/toolkit/controls/event_delegate.h"
#include "ui/toolkit/controls/ui_button_color.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::ui {

// A clickable button: runs `onClick` when tapped, tints its target by state and swaps the
// sprite of its target for the hover, pressed and disabled images when they are named.
class UIButton : public UIButtonColor {
 public:
  // The button whose `onClick` is running.
  static Ref<UIButton> current;

  bool dragHighlight = false;
  std::string hoverSprite;
  std::string pressedSprite;
  std::string disabledSprite;
  bool pixelSnap = false;
  EventDelegateList onClick = EventDelegateList::Make();

  const std::string& normalSprite();
  void SetNormalSprite(const std::string& value);

  void OnClick() override;

 protected:
  void OnInit() override;
  void OnCloned(const engine::Component& source, const engine::CloneMap& map) override;
  void OnStateChanged(State state, bool instant) override;
  void SetSprite(const std::string& name);

  Ref<UISprite> mSprite;
  std::string mNormalSprite;
};

}  // namespace vt::ui
