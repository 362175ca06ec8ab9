#include <gtest/gtest.h>

#include "app/config/vt_game_info.h"
#include "core/lifecycle/vt_game_life_cycle.h"
#include "core/prefs/vt_prefs.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "net/net_mgr.h"
#include "net/net_setting.h"
#include "protocol/config/app_info.h"
#include "protocol/message_ids.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/loader/vt_loader.h"
#include "startup/lifecycle/game_mgr.h"
#include "startup/sdk/sdk_constant.h"
#include "startup/startup_services.h"
#include "startup/update/i_update_questions.h"
#include "startup_test.h"

namespace vt::startup {
namespace {

namespace Sdk = SdkConstant;

class CountingHost final : public IUpdateQuestions {
 public:
  void AskRetry(const std::string&, Callback<void()>, Callback<void()> onCancel) override {
    if (onCancel) onCancel();
  }
  void Tell(const std::string&) override {}
  void ReloadGame() override { ++reloads; }
  int reloads = 0;
};

// A loader whose loads never answer, like bundles still on their way.
class SilentLoader final : public resources::IVTL {
 public:
  void Load(const resources::VTLRequest& request, resources::VTLLoaded) override {
    ids.push_back(request.id);
  }
  std::vector<int32_t> ids;
};

class GameMgrTest : public testing::StartupTest {
 protected:
  GameMgrTest() {
    core::VTServices::Instance()->Regist<IUpdateQuestions>(host);
    resources::VTLoader::SetLoader(loader);
  }
  ~GameMgrTest() override {
    resources::VTLoader::SetLoader(nullptr);
    net::NetSetting::RestoreDefaults();
  }
  Ref<GameMgr> MakeGame() { return Scene().CreateObject("Game")->AddComponent<GameMgr>(); }
  core::GameLifeCycle Stage() { return core::VTGameLifeCycle::Instance()->LifeCycle(); }

  Ptr<CountingHost> host = MakePtr<CountingHost>();
  Ptr<SilentLoader> loader = MakePtr<SilentLoader>();
};

TEST_F(GameMgrTest, NothingAfterTheSdksStartRunsUntilTheSdkIsReady) {
  Ref<GameMgr> game = MakeGame();
  ASSERT_EQ(sdk->Of("init").size(), 1u);
  EXPECT_TRUE(loader->ids.empty());
  sdk->Answer("InitSDK", Sdk::CODE_SuccessExtraData, R"({"Publisher":2001})");
  EXPECT_EQ(SDKInfo::Instance()->mPublisher, 2001);
  // The notice overlay is asked for.
  EXPECT_EQ(loader->ids, std::vector<int32_t>{GameMgr::kNoticeOverlayTemplate});
}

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

TEST_F(GameMgrTest, AnEntryWithNothingToLoadFinishesAtOnce) {
  Ref<GameMgr> game = MakeGame();
  app::VTGameInfo::IsEnteringGameServer = true;
  game->GotoGame(false, "", 0);
  StepFrames(3);
  EXPECT_TRUE(app::VTGameInfo::IsEnterGameServer);
  EXPECT_FALSE(app::VTGameInfo::IsEnteringGameServer);
  EXPECT_FALSE(game->isFirstInGame);
  EXPECT_EQ(sdk->Of("payQuery").size(), 1u);
  EXPECT_EQ(loader->ids, std::vector<int32_t>{WorldMapScene});
}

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
  EXPECT_EQ(loader->ids, (std::vector<int32_t>{5001, WorldMapScene}));
}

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

TEST_F(GameMgrTest, SavingAStepSendsTheOperationRequest) {
  Ref<GameMgr> game = MakeGame();
  GuideStep item;
  item.guideId = 1203;
  game->saveGuide(item);
  EXPECT_EQ(requests->Of(static_cast<int16_t>(messages::RequestId::Opration)).size(), 1u);
}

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
  EXPECT_EQ(loader->ids, std::vector<int32_t>{AgreementScene});

  loader->ids.clear();
  VTPermissionCtrl::Permissions();
  core::VTUtility::Prefs::SetInt(VTPermissionCtrl::UserAgreementPrefsKey(), 1);
  game->LoadFirstUI();
  Step();
  EXPECT_EQ(loader->ids, std::vector<int32_t>{SyncScene});
}

TEST_F(GameMgrTest, ADeclinedInstallExitsOnlyAMandatoryUpdate) {
  Ref<GameMgr> game = MakeGame();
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
  app::VTGameInfo::UpdateType = app::AppUpdateType::Null;
}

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

}  // namespace
}  // namespace vt::startup
