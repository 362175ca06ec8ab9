/*
 * Sets title sprites and player-written text on the elements of a bound table. Showing and
 * clearing titles both go through ShowTitle, which skips an element the table lacks and treats
 * still and animated titles alike, so templates may carry just some of them.
 */
#include "features/dungeon_city/trade/ally_titles.h"

#include <string>

#include "core/components/i_vt_ref_data.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/core/ui_sprite_animation.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::dungeon_city {
namespace {

enum Title {
  FirstTitle = 400,
  SecondTitle = 401,
  ThirdTitle = 402,
  SecondTitleToo = 403,
  ThirdTitleToo = 404
};

void ShowTitle(core::IVTRefData& table, int id, int32_t sprite) {
  if (!table.Exist(id)) return;
  ui::VTRefDataExtension::SetSpriteName(table, id, sprite);
  Ref<engine::SceneObject> part = table.GetEngineElementSceneObject(id);
  // An animated title picks its frames by name prefix; with the old prefix it would go on playing
  // the earlier title's frames.
  if (Ref<ui::UISpriteAnimation> frames =
          part ? part->GetComponent<ui::UISpriteAnimation>() : nullptr)
    frames->SetNamePrefix(std::to_string(sprite));
}

}  // namespace

void ShowAllyTitles(core::IVTRefData& table, const Map<int32_t, int32_t>& titleMap,
                    int32_t firstTitleSprite, int32_t secondTitleSprite, int32_t thirdTitleSprite) {
  // A filled map replaces the three icons entirely: titles it does not name are left as they are.
  if (titleMap && !titleMap.Empty()) {
    for (const auto& [id, sprite] : titleMap) ShowTitle(table, id, sprite);
    return;
  }
  ShowTitle(table, FirstTitle, firstTitleSprite);
  ShowTitle(table, SecondTitle, secondTitleSprite);
  ShowTitle(table, SecondTitleToo, secondTitleSprite);
  ShowTitle(table, ThirdTitle, thirdTitleSprite);
  ShowTitle(table, ThirdTitleToo, thirdTitleSprite);
}

void SetTypedText(core::IVTRefData& table, int id, const std::string& text) {
  // Turned off before the text is set, so markup typed by a player appears as plain characters.
  if (Ref<ui::UILabel> label = table.GetEngineElement<ui::UILabel>(id))
    label->SetSupportEncoding(false);
  ui::VTRefDataExtension::SetText(table, id, text);
}

void ClearAllyTitles(core::IVTRefData& table, int32_t value) {
  for (int id : {FirstTitle, SecondTitle, ThirdTitle, ThirdTitleToo}) ShowTitle(table, id, value);
}

}  // namespace vt::dungeon_city
