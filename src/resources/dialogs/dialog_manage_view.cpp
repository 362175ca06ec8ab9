/*
 * Hosts one dialog at a time: it loads the component an item names, places its view in the host
 * and hands it the item. The caller's onLoaded runs after success, after failure and for a null
 * item, so whoever waits on it can go on. A failed load also sends the host back, and a host that
 * goes into the cache gives up its dialog.
 */
#include "resources/dialogs/dialog_manage_view.h"

#include "app/loader/vt_loader.h"
#include "core/extensions/scene_extensions.h"
#include "core/logging/x_logger.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::resources {

void DialogManageView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  if (auto audio = ui::Service<ui::IAudioCtrl>()) {
    audio->Play(kOpenSound, ui::IAudioCtrl::kSound, false, false);
  }
}

void DialogManageView::_OnCachePush() {
  VTSceneViewerNoneResponse::_OnCachePush();
  // The dialog belongs to this showing only; a host taken from the cache again must not still hold
  // the last one.
  if (dialogView) Object().Scene().Destroy(Ref<engine::SceneObject>(&dialogView->Object()));
  dialogView = nullptr;
  ___item = nullptr;
}

void DialogManageView::OpenDialog(const Ptr<VTDialogItem>& item, Callback<void()> onLoaded) {
  // Kept before loading starts, because fail reads the component id from it for the log.
  ___item = item;
  if (!item) {
    if (onLoaded) onLoaded();
    return;
  }
  // A dialog that never shows must not hold the queue or leave an empty host in front.
  auto fail = [this, onLoaded](const char* why) {
    core::XLogger::LogErrorFormat("Dialog Load Error [{0}]: {1}",
                                  {___item ? ___item->componentId : 0, std::string(why)});
    // The caller is told first, then the empty host goes back.
    if (onLoaded) onLoaded();
    OnBack();
  };
  app::VTLRequest request;
  request.id = item->componentId;
  request.resType = app::VTLResType::PrefabUIComponent;
  request.onFailed =
      Callback<void()>::FromFunction(CallbackOwner::Of(this), [fail] { fail("no template"); });
  app::VTLoader::Load(request,
                      app::VTLLoaded::FromFunction(
                          CallbackOwner::Of(this),
                          [this, item, onLoaded, fail](const app::VTLAsset& asset, bool error) {
                            if (error || !asset.object) return fail("not loaded");
                            Ref<AbstractDialogView> view =
                                asset.object->GetComponent<AbstractDialogView>();
                            if (!view) {
                              // The loaded object has no view to own it here, so it is destroyed
                              // before the failure is reported.
                              asset.object->Scene().Destroy(asset.object);
                              return fail("no dialog view on the template");
                            }
                            // A template that sets no root gets the dialog directly under the
                            // host.
                            engine::Transform* parent = root ? root.Get() : &cachedTransform();
                            core::TransformExtension::Default(view->GetTransform(), parent, true);
                            // Set before SetData, which starts the dialog: a view without
                            // ParentViewer cannot close its host.
                            view->ParentViewer = Ref<DialogManageView>(this);
                            view->SetData(item);
                            dialogView = view;
                            if (onLoaded) onLoaded();
                          }));
}

void DialogManageView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DialogManageView>([](engine::ComponentDescriber<DialogManageView>& d) {
    d.Field("root", &DialogManageView::root).Method("OnBack", &DialogManageView::OnBack);
  });
}

}  // namespace vt::resources
