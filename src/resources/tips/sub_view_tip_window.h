#pragma once

#include <any>
#include <vector>

#include "resources/dialogs/abstract_dialog_view.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::resources {

// The base of the tips that are the content of the sub-view container: they get the
// container's values and close the container with their close button, which answers the queued
// dialog's callback with yes.
class SubViewTipWindow : public ui::VTRefComponentView, public ISubViewContainerData {
 public:
  void Init(const std::vector<std::any>& datas) override { (void)datas; }
  // The close button.
  void OnFunction();
  void _OnFunction(int keyEvent) override {
    (void)keyEvent;
    OnFunction();
  }
};

}  // namespace vt::resources
