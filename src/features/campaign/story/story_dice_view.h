#pragma once

#include <cstdint>
#include <optional>

#include "base/callback.h"
#include "engine/routines/routine.h"
#include "features/campaign/story/story_simple_view.h"

namespace vt::campaign {

// A story with two dice: the story goes on by its last choice when their sum reaches the row's
// threshold (`extraId`), by its first choice when it does not.
class StoryDiceView : public StorySimpleView {
 public:
  enum DiceElement {
    FirstDie = 601,
    SecondDie = 602,
    SuccessAnim = 701,
    FailureAnim = 702,
    ThresholdLabel = 703,
    FollowAtOnceFlag = 710,
    ContinueButton = 711,
  };
  static constexpr int32_t kFaces = 6;
  // The dice tumble through random faces for this long, then show their own.
  static constexpr double kRollSeconds = 0.8;
  static constexpr double kFaceSeconds = 0.08;
  static constexpr double kSettleSeconds = 0.5;
  static constexpr const char* kFaceSprite = "story_die_{0}";
  // A die that is an animator plays its face's clip instead of tumbling, for that clip's length.
  static constexpr const char* kFirstClip = "Animation - TouZi - 3 - {0}";
  static constexpr const char* kSecondClip = "Animation - TouZi - 4 - {0}";

  using Finish = Callback<void(int32_t point, int32_t r1, int32_t r2)>;

  void ThrowDice2(int32_t point, Finish onFinish);
  void OnSucc();
  void OnFail();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  std::optional<int32_t> DelayElement() override { return std::nullopt; }

 private:
  bool WaitsForContinue();
  void ShowFace(int element, int32_t face);
  bool Animated(int element);
  float PlayFace(int element, const char* clipPattern, int32_t face);
  void OnRolled(int32_t point, int32_t r1, int32_t r2);
  engine::Routine Roll(int32_t point, int32_t r1, int32_t r2, Finish onFinish);
};

}  // namespace vt::campaign
