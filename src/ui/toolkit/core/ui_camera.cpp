/*
 * Reads mouse, touches and keys each frame and turns them into press, drag, click, hover, scroll
 * and key events on scene objects. Of the enabled cameras in `sList`, sorted by depth, the front
 * one does this for all of them, in Update or LateUpdate. RaycastAll asks the cameras in turn what
 * lies under the pointer, and ProcessTouch then runs the press, drag and release steps on the
 * record that `currentTouch` points at. Object events go to a static delegate first and then
 * through Notify to the object's own components. Selection, hover, locks and the current pointer
 * are static, so the cameras share them.
 */
#include "ui/toolkit/core/ui_camera.h"

#include <algorithm>

#include <limits>
#include "engine/time/clock.h"
#include "ui/toolkit/core/better_list.h"

#include "engine/input/collider.h"
#include "engine/scene/scene.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_event_receiver.h"
#include "ui/toolkit/core/ui_layout.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::ui {
namespace {

// Where a widget is drawn among all others: its panel's place in the panels' drawing order
// (depth, then creation), then its own depth in the panel. Screens that share the interface
// camera are hit in the order they are drawn, the one on top first.
int64_t DrawnDepth(UIWidget& widget) {
  // The panel's place fills the part above 32 bits and the widget's depth is added below it. A
  // widget of depth -5 in the second panel thus still beats one of depth 1000 in the first. Rank
  // 0, for a widget whose panel is not found, lies under them all.
  int64_t rank = 0;
  // A widget not drawn yet (made this frame) belongs to the panel above it all the same.
  UIPanel* panel = widget.panel.Get();
  if (panel == nullptr) panel = UIPanel::Find(widget.cachedTransform(), false, -1).Get();
  if (panel != nullptr) {
    const std::vector<Ref<UIPanel>>& panels = UIPanel::list();
    for (std::size_t i = 0; i < panels.size(); ++i) {
      if (panels[i].Get() == panel) {
        rank = static_cast<int64_t>(i) + 1;
        break;
      }
    }
  }
  return rank * (int64_t{1} << 32) + widget.depth();
}

// Compared only for equality with the value seen at the last search, so the size of a step means
// nothing.
std::uint64_t gPanelLayout = 0;
int gPointerSearches = 0;
// The camera that last looked under the resting mouse, and the panels' layout it saw then.
const UICamera* gSearchedBy = nullptr;
std::uint64_t gLayoutSearched = 0;

}  // namespace

std::uint64_t PanelLayoutVersion() {
  return gPanelLayout;
}

// Must be called when panels change what lies under the pointer: ProcessMouse does not search
// again for a resting mouse while this number stays the same.
void NotePanelLayoutChanged() {
  ++gPanelLayout;
}

// Grows by one for each RaycastAll, for mouse and touches alike, however many cameras that search
// asks.
int PointerSearchCount() {
  return gPointerSearches;
}

