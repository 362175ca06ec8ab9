/*
 * Binds one clan fight troop to a cell and plays the actions that arrive for it. _OnInit fills the
 * labels, strength bar and squad; Play then records the action's role and hands the action on to
 * moving, fighting or leaving. The caller's callback travels with the action to its last step, so
 * that actions can be chained. A fight that brings hp to 0 runs on through OnDead to OnRemove,
 * which takes the role off the controller. Between actions the front cells skirmish through
 * LoopFight and OnSkirmishEnd, and isReallyFight keeps that loop from restarting during a real
 * fight.
 */
#include "features/clan_fight/battle/clan_fight_battle_troop_item.h"

#include <algorithm>
#include <string>

#include "actors/role_records.h"
#include "actors/vtf_buffer_object.h"
#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/helpers/color_dict.h"
#include "app/paths/vt_l_const.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/battle/vtf_blood_ui.h"
#include "features/clan_fight/battle/clan_fight_battle_line_view.h"
#include "features/clan_fight/battle/clan_fight_battle_view.h"
#include "features/clan_fight/battle/clan_fight_soldiers.h"
#include "features/clan_fight/controller/clan_fight_kinds.h"
#include "features/clan_fight/controller/clan_fight_texts.h"
#include "protocol/session/player_attribute.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/tween/ui_tweener.h"

namespace vt::clan_fight {
namespace {

using app::ClanFightAction;
using app::ClanFightActionType;
using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

constexpr int32_t kTroopIcons = 22781;
constexpr int32_t kClanFlagNames = 100022;
constexpr int32_t kHiddenPowerCategories = 10416;
// Base of a run of role lists: the troop's soldier image is added to it, so image 3 reads list
// 22753.
constexpr int32_t kSquadRoles = 22750;
constexpr int32_t kFightTypeText = 22748;
constexpr int32_t kKillText = 22729;
constexpr int32_t kContributeText = 22730;
constexpr int64_t kPowerThreshold = 99999;
// A fight of this type gets an extra label of its own before the hp numbers.
constexpr int8_t kStrongHitType = 2;
// The publishers whose builds show each troop's id beside its name.
constexpr int32_t kIdShowingPublishers[] = {9999, 9994};
// The name colours by relation: own troop, clan mate, enemy, and the fourth and later clans.
enum NameColour { OwnColour = 1, EnemyColour = 2, MateColour = 3, FarColour = 4 };
constexpr int32_t kFirstFarClan = 4;
// Seconds between one floating number and the next: the first starts at 0, the third at 0.2.
constexpr float kNumberStagger = 0.1f;
constexpr float kLeaveDelay = 1;
// Seconds from the role's removal to the callback. A leaving troop waits kLeaveDelay before that,
// so its callback comes about 2 seconds after Leave.
constexpr float kRemovalDelay = 1;
constexpr float kSkirmishPause = 1;

int32_t OwnClan() {
  return state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::clan);
}

// Without a publisher service the id is 0, which is not in the list, so names stay plain.
bool ShowsTroopIds() {
  auto publisher = ui::Service<ui::IPublisherInfo>();
  const int32_t id = publisher ? publisher->PublisherId() : 0;
  return std::find(std::begin(kIdShowingPublishers), std::end(kIdShowingPublishers), id) !=
         std::end(kIdShowingPublishers);
}

}  // namespace

// The cell's own value table says whether it is a line slot or a waiting row; a cell without a
// table counts as a waiting row.
bool ClanFightBattleTroopItem::IsFightList() {
  Ref<core::IVTRefData> table = RefData();
  return table && table->GetElement<bool>(FightListValue);
}

// The role is looked up on the first call and kept until _OnInit binds another troop or Play
// brings an action's role. No role means not busy.
bool ClanFightBattleTroopItem::IsBusy() {
  if (!role && VTThriftData()) {
    role = ClanFightCtrl::Instance()->GetBattleRole(VTThriftData()->InstanceId());
  }
  return role && role->isBusy();
}

bool ClanFightBattleTroopItem::IsShown() const {
  return Object().ActiveInHierarchy();
}

// Picks the squad by the cell's side and gives null when the cell has none, so callers check
// before use.
Ref<ClanFightSoldiers> ClanFightBattleTroopItem::OwnSquad() {
  Ref<core::IVTRefData> table = RefData();
  const int id = IsAttacker ? AttackerSquad : DefenderSquad;
  return table && table->Exist(id) ? table->GetEngineElement<ClanFightSoldiers>(id) : nullptr;
}

