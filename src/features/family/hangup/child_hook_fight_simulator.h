#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/callback.h"
#include "base/disposable.h"
#include "core/components/fight_playback.h"
#include "core/components/i_disposable_on_destroy.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
class Transform;
}  // namespace vt::engine

namespace vt::family {

// One entry of the hang-up fight's formations, as the constant text holds them in JSON.
struct SimulateFormationSetting {
  enum FormationRoleType { Child = 0, Enemy = 1 };
  int32_t roleType = Child;
  int32_t formationType = 0;
  // Spacing in thousandths of a world unit.
  int32_t gridDistance = 1000;
  int32_t secondParameter = 0;
  int32_t count = 1;
  int32_t modelId = 0;
  int32_t skillId = 0;
};

// The entries of a JSON array; false (and nothing usable) when the text is no such array.
bool ParseFormations(const std::string& json, std::vector<SimulateFormationSetting>& formations);

// A fighter's model as the hang-up fight drives it; the battle roles stand behind it in the game.
class IHookBody {
 public:
  virtual ~IHookBody() = default;
  virtual engine::Transform* Transform() = 0;
  virtual glm::dvec3 Position() = 0;
  virtual void Idle() = 0;
  virtual void MoveTo(const glm::dvec3& to, float speed, float stopDistance,
                      std::function<void()> onEnd) = 0;
  virtual void LookAt(const glm::dvec3& at) = 0;
  // Plays the action against `target`; `onHit` when it strikes, `onEnd` when it is over.
  virtual void Attack(int32_t actionId, IHookBody& target, std::function<void()> onHit,
                      std::function<void()> onEnd) = 0;
  virtual void Die() = 0;
  // The side the body fights for, which its figure takes the colour of.
  virtual void SetSide(int team) { (void)team; }
  // Drops its callbacks and goes back to its pool; the body is not used afterwards.
  virtual void Release() = 0;
};

// Where the fight's models come from: a model of a role id under a parent, handed over later.
class IHookBodySource {
 public:
  using OnLoaded = std::function<void(std::unique_ptr<IHookBody>)>;
  virtual ~IHookBodySource() = default;
  virtual void Load(int32_t roleId, engine::Transform* parent, OnLoaded onLoaded) = 0;
};

class ChildHookFightSimulator;

// One fighter of the hang-up fight and the small state machine that decides what it does.
class ChildHookFightSimulateRole final : public core::IDisposableOnDestroy {
 public:
  enum class State { Idle = 0, Move = 1, Fight = 2, Dead = 3, Revert = 4 };
  static constexpr int32_t kFallbackAction = 120;

  std::function<ChildHookFightSimulateRole*(ChildHookFightSimulateRole&)> FindTarget;
  std::function<std::vector<ChildHookFightSimulateRole*>(ChildHookFightSimulateRole&)>
      FindHurtTargets;
  std::function<void(engine::Transform*)> onBlood;
  std::function<void(engine::Transform*)> onReward;
  std::function<void(ChildHookFightSimulateRole&)> onDelete;
  // Starts the wait after which a dead fighter's body leaves.
  std::function<DisposablePtr(ChildHookFightSimulateRole&)> scheduleRemoval;
  float stopDistance = 0.1f;
  float moveSpeed = 0.2f;
  float revertDistance = 5;
  float dispearDuration = 3;
  glm::vec2 noisy{1, 1};
  int32_t multiHurtRate = 50;
  std::vector<int32_t> skillIds;
  glm::dvec3 bornPosition{0};
  int32_t teamId = 0;
  std::unique_ptr<IHookBody> Role;
  State mState = State::Idle;
  ChildHookFightSimulateRole* mTarget = nullptr;
  ChildHookFightSimulateRole* mAttack = nullptr;
  bool isBusy = false;

  void Decide();
  void findTarget();
  glm::dvec3 addNoisy(glm::dvec3 point) const;
  int32_t getSkillId() const;
  void CallDeath();
  void OnHarm();
  // The ends of a walk to the target, of an attack (which throws its loot) and of the walk home.
  void OnEndMove();
  void OnEndAttack();
  void OnEndRevert();
  void onDead(ChildHookFightSimulateRole& role);
  // Cancels the removal wait: the body is released by whoever calls this.
  void ForceRaiseDispose();

