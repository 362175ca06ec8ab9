/*
 * Draws one hunting building: its monster, the cards of its players and the team slots on each
 * card. IdleMainView receives the building and passes the monster and player records down, setting
 * each child's `Target` before its data because the child reads it while drawing. When the
 * controller reports a change, the view fetches the building again and runs the same path. Between
 * replies the controller lowers the times in the shared records and the children redraw them each
 * second, while the monster estimates its own health. Button presses become requests through
 * IdleHuntingCtrl.
 */
#include "features/pve/idle/idle_main_view.h"

#include <algorithm>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "actors/vt_role_loader.h"
#include "actors/vtf_action_event.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/events/second_updater.h"
#include "app/paths/vt_l_const.h"
#include "app/screens/scene_ids.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/battle/vtf_blood_ui.h"
#include "features/pve/idle/idle_embattle_view.h"
#include "features/pve/idle/idle_hunting_ctrl.h"
#include "features/pve/idle/idle_plan_view.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/render/model_over_panel.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;
using messages::HuntingBuild;
using messages::HuntingList;
using ui::VTRefDataExtension;

constexpr int32_t kBossLevelText = 22509;
constexpr int32_t kLevelText = 22508;
constexpr int32_t kOtherLevelText = 21410;
constexpr int32_t kHpText = 1005;
constexpr int32_t kNoTimeText = 22521;
constexpr int32_t kPeriodsDict = 22516;
constexpr int32_t kHealIntervals = 22519;
constexpr int32_t kHealIntervalKey = 1;
constexpr int32_t kDefaultHealInterval = 5;
constexpr int32_t kNoTime = -1;
// Bounds of the random factor on each second's damage and healing: a rate of 100 gives between 60
// and 140.
constexpr float kLeastRand = 0.6f;
constexpr float kMostRand = 1.4f;
constexpr int kFewPlayers = 3;
constexpr int8_t kLockedSlot = 0;

std::string TimeText(int32_t seconds) {
  return app::Utils::GetTimeHHMMSS(seconds, true, 1);
}

bool IsOwn(int32_t userId) {
  return userId == app::VTUserInfo::GameUserId;
}

Ptr<ui::IScreenManager> Screens() {
  return ui::Service<ui::IScreenManager>();
}

}  // namespace

// ---- the monster ---------------------------------------------------------------------------

void IdleMonster::_OnStart() {
  VTRefThriftBehaviour::_OnStart();
  app::SecondUpdater::Register(Bind(this, &IdleMonster::OnUpdate));
}

void IdleMonster::_OnDestroy() {
  if (app::SecondUpdater::HasInstance())
    app::SecondUpdater::Unregister(Bind(this, &IdleMonster::OnUpdate));
  // The model comes from a pool and goes back to it here.
  if (monster) monster->PoolPush();
  monster = nullptr;
  VTRefThriftBehaviour::_OnDestroy();
}

void IdleMonster::_OnInit() {
  // A level of 0 in `cacheLevel` means that nothing has been shown yet, so the first record is
  // drawn without a fall. Later, going from level 3 to 4 plays it, while a new record at the same
  // level is drawn directly.
  const Ptr<messages::HuntingMonster>& record = VTThriftData();
  // On the map a monster that changed level falls first, so the player sees the old one killed
  // before the next one's figures show. A model that cannot fall shows the new data at once.
  if (IsOrc && record && cacheLevel != 0 && record->Level() != cacheLevel && CanFall()) {
    // Both the end of the clip and the timer call `apply`, and the shared flag lets only the first
    // of them through. It lives in a shared pointer because both callbacks outlive this method.
    auto applied = std::make_shared<bool>(false);
    auto apply = [self = Ref<IdleMonster>(this), applied] {
      if (*applied) return;
      *applied = true;
      // The view may be gone by the time a callback runs. SetData reads the record afresh, so one
      // that arrived during the fall is the one shown.
      if (self) self->SetData();
    };
    Ptr<actors::VTFActionEvent> event = actors::VTFActionEventExtension::AddStopMotionEvent(
        actors::VTFActionEvent::Create(), [apply](const Ref<actors::VTFAIRole>& host, const auto&) {
          // When the next monster has the same model, LoadModel keeps this one, so it has to stand
          // up again.
          if (host) host->Idle();
          apply();
        });
    monster->PlayMotion(actors::VTFMotionState::Dead, event, false, 1);
    // A fall whose clip never reports its end does not hold the new data back.
    core::VTTickHelper::Waitfor(Unbound<void()>(apply), kLongestFall, this);
    return;
  }
  SetData();
}

