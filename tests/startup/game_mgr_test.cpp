/*
 * Runs the start-up game manager frame by frame and checks what it asks of its surroundings. The
 * SDK is scripted, the bundle loader records ids without answering, the update host counts
 * reloads, and a later fixture adds a recording guide engine. Tests create the component, call its
 * methods directly, step simulated time and then read the recorded calls. Much of the state
 * touched is static or held by singletons, so the fixtures install their doubles before the
 * component is created and put some of that state back afterwards. The last tests use a separate
 * screen fixture to follow the back key through open screens and nested windows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/config/vt_game_info.h"
#include "app/config/vt_user_info.h"
#include "app/loader/vt_loader.h"
#include "app/paths/vt_l_const.h"
#include "app/screens/scene_ids.h"
#include "core/lifecycle/vt_game_life_cycle.h"
#include "core/prefs/vt_prefs.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/input/collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "net/net_mgr.h"
#include "net/net_setting.h"
#include "protocol/config/app_info.h"
#include "protocol/config/guide_tables.h"
#include "protocol/config/screen_config.h"
#include "protocol/message_ids.h"
#include "protocol/session/push_and_cooldown.h"
#include "resources/dialogs/dialog_mgr.h"
#include "startup/lifecycle/game_mgr.h"
#include "startup/screens/agreement_view.h"
#include "startup/screens/sync_viewer.h"
#include "startup/sdk/sdk_constant.h"
#include "startup/startup_services.h"
#include "startup/update/i_update_questions.h"
#include "startup_test.h"
#include "support/screen_test.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/toolkit/controls/event_delegate.h"
#include "ui/toolkit/controls/ui_button.h"
#include "ui/toolkit/controls/ui_close_button.h"
#include "ui/toolkit/controls/ui_dismiss_area.h"

namespace vt::startup {
namespace {

namespace Sdk = SdkConstant;

// Answers for the player without any screen: retry questions are declined, messages are swallowed
// and reload requests are only counted, so a test carries on after a reload was asked for.
class CountingHost final : public IUpdateQuestions {
 public:
  // Cancelling inside the call means that code asking for a retry gets its answer at once and
  // never loops through the retry callback. The cancel callback may be empty, hence the check.
  void AskRetry(const std::string&, Callback<void()>, Callback<void()> onCancel) override {
    if (onCancel) onCancel();
  }
  void Tell(const std::string&) override {}
  void ReloadGame() override { ++reloads; }
  int reloads = 0;
};

// A loader whose loads never answer, like bundles still on their way.
class SilentLoader final : public app::IVTL {
 public:
  // The loaded callback is dropped, so whatever waits for a load keeps waiting until its own time
  // limit. The ids stay in request order, which lets tests compare the whole vector and so notice
  // an extra or repeated load as well as a missing one.
  void Load(const app::VTLRequest& request, app::VTLLoaded) override { ids.push_back(request.id); }
  std::vector<int32_t> ids;
};

// The member initializers for host and loader run before the constructor body, so both exist when
// they are registered, and both are in place before a test calls MakeGame.
class GameMgrTest : public testing::StartupTest {
 protected:
  GameMgrTest() {
    core::VTServices::Instance()->Register<IUpdateQuestions>(host);
    app::VTLoader::SetLoader(loader);
  }
  // The loader and the network settings are static and would otherwise carry over into the next
  // test.
  ~GameMgrTest() override {
    app::VTLoader::SetLoader(nullptr);
    net::NetSetting::RestoreDefaults();
  }
  Ref<GameMgr> MakeGame() { return Scene().CreateObject("Game")->AddComponent<GameMgr>(); }
  core::GameLifeCycle Stage() { return core::VTGameLifeCycle::Instance()->LifeCycle(); }

  Ptr<CountingHost> host = MakePtr<CountingHost>();
  Ptr<SilentLoader> loader = MakePtr<SilentLoader>();
};

// Creating the component is enough to send the SDK's init, since no frame is stepped before the
// count. The load list must still be empty then; only the scripted InitSDK answer, whose JSON also
// fills the publisher id, lets the start go on to its first load.
TEST_F(GameMgrTest, NothingAfterTheSdksStartRunsUntilTheSdkIsReady) {
  Ref<GameMgr> game = MakeGame();
  ASSERT_EQ(sdk->Of("init").size(), 1u);
  EXPECT_TRUE(loader->ids.empty());
  sdk->Answer("InitSDK", Sdk::CODE_SuccessExtraData, R"({"Publisher":2001})");
  EXPECT_EQ(SDKInfo::Instance()->mPublisher, 2001);
  // The notice overlay is asked for.
  EXPECT_EQ(loader->ids, std::vector<int32_t>{GameMgr::kNoticeOverlayTemplate});
}

// Key 4 of the override dictionary sets the heartbeat duration, so it becomes 777. The send
// duration has no entry and must keep the value read before the override.
TEST_F(GameMgrTest, NetworkOverridesChangeOnlyTheKeysGiven) {
  Ref<GameMgr> game = MakeGame();
  const int32_t send = net::NetSetting::duration_send;
  Constants([](data::ConstStringDict& dict) {
    dict.SetI32DDicts(Map<int32_t, Map<int32_t, int32_t>>{
        {net::NetSetting::kOverrideDictionary, Map<int32_t, int32_t>{{4, 777}}}});
  });
  game->setNetSetting();
  EXPECT_EQ(net::NetSetting::duration_heartbeat, 777);
  EXPECT_EQ(net::NetSetting::duration_send, send);
}

// The reports are static calls and this test creates no game object. Two calls before a frame
// merge into one reload and one toast. After the frame has handled them a third call counts again,
// giving two reloads, so the merging lasts only while a report is pending.
TEST_F(GameMgrTest, TwoBrokenLoginReportsGiveOneReloadAndOneToast) {
  GameMgr::ResendLoginRequest();
  GameMgr::ResendLoginRequest();
  Step();
  EXPECT_EQ(host->reloads, 1);
  ASSERT_EQ(sdk->Of("ShowToast").size(), 1u);
  EXPECT_EQ(sdk->Of("ShowToast")[0].argument, "Please login again");
  GameMgr::ResendLoginRequest();
  Step();
  EXPECT_EQ(host->reloads, 2);
}

// No forced resources are configured, so the entry completes within three frames although the
// loader never answers. The entering flag is set beforehand so that finding it false shows the
// entry cleared it.
TEST_F(GameMgrTest, AnEntryWithNothingToLoadFinishesAtOnce) {
  Ref<GameMgr> game = MakeGame();
  app::VTGameInfo::IsEnteringGameServer = true;
  game->GotoGame(false, "", 0);
  StepFrames(3);
  EXPECT_TRUE(app::VTGameInfo::IsEnterGameServer);
  EXPECT_FALSE(app::VTGameInfo::IsEnteringGameServer);
  EXPECT_FALSE(game->isFirstInGame);
  EXPECT_EQ(sdk->Of("payQuery").size(), 1u);
  EXPECT_EQ(loader->ids, std::vector<int32_t>{app::SceneIds::kWorldMap});
}

// Resource 5001 is requested but never arrives. After 99 frames of 0.1 s, 9.9 s have passed and
// the entry is still held; three more make 10.2 s, and the entry goes on without the resource. The
// order of the ids shows that the map is requested after the forced resource.
TEST_F(GameMgrTest, AForcedLoadThatNeverEndsIsWaitedForTenSeconds) {
  Ref<GameMgr> game = MakeGame();
  Constants([](data::ConstStringDict& dict) {
    dict.SetI32DDicts(Map<int32_t, Map<int32_t, int32_t>>{
        {GameMgr::kForceLoadResources, Map<int32_t, int32_t>{{5001, 31}}}});
  });
  game->GotoGame(false, "", 0);
  StepFrames(99, 0.1);
  EXPECT_FALSE(app::VTGameInfo::IsEnterGameServer);
  StepFrames(3, 0.1);
  EXPECT_TRUE(app::VTGameInfo::IsEnterGameServer);
  // Then the world map opens.
  EXPECT_EQ(loader->ids, (std::vector<int32_t>{5001, app::SceneIds::kWorldMap}));
}

// The first four codes leave the guide waiting for something else to continue it. The five 9000x
// codes continue it inside the call, with no frame stepped, giving 5; muting and unmuting the
// network continue it once each, giving 7.
TEST_F(GameMgrTest, GuideActionsContinueTheGuideByTheirCode) {
  Ref<GameMgr> game = MakeGame();
  int continued = 0;
  auto step = [&](int32_t code) {
    GuideStep item;
    item.prefabId = code;
    item.continueGuide = Unbound<void()>([&] { ++continued; });
    return item;
  };
  for (int32_t code : {0, 100, 80004, 80010}) game->activeGuide(step(code), nullptr);
  EXPECT_EQ(continued, 0);
  for (int32_t code : {90004, 90006, 90005, 90007, 90008}) game->activeGuide(step(code), nullptr);
  EXPECT_EQ(continued, 5);

  game->activeGuide(step(GameMgr::kGuideMuteNetwork), nullptr);
  EXPECT_TRUE(net::NetMgr::Instance()->IgnoreReqResp());
  game->activeGuide(step(GameMgr::kGuideUnmuteNetwork), nullptr);
  EXPECT_FALSE(net::NetMgr::Instance()->IgnoreReqResp());
  EXPECT_EQ(continued, 7);
  game->handleGuide(3);
}

// The delay is in milliseconds and must run on unscaled time, as a time scale of 0 would hold a
// scaled timer forever. At 14 frames, 1.4 s, nothing has happened; at 17 frames, 1.7 s, the 1500
// ms are over and the guide continues exactly once.
TEST_F(GameMgrTest, AScriptedServerMessageContinuesAfterItsDelayEvenWithTheClockStopped) {
  Ref<GameMgr> game = MakeGame();
  int continued = 0;
  GuideStep item;
  item.prefabId = GameMgr::kGuideServerMessage;
  item.autoCloseDelay = 1500;
  item.continueGuide = Unbound<void()>([&] { ++continued; });
  GetEngine().GetTime().SetTimeScale(0);
  game->activeGuide(item, nullptr);
  StepFrames(14, 0.1);
  EXPECT_EQ(continued, 0);
  StepFrames(3, 0.1);
  EXPECT_EQ(continued, 1);
}

// The request is recorded within the saveGuide call itself; no frame is needed.
TEST_F(GameMgrTest, SavingAStepSendsTheOperationRequest) {
  Ref<GameMgr> game = MakeGame();
  GuideStep item;
  item.guideId = 1203;
  game->saveGuide(item);
  EXPECT_EQ(requests->Of(static_cast<int16_t>(messages::RequestId::Opration)).size(), 1u);
}

// The countdown starts when the guide state turns false, not when ticking begins. The 2 s with the
// guide on do not count: otherwise the check 2.5 s after it ended would already stand at 4.5 s. At
// 3.2 s ticking has stopped and the counter is back at 0.
TEST_F(GameMgrTest, TheInputWatchdogActsThreeSecondsAfterTheLastGuideScreen) {
  Ref<GameMgr> game = MakeGame();
  game->GuideStateRevise(true);
  EXPECT_TRUE(game->_isTicking);
  StepFrames(20, 0.1);
  game->GuideStateRevise(false);
  StepFrames(25, 0.1);
  EXPECT_TRUE(game->_isTicking);
  StepFrames(7, 0.1);
  EXPECT_FALSE(game->_isTicking);
  EXPECT_EQ(game->_guideTimeTick, 0);
}

// The server request goes out inside the call, while the SDK's exit waits: absent after 0.3 s,
// present once after 0.7 s.
TEST_F(GameMgrTest, ExitTellsTheServerAndEndsTheApplicationHalfASecondLater) {
  Ref<GameMgr> game = MakeGame();
  game->ExitGame();
  EXPECT_EQ(requests->Of(static_cast<int16_t>(messages::RequestId::ExitGame)).size(), 1u);
  StepFrames(3, 0.1);
  EXPECT_TRUE(sdk->Of("exitGame").empty());
  StepFrames(4, 0.1);
  EXPECT_EQ(sdk->Of("exitGame").size(), 1u);
}

TEST_F(GameMgrTest, TheAgreementIsAskedForEvenWhenTheApplicationInformationFails) {
  Ref<GameMgr> game = MakeGame();
  game->LoadFirstUI();
  Step();
  EXPECT_EQ(sdk->Of("onLoaded").size(), 1u);
  EXPECT_EQ(loader->ids, std::vector<int32_t>{PrivacyAgreementView::kSceneId});

  // Cleared so that the next comparison sees only what the second LoadFirstUI asks for. With the
  // agreement stored as accepted, that is the sync screen instead of the agreement.
  loader->ids.clear();
  VTPermissionCtrl::Permissions();
  core::VTUtility::Prefs::SetInt(VTPermissionCtrl::UserAgreementPrefsKey(), 1);
  game->LoadFirstUI();
  Step();
  EXPECT_EQ(loader->ids, std::vector<int32_t>{SyncViewer::kSceneId});
}

// Confirming hands the package path to the SDK's installer. Declining while the update type is
// Must sends the exit request, and the count of one also shows that the earlier confirmation sent
// none.
TEST_F(GameMgrTest, ADeclinedInstallExitsOnlyAMandatoryUpdate) {
  Ref<GameMgr> game = MakeGame();
  // A failed ASSERT in this lambda returns from the lambda only, so the test body runs on. The
  // dialog is looked for after 0.6 s of frames, not directly after the call.
  auto answerInstall = [&](bool confirm) {
    game->InstallNewVerApp("/tmp/new.apk");
    StepFrames(6, 0.1);
    auto& items = resources::DialogMgr::Instance()->Items();
    ASSERT_FALSE(items.empty());
    Ptr<resources::VTDialogItem> item = items.back();
    EXPECT_EQ(item->priority, GameMgr::kInstallDialogPriority);
    item->callback(confirm);
  };
  answerInstall(true);
  EXPECT_EQ(sdk->Of("installApp").at(0).argument, "/tmp/new.apk");
  app::VTGameInfo::UpdateType = app::AppUpdateType::Must;
  answerInstall(false);
  EXPECT_EQ(requests->Of(static_cast<int16_t>(messages::RequestId::ExitGame)).size(), 1u);
  // The update type is static, so it is set back for the tests that follow.
  app::VTGameInfo::UpdateType = app::AppUpdateType::Null;
}

// The first pause has no publisher information and stays silent. With the switch on and a text
// configured, a key press silences only the next pause: the one right after it shows nothing, and
// the one after that shows the warning.
TEST_F(GameMgrTest, TheBackgroundWarningNeedsThePublishersSwitchAndNoKeyPress) {
  Ref<GameMgr> game = MakeGame();
  game->OnApplicationPause(true);
  EXPECT_TRUE(sdk->Of("ShowToast").empty());
  auto publisher = MakePtr<data::VTPublisherInfo>();
  publisher->SetEnableWarningBackground(true);
  app::VTGameInfo::SetPublisherExtraInfo(publisher);
  Constants([](data::ConstStringDict& dict) {
    dict.SetStrDicts(Map<int32_t, protocol::String>{{GameMgr::kBackgroundWarning, "Still here"}});
  });
  game->OnUserKey();
  game->OnApplicationPause(true);
  EXPECT_TRUE(sdk->Of("ShowToast").empty());
  game->OnApplicationPause(true);
  EXPECT_EQ(sdk->Of("ShowToast").at(0).argument, "Still here");
}

// The revert is selective: the Configure folder and the volume setting go, while the installation
// id file in the same root and the account's name and password stay. It ends in one reload
// request.
TEST_F(GameMgrTest, RevertingWipesTheDownloadsAndSettingsButKeepsTheAccount) {
  namespace fs = std::filesystem;
  Ref<GameMgr> game = MakeGame();
  const fs::path root = app::VTLConst::DownloadRootPath();
  fs::create_directories(root / "Configure" / "thrift");
  // Each temporary stream is flushed and closed at the end of its statement, so the files are
  // complete on disk before the revert runs.
  std::ofstream(root / "Configure" / "thrift" / "T.bytes") << "table";
  std::ofstream(root / "installation.id") << "id";
  app::VTUserInfo::SetUserName("player");
  app::VTUserInfo::SetPassword("secret");
  core::VTUtility::Prefs::SetInt("PP_Volume", 3);
  game->RevertGame();
  EXPECT_FALSE(fs::exists(root / "Configure"));
  EXPECT_TRUE(fs::exists(root / "installation.id"));
  EXPECT_FALSE(core::VTUtility::Prefs::HasKey("PP_Volume"));
  EXPECT_EQ(app::VTUserInfo::UserName(), "player");
  EXPECT_EQ(app::VTUserInfo::Password(), "secret");
  EXPECT_EQ(host->reloads, 1);
}

// A guide engine that records what the life cycle asks of it.
class RecordingGuide final : public state::IGuideEngine {
 public:
  bool UpdateGuideCondition(int32_t, int32_t, int32_t, int32_t, int32_t, bool, bool) override {
    return false;
  }
  void UpdateFunctionState(int32_t, int8_t) override {}
  Ref<state::INewTagTarget> FindGuideTarget(int32_t) override { return nullptr; }
  int32_t LastFinishedGuideId() override { return lastest; }
  // Writes the same field that LastFinishedGuideId returns, so a change of progress made by the
  // game manager is visible both to its later reads and to the test.
  void SetLatestGuidId(int32_t guideId) override { lastest = guideId; }
  // The continuation is not called, so a started step stays unfinished and no follow-up step hides
  // which one was asked for.
  void ActiveGuide(int32_t guideId, Callback<void()>) override { activated.push_back(guideId); }
  void RegisterCtrl(const Ref<state::ISceneGuideController>& ctrl) override { ++controllers; }
  void InitFunctionState(int32_t guideId) override { functionStates.push_back(guideId); }
  // Null unless a test sets it, meaning that there is no correction to apply.
  Ptr<data::GuideIdRectifyItem> FindRectify() override { return rectify; }

  int32_t lastest = 0;
  std::vector<int32_t> activated;
  std::vector<int32_t> functionStates;
  int controllers = 0;
  Ptr<data::GuideIdRectifyItem> rectify;
};

// The base constructor has already installed host and loader; the guide engine is registered here,
// still before any test creates the game object.
class GameMgrGuideTest : public GameMgrTest {
 protected:
  GameMgrGuideTest() { core::VTServices::Instance()->Register<state::IGuideEngine>(guide); }
  Ptr<RecordingGuide> guide = MakePtr<RecordingGuide>();
};

// Although step 1203 is the recorded progress, the function states are initialised with 0 and no
// scene controller is registered.
TEST_F(GameMgrGuideTest, WithTheGuideSwitchedOffTheWorldMapOpensAndNoStepStarts) {
  Ref<GameMgr> game = MakeGame();
  guide->lastest = 1203;
  PlaySetting::SetIsOpenGuide(false);
  game->InitGuide();
  StepFrames(3);
  EXPECT_EQ(guide->functionStates, std::vector<int32_t>{0});
  EXPECT_EQ(guide->controllers, 0);
  EXPECT_TRUE(guide->activated.empty());
  EXPECT_EQ(loader->ids, std::vector<int32_t>{app::SceneIds::kWorldMap});
}

// The correction resets the progress from 1203 to 0 and initialises the function states with 1500,
// all inside InitGuide. Step 1500 itself is checked after three frames, when the stage is Game and
// no map load was requested.
TEST_F(GameMgrGuideTest, ACorrectionWithAStepAndNoCommandStartsThatStepInsteadOfTheMap) {
  Ref<GameMgr> game = MakeGame();
  guide->lastest = 1203;
  guide->rectify = MakePtr<data::GuideIdRectifyItem>();
  guide->rectify->SetId(1);
  guide->rectify->SetCorrectGuideId(1500);
  game->InitGuide();
  EXPECT_EQ(guide->controllers, 1);
  EXPECT_EQ(guide->lastest, 0);
  EXPECT_EQ(guide->functionStates, std::vector<int32_t>{1500});
  StepFrames(3);
  EXPECT_EQ(guide->activated, std::vector<int32_t>{1500});
  EXPECT_EQ(Stage(), core::GameLifeCycle::Game);
  EXPECT_TRUE(loader->ids.empty());
}

// With an id but no corrected step, the function states get the recorded 1203 and nothing is
// activated.
TEST_F(GameMgrGuideTest, ACorrectionWithoutAStepKeepsTheProgressAndOpensTheMap) {
  Ref<GameMgr> game = MakeGame();
  guide->lastest = 1203;
  guide->rectify = MakePtr<data::GuideIdRectifyItem>();
  guide->rectify->SetId(2);
  game->InitGuide();
  StepFrames(3);
  EXPECT_EQ(guide->functionStates, std::vector<int32_t>{1203});
  EXPECT_TRUE(guide->activated.empty());
  EXPECT_EQ(loader->ids, std::vector<int32_t>{app::SceneIds::kWorldMap});
}

// A screen that counts what the back key asks of it.
class BackProbe : public ui::VTSceneViewer<messages::CDTimeResponse> {
 public:
  void OnBack() override { ++backs; }
  // Neither override calls its base, so a back press is only counted and the base class's own
  // handling does not run.
  void _OnProcessBackKey() override { ++ownHooks; }
  int backs = 0;
  int ownHooks = 0;
};

// Built on the screen fixture, which makes it install the scripted SDK itself. That must come
// before the GameMgr is created, because creating it already calls the SDK's init.
class BackKeyTest : public vt::testing::ScreenTest {
 protected:
  BackKeyTest() {
    VTGameSdkPlugin::SetEntry(sdk);
    game = Scene().CreateObject("Game")->AddComponent<GameMgr>();
  }
  ~BackKeyTest() override { VTGameSdkPlugin::Reset(); }

  // The scene id is derived from the state, so each case has a row and id of its own: state 4
  // gives 61004, state -1 gives 60999.
  Ref<BackProbe> Open(int8_t state) {
    auto row = MakePtr<data::ScenePrefabItem>();
    row->SetId(61000 + state);
    row->SetBackKeyState(state);
    return OpenScreen<BackProbe>(61000 + state, nullptr, row);
  }

  std::shared_ptr<testing::ScriptedSdk> sdk = std::make_shared<testing::ScriptedSdk>();
  Ref<GameMgr> game;
};

// States 0 and 1 go back, 2 swallows the key, 4 runs the screen's own hook, and 3 as well as the
// unlisted -1 ask to exit. With mUseSdkExitUI set, that question goes to the SDK as exitSdk.
TEST_F(BackKeyTest, TheTopScreensRowDecidesWhatTheBackKeyDoes) {
  struct Case {
    int8_t state;
    int backs;
    int ownHooks;
    bool exitAsked;
  };
  for (Case c : {Case{0, 1, 0, false}, Case{1, 1, 0, false}, Case{2, 0, 0, false},
                 Case{4, 0, 1, false}, Case{3, 0, 0, true}, Case{-1, 0, 0, true}}) {
    Ref<BackProbe> screen = Open(c.state);
    SDKInfo::Instance()->mUseSdkExitUI = true;
    // Calls from an earlier case would be counted again: state 3 leaves an exitSdk behind just
    // before -1 runs.
    sdk->calls.clear();
    game->ProcessBackKey();
    // The state is cast to int because a stream prints an int8_t as a character.
    EXPECT_EQ(screen->backs, c.backs) << int(c.state);
    EXPECT_EQ(screen->ownHooks, c.ownHooks) << int(c.state);
    EXPECT_EQ(sdk->Of("exitSdk").size(), c.exitAsked ? 1u : 0u) << int(c.state);
  }
}

// A window shown inside the top screen closes first, by its close button as a click would; the
// screen's own close button is the screen's back key, and a window hidden again gives it back.
TEST_F(BackKeyTest, AWindowInsideTheScreenClosesBeforeTheScreen) {
  Ref<BackProbe> screen = Open(0);
  engine::SceneObject& root = *screen->GetSceneObject();
  // Builds a close button whose own messages are removed, leaving the onClick counter as the trace
  // of a press. Nothing is hidden by such a press, so the test hides the windows itself.
  auto closeButton = [&](engine::SceneObject& under, const char* name, int* clicks) {
    Ref<engine::SceneObject> go = Scene().CreateObject(name, &under.GetTransform());
    go->AddComponent<ui::UICloseButton>()->messages.clear();
    go->AddComponent<engine::BoxCollider>();
    Ref<ui::UIButton> button = go->AddComponent<ui::UIButton>();
    // The pointer is captured by value, since the lambda's parameter is gone by the time the
    // button is pressed; the counters it points to live until the test ends.
    ui::EventDelegate::Add(button->onClick, Unbound<void()>([clicks] { ++*clicks; }));
    return go;
  };
  int own = 0, inner = 0, nested = 0;
  closeButton(root, "own close", &own);
  Ref<engine::SceneObject> window = Scene().CreateObject("window", &root.GetTransform());
  closeButton(*window, "window close", &inner);
  Ref<engine::SceneObject> popup = Scene().CreateObject("popup", &window->GetTransform());
  closeButton(*popup, "popup close", &nested);
  // A menu over the popup, which a press beside it dismisses, goes first.
  int dismissed = 0;
  Ref<engine::SceneObject> picker = Scene().CreateObject("menu", &popup->GetTransform());
  // Dismissing hides the menu, and that is what lets the second press reach the popup beneath it.
  picker->AddComponent<ui::UIDismissArea>()->onDismiss = Unbound<void()>([&] {
    ++dismissed;
    picker->SetActive(false);
  });
  game->ProcessBackKey();
  EXPECT_EQ(dismissed, 1);
  game->ProcessBackKey();
  EXPECT_EQ(nested, 1);
  // The sum is 1 from the menu's earlier dismissal plus 0 for the window, the screen's own button
  // and the screen, so the second press reached the popup alone.
  EXPECT_EQ(dismissed + inner + own + screen->backs, 1);
  // A hidden window no longer takes the key: with the popup gone the next press clicks the
  // window's button, and with the window gone too the press goes to the screen.
  popup->SetActive(false);
  game->ProcessBackKey();
  EXPECT_EQ(inner, 1);
  window->SetActive(false);
  game->ProcessBackKey();
  EXPECT_EQ(screen->backs, 1);
  // The screen's own close button is never clicked; the last press went through OnBack instead.
  EXPECT_EQ(own, 0);
}

}  // namespace
}  // namespace vt::startup
