#include "resources/loading/ui_load_level.h"

#include "app/config/const_dict.h"
#include "app/config/vt_const.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/vt_loader.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/logging/x_logger.h"
#include "core/singletons/engine_host.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "net/connect_monitor_manager.h"
#include "net/net_mgr.h"
#include "net/socket_client.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/loading/loading_data_manager.h"
#include "resources/loading/loading_view.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/tween/ui_tweener.h"

namespace vt::resources {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

constexpr int kPublisherLoadingPicture = app::VTBaseVersion::LoadingBackgroundId;
constexpr float kTipFrameAlpha = 0.9f;
constexpr int kOverlayPanelDepth = 1;
// Screens over others are lifted above the panels of those below (the screen manager): the
// overlay lies above any such lift, and above the notice overlay's.
constexpr int kAboveEveryScreen = 1 << 20;
constexpr const char* kConnectFailedLog = "no server could be reached at {0}";
// What a wait that timed out tells the player when its row names nothing else.
constexpr const char* kNoAnswerText = "The server did not answer. Try again.";

Ref<UILoadLevel> Live() {
  return UILoadLevel::Instance();
}

}  // namespace

// Static entry points. ---------------------------------------------------------------------

void UILoadLevel::Load(Action onFinish, Action onStart, LoadingStyle style, float progress) {
  if (Ref<UILoadLevel> self = Live())
    self->OnLoad(std::move(onFinish), std::move(onStart), style, progress);
}

void UILoadLevel::FadeOut(Action onFinish, bool immediately) {
  if (Ref<UILoadLevel> self = Live()) self->OnFadeOut(std::move(onFinish), immediately);
}

void UILoadLevel::SetProgress(float progress) {
  if (Ref<UILoadLevel> self = Live()) self->OnProgress(progress);
}

bool UILoadLevel::IsLoading() {
  Ref<UILoadLevel> self = Live();
  return self && self->_isLoading;
}

float UILoadLevel::CurrentProgressValue() {
  Ref<UILoadLevel> self = Live();
  return self ? self->_currentProgress : 0.0f;
}

void UILoadLevel::Lock(const net::ConnectMonitorItem& entry) {
  if (Ref<UILoadLevel> self = Live()) self->OnLock(entry);
}

// May come from a receive thread: nothing here touches the overlay, the scene or the widget
// kit's flags off the main thread; the whole unlock runs at the next main-thread dispatch, which
// comes before any of the overlay's timed waits can fire.
void UILoadLevel::UnLock(const net::ConnectMonitorItem& entry) {
  const bool lockCam = entry.lockCam.value_or(false);
  core::EngineHost::PostToMainThread([lockCam] {
    if (Ref<UILoadLevel> self = Live()) self->OnUnLock(lockCam);
  });
}

void UILoadLevel::LockByPurchase() {
  Ref<UILoadLevel> self = Live();
  if (!self || self->_isLockingBySdk) return;
  self->_isLockingBySdk = true;
  self->SetOverlayCamera(true);
  self->ShowElement(PurchaseSign, true);
  self->TakeFocus();
  core::VTTickHelper::Waitfor(
      core::VTTickHelper::Action::FromFunction({}, [] { UnLockByPurchase(); }),
      kPurchaseLockSeconds, self.Get());
}

void UILoadLevel::UnLockByPurchase() {
  Ref<UILoadLevel> self = Live();
  if (!self || !self->_isLockingBySdk) return;
  self->_isLockingBySdk = false;
  self->SetOverlayCamera(false);
  self->ShowElement(PurchaseSign, false);
  self->GiveFocusBack();
}

void UILoadLevel::Relogin() {
  core::EngineHost::PostToMainThread([] {
    if (Ref<UILoadLevel> self = Live()) self->ShowPrompt(ReloginPrompt);
  });
}

void UILoadLevel::CouldNotConnect(const std::string& addresses) {
  core::EngineHost::PostToMainThread([addresses] {
    Ref<UILoadLevel> self = Live();
    if (!self) return;
    // The player reads that the server is out of reach; the addresses are for the log.
    core::XLogger::LogWarning(Format(kConnectFailedLog, addresses));
    self->ShowPrompt(ConnectFailedPrompt);
  });
}

void UILoadLevel::ShowPrompt(int prompt) {
  _isRelogining = true;
  // A request still waiting for its answer held the interface camera: the prompt ends that wait,
  // or its own button could never be pressed.
  if (lockWait_) {
    lockWait_->Dispose();
    lockWait_ = nullptr;
  }
  ui::UICamera::SetIsLockByNet(false);
  Unlock();
  SetOverlayCamera(true);
  ShowElement(prompt, true);
  TakeFocus();
}

