#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {
class RoleSurface;
class PlayerSurface;
}  // namespace vt::ui

namespace vt::pve {

using Done = std::function<void()>;

// One troop of the grotto's battle scene: its soldier slots and leader display, the walks and
// motions of all of them together, and the roles it takes over from a beaten troop.
class GrottoChallengeCamp : public core::VTRefBehaviour {
 public:
  enum class Camp { Selve = 1, Enemy = 2 };

  // The side, as the template gives it.
  int32_t campId = static_cast<int32_t>(Camp::Selve);
  std::vector<Ref<ui::RoleSurface>> RoleSurface;
  Ref<ui::PlayerSurface> Master;
  std::vector<Ref<engine::SceneObject>> armys;

  Camp GetCamp() const { return static_cast<Camp>(campId); }
  glm::dvec3 LocalPosition() const;
  void SetLocalPosition(const glm::dvec3& position);

  void Init(int32_t roleId, int32_t num);
  void Recovery();
  void SwapInit(const Ref<ui::PlayerSurface>& master,
                const std::vector<Ref<ui::RoleSurface>>& roleSurfaces);
  void SwapRecovery();
  void Move(double x, double y, double z, float moveTime, Done callback);
  void SwapMove(double x, double y, double z, float moveTime, Done callback);
  void StopMove();
  void Attack(Done callback);
  void Deadth(Done callback);
  void ApplyAnimatorSpeed(float speed);

 protected:
  void _OnDestroy() override;

 private:
  void FindSlots();
  void PlayAll(int motion, Done callback);
  void TweenX(double x, float moveTime, Done callback);
};

// The chest on the article of the grotto's scene.
class GrottoChallengeArticle_Chest : public core::VTRefBehaviour {
 public:
  enum Element { ChestAnimator = 1 };
  void PlayAnimation(const char* name);
  void ApplyAnimatorSpeed(float speed);
};

// The article that stands in the grotto's scene and may carry a chest.
class GrottoChallengeArticle : public core::VTRefBehaviour {
 public:
  enum Element { ArticleSurfaceElement = 1 };
  static constexpr float kChestOpenDelay = 0.5f;

  Ref<GrottoChallengeArticle_Chest> chest;

  glm::dvec3 LocalPosition() const;
  void SetLocalPosition(const glm::dvec3& position);
  void DestroyChest();
  void ApplyAnimatorSpeed(float speed);
};

// The side-scrolling scene under the grotto's layers: the player's troop walks through the cave,
// meets the enemy troop of the current layer and beats it; two background tiles scroll past
// between layers. It only animates and announces the end of every scroll.
class GrottoChallengeController : public core::VTRefBehaviour {
 public:
  enum Element {
    SelveCamp = 1,
    EnemyCamp = 2,
    Article = 3,
    SpareCamp = 4,
    HitAnimation = 1000,
    FirstTile = 2000,
    SecondTile = 2001
  };
  enum class EnemyInitType { Nomal = 0, Sweep = 1 };
  // Role ids of the soldier types.
  static constexpr int kSoldierRoleDict = 100033;
  static constexpr int kOwnSoldierType = 3;
  static constexpr int kOwnSoldierCount = 8;
  // Local x of the scene's places.
  static constexpr double kOwnStartX = -1000;
  static constexpr double kEnemyStartX = 1900;
  static constexpr double kArticleX = 1400;
  static constexpr double kTileWidth = 1400;
  static constexpr double kLeavingX = 1280;
  static constexpr double kArrivingX = 477;

  Ref<engine::SceneObject> currentBackground;
  Ref<engine::SceneObject> nextBackground;

  float AnimatorSpeed() const { return animatorSpeed; }
  void SetAnimatorSpeed(float speed) { animatorSpeed = speed; }
  float ScroollSpeed() const { return scroollSpeed; }
  void SetScroollSpeed(float seconds) { scroollSpeed = seconds; }

  static int32_t GetSoldierType(int32_t type);
  void InitSelveCamp(int32_t roleId, int32_t num);
  void InitEnemyCamp(int32_t roleId, int32_t num, EnemyInitType initType);
  void DeleteChest();
  void StartMove(Done callback, GrottoChallengeCamp::Camp camp, double x, double y, double z,
                 float moveTime);
  void StopMove();
  void Attack(Done callback, GrottoChallengeCamp::Camp camp);
  void Deadth(Done callback, GrottoChallengeCamp::Camp camp);
  void ScrollBackground();
  void InitSweep(int32_t type, int32_t num, Done onFinish);
  void ApplySpeed(float speed);

  Ref<GrottoChallengeCamp> CampOf(int element);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void Update() override;

 private:
  Ref<GrottoChallengeArticle> ArticleOf();
  float animatorSpeed = 1;
  float scroollSpeed = 1;
};

}  // namespace vt::pve
