// The controller's processing of the server's actions and its next-action cycle.
#include <unordered_set>

#include "actors/vtf_action_event.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "actors/vtf_battle_position.h"
#include "actors/vtf_buffer_object.h"
#include "app/config/const_dict.h"
#include "core/extensions/scene_extensions.h"
#include "core/logging/x_logger.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/battle/battle_ids.h"
#include "features/battle/vtf_action_mgr.h"
#include "features/battle/vtf_battle_field_controller.h"
#include "features/battle/vtf_fight_view.h"
#include "features/battle/vtf_role_ui.h"
#include "features/battle/vtf_skill_ui.h"
#include "protocol/combat/battle_action.h"
#include "protocol/combat/battle_report.h"
#include "protocol/combat/fight_unit.h"

namespace vt::battle {
namespace {

using actors::VTFAIRole;
using messages::FightActionResponse;
using RoleRef = Ref<VTFAIRole>;

// The configured value is in milliseconds; hideOtherRoles divides it by 1000.
constexpr int kHideOthersMsKey = 10824;
constexpr float kStopDistance = 0.5f;
constexpr int kHitMarkPoint = 30002;
constexpr int kAttackerEffectHint = 5;
constexpr int kAttackerEffectHintBase = 300;

// Skills of types 1 and 2 get the HUD's skill animation before they play, and the uninvolved roles
// and the scenery are hidden while they do.
bool IsAnnouncedSkill(int8_t skillType) {
  return skillType == 1 || skillType == 2;
}

// Every hit entry of an action's targets, in order.
template <class F>
void ForEachHitOf(const Ptr<FightActionResponse>& action, F f) {
  for (const auto& target : action->AttackTargetList()) {
    if (!target) continue;
    for (const auto& hit : target->HarmTargetList()) {
      if (hit) f(hit);
    }
  }
}

// The goal's height is replaced by the role's own, so the role turns about the vertical and does
// not tilt towards a higher or lower point.
void FaceFlat(const RoleRef& role, const Ref<engine::Transform>& goal) {
  if (!role || !goal) return;
  glm::dvec3 at = goal->Position();
  at.y = role->GetTransform().Position().y;
  role->LookAt(at);
}

}  // namespace

// The action is stored before the guide is asked, because HandleAction takes no argument and may
// run much later, when the guide lets go. A null action has no id to ask the guide about and goes
// straight on.
void VTFBattleFieldController::ProcessFightAction(const Ptr<FightActionResponse>& action) {
  currentAction = action;
  if (!action) return HandleAction();
  GuideStop(kActionGuideCondition, action->Action_id(), [this] { HandleAction(); });
}

void VTFBattleFieldController::HandleAction() {
  auto loader = Loader();
  if (!loader) return;
  // No action means the report is used up: the battle ends if the loader has seen the last action,
  // otherwise more is requested from the server.
  Ptr<FightActionResponse> action = currentAction;
  if (!action) {
    if (loader->IsLastAction()) return CallFightResult(false, true);
    return loader->RequestLatestAction();
  }
  Ref<VTFightView> ui = loader->UI();
  if (loader->IsCloseSkillUIAnimation() || !IsAnnouncedSkill(action->Skill_type()) || !ui) {
    return ProcessAction(action);
  }
  // ProcessAction waits for the animation's callback here; nextAction_ stays set meanwhile, so a
  // role that becomes free during the animation cannot step the cycle a second time.
  ui->PlaySkillUIAnimation(action, Bind(this, [this, action] { ProcessAction(action); }));
}

void VTFBattleFieldController::ProcessAction(const Ptr<FightActionResponse>& action) {
  auto loader = Loader();
  if (!loader) return;
  // A new action starts with clean cycle flags. nextAction_ in particular was set by
  // CallNextAction and held through the guide stop and the skill animation; left set, it would
  // block each later step.
  moveToCell_ = false;
  nextAction_ = false;
  sendNextReq_ = false;
  // From the first processed action on, updateTeamCenter also works out the zoom, which it does in
  // this follow mode alone.
  followCamTeamId = FollowBothZoomed;
  Ref<VTFightView> ui = loader->UI();
  if (action->__isset.round && action->Round() != round) {
    round = action->Round();
    if (ui) ui->SetRound(round);
  }
  if (action->__isset.fight_log_list && ui) ui->AddLog(action->Fight_log_list());
  // The MP goes to the label of the side's player role; a side without that role or its label is
  // passed over.
  auto showMp = [&](bool attacker, int32_t mp) {
    if (Ref<VTFRoleUI> label = RoleLabel(loader->GetPlayerRole(attacker))) label->UpdateMP(mp);
  };
  if (action->__isset.attacker_mp) showMp(true, action->Attacker_mp());
  if (action->__isset.target_mp) showMp(false, action->Target_mp());
  // Each branch has to keep the cycle alive, either by calling CallNextAction itself or by
  // starting a role whose return to free calls it through OnRoleFree.
  switch (action->OpType()) {
    case kOpEnter: return EnterAction(action);
    case kOpExit: return ExitAction(action);
    case kOpBuffEffect: return BufferAction(action);
    case kOpRevive: return ReviveAction(action);
    default: return normalFightAction(action);
  }
}

void VTFBattleFieldController::EnterAction(const Ptr<FightActionResponse>& action) {
  auto loader = Loader();
  auto attackers = action->__isset.attackers ? action->Attackers() : nullptr;
  auto targets = action->__isset.targets ? action->Targets() : nullptr;
  // The count is complete before the first role is created, since a creation may report back at
  // once. With 2 attackers and 1 target it starts at 3, and the third callback brings it to 0 and
  // goes on. While it is 1 or more, CallNextAction returns without doing anything.
  enterRoleSize = (attackers ? attackers.Count() : 0) + (targets ? targets.Count() : 0);
  if (enterRoleSize == 0) return CallNextAction(false);
  auto onCreated = [this] {
    if (--enterRoleSize > 0) return;
    if (auto loader = Loader()) {
      loader->ProcessAllRoles([this](const RoleRef& role) { SetLabelParts(role, true, true); });
    }
    CallNextAction(false);
  };
  auto create = [&](const Map<int32_t, Ptr<messages::FightFriendDataResponse>>& side, int team) {
    if (!side) return;
    for (const auto& [grid, data] : side) {
      loader->CreateRole(data, team, grid, [created = Bind(this, onCreated)] { created(); });
    }
  };
  create(attackers, kAttackerTeam);
  create(targets, kDefenderTeam);
}

// The map keys are the ids of the leaving roles. Each one gets its team's start position for its
// grid as its goal and is turned towards it; the move itself is not started here, and the cycle
// goes on without waiting.
void VTFBattleFieldController::ExitAction(const Ptr<FightActionResponse>& action) {
  auto loader = Loader();
  auto leave = [&](const Map<int32_t, int32_t>& ids, int team) {
    if (!ids) return;
    for (const auto& [roleId, unused] : ids) {
      (void)unused;
      RoleRef role = loader->GetRole(roleId);
      if (!role || !role->Data()) continue;
      Ref<engine::Transform> start =
          actors::VTFBattlePosition::GetStartPosition(team, role->Grid());
      role->Data()->moveToPosition = start;
      FaceFlat(role, start);
    }
  };
  if (action->__isset.attackerObjectIDMap) leave(action->AttackerObjectIDMap(), kAttackerTeam);
  if (action->__isset.targetObjectIDMap) leave(action->TargetObjectIDMap(), kDefenderTeam);
  CallNextAction(false);
}

// Harm and buffs are applied directly, with no attacker motion to wait for, so the next step can
// be asked for as soon as the loop ends.
void VTFBattleFieldController::BufferAction(const Ptr<FightActionResponse>& action) {
  auto loader = Loader();
  ForEachHitOf(action, [&](const Ptr<messages::HarmTargetResponse>& hit) {
    RoleRef role = loader->GetRole(hit->TargetObjectID());
    if (!role) return;
    role->Harm(*hit, false);
    role->buffers.HandleBuffer(Ref<actors::VTFRoleHost>(&*role), hit->BufferList(),
                               actors::VTFBufferType::Normal, role->Data());
  });
  CallNextAction(false);
}

void VTFBattleFieldController::ReviveAction(const Ptr<FightActionResponse>& action) {
  auto loader = Loader();
  // Roles are brought back before the action plays, so that it finds them reborn. A hit marked
  // dead leaves its role as it is.
  ForEachHitOf(action, [&](const Ptr<messages::HarmTargetResponse>& hit) {
    if (hit->Dead()) return;
    if (RoleRef role = loader->GetRole(hit->TargetObjectID())) role->Reborn();
  });
  normalFightAction(action);
}

void VTFBattleFieldController::normalFightAction(const Ptr<FightActionResponse>& action) {
  auto loader = Loader();
  bool announced = IsAnnouncedSkill(action->Skill_type());
  // Hiding comes before the attacker is looked up; the timer started there shows everybody again
  // even if the action turns out not to play.
  if (announced) hideOtherRoles(action);
  RoleRef attacker = loader->GetRole(action->AttackerObjectID());
  // An attacker not on the field plays nothing; the cycle goes on without waiting for a role.
  if (!attacker) return CallNextAction(false);
  if (Ref<actors::VTFAIData> data = attacker->Data()) data->SetDander(action->AttackerDander());
  if (announced && attacker->TeamId() == kAttackerTeam) {
    if (Ref<VTFightView> ui = loader->UI()) {
      if (Ref<VTFSkillUI> button = ui->GetSkillButton(action->AttackerObjectID())) {
        button->SetTagBuffer(false);
      }
    }
  }
  // The callback runs when the motion stops, by which time the role may be gone, hence the test.
  // It drops the links that preCallBusy made and puts the attacker back to idle.
  bool started = doFightAction(action, attacker, [attacker] {
    if (!attacker) return;
    attacker->ClearLinkRoles();
    attacker->Idle();
  });
  // An action that cannot play leaves every role free: the cycle goes on at the next report.
  if (!started) CallNextAction(false);
}

// Leaves visible the attacker, the targets and whoever a hit names, which may be a role that is
// not itself a target. The rest go to the hidden layer together with the scenery.
void VTFBattleFieldController::hideOtherRoles(const Ptr<FightActionResponse>& action) {
  auto loader = Loader();
  std::unordered_set<int32_t> involved{action->AttackerObjectID()};
  for (const auto& target : action->AttackTargetList()) {
    if (target) involved.insert(target->TargetObjectID());
  }
  ForEachHitOf(action, [&](const Ptr<messages::HarmTargetResponse>& hit) {
    involved.insert(hit->TargetObjectID());
  });
  // Without an ignoreRoot the hidden layer equals the field's own, so models and scenery stay
  // visible and only buffs and label bodies are switched off.
  int hiddenLayer = ignoreRoot ? ignoreRoot->Object().Layer() : Object().Layer();
  if (sceneRoot) core::SceneObjectExtension::SetLayer(sceneRoot->Object(), hiddenLayer, true);
  loader->ProcessAllRoles([&](const RoleRef& role) {
    if (!role || !role->Data()) return;
    bool shown = involved.contains(role->Data()->InstanceId);
    core::SceneObjectExtension::SetLayer(role->Object(), shown ? Object().Layer() : hiddenLayer,
                                         true);
    role->buffers.SetBufferVisible(shown);
    if (Ref<VTFRoleUI> label = RoleLabel(role)) label->SetBodyVisible(shown);
  });
  // A configured 1500 gives 1.5 seconds. The time runs from here and does not depend on when the
  // skill ends; a missing value counts as 0.
  float seconds =
      static_cast<float>(app::ConstDict::Instance()->GetI32(kHideOthersMsKey, 0)) / 1000;
  StartCoroutineWaitForSeconds(seconds, [this] { showAllRoles(); });
}

void VTFBattleFieldController::showAllRoles() {
  auto loader = Loader();
  int layer = Object().Layer();
  // The scenery is restored before the loader is tested, so it comes back even when the battle's
  // loader is gone by the time the timer fires.
  if (sceneRoot) core::SceneObjectExtension::SetLayer(sceneRoot->Object(), layer, true);
  if (!loader) return;
  loader->ProcessAllRoles([&](const RoleRef& role) {
    if (!role) return;
    core::SceneObjectExtension::SetLayer(role->Object(), layer, true);
    role->buffers.SetBufferVisible(true);
    if (Ref<VTFRoleUI> label = RoleLabel(role)) label->SetBodyVisible(true);
  });
}

// Marks the roles about to be hit as busy before the attacker starts, so the free checks of the
// cycle count them from the beginning and not only when the blow lands.
void VTFBattleFieldController::preCallBusy(const Ptr<FightActionResponse>& action,
                                           const RoleRef& attacker) {
  auto loader = Loader();
  if (!loader) return;
  ForEachHitOf(action, [&](const Ptr<messages::HarmTargetResponse>& hit) {
    RoleRef target = loader->GetRole(hit->TargetObjectID());
    if (!target) return;
    attacker->AddLinkRole(target);
    target->SetIsFree(false);
  });
}

// False means nothing was started and onStop will not be called, so the caller has to go on by
// itself. Both failing checks come before any role is changed, which leaves no target marked busy
// after a false.
bool VTFBattleFieldController::doFightAction(const Ptr<FightActionResponse>& action,
                                             const RoleRef& attacker,
                                             std::function<void()> onStop) {
  if (action->SkillID() < 1) {
    core::XLogger::LogError("SkilId is zero");
    return false;
  }
  Ptr<actors::VTFAction> record = VTFActionMgr::GetItem(action->SkillID());
  if (!record) {
    core::XLogger::LogError("motion is empty");
    return false;
  }
  auto loader = Loader();
  // The pieces built from the record carry the server action they play.
  record->FightActionId = action->Action_id();
  Ref<actors::VTFAIData> data = attacker->Data();
  if (action->__isset.attackerDander && data) data->Dander = action->AttackerDander();
  auto targets = action->AttackTargetList();
  if (targets && !targets.Empty() && targets[0]) {
    if (RoleRef first = loader->GetRole(targets[0]->TargetObjectID())) {
      attacker->LookAt(first->GetTransform().Position());
    }
  }
  preCallBusy(action, attacker);
  // One entry per piece, in the order of the record. A null piece still adds a 1, because leaving
  // it out would shift the later entries: sums of 2, null and 3 give 2, 1, 3.
  std::vector<int> harmSums;
  for (const auto& piece : record->Items) harmSums.push_back(piece ? piece->HarmSum : 1);
  attacker->PreprocessHarm(harmSums, action);
  // An attacker effect of 5 shows hint 305 on the attacker itself, once for each target that
  // carries it.
  for (const auto& target : targets) {
    if (target && target->__isset.attackerEffect &&
        target->AttackerEffect() == kAttackerEffectHint) {
      attacker->AddHint(attacker->GetSafePosition(kHitMarkPoint, true), 0,
                        kAttackerEffectHintBase + target->AttackerEffect(), 0, "");
    }
  }
  // Clearing comes before ActiveAction hands over the new event, so it cannot take away the stop
  // event added just below.
  attacker->ClearEvents();
  auto event = actors::VTFActionEvent::Create();
  actors::VTFActionEventExtension::AddStopEvent(
      event, [onStop](const RoleRef&, const auto&) { onStop(); });
  // 5 targets on a record of 3 pieces play 3, and an action without a target list plays 0.
  int pieces = targets ? targets.Count() : 0;
  // The record may have fewer pieces than the server has targets; it plays what it has.
  pieces = std::min(pieces, record->Items.Count());
  attacker->ActiveAction(record, pieces, event, action);
  return true;
}

// The next-action cycle. -----------------------------------------------------------------------

bool VTFBattleFieldController::MoveToCells(const Ptr<FightActionResponse>& action) {
  // Works in two passes so that the roles move together or not at all: one busy mover returns
  // false before any has started. The action is then still unplayed, and a later CallNextAction
  // tries again. Roles already on their cell are skipped in both passes and need not be free.
  auto loader = Loader();
  Map<int32_t, int32_t> cells = action->MoveToCell();
  for (const auto& [roleId, cell] : cells) {
    RoleRef role = loader->GetRole(roleId);
    if (!role || role->Grid() == cell) continue;
    if (!role->IsAllFree()) return false;
  }
  for (const auto& [roleId, cell] : cells) {
    RoleRef role = loader->GetRole(roleId);
    if (!role || role->Grid() == cell) continue;
    auto event = actors::VTFActionEvent::Create();
    // The arrival callback outlives the loop, so it keeps its own copy of the cell.
    int target = cell;
    actors::VTFActionEventExtension::AddStopEvent(
        event, [this, target](const RoleRef& arrived, const auto&) {
          if (!arrived) return;
          // The grid changes on arrival, not at the start of the run, and before FindNextTarget,
          // so that the next target is looked for from the new cell.
          arrived->SetGrid(target);
          if (auto loader = Loader()) {
            if (RoleRef next = loader->FindNextTarget(arrived)) {
              arrived->LookAt(next->GetTransform().Position());
            }
          }
        });
    role->Move(actors::VTFBattlePosition::GetFightPosition(cell), event, true, false,
               actors::VTFMotionState::Run, 0, kStopDistance);
  }
  // Two marks stop a second move: the one on the action stays with its record, while moveToCell_
  // belongs to the controller and is cleared by the next ProcessAction.
  action->SetIsplay(true);
  moveToCell_ = true;
  return true;
}

// The single gate of the cycle, called whenever a role becomes free or an action needs no waiting.
// It does nothing while the roles still run in or while created roles are awaited.
void VTFBattleFieldController::CallNextAction(bool fromNetData) {
  auto loader = Loader();
  if (!loader || !isInFightPosition || enterRoleSize >= 1) return;
  // A server answer settles the request that was out; the next decision may ask again.
  if (fromNetData) sendNextReq_ = false;
  // The current action's cell moves come before the next action. It returns whether or not they
  // could start; the next role to become free leads back here.
  Ptr<FightActionResponse> action = loader->CurrentAction();
  if (action && action->__isset.moveToCell && action->MoveToCell() && !action->Isplay() &&
      !moveToCell_) {
    MoveToCells(action);
    return;
  }
  // 0 steps on to the next action and -2 means that nothing follows in the report. Other values
  // fall through, and the cycle waits for the next call.
  int state = loader->RoleIsFreeInNextAction();
  // An answer that brought no action leaves the pointer past the end: with every role free
  // that is the same as nothing following.
  if (state == 0 && !action && loader->RoleIsAllFree()) state = -2;
  if (state == -2) {
    if (loader->IsLastAction()) return CallFightResult(false, true);
    // One request at a time: several roles becoming free in a row would otherwise each send one.
    if (sendNextReq_) return;
    sendNextReq_ = true;
    return loader->RequestLatestAction();
  }
  if (state == 0) {
    // Set before the step because a role may become free while the next action is being prepared;
    // without it, three roles freed in a row could skip through three actions.
    if (nextAction_) return;
    nextAction_ = true;
    NextAction();
  }
}

// After a successful step nextAction_ stays set until ProcessAction clears it. When paused or
// without a next action it is cleared here, so that a later call can try again.
void VTFBattleFieldController::NextAction() {
  auto loader = Loader();
  if (loader && !loader->IsPause()) {
    loader->FollowTeams();
    if (loader->Next()) return ProcessFightAction(loader->CurrentAction());
  }
  nextAction_ = false;
}

// Role hooks. ---------------------------------------------------------------------------------

void VTFBattleFieldController::OnRoleDead(const RoleRef& role) {
  if (auto loader = Loader()) loader->RoleDead(role);
}

void VTFBattleFieldController::OnRoleReborn(const RoleRef& role) {
  if (auto loader = Loader()) loader->RoleReborn(role);
}

// Which role became free does not matter, since CallNextAction looks at the state of them all.
// Becoming busy starts nothing.
void VTFBattleFieldController::OnRoleFree(const RoleRef& role, bool free) {
  (void)role;
  if (free) CallNextAction(false);
}

}  // namespace vt::battle