namespace {

// The limit that holds even for cameras with no `rangeDistance` of their own.
constexpr double kMaxRayDistance = 1e9;

// Keys that go to the selected object as key events.
constexpr engine::KeyCode kEventKeys[] = {
    engine::KeyCode::Return, engine::KeyCode::KeypadEnter, engine::KeyCode::Escape,
    engine::KeyCode::Tab,    engine::KeyCode::Up,          engine::KeyCode::Down,
    engine::KeyCode::Left,   engine::KeyCode::Right,       engine::KeyCode::Backspace,
    engine::KeyCode::Delete, engine::KeyCode::Home,        engine::KeyCode::End,
};

// The value must have the kind that the named branch reads; OnDrag needs a list of two numbers. A
// name not listed does nothing here, though Notify still passes it to SendMessage.
void Dispatch(IUIEventReceiver& r, std::string_view name, const engine::Value& v) {
  if (name == "OnClick") return r.OnClick();
  if (name == "OnPress") return r.OnPress(v.AsBool());
  if (name == "OnHover") return r.OnHover(v.AsBool());
  if (name == "OnSelect") return r.OnSelect(v.AsBool());
  if (name == "OnDoubleClick") return r.OnDoubleClick();
  if (name == "OnDragStart") return r.OnDragStart();
  if (name == "OnDragEnd") return r.OnDragEnd();
  if (name == "OnDrag") {
    const engine::ValueList& xy = v.AsList();
    return r.OnDrag(glm::vec2(xy[0].AsDouble(), xy[1].AsDouble()));
  }
  if (name == "OnDragOver") return r.OnDragOver(v.AsObject());
  if (name == "OnDragOut") return r.OnDragOut(v.AsObject());
  if (name == "OnDrop") return r.OnDrop(v.AsObject());
  if (name == "OnScroll") return r.OnScroll(static_cast<float>(v.AsDouble()));
  if (name == "OnKey") return r.OnKey(static_cast<engine::KeyCode>(v.AsInt()));
  if (name == "OnTooltip") return r.OnTooltip(v.AsBool());
}

// Packs x and then y, the order in which the OnDrag branch of Dispatch unpacks them.
engine::Value Vector(glm::vec2 v) {
  return engine::Value(engine::ValueList{engine::Value(static_cast<double>(v.x)),
                                         engine::Value(static_cast<double>(v.y))});
}

}  // namespace

// The listeners are shared by all cameras and outlive any one of them, so a delegate added here
// also needs clearing in ResetStatics.
UICamera::VoidDelegate UICamera::onClick;
UICamera::VoidDelegate UICamera::onDoubleClick;
UICamera::VoidDelegate UICamera::onDragStart;
UICamera::VoidDelegate UICamera::onDragEnd;
UICamera::BoolDelegate UICamera::onHover;
UICamera::BoolDelegate UICamera::onPress;
UICamera::BoolDelegate UICamera::onSelect;
UICamera::BoolDelegate UICamera::onTooltip;
UICamera::FloatDelegate UICamera::onScroll;
UICamera::VectorDelegate UICamera::onDrag;
UICamera::VectorDelegate UICamera::onPan;
UICamera::ObjectDelegate UICamera::onDragOver;
UICamera::ObjectDelegate UICamera::onDragOut;
UICamera::ObjectDelegate UICamera::onDrop;
UICamera::KeyCodeDelegate UICamera::onKey;
UICamera::KeyCodeDelegate UICamera::onNavigate;
UICamera::MoveDelegate UICamera::onMouseMove;
UIMulticast<void()> UICamera::onCustomInput;
Ref<UICamera> UICamera::current;
UICamera::MouseOrTouch* UICamera::currentTouch = nullptr;
// -100 stands for no pointer and -1 for the mouse; touches put their finger id here.
int UICamera::currentTouchID = -100;
bool UICamera::isDragging = false;
bool UICamera::ignoreAllEvents = false;

// Drops listeners, selection, hover, locks and the camera list together, so nothing from one scene
// is called in the next. The input goes too, and ProcessEvents does nothing until one is set
// again.
void UICamera::ResetStatics() {
  sList.clear();
  gSearchedBy = nullptr;
  mIsLockBySys = false;
  mIsLockByGuide = false;
  mIsLockByNet = false;
  sInput = nullptr;
  mSelected = nullptr;
  mHover = nullptr;
  mInputFocus = false;
  for (VoidDelegate* d : {&onClick, &onDoubleClick, &onDragStart, &onDragEnd}) d->Clear();
  for (BoolDelegate* d : {&onHover, &onPress, &onSelect, &onTooltip}) d->Clear();
  onScroll.Clear();
  onDrag.Clear();
  onPan.Clear();
  for (ObjectDelegate* d : {&onDragOver, &onDragOut, &onDrop}) d->Clear();
  onKey.Clear();
  onNavigate.Clear();
  onMouseMove.Clear();
  onCustomInput.Clear();
  current = nullptr;
  currentTouch = nullptr;
  currentTouchID = -100;
  isDragging = false;
  ignoreAllEvents = false;
}

