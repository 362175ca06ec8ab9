#include "feature_samples.h"

#include "features/army/general_pages/vtq_solider_type_page.h"
#include "protocol/general/skill.h"
#include "protocol/general/soldier_category.h"

// A general's soldier categories: the Tiger Guard and the Wolf Riders, three effects each, the
// riders in force with their first effect full and the second half raised.
namespace vt::screenshot {
namespace {

using messages::VTQ_GeneralCategoryEffectInfoResponse;
using messages::VTQ_GeneralSkillResponse;

Ptr<VTQ_GeneralCategoryEffectInfoResponse> Effect(int32_t category, int32_t id, const char* name,
                                                  int32_t level, int32_t top, int32_t icon,
                                                  int32_t skillIcon) {
  auto effect = MakePtr<VTQ_GeneralCategoryEffectInfoResponse>();
  effect->SetCategory_id(category);
  effect->SetCategory_effect_id(id);
  effect->SetCategory_effect_name(name);
  effect->SetLevel(level);
  effect->SetMax_level(top);
  effect->SetIcon(icon);
  effect->SetSkill_icon(skillIcon);
  effect->SetSkill_id(skillIcon == 0 ? 0 : id);
  return effect;
}

Ptr<VTQ_GeneralSkillResponse> Skill(int32_t id, const char* name, const char* desc, int32_t icon,
                                    bool active) {
  auto skill = MakePtr<VTQ_GeneralSkillResponse>();
  skill->SetSkill_id(id);
  skill->SetSkill_name(name);
  skill->SetDesc(desc);
  skill->SetSkill_icon(icon);
  skill->SetIsActivation(active);
  return skill;
}

Ptr<messages::VTQ_GeneralCategoryAllResponse> Categories() {
  auto guard = MakePtr<messages::VTQ_GeneralCategoryResponse>();
  guard->SetCategory_id(1011);
  guard->SetCategory_name("Tiger Guard");
  guard->SetState(0);
  guard->SetCategoryEffectInfoList({Effect(1011, 101, "Shield Wall", 0, 5, 4020402, 0),
                                    Effect(1011, 102, "Iron Ranks", 0, 5, 4020402, 0),
                                    Effect(1011, 103, "Unbroken Line", 0, 1, 4020403, 152)});
  auto riders = MakePtr<messages::VTQ_GeneralCategoryResponse>();
  riders->SetCategory_id(1021);
  riders->SetCategory_name("Wolf Riders");
  riders->SetState(1);
  riders->SetCategoryEffectInfoList({Effect(1021, 201, "Swift Hooves", 3, 3, 4020401, 0),
                                     Effect(1021, 202, "Lance Drill", 2, 5, 4020401, 0),
                                     Effect(1021, 203, "Thunder Charge", 0, 1, 4020403, 153)});
  auto answer = MakePtr<messages::VTQ_GeneralCategoryAllResponse>();
  answer->SetRespType(army::VTQSoliderTypePage::FullState);
  answer->SetCategoryList({guard, riders});
  answer->SetTotal_property(
      {{7, 360}, {14, 120}, {13, 900}, {19, 45}, {5, 30}, {8, 25}, {22, 15}, {30, 12}});
  answer->SetSkillList(
      {Skill(201, "Swift Hooves", "Cavalry move one step further each turn.", 153, true),
       Skill(203, "Thunder Charge", "The first charge of a battle strikes twice.", 151, false)});
  answer->SetAllSkillList(
      {Skill(103, "Unbroken Line", "The front rank cannot be pushed back.", 152, false),
       Skill(203, "Thunder Charge", "The first charge of a battle strikes twice.", 153, false)});
  return answer;
}

void Part(const Ref<engine::SceneObject>& part) {
  if (!part) return;
  if (auto page = part->GetComponent<army::VTQSoliderTypePage>()) {
    page->SetVTThriftData(Categories());
  }
  if (auto viewer = part->GetComponent<army::VTQCategoryAttrsViewer>()) {
    viewer->SetData(Categories(), "");
  }
}

}  // namespace

FeatureSamples ArmySoldierSamples() {
  FeatureSamples samples;
  samples.part = Part;
  return samples;
}

}  // namespace vt::screenshot
