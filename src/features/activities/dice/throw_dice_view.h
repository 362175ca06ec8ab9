#pragma once

#include <functional>

#include "base/random.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class Animator;
class ComponentRegistry;
}  // namespace vt::engine

namespace vt::activities {

// The two dice of a played throw (scene 6907904): they roll to faces that add up to the total
// the server decided, show them a moment, tell the dice march and close.
class ThrowDiceView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 6907904;
  enum Element { FirstDie = 1, SecondDie = 2 };
  static constexpr const char* kFirstClip = "Animation - TouZi - 1 - {0}";
  static constexpr const char* kSecondClip = "Animation - TouZi - 2 - {0}";
  static constexpr const char* kTumbleMethod = "Tumble";
  static constexpr int kFaces = 6;
  static constexpr int kLowestTotal = 2;
  static constexpr int kHighestTotal = 12;
  // How long the faces stay after the longer roll, before the march is told.
  static constexpr float kShowFaces = 0.5f;
  // A window that no throw reaches this long after it opened closes, rather than hold the screen.
  static constexpr float kNoThrowSeconds = 3.0f;

  // Rolls to `point`; `onFinish` runs once the faces have shown, and the window closes. A total
  // two dice cannot show, or a die missing, plays nothing: `onFinish` runs at once. A window
  // closed before then (the back key) still runs `onFinish` as it goes, so the march walks on.
  void ThrowTwoDice(int point, std::function<void()> onFinish);
  // Turns the two random faces `a` and `b` into faces of 1 to 6 that add up to `point`.
  static void ResolveNumber(int point, int& a, int& b, Random& random);
  void Tumble();

  // Seeded by tests; the faces of the last throw.
  Random random;
  int faceA = 0;
  int faceB = 0;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  // Runs the throw's `onFinish` once, whichever comes first: the faces shown or the window gone.
  void Finish();
  std::function<void()> onFinish_;
  Ref<engine::Animator> Die(int element);
  void ShowFace(int element, int face);
  float PlayFace(int element, const char* pattern, int face);
  float tumbleLeft = 0;
  bool thrown_ = false;
};

}  // namespace vt::activities
