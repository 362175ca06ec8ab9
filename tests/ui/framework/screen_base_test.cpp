/*
 * Checks what a screen does over its life: opening, moving behind and in front of others, showing
 * hints, following goto commands, closing and waiting in the cache. The fixture registers
 * recording fakes for the guide, dialog, audio and hint services before a screen opens, and the
 * screen's reports to them are what many tests read. Tests either call the lifecycle methods a
 * screen manager would call or go through `OnBack` and the manager itself. Anything that waits,
 * such as a delayed report, a goto step or a close timeline, is driven by stepping frames, 60 to
 * the second.
 */
#include <gtest/gtest.h>

#include "core/services/vt_services.h"
#include "engine/render/camera.h"
#include "protocol/session/hints.h"
#include "screen_fixtures.h"
#include "ui/toolkit/controls/ui_close_button.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::ui::testing {
namespace {

// The guide, audio, dialog and hint services a screen reports to, as fakes that record.
class FakeGuide final : public IGuideService {
 public:
  // Anchors are held by function id as plain pointers that own nothing. A later anchor with the
  // same id takes the place of the earlier one.
  void Register(IGuide& anchor) override { anchors[anchor.GetFunctionId()] = &anchor; }
  void Unregister(IGuide& anchor) override { anchors.erase(anchor.GetFunctionId()); }
  // An unknown id gives a null reference, so a test can use the result directly as a yes or no.
  Ref<IGuide> FindFunction(int32_t functionId) override {
    auto found = anchors.find(functionId);
    return found == anchors.end() ? nullptr : Ref<IGuide>(found->second);
  }
  bool IsHasNextGuide() override { return pending; }
  void UpdateGuideCondition(int8_t type, int32_t value, int8_t, uint8_t, int32_t, bool,
                            bool) override {
    // Type and value are enough to tell the reports apart; the other arguments are dropped.
    conditions.emplace_back(type, value);
  }
  std::map<int, IGuide*> anchors;
  std::vector<std::pair<int, int>> conditions;
  // Set by a test to pretend that a guide step is waiting, which changes what a screen does on
  // coming to the front.
  bool pending = false;
};

class FakeDialogs final : public IDialogQueue {
 public:
  void SetPriority(int32_t priority) override { priorities.push_back(priority); }
  void AddHint(const std::string&, uint8_t, int32_t, bool, int8_t, int32_t) override {}
  void OpenGeneralSkillReview(const Ptr<protocol::TBase>&, int32_t, const std::string&) override {}
  // One entry per call, so the size also tells whether a later return to the front set the
  // priority again.
  std::vector<int> priorities;
};

class FakeAudio final : public IAudioCtrl {
 public:
  bool IsPlaying(int32_t audioId, int) override { return audioId == playing; }
  void Play(int32_t audioId, int type, bool loop, bool) override {
    played.emplace_back(audioId, type);
    // A looped track counts as playing from then on, since no end is simulated. This is what lets
    // a screen find its own music running and leave it alone. One-shot sounds do not change it.
    if (loop) playing = audioId;
  }
  std::vector<std::pair<int, int>> played;
  int playing = 0;
};

class FakePosition final : public IHintPosition {
 public:
  bool IsFree() const override { return free; }
  bool free = true;
};

// Models a single place on the screen where one hint can be shown at a time. `Active` takes the
// place and remembers who asked, and `EndAnimation` lets a test finish the hint by hand.
class FakeHints final : public IHintService {
 public:
  Ptr<data::UIHintItem> Parse(const Ptr<messages::UIHintResponse>& resp) override {
    auto item = MakePtr<data::UIHintItem>();
    item->SetMessage(resp->WarningContent().Str());
    return item;
  }
  Ptr<data::UIHintItem> Parse(std::string_view message, uint8_t, int32_t, bool waitfor, int8_t,
                              int32_t) override {
    auto item = MakePtr<data::UIHintItem>();
    item->SetMessage(std::string(message));
    item->SetWaitfor(waitfor);
    return item;
  }
  // The same position comes back whatever the arguments, so all hints in a test compete for one
  // place.
  Ptr<IHintPosition> Get(int32_t, int32_t, engine::Transform*) override { return position; }
  void Active(IHintParent& parent, const Ptr<IHintPosition>&,
              const Ptr<data::UIHintItem>& item) override {
    shown.push_back(item->Message().Str());
    position->free = false;
    playing = &parent;
  }
  void Reset(int32_t) override { ++resets; }
  void Unregister(int32_t) override {}
  void EndAnimation() {
    // The place has to be freed before the callback. The parent may show its next hint from inside
    // it, and `Active` then marks the place as taken; freeing it afterwards would leave it marked
    // free with a hint on show.
    position->free = true;
    if (playing != nullptr) playing->OnEndHintAnim();
  }
  Ptr<FakePosition> position = MakePtr<FakePosition>();
  std::vector<std::string> shown;
  IHintParent* playing = nullptr;
  int resets = 0;
};

class ScreenBaseTest : public vt::testing::ScreenTest {
 protected:
  ScreenBaseTest() {
    // The fakes already exist here, because members with initializers are built before the
    // constructor body runs.
    core::VTServices::Instance()->Register<IGuideService>(guide);
    core::VTServices::Instance()->Register<IDialogQueue>(dialogs);
    core::VTServices::Instance()->Register<IAudioCtrl>(audio);
    core::VTServices::Instance()->Register<IHintService>(hints);
  }
  // A timer view with its own UI camera on layer 9, as screen templates carry one.
  Ref<TimerView> OpenWithCamera(Ptr<data::ScenePrefabItem> row) {
    return OpenScreen<TimerView>(
        kTimerScene,
        [](vt::testing::ScreenBuilder& b) {
          BuildTimerView(b);
          Ref<engine::SceneObject> cam = b.Node(0);
          cam->AddComponent<engine::Camera>()->SetOrthographic(true);
          cam->AddComponent<UICamera>();
        },
        std::move(row));
  }
  Ptr<FakeGuide> guide = MakePtr<FakeGuide>();
  Ptr<FakeDialogs> dialogs = MakePtr<FakeDialogs>();
  Ptr<FakeAudio> audio = MakePtr<FakeAudio>();
  Ptr<FakeHints> hints = MakePtr<FakeHints>();
};

TEST_F(ScreenBaseTest, LayerOrderAndFocusGoToTheScreensCamera) {
  Ref<TimerView> view = OpenWithCamera(TimerRow());
  // The mask has the single bit of the layer, 1 << 9 = 512. The depth grows with the order: 32 at
  // order 0 and 40 at order 2, which is 4 for each place.
  view->SetLayer(9, 2);
  engine::Camera* camera = view->GetCam();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->Depth(), 40);
  EXPECT_EQ(camera->CullingMask(), 512u);
  view->SetLayer(9, 0);
  EXPECT_EQ(camera->Depth(), 32);
  view->_SetFocus(true);
  // Focus decides whether the camera passes events on: with it the mask is the screen's own layer,
  // without it the mask is empty and no layer receives any.
  EXPECT_EQ(view->GetUICam()->eventReceiverMask, 512u);
  view->_SetFocus(false);
  EXPECT_EQ(view->GetUICam()->eventReceiverMask, 0u);
}