// The component. ---------------------------------------------------------------------------

void UILoadLevel::_OnAwake() {
  SingletonRef<UILoadLevel>::_OnAwake();
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(BackgroundTexture)) {
    // The publisher's picture is put in when the loading screen first shows.
  }
  // Screens opened later share the interface camera and would be drawn, and hit, over the
  // overlay's older panels of the same depth: the relogin prompt, the waiting signs and the
  // loading screen lie above every screen from the start.
  for (const Ref<ui::UIPanel>& panel : Object().GetComponentsInChildren<ui::UIPanel>(true)) {
    if (panel && panel->depth() < kOverlayPanelDepth) panel->SetDepth(kOverlayPanelDepth);
  }
  ui::UIPanel::SetStackLift(Object(), kAboveEveryScreen);
}

void UILoadLevel::_OnDestroy() {
  if (lockWait_) lockWait_->Dispose();
  ui::UIPanel::ClearStackLift(Object());
  SingletonRef<UILoadLevel>::_OnDestroy();
}

void UILoadLevel::OnLoad(Action onFinish, Action onStart, LoadingStyle style, float progress) {
  _onFinish = std::move(onFinish);
  StartLoading(style, std::move(onStart), progress);
}

void UILoadLevel::StartLoading(LoadingStyle style, Action onStart, float progress) {
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::MAINUI_VISIBLE,
                                              app::MakeInput(false));
  SetCurrentProgress(0.0f);
  _progressAddition = _progressAdditionDef;
  waitingForFull_ = false;
  _isLoading = true;
  OnProgress(progress);
  OnUnLock(true);
  onStart_ = std::move(onStart);
  Ptr<data::LoadingItem> record = PickRecord(style);
  style_ = style;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (Ref<ui::UITexture> background = table->GetEngineElement<ui::UITexture>(BackgroundTexture);
      background && !background->mainTexture()) {
    app::VTLoader::LoadAsset(kPublisherLoadingPicture, app::VTLResType::TexturePublisherAsset,
                             app::VTLAssetKind::Texture,
                             app::VTLLoaded::FromFunction(
                                 CallbackOwner::Of(this),
                                 [this](const app::VTLAsset& asset, bool) {
                                   Ref<core::IVTRefData> t = RefData();
                                   Ptr<engine::Texture> texture = TextureOf(asset.asset);
                                   if (t && texture) {
                                     VTRefDataExtension::SetTexture(*t, BackgroundTexture, texture);
                                   }
                                 }),
                             Ref<Trackable>(this));
  }
  VTRefDataExtension::SetText(*table, TipLine,
                              record && record->__isset.tip ? record->Tip().Str() : std::string());
  const int wanted = FirstView + static_cast<int>(style);
  Ref<LoadingView> chosen;
  for (const auto& [id, candidate] : table->GetElements<LoadingView>()) {
    if (id == wanted) {
      chosen = candidate;
    } else {
      core::SceneObjectExtension::Hide(candidate->Object());
    }
  }
  if (!chosen) return;  // no view of that style: the start callback never runs
  ShowElement(ViewContainer, true);
  SetOverlayCamera(true);
  view = chosen;
  core::SceneObjectExtension::Show(chosen->Object());
  chosen->SetVTThriftData(record ? record : MakePtr<data::LoadingItem>());
  chosen->OnFadeIn(
      LoadingView::Done::FromFunction(CallbackOwner::Of(this), [this] { OnFadeInDone(); }));
}

Ptr<data::LoadingItem> UILoadLevel::PickRecord(LoadingStyle& style) {
  if (style != LoadingStyle::None) return nullptr;
  Ptr<ui::IPlayerFacts> player = ui::Find<ui::IPlayerFacts>();
  const std::string kingTip = player ? player->AttributeString(kKingTipAttribute) : std::string();
  if (!kingTip.empty() && app::ConstDict::Instance()->GetI32(kKingTipChanceKey, 0) >=
                              app::Utils::GetRand(0, kKingTipChanceRange)) {
    style = LoadingStyle::ChampionShow;
    auto record = MakePtr<data::LoadingItem>();
    record->SetType(static_cast<int8_t>(LoadingStyle::ChampionShow));
    record->SetDesc(kingTip);
    return record;
  }
  Ptr<data::LoadingItem> record = LoadingDataManager::Instance()->Get();
  if (!record || record->Type() == 0) {
    style = LoadingStyle::BlackAlpha;
    return MakePtr<data::LoadingItem>();
  }
  style = static_cast<LoadingStyle>(record->Type());
  return record;
}

