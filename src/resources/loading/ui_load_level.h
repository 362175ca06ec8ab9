#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "base/callback.h"
#include "base/disposable.h"
#include "base/ptr.h"
#include "core/components/singleton.h"
#include "net/net_services.h"
#include "protocol/config/resource_tables.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::resources {

class LoadingView;

// The one overlay above every screen: the loading screen (a picture in one of several styles, a
// tip line and a bar), the network waiting sign, the purchase lock and the relogin prompt, each
// up on its own. It also owns the widget kit's network input lock. Its entry points are static
// and do nothing without an overlay on screen.
class UILoadLevel final : public core::SingletonRef<UILoadLevel> {
 public:
  enum class LoadingStyle : uint8_t {
    None = 0,
    CG = 1,
    GeneralShow = 2,
    ChampionShow = 3,
    BlackAlpha = 4,
    Cloud = 5,
    CloudInvade = 6,
    System = 9,
  };
  enum Element {
    LoadingBar = 1,
    TipLine = 2,
    BackgroundTexture = 3,
    OverlayCamera = 9,
    ViewContainer = 10,
    FirstView = 100,
    NetworkSign = 201,
    PurchaseSign = 202,
    ReloginPrompt = 203,
    ConnectFailedPrompt = 205,
  };
  enum Key { ReloginKey = 1 };
  static constexpr float _progressAdditionDef = 0.02f;
  static constexpr float _progressAdditionFadeOut = 0.08f;
  static constexpr float _progressAddDuration = 0.05f;
  static constexpr float kMinShowDelay = 0.1f;
  static constexpr float kDefaultHoldTime = 0.1f;
  static constexpr float kPurchaseLockSeconds = 3.0f;
  static constexpr int kKingTipAttribute = 300;
  static constexpr int kKingTipChanceKey = 21801;
  static constexpr int kKingTipChanceRange = 100;

  using Action = Callback<void()>;

  static void Load(Action onFinish, Action onStart, LoadingStyle style, float progress);
  static void FadeOut(Action onFinish, bool immediately);
  static void SetProgress(float progress);
  static bool IsLoading();
  static float CurrentProgressValue();
  static void Lock(const net::ConnectMonitorItem& entry);
  static void UnLock(const net::ConnectMonitorItem& entry);
  static void LockByPurchase();
  static void UnLockByPurchase();
  // From any thread: shows the relogin prompt at the next main-thread dispatch.
  static void Relogin();
  // From any thread: the same, for a server that could not be reached at `addresses`.
  static void CouldNotConnect(const std::string& addresses);

  void OnLoad(Action onFinish, Action onStart, LoadingStyle style, float progress);
  void StartLoading(LoadingStyle style, Action onStart, float progress);
  void OnProgress(float progress);
  void OnFadeOut(Action onFinish, bool immediately);
  void DoFadeOut();
  float CurrentProgress() const { return _currentProgress; }
  void SetCurrentProgress(float value);
  void OnLock(const net::ConnectMonitorItem& entry);
  void OnUnLock(bool lockCam);
  void OnReset();
  // The back key while a prompt is up answers it as its one button does: back to login. False
  // when no prompt is up.
  bool AnswerPrompt();
  void _OnFunction(int keyEvent) override;

  bool IsLockingNet() const { return _isLocking; }
  bool IsLockingBySdk() const { return _isLockingBySdk; }
  bool IsRelogining() const { return _isRelogining; }
  LoadingStyle CurrentStyle() const { return style_; }
  const Ref<LoadingView>& View() const { return view; }

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  // The bar moves after the ordinary per-frame work.
  void LateUpdate() override { OnFrame(); }

 private:
  void OnFadeInDone();
  void ReturnToLogin();
  void SetOverlayCamera(bool on);
  void ShowElement(int id, bool visible);
  // One of the prompts that end in a return to login, over everything and holding the focus.
  void ShowPrompt(int prompt);
  // The end of a shown network wait, `holdTime` seconds on: the pending requests are dropped and
  // the player is told `message`.
  void WaitForTimeout(bool lockCam, float holdTime, const std::string& message);
  void Unlock();
  void OnFrame();
  void TakeFocus();
  void GiveFocusBack();
  Ptr<data::LoadingItem> PickRecord(LoadingStyle& style);

  bool _isLoading = false;
  Action _onFinish;
  Action onStart_;
  float _progress = 0.0f;
  float _currentProgress = 0.0f;
  float _progressTick = 0.0f;
  float _progressAddition = _progressAdditionDef;
  Ref<LoadingView> view;
  LoadingStyle style_ = LoadingStyle::None;
  bool _isLocking = false;
  // Written by the connection's threads.
  std::atomic<bool> _isCancelLock{false};
  int rid = NetworkSign;
  bool _isLockingBySdk = false;
  bool _isRelogining = false;
  bool waitingForFull_ = false;
  DisposablePtr lockWait_;
};

// Serves the view framework, the connection monitor and the socket client from the overlay.
class LoadingOverlayService final : public ui::ILoadingOverlay,
                                    public net::IWaitOverlay,
                                    public net::IReloginPrompt {
 public:
  bool IsLoading() override { return UILoadLevel::IsLoading(); }
  void FadeOut(Callback<void()> onFinish, bool immediately) override {
    UILoadLevel::FadeOut(std::move(onFinish), immediately);
  }
  void Lock(const net::ConnectMonitorItem& row) override { UILoadLevel::Lock(row); }
  void UnLock(const net::ConnectMonitorItem& row) override { UILoadLevel::UnLock(row); }
  void Relogin() override { UILoadLevel::Relogin(); }
  void CouldNotConnect(const std::string& addresses) override {
    UILoadLevel::CouldNotConnect(addresses);
  }
};

}  // namespace vt::resources
