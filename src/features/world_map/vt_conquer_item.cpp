#include "features/world_map/vt_conquer_item.h"

#include "app/config/const_dict.h"
#include "app/helpers/color_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/world_map/vt_conquer_view.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::world_map {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
constexpr int kConditionColors = 20410;

}  // namespace

void VTConquerItem::Init(int32_t cityId, const std::string& name, VTMapType kind) {
  id = cityId;
  cfMapType = kind;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, NameLabel, name);
  VTRefDataExtension::SetSpriteName(
      *table, KindSprite,
      app::ConstDict::Instance()->GetI32DictValue(kKindSprites, static_cast<int32_t>(kind), 0));
}

void VTConquerItem::SetState(VTConquerProgress state) {
  state_ = state;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int32_t kind =
      state == VTConquerProgress::Current ? kCurrentKind : static_cast<int32_t>(cfMapType);
  VTRefDataExtension::SetSpriteName(
      *table, KindSprite, app::ConstDict::Instance()->GetI32DictValue(kKindSprites, kind, 0));
  if (state == VTConquerProgress::Current) {
    VTRefDataBaseExtension::SetVisiable(*table, Portrait, false);
    return;
  }
  VTRefDataExtension::SetAlpha(*table, CityPicture,
                               state == VTConquerProgress::Unlock ? 1.0f : 0.0f);
}

void VTConquerItem::UpdateUnlockCondition(bool visible, const std::string& condition, int index) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisiable(*table, ConditionLabel, visible);
  if (!visible) return;
  VTRefDataExtension::SetText(*table, ConditionLabel, condition);
  VTRefDataExtension::SetColor(*table, ConditionLabel,
                               app::ColorDict::GetColor(kConditionColors, index));
}

engine::SceneObject& VTConquerItem::GetFocusRoot() {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> focus = table ? table->GetEngineElementSceneObject(FocusRoot) : nullptr;
  return focus ? *focus : Object();
}

void VTConquerItem::Garrison(int32_t icon) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetColor(*table, NameLabel, icon > 0 ? glm::vec4(0, 1, 0, 1) : glm::vec4(1));
  if (icon < 1) {
    VTRefDataBaseExtension::SetVisiable(*table, EmptyGarrison, false);
    return;
  }
  VTRefDataBaseExtension::SetVisiable(*table, Portrait, true);
  VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, icon);
}

void VTConquerItem::OnFunction() {
  if (ParentView) ParentView->OnFunction(*this);
}

}  // namespace vt::world_map
