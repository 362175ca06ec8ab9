#pragma once

#include <glm/glm.hpp>

#include "resources/guide/abstract_guide_scene.h"

namespace vt::resources {

// The icon of a newly opened function flies to its button; a button that was hidden then grows
// in from almost nothing, and the step ends half a second later. Until the button has
// registered, clicks and the auto-close leave the screen up.
class GuideIconView : public AdvancingGuideScene {
 public:
  enum Element {
    MessageText = 1,
    Icon = 2,
    ExtraText = 3,
    OpenAnimation = 10,
    FlightAnimation = 11,
  };
  // The step of the flight animation that moves the icon.
  static constexpr int kFlightMove = 101;
  // Icons with sizes of their own, their sizes, and every other icon's size.
  static constexpr int32_t kSizedIcons = 22301;
  static constexpr int32_t kSizedIconSize = 22302;
  static constexpr int32_t kIconSize = 22303;
  static constexpr glm::vec3 newScale{0.01f, 0.01f, 1};
  static constexpr float scaleAddition = 0.05f;
  static constexpr float kEndDelay = 0.5f;

  void OnNext() override;
  bool Flying() const { return mActivated; }

 protected:
  void Init() override;

 private:
  void Land(Ref<engine::SceneObject> button, bool wasHidden);

  bool mActivated = false;
};

}  // namespace vt::resources
