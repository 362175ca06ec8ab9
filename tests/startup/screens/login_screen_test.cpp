/*
 * Drives the login screen through its page components, with a recording host and a loader that
 * builds each page in code. Tests open the screen, press buttons by page id and key, hand in
 * server answers with SetSResponse, and then check the requests sent, the pages loaded and the
 * host calls. Host and loader are registered before the screen opens, and an account or variant
 * that should affect the first page must also be set by then. The announcement test at the end
 * needs no screen.
 */
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "app/config/vt_user_info.h"
#include "app/platform/app_platform.h"
#include "base/date_time.h"
#include "core/components/neighbour_services.h"
#include "core/prefs/vt_prefs.h"
#include "core/services/vt_services.h"
#include "core/singletons/engine_host.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "protocol/message_ids.h"
#include "protocol/session/login.h"
#include "startup/screens/login_component.h"
#include "startup/screens/login_core_ui.h"
#include "startup/screens/startup_screen_services.h"
#include "startup/sdk/sdk_info.h"
#include "startup/sdk/vt_game_sdk_callback_handler.h"
#include "startup/startup_services.h"
#include "support/log_expectations.h"
#include "support/screen_test.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::startup {
namespace {

using messages::RequestId;

// Page templates made in code: each page id gets its component and the buttons it needs.
class PageLoader final : public core::IResourceLoader {
 public:
  using Build = std::function<Ref<engine::SceneObject>(engine::Transform* parent)>;
  // Answers inside the call, so the page and its buttons exist when Load returns. An id without a
  // builder is still recorded, then answered with a null page and the flag set.
  void Load(const Request& request, Callback<void(core::PoolUnitResult)> onLoaded) override {
    loaded.push_back(request.id);
    auto found = pages.find(request.id);
    if (found == pages.end()) {
      if (onLoaded) onLoaded({nullptr, true});
      return;
    }
    Ref<engine::SceneObject> page = found->second(request.parent.Get());
    if (onLoaded) onLoaded({page, false});
  }
  std::map<int, Build> pages;
  // Each id asked for, in order, repeats and unknown ids included. Tests read it as the history of
  // pages, with the newest at the back.
  std::vector<int> loaded;
};

class Host final : public IStartupHost {
 public:
  int32_t LoginType() override { return loginType; }
  int32_t Publisher() override { return publisher; }
  void SdkLogin(int32_t type) override { sdkLogins.push_back(type); }
  void ConnectToLoginServer() override { ++connects; }
  // The sign-in variant with the SDK's accounts, its stored method kept here.
  bool IsEnableFirebaseLogin() override { return variant; }
  int32_t LoginMethod() override { return method; }
  void SetLoginMethod(int32_t value) override { method = value; }
  // At most one callback runs. With no stored method the host asks for the choice page through
  // onLoad; with a stored method, or without an onLoad, it calls onSelf.
  void TryLogin(Callback<void(int32_t)> onLoad, Callback<void()> onSelf) override {
    ++tries;
    if (method == LoginCoreUI::NoMethod && onLoad) return onLoad(LoginCoreUI::AccountChoicePage);
    if (onSelf) onSelf();
  }
  // Forgetting the method matters as much as the count: a later TryLogin then leads to the choice
  // page again instead of calling onSelf.
  void FirebaseLogout() override {
    ++logouts;
    method = LoginCoreUI::NoMethod;
  }
  int32_t loginType = LoginType_Self;
  int32_t publisher = 0;
  std::vector<int32_t> sdkLogins;
  int connects = 0;
  bool variant = false;
  int32_t method = LoginCoreUI::NoMethod;
  int tries = 0;
  int logouts = 0;
};

class LoginScreenTest : public vt::testing::ScreenTest {
 protected:
  LoginScreenTest() {
    // The user info and the agreement flag are static and outlive a test. An account left by an
    // earlier test would make the screen open on the server page instead of the start page.
    app::VTUserInfo::ResetForTests();
    LoginCoreUI::IsAgreeUserAgreement = false;
    core::VTServices::Instance()->Register<IStartupHost>(host);
    core::VTServices::Instance()->Register<core::IResourceLoader>(loader);
    // Two component types each serve more than one page: FastGameScript the start and choice
    // pages, ServerScript both server pages. Tests therefore tell such pages apart by the id in
    // the loader's history, not by the component's type.
    AddPage<FastGameScript>(LoginCoreUI::StartPage, {FastGameScript::StartKey});
    AddPage<ServerScript>(LoginCoreUI::SelfServerPage,
                          {ServerScript::EnterKey, ServerScript::ServerListKey});
    AddPage<FastGameScript>(LoginCoreUI::AccountChoicePage,
                            {FastGameScript::SdkLoginKey, FastGameScript::SelfLoginKey});
    AddPage<ServerScript>(LoginCoreUI::SdkServerPage, {ServerScript::EnterKey});
    AddPage<ServerListViewer>(LoginCoreUI::ServerListPage,
                              {ServerListViewer::BackKey, ServerListViewer::EnterKey});
  }
  ~LoginScreenTest() override {
    // Null registrations take this test's fakes out of the process-wide services.
    core::VTServices::Instance()->Register<IStartupHost>(nullptr);
    core::VTServices::Instance()->Register<core::IResourceLoader>(nullptr);
    app::VTUserInfo::ResetForTests();
  }

