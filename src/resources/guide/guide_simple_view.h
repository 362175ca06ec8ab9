#pragma once

#include "resources/guide/abstract_guide_scene.h"

namespace vt::resources {

// A click-to-continue step with a text, a second text and an optional picture.
class GuideSimpleView : public AdvancingGuideScene {
 public:
  enum Element {
    Picture = 1,
    MessageText = 2,
    ExtraText = 3,
    OpenAnimation = 10,
    CloseAnimation = 11
  };

  void OnNext() override;

 protected:
  void Init() override;

 private:
  bool closing = false;
};

}  // namespace vt::resources