// Falling needs a loaded model with an animator and a death motion in its data. Without any of
// these _OnInit shows the new record at once.
bool IdleMonster::CanFall() {
  if (!monster || !monster->CharacterAnimator()) return false;
  Ref<actors::VTFAIData> data = monster->Data();
  return data && data->GetMotion(actors::VTFMotionState::Dead);
}

// Brings the shown model in line with the record. Loading is asynchronous, so `monsterModelId`
// remembers the latest wish and each callback checks itself against it.
void IdleMonster::LoadModel(const messages::HuntingMonster& record) {
  if (!record.__isset.model_id) return;
  // Nothing to do while the wanted model stands there or is on its way. After a failed load
  // neither is true, so the next record tries again.
  if (monsterModelId == record.Model_id() && (monster || loadingModel)) return;
  if (monster) {
    monster->PoolPush();
    monster = nullptr;
  }
  // Set before loading starts, since the callbacks compare with it. If model 7 is asked for and
  // then 8, a late 7 finds 8 here and goes back to the pool.
  monsterModelId = record.Model_id();
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(ModelMount) : nullptr;
  if (mount == nullptr) return;
  loadingModel = true;
  const List<int32_t> buffs = record.__isset.buffList ? record.BuffList() : List<int32_t>();
  const int32_t modelId = monsterModelId;
  actors::VTRoleLoader::Load(modelId, Ref<engine::Transform>(mount),
                             Bind(this,
                                  [this, modelId, buffs](const Ref<actors::VTFAIRole>& role) {
                                    if (!role) return;
                                    if (modelId != monsterModelId) {
                                      // Another model was asked for meanwhile.
                                      role->PoolPush();
                                      return;
                                    }
                                    loadingModel = false;
                                    monster = role;
                                    engine::Transform& at = role->GetTransform();
                                    // A pooled model may still have the placement of its last use,
                                    // so it is put back to the mount's origin, unrotated and at
                                    // full size.
                                    at.SetLocalPosition(glm::dvec3(0));
                                    at.SetLocalRotation(glm::quat(1, 0, 0, 0));
                                    at.SetLocalScale(glm::vec3(1));
                                    // It stands in a window: drawn over the window's widgets, not
                                    // under its background.
                                    if (!role->Object().GetComponent<ui::ModelOverPanel>()) {
                                      role->Object().AddComponent<ui::ModelOverPanel>();
                                    }
                                    role->Idle();
                                    if (buffs) {
                                      role->buffers.HandleBuffer(
                                          Ref<actors::VTFRoleHost>(role.Get()), buffs,
                                          actors::VTFBufferType::Normal, role->Data());
                                    }
                                  }),
                             false, Bind(this, [this, modelId] {
                               // A failure of an outdated request must not clear the flag of the
                               // newer one still loading.
                               if (modelId == monsterModelId) loadingModel = false;
                             }));
}

