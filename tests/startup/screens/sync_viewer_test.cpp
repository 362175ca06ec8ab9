/*
 * Drives the start-up progress screen, the preparation of an animated background and a
 * self-closing screen by stepping frames of known length. Progress has two stages: each report
 * sets a target that the shown value climbs to in steps, and the bar control then glides after the
 * shown value. That is why the tests read both numbers and count frames between the checks.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"
#include "startup/screens/login_background.h"
#include "startup/screens/login_core_ui.h"
#include "startup/screens/self_closing_trial_screen.h"
#include "startup/screens/sync_viewer.h"
#include "startup_screen_test.h"
#include "ui/toolkit/controls/ui_progress_bar.h"

namespace vt::startup {
namespace {

class SyncViewerTest : public testing::StartupScreenTest {
 protected:
  Ref<SyncViewer> Open() {
    Ref<SyncViewer> screen = OpenScreen<SyncViewer>(SyncViewer::kSceneId, [this](auto& b) {
      for (int id : {1, 2, 4}) b.Label(id);
      // The template keyword is needed because b is an auto parameter, so its type is unknown
      // until the lambda is instantiated.
      bar = b.Node(SyncViewer::ProgressBar)->template AddComponent<ui::UIProgressBar>();
    });
    return screen;
  }
  // -1 lies outside the bar's range, so a missing bar fails the comparisons below instead of
  // crashing.
  float Bar() { return bar ? bar->value() : -1; }
  // Frames of 0.05 seconds, one bar step each.
  void Ticks(int n) { StepFrames(n, SyncViewer::kBarTickSeconds); }

  Ref<ui::UIProgressBar> bar;
};

TEST_F(SyncViewerTest, EveryNewStepStartsTheBarFromTheLeftAndItNeverPassesItsTarget) {
  Ref<SyncViewer> screen = Open();
  screen->OnProgress(0.9f, "Checking resources", 1, "");
  // At a tenth per tick, the pace seen further down, 0.9 takes nine ticks; the other three show
  // that the value stops at its target.
  Ticks(12);
  EXPECT_FLOAT_EQ(screen->ShownProgress(), 0.9f);
  EXPECT_EQ(TextOf(SyncViewer::StatusLabel), "Checking resources");

  screen->OnProgress(0.2f, "Downloading", 2, "1.50MB/S");
  // The step number went from 1 to 2, so the shown value restarts at zero: 0.1 after one tick, 0.2
  // after two, although 0.9 was on show before.
  Ticks(1);
  EXPECT_FLOAT_EQ(screen->ShownProgress(), 0.1f);
  Ticks(1);
  EXPECT_FLOAT_EQ(screen->ShownProgress(), 0.2f);
  // Three ticks are 0.15 seconds, still inside the bar's move of 0.25; three more make 0.3, and
  // the bar has arrived.
  Ticks(3);
  EXPECT_GT(Bar(), 0.2f) << "the bar is still on its way back from the step before";
  Ticks(3);  // past the bar's quarter-second move
  EXPECT_FLOAT_EQ(Bar(), 0.2f);
  EXPECT_EQ(TextOf(SyncViewer::StatusLabel), "Downloading 1.50MB/S");
}

TEST_F(SyncViewerTest, PreloadingWithNoPendingBundlesFillsTheBarAtOnce) {
  Ref<SyncViewer> screen = Open();
  screen->OnPreload();
  StepFrames(3);
  EXPECT_FLOAT_EQ(screen->TargetProgress(), 1.0f) << "no bundle is pending";
}

TEST_F(SyncViewerTest, AnAnimatedBackgroundCapsItsParticlesAndHidesWhatCannotDraw) {
  Ref<engine::SceneObject> background = Scene().CreateObject("background");
  Ref<engine::SceneObject> effect = Scene().CreateObject("effect", &background->GetTransform());
  Ref<engine::ParticleSystem> particles = effect->AddComponent<engine::ParticleSystem>();
  Ref<engine::ParticleSystemRenderer> renderer =
      effect->AddComponent<engine::ParticleSystemRenderer>();
  effect->AddComponent<Arrows>()->numbers = 30;
  // Taking the material away gives the second call below a reason to switch the renderer off; the
  // first call, with false, only caps the particles.
  renderer->SetSharedMaterial(nullptr);

  PrepareAnimatedBackground(*background, false);
  EXPECT_EQ(particles->Main().maxParticles, 30);
  EXPECT_TRUE(renderer->Enabled()) << "the login screen leaves renderers alone";
  PrepareAnimatedBackground(*background, true);
  EXPECT_FALSE(renderer->Enabled()) << "a renderer without material draws nothing";
}

TEST_F(SyncViewerTest, TheTrialScreenClosesItselfHalfASecondAfterItStarts) {
  Ref<SelfClosingTrialScreen> screen = OpenScreen<SelfClosingTrialScreen>(1, [](auto&) {});
  ASSERT_TRUE(screen);
  // 8 frames of 0.05 are 0.4 seconds, just short of the half second; 4 more make 0.6, just past
  // it.
  StepFrames(8, 0.05);
  EXPECT_TRUE(screen);
  StepFrames(4, 0.05);
  EXPECT_FALSE(screen);
}

}  // namespace
}  // namespace vt::startup
