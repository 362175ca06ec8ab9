#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "base/disposable.h"
#include "base/ref.h"
#include "resources/guide/abstract_guide_scene.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

namespace vt::engine {
class Camera;
}  // namespace vt::engine

namespace vt::resources {

// The pointer step (scene 65008): a frame and an arrow on a function's button, with the step's
// text; the player must press that button. A press on the frame passes the click on to the
// button; a press elsewhere only shakes a hint. The button is pressed for the player after 8 s;
// a button that never registers or never shows skips the step.
class GuideFunctionScene : public AbstractGuideScene {
 public:
  enum Element { Frame = 1, Hint = 2, PointerGroup = 3, Arrow = 4, StepText = 10, ArrowArt = 11 };
  enum Key { ElsewhereKey = 1, FrameKey = 2 };
  // Screen regions of the button, by row and column of thirds.
  enum class ScreenPos {
    CC = 0,
    TL = 11,
    TC = 12,
    TR = 13,
    BL = 21,
    BC = 22,
    BR = 23,
    CL = 31,
    CR = 32
  };

  static constexpr int kScene = 65008;
  static constexpr int kLayerLevel = 14;
  static constexpr float MAX_WAIT_TIME = 5.0f;
  static constexpr float kSkipSeconds = 3.0f;
  static constexpr float kPollSeconds = 0.5f;
  static constexpr int kPolls = 6;
  static constexpr float kPressSeconds = 8.0f;
  static constexpr int kSound = 413;
  static constexpr float kSoundDelay = 2.5f;
  static constexpr float kSoundRepeat = 1.5f;
  // How far apart the places are that the arrow and the step's text try.
  static constexpr double kTextStep = 10;
  // How far below its box a line's descenders reach, as a share of the font's size.
  static constexpr double kDescentShare = 0.25;
  // How far the arrow may go out from its place beside the frame to find a side that is free.
  static constexpr double kArrowReach = 40;
  // How much farther from the marked button than the nearest place clear of the buttons and of
  // the arrow the text may stand to leave the map's cities under it clear.
  static constexpr double kNameDetour = 60;
  static constexpr int kMinFrameSize = 80;
  static constexpr float kCameraDepthDelay = 0.3f;
  static constexpr float kCameraDepth = 90;

  // The kinds of entries a passed click runs on the button.
  static const std::vector<ui::VTUIEventTrigger::EventType>& PassedEventTypes();

  // The region of a screen point and the arrow angle (degrees) that points at it.
  static ScreenPos RegionOf(glm::dvec2 point, int width, int height);
  static float ArrowAngle(ScreenPos region);
  // The frame around a button of that size: whole parts, at least 80 each.
  static glm::ivec2 FrameSize(glm::vec2 buttonSize);

  // 2: a click on the frame (the button's place); 1: a click anywhere else.
  void OnFunction(int keyCode);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void SetLayer(int layer, int level) override;
  Ref<ui::VTUIEventTrigger> Target() const { return targetTrigger; }

 protected:
  void _OnAwake() override;
  void Init() override;

 private:
  void Find();
  void SetUp();
  void Follow(float deltaTime);
  void CancelNotFound();
  Ref<ui::VTUIEventTrigger> Lookup() const;
  void KeepPointerClear(core::IVTRefData& table, engine::Camera& camera, float regionAngle);

  Ref<ui::VTUIEventTrigger> targetTrigger;
  bool mInited = false;
  glm::dvec3 screenPos{0};
  // Where the arrow and the step's text were last kept clear of the other buttons, and for which
  // region of the screen.
  std::optional<glm::dvec3> clearedAt_;
  float clearedAngle_ = 0;
  float clearedFor_ = 0;
  // The places of the text and of the arrow's art beside the frame as the template gives them.
  std::optional<glm::dvec3> packedTextAt_;
  std::optional<glm::dvec3> packedArtAt_;
  DisposablePtr notFoundSkip;
  DisposablePtr notShownSkip;
  DisposablePtr follow;
  bool activated = false;
  float _waitTimeOut = 0;
  bool _isTimeOut = false;
};

}  // namespace vt::resources
