/*
 * Fills a commander's card from the bound player data in a single pass of _OnInit, then requests
 * the war drum's prefab, which is attached under DrumMount when the loader calls back. The loaded
 * object is kept in drumObj, which also serves as the sign that no further load is needed.
 */
#include "features/battle/vtf_player_ui.h"

#include "app/config/const_dict.h"
#include "app/loader/vt_loader.h"
#include "app/paths/vt_l_const.h"
#include "base/format.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::battle {

using X = ui::VTRefDataExtension;

void VTFPlayerUI::_OnInit() {
  auto table = RefData();
  const Ptr<messages::FightPlayerData>& data = VTThriftData();
  if (!table || !data) return;
  X::SetText(*table, NameLabel, data->Player_name().Str());
  X::SetGeneralSpriteIcon(*table, Portrait, data->Player_icon());
  X::SetText(*table, PositionLabel,
             Format(app::ConstDict::Instance()->Get(kPositionText), data->Position().Str()));
  X::SetSpriteName(*table, RankSprite, data->Official_icon());
  X::SetText(*table, RankLabel, data->Official_name_icon().Str());
  // Icon 0 means no drum. A drum already present is kept, so running _OnInit again does not stack
  // a second one.
  if (data->Drum_icon() == 0 || drumObj) return;
  app::VTLoader::Load(data->Drum_icon(), app::VTLResType::PrefabRole,
                      Bind(this, [this](const app::VTLAsset& asset, bool error) {
                        // On failure drumObj stays null, which lets a later _OnInit try again.
                        if (error || !asset.object) return;
                        drumObj = asset.object;
                        auto table = RefData();
                        core::TransformExtension::Default(
                            asset.object->GetTransform(),
                            table ? table->GetEngineElementTransform(DrumMount) : nullptr, false);
                      }));
}

void VTFPlayerUI::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTFPlayerUI>();
}

}  // namespace vt::battle