  void AddDisposableOnDestroy(DisposablePtr disposable) override;
  bool IsCalledDestroy() const override { return calledDestroy; }

 private:
  double Distance(ChildHookFightSimulateRole& other);
  double BackDistance();
  void MoveTowards(ChildHookFightSimulateRole& target);
  void AttackTarget();

  std::vector<DisposablePtr> disposablesOnDestroy;
  bool calledDestroy = false;
};

// The hang-up screen's fight: the player's children against bandits who keep coming, played on
// the client only. Children take no harm and kill what they hit, sometimes with the bandits next
// to it; every finished attack throws a loot icon to the screen's box.
class ChildHookFightSimulator : public core::VTRefBehaviour {
 public:
  enum Element {
    BattleCamera = 1,
    NumberParent = 2,
    Panel = 4,
    NumberCamera = 5,
    ChildParent = 100,
    FirstBanditParent = 200
  };
  static constexpr int32_t kFormationsText = 10910;
  static constexpr int kBanditGroups = 3;
  static constexpr int32_t kBoyModel = 2101;
  static constexpr int32_t kGirlModel = 2201;
  static constexpr int32_t kFightImage = 52;
  static constexpr int32_t kFightSkills = 39;
  static constexpr int32_t kNumberComponent = 501061000;
  static constexpr float kDecideFirst = 0.5f;
  static constexpr float kDecideEvery = 0.2f;
  static constexpr int kChildTeam = 1;
  static constexpr int kBanditTeam = 2;
  // The sides the fighters' figures are painted for.
  static constexpr int kChildSide = 2;
  static constexpr int kBanditSide = 1;
  static const int32_t bloodTypes[3];

  float stopDistance = 0.1f;
  float moveSpeed = 0.2f;
  float roundDuration = 0.8f;
  float revertDistance = 5;
  float dispearDuration = 3;
  int32_t maxEnemyCount = 30;
  int32_t maxForrmationDValue = 5;
  float hurtDistance = 1;
  float maxHurtCount = 3;
  glm::vec2 noisy{1, 1};
  int32_t multiHurtRate = 50;
  float fovDistance = 10;
  int32_t childrenCount = 0;

  std::vector<std::shared_ptr<ChildHookFightSimulateRole>> roles;
  std::vector<SimulateFormationSetting> formations;
  int32_t realChildCount = 0;
  std::function<void(const glm::dvec3&)> onDropItem;

  void StartSimulate();
  void Clear();
  // One decision pass and one wave check, as the timers run them.
  void DecidePass();
  void WaveCheck();
  int BanditCount() const;
  // The model source; the game's battle roles unless a test or a benchmark gives another.
  void SetBodySource(std::shared_ptr<IHookBodySource> source) { source_ = std::move(source); }
  const SimulateFormationSetting* ChildFormation() const;
  // How long a damage number asked for at `now` (scaled seconds) waits before it shows: a blow
  // kills its target and the bandits beside it at once, or in frames one after another, and
  // their numbers would lie on one another, so each waits until `kNumberStagger` after the one
  // before it and rises clear of it.
  float NumberDelay(double now);
  static constexpr float kNumberStagger = 0.18f;
  static constexpr size_t kPendingNumbers = 64;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;

 private:
  void LoadChildren();
  void LoadWave();
  void Attach(std::unique_ptr<IHookBody> body, int team, std::vector<int32_t> skills);
  void Place(IHookBody& body, const std::vector<glm::vec2>& offsets, size_t index);
  ChildHookFightSimulateRole* Search(ChildHookFightSimulateRole& searcher);
  std::vector<ChildHookFightSimulateRole*> HurtSearch(ChildHookFightSimulateRole& target);
  void OnBlood(engine::Transform* at);
  void OnReward(engine::Transform* at);
  void OnDelete(ChildHookFightSimulateRole* role);
  engine::Transform* Mount(int id);

  std::shared_ptr<IHookBodySource> source_;
  DisposablePtr dispatcher;
  DisposablePtr dispatchLanucher;
  bool started_ = false;
  // Held while the fight runs.
  std::optional<core::FightPlayback> playing_;
  // The game's battle roles, with their damage numbers and skill effects.
  bool realBodies_ = false;
  // When the latest damage number shows (scaled seconds); none yet.
  double lastNumberAt_ = -1e9;
  std::vector<DisposablePtr> pendingNumbers_;
};

}  // namespace vt::family
