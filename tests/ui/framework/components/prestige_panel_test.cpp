// The prestige bar against a stand-in for the prestige store: what a state shows, and the
// level-ups a tap, a held press and a full level-up ask for.
#include <gtest/gtest.h>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "component_fixture.h"
#include "protocol/session/prestige.h"
#include "state/player_prestige_manager.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/widgets/player_prestige_panel.h"
#include "ui/toolkit/controls/ui_progress_bar.h"

namespace vt::ui::testing {
namespace {

using Panel = PlayerPrestigePanel;
using Store = state::PlayerPrestigeManager;

class PrestigePanelTest : public ComponentTest {
 protected:
  struct Listener : Trackable {
    std::vector<int32_t> keys;
    int stateQueries = 0;
    Ptr<app::OutEventParam> OnLevelUp(const Ptr<app::InputEventParam>& p) {
      keys.push_back(p->GetParam<int32_t>(0));
      return nullptr;
    }
    Ptr<app::OutEventParam> OnState(const Ptr<app::InputEventParam>&) {
      ++stateQueries;
      return nullptr;
    }
  };

  void SetUp() override {
    // The panel takes its press timing from texts: a long press lasts at most 1.0 second and
    // repeats every 0.2. They are in place before the panel is created.
    SetText(Panel::kLongPressMaxText, "1.0");
    SetText(Panel::kLongPressIntervalText, "0.2");
    SetText(Panel::kPointsText, "{0}/{1}");
    auto events = app::GameEventManager::Instance();
    // The listener is registered before the panel exists, because the panel queries the state when
    // it starts and that event would go unheard.
    events->Register(app::GameEventConst::PLAYER_PRESTIGE_REQUEST_UP,
                     Bind(&listener, &Listener::OnLevelUp));
    events->Register(app::GameEventConst::PLAYER_PRESTIGE_INFO,
                     Bind(&listener, &Listener::OnState));
    OpenScreen<HostView>(kHostScene, nullptr);
    Ref<engine::SceneObject> node =
        Scene().CreateObject("prestige", &TopScreen()->Object().GetTransform());
    vt::testing::ScreenBuilder b(Scene(), *node, kUILayer);
    for (int id : {Panel::LevelLabel, Panel::ValueLabel, Panel::PointsLabel}) b.Label(id);
    b.Node(Panel::PointsSlider)->AddComponent<UIProgressBar>();
    b.Button(Panel::LevelUpButton, 0, {0, 0});
    // The labels, bar and button are built first, so the panel finds its parts when it is added;
    // the step lets it start.
    panel = node->AddComponent<Panel>();
    Step();
  }
  // A negative need leaves its key out of the entries. The shown value is level * 10, so level 4
  // reads 40.
  void State(int32_t level, int32_t points, int32_t needed) {
    Store::Entries entries{{Store::kPointsKey, points}, {Store::kShownValueKey, level * 10}};
    if (needed >= 0) entries.Set(Store::kPointsNeededKey, needed);
    app::GameEventManager::Instance()->Dispatch(
        Store::kStateEvent, app::MakeInput(entries, level, Store::Entries::Make()));
  }
  std::vector<bool> FullLevelUpsSent() {
    std::vector<bool> sent;
    for (const auto& rw : TakeRequests()) {
      if (auto r = PtrCast<messages::VTQ_PlayerPrestigeRequest>(rw->request)) {
        sent.push_back(r->IsFull());
      }
    }
    return sent;
  }
  VTUITriggerState LevelUpLook() {
    return panel->RefData()->GetEngineElement<VTUIEventTrigger>(Panel::LevelUpButton)->State();
  }
  float Bar() {
    return panel->RefData()->GetEngineElement<UIProgressBar>(Panel::PointsSlider)->value();
  }