engine::Camera* UICamera::cachedCamera() {
  // A miss is not remembered, so a camera added to the object later is found on the next call.
  if (!mCam) mCam = GetComponent<engine::Camera>();
  return mCam.Get();
}

void UICamera::SortList() {
  // Empty references must go first, because the comparison below follows both without a test.
  std::erase_if(sList, [](const Ref<UICamera>& c) { return !c; });
  StableSort(sList.begin(), sList.end(), [](const Ref<UICamera>& a, const Ref<UICamera>& b) {
    engine::Camera* ca = a->cachedCamera();
    engine::Camera* cb = b->cachedCamera();
    float da = ca != nullptr ? ca->Depth() : 0;
    float db = cb != nullptr ? cb->Depth() : 0;
    // Higher depth comes first, and a missing camera counts as 0. Depths are read only while
    // sorting, so a later change of depth needs another sort.
    return da > db;
  });
}

Ref<UICamera> UICamera::FindCameraForLayer(int layer) {
  for (const Ref<UICamera>& c : sList) {
    // The list runs from the highest depth down, so of several cameras that see the layer the
    // first one found is the one on top.
    if (engine::Camera* cam = c ? c->cachedCamera() : nullptr; cam != nullptr && cam->Sees(layer)) {
      return c;
    }
  }
  return nullptr;
}

bool UICamera::ReleasedRefs(const Ref<engine::SceneObject>& go) {
  return !go;
}

// Tells the object's enabled receivers through their interface, then sends the same name as a
// message. Inactive or missing objects are told nothing, so callers can pass an empty reference.
void UICamera::Notify(const Ref<engine::SceneObject>& go, std::string_view funcName,
                      const engine::Value& obj) {
  engine::SceneObject* target = go.Get();
  if (target == nullptr || !target->ActiveInHierarchy()) return;
  // Components may go while being told (a click that closes its screen): walk a fixed list.
  std::vector<Ref<IUIEventReceiver>> receivers = target->GetComponents<IUIEventReceiver>();
  for (const Ref<IUIEventReceiver>& r : receivers) {
    // Looked up again at each step, since a receiver called earlier may have destroyed this one.
    if (IUIEventReceiver* receiver = r.Get()) {
      auto* component = dynamic_cast<engine::Component*>(receiver);
      if (component != nullptr && !component->IsActiveAndEnabled()) continue;
      Dispatch(*receiver, funcName, obj);
    }
  }
  // The receivers may have destroyed the object itself, hence the second test.
  if (go) go->SendMessage(funcName, obj);
}

// Moves the selection: the old object hears of its loss while `mSelected` still names it, then the
// new one is told. Passing null only deselects.
void UICamera::SetSelectedObject(const Ref<engine::SceneObject>& value) {
  if (mSelected == value) return;
  mInputFocus = false;
  if (Ref<engine::SceneObject> old = mSelected) {
    onSelect(old, false);
    Notify(old, "OnSelect", false);
  }
  mSelected = value;
  if (engine::SceneObject* now = value.Get()) {
    Ref<UICamera> before = current;
    // While the new object is told, `current` is the camera that draws its layer; the former one
    // is put back afterwards.
    if (Ref<UICamera> handler = FindCameraForLayer(now->Layer())) current = handler;
    // Settled before the events go out, so listeners already see whether a text field has the
    // focus.
    mInputFocus = now->ActiveInHierarchy() && now->GetComponent<IUITextInput>();
    onSelect(value, true);
    Notify(value, "OnSelect", true);
    current = before;
  }
}