  template <class TPage>
  void AddPage(int id, const std::vector<int>& keys) {
    // Runs when the page is loaded, long after AddPage has returned, so the id and keys are
    // captured by value; the key list passed in is a temporary. Each build overwrites the page's
    // entries in buttons, so Press taps the newest copy of a page that was loaded twice.
    loader->pages[id] = [this, id, keys](engine::Transform* parent) {
      Ref<engine::SceneObject> page = Scene().CreateObject(std::to_string(id), parent);
      page->SetLayer(kUILayer);
      page->AddComponent<TPage>();
      vt::testing::ScreenBuilder builder(Scene(), *page, kUILayer);
      // Buttons stand 200 apart in a row: with two keys, the first is at x -300 and the second at
      // -100.
      float x = -300;
      for (int key : keys) {
        buttons[{id, key}] = builder.Button(100 + key, key, {x, -200});
        x += 200;
      }
      // The list page gets a grid with one template cell instead of a label. The cell carries the
      // row component, its own reference table and a background sprite, the parts the list test
      // later reads from each entry of the page's items.
      if (id == LoginCoreUI::ServerListPage) {
        Ref<engine::SceneObject> grid = builder.Node(ServerListViewer::ServerGrid);
        Ref<engine::SceneObject> cell = builder.Node(ServerListViewer::CellTemplate, grid.Get());
        cell->AddComponent<ServerListItem>();
        Ref<ui::VTRefData> cellTable = cell->AddComponent<ui::VTRefData>();
        cell->AddComponent<ui::UISprite>();
        // The row's radio, in the cell's own table.
        Ref<engine::SceneObject> radio = Scene().CreateObject("radio", &cell->GetTransform());
        radio->SetLayer(kUILayer);
        radio->AddComponent<ui::UISprite>();
        cellTable->AddItem(ServerListItem::StateSprite, radio);
      } else {
        builder.Label(1);
      }
      return page;
    };
  }

  // Supplies the fixed nodes of the screen and the host node for pages. No page button is among
  // them: those appear once the loader builds a page, so Press works after the screen has loaded
  // that page.
  Ref<LoginViewScript> Open() {
    return OpenScreen<LoginViewScript>(LoginCoreUI::kSceneId, [](vt::testing::ScreenBuilder& b) {
      for (int id : {1, 4}) b.Label(id);
      b.Node(LoginCoreUI::PageHost);
      for (int id : {2, 3, 20, 21, 23, 24, 60}) b.Node(id);
    });
  }

  void Press(int page, int key) {
    // Indexing adds a null entry for a page that was never built, which the next check reports
    // with its page and key. That check leaves Press alone; the calling test goes on.
    Ref<ui::VTUIEventTrigger> button = buttons[{page, key}];
    ASSERT_TRUE(button) << page << "/" << key;
    TapObject(button->Object());
    StepFrames(16);  // past the button's lock
  }

  // In these tests state 1 is a server that can be entered and state 0 a closed one. The
  // new-server field is left unset for other servers rather than set to false.
  static Ptr<messages::ServerResponse> Server(int id, std::string name, int8_t state,
                                              bool hasRole = false, bool isNew = false) {
    auto server = MakePtr<messages::ServerResponse>();
    server->SetServer_id(id);
    server->SetServer_name(std::move(name));
    server->SetState(state);
    server->SetRemote_host(std::string("127.0.0.1"));
    server->SetRemote_port(0);
    server->SetIsHasRole(hasRole);
    if (isNew) server->SetIsNewServer(true);
    return server;
  }