// Compares users rather than troops, so each troop of the player counts as own.
bool ClanFightBattleTroopItem::IsOwnTroop(
    const Ptr<messages::ClanFightTroopsResponse>& troop) const {
  return troop && troop->User_id() == app::VTUserInfo::GameUserId;
}

void ClanFightBattleTroopItem::_OnInit() {
  const Ptr<messages::ClanFightTroopsResponse>& troop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  // A new troop has its own battle role, looked up when first asked.
  role = nullptr;
  if (!table) return;
  // An empty cell hides itself, and so does an NPC in a waiting row; NPC troops show in line slots
  // alone.
  if (!troop || (!IsFightList() && troop->ObjectType() == kNpcObject)) {
    Object().SetActive(false);
    return;
  }
  Object().SetActive(true);
  Ptr<app::ConstDict> constants = app::ConstDict::Instance();
  const int32_t icon = constants->GetI32DictValue(kTroopIcons, troop->Icon(), 0);
  VTRefDataBaseExtension::SetVisible(*table, TroopIcon, icon > 0);
  if (icon > 0) VTRefDataExtension::SetSpriteName(*table, TroopIcon, icon);
  std::string name = troop->PlayerName().Str();
  if (ShowsTroopIds()) name += "(" + std::to_string(troop->TroopsId()) + ")";
  VTRefDataExtension::SetText(*table, NameLabel, name);
  VTRefDataExtension::SetText(
      *table, FlagLabel,
      troop->__isset.flag_name
          ? troop->Flag_name().Str()
          : constants->GetStringDictValue(kClanFlagNames, troop->Clan_id()).Str());
  // The categories whose power is kept secret; none is named unless the dictionary has it.
  const int32_t secretA = constants->GetI32DictValue(kHiddenPowerCategories, 1, 0);
  const int32_t secretB = constants->GetI32DictValue(kHiddenPowerCategories, 2, 0);
  // The checks against 0 matter: a missing entry reads as 0 and must not hide the power of a troop
  // whose category is 0.
  const bool hidden = (secretA != 0 && troop->Category_id() == secretA) ||
                      (secretB != 0 && troop->Category_id() == secretB);
  VTRefDataExtension::SetText(
      *table, PowerLabel,
      hidden ? std::string("???")
             : app::Utils::GetValString(troop->TatolFighting(), kPowerThreshold));
  VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, troop->Icon(), true);
  int colour = EnemyColour;
  // Own clan is tested first, so a player of clan 5 sees clan mates in MateColour although 5 is
  // past kFirstFarClan. For that player clan 2 gets EnemyColour and clan 6 FarColour.
  if (troop->Clan_id() == OwnClan()) {
    colour = IsOwnTroop(troop) ? OwnColour : MateColour;
  } else if (troop->Clan_id() >= kFirstFarClan) {
    colour = FarColour;
  }
  VTRefDataExtension::SetColor(*table, NameLabel,
                               app::ColorDict::GetColor(kRelationColours, colour));
  VTRefDataBaseExtension::SetVisible(*table, OwnMark, colour == OwnColour);
  // hp and maxHp are set here only for a cell with a bar. Fight later measures its change from
  // this hp.
  if (table->Exist(HpBar)) {
    hp = troop->Forces();
    maxHp = troop->Max_forces();
    UpdateHP(true);
  }
  // A cell can carry a squad for either side, and reused cells may have shown the other one, so
  // that squad is given an empty role before the own one loads.
  const int otherId = IsAttacker ? DefenderSquad : AttackerSquad;
  if (table->Exist(otherId)) {
    if (Ref<ClanFightSoldiers> other = table->GetEngineElement<ClanFightSoldiers>(otherId)) {
      other->LoadRole(nullptr, true);
    }
  }
  if (Ref<ClanFightSoldiers> own = OwnSquad()) {
    own->LoadRole(constants->GetI32List(kSquadRoles + troop->Soldier_image()), true);
    if (troop->__isset.buffer_ids) {
      own->HandleBuffer(troop->Buffer_ids(), static_cast<int32_t>(actors::VTFBufferType::Normal));
    }
  }
}

