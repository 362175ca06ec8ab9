#pragma once

namespace vt::engine {
class SceneObject;
class Transform;
}  // namespace vt::engine

namespace vt::ui {

// Ranks the parts loaded into a shown screen (a panel, a tag, a list of its own component) in
// front of that screen. A part whose root has no panel of its own would draw in the screen's
// root panel, beneath every clipped list of the screen; it gets a panel of its own, as deep as the
// deepest shown panel of the screen and brought in front of them. Panels made later (a dialog, a
// tip) still come above it, as no fixed depth would let them. A part under a list's panel stays
// in that list, clipped with it, and a part whose template gives it a panel keeps that panel's
// place.
class LoadedPartRanking {
 public:
  // Called once `part` stands under `mount`; a pooled part given a panel before is ranked anew.
  static void Rank(engine::SceneObject& part, engine::Transform& mount);
  // Called once `part` (a tip) floats over `screen`: the part gets a panel of its own one deeper
  // than every panel of the screen, shown or hidden, and panels inside the part come after it in
  // their order. Parts ranked later with `Rank` stay beneath a floating part, and a mark or list
  // shown later cannot rise over it.
  static void Float(engine::SceneObject& part, engine::Transform& screen);
};

}  // namespace vt::ui