  // The initializers here run before the constructor body, which needs both fakes in order to
  // register them and add pages.
  Ptr<Host> host = MakePtr<Host>();
  Ptr<PageLoader> loader = MakePtr<PageLoader>();
  std::map<std::pair<int, int>, Ref<ui::VTUIEventTrigger>> buttons;
};

TEST_F(LoginScreenTest, AFirstStartFastStartsThenEntersTheRecommendedServer) {
  Ref<LoginViewScript> screen = Open();
  ASSERT_TRUE(screen);
  EXPECT_EQ(host->connects, 1);
  EXPECT_EQ(loader->loaded, std::vector<int>{LoginCoreUI::StartPage}) << "no remembered account";

  Press(LoginCoreUI::StartPage, FastGameScript::StartKey);
  auto login = ExpectRequest<messages::LoginRequest>(static_cast<int16_t>(RequestId::Login));
  ASSERT_TRUE(login);
  // Type 3 is the fast start, which needs no account; a remembered account signs in with type 0.
  EXPECT_EQ(login->ReqType(), 3);

  // The login server recommends a server: the server page shows it.
  screen->SetSResponse(Server(7, "Luoyang", 1));
  screen->OnLogined();
  Step();
  ASSERT_TRUE(RefCast<ServerScript>(screen->currentComp));
  Press(LoginCoreUI::SelfServerPage, ServerScript::EnterKey);
  auto choice = ExpectRequest<messages::ServerRequest>(static_cast<int16_t>(RequestId::Server));
  ASSERT_TRUE(choice);
  // The same request message serves two purposes: type 1 enters the server with the given id,
  // while type 0 asks for the server list.
  EXPECT_EQ(choice->ReqType(), 1);
  EXPECT_EQ(choice->Server_id(), 7);
}

TEST_F(LoginScreenTest, AClosedServerIsNotEntered) {
  Ref<LoginViewScript> screen = Open();
  screen->SetSResponse(Server(9, "Closed", 0));
  Step();
  // Drops whatever opening the screen and setting the server sent, so the final check sees the
  // requests of the two GotoGame calls alone.
  TakeRequests();
  // A refused entry is reported by the return value and sends nothing, both for a server in state
  // 0 and for no server at all.
  EXPECT_FALSE(screen->GotoGame(screen->SResponse()));
  EXPECT_FALSE(screen->GotoGame(nullptr));
  EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(LoginScreenTest, ARememberedAccountSignsInByItselfOnTheServerPage) {
  // The account must be stored before the screen opens, because opening decides the first page.
  // With it the start page is skipped and the login request goes out without a key press.
  app::VTUserInfo::SetUserName("liubei");
  app::VTUserInfo::SetPassword("peach-garden");
  Ref<LoginViewScript> screen = Open();
  EXPECT_EQ(loader->loaded, std::vector<int>{LoginCoreUI::SelfServerPage});
  auto login = ExpectRequest<messages::LoginRequest>(static_cast<int16_t>(RequestId::Login));
  ASSERT_TRUE(login);
  EXPECT_EQ(login->ReqType(), 0);
  EXPECT_EQ(login->UserName().Str(), "liubei");
  EXPECT_EQ(login->Password().Str(), "peach-garden");
}

TEST_F(LoginScreenTest, TheServerListOffersTabsAndGoesBackWithThePick) {
  Ref<LoginViewScript> screen = Open();
  screen->SetSResponse(Server(1, "Chang'an", 1));
  Step();
  Press(LoginCoreUI::SelfServerPage, ServerScript::ServerListKey);
  auto page = RefCast<ServerListViewer>(screen->currentComp);
  ASSERT_TRUE(page);
  auto asked = ExpectRequest<messages::ServerRequest>(static_cast<int16_t>(RequestId::Server));
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->ReqType(), 0);

  // The answer names Xuchang twice, as id 2 in the history and as id 3 in the open list. Four
  // entries thus give three names on the all-servers tab, and the closed Chengdu is still listed.
  auto list = MakePtr<messages::ServerListResponse>();
  auto history = List<Ptr<messages::ServerResponse>>::Make();
  history.Add(Server(2, "Xuchang", 1));
  auto open = List<Ptr<messages::ServerResponse>>::Make();
  for (const auto& server :
       {Server(3, "Xuchang", 1), Server(4, "Jianye", 1, false, true), Server(5, "Chengdu", 0)}) {
    open.Add(server);
  }
  list->SetHasLoginServerResponseList(history);
  list->SetNewServerResponseList(open);
  page->SetResponse(list);
  // Nobody has a character there: the all-servers tab, a name shown once.
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& s : page->Shown()) out.push_back(s->Server_name().Str());
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"Xuchang", "Jianye", "Chengdu"}));
  // This tab keeps the server marked as new, so Jianye is left alone at index 0 and can be picked
  // from there.
  page->OnSelectionList(ServerListViewer::RecommendedTab);
  EXPECT_EQ(names(), std::vector<std::string>{"Jianye"});

  // Picks Jianye, id 4. Back on the all-servers tab it is the second name, which is why cell 1 is
  // expected to stand out below even though it was picked at index 0.
  page->SelectServer(page->Shown()[0]);
  // The picked server's cell stands out, on every tab that shows it.
  page->OnSelectionList(ServerListViewer::AllTab);
  auto ground = [&](std::size_t cell) {
    return page->items.at(cell)->Object().GetComponent<ui::UISprite>()->spriteName();
  };
  // Only the picked server's radio is filled.
  auto radio = [&](std::size_t cell) {
    Ref<core::IVTRefData> table = page->items.at(cell)->RefData();
    return table->GetEngineElement<ui::UISprite>(ServerListItem::StateSprite)->spriteName();
  };
  for (std::size_t cell : {0u, 1u, 2u}) {
    const bool picked = cell == 1;
    EXPECT_EQ(ground(cell), picked ? ServerListItem::kPickedRow : ServerListItem::kRow) << cell;
    EXPECT_EQ(radio(cell), picked ? ServerListItem::kPickedMark : ServerListItem::kMark) << cell;
  }
  Press(LoginCoreUI::ServerListPage, ServerListViewer::BackKey);
  auto back = RefCast<ServerScript>(screen->currentComp);
  ASSERT_TRUE(back);
  // Going back carries the pick to the screen: id 4 has replaced id 1, which was set at the start.
  EXPECT_EQ(screen->SResponse()->Server_id(), 4);
}

