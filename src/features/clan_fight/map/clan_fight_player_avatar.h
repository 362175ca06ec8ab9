#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "base/callback.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::actors {
class VTFAIRole;
}

namespace vt::engine {
class Camera;
}  // namespace vt::engine

namespace vt::clan_fight {

// Where a marching figure at `at` stands after walking `stride` towards `goal`: the goal itself
// once it lies within the stride. The figures of both fights' maps walk their straight ways so.
glm::dvec3 StepToward(const glm::dvec3& at, const glm::dvec3& goal, double stride);

// A troop marching across the clan-fight map: the player's own figure or a leader's, with its
// soldiers. It loads its models the first time it has to move, runs from one point to another at
// the speed its template allows, faces where it goes, hides its models while they are off screen
// and can play a closing animation before it is put away.
class ClanFightPlayerAvatar : public core::VTRefBehaviour {
 public:
  enum Element {
    PlayerMount = 1,
    Body = 2,
    ModelRoot = 3,
    SoldierCount = 4,
    SoldierRole = 5,
    TravelSeconds = 6,
    ArrivalDistance = 7,
    SetOutGroup = 8,
    HideGroup = 9,
    HighestSpeed = 10,
    LowestSpeed = 11,
    LeaderRole = 12,
    FirstSoldierMount = 100,
    LeaderMount = 120,
  };
  // The part of a role model that a marching figure keeps hidden.
  static constexpr int kHiddenRolePart = 80000;

  Ref<engine::Camera> cam;
  bool mLoaded = false;
  std::vector<Ref<actors::VTFAIRole>> roles;

  void MoveTo(engine::Transform* from, engine::Transform* to, Callback<void()> onFinish);
  void OnLoad(Callback<void()> onFinish);
  void HideAvatar(Callback<void()> onFinish);
  // The soldiers a template's count gives at the current frame rate.
  static int SoldierModels(int count, bool lowFrameRate);
  // The speed of a move of `distance`, within the template's limits.
  float Speed(double distance) const;
  // The heading, in degrees about the vertical axis, of models at `here` turned to face `there`
  // (both in their parent's space) with their tilt and roll dropped: on the map's plane a march
  // to the right faces right (90), one to the left faces left (-90) and a march straight up or
  // down keeps facing front (0).
  static float HeadingTo(const glm::dvec3& here, const glm::dvec3& there);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void Update() override;

 private:
  void Run(engine::Transform* from, engine::Transform* to, Callback<void()> onFinish);
  void PlayAll(int motionState);
  void LoadSoldiers(int count, Callback<void()> onAllArrived, bool hideOwnPart);
  void Arrived();

  // The move under way.
  bool moving_ = false;
  bool loading_ = false;
  Ref<engine::Transform> target_;
  Ref<engine::Transform> body_;
  Ref<engine::Transform> modelRoot_;
  float speed_ = 0;
  float minDistance_ = 0;
  Callback<void()> onArrive_;
  Ref<actors::VTFAIRole> player_;
};

}  // namespace vt::clan_fight
