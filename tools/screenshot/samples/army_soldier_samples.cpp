/*
 * Builds the records for a general's soldier categories by hand, through setters, and puts them on
 * the pages and dialogs that show them. Small builders (Effect, Skill, Cost) make the leaves,
 * Categories, Choices and Levels assemble them into full answers, and Part chooses the answer by
 * the component it finds. The same ids run through all of them, 1011 for the guard and 1021 for
 * the riders, so a changed id must be changed in every builder.
 */
#include "feature_samples.h"

#include "features/army/general_pages/category_switch_viewer.h"
#include "features/army/general_pages/vtq_category_upgrade_viewer.h"
#include "features/army/general_pages/vtq_soldier_type_page.h"
#include "protocol/general/general.h"
#include "protocol/general/skill.h"
#include "protocol/general/soldier_category.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"

// A general's soldier categories: the Tiger Guard and the Wolf Riders, three effects each, the
// riders in force with their first effect full and the second half raised.
namespace vt::screenshot {
namespace {

using messages::VTQ_GeneralCategoryEffectInfoResponse;
using messages::VTQ_GeneralSkillResponse;

// The skill icon also decides whether the effect has a skill. With icon 0 the skill id is 0 as
// well; with any other icon the skill takes the effect's own id. Thunder Charge, with id 203 and
// icon 153, thus gets skill 203, while Iron Ranks, with icon 0, gets none.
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
  // The third effect has a top level of 1 and a skill, while the first two have levels up to 5 and
  // no skill, so both shapes of effect appear in each category.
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
  // The answer's kind comes from the page's own constant, so the sample follows the page if that
  // value changes.
  answer->SetRespType(army::VTQSoldierTypePage::FullState);
  answer->SetCategoryList({guard, riders});
  answer->SetTotal_property(
      {{7, 360}, {14, 120}, {13, 900}, {19, 45}, {5, 30}, {8, 25}, {22, 15}, {30, 12}});
  answer->SetSkillList(
      {Skill(201, "Swift Hooves", "Cavalry move one step further each turn.", 153, true),
       Skill(203, "Thunder Charge", "The first charge of a battle strikes twice.", 151, false)});
  // These two are the skills of the effects that carry one, 103 of the guard and 203 of the
  // riders. The list above holds skills of the riders alone, one active and one not.
  answer->SetAllSkillList(
      {Skill(103, "Unbroken Line", "The front rank cannot be pushed back.", 152, false),
       Skill(203, "Thunder Charge", "The first charge of a battle strikes twice.", 153, false)});
  return answer;
}

// The name depends on the type only: 1 gives Coins, and every other type gives Drill manual,
// whatever the item id. The type is narrowed to eight bits, so it must stay within -128 to 127.
Ptr<messages::VTQ_ResourceResponse> Cost(int32_t type, int32_t num, int32_t item) {
  auto cost = SampleEntry(item, type == 1 ? "Coins" : "Drill manual", num, 0);
  cost->SetType(static_cast<int8_t>(type));
  return cost;
}

Ptr<messages::VTQ_GeneralResponse> General() {
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(190001);
  general->SetSoldiers_type(3);
  return general;
}

// The switch: the guard to switch to for 200 coins, the riders in force.
std::vector<Ptr<messages::VTQ_GeneralCategoryChangeResponse>> Choices() {
  auto guard = MakePtr<messages::VTQ_GeneralCategoryChangeResponse>();
  guard->SetCategory_id(1011);
  guard->SetCategory_name("Tiger Guard");
  guard->SetIcon(4060100);
  guard->SetDesc("Heavy foot who hold the line against horse.");
  guard->SetSkillList(
      {Skill(103, "Unbroken Line", "The front rank cannot be pushed back.", 152, false),
       Skill(104, "Iron Ranks", "Defence +5% while in line.", 151, false)});
  guard->SetItemConditionList({Cost(1, 200, 2001)});
  guard->SetState(0);
  auto riders = MakePtr<messages::VTQ_GeneralCategoryChangeResponse>();
  riders->SetCategory_id(1021);
  riders->SetCategory_name("Wolf Riders");
  riders->SetIcon(4060200);
  riders->SetDesc("Light horse who strike the flanks and ride away.");
  riders->SetSkillList(
      {Skill(201, "Swift Hooves", "Cavalry move one step further each turn.", 153, true),
       Skill(203, "Thunder Charge", "The first charge of a battle strikes twice.", 153, false)});
  riders->SetItemConditionList({Cost(1, 200, 2001)});
  riders->SetState(1);
  return {guard, riders};
}

// An effect of three levels: two reached, the third (a skill) still to raise.
std::vector<Ptr<messages::VTQ_GeneralCategoryEffectResponse>> Levels() {
  std::vector<Ptr<messages::VTQ_GeneralCategoryEffectResponse>> levels;
  // Levels count from 1, as the record's own level does. States come out as 1, 1, 0 and the coin
  // prices as 500, 1000 and 1500, each with five drill manuals on top.
  for (int32_t l = 1; l <= 3; ++l) {
    auto level = MakePtr<messages::VTQ_GeneralCategoryEffectResponse>();
    level->SetCategory_effect_id(202);
    level->SetCategory_effect_level(l);
    level->SetState(l < 3 ? 1 : 0);
    level->SetListResponse({Cost(1, 500 * l, 2001), Cost(0, 5, 1001)});
    // A level carries either a skill or attributes, never both. Levels 1 and 2 give attribute 7
    // the values 150 and 300, and level 3 sets the skill and leaves the map unset.
    if (l == 3) {
      level->SetSkill(Skill(203, "Thunder Charge", "The first charge strikes twice.", 153, false));
    } else {
      level->SetAttributeMap({{7, static_cast<int32_t>(150 * l)}});
    }
    levels.push_back(level);
  }
  return levels;
}

void Part(const Ref<engine::SceneObject>& part) {
  if (!part) return;
  if (auto dialog = part->GetComponent<army::CategorySwitchViewer>()) {
    // The general is set before the data in both dialogs, so that it is already there when SetData
    // runs.
    dialog->GeneralData = General();
    // Two different things share a name here: Choices() is the builder above, and the qualified
    // Choices is the viewer's own constant.
    dialog->SetData(Choices(), army::CategorySwitchViewer::Choices);
  }
  if (auto dialog = part->GetComponent<army::VTQCategoryUpgradeViewer>()) {
    dialog->GeneralData = General();
    // The effect must agree with Levels(): level 2 matches the two levels in state 1, and a top of
    // 3 matches the three records the list holds.
    dialog->InfoData = Effect(1021, 202, "Lance Drill", 2, 3, 4020401, 153);
    dialog->SetData(Levels());
  }
  if (auto page = part->GetComponent<army::VTQSoldierTypePage>()) {
    page->SetVTThriftData(Categories());
  }
  if (auto viewer = part->GetComponent<army::VTQCategoryAttrsViewer>()) {
    // Categories() builds new records on each call, so this viewer and the page above never share
    // one.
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