  Listener listener;
  Ref<Panel> panel;
};

TEST_F(PrestigePanelTest, AStateFillsTheBarAndATapAsksForOneLevelUp) {
  EXPECT_EQ(listener.stateQueries, 1) << "the bar asks for the state when it starts";
  EXPECT_FLOAT_EQ(panel->LongPressingMaxTime(), 1.0f);
  State(4, 1500, 800);
  EXPECT_EQ(LabelText(*panel->RefData(), Panel::LevelLabel), "4");
  EXPECT_EQ(LabelText(*panel->RefData(), Panel::ValueLabel), "40");
  EXPECT_EQ(LabelText(*panel->RefData(), Panel::PointsLabel), "1500/800");
  // The bar may take some frames to reach its value, so it is read after 40. 1500 / 800 is 1.875,
  // which is held to 1.
  StepFrames(40);
  EXPECT_FLOAT_EQ(Bar(), 1.0f) << "points above the need show a full bar";
  EXPECT_EQ(LevelUpLook(), VTUITriggerState::Normal) << "enough points: the level-up is lit";
  State(4, 5, -1);  // no need given: full, nothing divided by 0
  StepFrames(40);
  EXPECT_FLOAT_EQ(Bar(), 1.0f);
  EXPECT_EQ(LevelUpLook(), VTUITriggerState::Normal) << "a level without a need is affordable";
  State(4, 100, 1200);
  EXPECT_EQ(LevelUpLook(), VTUITriggerState::GrayButEnable)
      << "short of points the button greys, yet a tap still reaches the store for the tip";

  // Five frames of holding are short of a long press, so this counts as a tap; the 30 frames after
  // the release would reveal a stray repeat.
  panel->OnLevelUpPress();
  StepFrames(5);
  panel->OnFunctionRelease();
  StepFrames(30);
  EXPECT_EQ(listener.keys, (std::vector<int32_t>{Panel::LevelUpKey}));
  panel->_OnFunction(Panel::OpenTipKey);
  EXPECT_EQ(listener.keys.back(), Panel::OpenTipKey);
}

TEST_F(PrestigePanelTest, AHeldPressRepeatsWhileEachAnswerBringsALevelThenSendsOneFullLevelUp) {
  State(1, 3000, 800);
  // Clears the requests sent so far, so the full level-ups found later come from this hold.
  TakeRequests();
  panel->OnLevelUpPress();
  StepFrames(20);  // past the long-press time: the first repeat follows at once
  ASSERT_TRUE(panel->IsLongPress());
  ASSERT_EQ(listener.keys.size(), 1u);
  State(2, 2200, 800);  // the answer brought a new level: repeats go on
  // At 60 frames a second 13 frames are about 0.22 seconds, just over the 0.2 interval, so one
  // more repeat fits.
  StepFrames(13);
  EXPECT_EQ(listener.keys.size(), 2u);
  // This answer brings no new level: the repeats pause.
  State(2, 2200, 800);
  StepFrames(12);
  EXPECT_EQ(listener.keys.size(), 2u);
  EXPECT_TRUE(FullLevelUpsSent().empty());
  // A new level resumes them until the whole hold reaches its end: one full level-up.
  State(3, 1400, 800);
  // The hold has lasted 20 + 13 + 12 = 45 frames, 0.75 seconds; 60 more carry it past the 1.0
  // second limit, where it ends with one full level-up.
  StepFrames(60);
  EXPECT_EQ(FullLevelUpsSent(), (std::vector<bool>{true}));
  EXPECT_FALSE(panel->IsLongPress());
  // The number of repeats in those 60 frames is not fixed here, so the later checks count from
  // this point.
  const std::size_t before = listener.keys.size();
  // The first state after the full level-up sends one LevelUpKey; the second sends none.
  State(9, 100, 800);  // too few points left: the check follows once
  State(9, 100, 800);
  EXPECT_EQ(listener.keys.size(), before + 1);
  EXPECT_EQ(listener.keys.back(), Panel::LevelUpKey);
}

}  // namespace
}  // namespace vt::ui::testing
