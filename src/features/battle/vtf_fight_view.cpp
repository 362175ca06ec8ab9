/*
 * Drives the on-screen layer of a running battle. On init it fills player cards, skill buttons and
 * switches from the fight report and from settings kept in the fight loader; button events then
 * write those settings back, change the time scale or go to the battle controller. Role labels and
 * floating numbers come from pooled prefabs and are finished in callbacks, so their state is
 * looked at again on arrival. Log lines run through a queue as a self-continuing chain in which
 * the next line starts once the last one has been made visible.
 */
#include "features/battle/vtf_fight_view.h"

#include "actors/vel_studio_time_scale.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "app/config/const_dict.h"
#include "app/paths/vt_l_const.h"
#include "base/format.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/battle/battle_ids.h"
#include "features/battle/i_fight_loader.h"
#include "features/battle/vtf_battle_field_controller.h"
#include "features/battle/vtf_blood_ui.h"
#include "features/battle/vtf_player_ui.h"
#include "features/battle/vtf_role_ui.h"
#include "features/battle/vtf_skill_animation_ui.h"
#include "features/battle/vtf_skill_ui.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_follow_target.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::battle {
namespace {

using X = ui::VTRefDataExtension;
using B = core::VTRefDataBaseExtension;

constexpr int kRoundText = 10801;
constexpr int kSoldierToggleLevelKey = 10808;
constexpr int kSoldierToggleLevelDefault = 999;
constexpr int kSkipDelayKey = 10819;
constexpr float kShortGridCell = 85;
constexpr float kTallGridCell = 120;
constexpr float kLogStepSeconds = 0.25f;
constexpr float kLogScrollSeconds = 0.1f;
constexpr float kLogScrollStep = 0.05f;
constexpr int kLockedAutoSkill = 2;
constexpr int kPlayerLevelAttribute = 3;
// The point over a role's head where its name label and hints hang.
constexpr int kLabelPoint = 30002;

// The result can be null, so callers test it before use. It is looked up for each use and not kept
// in the view.
Ptr<IFightLoader> Loader() {
  return core::VTServices::Find<IFightLoader>();
}

bool IsReplayType(int8_t respType) {
  return respType == kReplayFight || respType == kReplayFightToo;
}

}  // namespace

// An unchanged value returns early, so the label is not formatted again for the same round. The
// number is stored even when there is no reference table to show it in.
void VTFightView::SetRound(int value) {
  if (value == round_) return;
  round_ = value;
  if (auto table = RefData()) {
    X::SetText(*table, RoundLabel, Format(app::ConstDict::Instance()->Get(kRoundText), value));
  }
}

Ref<engine::Transform> VTFightView::hudRoot() {
  auto table = RefData();
  return table ? Ref<engine::Transform>(table->GetEngineElementTransform(RoleLayer)) : nullptr;
}

void VTFightView::TweenVisible(bool visible, bool immediate) {
  auto table = RefData();
  if (!table) return;
  int group = visible ? ShowGroup : HideGroup;
  if (immediate) {
    X::StopAnimation(*table, group);
  } else {
    X::StartAnimation(*table, group);
  }
}

void VTFightView::SetLogVisible(bool visible) {
  if (auto table = RefData()) B::SetVisible(*table, LogPanel, visible);
}

void VTFightView::HideWaitTip() {
  if (auto table = RefData()) B::SetVisible(*table, WaitTip, false);
}

