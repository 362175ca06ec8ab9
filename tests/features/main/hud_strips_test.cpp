/*
 * These tests build a small screen in code for one HUD component at a time, feed it data and check
 * what a player would notice. The shared fixture puts the component on node 50 with its own
 * reference table, and the tests read labels, active flags and bar values back through such
 * tables. Effects that leave the component are checked elsewhere: in queued dialogs, sent
 * requests, screen loads and dispatched events. Tables, attributes and listeners that matter at
 * start-up have to be set before the screen is opened.
 */
#include <gtest/gtest.h>

#include "app/screens/scene_ids.h"
#include "features/main/general_visit_card.h"
#include "features/main/vt_main_ui.h"
#include "features/main/vt_menu_feature_notice.h"
#include "features/main/vt_task_progress.h"
#include "features/support/hub_test.h"
#include "protocol/activity/daily_activity.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/feature_notice_mgr.h"
#include "state/task_manager.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/components/widgets/hover_tips_widget.h"
#include "ui/framework/components/widgets/vt_player_attribute_item.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/tween/n_tween_group.h"

// The HUD's strips, tip and card built in code: the feature notice, the quest strip, the hover tip
// and the visit card's bars.
namespace vt::main {
namespace {

using vt::testing::ScreenBuilder;

class Holder : public ui::VTSceneViewerNoneResponse {};

class HudStripsTest : public vt::testing::HubTest {
 protected:
  // Builds the component under test in a fixed order: first the node and its reference table, then
  // the child widgets from parts, and T last. T is therefore added to a node whose table and
  // widgets already exist. A component that looks up its widgets on being added would find none if
  // the order were reversed.
  template <class T>
  Ref<T> Open(const std::function<void(ScreenBuilder&)>& parts) {
    OpenScreen<Holder>(102, [&](ScreenBuilder& b) {
      Ref<engine::SceneObject> node = b.Node(50);
      node->AddComponent<ui::VTRefData>();
      ScreenBuilder inside(b.Root().Scene(), *node, kUILayer);
      parts(inside);
      node->AddComponent<T>();
    });
    // Looks T up by the node's id in the screen's table, while the widgets made by parts are
    // reached through T's own RefData().
    return TopScreen()->RefData()->GetEngineElement<T>(50);
  }
  static std::string Text(core::IVTRefData& table, int id) {
    return table.GetEngineElement<ui::UILabel>(id)->text();
  }
};

Ptr<data::FeatureNoticeItem> Notice(int32_t level, std::string text) {
  auto row = MakePtr<data::FeatureNoticeItem>();
  row->SetPlayerLevel(level);
  row->SetShortDesc(std::move(text));
  return row;
}

// At level 15 both rows, for levels 1 and 12, have been reached, and the strip is expected to show
// the one for 12.
TEST_F(HudStripsTest, TheFeatureNoticeFollowsTheLevelAndItsTapQueuesTheNoticeDialog) {
  data::FeatureNoticeItemList table;
  table.SetMaxPlayerLevel(40);
  table.SetItems(
      List<Ptr<data::FeatureNoticeItem>>{Notice(1, "Clans at 20"), Notice(12, "Arena at 30")});
  tables->Put("FeatureNoticeItemList", table);
  SetAttribute(messages::PlayerAttribute::playerLevel, 15);
  int updates = 0;
  // The listener is bound to this Trackable, and the registration comes before Open so that an
  // update raised while the strip starts up is counted as well.
  struct Counter : Trackable {
  } owner;
  app::GameEventManager::Instance()->Register(VTMenuFeatureNotice::kNoticeUpdatedEvent,
                                              Bind(&owner, [&](const Ptr<app::InputEventParam>&) {
                                                ++updates;
                                                return Ptr<app::OutEventParam>();
                                              }));
  Ref<VTMenuFeatureNotice> strip = Open<VTMenuFeatureNotice>([](ScreenBuilder& b) {
    b.Node(VTMenuFeatureNotice::IconTexture);
    b.Label(VTMenuFeatureNotice::ShortLabel);
    b.Node(VTMenuFeatureNotice::Strip);
  });
  ASSERT_TRUE(strip->VTThriftData());
  EXPECT_EQ(Text(*strip->RefData(), VTMenuFeatureNotice::ShortLabel), "Arena at 30");
  EXPECT_GT(updates, 0);
  strip->OnFunction();
  // A fatal check, because calling back() on an empty list is undefined.
  ASSERT_FALSE(resources::DialogMgr::Instance()->Items().empty());
  EXPECT_EQ(resources::DialogMgr::Instance()->Items().back()->componentId,
            VTMenuFeatureNotice::kNoticeDialog);
}

// Covers the boundary where the player's level equals the table's maximum, 40 of 40. The strip is
// hidden even though the table holds a row for level 1, which such a player has long reached.
TEST_F(HudStripsTest, APlayerPastTheNoticesNeverSeesTheStrip) {
  data::FeatureNoticeItemList table;
  table.SetMaxPlayerLevel(40);
  table.SetItems(List<Ptr<data::FeatureNoticeItem>>{Notice(1, "Clans at 20")});
  tables->Put("FeatureNoticeItemList", table);
  SetAttribute(messages::PlayerAttribute::playerLevel, 40);
  Ref<VTMenuFeatureNotice> strip = Open<VTMenuFeatureNotice>([](ScreenBuilder& b) {
    b.Label(VTMenuFeatureNotice::ShortLabel);
    b.Node(VTMenuFeatureNotice::Strip);
  });
  EXPECT_FALSE(
      strip->RefData()->GetEngineElementSceneObject(VTMenuFeatureNotice::Strip)->ActiveSelf());
  // Sends a valid notice after start-up. The strip's data staying null shows that the event did
  // not reach it.
  app::GameEventManager::Instance()->Dispatch(state::FeatureNoticeMgr::kNoticeEvent,
                                              app::MakeInput(Notice(1, "Clans at 20")));
  EXPECT_FALSE(strip->VTThriftData()) << "it listens to nothing";
}

// Each claimable case is tapped and must produce at most one request, whose type depends on the
// quest type: 0 sends 38, 2 sends 90, 8 sends 124 and 5 sends nothing. A claimable quest loads no
// screen, even when there is nothing to send; the quest in state 1 does load one.
TEST_F(HudStripsTest, TheQuestStripClaimsByTheQuestsKindOrGoesWhereTheQuestLeads) {
  Ref<VTTaskProgress> strip = Open<VTTaskProgress>([](ScreenBuilder& b) {
    b.Label(VTTaskProgress::NameLabel);
    b.Node(VTTaskProgress::ClaimMark);
  });
  // The template has to be in place before the first OnUpdate, which puts the quest's name in {0}.
  SetText(VTTaskProgress::kClaimText, "{0} (claim)");
  struct Case {
    int8_t type;
    int16_t request;  // 0: nothing is sent
    int8_t reqType;
  };
  for (const Case& c : {Case{0, 38, 1}, Case{2, 90, 4}, Case{8, 124, 1}, Case{5, 0, 0}}) {
    SCOPED_TRACE(c.type);
    auto quest = MakePtr<messages::QuestNotifyResponse>();
    quest->SetQuestID(77);
    quest->SetQuestName("Take Xuchang");
    quest->SetQuestType(c.type);
    quest->SetQuestState(VTTaskProgress::kClaimable);
    strip->OnUpdate(quest);
    EXPECT_EQ(Text(*strip->RefData(), VTTaskProgress::NameLabel), "Take Xuchang (claim)");
    // Drops requests left from opening the screen or from the previous case, so that what is taken
    // after the tap comes from the tap alone.
    TakeRequests();
    hubScreens->loads.clear();
    strip->OnFunction();
    std::vector<net::RequestWrapperPtr> sent = TakeRequests();
    // Fatal on a wrong count, since the next line indexes sent[0].
    ASSERT_EQ(sent.size(), c.request ? 1u : 0u);
    if (c.request) EXPECT_EQ(sent[0]->requestType, c.request);
    EXPECT_TRUE(hubScreens->loads.empty());
  }
  auto open = MakePtr<messages::QuestNotifyResponse>();
  open->SetQuestName("Take Xuchang");
  open->SetQuestState(1);
  strip->OnUpdate(open);
  EXPECT_EQ(Text(*strip->RefData(), VTTaskProgress::NameLabel), "Take Xuchang");
  EXPECT_FALSE(
      strip->RefData()->GetEngineElementSceneObject(VTTaskProgress::ClaimMark)->ActiveSelf());
  // The loop left loads empty, so the single entry expected below must come from this tap.
  strip->OnFunction();
  EXPECT_EQ(hubScreens->loads, std::vector<int>{app::SceneIds::kDailyQuests});
}

TEST_F(HudStripsTest, AHoverTipOfAnUnknownKindLeavesItsContentAsItWas) {
  // The content node gets its own reference table, so the text label is looked up there and not in
  // the tip's table.
  Ref<ui::HoverTipsWidget> tip = Open<ui::HoverTipsWidget>([](ScreenBuilder& b) {
    Ref<engine::SceneObject> content = b.Node(ui::HoverTipsWidget::Content);
    content->AddComponent<ui::VTRefData>();
    ScreenBuilder(b.Root().Scene(), *content, kUILayer).Label(ui::HoverTipsWidget::TextLabel);
  });
  auto item = MakePtr<messages::VTQ_ResourceResponse>();
  auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
  detail->SetDescription("A fine blade.");
  item->SetItemDetail(detail);
  auto hover = MakePtr<messages::HoverResource>();
  hover->SetResource(item);
  hover->SetHoverType(ui::HoverTipsWidget::TextTip);
  tip->FillData(hover);
  Ref<core::IVTRefData> content = tip->SetText("A fine blade.");
  ASSERT_TRUE(content);
  EXPECT_EQ(Text(*content, ui::HoverTipsWidget::TextLabel), "A fine blade.");
  // The description changes along with the kind. With the old text, an unwanted rewrite of the
  // label would go unnoticed.
  detail->SetDescription("Something else");
  hover->SetHoverType(7);
  tip->FillData(hover);
  EXPECT_EQ(Text(*content, ui::HoverTipsWidget::TextLabel), "A fine blade.");
}

// Id and name are fixed, so two visits differ only in state, degree and battle counts.
Ptr<messages::VTQ_GeneralVisitResponse> Visit(int8_t state, int32_t degree, int32_t of,
                                              int32_t battles, int32_t battlesOf) {
  auto visit = MakePtr<messages::VTQ_GeneralVisitResponse>();
  visit->SetGeneral_id(12);
  visit->SetName("Zhang Liao");
  visit->SetState(state);
  visit->SetCurrentDegree(degree);
  visit->SetMaxDegree(of);
  visit->SetAdam_war_num(battles);
  visit->SetAdam_war_max_num(battlesOf);
  return visit;
}

TEST_F(HudStripsTest,
       AfterARefreshTheAnimatedBarIsFullForAFinishedVisitAndEmptyAfterTheLastBattle) {
  Ref<GeneralVisitCard> card = Open<GeneralVisitCard>([](ScreenBuilder& b) {
    // Each bar needs a foreground sprite of its own, made as a child of the bar's node and
    // assigned to mFG.
    for (int id : {GeneralVisitCard::ProgressBar, GeneralVisitCard::AnimatedBar}) {
      Ref<engine::SceneObject> bar = b.Node(id);
      Ref<ui::UISprite> fill = ScreenBuilder(b.Root().Scene(), *bar, kUILayer).Sprite(0);
      Ref<ui::UIProgressBar> progress = bar->AddComponent<ui::UIProgressBar>();
      progress->mFG = fill;
    }
    for (int id : {GeneralVisitCard::NameLabel, GeneralVisitCard::PotentialLabel,
                   GeneralVisitCard::ProgressLabel, GeneralVisitCard::OfficeLabel,
                   GeneralVisitCard::AnimatedLabel}) {
      b.Label(id);
    }
  });
  auto bar = [&](int id) {
    return card->RefData()->GetEngineElement<ui::UIProgressBar>(id)->value();
  };
  struct Case {
    Ptr<messages::VTQ_GeneralVisitResponse> visit;
    float animated;
  };
  for (const Case& c : {Case{Visit(1, 10, 10, 0, 0), 1.0f}, Case{Visit(0, 0, 0, 5, 5), 0.0f}}) {
    // Starts each case at 5 of 10, a half-full bar, so neither 1.0 nor 0.0 can be a leftover of
    // this first call. The 60 frames after each call give the animation time to settle before the
    // next step.
    card->ShowHeroCardProcess(Visit(1, 5, 10, 0, 0), true);
    StepFrames(60);
    card->ShowHeroCardProcess(c.visit, false);
    StepFrames(60);
    EXPECT_FLOAT_EQ(bar(GeneralVisitCard::AnimatedBar), c.animated);
  }
  // Read after the last case, 5 of 5 battles: the plain bar stays full while the animated one has
  // gone back to 0.
  EXPECT_FLOAT_EQ(bar(GeneralVisitCard::ProgressBar), 1.0f);
}

TEST_F(HudStripsTest, ACountersNewMaximumReplaysItsUpperLimitAnimation) {
  Ref<ui::VTPlayerAttributeItem> counter;
  // The lambda captures by reference because counter is assigned inside it. The counter is added
  // before VTMainUI, so it already exists when the HUD component starts.
  Ref<VTMainUI> hud = Open<VTMainUI>([&](ScreenBuilder& b) {
    b.Node(VTMainUI::DefaultButtonTemplate)->SetActive(false);
    Ref<engine::SceneObject> animation = b.Node(VTMainUI::UpperLimitTemplate);
    ui::nTweener grow;
    grow.target = animation;
    grow.nStyle = ui::nTweenStyle::Scale;
    grow.tweener.from = glm::vec4(1, 1, 1, 0);
    grow.tweener.to = glm::vec4(1.2f, 1.2f, 1, 0);
    animation->AddComponent<ui::nTweenGroup>()->tweens.push_back(grow);
    animation->SetActive(false);
    Ref<engine::SceneObject> node = b.Node(300);
    node->AddComponent<ui::VTRefData>();
    ScreenBuilder(b.Root().Scene(), *node, kUILayer).Node(VTMainUI::UpperLimitNode);
    counter = node->AddComponent<ui::VTPlayerAttributeItem>();
    counter->attribute = messages::PlayerAttribute::money;
    // Food stands in as the maximum for the money counter, so setting food below changes the limit
    // and not the amount.
    counter->maxAttribute = messages::PlayerAttribute::food;
  });
  ASSERT_TRUE(hud && counter);
  engine::Transform* home = counter->RefData()->GetEngineElementTransform(VTMainUI::UpperLimitNode);
  ASSERT_EQ(home->ChildCount(), 1) << "the animation sits in the counter";
  Ref<ui::nTweenGroup> played = home->GetChild(0).Object().GetComponent<ui::nTweenGroup>();
  // Going from no known maximum to 100 must not play the animation; only the step from 100 to 200
  // counts as a raised limit.
  SetAttribute(messages::PlayerAttribute::food, 100);
  EXPECT_FALSE(played->isPlaying()) << "a first maximum is no change";
  SetAttribute(messages::PlayerAttribute::food, 200);
  EXPECT_TRUE(played->isPlaying());
}

}  // namespace
}  // namespace vt::main