// Turns hp into a share for both the bar and the squad: 250 of 1000 gives 0.25. The cast to float
// comes before the division, as whole numbers would give 0.
void ClanFightBattleTroopItem::UpdateHP(bool isInit) {
  // A troop with no strength at all shows an empty bar and a squad of one.
  const float value = maxHp != 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f;
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(HpBar)) {
    VTRefDataExtension::SetSliderValue(*table, HpBar, value);
  }
  if (Ref<ClanFightSoldiers> own = OwnSquad()) own->SetHPProgress(value, isInit);
}

// Puts a line slot back to its rest pose, since animations leave the body moved, scaled or faded.
// Play calls it before an action, OnEnter and OnEndMove around theirs; waiting rows are left
// alone.
void ClanFightBattleTroopItem::ResetState() {
  if (!IsFightList()) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::StopAnimation(*table, IsAttacker ? RestAnim : RestAnim + kDefenderAnimOffset,
                                    true);
  for (int id : {static_cast<int>(Body), static_cast<int>(BodyTransform)}) {
    engine::Transform* body = table->Exist(id) ? table->GetEngineElementTransform(id) : nullptr;
    if (body == nullptr) continue;
    body->SetLocalScale({1, 1, 1});
    body->SetLocalPosition({0, 0, 0});
    body->SetLocalRotation(glm::quat(1, 0, 0, 0));
    // A tween still running would write over the pose just set, so all of them on the body are
    // switched off.
    for (const Ref<ui::UITweener>& tween : body->Object().GetComponents<ui::UITweener>()) {
      if (tween) tween->SetEnabled(false);
    }
    if (id == Body) {
      if (Ref<ui::UIWidget> widget = table->GetEngineElement<ui::UIWidget>(id)) widget->SetAlpha(1);
    }
  }
  VTRefDataBaseExtension::SetVisible(*table, RestMarkA, false);
  VTRefDataBaseExtension::SetVisible(*table, RestMarkB, false);
}

// The side comes from the action's role, not from the cell: MoveAnim is 1001 for an attacker and
// 2001 for a defender. An action without a role counts as a defender's.
int ClanFightBattleTroopItem::SideAnim(const ClanFightAction& action, int animId) const {
  return action.role && action.role->isAttacker ? animId : animId + kDefenderAnimOffset;
}

void ClanFightBattleTroopItem::PlayAnim(int animId, Callback<void()> callback) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::StartAnimation(*table, animId, true, true, std::move(callback), AnimSpeed);
}

// Entry point for an action. It takes over the role and any new buffers and power first, then
// resets the pose, so that the chosen animation starts from rest.
void ClanFightBattleTroopItem::Play(const Ptr<ClanFightAction>& action, Callback<void()> callback) {
  if (!action) return;
  role = action->role;
  if (const Ptr<messages::TroopsAction>& source = action->source) {
    // The isset flag tells a sent list from a default one; an action without buffers leaves the
    // squad's present ones as they are.
    if (source->__isset.buffer_ids) {
      if (Ref<ClanFightSoldiers> own = OwnSquad()) {
        own->HandleBuffer(source->Buffer_ids(),
                          static_cast<int32_t>(actors::VTFBufferType::Normal));
      }
    }
    const Ptr<messages::ClanFightTroopsResponse>& troop = VTThriftData();
    if (troop && source->__isset.tatolFighting &&
        source->TatolFighting() != troop->TatolFighting()) {
      troop->SetTatolFighting(source->TatolFighting());
      if (Ref<core::IVTRefData> table = RefData()) {
        VTRefDataExtension::SetText(
            *table, PowerLabel, app::Utils::GetValString(troop->TatolFighting(), kPowerThreshold));
      }
    }
  }
  ResetState();
  switch (action->type) {
    case ClanFightActionType::Move: return Move(action, std::move(callback));
    case ClanFightActionType::Fight: return Fight(action, std::move(callback), true);
    case ClanFightActionType::Harm: return Fight(action, std::move(callback), false);
    case ClanFightActionType::Dispear:
    case ClanFightActionType::Callback: return Leave(action, std::move(callback));
    // None, Add and Dead play nothing; their roles stay busy until the mark expires.
    default: return;
  }
}

