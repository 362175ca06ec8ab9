/*
 * Carries the shared life of a screen, from its configuration row to its removal, finding the
 * services it needs at the moment of use. `SetConfigure` builds what the row asks for, and
 * `_OnStart` then lays out back buttons, window and backdrop before announcing the screen as
 * loaded. Foreground and background calls switch visibility, input, close buttons, guide reports
 * and music. Closing runs from `OnBack` through the closing animation to `OnUnload`, which hands
 * the screen to the manager by id. Goto commands walk a list one index at a time, and hints queue
 * until a position takes them.
 */
#include "ui/framework/screens/vt_scene_viewer.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/config/vt_device_info.h"
#include "app/utils/utils.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/logging/x_logger.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/render/outline.h"
#include "net/protocol_managers.h"
#include "net/request_factory.h"
#include "protocol/session/hints.h"
#include "ui/framework/screens/navigation_view.h"
#include "ui/framework/screens/vt_ui_background.h"
#include "ui/toolkit/controls/ui_close_button.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::ui {
namespace {

// Camera depth of a screen: four steps per level above the lowest screen.
constexpr int kCameraDepthPerLevel = 4;
constexpr int kCameraDepthBase = 32;
constexpr float kOrthographicNear = -5;
constexpr int kHintCapacity = 2;
// The outline effect of a screen that highlights: blur iterations, minimum and normal spread.
constexpr int kOutlineIterationsConst = 10411;
constexpr int kOutlineMinSpreadConst = 10412;
constexpr int kOutlineSpreadConst = 10413;

// A screen under another takes no input, so its close buttons would do nothing and stand beside
// the top window's: they hide while it lies below and come back, those it hid alone, once it is on
// top again.
void HideCloseButtons(engine::SceneObject& screen) {
  for (const Ref<UICloseButton>& button : screen.GetComponentsInChildren<UICloseButton>(false)) {
    // A button that is already off is passed over unmarked, so `ShowCloseButtons` will not switch
    // on one that something else had hidden.
    if (!button || !button->Object().ActiveSelf()) continue;
    // Marked first: a dialog's button that goes hands the windows' buttons it hid to the screen.
    button->hiddenUnderAnother = true;
    button->Object().SetActive(false);
  }
}

void ShowCloseButtons(engine::SceneObject& screen) {
  // Inactive objects are searched too, because the buttons wanted here are the ones that were
  // switched off.
  for (const Ref<UICloseButton>& button : screen.GetComponentsInChildren<UICloseButton>(true)) {
    if (!button || !button->hiddenUnderAnother) continue;
    // The mark is taken off before the button returns, so a second call without a new hide finds
    // nothing to do.
    button->hiddenUnderAnother = false;
    button->Object().SetActive(true);
  }
}

// Guards the steps that would touch the scene or services while the application shuts down.
bool Quitting() {
  return core::VTBaseMono::IsApplicationQuitting();
}

// Only colliders take input, and a window's frame or a dialog host's veil has none of its own:
// a tap or a drag there went through to whatever lay below, such as the world map's land. The
// backdrop, the widget right under the root that lies below every other part of the screen,
// gets a collider of its size. A full-screen screen covers the screens below it whole and keeps
// what it has, so the land of the world map still takes its drags.
void TakeInputOnBackdrop(VTSceneViewerCore& screen) {
  if (screen.IsFullScreen()) return;
  engine::Transform& root = screen.Object().GetTransform();
  Ref<UIWidget> backdrop;
  for (int i = 0; i < root.ChildCount(); ++i) {
    Ref<UIWidget> widget = root.GetChild(i).Object().GetComponent<UIWidget>();
    // The strict comparison keeps the first child among equals: with depths 3, 1 and 1 the second
    // child becomes the backdrop. Disabled widgets do not compete.
    if (widget && widget->IsActiveAndEnabled() &&
        (!backdrop || widget->depth() < backdrop->depth())) {
      backdrop = widget;
    }
  }
  // A backdrop that takes input already (a guide's blocker) stays as its template made it.
  if (!backdrop || backdrop->Object().GetComponent<engine::Collider>()) return;
  // A part drawn in the same panel and as low as the backdrop would lose its taps to it: then
  // there is no backdrop. Parts of inner panels are drawn over it whatever their depth.
  Ref<UIPanel> panel = backdrop->Object().GetComponentInParent<UIPanel>();
  // Inactive parts count as well, since they may be shown later. With a backdrop of depth 0, a
  // label of depth 1 is passed over, while a label of depth 0 in the same panel ends the search
  // and no collider is added.
  for (const Ref<UIWidget>& part : screen.Object().GetComponentsInChildren<UIWidget>(true)) {
    if (!part || part == backdrop || part->depth() > backdrop->depth()) continue;
    if (part->Object().GetComponentInParent<UIPanel>() == panel) return;
  }
  // The collider has to exist before it can be fitted. It is sized at once, and the flag lets it
  // follow later changes of the widget's size.
  backdrop->Object().AddComponent<engine::BoxCollider>();
  backdrop->autoResizeBoxCollider = true;
  PralTools::UpdateWidgetCollider(*backdrop);
}

}  // namespace

