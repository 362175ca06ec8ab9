#pragma once

#include <string>

#include "engine/scene/component.h"
#include "ui/toolkit/core/ui_event_receiver.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

// Follows links that servers and texts name, so that only web pages and goto commands leave a
// label: a touched link of its object's label, or an address a screen hands over.
class OpenURLOnClick : public engine::Component, public IUIEventReceiver {
 public:
  static constexpr const char* kGotoPrefix = "goto://";

  // The link of the label's text under the last touch; nothing when the touch was on no link.
  void OnClick() override;

  // A web page (http or https, either case) opens in the system browser once the client's
  // placeholders are filled in and it is encoded; the rest of a "goto://" text (either case)
  // runs as a goto command; an empty or any other text is ignored.
  static void Open(const std::string& address);

  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::ui
