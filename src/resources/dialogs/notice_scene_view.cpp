/*
 * Runs the overlay that stays above the screens, driven by game events, tween callbacks and a
 * per-frame Update. A notice goes from OpenDialog through show, wait or scroll, and hide to
 * OnEndTweenOff, which asks the dialog queue for the next one. Hints wait in hints_ and leave it
 * one at a time, when added or when an earlier one ends. Entering the game server loads the notice
 * tip and the HUD asynchronously, and loadRound_ tells answers of the current entry from stale
 * ones. Update times out the input lock, handles the back key and plays the tap mark, in that
 * order.
 */
#include "resources/dialogs/notice_scene_view.h"

#include <optional>
#include "engine/runtime/engine.h"
#include "resources/loading/ui_load_level.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/tween_kinds.h"

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/vt_loader.h"
#include "core/extensions/scene_extensions.h"
#include "core/serialize/vt_serialize.h"
#include "core/singletons/engine_host.h"
#include "engine/describe/component_registry.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "protocol/config/screen_config.h"
#include "protocol/item/resource.h"
#include "protocol/session/hints.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "state/function_manager.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::resources {
namespace {

using Handler = app::GameEventManager::Handler;

// Screens over others are lifted above the panels of those below (the screen manager): the notice
// line and the hints lie above any such lift, under the loading overlay's. The HUD under this
// overlay has a lift of its own, the screen manager's, above the map it stands on.
constexpr int kAboveEveryScreen = 1 << 19;

// Scaled game time, or 0 without an engine. The input lock is timed with it, so its timeout stands
// still while game time does.
float GameTime() {
  engine::Engine* engine = core::EngineHost::Get();
  return engine ? static_cast<float>(engine->GetTime().ScaledTime()) : 0.0f;
}

}  // namespace

void NoticeSceneView::_OnAwake() {
  core::VTRefBehaviour::_OnAwake();
  ui::UIPanel::SetStackLift(Object(), kAboveEveryScreen);
  current_ = Ref<NoticeSceneView>(this);
  // This only reserves room and sets no limit: a sixth hint is queued like the others.
  hints_.reserve(kHintCapacity);
  // The line starts hidden, as its show animation begins.
  if (tweenOn) {
    tweenOn->ResetToBegin();
    tweenOn->SetFinish(Callback<void()>::FromMethod(CallbackOwner::Of(this), this,
                                                    &NoticeSceneView::OnEndTweenOn));
  }
  if (tweenOff) {
    tweenOff->SetFinish(Callback<void()>::FromMethod(CallbackOwner::Of(this), this,
                                                     &NoticeSceneView::OnEndTweenOff));
  }
  auto events = app::GameEventManager::Instance();
  events->Register(
      app::GameEventConst::SHOW_GUIDE_SKIP_BUTTON,
      Handler::FromMethod(CallbackOwner::Of(this), this, &NoticeSceneView::OnShowSkipGuide), true);
  events->Register(
      app::GameEventConst::GUILD_EVENT,
      Handler::FromMethod(CallbackOwner::Of(this), this, &NoticeSceneView::OnInputLock), true);
  events->Register(app::GameEventConst::ADD_HINT,
                   Handler::FromMethod(CallbackOwner::Of(this), this, &NoticeSceneView::AddHint),
                   true);
  events->Register(DialogMgr::kRewardHintsEvent,
                   Handler::FromMethod(CallbackOwner::Of(this), this, &NoticeSceneView::AddHints),
                   true);
  events->Register(
      app::GameEventConst::MAINUI_VISIBLE,
      Handler::FromMethod(CallbackOwner::Of(this), this, &NoticeSceneView::OnMainUIVisible), true);
  events->Register(
      app::GameEventConst::CREATE_MAINUI,
      Handler::FromMethod(CallbackOwner::Of(this), this, &NoticeSceneView::OnEnterGameServer),
      true);
  events->Register(
      app::GameEventConst::DELETE_MAINUI,
      Handler::FromMethod(CallbackOwner::Of(this), this, &NoticeSceneView::OnBackToLogin), true);
}