// Finds the object this camera has under a screen point, or null. Candidates are gathered into
// `mHits`, outer controls give way to inner ones, and the best of the rest wins.
Ref<engine::SceneObject> UICamera::Raycast(glm::vec2 screenPos) {
  engine::Camera* cam = cachedCamera();
  if (cam == nullptr || !cam->IsActiveAndEnabled()) return nullptr;
  // Holds x, y, width and height. A point on the edge still counts as inside.
  glm::ivec4 rect = cam->PixelRect();
  if (screenPos.x < rect.x || screenPos.y < rect.y || screenPos.x > rect.x + rect.z ||
      screenPos.y > rect.y + rect.w) {
    return nullptr;
  }
  engine::Ray ray = cam->ScreenPointToRay(glm::dvec2(screenPos));
  // A layer must be both drawn by the camera and allowed to receive events.
  std::uint32_t mask = cam->CullingMask() & eventReceiverMask;
  mHits.clear();
  // Interface cameras rank hits by drawing depth and use distance only to break ties; the other
  // kinds go by distance alone.
  bool byDepth = eventType == EventType::UI_2D || eventType == EventType::UI_3D;
  Scene().VisitComponents<engine::Collider>([&](engine::Collider& collider) {
    if (!collider.IsActiveAndEnabled()) return;
    int layer = collider.Object().Layer();
    if (((mask >> layer) & 1u) == 0) return;
    std::optional<double> distance = collider.Raycast(ray);
    if (!distance || *distance > kMaxRayDistance) return;
    // A range of 0 or less means the camera sets no limit of its own.
    if (rangeDistance > 0 && *distance > rangeDistance) return;
    Hit hit;
    hit.go = &collider.Object();
    hit.distance = *distance;
    if (byDepth) {
      Ref<UIWidget> w = collider.Object().GetComponentInParent<UIWidget>();
      if (w) {
        // The point where the ray meets the collider decides: both the panel's clipping and the
        // widget's own check are asked about it, and either can drop the hit.
        glm::dvec3 point = ray.origin + ray.direction * *distance;
        // A widget clipped away by its panel cannot be hit where it is not drawn.
        if (UIPanel* p = w->panel.Get(); p != nullptr && !p->IsVisible(glm::vec3(point))) return;
        if (w->hitCheck && !w->hitCheck(glm::vec3(point))) return;
        hit.depth = DrawnDepth(*w);
      } else {
        // A control without a widget of its own (a switch of box and label) lies as deep as
        // the deepest widget drawn under it.
        hit.depth = std::numeric_limits<int64_t>::min();
        hit.depthOfChildren = true;
        for (const Ref<UIWidget>& child :
             collider.Object().GetComponentsInChildren<UIWidget>(false)) {
          if (child) hit.depth = std::max(hit.depth, DrawnDepth(*child));
        }
      }
    }
    mHits.push_back(hit);
  });
  if (byDepth &&
      std::any_of(mHits.begin(), mHits.end(), [](const Hit& hit) { return hit.depthOfChildren; })) {
    // Such a control is as deep as what it draws, but a control of its own inside it (a
    // button on a panel's full-size ground) is what the pointer means: the outer one yields.
    auto holdsAnother = [&](const Hit& outer) {
      return outer.depthOfChildren &&
             std::any_of(mHits.begin(), mHits.end(), [&](const Hit& inner) {
               // The object itself is left out, so two colliders on one control do not cancel each
               // other.
               return inner.go != outer.go &&
                      inner.go->GetTransform().IsChildOf(outer.go->GetTransform());
             });
    };
    // Kept hits go to a new list because holdsAnother searches `mHits` on each step; removing from
    // it in the loop would change the answer for later hits.
    std::vector<Hit> kept;
    kept.reserve(mHits.size());
    for (const Hit& hit : mHits) {
      if (!holdsAnother(hit)) kept.push_back(hit);
    }
    mHits.swap(kept);
  }
  if (mHits.empty()) return nullptr;
  auto best = std::max_element(mHits.begin(), mHits.end(), [&](const Hit& a, const Hit& b) {
    if (byDepth && a.depth != b.depth) return a.depth < b.depth;
    // Nearer counts as greater here: at equal depth, a hit at distance 3 wins over one at 5.
    return a.distance > b.distance;
  });
  return Ref<engine::SceneObject>(best->go);
}