void IdleMonster::SetData() {
  // In this method `monster` is the record and hides the member of the same name, which holds the
  // model.
  const Ptr<messages::HuntingMonster>& monster = VTThriftData();
  if (!monster) return;
  auto dict = app::ConstDict::Instance();
  cacheLevel = monster->Level();
  // Health fields are taken only when the record has them, so a partial record keeps the figures
  // counted so far.
  if (monster->__isset.maxHp) maxHp = monster->MaxHp();
  if (monster->__isset.hp) hp = monster->Hp();
  const int32_t periods = dict->GetI32(kPeriodsDict, 0);
  // Spreads the reported loss over the configured number of periods: 1200 over 60 periods gives 20
  // for each tick. A missing or zero period count gives a rate of 0 instead of a division by zero,
  // and Tick then treats the monster as not being hurt.
  hurtHpSec = monster->__isset.hurtHp_long && monster->HurtHp_long() > 0 && periods != 0
                  ? Divide(monster->HurtHp_long(), static_cast<int64_t>(periods))
                  : 0;
  replyHpSec = monster->__isset.replyHp && monster->ReplyHp() >= 1 && periods != 0
                   ? Divide(monster->ReplyHp(), periods)
                   : 0;
  // The figures above are set before this check, so Tick can work with them even when there are no
  // widgets.
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, NameLabel, monster->Name().Str());
  const int32_t levelText =
      IsOrc ? (monster->IsBoss() ? kBossLevelText : kLevelText) : kOtherLevelText;
  VTRefDataExtension::SetText(*table, LevelLabel, Format(dict->Get(levelText), monster->Level()));
  const bool needsPower = monster->Need_fighting_capacity() >= 1;
  VTRefDataBaseExtension::SetVisible(*table, PowerLabel, needsPower);
  if (needsPower)
    VTRefDataExtension::SetText(*table, PowerLabel,
                                std::to_string(monster->Need_fighting_capacity()));
  VTRefDataExtension::SetText(*table, DescLabel, monster->Next_desc().Str());
  // Shown whenever the field is present, even with a value of 0; the power requirement above needs
  // at least 1.
  const bool gold = monster->__isset.cut_gold;
  VTRefDataBaseExtension::SetVisible(*table, GoldIcon, gold);
  VTRefDataBaseExtension::SetVisible(*table, GoldLabel, gold);
  if (gold) VTRefDataExtension::SetText(*table, GoldLabel, std::to_string(monster->Cut_gold()));
  VTRefDataBaseExtension::SetVisible(*table, OwnMark, Target && IsOwn(Target->User_id()));
  VTRefDataBaseExtension::SetVisible(
      *table, RewardsButton, monster->KillResourceList() && !monster->KillResourceList().Empty(),
      true);
  LoadModel(*monster);
  if (monster->__isset.time) updateTime();
  if (monster->__isset.hp) updateHp();
  if (table->Exist(HpSlider)) {
    VTRefDataBaseExtension::SetScale(*table, HpSlider,
                                     monster->IsBoss() ? BossScale : glm::vec3(1, 1, 1));
  }
}

// Draws the time without changing it; IdleHuntingCtrl::OnUpdate lowers it in the cached record.
void IdleMonster::updateTime() {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<messages::HuntingMonster>& monster = VTThriftData();
  if (!table || !monster) return;
  VTRefDataExtension::SetText(*table, TimeLabel,
                              monster->Time() == kNoTime
                                  ? app::ConstDict::Instance()->Get(kNoTimeText)
                                  : TimeText(monster->Time()));
}

void IdleMonster::updateHp() {
  Ref<core::IVTRefData> table = RefData();
  // Until a maximum is known there is nothing to divide by, so the widgets keep what they show.
  if (!table || maxHp == 0) return;
  if (IsOrc) {
    VTRefDataExtension::SetSliderValue(*table, HpSlider,
                                       static_cast<float>(DivideChecked(hp, maxHp)));
    return;
  }
  VTRefDataExtension::SetText(*table, HpLabel,
                              Format(app::ConstDict::Instance()->Get(kHpText), hp, maxHp));
}

void IdleMonster::OnUpdate() {
  // The random factors are drawn here and passed in, which makes Tick's result depend only on its
  // arguments and the current state. Damage and healing get separate factors.
  Tick(app::Utils::GetRandF(kLeastRand, kMostRand), app::Utils::GetRandF(kLeastRand, kMostRand));
}

