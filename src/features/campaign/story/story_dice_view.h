#pragma once

#include <cstdint>
#include <optional>

#include "base/callback.h"
#include "engine/routines/routine.h"
#include "features/campaign/story/story_simple_view.h"

namespace vt::engine {
class Animator;
}  // namespace vt::engine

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
  // Each die rolls by its clip of the face it shows, which turns it over twice; the faces
  // flicker while the longer roll lasts, and stand this long before the outcome.
  static constexpr const char* kFirstClip = "Animation - TouZi - 3 - {0}";
  static constexpr const char* kSecondClip = "Animation - TouZi - 4 - {0}";
  static constexpr float kFirstRoll = 1.0f;
  static constexpr float kSecondRoll = 0.85f;
  static constexpr double kFaceSeconds = 0.08;
  static constexpr double kSettleSeconds = 0.5;
  static constexpr const char* kFaceSprite = "story_die_{0}";

  using Finish = Callback<void(int32_t point, int32_t firstFace, int32_t secondFace)>;

  void ThrowTwoDice(int32_t point, Finish onFinish);
  void OnSucc();
  void OnFail();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  std::optional<int32_t> DelayElement() override { return std::nullopt; }

 private:
  bool WaitsForContinue();
  // A die is its element's animator; one the template gives no clips gets a roll per face.
  Ref<engine::Animator> Die(int element, const char* clipPattern, float rollSeconds);
  // Plays the die's clip of `face` and answers its length; 0 when it has no such clip.
  float PlayFace(int element, const char* clipPattern, float rollSeconds, int32_t face);
  void ShowFace(int element, int32_t face);
  void OnRolled(int32_t point, int32_t firstFace, int32_t secondFace);
  engine::Routine Roll(double rollSeconds, int32_t point, int32_t firstFace, int32_t secondFace,
                       Finish onFinish);
};

}  // namespace vt::campaign
