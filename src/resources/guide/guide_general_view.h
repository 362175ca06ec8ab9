#pragma once

#include "base/ptr.h"
#include "base/ref.h"
#include "resources/guide/abstract_guide_scene.h"

namespace vt::engine {
class SceneObject;
}

namespace vt::messages {
class VTQ_GeneralResponse;
}

namespace vt::resources {

// The general cards of the shared components, as the guide sets one up.
class IGeneralCards : public core::IService {
 public:
  // Shows `general` on the card at `card`, hiding the parts of a hidden-parts configuration.
  virtual void Show(const Ref<engine::SceneObject>& card,
                    const Ptr<messages::VTQ_GeneralResponse>& general, int32_t hiddenParts,
                    float scale) = 0;
};

// A general step: the general's card, half image, name and description; a click goes on. A
// general the player does not have ends the step at once.
class GuideGeneralView : public AdvancingGuideScene {
 public:
  enum Element {
    CardHolder = 1,
    HalfImage = 10,
    NameLabel = 11,
    DescLabel = 12,
    OpenAnimation = 20,
    CloseAnimation = 21,
  };
  static constexpr int kCardPrefab = 100030002;
  static constexpr int32_t kHiddenParts = 21802;
  static constexpr float kCardScale = 0.86f;

  void OnNext() override;
  int LoadingSize() const { return loadingSize; }

 protected:
  void Init() override;

 private:
  void OnLoaded();

  int loadingSize = 0;
  bool closing = false;
};

}  // namespace vt::resources
