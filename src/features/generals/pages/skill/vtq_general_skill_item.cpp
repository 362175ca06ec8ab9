/*
 * Shows one skill and lets the player raise it by holding a button, running ahead of the server
 * while the button is down. Binding a record runs `_OnInit`, which resets the levels and cost,
 * chooses the button and shows the costs. During a press, each repeater step buys levels locally
 * in `tryUpgradeSkill`, while `simulateUpgrade` moves the shown level after them on a timer. The
 * release sends one request for the sum in `totalLevel`. `skillLevel` is thus the level on screen
 * and `upgradeLevel` the level bought, and they differ only while the display catches up.
 */
#include "features/generals/pages/skill/vtq_general_skill_item.h"

#include <algorithm>
#include <any>
#include <string>

#include "actors/vtf_particle.h"
#include "app/config/const_dict.h"
#include "app/managers/skill_desc_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/generals/pages/skill_rules.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "protocol/item/resource.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/tips/official_mini_skill_tip.h"
#include "state/general_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_long_press_handler.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/costs/cost_row_loader.h"
#include "ui/framework/components/generals/general_growth.h"
#include "ui/toolkit/controls/event_delegate.h"

namespace vt::generals {
namespace {

using core::VTRefDataBaseExtension;
using messages::GeneralAttribute;
using messages::VTQ_GeneralSkillResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

constexpr int kUIParticle = 19;
// Keys of the button captions within the `kButtonTexts` dictionary entry.
constexpr int32_t kButtonNotOwned = 1;
constexpr int32_t kButtonActivate = 2;
constexpr int32_t kButtonUpgrade = 3;
constexpr int32_t kButtonMaxLevel = 4;

}  // namespace

void VTQGeneralSkillItem::_OnStart() {
  VTRefThriftBehaviour::_OnStart();
  WireRepeater();
}

// The button's press and release reach the repeater, and the repeater's steps reach the cell. The
// button does not lock itself after the press, or the release would be lost.
void VTQGeneralSkillItem::WireRepeater() {
  Ref<core::IVTRefData> table = RefData();
  // Without both parts nothing is wired, and the cell cannot be raised by holding.
  if (!table || !table->Exist(ActionButton) || !table->Exist(Repeater)) return;
  Ref<ui::VTUIEventTrigger> button = table->GetEngineElement<ui::VTUIEventTrigger>(ActionButton);
  repeater = table->GetEngineElement<ui::VTUIEventLongPressHandler>(Repeater);
  if (!button || !repeater) return;
  button->lockSelf = false;
  using Type = ui::VTUIEventTrigger::EventType;
  auto entry = [](Type type, ui::EventDelegate::Callback call) {
    ui::VTUIEventTrigger::EventTrigger trigger;
    trigger.type = type;
    trigger.delegates.Add(MakePtr<ui::EventDelegate>(std::move(call)));
    return trigger;
  };
  // The state is checked at the press itself, not when wiring, because a pooled cell is bound to
  // other skills later. The release has no such check: a running repeater must stop even if the
  // state changed during the press.
  button->triggers.push_back(entry(Type::OnPress, Bind(this, [this] {
                                     if (state == Raisable && repeater) repeater->OnHandlePress();
                                   })));
  button->triggers.push_back(entry(Type::OnRelease, Bind(this, [this] {
                                     if (repeater && repeater->Activated()) repeater->Stop();
                                   })));
  Ref<engine::Component> self(this);
  // These events are found by name. `Describe` maps both names to the `OnRepeater...` wrappers,
  // which unpack the engine value, so a name changed there must change here too.
  repeater->longPressEvents.Add(MakePtr<ui::EventDelegate>(self, "OnHandleLongPress"));
  repeater->releaseEvents.Add(MakePtr<ui::EventDelegate>(self, "OnHandleRelease"));
}

void VTQGeneralSkillItem::SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) {
  mGeneral = general;
  ResetGeneralData();
}

// Takes the player's money afresh, which also drops the local deductions of earlier presses. The
// texts are redrawn only when the star level changed; it starts at -1, so even a general with 0
// stars counts as a change the first time.
void VTQGeneralSkillItem::ResetGeneralData() {
  money = PlayerMoney();
  const int32_t star = GeneralAttributeOf(mGeneral, GeneralAttribute::star_lvl);
  if (star == generalStarLevel) return;
  generalStarLevel = star;
  updateViewData(skillLevel);
}