Ref<engine::SceneObject> UICamera::RaycastAll(glm::vec2 screenPos) {
  ++gPointerSearches;
  for (std::size_t i = 0; i < sList.size(); ++i) {
    UICamera* cam = sList[i].Get();
    if (cam == nullptr || !cam->IsActiveAndEnabled()) continue;
    // The first camera with a hit ends the search, so a camera further down the list is not asked,
    // however deep its own widgets are.
    if (Ref<engine::SceneObject> hit = cam->Raycast(screenPos)) return hit;
  }
  return nullptr;
}

// One frame of input: pointers first, then custom input, then keys, so a key goes to whatever a
// press in the same frame has just selected. `current` is set only for the length of the call.
void UICamera::ProcessEvents() {
  // The locks stop everything: no press, release, hover, wheel, key or custom input.
  if (mIsLockBySys) return;
  if (mIsLockByNet) return;
  if (mIsLockByGuide) return;
  engine::Input* input = sInput.Get();
  if (input == nullptr) return;
  current = Ref<UICamera>(this);
  // Remembered touches lead here even when none are reported any more, so that ProcessTouches can
  // drop them. The mouse is not read in such a frame.
  if (useTouch && (input->TouchCount() > 0 || !mTouches.empty())) {
    ProcessTouches(*input);
  } else if (useMouse) {
    ProcessMouse(*input);
  }
  onCustomInput();
  if (useKeyboard) ProcessKeys(*input);
  current = nullptr;
}

void UICamera::ProcessMouse(engine::Input& input) {
  glm::vec2 pos = input.MousePosition();
  bool pressed = input.GetMouseButtonDown(0);
  bool released = input.GetMouseButtonUp(0);
  bool moved = pos != mMouse.pos;
  // Until the mouse first moves or clicks it causes no hover, even if it happens to rest over a
  // control.
  if (!mMouseSeen && !moved && !pressed && !released) return;
  // A pointer that stands still, holds no button and does not scroll, over panels that have not
  // changed since it was last looked under, hits what it hit: the scene is not searched again.
  // While panels move under it (avatars marching over a map), it is looked under again a few
  // times a second rather than every frame: a search walks the whole scene, which costs more
  // than the rest of such a frame.
  const float wheel = input.MouseScrollDelta().y;
  const std::uint64_t layout = PanelLayoutVersion();
  const double now = Object().Scene().GetTime().UnscaledTime();
  if (mMouseSeen && !moved && !pressed && !released && !mMouse.pressed && wheel == 0 &&
      gSearchedBy == this &&
      (layout == gLayoutSearched || now - mSearchedAt < kRestingSearchSeconds)) {
    // The pointer did not move, so the movement of the last handled frame must not stay readable.
    mMouse.delta = glm::vec2(0);
    return;
  }
  // Noted before any listener runs. A layout changed by a hover or press handler then differs from
  // the noted one, and the mouse looks again later.
  gSearchedBy = this;
  gLayoutSearched = layout;
  mSearchedAt = now;
  mMouseSeen = true;
  mMouse.lastPos = mMouse.pos;
  mMouse.pos = pos;
  mMouse.delta = pos - mMouse.lastPos;
  sLastPos = pos;
  if (moved) onMouseMove(mMouse.delta);

  // ProcessTouch takes its thresholds from this id and its record from `currentTouch`, so both
  // must be set before it is called.
  currentTouchID = -1;
  currentTouch = &mMouse;
  Ref<engine::SceneObject> hit = RaycastAll(pos);
  mMouse.current = hit;

  // Hover follows the pointer while no button is held.
  if (!mMouse.pressed && mHover != hit) {
    if (Ref<engine::SceneObject> old = mHover) {
      onHover(old, false);
      Notify(old, "OnHover", false);
    }
    mHover = hit;
    if (hit) {
      onHover(hit, true);
      Notify(hit, "OnHover", true);
    }
  }

  // Also runs on frames without a button change while something is held, which is how drags go on.
  if (mMouse.pressed || pressed || released) {
    if (pressed) mMouse.pressedCam = Ref<engine::Camera>(cachedCamera());
    ProcessTouch(pressed, released);
  }
  if (wheel != 0) {
    if (hit) {
      onScroll(hit, wheel);
      Notify(hit, "OnScroll", wheel);
    }
    // The list under the pointer scrolls, whether the pointer is on a row, on the ground between
    // rows or on nothing that takes input.
    Ref<UIScrollView> carrier = hit ? UIScrollView::CarrierOf(*hit) : nullptr;
    // With no list found from the object hit, one is looked for by position, starting from that
    // object or, over empty ground, from this camera's own.
    if (!carrier) {
      if (engine::Camera* camera = cachedCamera())
        carrier = UIScrollView::CarrierAt(hit ? *hit : Object(), pos, *camera);
    }
    if (carrier) carrier->Scroll(wheel);
  }
  currentTouch = nullptr;
}

