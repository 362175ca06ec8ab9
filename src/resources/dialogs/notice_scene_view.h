#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "resources/dialogs/vt_dialog_item.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::data {
class UIHintItem;
}

namespace vt::engine {
class Input;
class Texture;
class ComponentRegistry;
class SceneObject;
class Transform;
}  // namespace vt::engine

namespace vt::ui {
class nTweenGroup;
class UICamera;
class UITexture;
class UILabel;
}  // namespace vt::ui

namespace vt::resources {

// The main screen's HUD as the overlay that carries it drives it: the overlay registers these
// handlers for the HUD on entering the game server, drops them on the return to login, and shows
// or hides the HUD as the screen stack asks.
class IMainHud {
 public:
  virtual ~IMainHud() = default;
  virtual void Active(bool isActive) = 0;
  virtual Ptr<app::OutEventParam> ChangeReturnIcon(const Ptr<app::InputEventParam>& param) = 0;
  virtual Ptr<app::OutEventParam> UpdateOperations(const Ptr<app::InputEventParam>& param) = 0;
  virtual Ptr<app::OutEventParam> AddFunctionButton(const Ptr<app::InputEventParam>& param) = 0;
  virtual Ptr<app::OutEventParam> RemoveFunctionButton(const Ptr<app::InputEventParam>& param) = 0;
  virtual Ptr<app::OutEventParam> UpdateFunctionButton(const Ptr<app::InputEventParam>& param) = 0;
};

// The overlay above every screen for the whole run: the scrolling notice line that plays the
// dialog queue's notices one at a time, floating hints raised through game events, the device
// back key, the guide's input lock with a safety timer, and the skip-guide button.
class NoticeSceneView final : public core::VTRefBehaviour, public ui::IHintParent {
 public:
  static constexpr int kSceneId = 102;
  static constexpr float MAX_TICK_SAFE_TIME = 3.0f;
  static constexpr float kFitMargin = 150.0f;
  static constexpr float kScrollMargin = 300.0f;
  static constexpr float kShowSeconds = 3.0f;
  static constexpr float duration = 3.0f;
  static constexpr int kHintCapacity = 5;
  static constexpr int kHintIndex = 1;
  static constexpr int kRewardHintPrefab = 2003;
  static constexpr int8_t kRewardHintShowType = -2;  // 254 as a byte
  enum Event {
    SkipGuideEvent = 995,
  };
  static constexpr int kNoticeTipComponent = 102001;
  static constexpr int kMainUIScene = 104;

  // Set in the template.
  Ref<ui::UILabel> labelMsg;
  // The notice line's show and hide animations; without them the line just shows its text.
  Ref<ui::nTweenGroup> tweenOn;
  Ref<ui::nTweenGroup> tweenOff;
  Ref<engine::SceneObject> skipGuideBtn;
  Ref<ui::UICamera> uiCam;
  Ref<engine::Transform> c1;
  // The mark where the player taps: a texture widget and the frames it plays, one a frame.
  Ref<ui::UITexture> texTouchFlag;
  std::vector<Ptr<engine::Texture>> textures;
  static constexpr float MaxDelayBetweenTaps = 0.25f;
  // Where the running mark is.
  const glm::vec3& TouchFlagPos() const { return touchFlagPos; }
  bool TouchFlagRunning() const { return touchFlagRunning; }

  // The overlay on screen, or null.
  static Ref<NoticeSceneView> Current() { return current_; }

  void OpenDialog(const Ptr<VTDialogItem>& item);
  bool IsPlay() const { return mIsPlay; }
  void EndShow();
  void OnEndTweenOn();
  void OnEndTweenOff();
  void ShowSkipGuideButton(bool isShow);
  void OnSkipGuide();
  void OnEndHintAnim() override;
  const std::vector<Ptr<data::UIHintItem>>& Hints() const { return hints_; }
  bool IsInputLocked() const { return guidSafeTime_ > 0.0f; }
  const Ref<engine::SceneObject>& NoticeTip() const { return noticeTip_; }
  // The main screen's HUD, loaded into the overlay on entering the game server.
  const Ref<engine::SceneObject>& mainUI() const { return mainUI_; }
  // Takes a loaded HUD object: registers its handlers and hides it until the screens show it.
  // A second HUD is refused; the first stays.
  void AttachHud(const Ref<engine::SceneObject>& hud);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void Update() override;

 private:
  Ptr<app::OutEventParam> AddHint(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> AddHints(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnInputLock(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnShowSkipGuide(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnEnterGameServer(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnBackToLogin(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnMainUIVisible(const Ptr<app::InputEventParam>& param);
  void ActiveHint();
  // Takes away the floating hints shown over the screens (the overlay's and the top screen's);
  // whether there were any.
  bool DismissTips();
  // The HUD component of the loaded HUD object, or null.
  IMainHud* Hud() const;
  void RegisterHud(bool on);
  void ScrollNotice(float distance, float seconds);
  void SetInputLock(bool locked);
  Ref<ui::UICamera> InputCamera();
  void Taps(engine::Input& input);
  void PlayTouchFlag();
  void SetTouchFlagAlpha(float alpha);

  static inline Ref<NoticeSceneView> current_;
  bool mIsPlay = false;
  float guidSafeTime_ = 0.0f;
  glm::vec3 touchFlagPos{0};
  int touchFlagIndex = 0;
  bool touchFlagRunning = false;
  float lastDownTime = 0;
  std::vector<Ptr<data::UIHintItem>> hints_;
  Ref<engine::SceneObject> noticeTip_;
  Ref<engine::SceneObject> mainUI_;
  Ref<engine::Component> hud_;
  // Counts entries and returns to login: a tip or HUD that arrives after a newer one is dropped.
  int loadRound_ = 0;
};

}  // namespace vt::resources
