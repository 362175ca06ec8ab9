#pragma once

#include <functional>

#include "base/ref.h"
#include "resources/dialogs/abstract_dialog_view.h"

namespace vt::engine {
class Transform;
}

namespace vt::ui {
class ItemDescription;
}

namespace vt::resources {

// The item dialog of the queue (component 79992): the common item description panel, loaded
// into the dialog and given the queued record. The panel's close closes the dialog.
class ItemDescriptionTip : public AbstractDialogView {
 public:
  enum Key { CloseKey = 1 };
  static constexpr int kComponent = 79992;
  static constexpr int kLoadPriority = 50;
  // The node of the template the panel loads into.
  static constexpr const char* kPanelRoom = "panel_room";

  // Loads the plain description panel (UI component 6000701) under `parent`, its transform
  // reset and layer copied; `onLoaded` gets its description component, or null when it does not
  // arrive. A panel that arrives after `parent` went is destroyed.
  static void LoadPanel(const Ref<engine::Transform>& parent,
                        std::function<void(Ref<ui::ItemDescription>)> onLoaded);

  void _OnInit() override;
  void _OnFunction(int keyEvent) override;
  const Ref<ui::ItemDescription>& Panel() const { return itemDescription; }

 private:
  void Describe();
  void PanelClosed();

  Ref<ui::ItemDescription> itemDescription;
  bool loading = false;
};

}  // namespace vt::resources
