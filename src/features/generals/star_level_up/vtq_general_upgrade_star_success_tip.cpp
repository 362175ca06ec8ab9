/*
 * Shows the result of a star-up: two cards for the general before and after, the figures that
 * changed and two rows of stars. OnSetInfo clears earlier stars, stores the three records and
 * fills cards and labels; DelayShowStars reads the stored infoResponse, so it has to run later.
 * The star clones are kept in tmpStarList, which RemoveStars empties on new data and on disable.
 * OnBack destroys the tip and then runs its closing action.
 */
#include "features/generals/star_level_up/vtq_general_upgrade_star_success_tip.h"

#include <cstdio>
#include <string>

#include "app/config/const_dict.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "protocol/general/star_record.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::generals {
namespace {

using Attr = messages::GeneralAttribute;

// Keeps two digits after the point, so 3.14159 becomes "3.14"; the write is bounded by the buffer
// and always ends in a zero byte.
std::string TwoDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// An attribute of the general store as a player reads it: whole numbers as they are, others
// with two decimals.
std::string AttributeText(const std::any& value) {
  // The pointer form of any_cast gives null for another type instead of throwing, and it matches
  // the exact type: an int16_t does not pass as an int32_t, so each width has its own line.
  if (const auto* v = std::any_cast<int32_t>(&value)) return std::to_string(*v);
  if (const auto* v = std::any_cast<int64_t>(&value)) return std::to_string(*v);
  if (const auto* v = std::any_cast<int16_t>(&value)) return std::to_string(*v);
  // to_string works on the value promoted to int, so 5 reads as "5" and not as a character.
  if (const auto* v = std::any_cast<int8_t>(&value)) return std::to_string(*v);
  if (const auto* v = std::any_cast<double>(&value)) return TwoDecimals(*v);
  if (const auto* v = std::any_cast<float>(&value)) return TwoDecimals(*v);
  // Reached by an empty value and by a type not listed above, such as a string or an unsigned
  // integer.
  return "0";
}

// The constant text `text` with `value` as its argument 0; the bare value when it is missing.
std::string Named(int32_t text, const std::string& value) {
  std::string format = app::ConstDict::Instance()->Get(text);
  if (format.empty()) return value;
  // Only the first "{0}" is replaced: "Food: {0}" with "120" gives "Food: 120". A text without it
  // is returned as it is, with the value left out.
  const std::string::size_type at = format.find("{0}");
  if (at == std::string::npos) return format;
  return format.replace(at, 3, value);
}

// A null label is skipped, so callers need no check of their own.
void Show(const Ref<ui::UILabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

// ---- one general ----

void VTQUpgradeStarGeneralInfo::SetGeneralInfo(
    const Ptr<messages::VTQ_GeneralResponse>& generalResponse) {
  currentGeneral = generalResponse;
  Init();
}

void VTQUpgradeStarGeneralInfo::Init() {
  if (!currentGeneral) return;
  const messages::VTQ_GeneralResponse& general = *currentGeneral;
  Show(LevelLabel, std::to_string(general.Level()));
  Show(GeneralName, general.Name().Str());
  if (GeneralTexture) {
    ui::VTRefDataExtension::SetTexture(GeneralTexture, general.Icon(), kPortraitType, nullptr,
                                       kPortraitPriority);
  }
  Show(FightPowerLabel, std::to_string(general.General_fighting_capacity_long()));
  // The values of the record shown, so that the general before the star keeps his own.
  auto attribute = [&](int32_t text, Attr type) {
    return Named(text, AttributeText(state::GeneralMgr::GetAttribute(currentGeneral,
                                                                     static_cast<int32_t>(type))));
  };
  Show(AttackLabel, attribute(kAttackText, Attr::physicsAttack));
  Show(DefenseLabel, attribute(kDefenseText, Attr::physicsDefense));
  Show(SoldierLabel, attribute(kSoldiersText, Attr::maxHp));
  Show(FeedLabel, attribute(kFoodText, Attr::food));
}

void VTQUpgradeStarGeneralInfo::Describe(engine::ComponentRegistry& registry) {
  // currentGeneral is left out of the fields, as it comes from SetGeneralInfo at run time.
  registry.Register<VTQUpgradeStarGeneralInfo>(
      [](engine::ComponentDescriber<VTQUpgradeStarGeneralInfo>& d) {
        d.Field("LevelLabel", &VTQUpgradeStarGeneralInfo::LevelLabel)
            .Field("GeneralName", &VTQUpgradeStarGeneralInfo::GeneralName)
            .Field("FightPowerLabel", &VTQUpgradeStarGeneralInfo::FightPowerLabel)
            .Field("AttackLabel", &VTQUpgradeStarGeneralInfo::AttackLabel)
            .Field("DefenseLabel", &VTQUpgradeStarGeneralInfo::DefenseLabel)
            .Field("FeedLabel", &VTQUpgradeStarGeneralInfo::FeedLabel)
            .Field("SoldierLabel", &VTQUpgradeStarGeneralInfo::SoldierLabel)
            .Field("GeneralTexture", &VTQUpgradeStarGeneralInfo::GeneralTexture);
      });
}

// ---- the tip ----

void VTQGeneralUpgradeStarSuccessTip::OnSetInfo(
    const Record& cache, const Record& current,
    const Ptr<messages::VTQ_GeneralAdvanceInfoResponse>& info) {
  // Goes first, so that stars of an earlier showing do not stand beside the new figures.
  RemoveStars();
  OldGeneral = cache;
  UpgradeGeneral = current;
  infoResponse = info;
  if (GeneralInfoBefore) GeneralInfoBefore->SetGeneralInfo(cache);
  if (GeneralInfoAfter) GeneralInfoAfter->SetGeneralInfo(current);
  // One record carries both columns: the plain getters fill the first label of each pair, the
  // Next_ getters the upgrade label. A null record leaves these labels as they were.
  if (info) {
    Show(AttackLabel, TwoDecimals(info->PhysicsAttack()));
    Show(AttackUpgradeLabel, TwoDecimals(info->Next_physicsAttack()));
    Show(DefenseLabel, TwoDecimals(info->PhysicsDefense()));
    Show(DefenseUpgradeLabel, TwoDecimals(info->Next_physicsDefense()));
    Show(SoldierLabel, TwoDecimals(info->AddHp()));
    Show(SoldierUpgradeLabel, TwoDecimals(info->Next_addHp()));
  }
  // Power is taken from the two general records, not from info, so each label depends on its own
  // record.
  if (cache) Show(FightingPowerLabel, std::to_string(cache->General_fighting_capacity_long()));
  if (current) {
    Show(FightingPowerUpgradeLabel, std::to_string(current->General_fighting_capacity_long()));
  }
  if (tweenScale) tweenScale->PlayForward();
}

void VTQGeneralUpgradeStarSuccessTip::DelayShowStars() {
  if (!infoResponse) return;
  // With n = 3 the first table gets 2 stars at depths kStarDepth + 3 and + 4, the second 3 stars
  // at + 6 to + 8, so the two ranges do not overlap. With n = 1 the first table gets no star.
  const int n = infoResponse->Advance_level();
  CloneStars(StarTable.Get(), n - 1, n + kStarDepth);
  CloneStars(UpgradedStarTable.Get(), n, 2 * n + kStarDepth);
}

void VTQGeneralUpgradeStarSuccessTip::CloneStars(ui::UITable* table, int count, int firstDepth) {
  if (!table || !StarObj) return;
  for (int i = 0; i < count; ++i) {
    Ref<engine::SceneObject> star = Object().Scene().Clone(*StarObj, &table->GetTransform());
    if (!star) continue;
    // Switched on explicitly, so StarObj itself can stay inactive as a template.
    star->SetActive(true);
    if (Ref<ui::UIWidget> sprite = star->GetComponent<ui::UIWidget>()) {
      sprite->SetDepth(firstDepth + i);
    }
    tmpStarList.push_back(star);
  }
  // Laid out once, after the last clone has joined the table.
  table->Reposition();
}

void VTQGeneralUpgradeStarSuccessTip::RemoveStars() {
  // The member list is emptied before any star is destroyed, so a RemoveStars set off by the
  // destruction finds nothing to destroy twice. The clear() follows because a moved-from vector
  // has unspecified contents.
  std::vector<Ref<engine::SceneObject>> stars = std::move(tmpStarList);
  tmpStarList.clear();
  for (const Ref<engine::SceneObject>& star : stars) {
    if (star) star->Scene().DestroyImmediate(star);
  }
}

void VTQGeneralUpgradeStarSuccessTip::_OnDisable() {
  RemoveStars();
  VTRefBehaviour::_OnDisable();
}

void VTQGeneralUpgradeStarSuccessTip::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CloseKey: OnBack(); break;
    default: break;
  }
}