void NoticeSceneView::_OnDestroy() {
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    // These events are cleared by id alone, without naming a handler. The two main UI events below
    // are unregistered with this view's own handler, rebuilt from the same owner and method, so
    // other listeners of them stay.
    for (int id : {app::GameEventConst::SHOW_GUIDE_SKIP_BUTTON, app::GameEventConst::MAINUI_VISIBLE,
                   app::GameEventConst::GUILD_EVENT, app::GameEventConst::ADD_HINT,
                   DialogMgr::kRewardHintsEvent}) {
      events->UnAllRegister(id);
    }
    events->UnRegister(
        app::GameEventConst::CREATE_MAINUI,
        Handler::FromMethod(CallbackOwner::Of(this), this, &NoticeSceneView::OnEnterGameServer));
    events->UnRegister(
        app::GameEventConst::DELETE_MAINUI,
        Handler::FromMethod(CallbackOwner::Of(this), this, &NoticeSceneView::OnBackToLogin));
  }
  // Another overlay may have made itself current in the meantime, and its reference must survive
  // this one's end.
  if (current_.Get() == this) current_ = nullptr;
  ui::UIPanel::ClearStackLift(Object());
  if (mainUI_) ui::UIPanel::ClearStackLift(*mainUI_);
  core::VTRefBehaviour::_OnDestroy();
}

// The notice line. -------------------------------------------------------------------------

void NoticeSceneView::OpenDialog(const Ptr<VTDialogItem>& item) {
  // Stays true until OnEndTweenOff. An item without a warning shows an empty text but still runs
  // the whole cycle, because the queue moves on only at its end.
  mIsPlay = true;
  auto warning = item ? PtrCast<messages::WarningResponse>(item->data) : nullptr;
  if (labelMsg) labelMsg->SetText(warning ? warning->WarningContent().Str() : std::string());
  if (!tweenOn) return OnEndTweenOn();
  tweenOn->ResetToBegin();
  tweenOn->OnStart(true, 1);
}

void NoticeSceneView::OnEndTweenOn() {
  float width = labelMsg ? static_cast<float>(labelMsg->width()) : 0.0f;
  float clip = 0.0f;
  if (labelMsg) {
    if (Ref<ui::UIPanel> panel = labelMsg->Object().GetComponentInParent<ui::UIPanel>()) {
      clip = panel->baseClipRegion().z;
    }
  }
  // The margin makes a text scroll even when it nearly fits, and the test for a positive clip also
  // guards the division below. With a clip of 600, a width of 500 gives 650 and scrolls, while a
  // width of 440 gives 590 and just stands for kShowSeconds.
  if (clip > 0.0f && width + kFitMargin > clip) {
    // Too wide: it scrolls by its overhang plus a margin, one clip width per `duration`.
    const float distance = width - clip + kScrollMargin;
    // For width 500 and clip 600 the distance is 500 - 600 + 300 = 200 and the time 200 / 600 * 3
    // = 1 second. Since the width plus 150 exceeds the clip here, the distance is above 150 and
    // never negative.
    return ScrollNotice(distance, distance / clip * duration);
  }
  StartCoroutineWaitForSeconds(kShowSeconds, [this] { EndShow(); });
}

// The label's container slides left; the line hides once it has arrived.
void NoticeSceneView::ScrollNotice(float distance, float seconds) {
  engine::Transform* container = labelMsg ? labelMsg->GetTransform().Parent() : nullptr;
  if (!container) {
    // With nothing to slide, the text stands for as long as the scroll would have taken, then
    // hides the same way.
    StartCoroutineWaitForSeconds(seconds, [this] { EndShow(); });
    return;
  }
  const glm::vec3 from = glm::vec3(container->LocalPosition());
  Ref<ui::TweenPosition> scroll =
      ui::TweenPosition::Begin(container->Object(), seconds, from - glm::vec3(distance, 0, 0));
  if (!scroll) return;
  // OnEndTweenOff reads this value back to restore the container, so it has to be the resting
  // position, taken before the slide starts.
  scroll->from = from;
  scroll->SetOnFinished(Bind(this, &NoticeSceneView::EndShow));
  scroll->PlayForward();
}

void NoticeSceneView::EndShow() {
  // Reached from the timer or from the end of the scroll. Without a hide animation the cleanup
  // runs directly, so the queue still advances.
  if (!tweenOff) return OnEndTweenOff();
  tweenOff->ResetToBegin();
  tweenOff->OnStart(true, 1);
}

