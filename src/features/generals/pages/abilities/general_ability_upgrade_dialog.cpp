/*
 * Raises the shown level on the client while the button is held and sends the gain to the server
 * on release. _OnInit loads the levels, costs and money; a press refreshes them, each repeater
 * step consumes one cost, and the release sends the difference between the shown and the last
 * reported level. The shown level, the front of costList and coins must move together, since each
 * step pays the front cost for the level it leaves. limitTip holds the reason for a stop and
 * blocks further steps until the next press clears it.
 */
#include "features/generals/pages/abilities/general_ability_upgrade_dialog.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/managers/skill_desc_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/generals/pages/abilities/general_ability_item.h"
#include "features/generals/pages/skill_rules.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "protocol/item/resource.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "state/player_mgr.h"
#include "state/vt_general_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_long_press_handler.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/costs/cost_row_loader.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/controls/event_delegate.h"

namespace vt::generals {
namespace {

using core::VTRefDataBaseExtension;
using messages::GeneralAttribute;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

constexpr int8_t kRaise = 1;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

}  // namespace

void GeneralAbilityUpgradeDialog::_OnStart() {
  VTSceneViewer::_OnStart();
  WireButton();
}

// The button's press and release reach its repeater, whose steps and release reach the screen.
void GeneralAbilityUpgradeDialog::WireButton() {
  Ref<core::IVTRefData> table = RefData();
  // A repeater that is already set means the button is wired; adding the triggers twice would run
  // each press twice.
  if (repeater || !table || !table->Exist(UpgradeButton)) return;
  Ref<ui::VTUIEventTrigger> button = table->GetEngineElement<ui::VTUIEventTrigger>(UpgradeButton);
  repeater = table->GetEngineElement<ui::VTUIEventLongPressHandler>(UpgradeButton);
  if (!button || !repeater) return;
  button->lockSelf = false;
  using Type = ui::VTUIEventTrigger::EventType;
  auto entry = [](Type type, ui::EventDelegate::Callback call) {
    ui::VTUIEventTrigger::EventTrigger trigger;
    trigger.type = type;
    trigger.delegates.Add(MakePtr<ui::EventDelegate>(std::move(call)));
    return trigger;
  };
  button->triggers.push_back(entry(Type::OnPress, Bind(this, [this] {
                                     // The refresh must come before the repeater starts, or a tip
                                     // left from the last press would stop the very first step.
                                     OnPressStarted();
                                     if (repeater) repeater->OnHandlePress();
                                   })));
  button->triggers.push_back(entry(Type::OnRelease, Bind(this, [this] {
                                     if (repeater && repeater->Activated()) repeater->Stop();
                                   })));
  Ref<engine::Component> self(this);
  // These names must match the ones registered in Describe, where they lead to the small adapters
  // that unpack the value into an int.
  repeater->longPressEvents.Add(MakePtr<ui::EventDelegate>(self, "OnHandleLongPress"));
  repeater->releaseEvents.Add(MakePtr<ui::EventDelegate>(self, "OnHandleRelease"));
}

void GeneralAbilityUpgradeDialog::_OnInit() {
  // Cleared before the checks, so that a screen without a record keeps no costs from an earlier
  // one.
  costList.clear();
  const Ptr<messages::VTQ_GeneralSkillResponse>& skill = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!skill || !table) return;
  abilityId = skill->Skill_id();
  // Both levels start equal, so a release without a successful step has nothing to report.
  abilityLv = abilityOriginLv = skill->Skill_level();
  generalId = skill->General_id();
  Ptr<messages::VTQ_GeneralResponse> general;
  if (Ptr<state::VTGeneralItem> stored = state::GeneralMgr::Instance()->Get(*generalId)) {
    general = stored->Data();
  }
  generalLv = GeneralAttributeOf(general, GeneralAttribute::level);
  generalStarLv = GeneralAttributeOf(general, GeneralAttribute::star_lvl);
  const bool active = skill->IsActivation();
  Ptr<app::SkillDescManager> descs = app::SkillDescManager::Instance();
  // The text comes from the local table for this level and star; the record's own description
  // stands in when the table has none.
  std::string desc = descs->GetDesc(*abilityId, *abilityLv, *generalStarLv).Str();
  if (desc.empty()) desc = skill->Desc().Str();
  VTRefDataExtension::SetText(*table, NameLabel, skill->Skill_name().Str());
  VTRefDataExtension::SetText(*table, DescLabel, desc);
  for (int label : {NameLabel, DescLabel}) {
    VTRefDataExtension::SetColor(*table, label,
                                 active ? VTRefDataExtension::GetDefaultColor(*table, label)
                                        : ui::components::kDimmedOnParchment);
  }
  VTRefDataExtension::SetText(*table, LevelLabel, std::to_string(*abilityLv));
  VTRefDataExtension::SetTexture(*table, IconTexture, skill->Skill_icon());
  VTRefDataExtension::SetTextureGray(*table, IconTexture, !active);
  VTRefDataExtension::SetText(
      *table, TypeLabel,
      app::ConstDict::Instance()->GetStringDictValue(kSkillTypeNames, skill->Skill_type()).Str());
  VTRefDataBaseExtension::SetVisible(*table, UpgradeButton, active);
  VTRefDataExtension::SetText(*table, MaxLevelLabel, "");
  costRecords = skill->UpgradeResource();
  // coins is the amount the steps spend from, and seenMoney remembers the reading it came from, so
  // that a later press can tell whether the player's money has changed.
  coins = seenMoney = PlayerMoney();
  // Needs the ability's id and both levels, so it runs after they are set.
  FillCostList();
  if (active) {
    // An ability at level 9 under a general at level 10 goes on to the cost check; at level 10 the
    // button turns grey and the tip names the general's level.
    if (*abilityLv < *generalLv) {
      // An active ability without a cost list is taken to be at its highest level: the button
      // gives way to the text.
      if (costRecords) {
        std::string shortOf;
        const bool owned = ui::ItemCellView::CheckSelfResources(
            costRecords, [&shortOf](const std::string& message, auto&&...) { shortOf = message; });
        // The check reports what is lacking through its callback, and the tip is replaced only if
        // it gave a message.
        if (!shortOf.empty()) limitTip = shortOf;
        VTRefDataExtension::SetButtonState(
            *table, UpgradeButton,
            owned ? VTUITriggerState::Normal : VTUITriggerState::GrayButEnable);
      } else {
        VTRefDataBaseExtension::SetVisible(*table, UpgradeButton, false);
        VTRefDataExtension::SetText(*table, MaxLevelLabel, Text(kMaxLevelText));
      }
    } else {
      VTRefDataExtension::SetButtonState(*table, UpgradeButton, VTUITriggerState::GrayButEnable);
      limitTip = Text(kPastGeneralLevelText);
    }
  }
  BuildCosts();
}

