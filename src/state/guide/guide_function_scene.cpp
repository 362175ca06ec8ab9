/*
 * Runs one guide step that points the player at a button and ends when the button is used or a
 * wait runs out. Init looks for the button of the step's function id, Find links it to the step,
 * and SetUp starts the timers and the per-frame Follow, which keeps frame, arrow and text on the
 * button. OnFunction takes clicks and timeouts alike. Several timers can be pending at once, so
 * Find, SetUp, Follow and OnFunction check mCallNext before they act.
 */
#include "state/guide/guide_function_scene.h"

#include <algorithm>
#include <cmath>

#include "core/extensions/scene_extensions.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "state/guide/guide_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::state {
namespace {

using core::VTTickHelper;
using ui::VTRefDataExtension;
using EventType = ui::VTUIEventTrigger::EventType;

void ShowElement(core::IVTRefData& table, int id, bool show) {
  if (Ref<engine::SceneObject> object = table.GetEngineElementSceneObject(id)) {
    if (show) {
      core::SceneObjectExtension::Show(*object);
    } else {
      core::SceneObjectExtension::Hide(*object);
    }
  }
}

}  // namespace

// The static list outlives the call, which OnFunction relies on when it hands its address to
// HandleTriggers.
const std::vector<EventType>& GuideFunctionScene::PassedEventTypes() {
  static const std::vector<EventType> kTypes = {
      EventType::OnClick,          EventType::OnPress,       EventType::OnRelease,
      EventType::OnLongPress,      EventType::OnDoubleClick, EventType::OnToggleActive,
      EventType::OnToggleUnactive, EventType::OnToggleChange};
  return kTypes;
}

// Cuts the screen into a 3 by 3 grid with row 0 at the bottom. Pixels left over by the integer
// division go to the middle: at width 1000 a third is 333, so x below 333 is left, 333 up to but
// not including 667 is centre, and 667 onwards is right.
GuideFunctionScene::ScreenPos GuideFunctionScene::RegionOf(glm::dvec2 point, int width,
                                                           int height) {
  const int third = width / 3;
  const int column = point.x < third ? 0 : point.x < width - third ? 1 : 2;
  const int rowThird = height / 3;
  const int row = point.y < rowThird ? 0 : point.y < height - rowThird ? 1 : 2;
  static constexpr ScreenPos kRegions[3][3] = {{ScreenPos::BL, ScreenPos::BC, ScreenPos::BR},
                                               {ScreenPos::CL, ScreenPos::CC, ScreenPos::CR},
                                               {ScreenPos::TL, ScreenPos::TC, ScreenPos::TR}};
  return kRegions[row][column];
}

// Angles in degrees, mirrored left to right: BL gives -45 and BR 45. A button in the centre is
// treated like one at the bottom centre, with no turn.
float GuideFunctionScene::ArrowAngle(ScreenPos region) {
  switch (region) {
    case ScreenPos::TL: return -135;
    case ScreenPos::TC: return 180;
    case ScreenPos::TR: return 135;
    case ScreenPos::BL: return -45;
    case ScreenPos::BC: return 0;
    case ScreenPos::BR: return 45;
    case ScreenPos::CL: return -90;
    case ScreenPos::CR: return 90;
    case ScreenPos::CC: return 0;
  }
  return 0;
}

// Each side is rounded down and held to the minimum on its own, so a thin button still gets a
// frame of usable height and width.
glm::ivec2 GuideFunctionScene::FrameSize(glm::vec2 buttonSize) {
  return {std::max(kMinFrameSize, static_cast<int>(std::floor(buttonSize.x))),
          std::max(kMinFrameSize, static_cast<int>(std::floor(buttonSize.y)))};
}

void GuideFunctionScene::SetLayer(int layer, int level) {
  (void)level;
  // Above every other screen, whatever level the screen manager asks for.
  AbstractGuideScene::SetLayer(layer, kLayerLevel);
}

void GuideFunctionScene::_OnAwake() {
  AbstractGuideScene::_OnAwake();
  if (Ref<core::IVTRefData> table = RefData()) ShowElement(*table, PointerGroup, false);
  VTTickHelper::Waitfor(Bind(this,
                             [this] {
                               Ref<ui::UICamera> camera = GetUICam();
                               if (camera && camera->cachedCamera()) {
                                 camera->cachedCamera()->SetDepth(kCameraDepth);
                               }
                             }),
                        kCameraDepthDelay, this);
}