void NoticeSceneView::OnEndTweenOff() {
  // The container comes back to where the layout put it.
  if (engine::Transform* container = labelMsg ? labelMsg->GetTransform().Parent() : nullptr) {
    if (Ref<ui::TweenPosition> scroll = container->Object().GetComponent<ui::TweenPosition>()) {
      // The tween is stopped before the position is set, so that it cannot move the container
      // again. The next scroll takes its start from the container's current position, so a skipped
      // reset would shift each later notice further left.
      scroll->SetEnabled(false);
      container->SetLocalPosition(glm::dvec3(scroll->from));
    }
  }
  // Cleared before the pop: if the queue opens the next notice within that call, OpenDialog sets
  // the flag again, and clearing it afterwards would wrongly report the line as idle.
  mIsPlay = false;
  DialogMgr::Instance()->PopNotice();
}

// Floating hints. --------------------------------------------------------------------------

Ptr<app::OutEventParam> NoticeSceneView::AddHint(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  if (auto hint = param->GetParam<Ptr<data::UIHintItem>>(0)) {
    hints_.push_back(hint);
    ActiveHint();
  }
  return nullptr;
}

Ptr<app::OutEventParam> NoticeSceneView::AddHints(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  auto list = param->GetParam<List<Ptr<messages::VTQ_ResourceResponse>>>(0);
  // The whole reward list becomes one hint, with the resources packed as a JSON array in its extra
  // data. A null entry keeps its place, as in [a,null,b], and a missing list gives [], which is
  // queued all the same.
  auto hint = MakePtr<data::UIHintItem>();
  hint->SetPrefabId(kRewardHintPrefab);
  hint->SetShowType(kRewardHintShowType);
  hint->SetIndex(kHintIndex);
  std::string json = "[";
  if (list) {
    for (int i = 0; i < list.Count(); ++i) {
      if (i > 0) json += ",";
      json += list[i] ? core::VTUtility::Serialize::JSON::ToJson(
                            static_cast<const protocol::TBase&>(*list[i]))
                      : std::string("null");
    }
  }
  hint->SetExtraData(json + "]");
  hints_.push_back(hint);
  ActiveHint();
  return nullptr;
}

// Shows at most one hint per call, the oldest. A front hint that has to wait also holds back those
// behind it, and the queue is tried again when a hint is added or an animation ends.
void NoticeSceneView::ActiveHint() {
  if (hints_.empty()) return;
  Ptr<ui::IHintService> service = ui::Service<ui::IHintService>();
  if (!service) return;  // no hint view is installed: the hints wait
  Ptr<data::UIHintItem> hint = hints_.front();
  Ptr<ui::IHintPosition> position = service->Get(kSceneId, hint->Index(), &GetTransform());
  // A busy position stops only hints that ask to wait; the others are shown there regardless.
  if (!position || (!position->IsFree() && hint->Waitfor())) return;
  // Removed before it is activated, so that an OnEndHintAnim arriving during that call would take
  // the next hint and not this one again. The local pointer keeps the hint alive.
  hints_.erase(hints_.begin());
  service->Active(*this, position, hint);
}

void NoticeSceneView::OnEndHintAnim() {
  ActiveHint();
}

// The notice tip and the HUD. -------------------------------------------------------------

Ptr<app::OutEventParam> NoticeSceneView::OnEnterGameServer(const Ptr<app::InputEventParam>&) {
  if (noticeTip_) Scene().DestroyImmediate(noticeTip_);
  noticeTip_ = nullptr;
  // Each load remembers the round it was asked in. If entry makes the round 1 and a return to
  // login makes it 2, an asset that arrives later with round 1 no longer matches and is destroyed.
  const int round = ++loadRound_;
  Ref<engine::Transform> parent = c1 ? c1 : Ref<engine::Transform>(&GetTransform());
  app::VTLoader::Load(
      kNoticeTipComponent, app::VTLResType::PrefabUIComponent,
      app::VTLLoaded::FromFunction(
          CallbackOwner::Of(this), [this, parent, round](const app::VTLAsset& asset, bool error) {
            if (error || !asset.object) return;
            // A later entry or a return to login made it stale.
            if (round != loadRound_ || noticeTip_) {
              return Scene().Destroy(asset.object);
            }
            core::TransformExtension::Default(asset.object->GetTransform(), parent.Get(), true);
            noticeTip_ = asset.object;
          }));
  // A HUD already held is kept on a repeated entry. If the first is still loading, a second is
  // requested, and the first answer is dropped for its older round.
  if (!mainUI_) {
    app::VTLoader::Load(
        kMainUIScene, app::VTLResType::PrefabScene,
        app::VTLLoaded::FromFunction(CallbackOwner::Of(this),
                                     [this, round](const app::VTLAsset& asset, bool error) {
                                       if (error || !asset.object) return;
                                       if (round != loadRound_ || mainUI_)
                                         return Scene().Destroy(asset.object);
                                       core::TransformExtension::Default(
                                           asset.object->GetTransform(), &GetTransform(), true);
                                       AttachHud(asset.object);
                                     }));
  }
  return nullptr;
}