// Needs both the reference table and the report. A missing loader is tolerated: the switches that
// mirror its settings are then left as the prefab has them.
void VTFightView::_OnInit() {
  auto table = RefData();
  const Ptr<messages::RpgFightResponse>& report = VTThriftData();
  if (!table || !report) return;
  auto loader = Loader();
  if (auto card = table->GetEngineElement<VTFPlayerUI>(AttackerCard)) {
    card->SetVTThriftData(report->AttackerData());
  }
  if (auto card = table->GetEngineElement<VTFPlayerUI>(DefenderCard)) {
    card->SetVTThriftData(report->TargetData());
  }
  // The skill list is an optional field of the report; when it is not set, the buttons stay
  // untouched and skills gets no entries from here.
  if (report->__isset.skillDataList) {
    X::UpdateListRef<VTFSkillUI, Ptr<messages::SkillData>>(
        *table, SkillList, SkillButtonChild, skills, report->SkillDataList(),
        [](VTFSkillUI& button, const Ptr<messages::SkillData>& data) {
          button.SetVTThriftData(data);
        });
    X::Reposition(*table, SkillList);
  }
  // Auto skill is forced on for a report value of 2 and for both replay types. The toggle then
  // shows as on but disabled, and the player's stored preference is not read. This has to come
  // after the skill list is filled, because the loop below locks the buttons held in skills.
  bool locked = report->Auto_use_skill() == kLockedAutoSkill || IsReplayType(report->RespType());
  if (locked) {
    B::SetVisible(*table, AutoLockedMark, true);
    X::SetToggleValue(*table, AutoSkillToggle, true, false);
    X::SetButtonState(*table, AutoSkillToggle, ui::VTUITriggerState::ShowButDisable);
    for (const auto& button : skills) {
      if (button) button->SetIsLocked(true);
    }
  } else if (loader) {
    X::SetToggleValue(*table, AutoSkillToggle, loader->UserAutoUseSkill(), false);
  }
  if (loader) {
    X::SetToggleValue(*table, FasterToggle, loader->IsFaster(), false);
    // Applies the stored speed at the start, so the fight does not wait for a press of the toggle
    // to run at the chosen factor.
    actors::VelStudioTimeScale::SetFactor(loader->GetFactor());
    X::SetToggleValue(*table, LogToggle, loader->IsShowFightLog(), false);
    B::SetVisible(*table, LogPanel, loader->IsShowFightLog());
    X::SetToggleValue(*table, CloseUpToggle, loader->IsCloseSkillUIAnimation(), false);
  }
  int level = state::PlayerMgr::Instance()->GetAttributeI32(
      static_cast<state::PlayerAttribute>(kPlayerLevelAttribute));
  // The soldier switch appears from a configured level, with 999 as the fallback. With a threshold
  // of 30, a level 29 player does not see it and a level 30 player does.
  bool soldierSwitch = level >= app::ConstDict::Instance()->GetI32(kSoldierToggleLevelKey,
                                                                   kSoldierToggleLevelDefault);
  B::SetVisible(*table, SoldierToggle, soldierSwitch);
  // The extra switch needs room: rows are 85 high with it and 120 without. The height must be set
  // before the grid is repositioned below, or the old spacing would be used.
  if (auto grid = table->GetEngineElement<ui::UIGrid>(SwitchGrid)) {
    grid->cellHeight = soldierSwitch ? kShortGridCell : kTallGridCell;
  }
  if (soldierSwitch && loader)
    X::SetToggleValue(*table, SoldierToggle, loader->IsHideSoldier(), false);
  X::Reposition(*table, SwitchGrid);
  if (report->RespType() == kNewFight || report->RespType() == kReplayFight) {
    B::SetVisible(*table, SkipButton, false);
    // The configured delay is in milliseconds. Casting before the division keeps the fraction:
    // 2500 gives 2.5 seconds, where integer division would give 2.
    float delay = static_cast<float>(app::ConstDict::Instance()->GetI32(kSkipDelayKey, 0)) / 1000;
    StartCoroutineWaitForSeconds(delay, [this] {
      // The table is fetched again because it may be gone by the time the delay has passed.
      if (auto table = RefData()) B::SetVisible(*table, SkipButton, true);
    });
  }
}

void VTFightView::_OnFunction(int keyEvent) {
  auto table = RefData();
  auto loader = Loader();
  if (!table) return;
  switch (keyEvent) {
    case SkipKey: return Skip();
    case PauseKey:
      // Pausing freezes time separately from the speed factor, so resuming does not have to set
      // the factor again.
      actors::VelStudioTimeScale::SetFrozen(true);
      B::SetVisible(*table, PauseOverlay, true);
      return;
    case ResumeKey:
      actors::VelStudioTimeScale::SetFrozen(false);
      B::SetVisible(*table, PauseOverlay, false);
      return;
    case AutoSkillKey:
      if (loader && table->Exist(AutoSkillToggle)) {
        loader->SetUserAutoUseSkill(X::GetToggleValue(*table, AutoSkillToggle));
      }
      return;
    case FasterKey:
      if (!loader) return;
      // The toggle is stored first and the factor read back afterwards, so the time scale follows
      // the setting just made.
      loader->SetIsFaster(X::GetToggleValue(*table, FasterToggle));
      actors::VelStudioTimeScale::SetFactor(loader->GetFactor());
      return;
    case LogKey:
      if (!loader) return;
      loader->SetIsShowFightLog(X::GetToggleValue(*table, LogToggle));
      SetLogVisible(loader->IsShowFightLog());
      return;
    case ExitKey:
      if (auto controller = loader ? loader->Controller() : nullptr) controller->OnExit();
      return;
    case CloseUpKey:
      if (loader) loader->SetIsCloseSkillUIAnimation(X::GetToggleValue(*table, CloseUpToggle));
      return;
    case SoldierKey:
      if (loader) loader->SetIsHideSoldier(X::GetToggleValue(*table, SoldierToggle));
      return;
    default: break;
  }
}