// The levels and costs come from the bound record, not from the argument, so the record must be in
// place first. Shown and bought level both return to the record's level, which discards any
// prediction. `cost` is worked out last because `CostFrom` needs the new `mSkillId`.
void VTQGeneralSkillItem::SetSkillId(int32_t skillId) {
  mSkillId = skillId;
  const Ptr<VTQ_GeneralSkillResponse>& skill = VTThriftData();
  skillLevel = upgradeLevel = skill ? skill->Skill_level() : 0;
  costItems = skill ? skill->UpgradeResource() : nullptr;
  cost = CostFrom(upgradeLevel);
  updateViewData(skillLevel);
}

void VTQGeneralSkillItem::_OnInit() {
  const Ptr<VTQ_GeneralSkillResponse>& skill = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!skill || !table) return;
  // Hidden first, so that a skill without costs does not keep the list of the record before;
  // `ShowCostList` turns it on again.
  if (control) control->Object().SetActive(false);
  SetSkillId(skill->Skill_id());
  VTRefDataExtension::SetText(*table, NameLabel, skill->Skill_name().Str());
  VTRefDataExtension::SetText(*table, LevelLabel, std::to_string(skill->Skill_level()));
  VTRefDataExtension::SetTexture(*table, IconTexture, skill->Skill_icon());
  VTRefDataExtension::SetText(
      *table, TypeLabel,
      app::ConstDict::Instance()->GetStringDictValue(kSkillTypeNames, skill->Skill_type()).Str());
  VTRefDataExtension::SetAlpha(*table, ActiveSkillMark, skill->Skill_type() == 0 ? 1.0f : 0.0f);
  // Cleared here because `ChooseButton` writes this label only for a skill not yet activated.
  VTRefDataExtension::SetText(*table, RequirementLabel, "");
  ChooseButton(*skill);
  if (state == NotOwned) return;
  Ref<ui::VTUIEventTrigger> button =
      table->Exist(ActionButton) ? table->GetEngineElement<ui::VTUIEventTrigger>(ActionButton)
                                 : nullptr;
  if (!button) return;
  // Reads the look that `ChooseButton` has just set, so this has to follow that call. A disabled
  // button gets no cost list.
  if (button->State() == VTUITriggerState::Normal && skill->UpgradeResource()) {
    ShowCostList(skill->UpgradeResource());
  }
  // The cell with index 1 gets the guide id 1600021131. `Index` must therefore be set before the
  // record is bound.
  button->SetGuid(kGuideAnchorBase + Index);
}

// The cases are tried in order: a general whose state is not 0 wins over everything, then an
// activated skill, and only then the missing requirements. The first two return early and leave
// the requirement label empty.
void VTQGeneralSkillItem::ChooseButton(const VTQ_GeneralSkillResponse& skill) {
  Ref<core::IVTRefData> table = RefData();
  auto texts = [](int32_t key) {
    return app::ConstDict::Instance()->GetStringDictValue(kButtonTexts, key).Str();
  };
  auto button = [&](VTUITriggerState look, int32_t text) {
    VTRefDataExtension::SetButtonState(*table, ActionButton, look);
    VTRefDataExtension::SetButtonText(*table, ActionButton, texts(text));
  };
  if (mGeneral && mGeneral->State() != 0) {
    state = NotOwned;
    return button(VTUITriggerState::Normal, kButtonNotOwned);
  }
  if (skill.IsActivation()) {
    const bool raisable = skill.UpgradeResource() && !skill.UpgradeResource().Empty();
    // A pooled cell that showed a raisable skill before must not go on raising this one.
    state = raisable ? Raisable : NoState;
    return button(raisable ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable,
                  raisable ? kButtonUpgrade : kButtonMaxLevel);
  }
  // The trait may be reported only while no cell has shown it since the flag was last cleared. Of
  // two cells lacking the same trait, the first names it and sets `IsShowTip`; the second is asked
  // for its other shortfalls.
  const SkillShortfall lack = FirstShortfall(skill, mGeneral, !IsShowTip);
  std::string need;
  Ptr<app::ConstDict> dict = app::ConstDict::Instance();
  switch (lack) {
    case SkillShortfall::Trait:
      // The text takes the trait's colour first and its name second.
      need = SafeFormat(dict->Get(kTraitRequirementText),
                        dict->GetStringDictValue(kTraitColours, skill.RequiredTrait()).Str(),
                        dict->GetStringDictValue(kTraitNames, skill.RequiredTrait()).Str());
      IsShowTip = true;
      break;
    case SkillShortfall::Star:
      need = SafeFormat(dict->Get(kStarRequirementText), skill.RequiredStar());
      break;
    case SkillShortfall::Level:
      need = SafeFormat(dict->Get(kLevelRequirementText), skill.RequiredLevel());
      break;
    case SkillShortfall::None: state = ReadyToActivate; break;
  }
  VTRefDataExtension::SetText(*table, RequirementLabel, need);
  button(VTUITriggerState::ShowButDisable, kButtonActivate);
}

