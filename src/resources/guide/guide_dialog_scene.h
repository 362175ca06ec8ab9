#pragma once

#include <cstdint>

#include "base/ref.h"
#include "resources/guide/abstract_guide_scene.h"

namespace vt::engine {
class SceneObject;
}

namespace vt::resources {

// The dialog step: speakers' portraits left and right with their names and lines; each click
// shows the next line, and the step ends after the last. Portraits enter, step back while the
// other side speaks and step forward again, by the template's animations.
class GuideDialogScene : public AbstractGuideScene {
 public:
  enum Element {
    Background = 1,
    LeftName = 11,
    LeftText = 12,
    LeftEnter = 15,
    LeftLeave = 16,
    LeftBack = 17,
    LeftForward = 18,
    LeftAnchor = 19,
    RightName = 21,
    RightText = 22,
    RightEnter = 25,
    RightLeave = 26,
    RightBack = 27,
    RightForward = 28,
    RightAnchor = 29,
    OpenAnimation = 100,
    CloseAnimation = 101,
  };
  static constexpr int8_t kLeft = 4;
  static constexpr int8_t kRight = 5;

  // A click on the dialog.
  void OnFunction();
  void _OnFunction(int keyEvent) override {
    (void)keyEvent;
    OnFunction();
  }

  int DialogIndex() const { return dialogIndex; }
  int RoleIndex() const { return roleIndex; }
  int LeftIcon() const { return leftIcon; }
  int RightIcon() const { return rightIcon; }

 protected:
  void Init() override;

 private:
  // Element ids of one side: the left side's, or the right side's (ten more).
  static int SideElement(bool left, int leftId) { return left ? leftId : leftId + 10; }
  void Open();
  void ShowLine();
  void LoadPortrait(bool left, int32_t icon, bool mirror, bool stepBack);
  void Speak(bool left, bool stepBack);
  void ShowTexts(bool left);
  // Plays a template animation with clicks ignored meanwhile; `then` at its end, at once
  // without the animation.
  void Play(int id, Callback<void()> then);

  int dialogIndex = 0;
  int leftIcon = 0;
  int rightIcon = 0;
  int roleIndex = 0;
  Ptr<data::GuideDialogItem> currentDialogItem;
  bool isPlayingAnimation = false;
  Ref<engine::SceneObject> leftRole;
  Ref<engine::SceneObject> rightRole;
};

}  // namespace vt::resources
