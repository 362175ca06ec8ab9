#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "base/callback.h"
#include "base/disposable.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/singleton.h"
#include "state/state_services.h"

namespace vt::engine {
class Transform;
}

namespace vt::resources {
class NoticeSceneView;
}

namespace vt::ui {
class IVTSceneViewer;
}

namespace vt::startup {

// One guide step as the game manager carries it out: the fields of the guide's step record it
// reads, and how to hand the step back to the guide engine once performed (input lock, save
// point, next step).
struct GuideStep {
  int32_t guideId = 0;
  // An action code, or the id of the screen that shows the step.
  int32_t prefabId = 0;
  // A screen id that replaces `prefabId` when not 0.
  int32_t extraPrefabId = 0;
  // An animation sequence id or a flag, by action.
  int32_t extraData = 0;
  std::string gotoCmd;
  // A scripted server message: {"requestType": id, "request": the message's JSON}.
  std::string message;
  int32_t autoCloseDelay = 0;  // milliseconds
  // The story of the story action.
  int32_t functionId = 0;
  Callback<void()> continueGuide;
  // What the screen of a step is given once it has loaded.
  Callback<void(const Ref<ui::IVTSceneViewer>& screen, Callback<void()> onFinish)> bindScreen;
};

// Carries the client from the platform SDK's start to the world map and back: frame rate and
// screen behaviour, the SDK's start, the screen system and network once the SDK is ready, the
// first screen (agreement or start-up sync), the network settings and preloads before login, the
// road from the enter-game answer through the entry screens to the world map or a pending guide
// step, relogin, recovery from a broken game-server login, the back key, exit, installing a
// downloaded package, reverting to a clean installation and the background warning. It is also
// the guide's scene controller: it carries out guide steps and gives input back to the top
// screen once guide screens have closed. It sits in the start-up scene, which gives it its roots.
class GameMgr : public core::Singleton<GameMgr>, public state::ISceneGuideController {
 public:
  static constexpr const char* PP_Standdalone_Privancy = "PP_Standdalone_Privancy";
  static constexpr float MAX_TICK_INTERVAL = 3.0f;

  // Constant-dictionary keys.
  static constexpr int kLogUploadUrl = 304;
  static constexpr int kPreloadPortraits = 100017;
  static constexpr int kForceLoadResources = 332;
  static constexpr int kFirstFightMaxGuide = 322;
  static constexpr int kEntryScenes = 330;
  static constexpr int kInstallQuestion = 50040;
  static constexpr int kBackgroundWarning = 22407;

  // Templates and textures of the start.
  static constexpr int32_t kNoticeOverlayTemplate = 102;
  static constexpr int32_t kSplashTemplate = 103;
  static constexpr int kNoticeOverlayPriority = 50;
  static constexpr int kSplashPriority = 40;
  static constexpr int kPublisherTexturePriority = 100;
  static constexpr float kEntryProgressStart = 0.5f;
  static constexpr float kEntryProgressStep = 0.01f;
  static constexpr float kEntryProgressMax = 0.9f;
  static constexpr int kEntryProgressFrames = 5;
  static constexpr double kEntryWaitSeconds = 10.0;
  static constexpr int kEntryBundleTasks = 10;
  static constexpr int32_t kEntryDialogPriority = 100;
  static constexpr int kEnterGameLog = 110;
  static constexpr float kExitDelay = 0.5f;
  static constexpr float kInstallDelay = 0.5f;
  static constexpr int32_t kInstallDialogPriority = 200;

