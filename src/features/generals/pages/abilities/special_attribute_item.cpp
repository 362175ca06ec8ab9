/*
 * Shows one special attribute as a tier sprite with a description, unlit and white until the level
 * passed in reaches the one it needs. Init must come first, as SetState relies on its record and
 * sprite id; SetState never unlights a row, which takes another Init.
 */
#include "features/generals/pages/abilities/special_attribute_item.h"

#include "app/config/const_dict.h"
#include "engine/describe/component_registry.h"
#include "protocol/general/awakening_extras.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::generals {
namespace {

using ui::VTRefDataExtension;
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kGreen{0, 1, 0, 1};

}  // namespace

void SpecialAttributeItem::Init(const Ptr<messages::SpecialAttribute>& d) {
  response_ = d;
  Ref<core::IVTRefData> table = RefData();
  if (!d || !table) return;
  // Levels 1 to 5 are tier 1, 6 to 10 tier 2, and so on.
  const int32_t level = d->NeedLvl();
  // Rounds up: level 5 gives 9 / 5 = 1 and level 6 gives 10 / 5 = 2, while zero or less gives tier
  // 0.
  const int32_t tier = level > 0 ? (level + kLevelsPerTier - 1) / kLevelsPerTier : 0;
  imgId = app::ConstDict::Instance()->GetI32DictValue(kTierSprites, tier, 0);
  VTRefDataExtension::SetSpriteName(*table, TierSprite, imgId);
  VTRefDataExtension::SetText(*table, DescLabel, d->Desc().Str());
  VTRefDataExtension::SetColor(*table, DescLabel, kWhite);
}

void SpecialAttributeItem::SetState(int32_t v) {
  Ref<core::IVTRefData> table = RefData();
  if (!response_ || !table || v < response_->NeedLvl()) return;
  // Counted from the stored unlit id, so repeated calls give the same sprite.
  VTRefDataExtension::SetSpriteName(*table, TierSprite, imgId + kLitOffset);
  VTRefDataExtension::SetColor(*table, DescLabel, kGreen);
}

void SpecialAttributeItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SpecialAttributeItem>();
}

}  // namespace vt::generals