// Advances the health estimate by one second until the next record corrects it. Damage applies on
// each tick, while healing gathers and arrives in one step when its countdown is due.
void IdleMonster::Tick(float damageRand, float healRand) {
  if (!VTThriftData()) return;
  updateTime();
  int64_t damage = 0;
  int64_t heal = 0;
  if (hurtHpSec >= 1) {
    damage = TruncateToInt64(static_cast<double>(hurtHpSec) * damageRand);
  } else if (replyHpSec < 1) {
    // With neither damage nor healing the health stands still, and the heal countdown does not run
    // either.
    return;
  }
  int64_t next = hp - damage;
  // Tested before it is lowered, so healing is due on the tick that finds 0. The countdown then
  // restarts from the configured interval.
  if (replyHpTime-- <= 0) {
    const int32_t interval = app::ConstDict::Instance()->GetI32DictValue(
        kHealIntervals, kHealIntervalKey, kDefaultHealInterval);
    replyHpTime = interval;
    if (replyHpSec > 0) {
      // The factor is applied and the fraction cut off before multiplying by the interval: a rate
      // of 10, a factor of 1.25 and an interval of 5 give 12 * 5 = 60, not 62.
      heal = TruncateToInt64(static_cast<double>(replyHpSec) * healRand) * interval;
      next += heal;
    }
  }
  // Keeps the estimate between 0 and the maximum: 5 health less 25 damage gives 0. The inner max
  // guards the upper bound, since std::clamp is undefined when that lies below the lower one.
  next = std::clamp<int64_t>(next, 0, std::max<int64_t>(maxHp, 0));
  if (next != hp) {
    hp = next;
    updateHp();
    // The real outcome is the server's to tell, so the estimate reaching 0 only asks for a
    // refresh. Being inside the change check, the request goes out when health drops to 0 and not
    // on each second it stays there.
    if (hp == 0 && Target) IdleHuntingCtrl::Send(RefreshOp, Target->Dungeon_id());
  }
  if (!IsOrc) return;
  // On a tick with both, only the healing number appears. Damage is passed as a negative value.
  if (heal >= 1) return ShowNumber(kHealNumber, kHealNumberScale, heal);
  if (damage >= 1) ShowNumber(kDamageNumber, 1, -damage);
}

void IdleMonster::ShowNumber(int templateId, float scale, int64_t value) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(NumberAnchor)) return;
  VTRefDataBaseExtension::InstantiatePoolUnit<battle::VTFBloodUI>(
      *table, NumberAnchor, templateId, static_cast<int>(app::VTLResType::PrefabUIComponent),
      Unbound<void(Ref<battle::VTFBloodUI>)>([scale, value](Ref<battle::VTFBloodUI> number) {
        if (!number) return;
        // Set for damage as well, at 1, because a pooled number may still have the scale of an
        // earlier heal.
        number->Object().GetTransform().SetLocalScale(glm::vec3(scale));
        number->SetData(value, "", nullptr, 0);
      }));
}

void IdleMonster::_OnFunction(int keyEvent) {
  const Ptr<messages::HuntingMonster>& monster = VTThriftData();
  switch (keyEvent) {
    case RewardsKey:
      if (monster && monster->KillResourceList())
        ui::AwardReview::Review(monster->KillResourceList(), monster->Name().Str());
      return;
    case DropsKey: {
      Ptr<ui::IScreenManager> screens = Screens();
      if (!screens || !Target) return;
      // A copy, so the request names the building that was on show when the button was pressed,
      // even if the view has moved on by the time the screen opens.
      Ptr<HuntingBuild> target = Target;
      screens->LoadAsync(
          app::SceneIds::kIdleAward,
          Unbound<void(Ref<ui::IVTSceneViewer>)>([target](Ref<ui::IVTSceneViewer> opened) {
            if (!opened) return;
            // Sent only after the award screen has opened. The controller passes the drop list on
            // in an event without keeping it, so an earlier reply could find no listener.
            IdleHuntingCtrl::Send(DropListOp, target->Dungeon_id(), 0, target->Build_id(), 0,
                                  target->User_id());
          }));
      return;
    }
    default: break;
  }
}

void IdleMonster::Describe(engine::ComponentRegistry& registry) {
  registry.Register<IdleMonster>(
      [](engine::ComponentDescriber<IdleMonster>& d) { d.Field("IsOrc", &IdleMonster::IsOrc); });
}

// ---- a player's card -----------------------------------------------------------------------

void IdlePlayer::_OnStart() {
  VTRefThriftBehaviour::_OnStart();
  // The card redraws its time each second but does not count; the controller lowers the value in
  // the player's record.
  app::SecondUpdater::Register(Bind(this, &IdlePlayer::updateTime));
}