TEST_F(ScreenBaseTest, ForegroundSetsDialogPriorityAndMusicUnlessAGuideStepIsPending) {
  auto row = TimerRow();
  row->SetPriority(70);
  List<int32_t> music = List<int32_t>::Make();
  music.Add(3005);
  row->SetAudioIds(music);
  Ref<TimerView> view = OpenWithCamera(row);
  // Opening alone brings the screen to the front, so priority and music are already recorded
  // before the test calls anything.
  EXPECT_EQ(dialogs->priorities, std::vector<int>{70});
  EXPECT_EQ(audio->played, (std::vector<std::pair<int, int>>{{3005, IAudioCtrl::kMusic}}));
  guide->pending = true;
  // Coming to the front again with a guide step pending leaves the dialog priority alone, so the
  // list stays at one entry.
  view->_OnForceground(false);
  EXPECT_EQ(dialogs->priorities.size(), 1u);
  EXPECT_EQ(audio->played.size(), 1u) << "the same music is not started again";
}

TEST_F(ScreenBaseTest, TheScreenShownConditionIsReportedAfterHalfASecondOnTop) {
  Ref<TimerView> view = OpenWithCamera(TimerRow());
  // 18 frames are 0.3 s, short of the half second. Being covered stops the wait: the 30 further
  // frames bring the total to 0.8 s, and still nothing is reported.
  StepFrames(18);
  view->_OnBackground(false, 1);  // covered before half a second: no report
  StepFrames(30);
  EXPECT_TRUE(guide->conditions.empty());
  view->_OnForceground(false);
  // 40 frames are about 0.67 s, enough for the half second to pass in one stretch on top, and they
  // yield one report.
  StepFrames(40);
  EXPECT_EQ(guide->conditions, (std::vector<std::pair<int, int>>{{6, kTimerScene}}));
}