Ref<ui::VTUIEventTrigger> GuideFunctionScene::Lookup() const {
  if (!data) return nullptr;
  Ref<ui::IGuide> target = GuideManager::Instance()->FindFunction(data->FunctionId());
  return RefCast<ui::VTUIEventTrigger>(target);
}

// data must be set before this runs. Clearing mInited lets SetUp do its work again for a new step.
void GuideFunctionScene::Init() {
  mInited = false;
  const int32_t functionId = data->FunctionId();
  if (GuideManager::Instance()->ContainFunctionId(functionId)) return Find();
  // The button may come with a screen still loading: skip the step when it has not come in 3 s.
  notFoundSkip = VTTickHelper::Waitfor(Bind(this, [this] { OnNext(); }), kSkipSeconds, this);
  // Held by pointer because the tick and the stop test are separate lambdas that must see the same
  // number.
  auto checks = MakePtr<int>(0);
  VTTickHelper::Repeat(Bind(this, [checks] { ++*checks; }), kPollSeconds, kPollSeconds,
                       Bind(this,
                            [checks, functionId] {
                              // Polling stops either because the function id is known or because
                              // the checks ran out. Find is not told which, so it looks the button
                              // up itself.
                              return GuideManager::Instance()->ContainFunctionId(functionId) ||
                                     *checks > kPolls;
                            }),
                       this, Bind(this, [this] { Find(); }));
}

void GuideFunctionScene::Find() {
  if (mCallNext) return;
  targetTrigger = Lookup();
  if (!targetTrigger) {
    // One more look after a pause: if the button is there by then, Find starts over and links it,
    // otherwise the step is skipped.
    VTTickHelper::Waitfor(Bind(this,
                               [this] {
                                 if (Lookup()) return Find();
                                 OnNext();
                               }),
                          kPollSeconds, this);
    return;
  }
  targetTrigger->LinkGuide(data);
  // Set up once the button's screen has it in view, or after half a second at the latest.
  targetTrigger->Focus(Bind(this, [this] { SetUp(); }));
  VTTickHelper::Waitfor(Bind(this, [this] { SetUp(); }), kPollSeconds, this);
}

void GuideFunctionScene::SetUp() {
  // The focus callback and the timer in Find both lead here; the first to come does the work and
  // the other is turned away, so the sound and the timers start once.
  if (mInited || mCallNext) return;
  mInited = true;
  _waitTimeOut = 0;
  if (Ref<core::IVTRefData> table = RefData()) {
    const bool hasText = data->__isset.message && !data->Message().IsNull();
    ShowElement(*table, StepText, hasText);
    if (hasText) VTRefDataExtension::SetText(*table, StepText, Encode(data->Message()));
  }
  follow =
      VTTickHelper::LateUpdate(Bind(this, [this](float deltaTime) { Follow(deltaTime); }), this);
  VTTickHelper::Repeat(Bind(this, [this] { PlaySound(kSound); }), kSoundDelay, kSoundRepeat, this);
  // Without a click from the player, the step goes on after kPressSeconds as if the frame had been
  // clicked.
  VTTickHelper::Waitfor(Bind(this, [this] { OnFunction(FrameKey); }), kPressSeconds, this);
}

void GuideFunctionScene::CancelNotFound() {
  if (notFoundSkip) notFoundSkip->Dispose();
  notFoundSkip = nullptr;
}