// The events `PressFunction` fires on a button. The list is a function-local static, so the
// returned reference stays valid and all screens share one copy.
const std::vector<VTUIEventTrigger::EventType>& VTSceneViewerCore::eventTypes() {
  static const std::vector<VTUIEventTrigger::EventType> kTypes = {
      VTUIEventTrigger::EventType::OnClick, VTUIEventTrigger::EventType::OnToggleActive,
      VTUIEventTrigger::EventType::OnToggleChange};
  return kTypes;
}

// A screen without a row answers 0, and this id is what the manager, guide, story and hint
// services are given, so the row must be set before they are used.
int VTSceneViewerCore::SceneId() const {
  return Configure ? Configure->Id() : 0;
}

bool VTSceneViewerCore::IsFullScreen() const {
  return Configure && Configure->FullScreen();
}

bool VTSceneViewerCore::IsShowMainUI() const {
  return Configure && Configure->ShowMainUI();
}

// A null row is stored but configures nothing. Each call with a row loads the components and
// registers the responses anew, so a screen is expected to take its row once.
void VTSceneViewerCore::SetConfigure(Ptr<data::ScenePrefabItem> data) {
  Configure = std::move(data);
  InitConfigure();
}

void VTSceneViewerCore::InitConfigure() {
  if (!Configure) return;
  Ref<core::IVTRefData> table = RefData();
  // A background needs all of these: the field set in the row, a record behind it, a reference
  // table, and the element in that table to hang it on. If one is missing, the opening animation
  // starts straight away.
  bool background = Configure->__isset.background && Configure->Background() && table &&
                    table->Exist(kBackgroundElement);
  if (background) {
    Ptr<data::VTUIBackgroundData> record = Configure->Background();
    int prefab = record->__isset.prefabId ? record->PrefabId() : kDefaultBackgroundPrefab;
    // With a background, the screen's own opening animation is passed to it as the callback of its
    // animation, so the two run in sequence instead of together.
    core::VTRefDataBaseExtension::InstantiatePoolUnitRef<VTUIBackground,
                                                         Ptr<data::VTUIBackgroundData>>(
        *this, kBackgroundElement, prefab, kUIComponentResType, record,
        [this](VTUIBackground& comp, const Ptr<data::VTUIBackgroundData>& value) {
          comp.SetBackEvent(Bind(this, &VTSceneViewerCore::OnBack));
          comp.SetVTThriftData(value);
          comp.PlayAnimOn(Bind(this, [this] { PlayAnimOn(nullptr); }));
          backgroundComp_ = Ref<VTUIBackground>(&comp);
          OnLoadedBackgroundComp(comp);
        });
  } else {
    PlayAnimOn(nullptr);
  }
  // Components and response handlers do not depend on the background, so they are set up here in
  // both cases.
  LoadComponents();
  registerResponseHandler();
  if (Configure->EnableHightLight()) AddOutlineEffect();
}

void VTSceneViewerCore::AddOutlineEffect() {
  Ref<UICamera> camera = GetUICam();
  // An outline already on the camera is kept with its width, so a second highlighting screen on
  // the same camera adds no second effect.
  if (!camera || camera->Object().GetComponent<engine::Outline>()) return;
  app::ConstDict& consts = *app::ConstDict::Instance();
  // A constant that does not parse ends the configuration with that error.
  int iterations = ParseInt32(consts.Get(kOutlineIterationsConst));
  double minSpread = ParseDouble(consts.Get(kOutlineMinSpreadConst));
  double spread = ParseDouble(consts.Get(kOutlineSpreadConst));
  // Added after all three constants have parsed, so an error in one of them leaves the camera
  // without a half-configured outline.
  Ref<engine::Outline> outline = camera->Object().AddComponent<engine::Outline>();
  // The outline is as wide as the blur spreads, never narrower than the minimum; each further
  // blur pass widens it by one more spread.
  int passes = std::max(iterations, 1);
  // With a minimum of 0.5 and a spread of 0.3, four passes give 1.2, while one pass gives 0.3 and
  // is raised to 0.5. An iteration count of 0 or less is treated as one pass.
  outline->SetWidth(static_cast<float>(std::max(minSpread, spread * passes)));
}