// On the first call there is no control yet, so it starts the load; the load's callback scales the
// cells and calls this again, which then takes the first branch. Later calls just refill the
// control, or hide it for an inactive ability.
void GeneralAbilityUpgradeDialog::BuildCosts() {
  const bool active = VTThriftData() && VTThriftData()->IsActivation();
  if (control) {
    control->Object().SetActive(active);
    if (active) control->Build(costRecords);
    return;
  }
  ui::LoadCostRow(*this, &GeneralAbilityUpgradeDialog::control,
                  &GeneralAbilityUpgradeDialog::loadingCosts, CostMount,
                  [](GeneralAbilityUpgradeDialog& dialog, ui::ConsumablePrefabControl& list) {
                    list.StyleItemScale(kCostCellScale);
                    dialog.BuildCosts();
                  });
}

// Every level from the shown one up to the general's, free ones too, so that a step always takes
// its own level's cost.
void GeneralAbilityUpgradeDialog::FillCostList() {
  // For an ability at level 8 and a general at 11 the list holds the costs of levels 8, 9 and 10,
  // three steps in all. At equal levels it stays empty, which a step reads as the general's level
  // being reached.
  costList.clear();
  if (!abilityId || !abilityLv || !generalLv) return;
  Ptr<app::SkillDescManager> descs = app::SkillDescManager::Instance();
  // A level out of any real range (a broken record) asks for no more than the cap.
  const int64_t from = std::max<int64_t>(*abilityLv, 0);
  // The sum is made in 64 bits, so a huge level cannot overflow it; from level 5 with a general at
  // 5000, the list ends before level 1005.
  const int64_t to = std::min<int64_t>(*generalLv, from + kMaxLevelSteps);
  for (int64_t level = from; level < to; ++level) {
    // A negative cost counts as free, since subtracting it in a step would add to coins.
    costList.push_back(std::max(
        0, descs->GetCost(*abilityId, static_cast<int32_t>(level), generalStarLv.value_or(0))));
  }
}

int64_t GeneralAbilityUpgradeDialog::PlayerMoney() {
  return state::PlayerMgr::Instance()->GetAttributeI64(messages::PlayerAttribute::money);
}

// A new press is judged afresh: what stopped the last one (money, the general's level) is looked
// at again by its steps. The money is the server's again once the server has told a new amount;
// until then the screen's own copy holds what the levels raised so far have cost.
void GeneralAbilityUpgradeDialog::OnPressStarted() {
  limitTip.clear();
  // Rebuilt from the level now shown, which also restores the list after a shortage of money
  // emptied it.
  FillCostList();
  // If 1000 was read and 300 spent here, coins stays at 700 while the reading is still 1000; once
  // it reads 690, both values become 690.
  if (const int64_t money = PlayerMoney(); money != seenMoney) coins = seenMoney = money;
}