void GuideFunctionScene::Follow(float deltaTime) {
  if (_isTimeOut || mCallNext) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (!targetTrigger) {
    // Time without a button adds up across gaps, as nothing here resets it when the button
    // returns: two gaps of 1 s count as 2 s. At the limit the frame click is played, which looks
    // for the button once more.
    _waitTimeOut += deltaTime;
    _isTimeOut = _waitTimeOut >= MAX_WAIT_TIME;
    if (_isTimeOut) {
      if (follow) follow->Dispose();
      OnFunction(FrameKey);
    }
    return;
  }
  CancelNotFound();
  ui::Bounds bounds = ui::PralMath::CalculateRelativeWidgetBounds(&targetTrigger->GetTransform());
  const glm::vec3 size = bounds.size();
  if (glm::length(size) == 0) {
    // Nothing of the button shows: its appear effect may bring it; skip the step in 3 s if not.
    if (!actived) {
      actived = true;
      targetTrigger->OnActive();
    }
    ShowElement(*table, PointerGroup, false);
    // The handle check keeps one timer per spell out of view; without it every empty frame would
    // start another.
    if (!notShownSkip) {
      notShownSkip = VTTickHelper::Waitfor(Bind(this, [this] { OnNext(); }), kSkipSeconds, this);
    }
    return;
  }
  // A frame with a visible button calls the skip off, so a later disappearance gets the full wait
  // again.
  if (notShownSkip) notShownSkip->Dispose();
  notShownSkip = nullptr;
  ShowElement(*table, PointerGroup, true);
  if (!actived) {
    actived = true;
    targetTrigger->OnActive();
  }
  const glm::ivec2 frame = FrameSize(glm::vec2(size.x, size.y));
  VTRefDataExtension::SetWidth(*table, Frame, frame.x);
  VTRefDataExtension::SetHeight(*table, Frame, frame.y);

  // The screen's own camera; a screen drawn by a shared camera of its layer uses that one.
  engine::Camera* camera = GetCam();
  if (!camera) camera = ui::PralTools::FindCameraForLayer(Object().Scene(), Object().Layer());
  if (!camera) return;
  screenPos = ui::VTUIEventTriggerExtension::GetScreenPoint(*targetTrigger);
  // The frame sits on the button; the arrow and its text stand beside it, outside it, and go
  // where it goes.
  for (Element part : {Frame, PointerGroup}) {
    engine::Transform* transform = table->GetEngineElementTransform(part);
    if (!transform) continue;
    transform->SetPosition(camera->ScreenToWorldPoint(screenPos));
    glm::dvec3 local = transform->LocalPosition();
    // The world point carries a depth from the camera; zeroing the local z afterwards puts the
    // part back in its parent's plane.
    local.z = 0;
    transform->SetLocalPosition(local);
  }
  const glm::ivec4 pixels = camera->PixelRect();
  const float angle = ArrowAngle(RegionOf(glm::dvec2(screenPos), pixels.z, pixels.w));
  if (engine::Transform* arrow = table->GetEngineElementTransform(Arrow)) {
    arrow->SetLocalEulerAngles({0, 0, angle});
  }
  if (engine::Transform* text = table->GetEngineElementTransform(StepText)) {
    // The text turns by the opposite angle: with the button at bottom left the arrow gets -45 and
    // the text 45.
    text->SetLocalEulerAngles({0, 0, -angle});
  }
}

void GuideFunctionScene::OnFunction(int keyCode) {
  // Once the step has ended (the screen may still be playing its close), clicks do nothing, so
  // that the button is never pressed twice for one step.
  if (mCallNext) return;
  if (keyCode == ElsewhereKey) {
    Ref<core::IVTRefData> table = RefData();
    if (!table || !table->Exist(Hint)) return;
    ShowElement(*table, Hint, true);
    // Without an animation the hint stays shown until the step ends.
    if (table->GetEngineElement<ui::nTweenGroup>(Hint)) {
      VTRefDataExtension::StartAnimation(*table, Hint, false, true, Bind(this, [this] {
        if (Ref<core::IVTRefData> t = RefData()) ShowElement(*t, Hint, false);
      }));
    }
    return;
  }
  if (keyCode != FrameKey) return;
  const bool hasGoto = data && data->__isset.gotoCmd && !data->GotoCmd().Empty();
  if (!targetTrigger) targetTrigger = Lookup();
  if (!hasGoto) {
    if (!targetTrigger) return OnForceNext();
    // The local reference keeps hold of the button in case OnNext changes targetTrigger. The step
    // is ended before the press, so whatever the press sets off comes after it.
    Ref<ui::VTUIEventTrigger> button = targetTrigger;
    OnNext();
    button->HandleGuide();
    button->HandleTriggers(true, false, &PassedEventTypes());
    return;
  }
  // Copied before OnNext, in case that replaces data. With a command the button is not pressed;
  // the command goes to the screen manager instead.
  const std::string command = data->GotoCmd().Str();
  OnNext();
  if (targetTrigger) targetTrigger->HandleGuide();
  if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
    screens->Goto(command, nullptr);
  }
}

}  // namespace vt::state
