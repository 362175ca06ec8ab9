#include "resources/tips/item_description_tip.h"

#include "app/loader/load_under.h"
#include "engine/scene/transform.h"
#include "ui/framework/components/items/item_description.h"

namespace vt::resources {

void ItemDescriptionTip::LoadPanel(const Ref<engine::Transform>& parent,
                                   std::function<void(Ref<ui::ItemDescription>)> onLoaded) {
  if (!parent) {
    if (onLoaded) onLoaded(nullptr);
    return;
  }
  app::LoadUnder<ui::ItemDescription>(
      ui::ItemDescription::kPlainPanel, *parent,
      Unbound<void(Ref<ui::ItemDescription>)>(
          [onLoaded = std::move(onLoaded)](Ref<ui::ItemDescription> panel) {
            if (onLoaded) onLoaded(panel);
          }),
      app::VTLResType::PrefabUIComponent, kLoadPriority);
}

void ItemDescriptionTip::_OnInit() {
  PlayAnimOn();
  if (itemDescription) return Describe();
  // One panel per dialog: a second init while it loads gets the record when it arrives.
  if (loading) return;
  loading = true;
  Ref<ItemDescriptionTip> self(this);
  // The panel loads into its room in the dialog's body; at the dialog's middle without one.
  engine::Transform* room = GetTransform().Find(kPanelRoom);
  LoadPanel(Ref<engine::Transform>(room ? room : &GetTransform()),
            [self](Ref<ui::ItemDescription> panel) {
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
