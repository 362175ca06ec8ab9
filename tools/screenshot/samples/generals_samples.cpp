#include "feature_samples.h"

#include "features/generals/combine/general_combine_panel.h"
#include "features/generals/starup/general_star_component.h"
#include "features/generals/weapons/general_weapon_info_view.h"
#include "features/generals/weapons/vtq_general_equipment_page.h"
#include "protocol/general/general.h"
#include "protocol/general/star_record.h"
#include "protocol/item/item_detail.h"
#include "state/general_mgr.h"

// The generals' weapon star-up, with the weapons the cast's first two generals must wear.
namespace vt::screenshot {
namespace {

constexpr int32_t kZhaoYun = 190001;
constexpr int32_t kGuanYu = 190002;
// The kind of item that is a general's shards.
constexpr int8_t kSoulGoods = 8;

// A general of the cast with the advance record his star section shows.
Ptr<messages::VTQ_GeneralResponse> WithStar(int32_t generalId) {
  Ptr<messages::VTQ_GeneralResponse> general =
      state::GeneralMgr::Instance()->GetGeneralResponse(generalId);
  if (!general) return nullptr;
  if (!general->GeneralAdvanceInfoResponse()) {
    auto advance = MakePtr<messages::VTQ_GeneralAdvanceInfoResponse>();
    advance->SetGeneral_id(generalId);
    advance->SetAdvance_level(3);
    advance->SetTrait(3);
    advance->SetNext_trait(4);
    advance->SetSpecial_addStr("Charges deal 10% more damage.");
    advance->SetNextSpecial_addStr("Charges deal 15% more damage.");
    Ptr<messages::VTQ_ResourceResponse> shards = SampleEntry(1016, "Zhao Yun Shards", 30, 0);
    if (shards->ItemDetail()) shards->ItemDetail()->SetSingleGoodsType(kSoulGoods);
    advance->SetItemConditionList(List<Ptr<messages::VTQ_ResourceResponse>>{shards});
    general->SetGeneralAdvanceInfoResponse(advance);
  }
  return general;
}

// The weapon of Guan Yu's star that lacks its material.
Ptr<protocol::TBase> ScreenRecord(int sceneId) {
  if (sceneId != generals::GeneralWeaponInfoView::kSceneId) return nullptr;
  Ptr<messages::VTQ_GeneralResponse> guan = WithStar(kGuanYu);
  if (!guan || !guan->GeneralStarWeapon() || !guan->GeneralStarWeapon()->RequiredWeapon()) {
    return nullptr;
  }
  const auto& weapons = guan->GeneralStarWeapon()->RequiredWeapon();
  return weapons[weapons.Count() - 1];
}

void Part(const Ref<engine::SceneObject>& part) {
  if (!part) return;
  if (auto page = part->GetComponentInChildren<generals::GeneralCombinePanel>()) {
    page->SetIsInit(false);
    page->Init(WithStar(kZhaoYun));
  }
  if (auto page = part->GetComponentInChildren<generals::VTQGeneralEquipmentPage>()) {
    page->SetGeneral(WithStar(kGuanYu));
  }
  if (auto star = part->GetComponentInChildren<generals::GeneralStarComponent>()) {
    if (!part->GetComponentInChildren<generals::GeneralCombinePanel>())
      star->Init(WithStar(kZhaoYun));
  }
}

}  // namespace

FeatureSamples GeneralsSamples() {
  FeatureSamples samples;
  samples.screenRecord = ScreenRecord;
  samples.part = Part;
  return samples;
}

}  // namespace vt::screenshot
