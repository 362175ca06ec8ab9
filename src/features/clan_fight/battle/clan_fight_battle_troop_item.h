#pragma once

#include <cstdint>

#include "app/clan_fight/clan_fight_battle.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/clan/clan_fight_troop.h"

namespace vt::clan_fight {

class ClanFightBattleLineView;
class ClanFightBattleView;
class ClanFightSoldiers;

// One troop cell of a point battle, a row of a side's waiting list or a slot of a battle line:
// the troop's name, flag, power, portrait, strength bar and squad, and the playing of the
// server's actions for that troop (moving in or within a line, fighting, taking harm, dying and
// leaving) with their floating numbers. The two front slots of a line skirmish while idle.
class ClanFightBattleTroopItem
    : public core::VTRefThriftBehaviour<messages::ClanFightTroopsResponse> {
 public:
  enum Element {
    NameLabel = 1,
    FlagLabel = 2,
    PowerLabel = 3,
    HpBar = 4,
    Portrait = 5,
    TroopIcon = 6,
    NumberParent = 10,
    Body = 11,
    BodyTransform = 13,
    AttackerSquad = 20,
    DefenderSquad = 21,
    RestMarkA = 40,
    RestMarkB = 41,
    FightListValue = 100,
    OwnMark = 200,
    DropAnchor = 302,
  };
  // Animation groups; the defender side's are these plus 1000.
  enum Anim { EnterAnim = 1000, MoveAnim = 1001, RestAnim = 1002, DeathAnim = 1004 };
  static constexpr int kDefenderAnimOffset = 1000;
  enum Key { InfoKey = 1 };
  // The floating labels, UI component resources.
  // The strong blow has a label of its own: the battle's label of that id follows a role in the
  // world and pops from half its size, too small to read on a cell.
  enum Number {
    FightTypeNumber = 501061705,
    LossNumber = 501061701,
    GainNumber = 501061702,
    KillNumber = 501061703,
    ContributeNumber = 501061704,
  };
  static constexpr float AnimSpeed = 2;

  Ref<ClanFightBattleView> Parent;
  Ref<ClanFightBattleLineView> Line;
  bool IsFightPosition = false;
  bool IsAttacker = false;
  int32_t hp = 0;
  int32_t maxHp = 0;
  bool isReallyFight = false;
  Ptr<app::ClanFightBattleRole> role;

  bool IsFightList();
  bool IsBusy();
  bool IsShown() const;
  Ref<ClanFightSoldiers> OwnSquad();

  void Play(const Ptr<app::ClanFightAction>& action, Callback<void()> callback);
  void LoopFight(bool isStart, bool isFight, bool isSpecial);
  void ResetState();
  void UpdateHP(bool isInit);
  void OnEnter(const Ptr<app::ClanFightAction>& action, Callback<void()> callback);
  void OnEndMove(const Ptr<app::ClanFightAction>& action, Callback<void()> callback);
  void _OnFunction(int keyEvent) override;

  // The floating numbers of one hp change split `n` ways, each within its share.
  static std::vector<int32_t> HpNumbers(int32_t change, int32_t n);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void Move(const Ptr<app::ClanFightAction>& action, Callback<void()> callback);
  void Fight(const Ptr<app::ClanFightAction>& action, Callback<void()> callback, bool isFight);
  void OnEndFight(const Ptr<app::ClanFightAction>& action, Callback<void()> callback);
  void OnDead(const Ptr<app::ClanFightAction>& action, Callback<void()> callback);
  void Leave(const Ptr<app::ClanFightAction>& action, Callback<void()> callback);
  void OnRemove(const Ptr<app::ClanFightAction>& action, Callback<void()> callback);
  // One floating label; `onFinish` when it has floated.
  void ShowNumber(int resourceId, int64_t value, const std::string& text, float delay,
                  Callback<void()> onFinish);
  void PlayAnim(int animId, Callback<void()> callback);
  int SideAnim(const app::ClanFightAction& action, int animId) const;
  void OnSkirmishEnd(bool isSpecial);
  bool IsOwnTroop(const Ptr<messages::ClanFightTroopsResponse>& troop) const;
};

}  // namespace vt::clan_fight