void NoticeSceneView::AttachHud(const Ref<engine::SceneObject>& hud) {
  if (!hud || mainUI_) return;
  mainUI_ = hud;
  // The first component that implements IMainHud is taken, and this must come before RegisterHud,
  // which reads hud_. An object without one is still kept, but gets no handlers and is shown and
  // hidden as a plain object.
  for (int i = 0; i < mainUI_->ComponentCount() && !hud_; ++i) {
    engine::Component& component = mainUI_->GetComponentAt(i);
    if (dynamic_cast<IMainHud*>(&component)) hud_ = Ref<engine::Component>(&component);
  }
  RegisterHud(true);
  // The HUD starts hidden; the screen stack shows it.
  mainUI_->SetActive(false);
}

Ptr<app::OutEventParam> NoticeSceneView::OnBackToLogin(const Ptr<app::InputEventParam>&) {
  // Raised first, so loads still under way count as stale and cannot bring a tip or HUD back onto
  // the login screen.
  ++loadRound_;
  if (noticeTip_) Scene().DestroyImmediate(noticeTip_);
  noticeTip_ = nullptr;
  if (mainUI_) {
    // The handlers are rebuilt from hud_ to be unregistered, so this has to run before the object
    // is destroyed and the references are cleared.
    RegisterHud(false);
    Scene().Destroy(mainUI_);
  }
  mainUI_ = nullptr;
  hud_ = nullptr;
  return nullptr;
}

IMainHud* NoticeSceneView::Hud() const {
  return hud_ ? dynamic_cast<IMainHud*>(hud_.Get()) : nullptr;
}

// The map type is kept by the bus, so it stays registered across screens; every list of the
// server's functions goes once the HUD goes.
void NoticeSceneView::RegisterHud(bool on) {
  IMainHud* hud = Hud();
  if (!hud || !app::GameEventManager::HasInstance()) return;
  auto events = app::GameEventManager::Instance();
  const CallbackOwner owner = CallbackOwner::Of(hud_.Get());
  // The same table serves both directions: unregistering needs a handler built from the same owner
  // and method as the registered one. A new HUD event belongs here, so that it is also dropped on
  // the way out.
  const std::pair<int, Handler> handlers[] = {
      {app::GameEventConst::CHANGE_RETURN_ICON,
       Handler::FromMethod(owner, hud, &IMainHud::ChangeReturnIcon)},
      {state::FunctionManager::kMenuEvent,
       Handler::FromMethod(owner, hud, &IMainHud::UpdateOperations)},
      {state::FunctionManager::kAddedEvent,
       Handler::FromMethod(owner, hud, &IMainHud::AddFunctionButton)},
      {state::FunctionManager::kRemovedEvent,
       Handler::FromMethod(owner, hud, &IMainHud::RemoveFunctionButton)},
      {state::FunctionManager::kChangedEvent,
       Handler::FromMethod(owner, hud, &IMainHud::UpdateFunctionButton)},
  };
  for (const auto& [id, handler] : handlers) {
    if (!on && id == state::FunctionManager::kMenuEvent) {
      events->UnAllRegister(id);
    } else if (on) {
      events->Register(id, handler, id == app::GameEventConst::CHANGE_RETURN_ICON);
    } else {
      events->UnRegister(id, handler);
    }
  }
}