// An existing list is rebuilt at once; otherwise it is loaded and filled in the callback. The
// callback reads `costItems` from the cell instead of capturing `costs`, so a record bound in the
// meantime shows its own costs. `updateViewData` comes last in both paths to put the table's cost
// for the shown level into the list.
void VTQGeneralSkillItem::ShowCostList(const List<Ptr<messages::VTQ_ResourceResponse>>& costs) {
  if (control) {
    control->Object().SetActive(true);
    control->Build(costs);
    updateViewData(skillLevel);
    return;
  }
  ui::LoadCostRow(*this, &VTQGeneralSkillItem::control, &VTQGeneralSkillItem::loadingCostList,
                  CostMount, [](VTQGeneralSkillItem& item, ui::ConsumablePrefabControl& list) {
                    list.StyleItemScale(kCostCellScale);
                    list.Build(item.costItems);
                    item.updateViewData(item.skillLevel);
                  });
}

int32_t VTQGeneralSkillItem::CostFrom(int32_t level) const {
  if (mSkillId == 0) return 0;
  return app::SkillDescManager::Instance()->GetCost(mSkillId, level, generalStarLevel);
}

int32_t VTQGeneralSkillItem::GeneralLevel() const {
  return GeneralAttributeOf(mGeneral, GeneralAttribute::level);
}

int64_t VTQGeneralSkillItem::PlayerMoney() const {
  return state::PlayerMgr::Instance()->GetAttributeI64(messages::PlayerAttribute::money);
}

// Redraws what depends on the level. It does nothing until a skill id is set, which makes the call
// from `ResetGeneralData` harmless on a fresh cell.
void VTQGeneralSkillItem::updateViewData(int32_t level) {
  Ref<core::IVTRefData> table = RefData();
  if (mSkillId == 0 || !table) return;
  // The cost list shows what raising the shown level costs; the press spends `cost`, the cost
  // from the level it has bought up to.
  const int32_t shownCost = CostFrom(level);
  // Only the first entry takes the table's cost; the others keep the amounts they came with.
  if (control && costItems && !costItems.Empty() && costItems[0]) {
    costItems[0]->SetNum(shownCost);
    control->Build(costItems);
  }
  VTRefDataExtension::SetText(*table, DescLabel, DescriptionAt(level));
  VTRefDataExtension::SetText(*table, LevelLabel, std::to_string(level));
}

// The description table's text of the level; where the table has none, the server's own texts of
// this level and the next.
std::string VTQGeneralSkillItem::DescriptionAt(int32_t level) const {
  std::string desc =
      app::SkillDescManager::Instance()->GetDesc(mSkillId, level, generalStarLevel).Str();
  const Ptr<VTQ_GeneralSkillResponse>& skill = VTThriftData();
  if (!desc.empty() || !skill) return desc;
  // With a record at level 4, the shown levels 5 and 6 both get `Next_desc`, as the record holds
  // no text beyond that.
  if (level > skill->Skill_level() && !skill->Next_desc().Str().empty()) {
    return skill->Next_desc().Str();
  }
  return skill->Desc().Str();
}

void VTQGeneralSkillItem::OnHandleLongPress(int num) {
  // Checked at each step, since a new record can arrive during the press and leave nothing to
  // raise.
  if (state != Raisable || !VTThriftData()) return StopRepeater();
  tryUpgradeSkill(num);
}

