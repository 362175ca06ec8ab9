#include "resources/tips/item_description_tip.h"

#include "core/components/neighbour_services.h"
#include "core/extensions/scene_extensions.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_description.h"

namespace vt::resources {

void ItemDescriptionTip::LoadPanel(const Ref<engine::Transform>& parent,
                                   std::function<void(Ref<ui::ItemDescription>)> onLoaded) {
  Ptr<core::IResourceLoader> loader = core::VTServices::Find<core::IResourceLoader>();
  if (!loader || !parent) {
    if (onLoaded) onLoaded(nullptr);
    return;
  }
  core::IResourceLoader::Request request;
  request.id = ui::ItemDescription::kPlainPanel;
  request.resType = ui::VTRefDataExtension::kUIComponentResType;
  request.parent = parent;
  request.priority = kLoadPriority;
  request.firstPool = true;
  loader->Load(request, Unbound<void(core::PoolUnitResult)>(
                            [parent, onLoaded = std::move(onLoaded)](core::PoolUnitResult made) {
                              if (made.error || !made.object) {
                                if (onLoaded) onLoaded(nullptr);
                                return;
                              }
                              if (!parent) {
                                made.object->Scene().DestroyImmediate(made.object);
                                return;
                              }
                              core::TransformExtension::Default(made.object->GetTransform(),
                                                                parent.Get(), true);
                              if (onLoaded) {
                                onLoaded(made.object->GetComponent<ui::ItemDescription>());
                              }
                            }));
}

void ItemDescriptionTip::_OnInit() {
  PlayAnimOn();
  if (itemDescription) return Describe();
  // One panel per dialog: a second init while it loads gets the record when it arrives.
  if (loading) return;
  loading = true;
  Ref<ItemDescriptionTip> self(this);
  LoadPanel(Ref<engine::Transform>(&GetTransform()), [self](Ref<ui::ItemDescription> panel) {
    if (!self) return;
    self->loading = false;
    if (!panel) return;
    self->itemDescription = panel;
    // Closing the panel closes the dialog.
    panel->OnClose = Bind(self.Get(), &ItemDescriptionTip::PanelClosed);
    self->Describe();
  });
}

void ItemDescriptionTip::PanelClosed() {
  itemDescription = nullptr;
  OnClose();
}

void ItemDescriptionTip::Describe() {
  if (itemDescription && Data()) itemDescription->Init(Data()->data);
}

void ItemDescriptionTip::_OnFunction(int keyEvent) {
  if (keyEvent != CloseKey) return;
  if (itemDescription) return itemDescription->Close();
  OnClose();
}

}  // namespace vt::resources