// Sends one load request per component id. The results are handled one by one, so a failed
// component does not hold back the others.
void VTSceneViewerCore::LoadComponents() {
  if (!Configure->__isset.componentIds || !Configure->ComponentIds()) return;
  Ptr<core::IResourceLoader> loader = Service<core::IResourceLoader>();
  if (!loader) return;
  for (int32_t id : Configure->ComponentIds()) {
    core::IResourceLoader::Request request;
    request.id = id;
    request.resType = kUIComponentResType;
    request.priority = 50;
    request.firstPool = true;
    loader->Load(
        request, Bind(this, [this](core::PoolUnitResult result) {
          if (result.error || !result.object) return;  // a failed load is ignored
          core::TransformExtension::Default(result.object->GetTransform(), &cachedTransform(),
                                            true);
          // A tab row needs a group and an active index from the screen, so it is handed over as
          // soon as it has been placed.
          if (Ref<UINavigation> navigation = result.object->GetComponent<UINavigation>()) {
            UINavigationComponent(*navigation);
          }
          // A background that arrives as a component gets back and help handlers, but this path
          // does not set `backgroundComp_`; `Show` and `PlayAnimOff` therefore do not animate it.
          if (Ref<VTUIBackground> background = result.object->GetComponent<VTUIBackground>()) {
            background->SetBackEvent(Bind(this, &VTSceneViewerCore::OnBack));
            background->SetHelpEvent(Bind(this, &VTSceneViewerCore::OnHelp));
          }
        }));
  }
}

void VTSceneViewerCore::registerResponseHandler() {
  if (!Configure || !Configure->__isset.responseTypes || !Configure->ResponseTypes()) return;
  for (int16_t id : Configure->ResponseTypes()) RegisterResponseId(id);
}

// Mirrors `registerResponseHandler` by reading the same list, so the row and its response types
// must stay unchanged between the two calls, or some ids would remain registered.
void VTSceneViewerCore::unregisterResponseHandler() {
  if (!Configure || !Configure->__isset.responseTypes || !Configure->ResponseTypes()) return;
  for (int16_t id : Configure->ResponseTypes()) UnregisterResponseId(id);
}

// The order matters: the window gets its final size before the backdrop's collider is fitted, and
// the loaded callbacks come last so that listeners meet a finished layout.
void VTSceneViewerCore::_OnStart() {
  if (Quitting()) return;
  core::VTBaseRefBehaviour::_OnStart();
  ApplyBackButtons();
  ApplyWindowLayout();
  TakeInputOnBackdrop(*this);
  OnCallLoaded();
}

void VTSceneViewerCore::ApplyBackButtons() {
  // Gives each screen's back button a guide id of its own: scene 12 yields 120000 plus the suffix.
  // Ids of different scenes stay apart as long as the suffix is below 10000.
  int guide = SceneId() * 10000 + kBackButtonGuideSuffix;
  auto show = [guide](const Ref<VTUIEventTrigger>& button) {
    if (!button) return;
    core::SceneObjectExtension::Show(button->Object());
    button->SetGuid(guide);
  };
  auto hide = [](const Ref<VTUIEventTrigger>& button) {
    if (button) core::SceneObjectExtension::Hide(button->Object());
  };
  // The windowed button takes precedence over the left and right ones. One of the three positions
  // is chosen and the other two are hidden; a template may leave out a button, since null ones are
  // skipped.
  if (app::VTDeviceInfo::IsSupportWindowBackButton()) {
    show(windowBackButton);
    hide(leftBackButton);
    hide(rightBackButton);
    // The factor multiplies the present scale, so running this twice would compound it: 0.9
    // applied twice gives 0.81. The z scale becomes 1 whatever it was.
    if (windowsScaleWidget && windowsScale != 1.0f) {
      glm::vec3 scale = windowsScaleWidget->GetTransform().LocalScale();
      windowsScaleWidget->GetTransform().SetLocalScale(
          {scale.x * windowsScale, scale.y * windowsScale, 1});
    }
    return;
  }
  if (app::VTDeviceInfo::IsSupportLeftBackButton()) {
    show(leftBackButton);
    hide(rightBackButton);
  } else {
    hide(leftBackButton);
    show(rightBackButton);
  }
  hide(windowBackButton);
}

