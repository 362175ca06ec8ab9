#pragma once

#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::resources {

// The base of tip windows: shows the back button the device has (the window's, the left one or
// the plain one) and closes the dialog it sits in.
class SupportWindow : public ui::VTRefComponentView {
 public:
  enum Element { WindowBackButton = 6666, LeftBackButton = 5555, PlainBackButton = 3333 };

  // The window's button handler: closes the nearest enclosing dialog.
  void OnFunction(int keyCode);

 protected:
  void _OnAwake() override;
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
};

}  // namespace vt::resources