// Three ways to move: within the same line, from one line to another, or from a waiting row into a
// line. In each the line or the view finishes the move and receives the callback.
void ClanFightBattleTroopItem::Move(const Ptr<ClanFightAction>& action, Callback<void()> callback) {
  Ref<ClanFightBattleLineView> line = Line;
  if (line && line->Index == action->updateLineId) {
    if (Ref<ClanFightSoldiers> own = OwnSquad()) {
      own->PlayAnimation(actors::VTFMotionState::Run, nullptr);
    }
    // The callback holds the line rather than this cell, because the line is what moves the troop
    // to its next slot once the animation ends.
    return PlayAnim(SideAnim(*action, MoveAnim), Unbound<void()>([line, action, callback] {
                      if (line) line->MoveRole(action, callback);
                    }));
  }
  if (line) {
    Ref<ClanFightBattleView> view = Parent;
    // The new role is made only after the old line has let go of it, so the troop does not stand
    // in two lines.
    return line->RemoveRole(action, Unbound<void()>([view, action, callback] {
                              if (view) view->CreateRoleInFightList(action, callback);
                            }));
  }
  if (Ref<ClanFightBattleView> view = Parent) {
    view->MoveRoleToFightList(Ref<ClanFightBattleTroopItem>(this), action, std::move(callback));
  }
}

void ClanFightBattleTroopItem::OnEnter(const Ptr<ClanFightAction>& action,
                                       Callback<void()> callback) {
  ResetState();
  // The busy mark is cleared before the line is asked to start a skirmish, because the line wants
  // both front troops idle. The caller's callback comes last.
  PlayAnim(SideAnim(*action, EnterAnim), Bind(this, [this, action, callback] {
             if (action->role) action->role->SetIsBusy(false);
             if (IsFightPosition) {
               if (Ref<ClanFightBattleLineView> line = Line) line->CheckLoopFight();
             }
             if (callback) callback();
           }));
}

// The last step of a move: pose reset, busy mark cleared, squad idle. Unlike OnEnter, it runs the
// callback before the skirmish check.
void ClanFightBattleTroopItem::OnEndMove(const Ptr<ClanFightAction>& action,
                                         Callback<void()> callback) {
  ResetState();
  if (action->role) action->role->SetIsBusy(false);
  if (Ref<ClanFightSoldiers> own = OwnSquad()) {
    own->PlayAnimation(actors::VTFMotionState::Idle, nullptr);
  }
  if (callback) callback();
  if (IsFightPosition) {
    if (Ref<ClanFightBattleLineView> line = Line) line->CheckLoopFight();
  }
}

// Splits one hp change into n numbers for show. They need not add up to the change, as OnEndFight
// sets the true strength from the action.
std::vector<int32_t> ClanFightBattleTroopItem::HpNumbers(int32_t change, int32_t n) {
  std::vector<int32_t> numbers;
  if (n < 1) return numbers;
  // For a loss of 300 in 3 parts, per is -100, a is -66 and b is -133, so each number is drawn
  // between -133 and -66. For a gain of 300, a is 66 and already the smaller, so each number is
  // 66.
  const int32_t per = change / n;
  const int32_t a = per * 2 / 3;
  const int32_t b = per * 4 / 3;
  for (int32_t k = 0; k < n; ++k) {
    numbers.push_back(std::min(a, b) == a ? a : app::Utils::GetRand(std::min(a, b), a));
  }
  return numbers;
}

void ClanFightBattleTroopItem::Fight(const Ptr<ClanFightAction>& action, Callback<void()> callback,
                                     bool isFight) {
  // Set for a real fight and cleared by OnEndFight, so that OnSkirmishEnd does not start another
  // round in between. Harm leaves it alone.
  if (isFight) isReallyFight = true;
  const Ptr<messages::TroopsAction>& source = action->source;
  // With no change there are no numbers to float, yet OnEndFight must still run to pass on the
  // callback and show kills and contribution.
  if (action->updateHp == hp) return OnEndFight(action, std::move(callback));
  if (source && source->FightType() == kStrongHitType) {
    ShowNumber(FightTypeNumber, 0, ConstText(kFightTypeText), 0, nullptr);
  }
  const std::vector<int32_t> numbers = HpNumbers(action->updateHp - hp, app::Utils::GetRand(2, 5));
  for (size_t k = 0; k < numbers.size(); ++k) {
    const bool last = k + 1 == numbers.size();
    const int32_t v = numbers[k];
    Callback<void()> onFinish;
    // A fight ends when its last number has floated; harm ends at once, below.
    if (last && isFight) {
      onFinish = Bind(this, [this, action, callback] { OnEndFight(action, callback); });
    }
    ShowNumber(v >= 0 ? GainNumber : LossNumber, v, "", kNumberStagger * static_cast<float>(k),
               std::move(onFinish));
  }
  // Harm does not hold up the action queue: strength and callback are settled while its numbers
  // are still floating.
  if (!isFight) OnEndFight(action, std::move(callback));
}