void VTSceneViewerCore::ApplyWindowLayout() {
  if (!windowsWidget) return;
  glm::vec2 screen = PralTools::screenSize(Object().Scene());
  if (app::VTDeviceInfo::IsSupportWindowBackButton()) {
    // A fixed size counts when both sides are non-zero; 800 by 0 falls back to the scaled screen.
    // A screen of 1280 by 720 with a scale of 0.5 then gives 640 by 360, fractions being cut off.
    glm::ivec2 size = windowSize.x != 0 && windowSize.y != 0
                          ? windowSize
                          : glm::ivec2(static_cast<int>(screen.x * windowsDimensionsScale),
                                       static_cast<int>(screen.y * windowsDimensionsScale));
    // The anchors go first, because an anchored widget takes its size from its anchors and would
    // override the dimensions set next.
    windowsWidget->SetAnchor(Ref<engine::Transform>());
    windowsWidget->SetDimensions(size.x, size.y);
    windowsWidget->ResetAndUpdateAnchors();
    if (clipPanel) clipPanel->SetClipping(UIPanel::Clipping::SoftClip);
  } else {
    int width = static_cast<int>(screen.x);
    int height = static_cast<int>(screen.y);
    windowsWidget->SetDimensions(width, height);
    // The anchors follow the screen from where the window now lies, so it keeps that size.
    Ref<engine::Transform> self(&cachedTransform());
    windowsWidget->leftAnchor.target = self;
    windowsWidget->rightAnchor.target = self;
    windowsWidget->bottomAnchor.target = self;
    windowsWidget->topAnchor.target = self;
    windowsWidget->ResetAnchors();
    glm::vec2 pivot = windowsWidget->pivotOffset();
    glm::dvec3 local = windowsWidget->GetTransform().LocalPosition();
    // The rectangle is given by its lower left corner, so the pivot's share is subtracted from the
    // position: at x = 0 with a centred pivot and a width of 1280, the left edge lies at -640.
    windowsWidget->SetRect(static_cast<float>(local.x) - pivot.x * static_cast<float>(width),
                           static_cast<float>(local.y) - pivot.y * static_cast<float>(height),
                           static_cast<float>(width), static_cast<float>(height));
    windowsWidget->ResetAndUpdateAnchors();
  }
}

void VTSceneViewerCore::OnCallLoaded() {
  _OnCallFadeOut();
  _OnLoadedScene();
}

void VTSceneViewerCore::_OnCallFadeOut() {
  // Load style 0 means the screen does not end the overlay itself. The same method serves a return
  // from the cache, so it checks that an overlay is in fact loading.
  if (!Configure || Configure->LoadStyle() == 0) return;
  Ptr<ILoadingOverlay> overlay = Service<ILoadingOverlay>();
  if (overlay && overlay->IsLoading()) overlay->FadeOut(nullptr, true);
}

void VTSceneViewerCore::_UnlockCamera() {
  UICamera::SetIsLockBySys(false);
}

void VTSceneViewerCore::_OnLoadedScene() {
  // Unlocking comes before the check for listeners, so the interface takes input again even when
  // nobody waits for this screen.
  _UnlockCamera();
  if (onLoadedSceneEvent_.empty()) return;
  // The list is moved out before the calls, so each callback runs once, and one that registers
  // another does not disturb the loop; the new one waits for the next announcement.
  std::vector<SceneLoadedCallback> callbacks = std::move(onLoadedSceneEvent_);
  // A moved-from vector has an unspecified content, so it is emptied explicitly before callbacks
  // can add to it.
  onLoadedSceneEvent_.clear();
  Ref<IVTSceneViewer> self(static_cast<IVTSceneViewer*>(this));
  for (SceneLoadedCallback& callback : callbacks) {
    if (callback) callback(self);
  }
}

void VTSceneViewerCore::_SetLoadedEvent(SceneLoadedCallback callback) {
  if (callback) onLoadedSceneEvent_.push_back(std::move(callback));
}

// The opening animation is replayed when the screen was hidden; a call on a visible screen leaves
// it undisturbed. `SetVisible` does the switch alone, which is why coming back to the foreground
// does not replay it.
void VTSceneViewerCore::Show() {
  if (!Object().ActiveSelf()) {
    if (backgroundComp_) backgroundComp_->PlayAnimOn(nullptr);
    PlayAnimOn(nullptr);
  }
  core::SceneObjectExtension::Show(Object());
}

void VTSceneViewerCore::Hide() {
  isTopViewer_ = false;
  core::SceneObjectExtension::Hide(Object());
}

bool VTSceneViewerCore::IsShow() const {
  return Object().ActiveSelf();
}

void VTSceneViewerCore::SetVisible(bool visible) {
  if (Quitting()) return;
  if (visible) {
    core::SceneObjectExtension::Show(Object());
  } else {
    isTopViewer_ = false;
    core::SceneObjectExtension::Hide(Object());
  }
}

Ref<UICamera> VTSceneViewerCore::_UICamera() {
  // The search includes inactive objects, so a hidden screen finds its camera too. A found camera
  // is remembered, while a failed search is repeated on the next call.
  if (!mUICamera_) mUICamera_ = Object().GetComponentInChildren<UICamera>(true);
  return mUICamera_;
}

engine::Camera* VTSceneViewerCore::GetCam() {
  Ref<UICamera> camera = _UICamera();
  return camera ? camera->cachedCamera() : nullptr;
}