void UICamera::ProcessTouches(engine::Input& input) {
  for (int i = 0; i < input.TouchCount(); ++i) {
    const engine::Touch& touch = input.GetTouch(i);
    // With multi-touch off, a new finger other than 0 is passed over while any finger is tracked.
    // Fingers already tracked go on.
    if (!allowMultiTouch && touch.fingerId != 0 && mTouches.size() > 0 &&
        mTouches.find(touch.fingerId) == mTouches.end()) {
      continue;
    }
    // Must be read before the next line, which creates the record.
    bool known = mTouches.find(touch.fingerId) != mTouches.end();
    MouseOrTouch& t = mTouches[touch.fingerId];
    t.touchId = touch.fingerId;
    bool released =
        touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
    // A finger first seen in the middle of its stroke, such as one passed over above, stays
    // ignored until it lifts, so it cannot press something it merely slid onto.
    if (!known && touch.phase != engine::TouchPhase::Began) t.ignored = true;
    if (t.ignored) {
      if (released) mTouches.erase(touch.fingerId);
      continue;
    }
    bool pressed = touch.phase == engine::TouchPhase::Began || t.touchBegan;
    t.touchBegan = false;
    // A new press starts from its own position, so an older one cannot show up as a jump in the
    // delta.
    t.lastPos = pressed ? touch.position : t.pos;
    t.pos = touch.position;
    t.delta = pressed ? glm::vec2(0) : t.pos - t.lastPos;
    sLastPos = t.pos;
    currentTouchID = touch.fingerId;
    currentTouch = &t;
    t.current = RaycastAll(t.pos);
    if (pressed) t.pressedCam = Ref<engine::Camera>(cachedCamera());
    ProcessTouch(pressed, released);
    // Erased only now because ProcessTouch works on this record through `currentTouch`, which is
    // cleared next so that it does not point at an erased entry.
    if (released) mTouches.erase(touch.fingerId);
    currentTouch = nullptr;
    currentTouchID = -100;
  }
  // Fingers the platform no longer reports (the window lost them) are released.
  for (auto it = mTouches.begin(); it != mTouches.end();) {
    bool seen = false;
    for (int i = 0; i < input.TouchCount(); ++i)
      seen = seen || input.GetTouch(i).fingerId == it->first;
    // Erasing returns the following entry, so the loop itself has no step.
    it = seen ? std::next(it) : mTouches.erase(it);
  }
}