// A window under another takes no input: its close buttons hide rather than stand beside the top
// window's, and come back when it is on top again, except one its screen had hidden itself.
TEST_F(ScreenBaseTest, CloseButtonsHideWhileAnotherScreenStandsOnTop) {
  Ref<engine::SceneObject> shown;
  Ref<engine::SceneObject> kept;
  Ref<TimerView> view = OpenScreen<TimerView>(
      kTimerScene,
      [&](vt::testing::ScreenBuilder& b) {
        BuildTimerView(b);
        shown = b.Node(910);
        shown->AddComponent<UICloseButton>();
        kept = b.Node(911);
        kept->AddComponent<UICloseButton>();
        // Hidden by the screen itself before anything covers it. Coming back to the front must not
        // switch this one on.
        kept->SetActive(false);
      },
      TimerRow());
  ASSERT_TRUE(shown && kept);
  view->_OnBackground(false, 1);
  EXPECT_FALSE(shown->ActiveSelf());
  // Covered a second time while its button is already hidden. The screen must not take that for a
  // button it had hidden itself, or the button would stay away after the return.
  view->_OnBackground(false, 2);
  view->_OnForceground(false);
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_FALSE(kept->ActiveSelf());
}

// A dialog shown inside the window is answered first: the window's close button hides while the
// dialog's shows, stays hidden with it under another screen and comes back when the dialog goes.
TEST_F(ScreenBaseTest, ADialogInsideTheWindowHidesTheWindowsCloseButtonWhileItShows) {
  Ref<engine::SceneObject> windowClose;
  Ref<engine::SceneObject> popup;
  Ref<engine::SceneObject> popupClose;
  Ref<TimerView> view = OpenScreen<TimerView>(
      kTimerScene,
      [&](vt::testing::ScreenBuilder& b) {
        BuildTimerView(b);
        windowClose = b.Node(910);
        windowClose->AddComponent<UICloseButton>();
        popup = b.Node(920);
        popup->SetActive(false);
        // The popup's button is a child of the popup, so it shows and hides with it while its own
        // active flag stays on. The test therefore asks for `ActiveInHierarchy` when the popup
        // opens.
        popupClose = b.Node(921, popup.Get());
        popupClose->AddComponent<UICloseButton>();
      },
      TimerRow());
  ASSERT_TRUE(windowClose && popup && popupClose);
  EXPECT_TRUE(windowClose->ActiveSelf());
  // No frame is stepped before the checks, so the window's button has to react to the popup's
  // activation at once.
  popup->SetActive(true);
  EXPECT_FALSE(windowClose->ActiveSelf());
  EXPECT_TRUE(popupClose->ActiveInHierarchy());
  view->_OnBackground(false, 1);
  EXPECT_FALSE(windowClose->ActiveSelf());
  EXPECT_FALSE(popupClose->ActiveSelf());
  view->_OnForceground(false);
  EXPECT_FALSE(windowClose->ActiveSelf()) << "the dialog is still open over the window";
  EXPECT_TRUE(popupClose->ActiveSelf());
  // With the screen on top again, closing the popup is enough to bring the window's button back;
  // no further lifecycle call is needed.
  popup->SetActive(false);
  EXPECT_TRUE(windowClose->ActiveSelf());
  // Under another screen with the dialog closed, the window's button goes and comes back alone.
  view->_OnBackground(false, 1);
  EXPECT_FALSE(windowClose->ActiveSelf());
  view->_OnForceground(false);
  EXPECT_TRUE(windowClose->ActiveSelf());
}