void VTSceneViewerCore::SetLayer(int layer, int level) {
  if (Quitting()) return;
  Ref<UICamera> uiCamera = _UICamera();
  if (!uiCamera) return;
  // The camera below draws one layer, so the objects must be moved to that same layer or the
  // screen would not be drawn by it.
  core::SceneObjectExtension::SetLayer(Object(), layer, true);
  if (engine::Camera* camera = uiCamera->cachedCamera()) {
    // Level 0 gives depth 32 and level 3 gives 3 * 4 + 32 = 44. The steps of four leave three
    // whole depths free between neighbouring levels.
    camera->SetDepth(static_cast<float>(level * kCameraDepthPerLevel + kCameraDepthBase));
    // One bit per layer: layer 5 gives mask 32. The layer must lie between 0 and 31 for the shift
    // to be defined.
    camera->SetCullingMask(1u << static_cast<unsigned>(layer));
    // A negative near plane lets an orthographic camera also draw parts up to five units behind
    // it; a perspective camera cannot have one, hence the check.
    if (camera->Orthographic()) camera->SetNearClipPlane(kOrthographicNear);
  }
}

void VTSceneViewerCore::_SetFocus(bool focus) {
  if (Quitting()) return;
  Ref<UICamera> uiCamera = _UICamera();
  if (!uiCamera) return;
  // A mask of 0 matches no layer, so the camera goes on drawing but delivers no input. With focus,
  // the mask is the bit of the camera object's own layer, which makes `SetLayer` a step to take
  // beforehand.
  uiCamera->eventReceiverMask =
      focus ? 1u << static_cast<unsigned>(uiCamera->Object().Layer()) : 0u;
}

void VTSceneViewerCore::_OnForceground(bool topViewerIsfullScreen) {
  (void)topViewerIsfullScreen;
  if (Quitting()) return;
  isTopViewer_ = true;
  SetVisible(true);
  _SetFocus(true);
  ShowCloseButtons(Object());
  // Cleared before the timer is started, so each return to the foreground can be reported once
  // more.
  updatedGuideCondition_ = false;
  _updateGuideCondition(false);
  if (Ptr<IStoryService> stories = Service<IStoryService>()) stories->SetTopSceneId(SceneId());
  if (!Configure) return;
  Ptr<IGuideService> guide = Service<IGuideService>();
  // While a guide step is still to come, the dialog queue keeps its present priority. A missing
  // guide service counts as no step waiting.
  if (!guide || !guide->IsHasNextGuide()) {
    if (Ptr<IDialogQueue> dialogs = Service<IDialogQueue>()) {
      dialogs->SetPriority(Configure->Priority());
    }
  }
  if (Configure->__isset.audioIds && Configure->AudioIds()) {
    try {
      _playAudio();
    } catch (const std::exception& fault) {
      // Music is decoration: a fault there must not keep the screen from the foreground.
      core::XLogger::LogWarningFormat("screen {0} music: {1}", {SceneId(), fault.what()});
    }
  }
}

void VTSceneViewerCore::_OnBackground(bool topViewerIsfullScreen, int topSceneId) {
  (void)topSceneId;
  if (Quitting()) return;
  isTopViewer_ = false;
  _SetFocus(false);
  // Withdraws a report still waiting for its delay, so a screen that was on top only briefly is
  // not counted as shown.
  _updateGuideCondition(true);
  // A full-screen screen on top hides this one altogether; under a smaller window it stays
  // visible, without input and without its close buttons.
  SetVisible(!topViewerIsfullScreen);
  HideCloseButtons(Object());
}

void VTSceneViewerCore::_updateGuideCondition(bool isCancel) {
  cancelUpdateGuideCondition_ = isCancel;
  if (isCancel) return;
  core::VTTickHelper::Waitfor(Bind(this,
                                   [this] {
                                     // Both flags are read when the timer fires, not when it
                                     // starts. If two timers are pending after quick changes, the
                                     // first reports and sets the flag, and the second then does
                                     // nothing.
                                     if (cancelUpdateGuideCondition_ || updatedGuideCondition_)
                                       return;
                                     updatedGuideCondition_ = true;
                                     if (Ptr<IGuideService> guide = Service<IGuideService>()) {
                                       guide->UpdateGuideCondition(kScreenShownGuideCondition,
                                                                   SceneId(), 0, 0, 0, true, false);
                                     }
                                   }),
                              kGuideReportDelaySeconds, this);
}

void VTSceneViewerCore::_playAudio() {
  if (!Configure || !Configure->AudioIds()) return;
  _playAudio(app::Utils::GetRand(Configure->AudioIds()));
}

void VTSceneViewerCore::_playAudio(int audioId) {
  if (audioId < 1 || Quitting()) return;
  Ptr<IAudioCtrl> audio = Service<IAudioCtrl>();
  // Music that is already playing runs on without a restart, so moving between screens with the
  // same track does not interrupt it. Ids below 1 mean no music.
  if (!audio || audio->IsPlaying(audioId, IAudioCtrl::kMusic)) return;
  audio->Play(audioId, IAudioCtrl::kMusic, true, true);
}

