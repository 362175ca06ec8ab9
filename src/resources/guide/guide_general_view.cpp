/*
 * Sets up a guide step that presents one general, with the response and the information row both
 * looked up by the step's function id. Card and half image load independently, and each reports to
 * OnLoaded, which starts the opening animation after the second report. Leaving goes through
 * OnNext, which plays the closing animation before the base class moves on.
 */
#include "resources/guide/guide_general_view.h"

#include "app/managers/general_info_manager.h"
#include "app/paths/vt_l_const.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "protocol/config/general_tables.h"
#include "protocol/general/general.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::resources {
namespace {

using ui::VTRefDataExtension;
constexpr int kImagePriority = 50;

}  // namespace

void GuideGeneralView::Init() {
  Ptr<messages::VTQ_GeneralResponse> general =
      state::GeneralMgr::Instance()->GetGeneralResponse(data->FunctionId());
  Ref<core::IVTRefData> table = RefData();
  if (!general || !table) return OnNext();
  // Set before either load begins, since OnLoaded can run inside Init itself when a part is
  // missing.
  loadingSize = 2;
  if (table->Exist(CardHolder)) {
    core::VTRefDataBaseExtension::InstantiatePoolUnit<engine::SceneObject>(
        *table, table->GetEngineElementTransform(CardHolder), kCardPrefab,
        static_cast<int>(app::VTLResType::PrefabUIComponent),
        Bind(this, [this, general](Ref<engine::SceneObject> card) {
          // Without the cards service the card stays unfilled but still counts as loaded, so the
          // opening is not held up.
          if (Ptr<IGeneralCards> cards = state::FindService<IGeneralCards>()) {
            cards->Show(card, general, kHiddenParts, kCardScale);
          }
          OnLoaded();
        }));
  } else {
    OnLoaded();
  }
  Ptr<data::GeneralInfoItem> info =
      app::GeneralInfoManager::Instance()->GetItem(data->FunctionId());
  // A general without a row of the information table counts as shown without picture and texts.
  if (!info) return OnLoaded();
  if (table->Exist(NameLabel))
    VTRefDataExtension::SetText(*table, NameLabel, info->GeneralName().Str());
  if (table->Exist(DescLabel)) VTRefDataExtension::SetText(*table, DescLabel, info->Desc().Str());
  if (!table->Exist(HalfImage)) return OnLoaded();
  VTRefDataExtension::SetTexture(*table, HalfImage, info->Image(),
                                 static_cast<int>(app::VTLResType::TextureRoleHalfImage),
                                 Bind(this, [this] { OnLoaded(); }), kImagePriority);
}

void GuideGeneralView::OnLoaded() {
  // Counts 2, 1, 0: the first report only lowers the count, the second plays the opening.
  if (--loadingSize == 0) PlayStepAnimation(OpenAnimation, nullptr);
}

void GuideGeneralView::OnNext() {
  // A second click during the closing animation would otherwise queue another base OnNext.
  if (mCallNext || closing) return;
  closing = true;
  PlayStepAnimation(CloseAnimation, Bind(this, [this] { AbstractGuideScene::OnNext(); }));
}

}  // namespace vt::resources