// Buys levels on the cell's own books; nothing is sent here. The general's level is the ceiling,
// measured against the bought level and not the shown one, which may lag behind.
void VTQGeneralSkillItem::tryUpgradeSkill(int num) {
  const int32_t cap = GeneralLevel();
  if (upgradeLevel >= cap) {
    StopRepeater();
    resources::DialogMgr::Instance()->AddHint(
        app::ConstDict::Instance()->Get(kPastGeneralLevelText), 0, 0, true, 2, 0);
    return;
  }
  // The local copy already lacks what this press has spent, while the store may not know of it
  // yet. Taking the smaller keeps both limits: 300 left here against 1000 in the store gives 300,
  // and a store that fell to 200 gives 200.
  money = std::min(money, PlayerMoney());
  if (money < cost) return StopRepeater();
  const HeldPurchase bought = BuyLevels({upgradeLevel, cap, money, cost, num},
                                        [this](int32_t level) { return CostFrom(level); });
  money = bought.money;
  cost = bought.nextCost;
  // Two levels bought from level 4 make `upgradeLevel` 6 and add 2 to `totalLevel`; `skillLevel`
  // stays at 4 until the ticks raise it.
  upgradeLevel += bought.levels;
  totalLevel += bought.levels;
  // A running chain of ticks reads `upgradeLevel` anew each time and picks up these levels by
  // itself. A second chain would raise the shown level twice as often.
  if (!isSimulating) simulateUpgrade();
}

void VTQGeneralSkillItem::OnHandleRelease(int totalNum) {
  (void)totalNum;  // the cell counts what it bought, which a stopped repeater's total is not
  const Ptr<VTQ_GeneralSkillResponse>& skill = VTThriftData();
  // A press that bought nothing sends nothing.
  if (totalLevel <= 0 || !skill) return;
  net::RequestFactory::SendPlayerGetGeneralSkillRequest(
      1, mGeneral ? mGeneral->General_id() : skill->General_id(), skill->Skill_id(), totalLevel);
  // Cleared after sending, so a second release does not ask for the same levels again;
  // `_OnDestroy` relies on this.
  totalLevel = 0;
}

void VTQGeneralSkillItem::OnPressRelease() {
  StopRepeater();
}

void VTQGeneralSkillItem::StopClick() {
  StopRepeater();
}

void VTQGeneralSkillItem::UpgradeSkillFail() {
  StopRepeater();
}

void VTQGeneralSkillItem::ServerCallBack() {}

void VTQGeneralSkillItem::FindMoney() {
  StopRepeater();
}

void VTQGeneralSkillItem::StopRepeater() {
  if (repeater && repeater->Activated()) repeater->Stop();
}

// Raises the shown level by one per call and schedules itself until it meets the bought level.
// Going from 4 to 7 takes three ticks with 3, 2 and 1 pending, and a fourth call ends the chain.
// Binding a record makes both levels equal, so the next call ends it as well.
void VTQGeneralSkillItem::simulateUpgrade() {
  if (skillLevel >= upgradeLevel) {
    isSimulating = false;
    return;
  }
  isSimulating = true;
  // Counted before the increment, so it includes the level shown by this tick. The wait is
  // computed from it.
  const int pending = upgradeLevel - skillLevel;
  ++skillLevel;
  updateViewData(skillLevel);
  UpGradeSkillPlayEffect();
  core::VTTickHelper::Waitfor(Bind(this, &VTQGeneralSkillItem::simulateUpgrade),
                              ui::HoldStepSeconds(kStepSeconds, pending), this);
}

void VTQGeneralSkillItem::UpGradeSkillPlayEffect() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(EffectPart)) return;
  // Effects that are gone or inactive leave the list first, or they would use up places under
  // `kMaxEffects`.
  std::erase_if(particles,
                [](const Ref<engine::SceneObject>& p) { return !p || !p->ActiveSelf(); });
  if (static_cast<int>(particles.size()) < kMaxEffects) {
    Ref<VTQGeneralSkillItem> self(this);
    // The effect may arrive after the cell is gone, so the callback is not bound to the cell and
    // tests `self` on its own. In that case it destroys the effect, which no list would hold.
    VTRefDataBaseExtension::InstantiatePoolUnit<engine::Transform>(
        *table, EffectPart, kLevelUpEffect, kUIParticle,
        Unbound<void(Ref<engine::Transform>)>([self](Ref<engine::Transform> effect) {
          if (!effect) return;
          Ref<engine::SceneObject> object(&effect->Object());
          if (!self) {
            object->Scene().Destroy(object);
            return;
          }
          if (Ref<actors::VTFParticle> particle = object->GetComponent<actors::VTFParticle>()) {
            particle->Replay();
          }
          self->particles.push_back(object);
          core::VTTickHelper::Waitfor(Bind(&*self,
                                           [self, object] {
                                             // Leaves the list before the null check, so that a
                                             // reference to a destroyed object is removed too. The
                                             // object then goes back to its pool if it has a
                                             // particle component and is destroyed otherwise.
                                             std::erase(self->particles, object);
                                             if (!object) return;
                                             Ref<actors::VTFParticle> particle =
                                                 object->GetComponent<actors::VTFParticle>();
                                             if (particle) return particle->PoolPush();
                                             object->Scene().Destroy(object);
                                           }),
                                      kEffectSeconds, &*self);
        }));
  }
  // The animation starts only when the part was hidden, so quick level-ups do not restart it.
  // `ResetData` hides the part again when the page binds the cell.
  if (!VTRefDataBaseExtension::GetVisible(*table, EffectPart, true)) {
    VTRefDataBaseExtension::SetVisible(*table, EffectPart, true);
    VTRefDataExtension::StartAnimation(*table, EffectPart, true, true);
  }
}