TEST_F(LoginScreenTest, TheVariantOffersTheChoiceAndSignsInWithTheSdkAccount) {
  // Set before opening, since the screen asks for the variant when it chooses its first page. The
  // host's method is still NoMethod, so TryLogin answers with the choice page.
  host->variant = true;
  Ref<LoginViewScript> screen = Open();
  ASSERT_TRUE(screen);
  EXPECT_EQ(host->tries, 1) << "the variant signs in by the stored method";
  EXPECT_EQ(loader->loaded, std::vector<int>{LoginCoreUI::AccountChoicePage});

  Press(LoginCoreUI::AccountChoicePage, FastGameScript::SdkLoginKey);
  EXPECT_EQ(host->method, LoginCoreUI::SdkAccountMethod) << "chosen before the SDK signs in";
  EXPECT_EQ(host->sdkLogins, std::vector<int32_t>{LoginType_Sdk});
  // The SDK's account is signed in: the server answer shows the SDK's server page.
  screen->SetSResponse(Server(3, "Luoyang", 1));
  StepFrames(2);
  EXPECT_EQ(loader->loaded.back(), LoginCoreUI::SdkServerPage);
}

TEST_F(LoginScreenTest, TheVariantsOwnAccountRouteAndItsLogout) {
  host->variant = true;
  Ref<LoginViewScript> screen = Open();
  ASSERT_TRUE(screen);
  // Taken after opening, so that just the connection caused by the key is counted.
  const int connectsBefore = host->connects;
  Press(LoginCoreUI::AccountChoicePage, FastGameScript::SelfLoginKey);
  EXPECT_EQ(host->method, LoginCoreUI::OwnAccountMethod);
  EXPECT_EQ(host->connects, connectsBefore + 1) << "the own accounts sign in at the login server";
  EXPECT_EQ(loader->loaded.back(), LoginCoreUI::StartPage);
  screen->SetSResponse(Server(3, "Luoyang", 1));
  StepFrames(2);
  EXPECT_EQ(loader->loaded.back(), LoginCoreUI::SelfServerPage);

  // The logout key goes back to the choice.
  screen->_OnFunction(LoginCoreUI::FirebaseLogoutKey);
  StepFrames(2);
  EXPECT_EQ(host->logouts, 1);
  EXPECT_EQ(loader->loaded.back(), LoginCoreUI::AccountChoicePage);
}

