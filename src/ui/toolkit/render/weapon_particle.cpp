/*
 * Gives weapon objects an outline in their trait's colour and turns objects at a steady rate.
 * Start finds or adds the outline and feeds it the colour that TraitColor picks; the spin runs
 * apart from that, once per Update.
 */
#include "ui/toolkit/render/weapon_particle.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/render/outline.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"

namespace vt::ui {

glm::vec4 WeaponParticle::TraitColor() {
  switch (weaponTrait) {
    case White: color = color_white; break;
    case Green: color = color_green; break;
    case Blue: color = color_blue; break;
    case Purple: color = color_purple; break;
    case Red: color = color_red; break;
    case Yellow: color = color_yellow; break;
    case Orange: color = color_orange; break;
    // A value between the traits, such as 2, lands here and leaves color as it was.
    default: break;
  }
  return color;
}

void WeaponParticle::Start() {
  Ref<engine::Outline> outline = GetComponent<engine::Outline>();
  if (!outline) outline = Object().AddComponent<engine::Outline>();
  outline->ConstantOn(TraitColor());
}

void tazo_rotate::Update() {
  float dt = static_cast<float>(Scene().GetTime().DeltaTime());
  engine::Transform& t = GetTransform();
  // Scaling by dt keeps the speed independent of frame rate: 90 degrees a second over 0.02 s turns
  // 1.8 degrees.
  glm::quat turn = glm::quat(glm::radians(glm::vec3(rotate_x, rotate_y, rotate_z) * dt));
  t.SetLocalRotation(t.LocalRotation() * turn);
}

}  // namespace vt::ui
