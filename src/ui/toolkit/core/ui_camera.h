#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/ref.h"
#include "engine/describe/value.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_multicast.h"

namespace vt::ui {

class UIScrollView;

// The input camera: on a UI camera, it turns the engine's touches, mouse and keys into the
// kit's events (press, click, double click, drag, drop, select, hover, wheel, key) sent to the
// objects under the pointer. Three global locks stop all of it at once: while a screen is
// opening, while a guide step is being entered and while a monitored request awaits its reply,
// no taps get through.
class UICamera final : public engine::Component {
 public:
  enum class EventType { World_3D = 0, UI_3D = 1, World_2D = 2, UI_2D = 3 };
  enum class ProcessEventsIn { Update = 0, LateUpdate = 1 };
  enum class ClickNotification { None = 0, Always = 1, BasedOnDelta = 2 };

  // One pointer: the mouse, or one finger.
  struct MouseOrTouch {
    glm::vec2 pos{0};
    glm::vec2 lastPos{0};
    glm::vec2 delta{0};
    glm::vec2 totalDelta{0};
    Ref<engine::Camera> pressedCam;
    Ref<engine::SceneObject> last;
    Ref<engine::SceneObject> current;
    Ref<engine::SceneObject> pressed;
    Ref<engine::SceneObject> dragged;
    // The scroll view that the press moves on behalf of the pressed object (see
    // `UIScrollView::CarrierOf`); null when the object moves one itself or none.
    Ref<UIScrollView> carrier;
    double pressTime = 0;
    double clickTime = -1e9;  // never clicked, so the first click is no double click
    ClickNotification clickNotification = ClickNotification::Always;
    bool touchBegan = true;
    bool pressStarted = false;
    bool dragStarted = false;
    int touchId = -1;
    // A finger first seen after it began (it went down while input was locked): it is never
    // pressed, and only forgotten when it lifts.
    bool ignored = false;
  };

  using VoidDelegate = UIMulticast<void(const Ref<engine::SceneObject>& go)>;
  using BoolDelegate = UIMulticast<void(const Ref<engine::SceneObject>& go, bool state)>;
  using FloatDelegate = UIMulticast<void(const Ref<engine::SceneObject>& go, float delta)>;
  using VectorDelegate = UIMulticast<void(const Ref<engine::SceneObject>& go, glm::vec2 delta)>;
  using ObjectDelegate =
      UIMulticast<void(const Ref<engine::SceneObject>& go, const Ref<engine::SceneObject>& obj)>;
  using KeyCodeDelegate =
      UIMulticast<void(const Ref<engine::SceneObject>& go, engine::KeyCode key)>;
  using MoveDelegate = UIMulticast<void(glm::vec2 delta)>;

  // Movement below this many pixels is still a tap, not a drag.
  static constexpr float kDefaultMouseDragThreshold = 4;
  static constexpr float kDefaultMouseClickThreshold = 10;
  static constexpr float kDefaultTouchDragThreshold = 40;
  static constexpr float kDefaultTouchClickThreshold = 40;
  // Two clicks this close in time make a double click.
  static constexpr double kDoubleClickSeconds = 0.35;

  // All enabled input cameras, highest camera depth first: the first handles the events.
  static std::vector<Ref<UICamera>>& list() { return sList; }

  static bool isLockBySys() { return mIsLockBySys; }
  static void SetIsLockBySys(bool value) { mIsLockBySys = value; }
  static bool isLockByGuide() { return mIsLockByGuide; }
  static void SetIsLockByGuide(bool value) { mIsLockByGuide = value; }
  // Read once per frame; a connection thread may clear it.
  static bool isLockByNet() { return mIsLockByNet; }
  static void SetIsLockByNet(bool value) { mIsLockByNet = value; }

  // The engine's input that every input camera reads; the client's owner of the input sets it.
  static void SetInput(engine::Input* input) {
    sInput = input ? Ref<engine::Input>(input) : nullptr;
  }
  static engine::Input* GetInput() { return sInput.Get(); }

  static VoidDelegate onClick;
  static VoidDelegate onDoubleClick;
  static VoidDelegate onDragStart;
  static VoidDelegate onDragEnd;
  static BoolDelegate onHover;
  static BoolDelegate onPress;
  static BoolDelegate onSelect;
  static BoolDelegate onTooltip;
  static FloatDelegate onScroll;
  static VectorDelegate onDrag;
  static VectorDelegate onPan;
  static ObjectDelegate onDragOver;
  static ObjectDelegate onDragOut;
  static ObjectDelegate onDrop;
  static KeyCodeDelegate onKey;
  static KeyCodeDelegate onNavigate;
  static MoveDelegate onMouseMove;
  static UIMulticast<void()> onCustomInput;

