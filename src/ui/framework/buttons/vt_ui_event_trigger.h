#pragma once

#include "ui/toolkit/core/pral_math.h"

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/disposable.h"
#include "state/state_services.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/toolkit/controls/event_delegate.h"
#include "ui/toolkit/core/ui_event_receiver.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::engine {
class Camera;
class ComponentRegistry;
}  // namespace vt::engine

namespace vt::ui {

class UIToggle;
class UIWidget;
class VTNewTagView;
class IVTSceneViewer;

// Where and how a red-dot mark sits on a button.
struct NewTagInfo {
  int prefabId = 0;
  glm::vec2 tagOffset{0};
  glm::vec2 boundsOffset{0};
  glm::vec2 boundsSize{0};
};

// The game's button. It turns the widget kit's touch and toggle events on its object into calls of
// the owner's one button handler `_OnFunction(keyEvent)`: through its entries (a kit delegate list
// per event kind, with an integer argument), or, for a template that gives the button a `key`,
// straight to the nearest component above it that owns a binding table. Around the call it plays
// the click sound, locks itself for 15 frames against repeated taps, clears the function's new
// mark and reports the press to the stories. It also carries the button's state, grey look and
// red dot. Through its base every button with a function id is a guide anchor.
class VTUIEventTrigger : public VTGuideNotify,
                         public IUIEventReceiver,
                         public state::INewTagTarget {
 public:
  enum class EventType {
    None = 0,
    OnPress = 1,
    OnRelease = 2,
    OnClick = 3,
    OnDoubleClick = 4,
    OnDragStart = 10,
    OnDragEnd = 11,
    OnDrag = 12,
    OnToggleActive = 20,
    OnToggleUnactive = 21,
    OnToggleChange = 22,
    HoverOver = 30,
    HoverOut = 31,
    OnLongPress = 40,
    All = 100,
  };

  // One entry: the event that runs it, the delegates it runs and the key event it hands them.
  struct EventTrigger {
    Ref<VTUIEventTrigger> parent;
    EventType type = EventType::OnClick;
    EventDelegateList delegates = EventDelegateList::Make();
    std::string methodName;
    int arg = 0;
  };

  static constexpr int kDefaultAudioId = 5001;
  static constexpr int kDefaultNewTagPrefab = 300200;
  static constexpr int kLockFrames = 15;
  // Elements of the button's own binding table.
  enum Element { IconElement = 1, TextElement = 2, SecondTextElement = 3, BoundsElement = -1 };

  int audioId = kDefaultAudioId;
  std::vector<EventTrigger> triggers;
  bool mEnable = true;
  bool lockSelf = true;
  // A template's shorthand: a click entry that hands this key event to the owner.
  int key = 0;
  std::optional<glm::vec4> grayColor;
  std::optional<glm::vec4> effectGrayColor;

  // Presses the button from code, as a tap does; only entries of the listed kinds when given.
  void HandleTriggers(bool changeToggleValue = true, bool sendToggleEvent = false,
                      const std::vector<EventType>* eventTypes = nullptr);
  void SetState(VTUITriggerState state) override;
  void SetGray(bool gray);
  void SetEventArg(int arg, int index = 0);
  int GetEventArg(int index = 0) const;
  bool ToggleValue() const;
  void SetToggleValue(bool value);
  void SetButtonText(const std::string& text);
  void SetButtonSprite(const std::string& spriteName);
  void SetButtonSprite(int spriteId) { SetButtonSprite(std::to_string(spriteId)); }
  // Configures a function button from a table row: background, text image, offsets of the
  // button and its parts, name colours, name (a "|" splits it over elements 2 and 3), then the
  // icon by its kind (2 a UI image, 1 a general's portrait, else a sprite).
  void SetButtonBackground(int spriteId, bool makePixelPerfect = false, int iconType = 0,
                           const std::string& iconSize = {}, int bgImg = 0,
                           const std::string& bgImgSize = {}, int textImg = 0,
                           const std::string& itemOffset = {},
                           const std::string& item_childOffset = {},
                           const std::string& funcNameColor = {}, const std::string& funcName = {},
                           const std::string& webIconUrl = {});
  // Sizes a widget by "w&h"; parts that are no whole numbers are left alone.
  static void SetSpriteSize(UIWidget* widget, const std::string& text);
  // Moves the button to "x&y"; `igonrePoint` 1 keeps x, 2 keeps y, -1 takes both.
  void SetItemOffset(const std::string& itemOffset, int igonrePoint = -1);

  // Shows, updates or hides the red dot with a count.
  void OnTagNew(int num);
  void OnTagNew(int num, glm::vec2 tagOffset, glm::vec2 boundsOffset, glm::vec2 boundsSize,
                int prefabId = kDefaultNewTagPrefab);
  void OnTagNew(int num, const NewTagInfo* info) override;
  // The player state's marks, as the guide engine hands them to its targets.
  void OnTagNew(int32_t count, const Ptr<state::NewTagInfo>& layout) override;
  Ref<VTNewTagView> GetVTNewTagView() const { return newTagUI; }
  void ClearVTNewTagView();

  // The component whose `_OnFunction` a `key` reaches: the nearest one on this object or above
  // that owns a binding table and is not a button.
  Ref<core::VTBaseMono> Owner() const;
  Ref<IVTSceneViewer> GetParentScene() const;
  // Asks the parent screen to bring the button into view; `callback` when done.
  void Focus(Callback<void()> callback);

  // Template hooks without an effect of their own.
  void OnAnimPress() {}
  void OnAnimRelease() {}
  void SetHighlight(bool visible) { (void)visible; }
  // The camera that draws the button: the parent screen's, else the kit's camera for its layer;
  // found once.
  engine::Camera* GetCamera();
  // The button's position in screen pixels; zero without a camera.
  glm::dvec3 GetScreenPoint();
  // The button's bounds in its own space, kept until `force` or `updateBounds` asks again: the
  // widget of element -1 (else 1) alone when there is one, else every active widget under it.
  const Bounds& GetWidgetBounds(bool force = false);
  glm::vec2 GetSize();
  std::vector<Ref<UIWidget>> widgets;
  Bounds widgetBounds;
  bool updateBounds = true;

  // Hooks for the guide's highlight; the HUD's menu buttons fill them.
  virtual void LinkGuide(const Ptr<protocol::TBase>& item) { (void)item; }
  virtual void HandleGuide() {}

  // The widget kit's events on this object.
  void OnPress(bool isPressed) override;
  void OnClick() override;
  void OnDoubleClick() override;
  void OnDragStart() override;
  void OnDragEnd() override;
  void OnDrag(glm::vec2 delta) override;
  void OnHover(bool isOver) override;
  // Wired to the toggle's change list of the same object.
  void _onToggleChange();
  void _onToggleActive();
  void _onToggleUnactive();
  void _onLongPress() { HandleEvent(EventType::OnLongPress); }

  void Preprocess();
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;

 private:
  void HandleEvent(EventType type);
  void Run(const std::vector<EventType>* filter, bool changeToggleValue, bool sendToggleEvent,
           std::optional<EventType> only);
  void HandleTrigger(EventTrigger& entry, bool changeToggleValue, bool sendToggleEvent);
  void AfterHandleTrigger();
  void PlayAudio();
  Ref<UIToggle> Toggle() const;
  Ref<UILabel> MainLabel() const;
  void WireToggle();

  bool cachedColor = false;
  glm::vec4 cacheColor{1, 1, 1, 1};
  UILabel::Effect cacheEffectStyle = UILabel::Effect::None;
  glm::vec4 cacheEffectColor{0};
  Ref<VTNewTagView> newTagUI;
  bool dotRequested_ = false;
  DisposablePtr unlock_;
  engine::Camera* mCamera_ = nullptr;
  Ref<engine::Component> mCameraRef_;
  bool toggleWired_ = false;
};

// The guide anchors of one template, to find a button by function id.
class VTUIEventTriggerRef : public core::VTRefBehaviour {
 public:
  std::vector<Ref<VTGuideNotify>> GuideNotifylist;
  Ref<VTGuideNotify> GetNotiyByFunctionId(int functionId) const;
  Ref<VTUIEventTrigger> GetUIEventTriggerByFunctionId(int functionId) const;
  void Show(int functionId);
  void Hide(int functionId);
};

// Queries of a button that find their camera afresh each time.
class VTUIEventTriggerExtension {
 public:
  static Ref<IVTSceneViewer> GetParentScene(VTUIEventTrigger& trigger) {
    return trigger.GetParentScene();
  }
  static void Focus(VTUIEventTrigger& trigger, Callback<void()> callback = nullptr) {
    trigger.Focus(std::move(callback));
  }
  // Logs "Find Camera Error" and answers zero without a camera.
  static glm::dvec3 GetScreenPoint(VTUIEventTrigger& trigger);
};

}  // namespace vt::ui
