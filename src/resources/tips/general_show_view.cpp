/*
 * Shows one general with card, name, description and half-length picture, and holds back the
 * opening animation until the slow parts are in. _OnInit counts the card and the picture as two
 * loads, and OnLoaded plays the animation when both have reported.
 */
#include "resources/tips/general_show_view.h"

#include "app/managers/general_info_manager.h"
#include "app/paths/vt_l_const.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "protocol/config/general_tables.h"
#include "protocol/general/general.h"
#include "resources/guide/guide_general_view.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::resources {
namespace {

using ui::VTRefDataExtension;
constexpr int kImagePriority = 50;

}  // namespace

void GeneralShowView::_OnInit() {
  auto general = Record<messages::VTQ_GeneralResponse>();
  Ref<core::IVTRefData> table = RefData();
  // Without its general the tip opens as its template is.
  if (!general || !table) return PlayAnimOn();
  // Set before either load starts, so a callback that runs at once finds the full count. Each path
  // below must report once for the card and once for the picture, or the tip never opens.
  loadingSize = 2;
  if (table->Exist(CardHolder)) {
    core::VTRefDataBaseExtension::InstantiatePoolUnit<engine::SceneObject>(
        *table, table->GetEngineElementTransform(CardHolder), kCardPrefab,
        static_cast<int>(app::VTLResType::PrefabUIComponent),
        Bind(this, [this, general](Ref<engine::SceneObject> card) {
          if (auto cards = core::VTServices::Find<resources::IGeneralCards>()) {
            cards->Show(card, general, kHiddenParts, kCardScale);
          }
          // Reported even when no card service is found, so that a missing service does not keep
          // the tip from opening.
          OnLoaded();
        }));
  } else {
    OnLoaded();
  }
  Ptr<data::GeneralInfoItem> info =
      app::GeneralInfoManager::Instance()->GetItem(general->General_id());
  if (!info) {
    // A general the information table does not hold is named by his own record, not left with
    // the name and words the template was laid out with.
    if (table->Exist(NameLabel))
      VTRefDataExtension::SetText(*table, NameLabel, general->Name().Str());
    if (table->Exist(DescLabel)) VTRefDataExtension::SetText(*table, DescLabel, "");
    // No table entry means no picture to load, so its share of the count is reported here.
    return OnLoaded();
  }
  if (table->Exist(NameLabel))
    VTRefDataExtension::SetText(*table, NameLabel, info->GeneralName().Str());
  if (table->Exist(DescLabel)) VTRefDataExtension::SetText(*table, DescLabel, info->Desc().Str());
  if (!table->Exist(HalfImage)) return OnLoaded();
  VTRefDataExtension::SetTexture(*table, HalfImage, info->Image(),
                                 static_cast<int>(app::VTLResType::TextureRoleHalfImage),
                                 Bind(this, [this] { OnLoaded(); }), kImagePriority);
}

void GeneralShowView::OnLoaded() {
  // Tests for exactly zero, so the animation starts on the second report: 2 to 1 waits, 1 to 0
  // plays.
  if (--loadingSize == 0) PlayAnimOn();
}

}  // namespace vt::resources