void VTFightView::Skip() {
  auto loader = Loader();
  auto controller = loader ? loader->Controller() : nullptr;
  // Without a controller, or once the result is showing, a press does nothing, so the result is
  // not called up twice.
  if (!controller || controller->IsShowFightResult()) return;
  auto table = RefData();
  B::SetVisible(*table, RoleLayer, false);
  for (int id : kHiddenOnSkip) B::SetVisible(*table, id, false);
  loader->HideALL();
  const Ptr<messages::RpgFightResponse>& report = VTThriftData();
  // A live fight whose report is not marked as the last action has to wait: the tip is shown and
  // the controller told to skip. A missing report counts the same way. A replay, or a live fight
  // with the last action already in, goes straight to the result.
  bool serverHolds = !loader->IsReplay() && !(report && report->Last_action());
  if (serverHolds) {
    B::SetVisible(*table, WaitTip, true);
    X::StartAnimation(*table, WaitTip, true, true);
    controller->OnSkip();
    return;
  }
  controller->CallFightResult(true, true);
}

// The battle log. ---------------------------------------------------------------------------

void VTFightView::AddLog(const List<protocol::String>& lines) {
  // Lines that come while the log is switched off are dropped, not kept for later.
  auto loader = Loader();
  if (!loader || !loader->IsShowFightLog() || !lines) return;
  for (const auto& line : lines) cacheLogs_.push_back(line.Str());
  // Starts the chain only when it is idle. While one is running it will reach the new lines
  // itself; a second chain would add labels out of step with the scrolling.
  if (!isAdding_) NextLog();
}

void VTFightView::NextLog() {
  if (cacheLogs_.empty()) {
    isAdding_ = false;
    return;
  }
  // The line leaves the queue before its label is made, because MakeLogLabel can call straight
  // back into NextLog and would otherwise meet the same line again.
  std::string line = std::move(cacheLogs_.front());
  cacheLogs_.pop_front();
  isAdding_ = true;
  MakeLogLabel(line);
}

void VTFightView::MakeLogLabel(const std::string& line) {
  auto table = RefData();
  Ref<ui::UILabel> label =
      table ? B::Instantiate<ui::UILabel>(*table, LogTable, LogLabelChild) : nullptr;
  int serial = labelIndex_++;
  // A line whose label cannot be created is given up and the chain moves on, so isAdding_ does not
  // stay set and block later lines.
  if (!label) return NextLog();
  label->SetText(line);
  label->Object().SetName(Format(LabelNameTemplate, serial));
  fightLogs_.push_back(label);
  int count = static_cast<int>(fightLogs_.size());
  if (count > kMaxLogLabels) {
    if (Ref<ui::UILabel> old = fightLogs_[static_cast<std::size_t>(count - kMaxLogLabels)]) {
      old->SetText("");
      old->SetOverflowMethod(ui::UILabel::Overflow::ShrinkContent);
    }
  }
  // The table is laid out before scrolling, since the visibility test depends on where the new
  // label ends up.
  X::Reposition(*table, LogTable, false);
  ScrollToLog(label);
}

