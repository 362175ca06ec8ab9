#include <gtest/gtest.h>

#include "app/startup/vt_main.h"
#include "core/lifecycle/vt_game_life_cycle.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"

// The client started as a player starts it, against the scripted peer on loopback.
namespace vt::main {
namespace {

enum DialogElement { QuestionText = 1, ConfirmButton = 10 };

TEST(FirstStartJourney, TheClientStartsAndShowsItsFirstScreen) {
  testing::Journey journey;
  journey.Start();
  EXPECT_EQ(core::VTGameLifeCycle::Instance()->LifeCycle(), core::GameLifeCycle::Ready);
  ASSERT_TRUE(journey.UICamera());

  // The first screen a player meets: a question over the start-up scene, which the player
  // answers with a tap.
  bool answered = false;
  bool confirmed = false;
  resources::DialogMgr::Instance()->OpenDialog("Accept the terms of service?",
                                               Callback<void(bool)>::FromFunction({},
                                                                                  [&](bool yes) {
                                                                                    answered = true;
                                                                                    confirmed = yes;
                                                                                  }),
                                               false);
  ASSERT_TRUE(journey.WaitUntilScreen(resources::DialogMgr::kDialogHostScene));
  journey.ExpectText(QuestionText, "Accept the terms of service?");
  journey.Tap(ConfirmButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return answered; }));
  EXPECT_TRUE(confirmed);
}

}  // namespace
}  // namespace vt::main
