/*
 * Reads a general's remaining strength from its attribute records and shows it on a half-body
 * card. LoadCard mounts a pooled card and hands it to the callback, and ShowOnCard fills such a
 * card and sets the fallen mark beside it. The living or fallen look follows the share passed in,
 * while Fallen tests the hit points alone.
 */
#include "ui/framework/components/generals/result_general_card.h"

#include "app/paths/vt_l_const.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"

namespace vt::ui {
namespace {

using messages::VTQ_GeneralResponse;
constexpr int kFallenCard = 0;
constexpr int kAliveCard = 1;

// The first record of the attribute, in its 64-bit form when it has one.
int64_t AttributeOf(const VTQ_GeneralResponse& general, int id) {
  for (const auto& attribute : general.AttributeList()) {
    if (!attribute || attribute->Attribute_id() != id) continue;
    return attribute->__isset.attribute_value_long ? attribute->Attribute_value_long()
                                                   : attribute->Attribute_value();
  }
  // An absent attribute reads as 0, so a general without a hit point record counts as fallen.
  return 0;
}

}  // namespace

int64_t ResultGeneralCard::Hp(const VTQ_GeneralResponse& general) {
  return AttributeOf(general, kHpAttribute);
}

float ResultGeneralCard::StrengthShare(const VTQ_GeneralResponse& general) {
  const int64_t most = AttributeOf(general, kMaxHpAttribute);
  if (most <= 0) return 0;
  // Dividing as double keeps large 64-bit totals precise until the last step: 450 of 1800 gives
  // 0.25. Nothing is clamped, so hit points above the maximum give a share over 1.
  return static_cast<float>(static_cast<double>(Hp(general)) / static_cast<double>(most));
}

bool ResultGeneralCard::Fallen(const VTQ_GeneralResponse& general) {
  return Hp(general) < 1;
}

void ResultGeneralCard::LoadCard(int cardId,
                                 Callback<void(Ref<VTGeneralHalfImageItem>)> onArrived) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  core::VTRefDataBaseExtension::InstantiatePoolUnit<VTGeneralHalfImageItem>(
      *table, CardMount, cardId, static_cast<int>(app::VTLResType::PrefabUIComponent),
      std::move(onArrived));
}

void ResultGeneralCard::ShowOnCard(VTGeneralHalfImageItem& card,
                                   const Ptr<VTQ_GeneralResponse>& general, float share) {
  card.SetGeneral(general, false);
  // Other card types have no such state and keep their look; the mark below is set for them as
  // well.
  if (auto* looks = dynamic_cast<VTGeneralNewHalfImageItem*>(&card)) {
    looks->SetCardState(share > 0 ? kAliveCard : kFallenCard);
  }
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  core::VTRefDataBaseExtension::SetVisible(*table, FallenMark, share <= 0);
  if (share <= 0) VTRefDataExtension::StartAnimation(*table, FallenMark, true, true);
}

}  // namespace vt::ui