TEST_F(ScreenBaseTest, BackButtonsAreTaggedWithTheScreensGuideId) {
  auto row = MakePtr<data::ScenePrefabItem>();
  row->SetId(60229);
  Ref<TimerView> view = OpenScreen<TimerView>(
      60229,
      [](vt::testing::ScreenBuilder& b) {
        Ref<VTUIEventTrigger> right = b.Button(901, CloseKey, {500, 300});
        Ref<VTUIEventTrigger> left = b.Button(902, CloseKey, {-500, 300});
        auto* screen = b.Root().GetComponent<TimerView>().Get();
        // The buttons are assigned while the screen is being built, so that they are there when it
        // opens and tags them.
        screen->rightBackButton = right;
        screen->leftBackButton = left;
      },
      row);
  // The guide id is the screen id times 10000 plus 9999, here 602299999, which still fits a 32-bit
  // int. The right button gets it and is registered with the guide, while the left one is hidden.
  EXPECT_EQ(view->rightBackButton->Guid(), 60229 * 10000 + 9999);
  EXPECT_FALSE(view->leftBackButton->Object().ActiveSelf());
  EXPECT_TRUE(guide->FindFunction(60229 * 10000 + 9999));
}

TEST_F(ScreenBaseTest, OnBackRunsTheCloseCallbackAndLoadedCallbacksRunOnce) {
  Ref<TimerView> view = OpenScreen<TimerView>(kTimerScene, BuildTimerView, TimerRow());
  int loaded = 0;
  // The handler is used up by the first load event, so the second one finds nothing to run.
  view->_SetLoadedEvent(Unbound<void(Ref<IVTSceneViewer>)>([&](Ref<IVTSceneViewer>) { ++loaded; }));
  view->_OnLoadedScene();
  view->_OnLoadedScene();
  EXPECT_EQ(loaded, 1);
  bool closed = false;
  // The callback looks at the removal list from inside, which checks the order and not just the
  // outcome: the screen must already be removed when the callback runs.
  view->SetOnCloseCallback(Unbound<void()>([&] { closed = Screens().Removed().empty() == false; }));
  view->OnBack();
  EXPECT_TRUE(closed) << "without a close timeline the screen is removed at once, then told";
}

TEST_F(ScreenBaseTest, ACachedScreenKeepsItsPoolHostsAndDropsItsHints) {
  struct Host : engine::Component, IPoolHost {
    void PoolPush() override { ++pushes; }
    int pushes = 0;
  };
  auto row = TimerRow();
  // This setting makes `OnBack` put the screen in the cache instead of destroying it. Its pool
  // hosts then stay with it and get no push, since the screen will need them when it returns.
  row->SetCacheInMemory(1);
  Ref<TimerView> view = OpenScreen<TimerView>(kTimerScene, BuildTimerView, row);
  Ref<Host> host = view->Object().AddComponent<Host>();
  view->RegisterPoolHost(*host);
  view->RegisterPoolHost(*host);
  view->AddHint("queued", 0, 0, true, 2, 0);
  view->OnBack();
  EXPECT_TRUE(view) << "kept in the cache";
  EXPECT_TRUE(view->IsInCache());
  EXPECT_EQ(host->pushes, 0);
  EXPECT_TRUE(view->Hints().empty());
  EXPECT_EQ(hints->resets, 1);
}

