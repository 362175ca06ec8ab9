#pragma once

#include "resources/guide/abstract_guide_scene.h"

namespace vt::resources {

// The invitation to rate the game in the store; it comes until the player has taken it once, and
// not at all where the publisher does not ask for reviews.
class GuidePlayStoreGradeView : public AbstractGuideScene {
 public:
  enum Element { Invitation = 1 };
  enum Key { RateKey = 1 };
  static constexpr const char* kReviewedKey = "PP_GUIDE_PLAYSTORE_REVIEW_TAG";

  void _OnFunction(int keyEvent) override;

 protected:
  void Init() override;
};

// The store's review page, which the platform SDK opens.
class IStoreReview : public core::IService {
 public:
  virtual void GoPlayStoreReview() = 0;
};

}  // namespace vt::resources