Ptr<app::OutEventParam> NoticeSceneView::OnMainUIVisible(const Ptr<app::InputEventParam>& param) {
  if (!mainUI_ || !param) return nullptr;
  const bool show = param->GetParam<bool>(0);
  // A HUD component decides for itself how to appear or vanish; only an object without one is
  // switched on and off directly.
  if (IMainHud* hud = Hud()) {
    hud->Active(show);
  } else {
    core::SceneObjectExtension::SetActiveSafe(*mainUI_, show);
  }
  return nullptr;
}

// The guide's input lock, the skip button and the back key. --------------------------------

Ptr<app::OutEventParam> NoticeSceneView::OnInputLock(const Ptr<app::InputEventParam>& param) {
  if (param) SetInputLock(param->GetParam<bool>(0));
  return nullptr;
}

Ref<ui::UICamera> NoticeSceneView::InputCamera() {
  // Looked up on first use and kept in uiCam, which callers read directly after calling this.
  if (!uiCam) uiCam = GetComponentInChildren<ui::UICamera>(true);
  // An overlay without a camera of its own takes input through the camera of its layer.
  if (!uiCam) uiCam = ui::UICamera::FindCameraForLayer(Object().Layer());
  return uiCam;
}

void NoticeSceneView::SetInputLock(bool locked) {
  if (!InputCamera()) return;
  engine::Camera* camera = uiCam->GetComponent<engine::Camera>().Get();
  if (locked) {
    // An empty mask lets no layer receive events through this camera. Unlocking takes the mask
    // from the camera's culling mask, so what is drawn can be touched again, or opens every layer
    // if there is no camera.
    uiCam->eventReceiverMask = 0;
    guidSafeTime_ = GameTime();
    // Zero means that no lock is being timed, so a lock taken at game time 0 is stored as a tiny
    // positive time; otherwise it would never expire.
    if (guidSafeTime_ <= 0.0f) guidSafeTime_ = 1e-6f;
  } else {
    uiCam->eventReceiverMask = camera ? camera->CullingMask() : 0xFFFFFFFFu;
  }
}

Ptr<app::OutEventParam> NoticeSceneView::OnShowSkipGuide(const Ptr<app::InputEventParam>& param) {
  if (param) ShowSkipGuideButton(param->GetParam<bool>(0));
  return nullptr;
}

void NoticeSceneView::ShowSkipGuideButton(bool isShow) {
  if (skipGuideBtn) core::SceneObjectExtension::SetActiveSafe(*skipGuideBtn, isShow);
}

void NoticeSceneView::OnSkipGuide() {
  app::GameEventManager::Instance()->Dispatch(SkipGuideEvent);
}

void NoticeSceneView::Update() {
  if (guidSafeTime_ > 0.0f && GameTime() - guidSafeTime_ >= MAX_TICK_SAFE_TIME) {
    Ptr<ui::IPlayerFacts> player = ui::Find<ui::IPlayerFacts>();
    const int32_t top = SceneMgr::HasInstance() ? SceneMgr::Instance()->TopSceneId() : 0;
    // While a guide scene is on top the timer starts over and the lock stands. Locked at 10 s and
    // found on a guide scene at 13 s, it counts from 13 s; if that scene has gone by 16 s, the
    // lock is released then.
    if (player && player->IsGuideScene(top)) {
      guidSafeTime_ = GameTime();
    } else {
      // The lock never outlasts its guide step: it goes by itself after three seconds.
      SetInputLock(false);
      guidSafeTime_ = 0.0f;
    }
  }
  if (engine::Input* input = ui::UICamera::GetInput()) {
    if (input->GetKeyUp(engine::KeyCode::Escape) || input->GetKeyUp(engine::KeyCode::Home)) {
      // A tip over the screens is the topmost thing: the key takes it away, and only the next
      // press reaches the screen below it.
      if (DismissTips()) return;
      // The game control goes first when it is installed, and the scene manager is the fallback.
      // Either way the frame ends here, so a back key press neither starts nor advances a tap
      // mark.
      if (auto game = ui::Find<ui::IGameControl>()) {
        game->ProcessBackKey();
      } else if (SceneMgr::HasInstance()) {
        SceneMgr::Instance()->ProcessBackKey();
      }
      return;
    }
  }
  // While a level loads the mark is hidden and taps are not read. A running mark keeps its index
  // and goes on afterwards.
  if (UILoadLevel::IsLoading()) return SetTouchFlagAlpha(0);
  if (engine::Input* input = ui::UICamera::GetInput()) Taps(*input);
  PlayTouchFlag();
}

