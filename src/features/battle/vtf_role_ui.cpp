/*
 * Turns the changes of one battle role into bars, visibility, animations and floating numbers on
 * the label above it. _OnInit draws the portrait from the bound record, and SetRole then decides
 * which parts a general or a soldier shows. After that the listener methods take over: bar changes
 * go through SetBar, and numbers go through Number to the fight view, placed at the transform
 * given to SetTarget. Labels are pooled, so OnPoolPush has to undo what one role left behind
 * before the next one uses the object.
 */
#include "features/battle/vtf_role_ui.h"

#include <algorithm>

#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "app/config/const_dict.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "features/battle/i_fight_loader.h"
#include "features/battle/vtf_fight_view.h"
#include "protocol/combat/battle_report.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/tween/tween_more_kinds.h"

namespace vt::battle {
namespace {

using X = ui::VTRefDataExtension;
using B = core::VTRefDataBaseExtension;

constexpr const char* kAttackerFrame = "18060070";
constexpr const char* kDefenderFrame = "18060080";
constexpr const char* kSoldierFrame = "18060050";
constexpr int kMedalSprites = 100053;
// UpdateHp still moves the bar for this damage type but raises no damage number.
constexpr int kNoDamageNumber = 11;
// The kind of a floating number is a base plus the type: damage type 2 becomes 102, defence type 3
// becomes 203.
constexpr int kDamageKind = 100;
constexpr int kDefenceKind = 200;
constexpr int kRageLostKind = 111;
constexpr int kRageGainedKind = 113;
constexpr int kAttributeKind = 700;
constexpr float kAttributeSpacing = 0.65f;

Ptr<IFightLoader> Loader() {
  return core::VTServices::Find<IFightLoader>();
}

// A share of a whole; 0 for a whole of 0, so a unit without hit points shows an empty bar.
float Share(int64_t part, int64_t whole) {
  if (whole == 0) return 0;
  // The division is done in double, so 250 of 1000 gives 0.25 instead of the 0 of integer
  // division, and large 64-bit values lose little before the narrowing to float.
  return static_cast<float>(static_cast<double>(part) / static_cast<double>(whole));
}

}  // namespace

Ref<VTFRoleUI> RoleLabel(const Ref<actors::VTFAIRole>& role) {
  if (!role) return nullptr;
  Ref<actors::VTFAIData> data = role->Data();
  if (!data) return nullptr;
  return RefCast<VTFRoleUI>(data->UIListener());
}

void VTFRoleUI::SetTarget(const Ref<engine::Transform>& target) {
  if (mTarget_.Get() != target.Get()) mTarget_ = target;
}

// False without a role or its data, so a label with no role behaves as a soldier's.
bool VTFRoleUI::IsGeneral() const {
  Ref<actors::VTFAIData> data = role_ ? role_->Data() : nullptr;
  return data && data->IsGeneral;
}

void VTFRoleUI::_OnInit() {
  auto table = RefData();
  if (table && VTThriftData()) X::SetGeneralSpriteIcon(*table, Portrait, VTThriftData()->Icon());
}

void VTFRoleUI::SetRole(const Ref<actors::VTFAIRole>& role) {
  // Stored before anything else because IsGeneral below reads role_. A null role is stored too and
  // leaves the drawn parts as they were.
  role_ = role;
  auto table = RefData();
  if (!table || !role) return;
  bool attacker = role->TeamId() == 1;
  bool general = IsGeneral();
  X::SetColor(*table, SideTint, attacker ? glm::vec4(1, 1, 1, 1) : glm::vec4(1, 0, 0, 1));
  // Only generals have a frame per side; soldiers share one and are told apart by the tint.
  X::SetSpriteName(*table, Frame,
                   general ? (attacker ? kAttackerFrame : kDefenderFrame) : kSoldierFrame);
  B::SetVisible(*table, Portrait, general);
  B::SetVisible(*table, SecondBar, general);
  const Ptr<messages::FightFriendDataResponse>& record = VTThriftData();
  if (!general) {
    // A soldier's bar starts from the record's Dander value. The general-only parts further down
    // are skipped.
    if (record) UpdateMP(record->Dander());
    return;
  }
  int medal = record ? record->MedalLevel() : 0;
  // Set in both directions, so a reused label does not keep the medal of its previous role.
  B::SetVisible(*table, MedalLabel, medal > 0);
  B::SetVisible(*table, MedalSprite, medal > 0);
  if (medal > 0) {
    X::SetText(*table, MedalLabel, std::to_string(medal));
    X::SetSpriteName(*table, MedalSprite,
                     app::ConstDict::Instance()->GetI32DictValue(kMedalSprites, medal, 0));
  }
  auto loader = Loader();
  if (loader && loader->Response()) {
    bool child = loader->IsChildFight();
    B::SetVisible(*table, RageBar, child);
    // Replaces the default of 1000 as the full mark of the rage bar, which UpdateDander divides
    // by.
    if (child && record) MaxDander = record->Release_skill_dander();
  }
}

void VTFRoleUI::SetBodyVisible(bool visible) {
  if (auto table = RefData()) B::SetVisible(*table, Body, visible);
}

void VTFRoleUI::SetVisible(bool visible) {
  if (auto table = RefData()) B::SetVisible(*table, Bars, visible);
}

float VTFRoleUI::BarValue(int id) {
  auto table = RefData();
  return table ? X::GetSliderValue(*table, id) : 0;
}

// Three ways to the value: set at once, animated by the bar's own tween, or animated by the slider
// helper when the bar has none.
void VTFRoleUI::SetBar(int id, float value, bool tween) {
  auto table = RefData();
  if (!table) return;
  Ref<ui::UIProgressBar> bar = table->GetEngineElement<ui::UIProgressBar>(id);
  // A bar's own tween, when its template gives it one, carries the change at its own pace.
  Ref<ui::TweenSlider> own = bar ? bar->Object().GetComponent<ui::TweenSlider>() : nullptr;
  if (!tween) {
    // A tween still running would overwrite the value set on the next line.
    if (own) own->SetEnabled(false);
    X::SetSliderValue(*table, id, value);
    return;
  }
  if (!own) {
    X::SetSliderValue(*table, id, value, true);
    return;
  }
  // Starting from the value now shown lets a change that arrives in mid-tween carry on without a
  // jump.
  own->from = bar->value();
  own->to = value;
  own->ResetToBeginning();
  own->PlayForward();
}

// Without a loader or a view the number is dropped, and the caller is not told.
void VTFRoleUI::Number(int64_t value, int kind, const std::string& text) {
  auto loader = Loader();
  Ref<VTFightView> ui = loader ? loader->UI() : nullptr;
  if (ui) ui->CreateBloodUI(mTarget_, value, kind, text, nullptr, nullptr);
}

void VTFRoleUI::UpdateHp(int64_t realHp, int64_t maxHp, int64_t change, int8_t damageType,
                         int8_t defenseType, int64_t defenseValue, int64_t revertHP) {
  auto table = RefData();
  if (!table) return;
  if (table->Exist(HpBar)) {
    float ratio = Share(realHp, maxHp);
    // For 300 of 1000 points after a change of -200 with damage type 2, the bar glides to 0.3 and
    // the number -200 of kind 102 rises. With no change and the bar already at its ratio, the
    // value is only set, without animation or numbers.
    if (change != 0 || ratio != BarValue(HpBar)) {
      SetBar(HpBar, ratio, true);
      if (damageType != kNoDamageNumber && change != 0) Number(change, kDamageKind + damageType);
      if (defenseType != 0 && defenseValue != 0) Number(defenseValue, kDefenceKind + defenseType);
    } else {
      SetBar(HpBar, ratio, false);
    }
  }
  // The second bar shows revertHP as a share of the same maximum, and glides only when hit points
  // changed in this call.
  if (table->Exist(SecondBar)) SetBar(SecondBar, Share(revertHP, maxHp), change != 0);
}

void VTFRoleUI::UpdateDander(int dander, int maxDander, int change) {
  (void)maxDander;
  (void)change;
  auto loader = Loader();
  // Rage is drawn only for generals in child fights, the same condition under which SetRole shows
  // the bar.
  if (!loader || !loader->Response() || !loader->IsChildFight() || !role_ || !VTThriftData() ||
      !IsGeneral()) {
    return;
  }
  // Measured against the member MaxDander, not the argument, and capped: 1200 of 1000 fills the
  // bar to 1.
  SetBar(RageBar, std::min(Share(dander, MaxDander), 1.0f), true);
}

void VTFRoleUI::UpdateSkillDander(int changeDander) {
  // A change of 0 counts as a gain.
  Number(changeDander, changeDander < 0 ? kRageLostKind : kRageGainedKind);
}

void VTFRoleUI::UpdateDefense(int8_t defenseType, int defenseValue) {
  if (defenseType > 0) Number(defenseValue, kDefenceKind + defenseType);
}

void VTFRoleUI::UpdateAttributeList(const List<std::string>& attributes) {
  float delay = 0;
  for (const std::string& text : attributes) {
    // Texts follow each other 0.65 seconds apart, so the third appears after 1.3 seconds. Each
    // callback holds its own copy of the text because it runs after the loop variable is gone.
    StartCoroutineWaitForSeconds(delay, [this, text] { Number(0, kAttributeKind, text); });
    delay += kAttributeSpacing;
  }
}

void VTFRoleUI::UpdateMP(int mp) {
  if (IsGeneral() || !VTThriftData()) return;
  // Soldiers have no rage bar, so their value goes into HpBar on the fixed scale of maxMp: 250
  // shows as 0.25.
  SetBar(HpBar, Share(mp, maxMp), true);
}

void VTFRoleUI::UpdateDeadState(bool isDead, bool isSpring) {
  auto table = RefData();
  if (!table) return;
  // Shared by both paths. With isSpring it waits for the end of the animation, so the bars and
  // body of a dying role stay visible until then.
  auto settle = [this, isDead] {
    SetVisible(!isDead);
    SetBodyVisible(!isDead);
  };
  if (isSpring) {
    // Both groups are stopped first, so a revival does not play over a death that has not
    // finished, or the reverse.
    X::StopAnimation(*table, DeathGroup, true, true);
    X::StopAnimation(*table, ReviveGroup, true, true);
    const int group = isDead ? DeathGroup : ReviveGroup;
    X::StartAnimation(*table, group, true, true, Bind(this, settle));
    // A label without that animation would keep a fallen role's bars for good: it settles now.
    if (!X::IsPlayingAnimation(*table, group)) settle();
    return;
  }
  if (!isDead) {
    X::StopAnimation(*table, ReviveGroup, true, true);
    X::StopAnimation(*table, DeathGroup, true, true);
  }
  settle();
}

void VTFRoleUI::OnPoolPush() {
  // Animations stop before the parts are reset, so they cannot go on changing what is set here.
  // The next role finds everything visible, a full first bar and an empty second one.
  if (auto table = RefData()) {
    X::StopAnimation(*table, DeathGroup, false, true);
    X::StopAnimation(*table, ReviveGroup, false, true);
    SetVisible(true);
    SetBodyVisible(true);
    SetBar(HpBar, 1, false);
    SetBar(SecondBar, 0, false);
  }
  role_ = nullptr;
}

void VTFRoleUI::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTFRoleUI>();
}

}  // namespace vt::battle
