#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace vt::engine {
class SceneObject;
}

namespace vt::actors {

// The behaviour record of one soldier model: whom it follows, which side it fights on and its
// numbers. Its reactions are played by the state machine authored with the model.
class Soldier : public engine::Component {
 public:
  Ref<engine::SceneObject> MyGeneral;
  int BufferId = 0;
  bool IsAttackerSide = false;
  std::string TargetTag;
  int Hp = 0;
  glm::dvec3 bornPosition{0};
  float MoveSpeed = 0;
  float AttackRange = 0;
  bool IsDead = false;

  // Hit points changed by `changeVal`: the soldier's number floats over it.
  void ChangeHp(int64_t changeVal);
};

}  // namespace vt::actors