void IdlePlayer::_OnDestroy() {
  if (app::SecondUpdater::HasInstance())
    app::SecondUpdater::Unregister(Bind(this, &IdlePlayer::updateTime));
  VTRefThriftBehaviour::_OnDestroy();
}

bool IdlePlayer::OwnBuilding() const {
  return Target && IsOwn(Target->User_id());
}

void IdlePlayer::SetIsLeader(bool value) {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, LeaderMark, value);
}

// Fills the card, or shows the empty one for a null player. The buttons depend on whose building
// and whose card it is, and another player's card in the own building gets none.
void IdlePlayer::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const Ptr<messages::HuntingPlayer>& player = VTThriftData();
  VTRefDataBaseExtension::SetVisible(*table, Body, static_cast<bool>(player));
  VTRefDataBaseExtension::SetVisible(*table, EmptyCard, !player);
  if (!player) return;
  VTRefDataExtension::SetText(*table, NameLabel, player->UserName().Str());
  VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, player->Icon(), true);
  VTRefDataExtension::SetText(*table, PowerLabel, std::to_string(player->Fighting_long()));
  const bool ownCard = IsOwn(player->User_id());
  const bool ownBuilding = OwnBuilding();
  const int players = Target && Target->PlayerList() ? Target->PlayerList().Count() : 0;
  bool start = false;
  bool join = false;
  bool withdraw = false;
  if (ownBuilding && ownCard) {
    start = true;
    // In his own building the player can withdraw only while fewer than 3 players are listed; with
    // 3 or more the button is hidden. In someone else's building he can do so regardless of the
    // number.
    withdraw = players < kFewPlayers;
  } else if (!ownBuilding && ownCard) {
    start = true;
    withdraw = true;
  } else if (!ownBuilding && Target) {
    // Joining is offered once, on the owner's card, and only while the own player is not yet in
    // the building.
    join = player->User_id() == Target->User_id() && !IdleHuntingCtrl::IsContainSelf(*Target);
  }
  VTRefDataBaseExtension::SetVisible(*table, StartButton, start);
  VTRefDataBaseExtension::SetVisible(*table, JoinButton, join);
  VTRefDataBaseExtension::SetVisible(*table, WithdrawButton, withdraw);
  if (!ownBuilding && ownCard) {
    VTRefDataExtension::SetButtonText(
        *table, WithdrawButton,
        app::ConstDict::Instance()->GetStringListValue(kButtonTexts, 2).Str());
  }
  // Must come before the time and the slots, which both read `mIsSelf`.
  SetIsSelf(ownCard);
  if (player->__isset.time) updateTime();
  FillSlots();
}

// Puts the player's positions into consecutive slot widgets. The index also advances over
// positions that are skipped, so the widgets stay in step with the list. With 3 positions it ends
// at 3, and the slots from FirstSlot + 3 on are hidden.
void IdlePlayer::FillSlots() {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<messages::HuntingPlayer>& player = VTThriftData();
  if (!table || !player) return;
  int i = 0;
  for (const auto& position : player->HuntingPositionList()) {
    const int element = FirstSlot + i;
    if (!table->Exist(element)) break;
    VTRefDataBaseExtension::SetVisible(*table, element, true);
    if (!position) {
      ++i;
      continue;
    }
    Ref<IdleEmbattleMenuItemView> slot = table->GetEngineElement<IdleEmbattleMenuItemView>(element);
    if (!slot) {
      ++i;
      continue;
    }
    // A locked slot shows only its required level, so it is given no team.
    if (position->State() == kLockedSlot) {
      slot->SetLockState(true, position->Required_level());
      ++i;
      continue;
    }
    // The slot gets its building, player and ownership before its team, so they are there when the
    // team is drawn.
    slot->Target = Target;
    slot->Player = player;
    slot->SetIsSelf(mIsSelf);
    // Position and team are matched by their list index, not by their order, so a gap in the teams
    // does not shift the others.
    Ptr<HuntingList> team;
    for (const auto& own : player->HuntingList()) {
      if (own && own->List_index() == position->List_index()) {
        team = own;
        break;
      }
    }
    // The own card names its slots after the player's own teams.
    if (!team && mIsSelf) {
      for (const auto& own : IdleHuntingCtrl::Instance()->HuntingList()) {
        if (own && own->List_index() == position->List_index()) team = own;
      }
    }
    if (!team) {
      // A slot without a team still gets a record holding its index, so it has data to draw and
      // knows which place it stands for.
      team = MakePtr<HuntingList>();
      team->SetList_index(position->List_index());
    }
    slot->SetVTThriftData(team);
    // Only the first slot of the own card gets the guide's id. The others are set to 0, which
    // clears an id left from an earlier use of the card.
    VTRefDataExtension::SetFunctionId(*slot->RefData(), IdleEmbattleMenuItemView::OwnButton,
                                      mIsSelf && i == 0 ? kFirstSlotGuide : 0);
    ++i;
  }
  // Slots the player does not have are not shown.
  for (int element = FirstSlot + i; element <= LastSlot; ++element)
    VTRefDataBaseExtension::SetVisible(*table, element, false);
}