void VTSceneViewerCore::PressKey(int keyEvent) {
  if (keyEvent != kCloseKey) return _OnFunction(keyEvent);
  // The handler may destroy this screen, so a reference that notices this is taken first and
  // tested before a member is read again.
  Ref<VTSceneViewerCore> self(this);
  const int backActions = backActions_;
  _OnFunction(keyEvent);
  // A screen whose handler answers the close key with its own way out (a slide, a callback) has
  // begun its back action by now; every other screen closes here. `OnClose` goes through the
  // screen's own `OnBack`, which a screen that is still sliding out ignores.
  if (!self || isDestroying || backActions != backActions_) return;
  OnClose();
}

void VTSceneViewerCore::OnBack() {
  if (Quitting()) return;
  // Counted before the animation starts, so `PressKey` sees that the way out has begun even if the
  // handler called this itself.
  ++backActions_;
  PlayAnimOff(Bind(this, &VTSceneViewerCore::OnUnload));
  // The close callback does not wait for the closing animation. Without an animation, `OnUnload`
  // has already run by the time it is called.
  if (onCloseCallback_) onCloseCallback_();
}

void VTSceneViewerCore::OnUnload() {
  // At cache level 0 the screen will not be kept, so its pooled objects are returned first; at
  // other levels they stay with the screen for its next showing.
  if (Configure && Configure->CacheInMemory() == 0) {
    // The loop runs over a copy, so a host that changes the registered list while it empties
    // itself does not invalidate the iteration.
    std::vector<Ref<IPoolHost>> hosts = poolHostList_;
    for (const Ref<IPoolHost>& host : hosts) {
      if (host) host->PoolPush();
    }
    std::vector<Ref<nTweenGroup>> timelines = timelineHosts_;
    for (const Ref<nTweenGroup>& timeline : timelines) {
      if (timeline) timeline->PoolPush();
    }
  }
  Ptr<IScreenManager> screens = Service<IScreenManager>();
  if (screens) {
    screens->Remove(SceneId(), false, true);
  } else {
    PrepareDestroy();  // no screen manager: nothing keeps the screen
  }
}

void VTSceneViewerCore::PrepareDestroy() {
  // The flag lets the destruction be requested once, and `PressKey` reads it to leave a closing
  // screen alone.
  if (isDestroying || Quitting()) return;
  isDestroying = true;
  Object().Scene().Destroy(Ref<engine::SceneObject>(&Object()));
}

void VTSceneViewerCore::_OnDestroy() {
  if (Quitting()) return;
  // Handlers and hint positions are released before the base class tears down, while the row and
  // its scene id can still be read.
  unregisterResponseHandler();
  if (Ptr<IHintService> hints = Service<IHintService>()) hints->Unregister(SceneId());
  core::VTBaseRefBehaviour::_OnDestroy();
}

void VTSceneViewerCore::OnHelp() {
  if (!Configure || !Configure->__isset.help || Configure->Help().Empty()) return;
  if (Ptr<IHelpService> help = Service<IHelpService>()) {
    help->OpenView(Configure->Help().View(), false, "");
  }
}

void VTSceneViewerCore::_OnCachePush() {
  isTopViewer_ = false;
  isInCache_ = true;
  // Hints do not survive the cache: the queue is dropped and the positions are reset, so old
  // messages do not appear when the screen returns.
  ClearHint();
}

void VTSceneViewerCore::_OnCachePop() {
  BringToFront();
  _OnHandleCachePop();
  _OnCallFadeOut();
  // Cleared last, so code called by the steps above can still tell that the screen is coming out
  // of the cache.
  isInCache_ = false;
}

// Screens share the interface camera, where panels of one depth draw and take clicks in the order
// they were made: a screen back from the cache would otherwise stay beneath every screen opened
// while it waited there.
void VTSceneViewerCore::BringToFront() {
  UIPanel::BringToFront(Object().GetComponentsInChildren<UIPanel>(true));
}

void VTSceneViewerCore::UnloadWithoutCaching() {
  // The local pointer keeps the row alive until the level has been restored, even if unloading
  // releases the screen's own hold on it.
  const Ptr<data::ScenePrefabItem> row = Configure;
  if (!row) return VTSceneViewerCore::OnUnload();
  struct Restore {
    const Ptr<data::ScenePrefabItem>& row;
    int8_t level;
    ~Restore() { row->SetCacheInMemory(level); }
  } restore{row, row->CacheInMemory()};
  // The row is changed for the length of the unload alone: level 2 becomes 0, `OnUnload` takes its
  // uncached path, and the destructor of `restore` puts 2 back, also when an exception leaves the
  // method.
  row->SetCacheInMemory(0);
  VTSceneViewerCore::OnUnload();
}

void VTSceneViewerCore::_OnHandleCachePop() {
  if (backgroundComp_) backgroundComp_->PlayAnimOn(nullptr);
  PlayAnimOn(nullptr);
  loadFormCache_ = true;
}