// Takes one pointer through press, movement and release, in that order. `currentTouch` must point
// at its record and `currentTouchID` must say which pointer it is. Callers also run it on frames
// between press and release, with both flags false.
void UICamera::ProcessTouch(bool pressed, bool released) {
  MouseOrTouch& touch = *currentTouch;
  // Notes the latest frame in which a press was down; the frame of the release does not count.
  if ((pressed || touch.pressStarted) && !released) {
    mPressHeldFrame = static_cast<int64_t>(Scene().GetTime().FrameCount());
  }
  bool isMouse = currentTouchID == -1;
  float drag = isMouse ? mouseDragThreshold : touchDragThreshold;
  float click = isMouse ? mouseClickThreshold : touchClickThreshold;
  // Thresholds are squared to match the squared travel below, which saves a root. A threshold of
  // 10 becomes 100; a move of (6, 8) also gives 100 and is not yet beyond it.
  drag *= drag;
  click *= click;

  if (pressed) {
    touch.pressStarted = true;
    // A press that never saw its release is ended first, so the old object is not left pressed.
    if (Ref<engine::SceneObject> old = touch.pressed) {
      onPress(old, false);
      Notify(old, "OnPress", false);
    }
    if (UIScrollView* carrier = touch.carrier.Get()) carrier->Press(false);
    touch.pressed = touch.current;
    touch.dragged = touch.current;
    touch.clickNotification = ClickNotification::BasedOnDelta;
    touch.totalDelta = glm::vec2(0);
    touch.dragStarted = false;
    touch.pressTime = Scene().GetTime().UnscaledTime();
    touch.carrier = nullptr;
    if (Ref<engine::SceneObject> now = touch.pressed) {
      onPress(now, true);
      Notify(now, "OnPress", true);
      // Tested again because a press handler may have destroyed the object.
      if (now) touch.carrier = UIScrollView::CarrierOf(*now);
      if (now && !touch.carrier) {
        if (engine::Camera* camera = cachedCamera())
          touch.carrier = UIScrollView::CarrierAt(*now, touch.pos, *camera);
      }
      if (UIScrollView* carrier = touch.carrier.Get()) carrier->Press(true);
    }
    // The selection follows the press, and pressing empty ground clears it.
    if (mSelected != touch.pressed) SetSelectedObject(touch.pressed);
  } else if (touch.pressed && touch.delta != glm::vec2(0)) {
    touch.totalDelta += touch.delta;
    float mag = glm::dot(touch.totalDelta, touch.totalDelta);
    bool justStarted = false;
    if (!touch.dragStarted && touch.last != touch.current) {
      touch.dragStarted = true;
      // The first drag step carries the whole travel since the press, so movement made before the
      // drag began is not lost to the dragged object.
      touch.delta = touch.totalDelta;
      justStarted = true;
    } else if (!touch.dragStarted && drag < mag) {
      justStarted = true;
      touch.dragStarted = true;
      touch.delta = touch.totalDelta;
    }
    if (touch.dragStarted) {
      // True only while the drag events below are being sent.
      isDragging = true;
      if (justStarted) {
        onDragStart(touch.dragged);
        Notify(touch.dragged, "OnDragStart");
        onDragOver(touch.current, touch.dragged);
        Notify(touch.current, "OnDragOver", engine::Value(touch.dragged));
      } else if (touch.last != touch.current) {
        // The object left is told before the one entered. `last` moves on only after the events,
        // so this step still knows which object was left.
        onDragOut(touch.last, touch.dragged);
        Notify(touch.last, "OnDragOut", engine::Value(touch.dragged));
        onDragOver(touch.current, touch.dragged);
        Notify(touch.current, "OnDragOver", engine::Value(touch.dragged));
      }
      onDrag(touch.dragged, touch.delta);
      Notify(touch.dragged, "OnDrag", Vector(touch.delta));
      if (UIScrollView* carrier = touch.carrier.Get()) carrier->Drag();
      touch.last = touch.current;
      isDragging = false;
      // Once the travel passes the click threshold, the release no longer clicks, even if the
      // pointer comes back. A handler that has chosen another mode keeps it.
      if (touch.clickNotification == ClickNotification::BasedOnDelta && click < mag) {
        touch.clickNotification = ClickNotification::None;
      }
    }
  }

  if (released) {
    touch.pressStarted = false;
    if (Ref<engine::SceneObject> pressedGo = touch.pressed) {
      if (touch.dragStarted) {
        // The order on release is drag out, drag end, press end, then click or drop, so click and
        // drop handlers find the drag already ended.
        onDragOut(touch.last, touch.dragged);
        Notify(touch.last, "OnDragOut", engine::Value(touch.dragged));
        onDragEnd(touch.dragged);
        Notify(touch.dragged, "OnDragEnd");
      }
      onPress(pressedGo, false);
      Notify(pressedGo, "OnPress", false);
      if (UIScrollView* carrier = touch.carrier.Get()) carrier->Press(false);
      bool tapped = touch.clickNotification != ClickNotification::None &&
                    glm::dot(touch.totalDelta, touch.totalDelta) < drag;
      // Dragging A onto B leaves `dragged` and `current` different and ends in a drop on B. A
      // short tap that slips onto a neighbour enters this branch too, but neither clicks, as
      // `pressed` is no longer under the pointer, nor drops.
      if (touch.dragged == touch.current || tapped) {
        if (touch.clickNotification != ClickNotification::None && touch.pressed == touch.current) {
          double now = Scene().GetTime().UnscaledTime();
          onClick(pressedGo);
          Notify(pressedGo, "OnClick");
          if (touch.clickTime + kDoubleClickSeconds > now) {
            onDoubleClick(pressedGo);
            Notify(pressedGo, "OnDoubleClick");
          }
          // Renewed on each click, so a third quick click counts as a second double click.
          touch.clickTime = now;
        }
      } else if (touch.dragStarted) {
        onDrop(touch.current, touch.dragged);
        Notify(touch.current, "OnDrop", engine::Value(touch.dragged));
      }
    }
    // Cleared after the events, whose handlers can still read them through `currentTouch`.
    touch.dragStarted = false;
    touch.pressed = nullptr;
    touch.dragged = nullptr;
    touch.carrier = nullptr;
  }
}

