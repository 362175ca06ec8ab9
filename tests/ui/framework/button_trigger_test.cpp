/*
 * Drives the buttons of an opened screen with taps and direct calls, and checks what comes out:
 * sounds played, delegates run, label looks, positions, badge text and measured sizes. The fixture
 * puts a recording audio service in place before a test opens its screen, and finds a button by
 * element id in the table of the top screen, so a test opens the screen first. Many tests then set
 * the button's key to 0 or hang new parts beneath it, so that one route through the trigger is
 * seen alone. Frames are stepped where a lock, a layout or a tween needs time to finish.
 */
#include <gtest/gtest.h>

#include "core/services/vt_services.h"
#include "screen_fixtures.h"
#include "ui/framework/buttons/vt_new_tag_view.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::ui::testing {
namespace {

// Keeps each sound as a pair of id and type, in the order played. It reports that nothing is
// playing, so code that asks first is never told a sound is still running.
class CountingAudio final : public IAudioCtrl {
 public:
  bool IsPlaying(int32_t, int) override { return false; }
  void Play(int32_t audioId, int type, bool, bool) override { sounds.emplace_back(audioId, type); }
  std::vector<std::pair<int, int>> sounds;
};

class ButtonTriggerTest : public vt::testing::ScreenTest {
 protected:
  // The audio member has its initializer in the class, so it already exists when this body
  // registers it.
  ButtonTriggerTest() { core::VTServices::Instance()->Register<IAudioCtrl>(audio); }
  Ref<TimerView> Open() { return OpenScreen<TimerView>(kTimerScene, BuildTimerView, TimerRow()); }
  // The lookup is made afresh on each call and in the top screen, so the result depends on which
  // screen is open at that moment.
  Ref<VTUIEventTrigger> Button(int id) {
    return TopScreen()->RefData()->GetEngineElement<VTUIEventTrigger>(id);
  }
  Ptr<CountingAudio> audio = MakePtr<CountingAudio>();
};

TEST_F(ButtonTriggerTest, ATapPlaysTheClickOnceAndAButtonWithoutEntriesStaysSilent) {
  Ref<TimerView> view = Open();
  Tap(RefreshButton);
  EXPECT_EQ(audio->sounds, (std::vector<std::pair<int, int>>{{5001, IAudioCtrl::kSound}}));
  // With no key and no entries the button has nothing left to do on a tap, which must also leave
  // it silent.
  Button(RefreshButton)->key = 0;
  // Frames pass between the taps so that the second is not merely swallowed by the lock that
  // follows a press. Its silence then comes from the cleared key.
  StepFrames(16);
  Tap(RefreshButton);
  EXPECT_EQ(audio->sounds.size(), 1u);
  // The one key is from the first tap; the second added neither a sound nor a key.
  EXPECT_EQ(view->keys.size(), 1u);
}

TEST_F(ButtonTriggerTest, EntriesHandTheirArgumentAndStatesGateTheButton) {
  Ref<TimerView> view = Open();
  Ref<VTUIEventTrigger> button = Button(RefreshButton);
  // Without its key the button can act only through the entry added below.
  button->key = 0;
  std::vector<int> got;
  VTUIEventTrigger::EventTrigger entry;
  entry.type = VTUIEventTrigger::EventType::OnClick;
  entry.arg = 7;
  // A delegate to a named method that takes the key event, as templates bind them.
  struct Sink : engine::Component {
    void Take(const engine::Value& v) { got->push_back(static_cast<int>(v.AsInt())); }
    // Points at a local of the test body, while the sink itself hangs on the button. It may be
    // called only as long as that body runs.
    std::vector<int>* got = nullptr;
  };
  // The delegate names its method by the string "Take", so the method has to be described to the
  // registry before the delegate can find it.
  Scene().Registry().Register<Sink>(
      [](engine::ComponentDescriber<Sink>& d) { d.Method("Take", &Sink::Take); });
  Ref<Sink> sink = button->Object().AddComponent<Sink>();
  sink->got = &got;
  // The delegate must survive its first run: the tap after the state returns to Normal expects a
  // second call.
  EventDelegate::Add(entry.delegates, MakePtr<EventDelegate>(Ref<engine::Component>(sink), "Take"),
                     false);
  // push_back copies the entry, so its type, argument and delegates are filled in before this
  // line.
  button->triggers.push_back(entry);
  Tap(RefreshButton);
  EXPECT_EQ(audio->sounds.size(), 1u) << "a press the button has no entry for is not heard";
  EXPECT_EQ(got, std::vector<int>{7});

  // The frames stepped after this let the lock of the earlier tap run out, so the refused tap
  // below is refused by the state alone.
  button->SetState(VTUITriggerState::ShowButDisable);
  StepFrames(20);
  Tap(RefreshButton);
  EXPECT_EQ(got.size(), 1u) << "disabled stays disabled after the lock";
  button->SetState(VTUITriggerState::Normal);
  // The test steps no frames of its own after the refused tap, yet this one counts: a tap refused
  // by the state does not hold up the next.
  Tap(RefreshButton);
  EXPECT_EQ(got.size(), 2u);
  button->SetState(VTUITriggerState::Hide);
  EXPECT_FALSE(button->Object().ActiveSelf());
}

TEST_F(ButtonTriggerTest, GreyingRemembersAndRestoresTheLabelsLook) {
  Open();
  Ref<VTUIEventTrigger> button = Button(RefreshButton);
  // The label is added after the screen has opened, so greying has to reach words that were not
  // there at the start.
  Ref<engine::SceneObject> text = Scene().CreateObject("text", &button->GetTransform());
  Ref<UILabel> label = text->AddComponent<UILabel>();
  label->SetColor({0.9f, 0.2f, 0.1f, 1});
  label->SetEffectStyle(UILabel::Effect::Shadow);
  button->SetGray(true);
  // Dark words keep their own effect: a dark outline round them smeared them into a blot.
  EXPECT_EQ(label->effectStyle(), UILabel::Effect::Shadow);
  // The grey is the weighted lightness of the colour: 0.299 * 0.9 + 0.587 * 0.2 + 0.114 * 0.1 =
  // 0.398. A plain average would give 0.4 and fall outside the tolerance.
  EXPECT_NEAR(label->color().r, 0.398f, 1e-3);
  EXPECT_EQ(label->color().r, label->color().b);
  button->SetGray(false);
  // Compared exactly, because the old colour has to be remembered. It cannot be worked back from
  // the grey, as many colours share the lightness 0.398.
  EXPECT_EQ(label->color(), glm::vec4(0.9f, 0.2f, 0.1f, 1));
  EXPECT_EQ(label->effectStyle(), UILabel::Effect::Shadow);
}

// The words of a disabled button keep their lightness, as its picture does when it greys: light
// words stay light on the darkened lacquer (a fixed mid grey read faintly there).
TEST_F(ButtonTriggerTest, GreyedWordsKeepTheirLightnessAndAScreensOwnGreyWins) {
  Open();
  Ref<VTUIEventTrigger> button = Button(RefreshButton);
  Ref<UILabel> label =
      Scene().CreateObject("text", &button->GetTransform())->AddComponent<UILabel>();
  label->SetColor({0.97f, 0.95f, 0.86f, 1});
  button->SetGray(true);
  // The same weights give 0.299 * 0.97 + 0.587 * 0.95 + 0.114 * 0.86, about 0.946, so these words
  // stay light where the red ones of the test before came out dark.
  EXPECT_GT(label->color().g, 0.9f);
  EXPECT_EQ(label->color().r, label->color().b);
  EXPECT_EQ(label->effectStyle(), UILabel::Effect::Outline) << "light words keep a dark rim";
  button->SetGray(false);
  // The outline came with the grey and has to go with it, since the label had no effect before.
  EXPECT_EQ(label->effectStyle(), UILabel::Effect::None);
  // Set while the button is not grey, so the next greying picks it up. The colour is then taken as
  // given and no lightness is computed.
  button->grayColor = glm::vec4(0.3f, 0.3f, 0.3f, 1);
  button->SetGray(true);
  EXPECT_EQ(label->color(), glm::vec4(0.3f, 0.3f, 0.3f, 1));
}

TEST_F(ButtonTriggerTest, OffsetsKeepTheAxisAsked) {
  Open();
  Ref<VTUIEventTrigger> button = Button(RefreshButton);
  button->GetTransform().SetLocalPosition({5, 6, 7});
  // Axis 1 takes only the second number: y becomes -40 while x stays 5 and the 12.5 is dropped.
  // The depth is not kept, as z goes from 7 to 0.
  button->SetItemOffset("12.5&-40", 1);
  EXPECT_EQ(button->GetTransform().LocalPosition(), glm::dvec3(5, -40, 0));
  // Text that holds no numbers leaves the position as the call before set it, rather than moving
  // the button to zero.
  button->SetItemOffset("not a number", -1);
  EXPECT_EQ(button->GetTransform().LocalPosition(), glm::dvec3(5, -40, 0));
}

TEST_F(ButtonTriggerTest, ATabPressedFromCodeIsCheckedSilentlyAndRunsOnce) {
  Open();
  Ref<VTUIEventTrigger> button = Button(RefreshButton);
  button->key = 0;
  Ref<UIToggle> toggle = button->Object().AddComponent<UIToggle>();
  int runs = 0;
  VTUIEventTrigger::EventTrigger entry;
  entry.type = VTUIEventTrigger::EventType::OnToggleActive;
  EventDelegate::Add(entry.delegates, Unbound<void()>([&] { ++runs; }));
  button->triggers.push_back(entry);
  // The toggle was only just added; a frame passes before it is pressed from code.
  Step();
  // This call both checks the toggle and runs the entry. If the change of the toggle ran the entry
  // as well, the count would be 2.
  button->HandleTriggers();
  EXPECT_TRUE(toggle->value());
  EXPECT_EQ(runs, 1);
}

TEST_F(ButtonTriggerTest, TheRedDotCountsAndHides) {
  Ref<engine::SceneObject> go = Scene().CreateObject("dot");
  auto table = go->AddComponent<VTRefData>();
  Ref<engine::SceneObject> holder = Scene().CreateObject("holder", &go->GetTransform());
  Ref<engine::SceneObject> count = Scene().CreateObject("count", &holder->GetTransform());
  count->AddComponent<UILabel>();
  // The table is filled before the view is added, so the view finds its parts whenever it first
  // looks for them.
  table->AddItem(VTNewTagView::BadgeHolder, holder);
  table->AddItem(VTNewTagView::CountLabel, count);
  Ref<VTNewTagView> dot = go->AddComponent<VTNewTagView>();
  std::vector<int> told;
  // The callback gets the plain number, not the shortened text: it is told 100 where the label
  // reads "99+".
  dot->BindUpdate(Unbound<void(int)>([&](int n) { told.push_back(n); }));
  dot->OnTagNew(99);
  EXPECT_EQ(count->GetComponent<UILabel>()->text(), "99");
  dot->OnTagNew(100);
  EXPECT_EQ(count->GetComponent<UILabel>()->text(), "99+");
  // Zero hides the whole object, not just the count, and the callback is still told.
  dot->OnTagNew(0);
  EXPECT_FALSE(go->ActiveSelf());
  EXPECT_EQ(dot->TagNum(), 0);
  EXPECT_EQ(told, (std::vector<int>{99, 100, 0}));
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

TEST_F(ButtonTriggerTest, TheRedDotSitsInTheButtonsCornerByItsWholeHalfSize) {
  Open();
  Ref<VTUIEventTrigger> button = Button(RefreshButton);  // 160 x 60
  Ref<engine::SceneObject> go = Scene().CreateObject("dot", &button->GetTransform());
  auto table = go->AddComponent<VTRefData>();
  Ref<engine::SceneObject> holder = Scene().CreateObject("holder", &go->GetTransform());
  Ref<UISprite> badge = holder->AddComponent<UISprite>();
  badge->SetDimensions(25, 25);
  table->AddItem(VTNewTagView::BadgeHolder, holder);
  // Holder and badge are one and the same object here, entered under both ids.
  table->AddItem(VTNewTagView::Badge, Ref<engine::SceneObject>(&badge->Object()));
  Ref<VTNewTagView> dot = go->AddComponent<VTNewTagView>();
  NewTagInfo info;
  info.tagOffset = {2, 3};
  dot->SetOffset(button, info);
  glm::dvec3 at = holder->GetTransform().LocalPosition();
  // Half the button's width is 80, half the badge's 25 is cut to 12, and the offset takes 2 more:
  // 66. In height it is 30 - 12 - 3 = 15. Halving to 12.5 would put the dot between pixels.
  EXPECT_DOUBLE_EQ(at.x, 80 - 12 - 2);
  EXPECT_DOUBLE_EQ(at.y, 30 - 12 - 3);
}

TEST_F(ButtonTriggerTest, AnUnlockedAnchorPopsAndTheTableAroundItLaysOutAgain) {
  Open();
  Ref<engine::SceneObject> row = Scene().CreateObject("row");
  Ref<UITable> table = row->AddComponent<UITable>();
  // One column stacks the cells, so a finished layout gives the first and the last different
  // heights.
  table->columns = 1;
  std::vector<Ref<UISprite>> cells;
  for (int i = 0; i < 3; ++i) {
    Ref<engine::SceneObject> cell = Scene().CreateObject("cell", &row->GetTransform());
    cells.push_back(cell->AddComponent<UISprite>());
    cells.back()->SetDimensions(40, 40);
  }
  Ref<VTGuideNotify> anchor = cells[1]->Object().AddComponent<VTGuideNotify>();
  StepFrames(2);
  // Wipes the first layout. Only a new one, asked for by the anchor in the middle cell, can move
  // the outer cells apart again.
  for (const auto& cell : cells) cell->GetTransform().SetLocalPosition({0, 0, 0});
  anchor->OnActive();
  StepFrames(2);
  EXPECT_NE(cells[0]->GetTransform().LocalPosition().y, cells[2]->GetTransform().LocalPosition().y);

  // With a scale tween the anchor grows from the tween's start.
  Ref<TweenScale> pop = cells[2]->Object().AddComponent<TweenScale>();
  pop->from = {0.5f, 0.5f, 1};
  pop->to = {1, 1, 1};
  pop->duration = 0.1f;
  Ref<VTGuideNotify> grown = cells[2]->Object().AddComponent<VTGuideNotify>();
  grown->OnActive();
  // Read before any frame passes, so the activation itself must put the scale at the tween's
  // start.
  EXPECT_FLOAT_EQ(cells[2]->GetTransform().LocalScale().x, 0.5f);
  StepFrames(12);
  EXPECT_FLOAT_EQ(cells[2]->GetTransform().LocalScale().x, 1);
}

TEST_F(ButtonTriggerTest, AnAnchorWithoutIdTakesTheFirstFreeIdOfItsScreen) {
  Ref<TimerView> view = Open();
  // Takes the first id, so the search for the close button has to go on to the next, 69001002.
  Button(RefreshButton)->SetGuid(69001001);
  Ref<VTUIEventTrigger> close = Button(CloseButton);
  close->CreateFunctionId();
  EXPECT_EQ(close->Guid(), 69001002);
  close->CreateFunctionId();
  EXPECT_EQ(close->Guid(), 69001002) << "an anchor with an id keeps it";
}

TEST_F(ButtonTriggerTest, AButtonKnowsWhereItIsOnTheScreen) {
  Open();
  // The button lies 200 from the point (640, 360) on both axes, which makes (440, 160), give or
  // take a pixel.
  glm::dvec3 point = Button(RefreshButton)->GetScreenPoint();
  EXPECT_NEAR(point.x, 640 - 200, 1);
  EXPECT_NEAR(point.y, 360 - 200, 1);
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

TEST_F(ButtonTriggerTest, AFunctionButtonIsConfiguredFromItsRow) {
  Open();
  Ref<VTUIEventTrigger> button = Button(RefreshButton);
  // The button gets a table of its own, and the ids 1, 2, 3 and 100 below are looked up there.
  Ref<VTRefData> own = button->Object().AddComponent<VTRefData>();
  std::map<int, Ref<engine::SceneObject>> parts;
  for (int id : {1, 2, 3, 100}) {
    parts[id] = Scene().CreateObject(std::to_string(id), &button->GetTransform());
    if (id == 2 || id == 3) {
      parts[id]->AddComponent<UILabel>();
    } else {
      parts[id]->AddComponent<UISprite>();
    }
    own->AddItem(id, parts[id]);
  }
  // Part 1 gets sprite 1203 and part 100 sprite 88. In "40&x" only the 40 is a number, so it sets
  // the width. "10&20" places the button itself. "3:5&6#9:1&1" holds one move per '#': part 3 goes
  // to (5, 6), and part 9, which the table lacks, is passed over. The colour pair turns on the
  // gradient, and '|' splits the name over parts 2 and 3.
  button->SetButtonBackground(1203, false, 0, "", 88, "40&x", 0, "10&20", "3:5&6#9:1&1",
                              "FF0000&00FF00", "Forge|Lv 3");
  EXPECT_EQ(parts[1]->GetComponent<UISprite>()->spriteName(), "1203");
  EXPECT_EQ(parts[100]->GetComponent<UISprite>()->spriteName(), "88");
  EXPECT_EQ(parts[100]->GetComponent<UISprite>()->width(), 40) << "only whole numbers size it";
  EXPECT_EQ(button->GetTransform().LocalPosition(), glm::dvec3(10, 20, 0));
  EXPECT_EQ(parts[3]->GetTransform().LocalPosition(), glm::dvec3(5, 6, 0));
  EXPECT_EQ(parts[2]->GetComponent<UILabel>()->text(), "Forge");
  EXPECT_EQ(parts[3]->GetComponent<UILabel>()->text(), "Lv 3");
  EXPECT_TRUE(parts[2]->GetComponent<UILabel>()->applyGradient());
  button->SetButtonBackground(0, false, 0, "", 0, "", 0, "", "", "", "Plain");
  EXPECT_EQ(parts[3]->GetComponent<UILabel>()->text(), "")
      << "a name without '|' clears the second";

  // Styled by element id with a sprite: the background configuration runs with no name, so the
  // label's own parts fade out.
  Ref<engine::SceneObject> mark = Scene().CreateObject("mark", &parts[2]->GetTransform());
  // Sits beneath the label of part 2, so its alpha shows whether the fade reaches the label's
  // children.
  Ref<UISprite> markSprite = mark->AddComponent<UISprite>();
  Ref<core::IVTRefData> screen = TopScreen()->RefData();
  VTRefDataExtension::SetEventTrigger(*screen, RefreshButton, VTUITriggerState::Normal, "", 1300);
  EXPECT_EQ(parts[1]->GetComponent<UISprite>()->spriteName(), "1300");
  EXPECT_FLOAT_EQ(markSprite->alpha(), 0);
}

TEST_F(ButtonTriggerTest, ABoundsIconMeasuresTheButtonAloneAndTheBoundsAreKeptUntilAsked) {
  Open();
  // Builds two buttons that differ only in the id of their sprite: the icon's own id, or 70, which
  // marks it as an ordinary widget. The sprite is 40 wide and the label 120, so the measured width
  // tells which widgets were counted.
  auto make = [&](bool icon) {
    Ref<engine::SceneObject> node =
        Scene().CreateObject("button", &TopScreen()->Object().GetTransform());
    node->SetLayer(kUILayer);
    node->AddComponent<VTRefData>();
    vt::testing::ScreenBuilder parts(Scene(), *node, kUILayer);
    Ref<UISprite> sprite = parts.Sprite(icon ? VTUIEventTrigger::IconElement : 70);
    sprite->SetDimensions(40, 40);
    parts.Label(VTUIEventTrigger::TextElement, "Refresh")->SetDimensions(120, 30);
    return std::pair{node->AddComponent<VTUIEventTrigger>(), sprite};
  };
  auto [button, icon] = make(true);
  EXPECT_NEAR(button->GetWidgetBounds().size().x, 40, 1e-3) << "the icon alone";
  EXPECT_EQ(button->widgets.size(), 1u);
  EXPECT_NEAR(button->GetSize().x, 120, 1e-3) << "the size takes every widget";
  // The icon grows after the first measurement. The plain call still answers 40, and only the call
  // with true measures again and gets 60.
  icon->SetDimensions(60, 60);
  EXPECT_NEAR(button->GetWidgetBounds().size().x, 40, 1e-3) << "kept until asked";
  EXPECT_NEAR(button->GetWidgetBounds(true).size().x, 60, 1e-3);
  auto [plain, sprite] = make(false);
  EXPECT_NEAR(plain->GetWidgetBounds().size().x, 120, 1e-3) << "every active widget";
  EXPECT_EQ(plain->widgets.size(), 2u);
}

}  // namespace
}  // namespace vt::ui::testing
