/*
 * Fills a reward icon from one resource reply and passes its presses on. SetResponse stores the
 * reply and then writes only the parts that are bound, so a template may leave some out. Describe
 * publishes those parts and the press handler to the registry by name.
 */
#include "features/welfare/halls/wonderful_iconrep.h"

#include <string>
#include <utility>

#include "app/helpers/color_dict.h"
#include "engine/describe/component_registry.h"
#include "protocol/general/star_record.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::welfare {

void WonderfulIconrep::SetResponse(Ptr<messages::VTQ_ResourceResponse> value) {
  response = std::move(value);
  // A null reply is still stored, so Response() turns null while the labels and the cell keep what
  // they last showed.
  if (!response) return;
  if (name) name->SetText(response->Resource().Str());
  if (num) num->SetText(std::to_string(response->Num()));
  if (name && response->ItemDetail()) {
    name->SetColor(app::ColorDict::GetColor(kTraitColours, response->ItemDetail()->Trait(), 1));
  }
  // A weapon's own trait names its colour, over that of the item it comes as.
  if (name && response->WeaponDetail()) {
    name->SetColor(app::ColorDict::GetColor(kTraitColours, response->WeaponDetail()->Trait(), 1));
  }
  if (Icon) Icon->SetData(response);
}

void WonderfulIconrep::OnPress() {
  // The handler receives the icon itself and can read Response() to learn which reward was
  // pressed.
  if (callBack) callBack(Ref<WonderfulIconrep>(this));
}

void WonderfulIconrep::Describe(engine::ComponentRegistry& registry) {
  registry.Register<WonderfulIconrep>([](engine::ComponentDescriber<WonderfulIconrep>& d) {
    d.Field("Icon", &WonderfulIconrep::Icon)
        .Field("_background", &WonderfulIconrep::_background)
        .Field("name", &WonderfulIconrep::name)
        .Field("num", &WonderfulIconrep::num)
        .Method("OnPress", &WonderfulIconrep::OnPress);
  });
}

}  // namespace vt::welfare