void GeneralAbilityUpgradeDialog::OnHandleLongPress(int num) {
  (void)num;  // each step raises one level
  Ref<core::IVTRefData> table = RefData();
  if (!table || !abilityId || !abilityLv || !generalStarLv) return;
  // With a reason already set, a further step only stops again and raises nothing.
  if (!limitTip.empty()) return StopLongPress();
  // An empty list means that no level is left below the general's.
  if (costList.empty()) {
    limitTip = Text(kPastGeneralLevelText);
    return StopLongPress();
  }
  const int32_t cost = costList.front();
  costList.pop_front();
  if (coins < cost) {
    // Dropping the remaining costs ends this press's run; the first cost record supplies the name
    // for the hint.
    costList.clear();
    const std::string name = costRecords && !costRecords.Empty() && costRecords[0]
                                 ? costRecords[0]->Resource().Str()
                                 : "";
    limitTip = SafeFormat(Text(kShortOfCostText), name);
    return StopLongPress();
  }
  coins -= cost;
  *abilityLv += 1;
  Ptr<app::SkillDescManager> descs = app::SkillDescManager::Instance();
  const std::string desc = descs->GetDesc(*abilityId, *abilityLv, *generalStarLv).Str();
  // An empty description means the end of the table only when the table knows the ability. For an
  // unknown ability the new level stands and the old text stays on screen.
  if (desc.empty() && descs->GetItem(*abilityId)) {
    // The table ends below this level: the level is not raised, and nor is its cost spent.
    *abilityLv -= 1;
    coins += cost;
    // The tip must be set before StopLongPress, which shows it as the hint.
    limitTip = Text(kMaxLevelText);
    StopLongPress();
    VTRefDataBaseExtension::SetVisible(*table, UpgradeButton, false);
    VTRefDataExtension::SetText(*table, MaxLevelLabel, Text(kMaxLevelText));
    if (control) control->Object().SetActive(false);
    return;
  }
  if (!desc.empty()) VTRefDataExtension::SetText(*table, DescLabel, desc);
  if (bindItem_) bindItem_->ChangerAbilityLv(*abilityLv);
  VTRefDataExtension::SetText(*table, LevelLabel, std::to_string(*abilityLv));
  if (costRecords && !costRecords.Empty() && costRecords[0]) {
    // Shows the price of the following step: after a raise from 8 to 9 this is the cost at level
    // 9, the same one now at the front of costList.
    costRecords[0]->SetNum(descs->GetCost(*abilityId, *abilityLv, *generalStarLv));
    if (control) control->Build(costRecords);
  }
}

// Ends the run early for whatever reason limitTip holds: stops a running repeater, greys the
// button and shows the hint. The button's own release handler makes the same Activated check
// before stopping.
void GeneralAbilityUpgradeDialog::StopLongPress() {
  if (repeater && repeater->Activated()) repeater->Stop();
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetButtonState(*table, UpgradeButton, VTUITriggerState::GrayButEnable);
  }
  if (!limitTip.empty()) resources::DialogMgr::Instance()->AddHint(limitTip, 0, 0, true, 2, 0);
}

void GeneralAbilityUpgradeDialog::OnHandleRelease(int totalNum) {
  (void)totalNum;  // the screen counts the levels it raised
  if (!abilityLv || !abilityOriginLv || !generalId || !abilityId) return;
  // If 5 was last reported and 8 is shown, the request asks for 3 levels.
  const int32_t levels = *abilityLv - *abilityOriginLv;
  if (levels < 1) return;
  net::RequestFactory::SendPlayerGetGeneralSkillRequest(kRaise, *generalId, *abilityId, levels);
  // Moved up as soon as the request is sent, so a second release without new steps gives 0 and
  // sends nothing.
  abilityOriginLv = abilityLv;
}

void GeneralAbilityUpgradeDialog::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralAbilityUpgradeDialog>(
      [](engine::ComponentDescriber<GeneralAbilityUpgradeDialog>& d) {
        ui::DescribeScreen<GeneralAbilityUpgradeDialog>(d);
        // WireButton refers to these methods by name, so renaming one here means changing the
        // string there too.
        d.Method("OnHandleLongPress", &GeneralAbilityUpgradeDialog::OnRepeaterStep)
            .Method("OnHandleRelease", &GeneralAbilityUpgradeDialog::OnRepeaterRelease);
      });
}

}  // namespace vt::generals