bool NoticeSceneView::DismissTips() {
  Ptr<ui::IHintService> hints = ui::Service<ui::IHintService>();
  if (!hints) return false;
  bool dismissed = hints->Dismiss(kSceneId);
  if (SceneMgr::HasInstance()) {
    if (const int32_t top = SceneMgr::Instance()->TopSceneId(); top != 0) {
      // The call stands left of the || on purpose: the other way round, hints dismissed on the
      // overlay would short-circuit it and leave those of the top screen standing.
      dismissed = hints->Dismiss(top) || dismissed;
    }
  }
  return dismissed;
}

void NoticeSceneView::Taps(engine::Input& input) {
  // Unscaled time, so taps are measured correctly even when game time is slowed or stopped.
  const float now = static_cast<float>(Object().Scene().GetTime().UnscaledTime());
  bool began = input.GetMouseButtonDown(0);
  for (int i = 0; i < input.TouchCount(); ++i) {
    began = began || input.GetTouch(i).phase == engine::TouchPhase::Began;
  }
  if (began) lastDownTime = now;
  std::optional<glm::vec2> released;
  // A mouse release is preferred, and ended touches are searched only without one. Pressed at 5.0
  // s and released at 5.2 s is a tap, as 0.2 is under 0.25; released at 5.3 s it is not.
  if (input.GetMouseButtonUp(0)) {
    released = input.MousePosition();
  } else {
    for (int i = 0; i < input.TouchCount() && !released; ++i) {
      if (input.GetTouch(i).phase == engine::TouchPhase::Ended) {
        released = input.GetTouch(i).position;
      }
    }
  }
  // A press held longer is not a tap.
  if (!released || now - lastDownTime >= MaxDelayBetweenTaps || !texTouchFlag) return;
  Ref<engine::Camera> camera = InputCamera() ? uiCam->GetComponent<engine::Camera>() : nullptr;
  if (!camera) return;
  glm::dvec3 world = camera->ScreenToWorldPoint({released->x, released->y, 0});
  touchFlagPos = glm::vec3(world.x, world.y, 0);
  texTouchFlag->GetTransform().SetPosition({world.x, world.y, 0});
  // A tap during a running mark moves it and starts it over from the first texture.
  touchFlagIndex = 0;
  touchFlagRunning = true;
}

// Advances one texture per call, so the mark's length depends on the frame rate: four textures
// take four updates. With no textures the mark ends in its first call.
void NoticeSceneView::PlayTouchFlag() {
  // A flag of its own, not x = 0: a tap in the middle of the screen shows its mark too.
  if (!touchFlagRunning || !texTouchFlag) return;
  SetTouchFlagAlpha(1);
  if (touchFlagIndex < static_cast<int>(textures.size())) {
    texTouchFlag->SetMainTexture(textures[static_cast<std::size_t>(touchFlagIndex)]);
  }
  ++touchFlagIndex;
  // The frame that shows the last texture also ends the mark.
  if (touchFlagIndex >= static_cast<int>(textures.size())) {
    SetTouchFlagAlpha(0);
    touchFlagPos.x = 0;
    touchFlagRunning = false;
  }
}

void NoticeSceneView::SetTouchFlagAlpha(float alpha) {
  if (texTouchFlag) texTouchFlag->SetAlpha(alpha);
}

void NoticeSceneView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<NoticeSceneView>([](engine::ComponentDescriber<NoticeSceneView>& d) {
    // The strings are the names under which a template reaches these members, so renaming one here
    // breaks templates that use it. uiCam is not among them; InputCamera finds it at run time.
    d.Field("labelMsg", &NoticeSceneView::labelMsg)
        .Field("tweenOn", &NoticeSceneView::tweenOn)
        .Field("tweenOff", &NoticeSceneView::tweenOff)
        .Field("texTouchFlag", &NoticeSceneView::texTouchFlag)
        .Field("c1", &NoticeSceneView::c1)
        .Field("skipGuideBtn", &NoticeSceneView::skipGuideBtn)
        .Method("OnSkipGuide", &NoticeSceneView::OnSkipGuide);
  });
}

}  // namespace vt::resources