// Screens share the interface camera. Two of one level, each a panel with a button on the same
// spot: the one taken back from the cache comes above the one opened while it waited there, in
// drawing and in what a click meets, and a screen opened after it comes above it again.
TEST_F(ScreenBaseTest, AScreenBackFromTheCacheComesAboveTheScreensOpenedMeanwhile) {
  auto build = [](vt::testing::ScreenBuilder& b) {
    b.Root().AddComponent<UIPanel>();
    // Both screens have their button on the same spot, so which one a click meets depends on the
    // stacking alone.
    b.Button(RefreshButton, RefreshKey, {0, 0});
    // A part hidden while the screen waits in the cache, shown after it came back.
    b.Node(TimerName)->AddComponent<UIPanel>();
  };
  auto rowOf = [](int sceneId) {
    auto row = TimerRow();
    row->SetId(sceneId);
    // The same level for each screen, so that the level cannot decide the order and the time of
    // coming to the front has to.
    row->SetLevel(20);
    row->SetCacheInMemory(1);
    return row;
  };
  auto partOf = [](TimerView& view, int id) {
    engine::Transform* part = view.Object().GetTransform().Find(std::to_string(id));
    // Looks a part up by its node name, which is the id as text, and gives null if the screen has
    // no such part.
    return part != nullptr ? Ref<engine::SceneObject>(&part->Object()) : nullptr;
  };
  auto panelsOf = [](TimerView& view) {
    // The `true` takes in inactive panels as well, so the part that is hidden for a while is
    // compared too.
    return view.Object().GetComponentsInChildren<UIPanel>(true);
  };
  Ref<TimerView> cached = OpenScreen<TimerView>(kTimerScene, build, rowOf(kTimerScene));
  Ref<engine::SceneObject> hidden = partOf(*cached, TimerName);
  ASSERT_TRUE(hidden);
  // Hidden before the screen goes into the cache, so that its panel is inactive while the screen
  // is put back on top.
  hidden->SetActive(false);
  Screens().Remove(kTimerScene, false, true);
  ASSERT_TRUE(cached->IsInCache());
  Ref<TimerView> opened = OpenScreen<TimerView>(kTimerScene + 1, build, rowOf(kTimerScene + 1));

  // As the screen manager takes a screen back from its cache.
  cached->_OnCachePopPre();
  cached->SetVisible(true);
  cached->Show();
  cached->_OnCachePop();
  Screens().Push(Ref<IVTSceneViewer>(static_cast<IVTSceneViewer*>(cached.Get())));
  // Switched on after the screen has its new place. Its panel must take that place too and not
  // fall back to the depth it had before the cache.
  hidden->SetActive(true);
  Step();
  // Checks each pair, because one panel left at an old depth would be drawn among those of the
  // other screen. A negative result puts the first panel below the second.
  for (const Ref<UIPanel>& low : panelsOf(*opened)) {
    for (const Ref<UIPanel>& high : panelsOf(*cached)) {
      EXPECT_LT(UIPanel::CompareFunc(low, high), 0) << high->Object().Name();
    }
  }
  EXPECT_EQ(vt::testing::TapThroughCamera(Player(), Camera(), *partOf(*cached, RefreshButton)), "");
  // The key must have reached the returned screen, and the one underneath must have received none.
  EXPECT_EQ(cached->keys, std::vector<int>{RefreshKey});
  EXPECT_TRUE(opened->keys.empty());

  Ref<TimerView> newer = OpenScreen<TimerView>(kTimerScene + 2, build, rowOf(kTimerScene + 2));
  for (const Ref<UIPanel>& low : panelsOf(*cached)) {
    for (const Ref<UIPanel>& high : panelsOf(*newer)) {
      EXPECT_LT(UIPanel::CompareFunc(low, high), 0) << high->Object().Name();
    }
  }
}