void ClanFightBattleTroopItem::OnEndFight(const Ptr<ClanFightAction>& action,
                                          Callback<void()> callback) {
  // The new strength goes into the cell, the bound troop and the battle role together, so a later
  // binding of the same troop shows the same value.
  hp = action->updateHp;
  if (const Ptr<messages::ClanFightTroopsResponse>& troop = VTThriftData()) {
    troop->SetForces(action->updateHp);
  }
  if (action->role) {
    maxHp = action->role->maxHp;
    action->role->hp = action->updateHp;
  }
  isReallyFight = false;
  UpdateHP(false);
  const Ptr<messages::TroopsAction>& source = action->source;
  const bool ownTroop = action->role && action->role->data && IsOwnTroop(action->role->data);
  const bool contributes = ownTroop && action->updateContribute > 0;
  // Zero strength is death, and the callback then goes through OnDead. Rewards are added before
  // that, while the cell still stands in place.
  if (hp == 0) {
    // The player gets the loot when on either side of the action, as the one struck or the one
    // striking.
    if (source && (source->Target_user_id() == app::VTUserInfo::GameUserId ||
                   source->User_id() == app::VTUserInfo::GameUserId)) {
      if (Ref<ClanFightBattleView> view = Parent) {
        view->AddReward(source->ResourceList(), false);
        const List<Ptr<messages::VTQ_ResourceResponse>>& rewards = source->ResourceList();
        Ref<core::IVTRefData> table = RefData();
        if (rewards && !rewards.Empty() && table && table->Exist(DropAnchor)) {
          // The drop hangs from the cell's parent, not from the cell, so the death animation does
          // not carry it along.
          view->DropAward(Ref<engine::Transform>(Object().GetTransform().Parent()),
                          table->GetEngineElementTransform(DropAnchor)->Position(), rewards);
        }
      }
    }
    if (contributes) {
      // Death waits until the contribution label has floated; without such a label it follows at
      // once.
      return ShowNumber(ContributeNumber, 0,
                        Format(ConstText(kContributeText), action->updateContribute), 0,
                        Bind(this, [this, action, callback] { OnDead(action, callback); }));
    }
    return OnDead(action, std::move(callback));
  }
  if (action->updateKillNum > 0) {
    ShowNumber(KillNumber, 0, Format(ConstText(kKillText), action->updateKillNum), 0, nullptr);
  }
  if (contributes) {
    return ShowNumber(ContributeNumber, 0,
                      Format(ConstText(kContributeText), action->updateContribute), 0,
                      std::move(callback));
  }
  if (callback) callback();
}

void ClanFightBattleTroopItem::OnDead(const Ptr<ClanFightAction>& action,
                                      Callback<void()> callback) {
  if (Ref<ClanFightSoldiers> own = OwnSquad()) {
    own->PlayAnimation(actors::VTFMotionState::Dead, nullptr);
  }
  // The order is animation, then the line's removal, then OnRemove, so the slot is not emptied
  // while the troop is still seen falling.
  PlayAnim(SideAnim(*action, DeathAnim), Bind(this, [this, action, callback] {
             Ref<ClanFightBattleLineView> line = Line;
             if (!line) return OnRemove(action, callback);
             line->RemoveRole(action, Unbound<void()>([self = Ref<ClanFightBattleTroopItem>(this),
                                                       action, callback] {
                                if (self) self->OnRemove(action, callback);
                              }));
           }));
}