void VTFightView::ScrollToLog(const Ref<ui::UILabel>& label) {
  auto table = RefData();
  Ref<ui::UIScrollView> scroll =
      table ? table->GetEngineElement<ui::UIScrollView>(LogScroll) : nullptr;
  // A missing scroll view, label or panel counts as visible, which ends the scrolling and lets the
  // chain continue.
  auto inside = [scroll, label] {
    return !scroll || !label || !scroll->panel() || scroll->panel()->IsVisibleAll(*label);
  };
  if (inside()) {
    StartCoroutineWaitForSeconds(kLogStepSeconds, [this] { NextLog(); });
    return;
  }
  // Moves the list 0.05 every 0.1 seconds until the label is fully visible, then takes the next
  // line. A label that needs 0.2 of movement takes about four steps.
  StartCoroutineRepeatWaitForSeconds(
      kLogStepSeconds, kLogScrollSeconds,
      [scroll] {
        if (scroll) scroll->MoveAbsolute(glm::vec3(0, kLogScrollStep, 0));
      },
      inside, [this] { NextLog(); });
}

// Labels and numbers. ---------------------------------------------------------------------------

void VTFightView::CreateRoleUI(const Ref<actors::VTFAIRole>& role,
                               const Ref<engine::Camera>& gameCamera) {
  auto table = RefData();
  Ref<actors::VTFAIData> data = role ? role->Data() : nullptr;
  // A role that already has a listener has its label, so no second one is requested.
  if (!table || !data || data->UIListener()) return;
  // Generals use the base prefab id and other roles the one after it.
  int prefab = kGeneralLabelPrefab + (data->IsGeneral ? 0 : 1);
  Ref<engine::Transform> point = role->GetSafePosition(kLabelPoint, true);
  B::InstantiatePoolUnit<VTFRoleUI>(
      *table, RoleLayer, prefab, static_cast<int>(app::VTLResType::PrefabUIComponent),
      Bind(this, [this, role, point, gameCamera](Ref<VTFRoleUI> label) {
        Ref<actors::VTFAIData> data = role ? role->Data() : nullptr;
        if (!label || !data) return;
        // Two requests can overlap, as the listener is set only when a label arrives. The later
        // arrival finds it taken and goes back to the pool.
        if (data->UIListener()) return label->PoolPush();
        if (auto follow = label->Object().GetComponent<ui::UIFollowTarget>()) {
          follow->target = point;
          follow->gameCamera = gameCamera;
          follow->uiCamera = Ref<engine::Camera>(GetCam());
          follow->SetVisible(false);
        }
        label->SetTarget(point);
        label->SetVTThriftData(data->Response());
        label->SetRole(role);
        label->SetVisible2(true);
        // The bars show once the fight has begun; a label that arrives after its first action
        // (its load outlasted the walk in) shows them at once, or it would keep them hidden.
        auto loader = Loader();
        Ref<VTFBattleFieldController> field = loader ? loader->Controller() : nullptr;
        label->SetVisible(field && field->LabelBarsShown());
        // Registered last, so the role data gets a label that already has its target, data and
        // visibility.
        data->SetUIListener(Ref<actors::VTFRoleUIListener>(&*label));
      }));
}

void VTFightView::CreateBloodUI(const Ref<engine::Transform>& target, int64_t val, int valType,
                                const std::string& text, const OnLabel& onCreate,
                                const OnLabel& onFinish) {
  auto table = RefData();
  if (!table) return;
  auto loader = Loader();
  Ref<engine::Camera> gameCamera;
  // Without a controller the camera stays null and the number is still created.
  if (auto controller = loader ? loader->Controller() : nullptr) gameCamera = controller->mCamera;
  B::InstantiatePoolUnit<VTFBloodUI>(
      *table, RoleLayer, kBloodPrefabBase + valType,
      static_cast<int>(app::VTLResType::PrefabUIComponent),
      Bind(this, [this, target, val, text, onCreate, onFinish, gameCamera](Ref<VTFBloodUI> number) {
        if (!number) return;
        if (auto follow = number->Object().GetComponent<ui::UIFollowTarget>()) {
          follow->target = target;
          follow->gameCamera = gameCamera;
          follow->uiCamera = Ref<engine::Camera>(GetCam());
        }
        // The number is filled before onCreate runs, so that hook receives a label with its value
        // and text in place. onFinish is handed to the label itself.
        number->SetData(val, text, onFinish, 0);
        if (onCreate) onCreate(Ref<actors::IBloodLabel>(&*number));
      }));
}

void VTFightView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTFightView>(ui::DescribeScreen<VTFightView>);
}

}  // namespace vt::battle