TEST_F(ScreenBaseTest, AClosedScreenGivesEachPoolHostBackOnce) {
  struct Host : engine::Component, IPoolHost {
    void PoolPush() override { ++*pushes; }
    // The counter lives in the test and not in the host, so it can still be read once the closed
    // screen has given the host back.
    int* pushes = nullptr;
  };
  int pushes = 0;
  Ref<TimerView> view = OpenScreen<TimerView>(kTimerScene, BuildTimerView, TimerRow());
  Ref<engine::SceneObject> other = Scene().CreateObject("host");
  Ref<Host> host = other->AddComponent<Host>();
  host->pushes = &pushes;
  view->RegisterPoolHost(*host);
  // Registered twice on purpose: the screen must not push the same host into its pool twice. This
  // screen is not cached, so closing it does give the host back.
  view->RegisterPoolHost(*host);
  view->OnBack();
  EXPECT_EQ(pushes, 1);
}

TEST_F(ScreenBaseTest, HintsShowOneAfterAnotherAtTheirPosition) {
  Ref<TimerView> view = OpenScreen<TimerView>(kTimerScene, BuildTimerView, TimerRow());
  view->AddHint("", 0, 0, false, 2, 0);
  EXPECT_TRUE(hints->shown.empty()) << "an empty message is not queued";
  view->AddHint("first", 0, 0, false, 2, 0);
  // The first hint holds the only place, so this one and the next wait in the queue. Each finished
  // animation then lets exactly one follow, in the order they were added.
  view->AddHint("second", 0, 0, true, 2, 0);
  view->AddHint("third", 0, 0, true, 2, 0);
  EXPECT_EQ(hints->shown, std::vector<std::string>{"first"});
  hints->EndAnimation();
  EXPECT_EQ(hints->shown, (std::vector<std::string>{"first", "second"}));
  hints->EndAnimation();
  EXPECT_EQ(hints->shown.back(), "third");
}

// Goto commands. -------------------------------------------------------------------------------

class GotoView : public TimerView {
 public:
  // Messages and extra events share one list, so a test can check the order between the two kinds.
  std::vector<std::string> steps;

 protected:
  void HandleGotoMsg(const std::string& msg) override { steps.push_back("msg:" + msg); }
  void HandleGotoExtraEvent(int extraId) override {
    steps.push_back("extra:" + std::to_string(extraId));
  }
};

Ptr<data::VTGotoCmdList> Commands(std::initializer_list<Ptr<data::VTGotoCmd>> items) {
  auto list = MakePtr<data::VTGotoCmdList>();
  List<Ptr<data::VTGotoCmd>> all = List<Ptr<data::VTGotoCmd>>::Make();
  for (const auto& item : items) all.Add(item);
  list->SetItems(all);
  return list;
}

Ptr<data::VTGotoCmd> Command(int sid, std::string msg, int delay = 0) {
  auto cmd = MakePtr<data::VTGotoCmd>();
  cmd->SetSid(sid);
  cmd->SetMsg(std::move(msg));
  // A delay is written only when there is one, so a plain command keeps whatever the data type has
  // by default. The delay is in milliseconds.
  if (delay != 0) cmd->SetDelay(delay);
  return cmd;
}

TEST_F(ScreenBaseTest, AGotoCommandWaitsAsItAsksAndThenPassesTheListOn) {
  Ref<GotoView> view = OpenScreen<GotoView>(kTimerScene, BuildTimerView, TimerRow());
  int finished = 0;
  auto onFinish = Unbound<void()>([&] { ++finished; });

  // With the third argument true the command runs inside the call, so no frame is stepped before
  // the checks.
  view->Goto(Commands({Command(kTimerScene, "now")}), 0, true, onFinish);
  EXPECT_EQ(view->steps, std::vector<std::string>{"msg:now"});
  EXPECT_EQ(finished, 1) << "the last command runs the finish action";

  view->Goto(Commands({Command(kTimerScene, "framed")}), 0, false, onFinish);
  // With `false` the command waits three frames: after two nothing has happened, after four it has
  // run.
  StepFrames(2);
  EXPECT_EQ(view->steps.size(), 1u);
  StepFrames(2);
  EXPECT_EQ(view->steps.back(), "msg:framed");

  // 1500 ms are 90 frames, so after 60 nothing has run. The 36 after that reach frame 96, which
  // leaves room for the delay and the three-frame wait of the next command.
  view->Goto(Commands({Command(kTimerScene, "late", 1500), Command(kTimerScene, "next")}), 0, false,
             onFinish);
  StepFrames(60);  // one second of game time
  EXPECT_EQ(view->steps.back(), "msg:framed");
  StepFrames(36);
  // The screen manager handed the next command back, which waited its three frames.
  EXPECT_EQ(view->steps,
            (std::vector<std::string>{"msg:now", "msg:framed", "msg:late", "msg:next"}));
  // The finish action runs once per list and not per command: four commands in three lists give 3.
  EXPECT_EQ(finished, 3);
}