  // Guide step action codes.
  enum GuideAction {
    kGuideNothing = 0,
    kGuideNothingToo = 100,
    kGuideNothingMap = 80004,
    kGuideNothingTip = 80010,
    kGuideSequence = 90002,
    kGuideGoto = 90003,
    kGuideContinue = 90004,
    kGuideExitBattleGuide = 90005,
    kGuideContinueToo = 90006,
    kGuideFreezeBattle = 90007,
    kGuideEnterIdleDungeon = 90008,
    kGuideServerMessage = 90009,
    kGuideMuteNetwork = 90010,
    kGuideUnmuteNetwork = 90011,
    kGuideStory = 90012,
  };
  static constexpr int16_t kGuideSaveRequest = 48;
  static constexpr int8_t kGuideSaveType = 2;

  // The one in the start-up scene, or null; unlike `Instance` it never makes one, since a game
  // manager without its scene's roots would start the client a second time.
  static Ref<GameMgr> Live();

  // The engine's hook, then `Setup`.
  void _OnAwake() override;
  void _OnDestroy() override;
  void Setup();
  void InitServices();
  // By value: the SDK bridge's ready callback hands the text over as its own.
  void OnSDKInited(std::string info);  // NOLINT(performance-unnecessary-value-param)
  void StartGame();
  void LoadLogoLoginBackground();
  void LoadFirstUI();
  bool isNeedPrivancy();

  void OnPreload(Callback<void()> onFinish);
  // Landscape only, either way up.
  void setAutoRotationModel();
  void setNetSetting();
  void Preload(Callback<void()> onFinish);
  void Forceload();
  void LoadFirstFightRes(Callback<void()> onFinish);

  void InToGameServer();
  void InitGuide();
  void GotoGame(bool activeGuid, std::string cmd, int32_t guideId);

  void Relogin(bool isLogined);
  void releaseToLogin();
  // Safe from any thread: reloads the whole client once, however often it is reported.
  static void ResendLoginRequest();
  void ConnectToLoginServer(const std::string& url, int32_t port);
  void ProcessBackKey();
  void LoadExitView();
  void ExitGame();
  void ForceExitGame();
  void reloginInStandaloneWindow() { ForceExitGame(); }
  void UpdateVersionConfig();
  void InstallNewVerApp(const std::string& apkPath);
  void RevertGame();

  // The background warning: a back or home key press, and the application going away.
  void Update() override;
  void OnUserKey();
  void OnApplicationPause(bool paused) override;

  // The guide's scene controller.
  void activeGuide(const Ptr<data::GuideItem>& item, Callback<void()> onFinish) override;
  void saveGuide(const Ptr<data::GuideItem>& item) override;
  void handleGuide(int32_t) override {}
  void activeGuide(const GuideStep& item, Callback<void()> onFinish);
  void saveGuide(const GuideStep& item);
  // The step record as the game manager carries it out, handed back to the guide when done.
  static GuideStep StepOf(const Ptr<data::GuideItem>& item);
  void GuideStateRevise(bool start);

  Ref<resources::NoticeSceneView> noticeView;
  Ref<engine::Transform> uiRoot;
  Ref<engine::Transform> uiCacheRoot;
  bool isFinishForceLoad = false;
  bool isFirstInGame = true;
  float _guideTimeTick = 0;
  bool _isTicking = false;

  static inline bool IsUserOp = false;
  static inline std::atomic<int> ResendCount{0};
  // Set by a forced exit, so that the exit asks for no confirmation.
  static inline bool ForceExit = false;

 private:
  void OpenGuideScreen(const GuideStep& item, int32_t sceneId, Callback<void()> onFinish);
  void StartSequence(const GuideStep& item);
  void OnGuideWatchdog();
  void EntryFrame(float deltaTime);
  void FinishEntry();
  static double Now();
  static float GameTime();

  // The entry routine's state.
  struct Entry {
    bool activate = false;
    std::string command;
    int32_t guideId = 0;
    float progress = kEntryProgressStart;
    double startTime = 0;
    int64_t frames = 0;
  };
  Entry entry_;
  DisposablePtr entryRoutine_;
  DisposablePtr watchdog_;
  DisposablePtr sequencePoll_;
  DisposablePtr installPrompt_;
};

}  // namespace vt::startup