void VTQGeneralSkillItem::OnClickItem() {
  const Ptr<VTQ_GeneralSkillResponse>& skill = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!skill || !table) return;
  // Prefers the name as it stands on the label and falls back to the record. The description is
  // that of the shown level, which can be ahead of the record during a press.
  const std::string* name = VTRefDataExtension::GetText(*table, NameLabel);
  resources::DialogMgr::Instance()->OpenSubView({resources::OfficialMiniSkillTip::kComponentId,
                                                 name ? *name : skill->Skill_name().Str(),
                                                 DescriptionAt(skillLevel), skill->Skill_icon()});
}

void VTQGeneralSkillItem::OnClickUpgrade() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(EffectPart) &&
      !VTRefDataBaseExtension::GetVisible(*table, EffectPart, true)) {
    VTRefDataBaseExtension::SetVisible(*table, EffectPart, true);
    VTRefDataExtension::StartAnimation(*table, EffectPart, true, true);
  }
  OnClickActivity();
}

// Asks for a single level outside the prediction: money, `upgradeLevel` and `totalLevel` stay
// untouched, and the cell changes once a new record is bound.
void VTQGeneralSkillItem::OnClickActivity() {
  const Ptr<VTQ_GeneralSkillResponse>& skill = VTThriftData();
  if (!skill) return;
  net::RequestFactory::SendPlayerGetGeneralSkillRequest(
      1, mGeneral ? mGeneral->General_id() : skill->General_id(), skill->Skill_id(), 1);
}

void VTQGeneralSkillItem::ResetData() {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(EffectPart)) {
    VTRefDataBaseExtension::SetVisible(*table, EffectPart, false);
  }
}

void VTQGeneralSkillItem::_OnFunction(int keyEvent) {
  if (keyEvent == IconKey) OnClickItem();
}

void VTQGeneralSkillItem::_OnDestroy() {
  // A press cut short by the page closing still asks for the levels it has shown as bought.
  StopRepeater();
  OnHandleRelease(0);
  // Effects still playing are destroyed here instead of waiting for their timers, which are tied
  // to this cell.
  for (const Ref<engine::SceneObject>& effect : particles) {
    if (effect) effect->Scene().Destroy(effect);
  }
  particles.clear();
  VTRefThriftBehaviour::_OnDestroy();
}

void VTQGeneralSkillItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQGeneralSkillItem>([](engine::ComponentDescriber<VTQGeneralSkillItem>& d) {
    // The two repeater names lead to wrappers taking an `engine::Value`; the other names lead to
    // the methods of the same name.
    d.Method("OnHandleLongPress", &VTQGeneralSkillItem::OnRepeaterStep)
        .Method("OnHandleRelease", &VTQGeneralSkillItem::OnRepeaterRelease)
        .Method("OnClickItem", &VTQGeneralSkillItem::OnClickItem)
        .Method("OnClickUpgrade", &VTQGeneralSkillItem::OnClickUpgrade)
        .Method("OnClickActivity", &VTQGeneralSkillItem::OnClickActivity)
        .Method("ResetData", &VTQGeneralSkillItem::ResetData)
        .Method("OnPressRelease", &VTQGeneralSkillItem::OnPressRelease)
        .Method("StopClick", &VTQGeneralSkillItem::StopClick)
        .Method("UpgradeSkillFail", &VTQGeneralSkillItem::UpgradeSkillFail)
        .Method("ServerCallBack", &VTQGeneralSkillItem::ServerCallBack)
        .Method("FindMoney", &VTQGeneralSkillItem::FindMoney);
  });
}

}  // namespace vt::generals