void UILoadLevel::OnFadeInDone() {
  Ref<core::IVTRefData> table = RefData();
  if (table) {
    if (Ref<ui::UIPanel> panel = GetComponent<ui::UIPanel>()) panel->SetDepth(kOverlayPanelDepth);
    Ref<engine::SceneObject> tip =
        table->Exist(TipLine) ? table->GetEngineElementSceneObject(TipLine) : nullptr;
    // A fade the tip line still carries would fight the alpha set here.
    if (tip) {
      for (const Ref<ui::UITweener>& tween : tip->GetComponents<ui::UITweener>()) {
        Scene().DestroyImmediate(tween);
      }
    }
    if (style_ != LoadingStyle::CloudInvade) {
      VTRefDataBaseExtension::SetVisibleX(*table, TipLine, true);
      VTRefDataExtension::SetAlpha(*table, TipLine, 1.0f);
    }
    // Touching the frame's alpha makes its panel draw the line again at once.
    if (engine::Transform* parent = tip ? tip->GetTransform().Parent() : nullptr) {
      if (Ref<ui::UIWidget> frame = parent->Object().GetComponent<ui::UIWidget>()) {
        frame->SetAlpha(kTipFrameAlpha);
        frame->SetAlpha(1.0f);
      }
    }
  }
  Action start = std::move(onStart_);
  onStart_ = nullptr;
  if (start) start();
}

void UILoadLevel::OnProgress(float progress) {
  Ref<core::IVTRefData> table = RefData();
  const bool hasBar = table && table->Exist(LoadingBar);
  if (!hasBar) {
    _progress = _currentProgress = progress;
    return;
  }
  if (progress <= 0.0f) {
    _progress = 0.0f;
    SetCurrentProgress(0.0f);
    return;
  }
  _progress = progress;
}

void UILoadLevel::SetCurrentProgress(float value) {
  _currentProgress = value;
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetSliderValue(*table, LoadingBar, value);
  }
}

void UILoadLevel::OnFrame() {
  engine::Engine* engine = core::EngineHost::Get();
  if (engine == nullptr) return;
  if (_isLoading && _progress > _currentProgress) {
    if (engine->GetTime().FrameCount() % 2 != 0) return;
    _progressTick += static_cast<float>(engine->GetTime().DeltaTime());
    if (_progressTick >= _progressAddDuration) {
      _progressTick = 0.0f;
      const float step = _progressAddition + app::Utils::GetRandF(0.0f, _progressAddition * 0.5f);
      SetCurrentProgress(std::min(_currentProgress + step, _progress));
    }
  }
  if (waitingForFull_ && _currentProgress >= 1.0f) {
    waitingForFull_ = false;
    DoFadeOut();
  }
}

void UILoadLevel::OnFadeOut(Action onFinish, bool immediately) {
  if (onFinish) _onFinish = std::move(onFinish);
  OnProgress(1.0f);
  if (immediately || _currentProgress >= 1.0f) return DoFadeOut();
  _progressAddition = _progressAdditionFadeOut;
  waitingForFull_ = true;
}

void UILoadLevel::DoFadeOut() {
  waitingForFull_ = false;
  auto done = LoadingView::Done::FromFunction(CallbackOwner::Of(this), [this] {
    _isLoading = false;
    ShowElement(ViewContainer, false);
    if (!_isLocking && !_isRelogining) SetOverlayCamera(false);
    SceneMgr::Instance()->UpdateScenes();
    Action finish = std::move(_onFinish);
    _onFinish = nullptr;
    if (finish) finish();
  });
  if (view) {
    view->OnFadeOut(done);
  } else {
    done();
  }
}