void IdlePlayer::updateTime() {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<messages::HuntingPlayer>& player = VTThriftData();
  if (!table || !player) return;
  VTRefDataExtension::SetText(*table, TimeLabel, TimeText(std::max(player->Time(), 0)));
  // The button has one text for starting and one for a running hunt: entry 1 when no time is left,
  // entry 0 while it runs.
  const int entry = player->Time() < 1 ? 1 : 0;
  VTRefDataExtension::SetButtonText(
      *table, StartButton,
      app::ConstDict::Instance()->GetStringListValue(kButtonTexts, entry).Str());
  if (!table->Exist(StartButton)) return;
  Ref<ui::VTUIEventTrigger> button = table->GetEngineElement<ui::VTUIEventTrigger>(StartButton);
  if (!button) return;
  // The dot marks a hunt ready to start: the own card, at least one team in this building and no
  // time running. Passing 0 otherwise takes an earlier dot away.
  const bool dot =
      mIsSelf && Target && IdleHuntingCtrl::GetSelfTeamSum(*Target) > 0 && player->Time() < 1;
  button->OnTagNew(dot ? 1 : 0, {0, 0}, {0, 0}, boundsSize, kRedDotTemplate);
}

void IdlePlayer::_OnFunction(int keyEvent) {
  const Ptr<messages::HuntingPlayer>& player = VTThriftData();
  if (!player || !Target) return;
  // The callbacks below hold this copy, so a later change of the card's target does not redirect
  // them.
  Ptr<HuntingBuild> target = Target;
  switch (keyEvent) {
    case StartKey: {
      // One button serves three cases: it stops a running hunt, opens the plan when there are
      // teams, and otherwise leads to the formation through the first slot.
      if (player->Time() >= 1)
        return IdleHuntingCtrl::Send(StopHuntingOp, target->Dungeon_id(), 0, target->Build_id());
      const int32_t teams = IdleHuntingCtrl::GetSelfTeamSum(*target);
      if (teams > 0) {
        Ptr<ui::IScreenManager> screens = Screens();
        if (!screens) return;
        const int32_t planTeams = std::min(teams, IdleHuntingCtrl::kMaxPlanTeams);
        screens->LoadAsync(IdlePlanView::kSceneId,
                           Unbound<void(Ref<ui::IVTSceneViewer>)>(
                               [target, planTeams](Ref<ui::IVTSceneViewer> opened) {
                                 auto plan = RefCast<IdlePlanView>(opened);
                                 if (!plan) return;
                                 // The count and the callback are set before the data, so the plan
                                 // has them when it takes the building.
                                 plan->TeamSum = planTeams;
                                 plan->onPlan = Unbound<void(int32_t)>([target](int32_t hours) {
                                   IdleHuntingCtrl::StartHunting(*target, hours);
                                 });
                                 plan->SetVTThriftData(target);
                               }));
        return;
      }
      Ref<core::IVTRefData> table = RefData();
      if (table && table->Exist(FirstSlot)) {
        // Without teams there is nothing to plan, so this acts as if the player had picked the
        // first slot.
        if (auto slot = table->GetEngineElement<IdleEmbattleMenuItemView>(FirstSlot))
          slot->OnSelection();
      }
      return;
    }
    case JoinKey: return IdleHuntingCtrl::Instance()->OnHelp(target);
    case WithdrawKey:
      // The own building has its own request, which needs no user id. Leaving someone else's names
      // the owner, because the building id alone does not tell whose it is.
      if (OwnBuilding())
        return IdleHuntingCtrl::Send(RevertOwnOp, target->Dungeon_id(), 0, target->Build_id());
      IdleHuntingCtrl::Send(RevertTeamOp, target->Dungeon_id(), 0, target->Build_id(), 0,
                            target->User_id());
      // The local record changes only with the server's reply, so the count still includes the
      // team being withdrawn. A count of 1 means it was the last one, and the screen closes.
      if (IdleHuntingCtrl::GetSelfTeamSum(*target) == 1) {
        if (Ptr<ui::IScreenManager> screens = Screens())
          screens->Remove(IdleMainView::kSceneId, false, true);
      }
      return;
    default: break;
  }
}

