#pragma once

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "resources/dialogs/vt_dialog_item.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class Transform;
}  // namespace vt::engine

namespace vt::resources {

class AbstractDialogView;

// The dialog host (scene 50002): loads the queued dialog's component under its root, hands it
// the item, and closes when the dialog closes.
class DialogManageView final : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kOpenSound = 400;

  Ref<engine::Transform> root;

  // Loads the item's component; `onLoaded` runs once its view exists, and also when it never
  // will (the queue must not wait for ever): the host then closes.
  void OpenDialog(const Ptr<VTDialogItem>& item, Callback<void()> onLoaded);
  const Ptr<VTDialogItem>& Item() const { return ___item; }
  const Ref<AbstractDialogView>& DialogView() const { return dialogView; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  // A host kept in the cache keeps no dialog: the next one it shows is loaded afresh.
  void _OnCachePush() override;

 private:
  Ptr<VTDialogItem> ___item;
  Ref<AbstractDialogView> dialogView;
};

}  // namespace vt::resources