void ClanFightBattleTroopItem::Leave(const Ptr<ClanFightAction>& action,
                                     Callback<void()> callback) {
  // The troop stays in view for kLeaveDelay. Then it is taken from its line or, without one, from
  // the waiting list, and OnRemove follows without waiting for either.
  core::VTTickHelper::Waitfor(Bind(this,
                                   [this, action, callback] {
                                     if (Ref<ClanFightBattleLineView> line = Line) {
                                       line->RemoveRole(action, nullptr);
                                     } else if (Ref<ClanFightBattleView> view = Parent) {
                                       view->RemoveRoleInReadyList(
                                           Ref<ClanFightBattleTroopItem>(this), action, nullptr);
                                     }
                                     OnRemove(action, callback);
                                   }),
                              kLeaveDelay, this);
}

// Takes the role off the controller at once but holds the callback back for kRemovalDelay, so the
// next action starts after a short gap.
void ClanFightBattleTroopItem::OnRemove(const Ptr<ClanFightAction>& action,
                                        Callback<void()> callback) {
  ClanFightCtrl::Instance()->RemoveBattleRole(action->role);
  // Not bound to the cell: the cell may be rebound or gone by then, the loop must go on.
  core::VTTickHelper::WaitforNoBind(Unbound<void()>([callback] {
                                      if (callback) callback();
                                    }),
                                    kRemovalDelay);
}

void ClanFightBattleTroopItem::ShowNumber(int resourceId, int64_t value, const std::string& text,
                                          float delay, Callback<void()> onFinish) {
  Ref<core::IVTRefData> table = RefData();
  // onFinish is run by the label alone, so a cell that plays fights needs its NumberParent for the
  // action to go on.
  if (!table || !table->Exist(NumberParent)) return;
  VTRefDataBaseExtension::InstantiatePoolUnit<battle::VTFBloodUI>(
      *table, NumberParent, resourceId, static_cast<int>(app::VTLResType::PrefabUIComponent),
      Unbound<void(Ref<battle::VTFBloodUI>)>(
          [value, text, delay, onFinish](Ref<battle::VTFBloodUI> number) {
            if (!number) return;
            number->Object().GetTransform().SetLocalScale({1, 1, 1});
            number->Object().GetTransform().SetLocalPosition({0, 0, 0});
            // The label hands itself to its finish handler, while onFinish takes nothing, hence
            // the wrapper; it stays empty when nobody waits.
            actors::IFightHud::OnLabel done;
            if (onFinish) {
              done = Unbound<void(const Ref<actors::IBloodLabel>&)>(
                  [onFinish](const Ref<actors::IBloodLabel>&) { onFinish(); });
            }
            number->SetData(value, text, done, delay);
          }));
}

// Plays one skirmish round on a bound, visible front cell when isStart is set. The attack
// animation's end leads to OnSkirmishEnd, which keeps the loop going.
void ClanFightBattleTroopItem::LoopFight(bool isStart, bool isFight, bool isSpecial) {
  (void)isFight;
  if (!IsFightPosition || !VTThriftData() || !IsShown() || !isStart) return;
  if (role) role->SetIsBusy(false);
  Ref<ClanFightSoldiers> own = OwnSquad();
  if (!own) return;
  own->PlayAnimation(actors::VTFMotionState::Attack,
                     Bind(this, [this, isSpecial] { OnSkirmishEnd(isSpecial); }));
}

// A special round ends here in the idle pose. Any other waits kSkirmishPause and then asks the
// line for the next round.
void ClanFightBattleTroopItem::OnSkirmishEnd(bool isSpecial) {
  if (Ref<ClanFightSoldiers> own = OwnSquad()) {
    own->PlayAnimation(actors::VTFMotionState::Idle, nullptr);
  }
  if (isSpecial) return;
  core::VTTickHelper::Waitfor(Bind(this,
                                   [this] {
                                     // Tested after the pause, not before it, because a real fight
                                     // may have begun in the meantime.
                                     if (isReallyFight) return;
                                     if (Ref<ClanFightBattleLineView> line = Line) {
                                       line->CheckLoopFight();
                                     }
                                   }),
                              kSkirmishPause, this);
}

void ClanFightBattleTroopItem::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case InfoKey: {
      const Ptr<messages::ClanFightTroopsResponse>& troop = VTThriftData();
      // Only a player's troop has player details to open; a tap on any other does nothing.
      if (troop && troop->ObjectType() == kPlayerObject) {
        ui::ViewUtils::OpenPlayerInfoView(troop->User_id(), true);
      }
      return;
    }
    default: break;
  }
}

void ClanFightBattleTroopItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanFightBattleTroopItem>();
}

}  // namespace vt::clan_fight