void UILoadLevel::OnLock(const net::ConnectMonitorItem& entry) {
  const bool lockCam = entry.lockCam.value_or(false);
  if (lockCam) ui::UICamera::SetIsLockByNet(true);
  const int delayMs = entry.handleDelay.value_or(0);
  const int durationMs = entry.handleDuration.value_or(0);
  const float showDelay = std::max(delayMs >= 1 ? delayMs / 1000.0f : 0.0f, kMinShowDelay);
  const float holdTime = durationMs > 0 ? durationMs / 1000.0f : kDefaultHoldTime;
  // A wait that runs out ends in a message, so that the player knows the request came to
  // nothing and may try again.
  const std::string message =
      entry.message && !entry.message->empty() ? *entry.message : std::string(kNoAnswerText);
  _isCancelLock = false;
  if (lockWait_) lockWait_->Dispose();
  lockWait_ = core::VTTickHelper::Waitfor(
      core::VTTickHelper::Action::FromFunction(CallbackOwner::Of(this),
                                               [this, lockCam, holdTime, message] {
                                                 if (_isCancelLock) return;
                                                 _isLocking = true;
                                                 rid = NetworkSign;
                                                 ShowElement(NetworkSign, true);
                                                 SetOverlayCamera(true);
                                                 SceneMgr::Instance()->LostFocus();
                                                 WaitForTimeout(lockCam, holdTime, message);
                                               }),
      showDelay, this);
}

void UILoadLevel::WaitForTimeout(bool lockCam, float holdTime, const std::string& message) {
  lockWait_ = core::VTTickHelper::Waitfor(
      core::VTTickHelper::Action::FromFunction(
          CallbackOwner::Of(this),
          [this, lockCam, holdTime, message] {
            // While the connection is still being made the transport has the last word: the
            // request goes out once it is up, or the could-not-connect prompt ends the wait.
            if (net::NetMgr::HasInstance() && !net::NetMgr::Instance()->Socket().IsConnected()) {
              return WaitForTimeout(lockCam, holdTime, message);
            }
            if (net::ConnectMonitorManager::HasInstance()) {
              net::ConnectMonitorManager::Instance()->Timeout();
            }
            if (lockCam) ui::UICamera::SetIsLockByNet(false);
            Unlock();
            DialogMgr::Instance()->OpenMessage(message, false);
          }),
      holdTime, this);
}

void UILoadLevel::OnUnLock(bool lockCam) {
  if (lockCam) ui::UICamera::SetIsLockByNet(false);
  _isCancelLock = true;
  core::VTTickHelper::Shot(
      core::VTTickHelper::Action::FromFunction(CallbackOwner::Of(this), [this] { Unlock(); }));
}

void UILoadLevel::Unlock() {
  const bool wasShown = _isLocking;
  _isLocking = false;
  ShowElement(rid, false);
  if (!_isLoading && !_isRelogining) SetOverlayCamera(false);
  if (wasShown && lockWait_) {
    lockWait_->Dispose();
    lockWait_ = nullptr;
  }
  GiveFocusBack();
}

void UILoadLevel::OnReset() {
  _isLoading = false;
  _isLocking = false;
  _isRelogining = false;
  waitingForFull_ = false;
  ShowElement(ReloginPrompt, false);
  ShowElement(ConnectFailedPrompt, false);
  ShowElement(NetworkSign, false);
  ShowElement(ViewContainer, false);
  SetOverlayCamera(false);
}

void UILoadLevel::_OnFunction(int keyEvent) {
  SingletonRef<UILoadLevel>::_OnFunction(keyEvent);
  if (keyEvent == ReloginKey) ReturnToLogin();
}

bool UILoadLevel::AnswerPrompt() {
  if (!_isRelogining) return false;
  ReturnToLogin();
  return true;
}

void UILoadLevel::ReturnToLogin() {
  OnReset();
  if (auto game = ui::Find<ui::IGameControl>()) game->Relogin(false);
}

void UILoadLevel::ShowElement(int id, bool visible) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisibleX(*table, id, visible);
  }
}

void UILoadLevel::SetOverlayCamera(bool on) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (Ref<engine::Camera> camera = table->GetEngineElement<engine::Camera>(OverlayCamera)) {
    camera->SetEnabled(on);
    return;
  }
  // Drawn by the shared interface camera, it has no camera of its own to switch off: its panel
  // shows and hides it instead, and the loading screen's own parts show only while it loads, so
  // that its picture does not stay over the screens once it has faded out.
  if (Ref<ui::UIPanel> panel = GetComponent<ui::UIPanel>()) panel->SetAlpha(on ? 1.0f : 0.0f);
  for (int part : {LoadingBar, TipLine, BackgroundTexture}) ShowElement(part, on && _isLoading);
}

void UILoadLevel::TakeFocus() {
  if (SceneMgr::HasInstance()) SceneMgr::Instance()->LostFocus();
}

void UILoadLevel::GiveFocusBack() {
  if (SceneMgr::HasInstance()) SceneMgr::Instance()->ResetFocus();
}

}  // namespace vt::resources
