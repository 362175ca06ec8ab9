/*
 * Presses the back key over screens whose configuration rows carry different back-key states, and
 * counts what reaches the screen and what reaches a scripted SDK.
 */
#include <gtest/gtest.h>

#include "protocol/config/screen_config.h"
#include "protocol/session/push_and_cooldown.h"
#include "startup/lifecycle/game_mgr.h"
#include "startup/startup_services.h"
#include "startup_test.h"
#include "support/screen_test.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::startup {
namespace {

// A screen that counts what the back key asks of it.
class BackProbe : public ui::VTSceneViewer<messages::CDTimeResponse> {
 public:
  void OnBack() override { ++backs; }
  void _OnProcessBackKey() override { ++ownHooks; }
  int backs = 0;
  int ownHooks = 0;
};

class BackKeyTest : public vt::testing::ScreenTest {
 protected:
  BackKeyTest() {
    VTGameSdkPlugin::SetEntry(sdk);
    game = Scene().CreateObject("Game")->AddComponent<GameMgr>();
  }
  ~BackKeyTest() override { VTGameSdkPlugin::Reset(); }

  // Each state gets a row and id of its own, such as 61004 for 4 and 60999 for -1, so no case
  // shares another's row.
  Ref<BackProbe> Open(int8_t state) {
    auto row = MakePtr<data::ScenePrefabItem>();
    row->SetId(61000 + state);
    row->SetBackKeyState(state);
    return OpenScreen<BackProbe>(61000 + state, nullptr, row);
  }

  std::shared_ptr<testing::ScriptedSdk> sdk = std::make_shared<testing::ScriptedSdk>();
  Ref<GameMgr> game;
};

TEST_F(BackKeyTest, TheTopScreensRowDecidesWhatTheBackKeyDoes) {
  struct Case {
    int8_t state;
    int backs;
    int ownHooks;
    bool exitAsked;
  };
  // States 0 and 1 go to OnBack, 2 swallows the key, 4 runs the screen's own hook, and both 3 and
  // -1 ask to exit.
  for (Case c : {Case{0, 1, 0, false}, Case{1, 1, 0, false}, Case{2, 0, 0, false},
                 Case{4, 0, 1, false}, Case{3, 0, 0, true}, Case{-1, 0, 0, true}}) {
    Ref<BackProbe> screen = Open(c.state);
    // With this set, a request to exit shows up as an exitSdk call, which can be counted.
    SDKInfo::Instance()->mUseSdkExitUI = true;
    sdk->calls.clear();
    game->ProcessBackKey();
    EXPECT_EQ(screen->backs, c.backs) << int(c.state);
    EXPECT_EQ(screen->ownHooks, c.ownHooks) << int(c.state);
    EXPECT_EQ(sdk->Of("exitSdk").size(), c.exitAsked ? 1u : 0u) << int(c.state);
  }
}

}  // namespace
}  // namespace vt::startup