void IdlePlayer::Describe(engine::ComponentRegistry& registry) {
  registry.Register<IdlePlayer>([](engine::ComponentDescriber<IdlePlayer>&) {});
}

// ---- the building --------------------------------------------------------------------------

void IdleMainView::_OnInit() {
  VTSceneViewer::_OnInit();
  Ref<core::IVTRefData> table = RefData();
  const Ptr<HuntingBuild>& build = VTThriftData();
  if (!table || !build) return;
  // This method runs again for each new building record, so the flag keeps the listener from being
  // registered more than once. _OnDestroy reads it to remove only what was added.
  if (!registered) {
    registered = true;
    app::GameEventManager::Instance()->Register(app::GameEventConst::Idle_Update_Build,
                                                Bind(this, &IdleMainView::OnUpdateBuild), true);
  }
  if (build->Monster() && table->Exist(MonsterView)) {
    if (auto monster = table->GetEngineElement<IdleMonster>(MonsterView)) {
      monster->Target = build;
      monster->SetVTThriftData(build->Monster());
    }
  }
  if (!build->PlayerList()) return;
  const bool leaderShown = build->PlayerList().Count() > kLeaderFrom;
  // Works on the cards kept in `players`, so an update goes through the existing list. The
  // callback fills each card in order: building, leader mark, then the player's record, which
  // draws it.
  VTRefDataExtension::UpdateListRef<IdlePlayer, Ptr<messages::HuntingPlayer>>(
      *this, PlayerList, PlayerTemplate, players, build->PlayerList(),
      [build, leaderShown](IdlePlayer& card, const Ptr<messages::HuntingPlayer>& player) {
        card.Target = build;
        card.SetIsLeader(leaderShown && player && player->User_id() == build->User_id());
        card.SetVTThriftData(player);
      },
      nullptr, nullptr, true);
}

void IdleMainView::_OnDestroy() {
  if (registered && app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(app::GameEventConst::Idle_Update_Build,
                                                  Bind(this, &IdleMainView::OnUpdateBuild));
  }
  VTSceneViewer::_OnDestroy();
}

// The event names only a dungeon, so other dungeons are ignored and the building is looked up
// again by its id and owner. If it is no longer listed, the view keeps the last record; otherwise
// setting the new one redraws everything through _OnInit.
Ptr<app::OutEventParam> IdleMainView::OnUpdateBuild(const Ptr<app::InputEventParam>& arg) {
  const Ptr<HuntingBuild>& build = VTThriftData();
  if (!arg || !build || arg->GetParam<int32_t>(0) != build->Dungeon_id()) return nullptr;
  Ptr<HuntingBuild> fresh = IdleHuntingCtrl::Instance()->GetBuild(
      build->Dungeon_id(), build->Build_id(), build->User_id());
  if (fresh) SetVTThriftData(fresh);
  return nullptr;
}

void IdleMainView::Describe(engine::ComponentRegistry& registry) {
  // The monster and the cards are parts of this screen, so their types are registered along with
  // it.
  IdleMonster::Describe(registry);
  IdlePlayer::Describe(registry);
  registry.Register<IdleMainView>(ui::DescribeScreen<IdleMainView>);
}

}  // namespace vt::pve