void VTQGeneralUpgradeStarSuccessTip::OnBack() {
  // The closing action may outlive the tip: it is taken before the object goes.
  Callback<void()> then = std::move(CallBack);
  // Left empty so that a second OnBack does not run the action again.
  CallBack = nullptr;
  Object().Scene().Destroy(Ref<engine::SceneObject>(&Object()));
  if (then) then();
}

void VTQGeneralUpgradeStarSuccessTip::Describe(engine::ComponentRegistry& registry) {
  // The fields listed are references to parts of the view; infoResponse, tmpStarList and CallBack
  // hold run-time state and are left out.
  registry.Register<VTQGeneralUpgradeStarSuccessTip>(
      [](engine::ComponentDescriber<VTQGeneralUpgradeStarSuccessTip>& d) {
        d.Field("GeneralInfoBefore", &VTQGeneralUpgradeStarSuccessTip::GeneralInfoBefore)
            .Field("GeneralInfoAfter", &VTQGeneralUpgradeStarSuccessTip::GeneralInfoAfter)
            .Field("AttackLabel", &VTQGeneralUpgradeStarSuccessTip::AttackLabel)
            .Field("AttackUpgradeLabel", &VTQGeneralUpgradeStarSuccessTip::AttackUpgradeLabel)
            .Field("DefenseLabel", &VTQGeneralUpgradeStarSuccessTip::DefenseLabel)
            .Field("DefenseUpgradeLabel", &VTQGeneralUpgradeStarSuccessTip::DefenseUpgradeLabel)
            .Field("SoldierLabel", &VTQGeneralUpgradeStarSuccessTip::SoldierLabel)
            .Field("SoldierUpgradeLabel", &VTQGeneralUpgradeStarSuccessTip::SoldierUpgradeLabel)
            .Field("FightingPowerLabel", &VTQGeneralUpgradeStarSuccessTip::FightingPowerLabel)
            .Field("FightingPowerUpgradeLabel",
                   &VTQGeneralUpgradeStarSuccessTip::FightingPowerUpgradeLabel)
            .Field("StarTable", &VTQGeneralUpgradeStarSuccessTip::StarTable)
            .Field("UpgradedStarTable", &VTQGeneralUpgradeStarSuccessTip::UpgradedStarTable)
            .Field("StarObj", &VTQGeneralUpgradeStarSuccessTip::StarObj)
            .Field("tweenScale", &VTQGeneralUpgradeStarSuccessTip::tweenScale);
      });
}

}  // namespace vt::generals