  static Ref<UICamera> current;
  static MouseOrTouch* currentTouch;
  static int currentTouchID;
  static bool isDragging;
  static bool ignoreAllEvents;
  static Ref<engine::SceneObject> hoveredObject() { return mHover; }
  static bool inputHasFocus() { return mInputFocus; }
  // The last frame in which a press was held down (-1 for none yet), so that nothing moves from
  // under a finger or a mouse button between its press and its release.
  static int64_t pressHeldFrame() { return mPressHeldFrame; }

  static Ref<engine::SceneObject> selectedObject() { return mSelected; }
  static void SetSelectedObject(const Ref<engine::SceneObject>& value);

  // Sends a named event to an object's components; nothing for a null or inactive object.
  static void Notify(const Ref<engine::SceneObject>& go, std::string_view funcName,
                     const engine::Value& obj = engine::Value());
  // The input camera that handles `layer`.
  static Ref<UICamera> FindCameraForLayer(int layer);
  // The object under a screen point that this camera sees, by the kit's rules (widget depth for
  // UI events).
  Ref<engine::SceneObject> Raycast(glm::vec2 screenPos);
  // The same over every input camera, from the one drawn on top down: the first hit wins.
  static Ref<engine::SceneObject> RaycastAll(glm::vec2 screenPos);
  // Puts every static back to its starting state (a new engine, a test).
  static void ResetStatics();

  EventType eventType = EventType::UI_2D;
  bool eventsGoToColliders = true;
  std::uint32_t eventReceiverMask = 0xFFFFFFFFu;
  ProcessEventsIn processEventsIn = ProcessEventsIn::Update;
  bool debug = false;
  bool useMouse = true;
  bool useTouch = true;
  bool allowMultiTouch = true;
  bool useKeyboard = true;
  bool useController = true;
  bool stickyTooltip = true;
  float tooltipDelay = 1;
  float mouseDragThreshold = kDefaultMouseDragThreshold;
  float mouseClickThreshold = kDefaultMouseClickThreshold;
  float touchDragThreshold = kDefaultTouchDragThreshold;
  float touchClickThreshold = kDefaultTouchClickThreshold;
  float rangeDistance = -1;
  std::string scrollAxisName = "Mouse ScrollWheel";
  engine::KeyCode submitKey = engine::KeyCode::Return;
  engine::KeyCode cancelKey = engine::KeyCode::Escape;

  engine::Camera* cachedCamera();
  // The point of the last pointer event, in screen pixels.
  static glm::vec2 lastEventPosition() { return sLastPos; }
  const MouseOrTouch& mouse() const { return mMouse; }

  void ProcessEvents();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void ProcessMouse(engine::Input& input);
  void ProcessTouches(engine::Input& input);
  void ProcessTouch(bool pressed, bool released);
  void ProcessKeys(engine::Input& input);
  static void SortList();
  static bool ReleasedRefs(const Ref<engine::SceneObject>& go);

  static inline std::vector<Ref<UICamera>> sList;
  static inline bool mIsLockBySys = false;
  static inline bool mIsLockByGuide = false;
  static inline bool mIsLockByNet = false;
  static inline Ref<engine::Input> sInput;
  static inline Ref<engine::SceneObject> mSelected;
  static inline Ref<engine::SceneObject> mHover;
  static inline bool mInputFocus = false;
  static inline int64_t mPressHeldFrame = -1;
  static inline glm::vec2 sLastPos{0};

  Ref<engine::Camera> mCam;
  MouseOrTouch mMouse;
  std::unordered_map<int, MouseOrTouch> mTouches;
  bool mMouseSeen = false;
  // A resting pointer is looked under again at most this often while the panels move.
  static constexpr double kRestingSearchSeconds = 0.1;
  double mSearchedAt = 0;  // unscaled scene time of the last search under the pointer
  // Reused by every ray cast so that a frame of pointer input allocates nothing.
  struct Hit {
    engine::SceneObject* go = nullptr;
    int64_t depth = 0;
    double distance = 0;
    bool depthOfChildren = false;  // the collider has no widget: it took its children's depth
  };
  std::vector<Hit> mHits;
};

}  // namespace vt::ui
