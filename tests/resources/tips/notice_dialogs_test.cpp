/*
 * Builds small dialogs by hand, gives them a record and loose extra values, and checks what they
 * show, when they close and what else they set off. Open lays out a root with its own id table and
 * parts, adds a Probe around the view under test and feeds it a VTDialogItem; the Probe counts
 * closes while the view's own close still runs. Dialogs that play out get a real tween group from
 * Timeline, so the tests step frames before they expect the close. The icon test differs: it puts
 * a second component inside an opened container and drives it through Init.
 */
#include <gtest/gtest.h>

#include "app/events/game_event_manager.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/notice_dialogs.h"
#include "resources/dialogs/vt_dialog_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_fixture.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::resources::testing {
namespace {

using Builder = vt::testing::ScreenBuilder;

// A dialog that notes its closes.
template <class T>
class Probe : public T {
 public:
  // Compared with exact numbers, so a dialog that closes twice fails just as one that stays open
  // does.
  int closes = 0;
  void OnClose() override {
    ++closes;
    // The view's own close has to run too, or whatever it does on closing would be cut off by the
    // count.
    T::OnClose();
  }
};

// A timeline of one step of `seconds` on `node`.
void Timeline(engine::SceneObject& node, float seconds) {
  Ref<ui::nTweenGroup> group = node.AddComponent<ui::nTweenGroup>();
  ui::nTweener step;
  // The step animates the same node that carries the group, so a test needs just one node for each
  // timeline.
  step.target = Ref<engine::SceneObject>(&node);
  step.nStyle = ui::nTweenStyle::Scale;
  step.tweener.from = glm::vec4(1);
  step.tweener.to = glm::vec4(1.2f);
  step.tweener.duration = seconds;
  group->tweens.push_back(step);
}

class NoticeDialogsTest : public ui::testing::ComponentTest {
 protected:
  template <class T>
  Ref<Probe<T>> Open(const std::function<void(Builder&)>& build, Ptr<protocol::TBase> record,
                     std::vector<std::any> extra = {}) {
    // Each Probe<T> is a type of its own that the registry has to know before AddComponent can
    // make it. The first test opens the same T twice in one scene, hence the lookup before
    // registering.
    if (!Scene().Registry().template Find<Probe<T>>()) {
      Scene().Registry().template Register<Probe<T>>();
    }
    Ref<Probe<T>> view;
    OpenScreen<ui::testing::HostView>(ui::testing::kHostScene, [&](Builder& b) {
      Ref<engine::SceneObject> root = b.Node(1);
      root->AddComponent<ui::VTRefData>();
      Builder parts(Scene(), *root, kUILayer);
      build(parts);
      // Added last, when the root already has its table and parts, so the view finds them from its
      // first call on.
      view = root->AddComponent<Probe<T>>();
    });
    auto item = MakePtr<VTDialogItem>();
    item->data = std::move(record);
    item->extra = std::move(extra);
    view->SetData(item);
    return view;
  }
};

TEST_F(NoticeDialogsTest, AnAnimationTipShowsItsTextAndClosesWhenItsAnimationEnds) {
  struct Listener : Trackable {
    int heard = 0;
    Ptr<app::OutEventParam> On(const Ptr<app::InputEventParam>&) {
      ++heard;
      return nullptr;
    }
  } listener;
  // Registered before the tip opens, so that an event raised as early as the opening would be
  // heard too.
  app::GameEventManager::Instance()->Register(AnimationTip::kClosedEvent,
                                              Bind(&listener, &Listener::On));
  auto tip = Open<AnimationTip>(
      [](Builder& b) {
        b.Label(AnimationTip::TextLabel);
        Timeline(*b.Node(AnimationTip::ShowAnimation), 0.2f);
      },
      nullptr, {std::string("The walls stand firm.")});
  EXPECT_EQ(LabelText(*tip->RefData(), AnimationTip::TextLabel), "The walls stand firm.");
  EXPECT_EQ(tip->closes, 0);
  // Thirty frames outlast the timeline of 0.2 seconds.
  StepFrames(30);
  EXPECT_EQ(tip->closes, 1);
  // Checked before the second tip opens, because that one closes as well.
  EXPECT_EQ(listener.heard, 1);

  // Without an animation that can end, it would hold the queue: it closes at once.
  auto bare = Open<AnimationTip>([](Builder&) {}, nullptr, {});
  // No frame is stepped here: the close is expected by the time Open returns.
  EXPECT_EQ(bare->closes, 1);
}

TEST_F(NoticeDialogsTest, ANewFunctionTipPlaysOutThenClosesAndGoesToItsFunctionOnce) {
  auto hint = MakePtr<messages::PlayerUpgradeHintListResponse>();
  hint->SetDesc("The market is open to you.");
  hint->SetUi_id(R"([{"sid": 60501}])");
  auto tip = Open<NewFuncTipView>(
      [](Builder& b) {
        b.Node(NewFuncTipView::Picture)->AddComponent<ui::UITexture>();
        b.Label(NewFuncTipView::TextLabel);
        Timeline(*b.Node(NewFuncTipView::LeaveAnimation), 0.2f);
      },
      hint);
  EXPECT_EQ(LabelText(*tip->RefData(), NewFuncTipView::TextLabel), "The market is open to you.");
  // Two presses while the leaving timeline still plays must lead to one close and one jump. The
  // whole list of jumps is compared below, so a second entry would fail.
  tip->_OnFunction(NewFuncTipView::GoKey);
  tip->_OnFunction(NewFuncTipView::GoKey);
  EXPECT_EQ(tip->closes, 0) << "it plays out first";
  StepFrames(30);
  EXPECT_EQ(tip->closes, 1);
  EXPECT_EQ(Screens().GotoTexts(), std::vector<std::string>{R"([{"sid": 60501}])"});
}

TEST_F(NoticeDialogsTest, AFeatureNoticeShowsItsRow) {
  auto row = MakePtr<data::FeatureNoticeItem>();
  row->SetTitle("Dungeon city");
  row->SetCondition("Opens at level 20");
  row->SetDescription("Trade with caravans.");
  auto view = Open<FeatureNoticeView>(
      [](Builder& b) {
        for (int id : {1, 2, 3}) b.Label(id);
      },
      row);
  EXPECT_EQ(LabelText(*view->RefData(), FeatureNoticeView::TitleLabel), "Dungeon city");
  EXPECT_EQ(LabelText(*view->RefData(), FeatureNoticeView::ConditionLabel), "Opens at level 20");
  EXPECT_EQ(LabelText(*view->RefData(), FeatureNoticeView::DescriptionLabel),
            "Trade with caravans.");
}

// An ability cell of the family feature, as the flying icon sees it.
class AbilityCell : public engine::Component, public IStarAbilityItem {
 public:
  int32_t SkillIcon() const override { return 1005; }
  std::string SkillName() const override { return "Keen Eye"; }
  glm::dvec3 WorldPosition() const override { return GetTransform().Position(); }
  void Refresh() override { ++refreshed; }
  int refreshed = 0;
};

TEST_F(NoticeDialogsTest, ANewAbilitysIconFliesToItsCellWhichRefreshesAndTheContainerCloses) {
  Scene().Registry().Register<AbilityCell>();
  Ref<engine::SceneObject> cellNode = Scene().CreateObject("cell");
  cellNode->GetTransform().SetPosition({300, 200, 0});
  Ref<AbilityCell> cell = cellNode->AddComponent<AbilityCell>();
  // The container with its frame 999, and the tip inside it.
  auto container = Open<AnimationTip>(
      [](Builder& b) {
        b.Node(IconFlyPosTip::kContainerFrame);
        // With ten seconds on the container's own timeline, the close counted below comes from the
        // icon's arrival and not from that timeline running out.
        Timeline(*b.Node(AnimationTip::ShowAnimation), 10);
      },
      nullptr);
  Ref<engine::SceneObject> content =
      Scene().CreateObject("content", &container->Object().GetTransform());
  // The content has a table of its own: the icon and the name are looked up here, the frame in the
  // container's table.
  content->AddComponent<ui::VTRefData>();
  Builder parts(Scene(), *content, kUILayer);
  parts.Node(IconFlyPosTip::FlyingIcon)->AddComponent<ui::UITexture>();
  parts.Label(IconFlyPosTip::NameLabel);
  Ref<IconFlyPosTip> tip = content->AddComponent<IconFlyPosTip>();
  // A value of the wrong type is passed over, and the container keeps its frame.
  tip->Init({std::string("not a cell")});
  EXPECT_TRUE(Shown(*container->RefData(), IconFlyPosTip::kContainerFrame));

  // std::any gives back just the exact type it holds, so the cell is wrapped as a Ref to the base
  // component and not as Ref<AbilityCell>.
  tip->Init({Ref<engine::Component>(cell)});
  EXPECT_FALSE(Shown(*container->RefData(), IconFlyPosTip::kContainerFrame));
  EXPECT_EQ(LabelText(*tip->RefData(), IconFlyPosTip::NameLabel), "Keen Eye");
  StepFrames(40);
  EXPECT_EQ(cell->refreshed, 1);
  EXPECT_EQ(container->closes, 1);
  glm::dvec3 landed = tip->RefData()
                          ->GetEngineElementSceneObject(IconFlyPosTip::FlyingIcon)
                          ->GetTransform()
                          .Position();
  // The cell stands at x = 300 and the icon stays where it landed; the half unit allows for
  // rounding in the flight.
  EXPECT_NEAR(landed.x, 300, 0.5);
}

}  // namespace
}  // namespace vt::resources::testing
