#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/session/player_attribute.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::actors {
class VTFAIRole;
}

namespace vt::campaign {

// The small stage of the campaign road: the player's commander and eight escorts, the current
// layer's enemies and, once invited, the ally. It only plays what the server decided: a won
// fight (the enemies fall and the next ones run in) or a failed attack.
class MultiplayerCampaignBattleControl : public core::VTRefBehaviour {
 public:
  enum Element {
    FirstEnemySlot = 1,
    LastEnemySlot = 9,
    CommanderSlot = 101,
    FirstEscortSlot = 102,
    LastEscortSlot = 109,
    AllyParent = 110,
    CommanderAttackAnimation = 1000,
    EnemyContainer = 2000
  };
  // The escorts' role: key 3 of the int dictionary 100033.
  static constexpr int32_t kEscortDict = 100033;
  static constexpr int32_t kEscortRoleKey = 3;
  // How far off the next enemies wait before they run in, and how long they run.
  static constexpr double kEntryDistance = 1000;
  static constexpr float kEntrySeconds = 1.0f;

  using EnemyMap = Map<int32_t, int32_t>;
  using Attributes = List<Ptr<messages::UpdatePlayerAttributeResponse>>;

  // The ally's loaded role while one is shown.
  Ref<actors::VTFAIRole> allyRole;

  // Puts the enemies of `enemyDict` (slot element id to role id) on their slots; role ids of 0
  // or less leave their slot as it was.
  void InitEnemy(const EnemyMap& enemyDict);
  // Shows the ally of these appearance attributes; an absent list only removes the ally shown.
  void CallAllyUser(const Attributes& player);
  // The won fight: `onAttackEnd` once the escorts' attacks are over, then the next enemies run
  // in and `onEndFight` follows.
  void StartFight(Callback<void()> onEndFight, const EnemyMap& enemyDict,
                  Callback<void()> onAttackEnd);
  // The failed attack: the enemies stay; `onEnd` once the escorts' attacks are over.
  void FightFail(Callback<void()> onEnd);

  // Whether a fight's animation is still on its way.
  bool Fighting() const { return fighting > 0; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  // The escorts take their role once the stage's parts are in place.
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  struct Fight;
  void AllyStrike();
  // Plays the escorts' attack; `onLast` once the last escort present has ended it.
  void EscortsAttack(const std::shared_ptr<Fight>& fight, std::function<void()> onLast);
  void EnemiesPlay(int state);
  void BringNextEnemies(const std::shared_ptr<Fight>& fight);
  void FinishFight(const std::shared_ptr<Fight>& fight, bool won);

  uint64_t allyLoad = 0;
  int fighting = 0;
};

}  // namespace vt::campaign
