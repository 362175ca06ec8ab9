#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace vt::ui {

// Highlights its object in a colour chosen by a weapon's trait.
class WeaponParticle : public engine::Component {
 public:
  enum Trait { White = 0, Green = 1, Blue = 3, Purple = 6, Red = 10, Yellow = 15, Orange = 21 };

  int weaponTrait = 0;
  glm::vec4 color{0};
  glm::vec4 color_white{1, 1, 1, 0.1f};
  glm::vec4 color_green{0, 1, 0, 0.3f};
  glm::vec4 color_blue{0, 0, 1, 0.4f};
  glm::vec4 color_purple{1, 0, 1, 0.6f};
  glm::vec4 color_red{1, 0, 0, 0.7f};
  glm::vec4 color_yellow{1, 1, 0, 0.8f};
  glm::vec4 color_orange{1, 0.5f, 0, 1};

  // The colour of the current trait; any other trait keeps the colour chosen last.
  glm::vec4 TraitColor();

 protected:
  void Start() override;
};

// Spins its object about its own axes, in degrees a second.
class tazo_rotate : public engine::Component {
 public:
  float rotate_x = 0;
  float rotate_y = 0;
  float rotate_z = 0;

 protected:
  void Update() override;
};

// Holds a target object and a safe distance for the battle side; it has no behaviour here.
class spy : public engine::Component {
 public:
  Ref<engine::SceneObject> myTarget;
  float safeDistance = 0;
};

}  // namespace vt::ui