void VTSceneViewerCore::PlayAnimOn(Callback<void()> callback) {
  // Without an animation the callback runs at once, inside this call, so callers must not count on
  // a delay.
  if (!openAnim) {
    if (callback) callback();
    return;
  }
  openAnim->ResetToBegin();
  if (callback) openAnim->SetFinish(std::move(callback));
  openAnim->OnStart(true, 1.0f);
}

void VTSceneViewerCore::PlayAnimOff(Callback<void()> callback) {
  // The background fades alongside the screen, and its end is not waited for; the callback hangs
  // on the screen's own closing animation.
  if (backgroundComp_) backgroundComp_->PlayAnimOff(nullptr);
  if (!closeAnim) {
    if (callback) callback();
    return;
  }
  closeAnim->ResetToBegin();
  closeAnim->SetFinish(std::move(callback));
  closeAnim->OnStart(true, 1.0f);
}

void VTSceneViewerCore::RegisterPoolHost(IPoolHost& poolHost) {
  // Hosts are compared by address, so registering one again has no effect and it is emptied once
  // on unload.
  for (const Ref<IPoolHost>& host : poolHostList_) {
    if (host.Get() == &poolHost) return;
  }
  // Hosts are components or managers, so one destroyed meanwhile is skipped.
  poolHostList_.emplace_back(&poolHost);
}

void VTSceneViewerCore::RegisterPoolHost(const Ref<nTweenGroup>& host) {
  if (!host) return;
  if (std::find(timelineHosts_.begin(), timelineHosts_.end(), host) != timelineHosts_.end()) return;
  timelineHosts_.push_back(host);
}

std::vector<Ref<VTGuideNotify>> VTSceneViewerCore::FindTriggers() {
  return Object().GetComponentsInChildren<VTGuideNotify>(true);
}

// By default there is nothing to move into view, so the caller is told at once that focusing is
// done and its sequence can continue.
void VTSceneViewerCore::OnFocus(Ref<engine::SceneObject> uObj, Callback<void()> onFinish,
                                float duration) {
  (void)uObj;
  (void)duration;
  if (onFinish) onFinish();
}

// Goto commands. -----------------------------------------------------------------------------

void VTSceneViewerCore::Goto(Ptr<data::VTGotoCmdList> data, int index, bool immediately,
                             Callback<void()> onFinish) {
  // Valid indices for a list of three are 0 to 2. A missing list, a missing command or an index
  // outside the range ends the walk without calling `onFinish`.
  if (!data || !data->Items() || index < 0 || index >= data->Items().Count()) return;
  Ptr<data::VTGotoCmd> cmd = data->Items()[index];
  if (!cmd) return;
  if (cmd->__isset.sid && cmd->Sid() != SceneId()) {
    Ptr<IScreenManager> screens = Service<IScreenManager>();
    if (!screens) return;
    // The callback captures no `this` and is not bound to this screen, which may be gone when the
    // other one has loaded. The target then repeats the same index, finds its own id in the
    // command and executes it.
    screens->LoadAsync(cmd->Sid(), Unbound<void(Ref<IVTSceneViewer>)>(
                                       [data, index, immediately, onFinish](Ref<IVTSceneViewer> s) {
                                         if (s) s->Goto(data, index, immediately, onFinish);
                                       }));
    return;
  }
  HandleGotoCmdDelay(cmd, data, index, immediately, onFinish);
}

void VTSceneViewerCore::HandleGotoCmdDelay(Ptr<data::VTGotoCmd> cmd, Ptr<data::VTGotoCmdList> data,
                                           int index, bool immediately, Callback<void()> onFinish) {
  auto run = [this, cmd, data, index, onFinish] { HandleGotoCmd(cmd, data, index, onFinish); };
  // The delay is in milliseconds, so 1500 waits 1.5 seconds. It applies even when `immediately` is
  // set; that flag merely skips the short wait in frames used otherwise.
  if (cmd->__isset.delay && cmd->Delay() > 0) {
    StartCoroutineWaitForSeconds(static_cast<float>(cmd->Delay()) / 1000.0f, run);
  } else if (!immediately) {
    StartCoroutineWaitEndOfFrame(run, kGotoFrames);
  } else {
    run();
  }
}

