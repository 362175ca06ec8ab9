#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace vt::engine {
class Transform;
}  // namespace vt::engine

namespace vt::ui {

// Keeps a row or a column of a laid-out screen closed up while it is shown: when a child is
// hidden, is an empty picture (a sprite without a name, a texture without a picture), a blank
// text, an empty holder (a node without a widget that a screen fills with a card or a portrait)
// or a row or column with nothing left in it, the others close up over its place; when a
// child's size along the flow changes, they move to make room. The content packer puts it on the
// rows and columns it laid out and gives it what it worked out; children past the ones it knows
// (added by a screen) are left where they are, and so is the side across the flow.
class UIFlowLayout : public engine::Component {
 public:
  enum class Justify { Start = 0, Center = 1, End = 2, Between = 3 };

  // A column (top to bottom) or a row (left to right).
  bool vertical = false;
  float spacing = 0;
  Justify justify = Justify::Center;
  // The node's own size, and its padding: left, top, right, bottom.
  glm::vec2 size{0, 0};
  glm::vec4 padding{0, 0, 0, 0};
  // Each child's length along the flow as it was laid out, by child index; below 0 for a child
  // that keeps a place of its own (a background, an anchored mark).
  std::vector<float> extents;
  // The column of a window: when what it shows takes less room than it was laid out with, the
  // window closes up around it, down to `minHeight`, about its centre (its frame grows shorter,
  // what is anchored to its top or bottom moves in), so that no empty band stays where a
  // picture or a row gave its place up. It grows back as far as it was laid out.
  bool fitFrame = false;
  float minHeight = 0;

  // Places the children again now if anything they show changed since the last time.
  void Refresh();
  // Whether the child takes no room: hidden, an empty picture, text or holder, or an empty flow.
  static bool TakesNoRoom(engine::Transform& child);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  struct Member {
    engine::Transform* transform;
    float extent;
  };
  // The children in the flow that take room, with their lengths now.
  std::vector<Member> Shown();
  float ExtentOf(engine::Transform& child, float packed) const;

  // Moves and sizes the window's own parts for a window `shrink` pixels shorter than packed.
  void FitFrame(float shrink);

  // The place along the flow the flow last gave the child `child` (`standing` for one it does
  // not know), which it moves the child from.
  double& SlotOf(engine::Transform& child, double standing);

  // Each known child's place along the flow, as the flow last gave it, by child index.
  std::vector<double> slots_;
  double spareSlot_ = 0;
  // What the children showed when they were last placed: a length per child, or -1 for none.
  std::vector<float> placed_;
  // The parts out of the flow as packed, by child index: their height along y and their height
  // (0 for one without a widget).
  std::vector<std::pair<double, int>> frameParts_;
  bool started_ = false;
};

}  // namespace vt::ui
