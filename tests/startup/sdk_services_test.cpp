/*
 * Tests the services around the SDK bridge: signed client logs, tracking, sign-in methods,
 * payment, social platforms, folder clearing, permissions and their dialogs, and the desktop SDK.
 * Most tests put publisher information or constants in place, call a service and read the outcome
 * from the recorded SDK calls, the requests or the open dialogs. Tests of the desktop SDK replace
 * the recording entry, so they look at dialogs or at a recording callback instead. Its answers
 * arrive only with a later Step, which has to come before the checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/config/vt_game_info.h"
#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "app/events/game_event_manager.h"
#include "core/prefs/vt_prefs.h"
#include "core/settings/deployment_settings.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/platform/permissions.h"
#include "protocol/config/app_info.h"
#include "protocol/message_ids.h"
#include "protocol/session/confirmation.h"
#include "protocol/session/open_platform.h"
#include "resources/dialogs/dialog_mgr.h"
#include "startup/sdk/android_plugin_handler.h"
#include "startup/sdk/client_log_helper.h"
#include "startup/sdk/desktop_sdk.h"
#include "startup/sdk/pay_manager.h"
#include "startup/sdk/permission_dialogs.h"
#include "startup/sdk/sdk_constant.h"
#include "startup/sdk/social_platform_mgr.h"
#include "startup/sdk/vt_firebase_support.h"
#include "startup_test.h"
#include "support/have.h"

namespace vt::startup {
namespace {

using Form = ClientLogHelper::Form;
using vt::testing::Have;

// Returns the first match. The marker "<absent>" tells a missing field from one with an empty
// value.
std::string Field(const Form& form, const std::string& key) {
  for (const auto& [name, value] : form) {
    if (name == key) return value;
  }
  return "<absent>";
}

class ClientLogTest : public testing::StartupTest {};

TEST_F(ClientLogTest, ReportsAreSignedOverTheirSortedFieldsAndTheKey) {
  Form report = ClientLogHelper::BuildLog(75, 2001, 12, "open", "a+b \\+c \\*d");
  ASSERT_EQ(report.back().first, "sign");
  EXPECT_EQ(Field(report, "opsystem"), "a+b \\+c \\*d");
  EXPECT_EQ(Field(report, "serverid"), "12");
  EXPECT_EQ(Field(report, "optype"), "75");
  // The signature is the last entry, so dropping it leaves exactly the fields it was made from.
  Form unsigned_(report.begin(), report.end() - 1);
  const std::string canonical = ClientLogHelper::Format(unsigned_);
  EXPECT_EQ(canonical.substr(0, 6), "appid=");
  // Escaping happens in Format; the field itself keeps its raw text. A plain plus and the spaces
  // stay, a backslash with a plus becomes %20, and a backslash with a star becomes %2A.
  EXPECT_NE(canonical.find("opsystem=a+b %20c %2Ad&"), std::string::npos);
  const std::string& sign = report.back().second;
  // The key is appended to the formatted fields before hashing and is not a field of the report. A
  // change to the order or the escaping of the fields therefore changes the signature.
  EXPECT_EQ(sign, ClientLogHelper::GetMD5(canonical + core::Deployment().logPrivateKey));
  EXPECT_EQ(sign.size(), 32u);
  EXPECT_EQ(sign.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(ClientLogTest, ExceptionReportsAndTheDeviceText) {
  Form error = ClientLogHelper::BuildExceptionLog(2001, "open", "Login cancel");
  // An exception report belongs to no game server, so it carries -1, and its message takes the
  // place of the device text in opsystem.
  EXPECT_EQ(Field(error, "serverid"), "-1");
  EXPECT_EQ(Field(error, "optype"), "82");
  EXPECT_EQ(Field(error, "opsystem"), "Login cancel");

  // With an empty last argument the device text is filled in, and it must hold no spaces or tabs.
  Form plain = ClientLogHelper::BuildLog(50, 2001, 3, "open", "");
  const std::string device = Field(plain, "opsystem");
  EXPECT_EQ(device.find_first_of(" \t"), std::string::npos);
  EXPECT_NE(device.find("-[V2.2.415_S8461_C"), std::string::npos);
  // Each byte gives two digits. 0x01 keeps its leading zero, and 0xAB must be treated as unsigned,
  // since it is negative where char is signed.
  EXPECT_EQ(ClientLogHelper::ToHexString(std::string("\x01\xAB", 2)), "01ab");
}

class TrackingTest : public testing::StartupTest {
 protected:
  // The application id is there in both cases, so a difference between them comes from switch 1
  // alone. Off means an empty switch table, not a missing one.
  void Tracking(bool switchOn) {
    Constants([switchOn](data::ConstStringDict& dict) {
      dict.SetStrDDicts(Map<int32_t, Map<int32_t, protocol::String>>{
          {VTGameSdkMonitor::kAppIdByPublisher, Map<int32_t, protocol::String>{{0, "app"}}}});
      auto switches = Map<int32_t, int32_t>::Make();
      if (switchOn) switches.Set(1, 1);
      dict.SetI32DDicts(
          Map<int32_t, Map<int32_t, int32_t>>{{VTGameSdkMonitor::kSwitches, switches}});
    });
  }
  std::vector<std::string> Sent() {
    std::vector<std::string> texts;
    for (const auto& call : sdk->Of("monitor")) texts.push_back(Have(call.argument));
    return texts;
  }
};

TEST_F(TrackingTest, MilestonesThatNeedTheSwitchWaitForIt) {
  Tracking(false);
  VTGameSdkMonitor& monitor = *VTGameSdkMonitor::Instance();
  app::VTUserInfo::SetUserName("player");
  monitor.SetLevel(5);
  monitor.SetGameServer(12);
  monitor.SetPlayerName("name");
  monitor.OnSetup();
  monitor.OnAccountLogin();
  monitor.OnEnterGameServ();
  // Six monitor calls give three events while the switch is off. The 200 event still goes out, but
  // without the server number in P1.
  ASSERT_EQ(Sent().size(), 3u);
  EXPECT_EQ(Sent()[1], R"({"eventId":"111","P1":"player"})");
  EXPECT_EQ(Sent()[2], R"({"eventId":"200"})");

  Tracking(true);
  monitor.ResetForTests();
  // With the switch on, setting the server number is enough to send event 200, now with 12 in P1.
  monitor.SetGameServer(12);
  EXPECT_EQ(Sent().back(), R"({"eventId":"200","P1":"12"})");
}

TEST_F(TrackingTest, TheServerRecordGoesOutOnceADayExceptForTheTestPublisher) {
  app::VTUserInfo::GameServerHost = "127.0.0.1";
  app::VTUserInfo::GameServerPort = 9001;
  SDKInfo::Instance()->mPublisher = 2001;
  VTGameSdkMonitor::Instance()->OnTrackServer();
  VTGameSdkMonitor::Instance()->OnTrackServer();
  // The second call on the same day adds nothing.
  ASSERT_EQ(sdk->Of("enterUI").size(), 1u);
  auto record = sdk->Of("enterUI")[0].Json();
  EXPECT_EQ(record["uiType"], "2003");
  EXPECT_EQ(record["s_u"], "127.0.0.1:9001");
  EXPECT_EQ(record["c_v"], "2.2.415");

  SDKInfo::Instance()->mPublisher = VTGameSdkMonitor::kTestPublisher;
  VTGameSdkMonitor::Instance()->OnTrackServer();
  // The count rises from 1 to 2 on a day that already has its record, so the test publisher is not
  // held to the daily limit.
  EXPECT_EQ(sdk->Of("enterUI").size(), 2u);
}

class SignInMethodTest : public testing::StartupTest {};

TEST_F(SignInMethodTest, TheSdkAccountVariantNeedsThePublishersFlag) {
  EXPECT_FALSE(VTFirebaseSupport::IsEnableFirebaseLogin());
  auto publisher = MakePtr<data::VTPublisherInfo>();
  publisher->SetIsSelfFirebase(true);
  app::VTGameInfo::SetPublisherExtraInfo(publisher);
  SDKInfo::Instance()->mPublisher = 2001;
  EXPECT_TRUE(VTFirebaseSupport::IsEnableFirebaseLogin());
  SDKInfo::Instance()->mPublisher = VTFirebaseSupport::kExcludedPublisher;
  EXPECT_FALSE(VTFirebaseSupport::IsEnableFirebaseLogin());
  // Back to an accepted publisher, so that the refusal below can come only from the version under
  // review.
  SDKInfo::Instance()->mPublisher = 2001;
  publisher->SetVerifingVersion("2.2.415");
  EXPECT_FALSE(VTFirebaseSupport::IsEnableFirebaseLogin());
}

TEST_F(SignInMethodTest, TryLoginFollowsTheStoredMethod) {
  using Method = VTFirebaseSupport::ELoginMethod;
  // Both callbacks write into one list, so the check below covers their order as well as their
  // number.
  std::vector<std::string> journal;
  auto onLoad = Unbound<void(int32_t)>(
      [&](int32_t code) { journal.push_back("load " + std::to_string(code)); });
  auto onSelf = Unbound<void()>([&] { journal.push_back("self"); });

  VTFirebaseSupport::TryLogin(onLoad, onSelf);
  // The first attempt ends with the game's own account and stores that as the method.
  EXPECT_EQ(VTFirebaseSupport::Method(), Method::Self);

  VTFirebaseSupport::SetMethod(Method::Null);
  app::VTUserInfo::SetUserName("player");
  VTFirebaseSupport::TryLogin(onLoad, onSelf);
  // A known user name without a stored method does not make the method Self; it stays Null.
  EXPECT_EQ(VTFirebaseSupport::Method(), Method::Null);

  VTFirebaseSupport::SetMethod(Method::Firebase);
  VTFirebaseSupport::TryLogin(onLoad, onSelf);
  // Plays a failed quick login for the attempt just made, so the journal below covers it too.
  sdk->Answer("Login", SdkConstant::CODE_QuickLoginFail);
  EXPECT_EQ(journal, (std::vector<std::string>{"self", "load 142", "load 142"}));

  VTFirebaseSupport::SetUserNamePassword("other", "secret");
  // The new name is not taken over: "player" is still the stored one.
  EXPECT_EQ(app::VTUserInfo::UserName(), "player");

  // Signed out before entering the game: the method is forgotten, and nothing else happens.
  VTFirebaseSupport::OnLogoutCallback();
  EXPECT_EQ(VTFirebaseSupport::Method(), Method::Null);
  VTFirebaseSupport::SetMethod(Method::Firebase);
  VTFirebaseSupport::Logout();
  // Signing out of this method goes through the SDK's login call with type 997.
  EXPECT_EQ(sdk->Of("login").back().argument, R"({"loginType":"997"})");
}

class PaymentTest : public testing::StartupTest {
 protected:
  // Lists the texts of the open confirmation dialogs. Items with other data give a null cast and
  // are skipped.
  std::vector<std::string> Dialogs() {
    std::vector<std::string> texts;
    for (const auto& item : resources::DialogMgr::Instance()->Items()) {
      auto confirm = PtrCast<messages::ConfirmmationResponse>(item->data);
      if (confirm) texts.push_back(confirm->Content().Str());
    }
    return texts;
  }
};

TEST_F(PaymentTest, ThePublishersClosedStateWinsOverTheApplications) {
  // With neither application nor publisher information, payment counts as open.
  EXPECT_EQ(PayManager::PayState(), 1);
  auto app = MakePtr<data::VTAPPInfo>();
  // The application says open and the publisher closed, so the refusal can only come from the
  // publisher. Recharge then has to stop before it reaches the SDK.
  app->SetPay(1);
  app::VTGameInfo::SetAppInfo(app);
  auto publisher = MakePtr<data::VTPublisherInfo>();
  publisher->SetPayState(2);
  app::VTGameInfo::SetPublisherExtraInfo(publisher);
  EXPECT_FALSE(PayManager::IsOpenPay());
  PayManager::Instance()->Recharge(600, 7, 0);
  EXPECT_TRUE(sdk->Of("payOrder").empty());
}

TEST_F(PaymentTest, TheDesktopSdkRefusesTheOrderAndTheGameSaysSo) {
  VTGameSdkPlugin::SetEntry(std::make_shared<DesktopSdk>(DesktopSdk::Parts{}));
  PayManager::Instance()->Recharge(600, 7, 0);
  // The desktop SDK answers later, not inside Recharge, so the dialog is there only after a step.
  Step();
  EXPECT_EQ(Dialogs(), std::vector<std::string>{DesktopSdk::kNoPaymentText});
  // A notice only: one button closes it.
  auto confirm = PtrCast<messages::ConfirmmationResponse>(
      resources::DialogMgr::Instance()->Items().front()->data);
  EXPECT_TRUE(confirm->IsNoCancel());
}

TEST_F(PaymentTest, ThePayOrderFormIsSignedBeforeTheSdkValuesJoinIt) {
  // An SDK value with the name of a form field, to show which of the two wins and when.
  SDKInfo::Instance()->SdkExtraDict.Set("amount", "999");
  Form form = PayManager::BuildPayOrderForm(600, 7, 3);
  EXPECT_EQ(Field(form, "gameId"), "vt-q");
  EXPECT_EQ(Field(form, "amount"), "999");
  EXPECT_EQ(form.back().first, "packageName");
  Form signedPart;
  // Rebuilds what was signed: the entries before paySign, with the amount put back from 999 to
  // 600. The SDK value replaces the amount in its place, after signing. Were the values joined
  // first, the signature would cover 999 and the comparison would fail.
  for (const auto& entry : form) {
    if (entry.first == "paySign") break;
    signedPart.push_back(entry.first == "amount" ? std::make_pair(entry.first, std::string("600"))
                                                 : entry);
  }
  EXPECT_EQ(Field(form, "paySign"), ClientLogHelper::GetMD5(ClientLogHelper::Format(signedPart)));
}

TEST_F(PaymentTest, TheDesktopSdkSignsInWithTheGamesOwnAccountsOnly) {
  auto desktop = std::make_shared<DesktopSdk>(DesktopSdk::Parts{});
  VTGameSdkPlugin::SetEntry(desktop);
  // Hands the start information on to SDKInfo as soon as the SDK is ready, so the publisher
  // checked below comes from the desktop SDK.
  VTGameSdkPlugin::Init(Unbound<void(std::string)>(
      [](const std::string& info) { SDKInfo::Instance()->InitWithNet(info); }));
  VTGameSdkPlugin::login(SdkConstant::LoginType_Sdk);
  // Both the start answer and the login answer are delivered here.
  Step();
  // 1 is the publisher an empty start text would give, so this shows that the desktop SDK sent a
  // text of its own.
  EXPECT_NE(SDKInfo::Instance()->mPublisher, 1);
  EXPECT_FALSE(SDKInfo::Instance()->UseSdkLogin());
  EXPECT_EQ(Dialogs(), std::vector<std::string>{DesktopSdk::kNoAccountText});
  EXPECT_EQ(VTGameSdkPlugin::getExtraValue(SdkConstant::ExtraValueType_Password), "");
}

class SocialPlatformTest : public testing::StartupTest {};

TEST_F(SocialPlatformTest, AnswersStoreTheLatestEntryOfEachPlatform) {
  auto entry = [](int32_t id, int8_t state) {
    auto platform = MakePtr<messages::OpenPlatform>();
    platform->SetPlatformId(id);
    platform->SetState(state);
    return platform;
  };
  auto answer = MakePtr<messages::VTQ_OpenPlatformResponse>();
  // Platform 10 comes twice: with state 0 in the list and state 1 as the single entry. The single
  // entry has to be stored last for the state to end at 1.
  answer->SetOpenPlatformList(List<Ptr<messages::OpenPlatform>>{entry(10, 0), entry(11, 0)});
  answer->SetOpenPlatform(entry(10, 1));
  SocialPlatformMgr::Instance()->Update(answer);
  EXPECT_EQ(SocialPlatformMgr::Instance()->Get(SocialPlatform::Facebook)->State(), 1);
  EXPECT_TRUE(SocialPlatformMgr::Instance()->Get(11));
  EXPECT_FALSE(SocialPlatformMgr::Instance()->Get(SocialPlatform::Tiktok));
  // An answer with neither a list nor an entry is accepted and removes nothing.
  SocialPlatformMgr::Instance()->Update(MakePtr<messages::VTQ_OpenPlatformResponse>());
  EXPECT_EQ(SocialPlatformMgr::Instance()->Dict().Count(), 2);

  // 42 is not among the stored platforms, and the request goes out all the same.
  SocialPlatformMgr::Instance()->Link(42);
  auto sent = requests->Of(static_cast<int16_t>(messages::RequestId::OpenPlatform));
  ASSERT_EQ(sent.size(), 1u);
}

class DeviceServicesTest : public testing::StartupTest {};

TEST_F(DeviceServicesTest, ClearingAFolderKeepsItsTree) {
  namespace fs = std::filesystem;
  fs::path root = DataFolder() / "download";
  fs::create_directories(root / "a" / "b");
  std::ofstream(root / "one.txt") << "1";
  // A file two levels down shows that clearing goes through the subfolders, while the folders
  // themselves stay.
  std::ofstream(root / "a" / "b" / "two.txt") << "2";
  fs::create_directories(DataFolder() / "outside");
  std::ofstream(DataFolder() / "outside" / "kept.txt") << "3";
  // The link leads out of the cleared folder. Following it like a normal folder would delete
  // kept.txt.
  fs::create_directory_symlink(DataFolder() / "outside", root / "link");
  VelRuntimeUtils::ClearDirectory(root.string());
  EXPECT_TRUE(fs::is_directory(root / "a" / "b"));
  EXPECT_FALSE(fs::exists(root / "one.txt"));
  EXPECT_FALSE(fs::exists(root / "a" / "b" / "two.txt"));
  // A link is removed as a link; what it points at stays.
  EXPECT_TRUE(fs::exists(DataFolder() / "outside" / "kept.txt"));
  // A folder that does not exist is no error.
  VelRuntimeUtils::ClearDirectory((DataFolder() / "missing").string());

  EXPECT_EQ(AndroidPluginHandler::Instance()->GetWIFIState(),
            AndroidPluginHandler::WIFI_STATE_UNKNOWN);
  EXPECT_EQ(AndroidPluginHandler::Instance()->GetAvailMemory(), -1);
}

}  // namespace
}  // namespace vt::startup

namespace vt::startup {
namespace {

// A system that grants only what it was told to.
class GrantingPermissions final : public engine::RuntimePermissions {
 public:
  // One missing name fails the whole list, while an empty list counts as granted.
  engine::PlatformResult CheckAll(const std::vector<std::string>& permissions) override {
    for (const std::string& name : permissions) {
      if (!granted.contains(name)) return engine::PlatformResult::Failed;
    }
    return engine::PlatformResult::Done;
  }
  // Never runs the callback, so a request grants nothing by itself. Tests change granted to play
  // the user's decision.
  void Request(const std::vector<std::string>&, Callback<void(engine::PlatformResult)>) override {}
  std::set<std::string> granted;
};

class PermissionTest : public testing::StartupTest {
 protected:
  // Installs publisher information that names these extra permissions, replacing what was set
  // before.
  void Extras(const std::vector<std::string>& names) {
    auto publisher = MakePtr<data::VTPublisherInfo>();
    List<protocol::String> list = List<protocol::String>::Make();
    for (const std::string& name : names) list.Add(name);
    publisher->SetExtPermissions(list);
    app::VTGameInfo::SetPublisherExtraInfo(publisher);
  }
  GrantingPermissions system;
};

TEST_F(PermissionTest, ThePublishersExtraPermissionsFollowTheDefaultsOnce) {
  EXPECT_EQ(VTPermissionCtrl::Permissions(), VTPermissionCtrl::DefaultPermissions());
  // The read permission is already a default, so it appears once, in its default place, and the
  // other two follow in the order given.
  Extras({"android.permission.CAMERA", VTPermissionCtrl::kReadStorage, "android.permission.X"});
  EXPECT_EQ(
      VTPermissionCtrl::Permissions(),
      (std::vector<std::string>{VTPermissionCtrl::kReadStorage, VTPermissionCtrl::kWriteStorage,
                                "android.permission.CAMERA", "android.permission.X"}));
}

TEST_F(PermissionTest, PrivacyIsAskedForUntilPermissionsAndTheCurrentAgreementAreGiven) {
  VTPermissionCtrl::SetPlatform(&system);
  Constants([](data::ConstStringDict& dict) {
    dict.SetI32Dicts(Map<int32_t, int32_t>{{VTPermissionCtrl::kAgreementVersion, 3}});
  });
  // The agreement is stored under a key that ends in its version. It is accepted here, so the
  // privacy question still open below is due to the missing permissions.
  core::VTUtility::Prefs::SetInt("PP_UserAgreement_3", 1);
  EXPECT_TRUE(VTPermissionCtrl::IsNeedPrivancy());
  system.granted = {VTPermissionCtrl::kReadStorage};
  VTPermissionCtrl::RequestUserAuthorizedPermission();
  // Only the permission still missing is asked for; the one already granted is left out.
  EXPECT_EQ(sdk->Of("requestPermissions").at(0).argument, VTPermissionCtrl::kWriteStorage);
  system.granted.insert(VTPermissionCtrl::kWriteStorage);
  EXPECT_FALSE(VTPermissionCtrl::IsNeedPrivancy());

  // Raising the version from 3 to 4 changes the key. Nothing is stored under the new one, so the
  // question returns although the permissions are still granted.
  Constants([](data::ConstStringDict& dict) {
    dict.SetI32Dicts(Map<int32_t, int32_t>{{VTPermissionCtrl::kAgreementVersion, 4}});
  });
  EXPECT_EQ(VTPermissionCtrl::UserAgreementPrefsKey(), "PP_UserAgreement_4");
  EXPECT_TRUE(VTPermissionCtrl::IsNeedPrivancy());
}

}  // namespace
}  // namespace vt::startup

namespace vt::startup {
namespace {

class PermissionDialogTest : public testing::StartupTest {
 protected:
  // Builds a dialog of the given type and feeds it an item whose callback adds each answer to the
  // list. The callback keeps the pointer, so the list has to live as long as the dialog can
  // answer.
  template <class T>
  Ref<T> Open(std::vector<bool>* answers) {
    Ref<T> dialog = Scene().CreateObject("Dialog")->AddComponent<T>();
    auto item = MakePtr<resources::VTDialogItem>();
    item->callback = Unbound<void(bool)>([answers](bool value) { answers->push_back(value); });
    dialog->SetData(item);
    return dialog;
  }
};

TEST_F(PermissionDialogTest, TheAgreementClosesOnlyWithTheFirstTwoBoxesTicked) {
  std::vector<bool> answers;
  Ref<UserAgreementDialog> dialog = Open<UserAgreementDialog>(&answers);
  dialog->OnFunction(UserAgreementDialog::UserAgreementKey);
  // One of the two required boxes is ticked, so confirming neither answers nor sends the push
  // setting.
  dialog->OnFunction(UserAgreementDialog::ConfirmKey);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(sdk->Of("enterUI").empty());
  dialog->OnFunction(UserAgreementDialog::PrivacyPolicyKey);
  // Two presses bring the third box back to where it began. Push then goes out as "False", so the
  // box starts off and is not needed for confirming.
  dialog->OnFunction(UserAgreementDialog::PushMessagesKey);
  dialog->OnFunction(UserAgreementDialog::PushMessagesKey);
  dialog->OnFunction(UserAgreementDialog::ConfirmKey);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(sdk->Of("enterUI").at(0).argument, R"({"uiType":"2000","Push":"False"})");
}

TEST_F(PermissionDialogTest, ThePermissionDialogAnswersFirstAndAsksThreeFramesLater) {
  VTPermissionCtrl::SetPlatform(nullptr);
  std::vector<bool> answers;
  Ref<MobilePermissionDialog> dialog = Open<MobilePermissionDialog>(&answers);
  // Any key but ConfirmKey would be a wrong reason to close; key 1 gives no answer.
  dialog->OnFunction(1);
  EXPECT_TRUE(answers.empty());
  dialog->OnFunction(MobilePermissionDialog::ConfirmKey);
  EXPECT_EQ(answers, std::vector<bool>{true});
  // The answer comes at once, the request to the SDK does not: it waits three frames, which the
  // four below cover.
  EXPECT_TRUE(sdk->Of("requestPermissions").empty());
  StepFrames(4);
  EXPECT_EQ(sdk->Of("requestPermissions").size(), 1u);
}

}  // namespace
}  // namespace vt::startup

namespace vt::startup {
namespace {

// Hears the SDK's answers instead of the game.
class RecordingCallbacks final : public core::ISDKCallback {
 public:
  void OnGameSdkCallback(std::string_view message) override {
    // Reads callbackType and code as strings. A code sent as a JSON number would throw here, so
    // the text form of the envelope is checked as well.
    auto envelope = nlohmann::json::parse(message);
    answers.push_back(envelope["callbackType"].get<std::string>() + " " +
                      envelope["code"].get<std::string>());
  }
  std::vector<std::string> answers;
};

class DesktopSdkTest : public testing::StartupTest {
 protected:
  DesktopSdkTest() {
    VTGameSdkPlugin::SetEntry(std::make_shared<DesktopSdk>(DesktopSdk::Parts{}));
    // Takes the place of the game's handler, so the answers have no effect on the game. The
    // callbacks member is already set here, because members are initialised before the constructor
    // body runs, even when declared below it.
    core::VTServices::Instance()->Register<core::ISDKCallback>(callbacks);
  }
  Ptr<RecordingCallbacks> callbacks = MakePtr<RecordingCallbacks>();
};

TEST_F(DesktopSdkTest, WhatAPhoneSdkWouldDoForTheGameAnswersWithItsFailureCode) {
  // Init and qucikLogin are given null callbacks, and the answers still have to arrive.
  VTGameSdkPlugin::Init(nullptr);
  VTGameSdkPlugin::login(SdkConstant::LoginType_Self);
  VTGameSdkPlugin::login(SdkConstant::LoginType_Sdk);
  VTGameSdkPlugin::qucikLogin(nullptr);
  VTGameSdkPlugin::payOrder(600, 7, 0);
  VTGameSdkPlugin::ShareSocialPlatform("t", "x", "", "", "");
  VTGameSdkPlugin::GoPlayStoreReview();
  VTGameSdkPlugin::exitSdk();
  VTGameSdkPlugin::logout();
  // Nothing is answered inside the calls. One step then delivers all nine answers in the order of
  // the calls, with sharing and the store review both reported as EnterUI.
  EXPECT_TRUE(callbacks->answers.empty());
  Step();
  EXPECT_EQ(
      callbacks->answers,
      (std::vector<std::string>{"InitSDK 100", "Login 17", "Login 12", "Login 16", "PayOrder 11",
                                "EnterUI 12", "EnterUI 12", "ExitSdk 13", "Logout 10"}));
}

}  // namespace
}  // namespace vt::startup