TEST_F(LoginScreenTest, WithoutTheVariantTheLogoutKeyDoesNothing) {
  Ref<LoginViewScript> screen = Open();
  ASSERT_TRUE(screen);
  // The start page is already in the history, so the test compares the count before and after the
  // key. Zero tries also show that opening without the variant bypasses the host's TryLogin.
  const std::size_t loads = loader->loaded.size();
  screen->_OnFunction(LoginCoreUI::FirebaseLogoutKey);
  StepFrames(2);
  EXPECT_EQ(host->logouts, 0);
  EXPECT_EQ(loader->loaded.size(), loads);
  EXPECT_EQ(host->tries, 0);
}

TEST_F(LoginScreenTest, TheRilkStartPageSignsInWithTheTokenTheSdkLeftUntilItIsTooOld) {
  constexpr int32_t kRilkPublisher = 1005;
  SDKInfo::Instance()->mPublisher = kRilkPublisher;
  host->publisher = kRilkPublisher;
  host->loginType = LoginType_Sdk;
  AddPage<FastGameScript>(LoginCoreUI::RilkLoginPage, {FastGameScript::StartKey});
  // Where the SDK's sign-in keeps them: preferences and the protected store.
  struct Storage {
    explicit Storage(const std::filesystem::path& folder)
        : prefs(folder / "prefs.json"), credentials(folder / "secure") {
      core::EngineHost::AttachPreferences(&prefs);
      // Starts from the parts already attached and replaces the credential store alone.
      app::AppPlatformParts parts = app::AppPlatform::Parts();
      parts.credentials = &credentials;
      app::AppPlatform::Attach(parts);
    }
    ~Storage() {
      app::AppPlatform::Detach();
      core::EngineHost::AttachPreferences(nullptr);
    }
    engine::FilePreferences prefs;
    engine::EncryptedFileCredentialStore credentials;
  } storage(DataFolder());
  // Leaves the id and token in the stores. Any request this sends itself is dropped next, so the
  // login found after opening comes from the start page.
  VTGameSdkCallbackHandler::sendLoginRequest("open-5", "token-5", "");
  TakeRequests();

  ASSERT_TRUE(Open());
  StepFrames(2);
  // No key is pressed: the page refreshes the SDK sign-in and sends the saved id and token as user
  // name and password.
  EXPECT_EQ(host->sdkLogins, (std::vector<int32_t>{LoginType_RILK_Refresh}));
  Ptr<messages::LoginRequest> login =
      ExpectRequest<messages::LoginRequest>(static_cast<int16_t>(RequestId::Login));
  ASSERT_TRUE(login);
  EXPECT_EQ(login->UserName().Str(), "open-5");
  EXPECT_EQ(login->Password().Str(), "token-5");

  // Five whole days later the token is not offered again.
  core::VTUtility::Prefs::SetString(
      VTGameSdkCallbackHandler::kRilkTokenTime,
      std::to_string(DateTime::Now().AddSeconds(-5 * 24 * 3600 - 60).Ticks()));
  TakeRequests();
  // Both records are emptied so that the second opening is judged by itself.
  host->sdkLogins.clear();
  ASSERT_TRUE(Open());
  StepFrames(2);
  EXPECT_TRUE(host->sdkLogins.empty());
  EXPECT_TRUE(TakeRequests().empty());
  // This singleton outlives the fixture, and other tests expect no publisher.
  SDKInfo::Instance()->mPublisher = 0;
}

// The limit itself is not yet due: 24 hours against 1 day and 600 seconds against 600 are false,
// one second more than 600 is true. Half a second against zero limits is due, so elapsed time must
// not be rounded down to whole seconds first.
TEST(LoginAnnouncementTest, TheAnnouncementIsDueOnceItsTimeHasPassed) {
  constexpr int64_t kHour = DateTime::kTicksPerSecond * 3600;
  struct Case {
    int64_t elapsed;
    int32_t days, seconds;
    bool due;
  };
  const Case cases[] = {
      {23 * kHour, 1, 0, false},
      {25 * kHour, 1, 0, true},
      {24 * kHour, 1, 0, false},
      {600 * DateTime::kTicksPerSecond, 0, 600, false},
      {601 * DateTime::kTicksPerSecond, 0, 600, true},
      {DateTime::kTicksPerSecond / 2, 0, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoginCoreUI::AnnouncementDueAfter(c.elapsed, c.days, c.seconds), c.due)
        << c.elapsed << " ticks, limits " << c.days << " d " << c.seconds << " s";
  }
}

}  // namespace
}  // namespace vt::startup
