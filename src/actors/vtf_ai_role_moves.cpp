/*
 * Turns a role and moves it to a point or after a target. Move stores the goal, speed and stop
 * distance and starts the motion, then OnUpdateMove takes one step per call until the role is
 * close enough. Arrival and StopMove both lower moveFlag_, call the event's stop callback and go
 * back to idle.
 */
#include <glm/gtc/quaternion.hpp>

#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "engine/scene/transform.h"

namespace vt::actors {
namespace {

// A horizontal distance below this gives no heading.
constexpr double kNoDirection = 1e-9;

}  // namespace

void VTFAIRole::LookAt(const glm::dvec3& position) {
  glm::dvec3 direction = position - GetTransform().Position();
  // Height is ignored, so the role turns without tilting: an offset of (3, 5, 4) becomes (3, 0, 4)
  // with length 5, and a forward of (0.6, 0, 0.8).
  direction.y = 0;
  double length = glm::length(direction);
  if (!(length > kNoDirection)) return;  // no heading, and no NaN
  glm::vec3 forward(direction / length);
  GetTransform().SetRotation(glm::quatLookAtLH(forward, glm::vec3(0, 1, 0)));
}

void VTFAIRole::LookAt(const engine::Transform& target) {
  LookAt(target.Position());
}

void VTFAIRole::LookAt(const Ref<VTFAIRole>& role) {
  _lookAtTarget = role;
  if (role) LookAt(role->GetTransform().Position());
}

void VTFAIRole::Move(const glm::dvec3& position, Ptr<VTFActionEvent> event, bool keepLookAt,
                     bool isForceFree, VTFMotionState state, float speed, float stopDistance) {
  moveToPosition_ = position;
  moveFollowTarget_ = nullptr;
  moveMethod_ = MoveMethod::ToPosition;
  moveStopDistance_ = stopDistance;
  moveFlag_ = true;
  moveKeepLookAt_ = keepLookAt;
  LookAt(position);
  if (speed > 0) {
    moveSpeed_ = speed;
  } else {
    Ptr<VTFRoleAttribute> attribute = Data()->Attribute();
    if (!attribute && Data()->Data()) attribute = Data()->Data()->Attribute;
    // States other than Run use WalkSpeed. Without attributes the speed is 0 and the role stays
    // where it is.
    int thousandths = !attribute                     ? 0
                      : state == VTFMotionState::Run ? attribute->RunSpeed
                                                     : attribute->WalkSpeed;
    moveSpeed_ = static_cast<float>(thousandths) / kThousandths;
  }
  BindEvent(std::move(event));
  // isForceFree is passed as the idle flag: the role counts as free after FreeDelayTime, even
  // while it is still moving.
  PlayMotion(state, nullptr, isForceFree);
}

void VTFAIRole::Move(const Ref<engine::Transform>& target, Ptr<VTFActionEvent> event,
                     bool keepLookAt, bool isForceFree, VTFMotionState state, float speed,
                     float stopDistance) {
  // Without a target the role's own position serves as goal, which gives LookAt no heading to turn
  // to.
  glm::dvec3 goal = target ? target->Position() : GetTransform().Position();
  Move(goal, std::move(event), keepLookAt, isForceFree, state, speed, stopDistance);
  // Set after the call, because the overload for positions resets both fields.
  moveMethod_ = MoveMethod::FollowTarget;
  moveFollowTarget_ = target;
}

void VTFAIRole::StopMove() {
  moveFlag_ = false;
  // Called before Idle, which binds an event of its own.
  VTFActionEventExtension::CallStop(currentActionEvent, Self());
  Idle(0);
}

void VTFAIRole::OnUpdateMove(float seconds) {
  if (moveMethod_ == MoveMethod::FollowTarget && !moveFollowTarget_) return;
  glm::dvec3 goal =
      moveMethod_ == MoveMethod::FollowTarget ? moveFollowTarget_->Position() : moveToPosition_;
  engine::Transform& transform = GetTransform();
  glm::dvec3 start = transform.Position();
  if (moveKeepLookAt_) LookAt(goal);
  // Measured before the step, so with a stop distance of 0 arrival is noticed one call after the
  // goal is reached.
  double distance = glm::distance(start, goal);
  if (distance > 0) {
    double step = static_cast<double>(moveSpeed_) * seconds;
    // Lands on the goal instead of passing it: with 3 left and a step of 5 the role moves 3.
    transform.SetPosition(step >= distance ? goal : start + (goal - start) / distance * step);
  }
  VTFActionEventExtension::CallUpdate(currentActionEvent, Self());
  if (distance <= moveStopDistance_) {
    moveFlag_ = false;
    VTFActionEventExtension::CallStop(currentActionEvent, Self());
    Idle(0);
  }
}

}  // namespace vt::actors
