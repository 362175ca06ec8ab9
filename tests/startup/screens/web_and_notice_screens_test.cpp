/*
 * Exercises the in-app web scene, the agreement screens, the inheritance code screens and the
 * health and minors notices. Web pages come from an in-memory server that answers inside Load, so
 * page text can be checked without waiting, while closing a screen and the lock on a button need
 * frames to pass. Outcomes are read from callbacks, goto texts, login requests, dialogs and
 * preferences. Services, clipboard hooks and dialogs are shared between screens, so several tests
 * clear or replace them at set points.
 */
#include <gtest/gtest.h>

#include "app/config/const_dict.h"
#include "app/config/vt_device_info.h"
#include "app/config/vt_user_info.h"
#include "app/support/app_test.h"
#include "core/prefs/vt_prefs.h"
#include "protocol/config/const_dict.h"
#include "protocol/message_ids.h"
#include "protocol/session/confirmation.h"
#include "protocol/session/login.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/vt_dialog_item.h"
#include "resources/screens/scene_mgr.h"
#include "startup/screens/agreement_view.h"
#include "startup/screens/in_app_web_scene.h"
#include "startup/screens/inheritance_code_viewer.h"
#include "startup/screens/startup_screens_install.h"
#include "startup_screen_test.h"
#include "support/have.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/text/ui_input.h"