void VTSceneViewerCore::HandleGotoCmd(Ptr<data::VTGotoCmd> cmd, Ptr<data::VTGotoCmdList> data,
                                      int index, Callback<void()> onFinish) {
  // The parts of a command are independent: those that are set all run, in this fixed order, with
  // the network request last.
  if (cmd->__isset.msg) HandleGotoMsg(cmd->Msg().Str());
  if (cmd->__isset.extraId) HandleGotoExtraEvent(cmd->ExtraId());
  if (cmd->__isset.functionId) HandleGotoFunction(cmd->FunctionId());
  if (cmd->__isset.request && !cmd->Request().Empty()) {
    if (net::RequestWrapperPtr request =
            net::RequestProtocolManager::Instance()->Json2Request(cmd->Request().Str())) {
      net::RequestFactory::SendRequest(request);
    }
  }
  // The next command goes through the screen manager because it may belong to another screen. In a
  // list of three, indices 0 and 1 pass the walk on, and index 2 calls `onFinish`.
  if (index + 1 < data->Items().Count()) {
    if (Ptr<IScreenManager> screens = Service<IScreenManager>()) {
      screens->HandleGoto(data, index + 1, onFinish);
    }
  } else if (onFinish) {
    onFinish();
  }
}

void VTSceneViewerCore::PressFunction(int functionId) {
  Ptr<IGuideService> guide = Service<IGuideService>();
  if (!guide) return;
  Ref<IGuide> target = guide->FindFunction(functionId);
  // A function id can lead to a guide target that is not a button; the cast then gives null and
  // nothing is pressed.
  if (auto* button = dynamic_cast<VTUIEventTrigger*>(target.Get())) {
    button->HandleTriggers(true, false, &eventTypes());
  }
}

void VTSceneViewerCore::HandleGotoFunction(int functionId) {
  Ptr<IGuideService> guide = Service<IGuideService>();
  if (guide && guide->FindFunction(functionId)) return PressFunction(functionId);
  // The button may not exist yet (a tab still loading): look again every half second until it
  // does or the screen goes.
  StartCoroutineRepeatWaitForSeconds(
      kGotoFunctionPollSeconds, kGotoFunctionPollSeconds, [] {},
      [functionId] {
        // The service is looked up in each round, so one that appears or disappears while waiting
        // is taken into account.
        Ptr<IGuideService> g = Service<IGuideService>();
        return g && static_cast<bool>(g->FindFunction(functionId));
      },
      [this, functionId] { PressFunction(functionId); });
}

// Floating hints. ----------------------------------------------------------------------------

std::vector<Ptr<data::UIHintItem>>& VTSceneViewerCore::Hints() {
  if (!hintsMade_) {
    hintsMade_ = true;
    // Reserves room once per use of the queue; more hints than that still fit. `ClearHint` resets
    // the flag, so the next hint reserves again.
    hints_.reserve(kHintCapacity);
  }
  return hints_;
}

void VTSceneViewerCore::AddHint(const Ptr<messages::UIHintResponse>& resp) {
  Ptr<IHintService> service = Service<IHintService>();
  if (!service || !resp) return;
  if (Ptr<data::UIHintItem> item = service->Parse(resp)) Hints().push_back(item);
  // Runs even if the response gave no hint, which gives those already waiting another try at a
  // position.
  ActiveHint();
}

void VTSceneViewerCore::AddHint(std::string_view message, uint8_t index, int32_t spriteIcon,
                                bool waitfor, int8_t showType, int32_t prefabId) {
  if (message.empty()) return;
  Ptr<IHintService> service = Service<IHintService>();
  if (!service) return;
  Ptr<data::UIHintItem> item =
      service->Parse(message, index, spriteIcon, waitfor, showType, prefabId);
  if (!item) return;
  Hints().push_back(item);
  ActiveHint();
}

void VTSceneViewerCore::ActiveHint() {
  if (hints_.empty()) return OnFinishHint();
  Ptr<IHintService> service = Service<IHintService>();
  if (!service) return;
  Ptr<data::UIHintItem> item = hints_.front();
  Ptr<IHintPosition> position = service->Get(SceneId(), item->Index(), GetTransform(0));
  // A hint that waits stays at the front while its position is taken and holds back those behind
  // it. One that does not wait is shown even at an occupied position.
  if (!position || (!position->IsFree() && item->Waitfor())) return;
  // Taken off the queue before it is shown, so if showing it leads straight back to `ActiveHint`,
  // the same hint does not appear twice.
  hints_.erase(hints_.begin());
  ShowHint(position, item);
}

void VTSceneViewerCore::ShowHint(const Ptr<IHintPosition>& pos, const Ptr<data::UIHintItem>& item) {
  if (Ptr<IHintService> service = Service<IHintService>()) service->Active(*this, pos, item);
}

// Drives the queue onward: each finished hint starts the next, and after the last one `ActiveHint`
// finds the queue empty and calls `OnFinishHint`.
void VTSceneViewerCore::OnEndHintAnim() {
  ActiveHint();
}

void VTSceneViewerCore::ClearHint() {
  // The service's positions for this scene are reset along with the queue, so a hint added later
  // does not wait for one that was dropped.
  if (Ptr<IHintService> service = Service<IHintService>()) service->Reset(SceneId());
  hints_.clear();
  hintsMade_ = false;
}

}  // namespace vt::ui
