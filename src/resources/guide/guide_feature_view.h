#pragma once

#include <string>

#include "base/ptr.h"
#include "resources/guide/abstract_guide_scene.h"

namespace vt::messages {
class VTQ_ResourceResponse;
}

namespace vt::resources {

// A feature announcement: title, text, a reward cell, an image and a progress bar that moves
// from the last step's progress to this one's.
class GuideFeatureView : public AdvancingGuideScene {
 public:
  enum Element {
    Title = 1,
    MessageText = 2,
    ProgressBar = 4,
    ProgressText = 5,
    RewardCell = 6,
    Image = 7,
    OpenAnimation = 10,
    CloseAnimation = 11,
  };
  static constexpr int32_t kProgressText = 1005;
  static constexpr float kBarSeconds = 0.25f;

  // The step's message, a JSON record.
  struct GFItem {
    std::string title;
    std::string message;
    int32_t image = 0;
    Ptr<messages::VTQ_ResourceResponse> resource;
    int32_t progress = 0;
    int32_t maxValue = 0;
  };
  // Null fields where the text lacks them; an unreadable text gives an empty item.
  static GFItem Parse(const std::string& json);
  // progress / maxValue, 0 without a maximum.
  static float Fraction(int32_t progress, int32_t maxValue);

  void OnNext() override;

 protected:
  void Init() override;

 private:
  bool closing = false;
};

}  // namespace vt::resources