namespace vt::startup {
namespace {

namespace Prefs = core::VTUtility::Prefs;
using vt::testing::Have;

constexpr int kWebScene = 60221;
constexpr const char* kNotice = "https://notice.example/news";

class WebSceneTest : public testing::StartupScreenTest {
 protected:
  // A link button uses the same number as element id and as key, so the k-th link is found by
  // index alone. The buttons stand 200 apart, at -450, -250 and so on, to keep a tap on one from
  // meeting its neighbour.
  Ref<InAppWebScene> Open() {
    return OpenScreen<InAppWebScene>(kWebScene, [](vt::testing::ScreenBuilder& b) {
      b.Label(InAppWebScene::TitleLabel);
      b.Label(InAppWebScene::PageText);
      b.Label(InAppWebScene::StatusLabel);
      for (int k = 0; k < InAppWebScene::kLinkButtons; ++k) {
        b.Button(InAppWebScene::FirstLink + k, InAppWebScene::FirstLink + k,
                 {-450.0f + 200.0f * static_cast<float>(k), -200});
      }
      b.Button(100, InAppWebScene::ConfirmKey, {-100, -300});
      b.Button(101, InAppWebScene::CancelKey, {100, -300});
    });
  }
  // Taps the link of that index and lets the button's lock pass.
  void TapLink(int index) {
    Tap(InAppWebScene::FirstLink + index);
    StepFrames(16);
  }
};

TEST_F(WebSceneTest, ShowsThePageAndRunsAGotoOfTheGamesOwnPageOnce) {
  // The cmd part is percent-encoded JSON: %5B%7B%22sid%22%3A60%7D%5D decodes to [{"sid":60}], the
  // text that the goto below must receive.
  web.pages[kNotice] =
      "<h1>Spring festival</h1><a href='vtq://goto?cmd=%5B%7B%22sid%22%3A60%7D%5D'>Go there</a>";
  Ref<InAppWebScene> scene = Open();
  int exits = 0;
  scene->onExit = Unbound<void()>([&exits] { ++exits; });
  scene->Load(kNotice, "News", nullptr);
  EXPECT_EQ(TextOf(InAppWebScene::TitleLabel), "News");
  EXPECT_EQ(TextOf(InAppWebScene::PageText), "Spring festival\nGo there");

  TapLink(0);
  // Comparing the whole list shows that the command ran, was decoded, and ran once.
  EXPECT_EQ(Screens().GotoTexts(), std::vector<std::string>{R"([{"sid":60}])"});
  EXPECT_FALSE(scene) << "a goto closes the scene";
  EXPECT_EQ(exits, 1);
}

TEST_F(WebSceneTest, APageOfAnotherSiteCannotRunGotoCommandsButCanClose) {
  web.pages[kNotice] = "<a href='https://elsewhere.example/'>Partner</a>";
  web.pages["https://elsewhere.example/"] =
      "<a href='vtq://goto?cmd=%5B%7B%22sid%22%3A1%7D%5D'>Claim</a><a href='vtq://close'>X</a>";
  Ref<InAppWebScene> scene = Open();
  int exits = 0;
  scene->onExit = Unbound<void()>([&exits] { ++exits; });
  scene->Load(kNotice, "", nullptr);
  // Follows the link to the other site. From here on the indexes refer to the new page: 0 is its
  // goto link and 1 its close link.
  TapLink(0);
  EXPECT_EQ(scene->CurrentUrl(), "https://elsewhere.example/");
  TapLink(0);
  // The command has the same form as one that runs from the notice's own site. Here it must have
  // no effect at all, so the scene stays open as well.
  EXPECT_TRUE(Screens().GotoTexts().empty());
  ASSERT_TRUE(scene);
  // Close is still obeyed on a foreign page, so the player can leave from there.
  TapLink(1);
  EXPECT_FALSE(scene);
  EXPECT_EQ(exits, 1);
}

TEST_F(WebSceneTest, WithTheBackKeyOffOnlyTheButtonsClose) {
  web.pages[kNotice] = "Rules";
  Ref<InAppWebScene> scene = Open();
  // Starts as true, so the false checked at the end can only come from the cancel button's
  // callback.
  bool confirmed = true;
  int exits = 0;
  scene->onConfirm = Unbound<void(bool)>([&confirmed](bool yes) { confirmed = yes; });
  scene->onExit = Unbound<void()>([&exits] { ++exits; });
  InAppWebData options;
  // -1 switches the back key off.
  options.enableBackKey = -1;
  scene->Load(kNotice, "Rules", &options);
  // The scene refuses the request to close, and the frame after it gives a delayed close the
  // chance to show.
  EXPECT_FALSE(scene->OnWebViewShouldClose());
  Step();
  ASSERT_TRUE(scene);
  Tap(101);
  Step();
  EXPECT_FALSE(scene);
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(exits, 1);
}

TEST_F(WebSceneTest, APageThatDoesNotLoadSaysSoAndTheSceneStays) {
  Ref<InAppWebScene> scene = Open();
  // The address has no entry in web.pages, so the server answers with an error. The scene has to
  // put a message in place of the page and stay open.
  scene->Load("https://down.example/", "", nullptr);
  EXPECT_EQ(TextOf(InAppWebScene::PageText), "The page could not be loaded.");
  EXPECT_TRUE(scene);
}

TEST_F(WebSceneTest, AServerWarningClosesTheWebScenesTheScreenStackHolds) {
  InstallScreenServices();
  web.pages[kNotice] = "<h1>News</h1>";
  Ref<InAppWebScene> scene = Open();
  int exits = 0;
  scene->onExit = Unbound<void()>([&exits] { ++exits; });
  scene->Load(kNotice, "", nullptr);
  // The scene is put into SceneMgr's cache by hand so that CloseAll, which gets no reference to
  // it, can find it there.
  resources::SceneMgr::Instance()->Cache(kWebScene, Ref<ui::IVTSceneViewer>(&*scene));
  auto views = core::VTServices::Find<ui::IWebViews>();
  ASSERT_TRUE(views);
  views->CloseAll();
  StepFrames(2);
  EXPECT_FALSE(scene);
  // Being closed from outside still reports the exit, and does so once, as a close by the player
  // does.
  EXPECT_EQ(exits, 1);
}

TEST(InAppWebDataTest, ReadsTheOptionsOfAGotoStep) {
  auto data = InAppWebData::FromJson(
      R"({"enableBackKey": -1, "enableLoading": 1, "loading": "Wait", "schemes": ["shop"],
          "headers": {"X-Token": "t"}, "userAgent": "vtq"})");
  const auto& options = Have(data);
  EXPECT_EQ(options.enableBackKey, -1);
  EXPECT_EQ(options.loading, "Wait");
  EXPECT_EQ(options.schemes, std::vector<std::string>{"shop"});
  EXPECT_EQ(options.headers.at("X-Token"), "t");
  // An array is valid JSON but holds no named options, so it gives no value, just like text that
  // is not JSON.
  EXPECT_FALSE(InAppWebData::FromJson("[1]"));
  EXPECT_FALSE(InAppWebData::FromJson("not json"));
}

// Stands in for the game's exit handling and counts forced exits, so a test can decline the
// agreement without ending the process.
class GameControl final : public ui::IGameControl {
 public:
  void ProcessBackKey() override {}
  void ExitGame() override {}
  void ForceExitGame() override { ++forcedExits; }
  void Relogin(bool) override {}
  int forcedExits = 0;
};

class AgreementTest : public testing::StartupScreenTest {
 protected:
  Ref<PrivacyAgreementView> Open() {
    return OpenScreen<PrivacyAgreementView>(
        PrivacyAgreementView::kSceneId, [](vt::testing::ScreenBuilder& b) {
          for (int id : {1, 2, 3}) b.Label(id);
          // 10 and 11 are ids chosen by the test for its taps; what a button does depends on the
          // key beside it.
          b.Button(10, PrivacyAgreementView::AcceptKey, {-100, -200});
          b.Button(11, PrivacyAgreementView::DeclineKey, {100, -200});
        });
  }
};

TEST_F(AgreementTest, AcceptingStoresTheAgreementAndGoesOn) {
  Ref<PrivacyAgreementView> screen = Open();
  bool finished = false;
  screen->onFinish = Unbound<void()>([&finished] { finished = true; });
  Tap(10);
  Step();
  // Accepting writes 1 under two separate preference keys, and both have to be there.
  EXPECT_EQ(Prefs::GetInt(app::UserAgreementPrefsKey()), 1);
  EXPECT_EQ(Prefs::GetInt(PrivacyAgreementView::PP_Standdalone_Privancy), 1);
  EXPECT_TRUE(finished);
  EXPECT_FALSE(screen);
}

TEST_F(AgreementTest, DecliningQuitsAndStoresNothing) {
  auto game = MakePtr<GameControl>();
  core::VTServices::Instance()->Register<ui::IGameControl>(game);
  Ref<PrivacyAgreementView> screen = Open();
  Tap(11);
  // No frame is run between the tap and this check, so the quit has to happen within the tap
  // itself.
  EXPECT_EQ(game->forcedExits, 1);
  // Neither key may exist, since even a stored 0 would count as something kept from a refused
  // agreement.
  EXPECT_FALSE(Prefs::HasKey(app::UserAgreementPrefsKey()));
  EXPECT_FALSE(Prefs::HasKey(PrivacyAgreementView::PP_Standdalone_Privancy));
  core::VTServices::Instance()->Register<ui::IGameControl>(nullptr);
}

class InheritanceCodeTest : public testing::StartupScreenTest {
 protected:
  // The create, show and use screens share this layout: two inputs, button 20 with key 1 and
  // button 21 with key 2. What the keys do depends on the screen type T.
  template <class T>
  Ref<T> Open(int sceneId) {
    return OpenScreen<T>(sceneId, [](vt::testing::ScreenBuilder& b) {
      for (int id : {InheritanceCodeViewer::FirstInput, InheritanceCodeViewer::SecondInput}) {
        b.Node(id)->template AddComponent<ui::UIInput>();
      }
      b.Button(20, 1, {0, -200});
      b.Button(21, 2, {0, -300});
    });
  }
  // Writes to whichever screen is on top, so a screen has to be open before it is called.
  void Type(int id, const std::string& text) {
    TopScreen()->RefData()->GetEngineElement<ui::UIInput>(id)->SetValue(text);
  }
};

TEST_F(InheritanceCodeTest, CreatingNeedsTheSamePasswordTwice) {
  Ref<InheritanceCodeCreateViewer> screen =
      Open<InheritanceCodeCreateViewer>(InheritanceCodeViewer::kCreateScene);
  Type(InheritanceCodeViewer::FirstInput, "red-hare");
  Type(InheritanceCodeViewer::SecondInput, "red-horse");
  Tap(20);
  // The two passwords differ, so nothing may be sent, and the player has to be told in a dialog.
  EXPECT_TRUE(TakeRequests().empty());
  // The dialog may still be waiting or may already be showing, and either one counts.
  EXPECT_TRUE(resources::DialogMgr::Instance()->HasNextDialog() ||
              resources::DialogMgr::Instance()->IsPopping());
  // The refusal has to be cleared before the next tap can work: the dialog is dropped, the
  // system's input lock is lifted, and 16 frames let the button's own lock run out.
  resources::DialogMgr::Instance()->OnSingletonReset();
  ui::UICamera::SetIsLockBySys(false);
  StepFrames(16);

  // Only the second input is typed again. The first still holds its text, so a refusal must not
  // empty the inputs.
  Type(InheritanceCodeViewer::SecondInput, "red-hare");
  Tap(20);
  auto request =
      ExpectRequest<messages::LoginRequest>(static_cast<int16_t>(messages::RequestId::Login));
  ASSERT_TRUE(request);
  EXPECT_EQ(request->ReqType(), InheritanceCodeViewer::kCreateCode);
  EXPECT_EQ(request->InheritancePassword().Str(), "red-hare");
  // A create request carries the password with an empty code, as no code exists yet.
  EXPECT_EQ(request->InheritanceCode().Str(), "");
  Step();
  EXPECT_FALSE(screen);
}

// Copy reports a copy only when there is a code: with none made yet it says so in a dialog and
// leaves the clipboard as it was.
TEST_F(InheritanceCodeTest, CopyCopiesOnlyACodeThatWasMade) {
  std::vector<std::string> copied;
  // The hook is static and its lambda refers to a local list, so it has to be taken out again
  // before this test returns.
  ui::UIInput::setClipboard = Unbound<void(const std::string&)>(
      [&copied](const std::string& text) { copied.push_back(text); });
  // Looks for a confirmation among the dialogs held; the cast gives null for other kinds of data,
  // and those are passed over.
  auto refused = [] {
    for (const auto& item : resources::DialogMgr::Instance()->Items()) {
      if (PtrCast<messages::ConfirmmationResponse>(item->data)) return true;
    }
    return false;
  };
  app::VTUserInfo::SetInheritanceCode("");
  Open<InheritanceCodeShowViewer>(InheritanceCodeViewer::kShowScene);
  Tap(21);
  EXPECT_TRUE(refused());
  EXPECT_TRUE(copied.empty());
  // Without this the first refusal would still be in the list, and the second check would find it
  // again.
  resources::DialogMgr::Instance()->OnSingletonReset();
  ui::UICamera::SetIsLockBySys(false);
  StepFrames(16);

  // The screen is already open when the code changes, so the copy key has to use the code as it is
  // at the tap.
  app::VTUserInfo::SetInheritanceCode("K7Q2-9XZ");
  Tap(21);
  EXPECT_FALSE(refused());
  ui::UIInput::setClipboard = nullptr;
  EXPECT_EQ(copied, std::vector<std::string>{"K7Q2-9XZ"});
}

TEST_F(InheritanceCodeTest, UsingACodeSendsItWithItsPassword) {
  Open<InheritanceCodeUseViewer>(InheritanceCodeViewer::kUseScene);
  // On this screen the first input takes the code and the second its password, whereas the create
  // screen takes the password in both.
  Type(InheritanceCodeViewer::FirstInput, "K7Q2-9XZ");
  Type(InheritanceCodeViewer::SecondInput, "red-hare");
  Tap(20);
  auto request =
      ExpectRequest<messages::LoginRequest>(static_cast<int16_t>(messages::RequestId::Login));
  ASSERT_TRUE(request);
  EXPECT_EQ(request->ReqType(), InheritanceCodeViewer::kUseCode);
  EXPECT_EQ(request->InheritanceCode().Str(), "K7Q2-9XZ");
}

}  // namespace
}  // namespace vt::startup