TEST_F(ScreenBaseTest, AGotoMessageRunsBeforeItsButtonIsPressedAndTheRequestIsSent) {
  Ref<GotoView> view = OpenScreen<GotoView>(kTimerScene, BuildTimerView, TimerRow());
  Ref<core::IVTRefData> table = view->RefData();
  // A goto command names a function and not a button. This ties function 4401 to the refresh
  // button, so that the command finds something to press.
  VTRefDataExtension::SetButtonFunction(*table, RefreshButton, 4401);
  auto cmd = Command(kTimerScene, "tab");
  cmd->SetFunctionId(4401);
  cmd->SetExtraId(3);
  view->Goto(Commands({cmd}), 0, true, nullptr);
  EXPECT_EQ(view->steps, (std::vector<std::string>{"msg:tab", "extra:3"}));
  EXPECT_EQ(view->keys, std::vector<int>{RefreshKey}) << "the button was pressed";
  EXPECT_TRUE(ExpectRequest<messages::CDTimeRequest>(kCooldownRequest));
}

TEST_F(ScreenBaseTest, AGotoFunctionWaitsForItsButtonToAppear) {
  Ref<GotoView> view = OpenScreen<GotoView>(kTimerScene, BuildTimerView, TimerRow());
  auto cmd = Command(kTimerScene, "m");
  cmd->SetFunctionId(5501);
  view->Goto(Commands({cmd}), 0, true, nullptr);
  // With no button for the function yet, the command keeps waiting and does not give up within
  // these 40 frames.
  StepFrames(40);
  EXPECT_TRUE(view->keys.empty());
  VTRefDataExtension::SetButtonFunction(*view->RefData(), RefreshButton, 5501);
  // The button is looked for repeatedly, so it is found and pressed within 32 frames, a little
  // over half a second, without a second call to `Goto`.
  StepFrames(32);
  EXPECT_EQ(view->keys, std::vector<int>{RefreshKey});
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

TEST_F(ScreenBaseTest, AScreenIsRemovedOnlyWhenItsCloseTimelineEnds) {
  Ref<TimerView> view = OpenScreen<TimerView>(
      kTimerScene,
      [](vt::testing::ScreenBuilder& b) {
        BuildTimerView(b);
        Ref<nTweenGroup> close = b.Root().AddComponent<nTweenGroup>();
        nTweener fade;
        fade.target = Ref<engine::SceneObject>(&b.Root());
        fade.nStyle = nTweenStyle::Alpha;
        // Half a second is 30 frames, so the 40 stepped below carry the timeline past its end.
        fade.tweener.duration = 0.5f;
        close->tweens.push_back(fade);
        // This assignment is what makes `OnBack` wait: with a close timeline set, the screen stays
        // until the fade is over, whereas a screen without one is removed within the call.
        b.Root().GetComponent<TimerView>()->closeAnim = close;
      },
      TimerRow());
  bool told = false;
  view->SetOnCloseCallback(Unbound<void()>([&] { told = true; }));
  view->OnBack();
  EXPECT_TRUE(told) << "the opener hears of the close at once";
  EXPECT_TRUE(Screens().Removed().empty());
  StepFrames(40);
  EXPECT_EQ(Screens().Removed(), std::vector<int>{kTimerScene});
}

}  // namespace
}  // namespace vt::ui::testing