void UICamera::ProcessKeys(engine::Input& input) {
  // Taken once, so if one key's handler moves the selection, the other keys of this frame still go
  // to the old object.
  Ref<engine::SceneObject> target = mSelected;
  for (engine::KeyCode key : kEventKeys) {
    if (!input.GetKeyTyped(key)) continue;
    // A text field takes its own editing keys; the rest still reach the selection.
    if (target) {
      onKey(target, key);
      Notify(target, "OnKey", static_cast<int>(key));
    }
    if (key == engine::KeyCode::Up || key == engine::KeyCode::Down ||
        key == engine::KeyCode::Left || key == engine::KeyCode::Right) {
      // Arrow keys are reported a second time as navigation, to the delegate only and not to the
      // object's components.
      if (target) onNavigate(target, key);
    }
  }
}

void UICamera::Awake() {
  cachedCamera();
}

void UICamera::OnEnable() {
  Ref<UICamera> self(this);
  // Enabling twice must not list the camera twice. The sort that follows decides which camera
  // stands in front and handles the events.
  if (std::find(sList.begin(), sList.end(), self) == sList.end()) sList.push_back(self);
  SortList();
}

void UICamera::OnDisable() {
  // The rest keep their order, so if this was the front camera the next one takes over the events.
  std::erase(sList, Ref<UICamera>(this));
  // A camera that goes takes its presses with it; frames count afresh in the next scene.
  if (sList.empty()) mPressHeldFrame = -1;
}

void UICamera::Update() {
  if (ignoreAllEvents) return;
  if (processEventsIn != ProcessEventsIn::Update) return;
  // Only the front camera goes on; otherwise each camera would handle the same input again in the
  // same frame.
  if (sList.empty() || sList.front().Get() != this) return;
  ProcessEvents();
}

// The counterpart of Update for a front camera set to LateUpdate. `processEventsIn` holds one of
// the two, so input is normally handled once a frame.
void UICamera::LateUpdate() {
  if (processEventsIn != ProcessEventsIn::LateUpdate) return;
  if (ignoreAllEvents) return;
  if (sList.empty() || sList.front().Get() != this) return;
  ProcessEvents();
}

}  // namespace vt::ui