namespace vt::startup {
namespace {

class HealthNoticeTest : public testing::StartupScreenTest {};

TEST_F(HealthNoticeTest, AfterItsTimeTheNoticeHandsOverOnce) {
  // Built with no elements at all, so the handover depends on time alone.
  Ref<HealthNoticeView> notice = OpenScreen<HealthNoticeView>(50021, nullptr);
  int handed = 0;
  notice->OnNextAction = Unbound<void()>([&handed] { ++handed; });
  // 10 frames of 0.1 are 1 second, too early. 30 more make 4 seconds, by which time the handover
  // must have happened, and exactly once.
  StepFrames(10, 0.1);
  EXPECT_EQ(handed, 0);
  StepFrames(30, 0.1);
  EXPECT_EQ(handed, 1);
}

TEST_F(HealthNoticeTest, APublisherWithoutItsOwnMinorsTextShowsTheDefaultOnTwoLines) {
  auto tables = MakePtr<vt::testing::MemoryTables>();
  data::ConstStringDict constants;
  constants.SetVersion("1");
  auto texts = Map<int32_t, protocol::String>::Make();
  // The ampersand marks a line break, so the default comes out as two lines.
  texts.Set(0, protocol::String("Rest&often"));
  texts.Set(42001, protocol::String("Own text"));
  auto dicts = Map<int32_t, Map<int32_t, protocol::String>>::Make();
  dicts.Set(ImmaturityAnnounceView::kTextsDict, texts);
  constants.SetStrDDicts(dicts);
  tables->Put("ConstStringDict", constants);
  core::VTServices::Instance()->Register<core::IThriftDataLoad>(tables);
  // ConstDict is reset after the tables are registered, so that both lookups see the texts given
  // here.
  app::ConstDict::Instance()->OnSingletonReset();
  // 12345 has no entry and falls back to entry 0; 42001 has one, and its text is used instead.
  EXPECT_EQ(ImmaturityAnnounceView::TextFor(12345), "Rest\noften");
  EXPECT_EQ(ImmaturityAnnounceView::TextFor(42001), "Own text");
}

}  // namespace
}  // namespace vt::startup

namespace vt::startup {
namespace {

class OlderAgreementTest : public testing::StartupScreenTest {};

TEST_F(OlderAgreementTest, WithoutAnAgreementAddressItCountsAsAcceptedAndGoesOn) {
  Ref<AgreementView> screen = OpenScreen<AgreementView>(50023, [](vt::testing::ScreenBuilder& b) {
    for (int id : {1, 6}) b.Label(id);
    b.Node(5);
  });
  bool finished = false;
  screen->onFinish = Unbound<void()>([&finished] { finished = true; });
  // No key is pressed during this second of frames, so the screen has to accept, store and close
  // by itself.
  StepFrames(20, 0.05);
  EXPECT_TRUE(finished);
  EXPECT_EQ(core::VTUtility::Prefs::GetInt(app::UserAgreementPrefsKey()), 1);
  EXPECT_FALSE(screen);
}

}  // namespace
}  // namespace vt::startup
