#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/allies/allies_install.h"
#include "features/allies/crusade/allied_forces_crusade_items.h"
#include "features/allies/crusade/allied_forces_crusade_view.h"
#include "net/request_factory.h"
#include "protocol/clan/crusade.h"
#include "protocol/general/general.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/widgets/feedback_information_control.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::allies {
namespace {

using messages::HunsProgressAward;
using messages::HunsRanking;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_HunsRequest;
using messages::VTQ_HunsResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;
using View = AlliedForcesCrusadeView;

Ptr<HunsRanking> Participant(int32_t user, int32_t rank, int64_t kills, int32_t countdown = 0,
                             int64_t rate = 0) {
  auto row = MakePtr<HunsRanking>();
  row->SetUser_id(user);
  row->SetRank(rank);
  row->SetName("Player " + std::to_string(user));
  row->SetNum_long(kills);
  row->SetCountdown(countdown);
  row->SetKillNum_long(rate);
  row->SetFightNum(2);
  row->SetFightingPower(1000);
  return row;
}

Ptr<HunsProgressAward> Stage(int32_t id, int64_t threshold, int8_t state) {
  auto award = MakePtr<HunsProgressAward>();
  award->SetId(id);
  award->SetIcon(6807031);
  award->SetProgressNum(threshold);
  award->SetState(state);
  award->SetAwardList(List<Ptr<messages::VTQ_ResourceResponse>>::Make());
  return award;
}

// The crusade screen on its packed template, fed its replies directly: five reward places, the
// player (1001) among the participants.
class CrusadeTest : public vt::testing::FeatureTest {
 protected:
  CrusadeTest() {
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(View::kFightsLeftText, "Fights left: ");
    SetText(View::kTotalKillsText, "Kills of all: {0}");
    SetText(View::kFightBusyText, "Your generals are still fighting.");
    SetI32Dict(View::kMedals, {{1, 4090001}, {2, 4090002}, {3, 4090003}});
    SetI32Dict(View::kBadges, {{1, 6807041}, {2, 6807042}, {10, 6807044}});
  }
  ~CrusadeTest() override { vt::testing::PackedComponents::Uninstall(); }

  void Open() {
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::Huns})));
    ASSERT_TRUE(view);
  }
  void Reply(int8_t kind, List<Ptr<HunsRanking>> ranks,
             List<Ptr<HunsProgressAward>> awards = nullptr) {
    auto reply = MakePtr<VTQ_HunsResponse>();
    reply->SetRespType(kind);
    if (ranks) reply->SetHunsRankingList(ranks);
    if (awards) reply->SetHunsProgressAwardList(awards);
    Push(ResponseId::Huns, reply);
    Step();
  }
  std::string Text(core::IVTRefData& table, int id) {
    const std::string* text = VTRefDataExtension::GetText(table, id);
    return text ? *text : "";
  }
  std::string Text(int id) { return Text(*view->RefData(), id); }
  bool Shows(int id) { return view->RefData()->GetEngineElementSceneObject(id)->ActiveSelf(); }
  VTUITriggerState Button(int id) {
    return view->RefData()->GetEngineElement<ui::VTUIEventTrigger>(id)->State();
  }
  Ref<AlliedForcesCrusadeRankItem> RowOf(int32_t user) {
    for (const auto& row : view->rankItems) {
      if (row && row->Resp && row->Resp->User_id() == user) return row;
    }
    return nullptr;
  }
  std::vector<Ptr<VTQ_HunsRequest>> Sent() { return Requests<VTQ_HunsRequest>(RequestId::Huns); }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
};

TEST_F(CrusadeTest, TheFirstReplyBuildsNodesRowsTagsAndTheOwnPanel) {
  Open();
  auto summary = Participant(kPlayer, -1, 0, 0);
  summary->SetFightNum(3);
  // Six stages for five places: the sixth gets no node.
  auto stages =
      List<Ptr<HunsProgressAward>>({Stage(1, 100, 1), Stage(2, 200, 2), Stage(3, 300, 0),
                                    Stage(4, 400, 0), Stage(5, 500, 0), Stage(6, 600, 0)});
  Reply(0,
        List<Ptr<HunsRanking>>({Participant(2002, 2, 80), Participant(kPlayer, 4, 20),
                                Participant(2003, 1, 90), Participant(2004, 3, 60), summary}),
        stages);
  EXPECT_EQ(view->crusadeAwardItems.size(), 5u);
  EXPECT_EQ(Button(View::OneKeyButton), VTUITriggerState::Normal);
  // The summary row is shown in the fight corner, not ranked.
  ASSERT_EQ(view->rankItems.size(), 4u);
  EXPECT_EQ(Text(View::FightsLeftLabel), "Fights left: 3");
  EXPECT_EQ(Button(View::FightButton), VTUITriggerState::Normal);
  // Rows follow rank; the tags number their rows: medals for three, the number after.
  EXPECT_EQ(view->rankItems[0]->Resp->User_id(), 2003);
  EXPECT_EQ(view->rankItems[3]->Resp->User_id(), kPlayer);
  ASSERT_EQ(view->rankTags.size(), 4u);
  auto tag = [&](size_t k) { return view->rankTags[k]->GetComponent<core::IVTRefData>(); };
  EXPECT_TRUE(tag(2)
                  ->GetEngineElementSceneObject(AlliedForcesCrusadeRankTagItem::MedalSprite)
                  ->ActiveSelf());
  EXPECT_EQ(*VTRefDataExtension::GetSpriteName(*tag(1), 1), "4090002");
  EXPECT_FALSE(tag(3)->GetEngineElementSceneObject(1)->ActiveSelf());
  EXPECT_EQ(Text(*tag(3), AlliedForcesCrusadeRankTagItem::NumberLabel), "4");
  // The own panel: rank 4 beyond the badge table's keys below 10 takes the largest key's badge.
  EXPECT_TRUE(Shows(View::OwnRowMark));
  EXPECT_EQ(Text(View::OwnRankLabel), "4");
  EXPECT_EQ(Text(View::OwnNameLabel), "Player 1001");
  EXPECT_EQ(*VTRefDataExtension::GetSpriteName(*view->RefData(), View::OwnBadge), "6807044");
  EXPECT_EQ(view->totalKillNum, 250);
  EXPECT_EQ(Text(View::TotalKillsLabel), "Kills of all: 250");

  view->_OnFunction(View::RankRewardKey);
  ASSERT_FALSE(Sent().empty());
  EXPECT_EQ(Sent().back()->ReqType(), View::RankRewards);
  EXPECT_EQ(Sent().back()->Id(), 4);
  // The rank's rewards open in the reward preview.
  auto rewards = MakePtr<VTQ_HunsResponse>();
  rewards->SetRespType(View::RankRewards);
  auto coins = MakePtr<messages::VTQ_ResourceResponse>();
  coins->SetNum(8000);
  rewards->SetAwardList(List<Ptr<messages::VTQ_ResourceResponse>>({coins}));
  Push(ResponseId::Huns, rewards);
  EXPECT_NE(std::find(openableScreens->loads.begin(), openableScreens->loads.end(), 69030),
            openableScreens->loads.end());
}

// A fighter's count runs a second ahead of the screen: the target after the reply, two more
// seconds of kills, then it stops where the fight ended.
TEST_F(CrusadeTest, AFightingRowCountsForwardOnceASecondUntilItsFightEnds) {
  Open();
  Reply(0, List<Ptr<HunsRanking>>(
               {Participant(kPlayer, 1, 500, 3, 10), Participant(2002, 2, 100, 0, 0)}));
  Ref<AlliedForcesCrusadeRankItem> own = RowOf(kPlayer);
  Ref<AlliedForcesCrusadeRankItem> idle = RowOf(2002);
  ASSERT_TRUE(own && idle);
  std::vector<int32_t> reported;
  EXPECT_EQ(own->KillTotalNum(), 510);
  // A new row shows its target on its first frame.
  view->Advance(0.1f);
  EXPECT_EQ(Text(*own->RefData(), AlliedForcesCrusadeRankItem::KillLabel), "510");
  view->Advance(0.9f);
  EXPECT_EQ(own->KillTotalNum(), 520);
  EXPECT_EQ(own->Resp->Countdown(), 2);
  view->Advance(1.0f);
  EXPECT_EQ(own->KillTotalNum(), 530);
  view->Advance(1.0f);
  EXPECT_EQ(own->Resp->Countdown(), 0);
  EXPECT_EQ(own->KillTotalNum(), 530);
  EXPECT_EQ(Text(*own->RefData(), AlliedForcesCrusadeRankItem::KillLabel), "530");
  EXPECT_EQ(Text(View::OwnKillsLabel), "530");
  // Idle from here on: the count holds and the countdown runs below zero.
  view->Advance(1.0f);
  EXPECT_EQ(own->KillTotalNum(), 530);
  EXPECT_EQ(own->Resp->Countdown(), -1);
  EXPECT_EQ(idle->KillTotalNum(), 100);
  EXPECT_EQ(Button(View::FightButton), VTUITriggerState::Normal);
}

// The bubbles beside the totals are the enemy's losses: a minus and a whole count near the kills
// of all (never a time, nor a count with two signs), rising off the word that names them, and
// only while somebody fights.
TEST_F(CrusadeTest, TheBubblesTellTheEnemysLossesWhileSomebodyFights) {
  Open();
  EXPECT_EQ(Text(View::BubbleAnimation), "Enemy losses");
  Reply(0, List<Ptr<HunsRanking>>(
               {Participant(kPlayer, 1, 1000, 3, 100), Participant(2002, 2, 400, 0, 0)}));
  view->Advance(0.1f);
  const int64_t total = view->totalKillNum;
  ASSERT_EQ(total, 1500);
  view->Advance(0.9f);
  StepFrames(3);
  ASSERT_TRUE(view->_feedbackControl);
  std::vector<std::string> shown;
  for (const auto& point : view->_feedBackPoint) {
    if (!point) continue;
    for (const Ref<ui::UILabel>& label : point->Object().GetComponentsInChildren<ui::UILabel>(true))
      shown.push_back(label->text());
  }
  ASSERT_FALSE(shown.empty());
  for (const std::string& text : shown) {
    const size_t sign = text.find('-');
    ASSERT_NE(sign, std::string::npos) << text;
    const std::string digits = text.substr(sign + 1);
    ASSERT_FALSE(digits.empty()) << text;
    ASSERT_TRUE(std::all_of(digits.begin(), digits.end(), ::isdigit)) << text;
    const int64_t loss = std::stoll(digits);
    EXPECT_GE(loss, static_cast<int64_t>(total * (1 - view->_minRate)) - 1) << text;
    EXPECT_LE(loss, static_cast<int64_t>(total * (1 + view->_maxRate)) + 1) << text;
  }
  // The fight over (countdown run out), no new losses are told.
  view->Advance(1.0f);
  view->Advance(1.0f);
  view->Advance(1.0f);
  const int queued = view->_feedbackControl->Queued();
  view->Advance(1.0f);
  EXPECT_LE(view->_feedbackControl->Queued(), queued);
}

// The enemy's losses rise and fade inside the window: at the top of its rise, no bubble reaches
// over the window's top edge.
TEST_F(CrusadeTest, TheEnemysLossesRiseNoHigherThanTheWindowsTopEdge) {
  Open();
  Reply(0, List<Ptr<HunsRanking>>({Participant(kPlayer, 1, 1000, 3, 100)}));
  view->Advance(0.1f);
  view->Advance(0.9f);
  StepFrames(3);
  // The window is the tallest thing the screen draws.
  float windowTop = -1e9f, tallest = 0;
  for (const Ref<ui::UIWidget>& widget : view->Object().GetComponentsInChildren<ui::UIWidget>()) {
    const auto& corners = widget->worldCorners();
    const float height = corners[1].y - corners[0].y;
    if (height <= tallest) continue;
    tallest = height;
    windowTop = corners[1].y;
  }
  ASSERT_GT(tallest, 0);
  int bubbles = 0;
  for (const auto& point : view->_feedBackPoint) {
    if (!point) continue;
    for (const Ref<ui::nTweenGroup>& bubble :
         point->Object().GetComponentsInChildren<ui::nTweenGroup>(true)) {
      Ref<ui::UIWidget> plate = bubble->Object().GetComponentInChildren<ui::UIWidget>(true);
      ASSERT_TRUE(plate);
      float rise = 0;
      for (const ui::nTweener& step : bubble->tweens) {
        if (step.nStyle == ui::nTweenStyle::Position)
          rise = std::max(rise, step.tweener.to.y - step.tweener.from.y);
      }
      // The plate's top where it starts (its tween's start, not where it is now), then risen.
      float top = -1e9f;
      for (const glm::vec3& corner : plate->worldCorners()) top = std::max(top, corner.y);
      const float now = static_cast<float>(bubble->GetTransform().LocalPosition().y);
      const float scale = point->LossyScale().y;
      const float highest = top + (rise - now) * scale;
      EXPECT_LE(highest, windowTop) << "a loss rises " << highest - windowTop << " over the edge";
      ++bubbles;
    }
  }
  EXPECT_GT(bubbles, 0);
}

TEST_F(CrusadeTest, ReRankingFollowsKillsAndTheOwnPanelHearsItsNewPlace) {
  Open();
  Reply(0, List<Ptr<HunsRanking>>(
               {Participant(2002, 1, 300, 0, 0), Participant(kPlayer, 2, 290, 5, 50)}));
  view->Advance(1.0f);
  EXPECT_EQ(RowOf(kPlayer)->Resp->Rank(), 1);
  EXPECT_EQ(RowOf(2002)->Resp->Rank(), 2);
  EXPECT_EQ(Text(View::OwnRankLabel), "1");
  EXPECT_TRUE(Shows(View::RankUpMark));
  EXPECT_FALSE(Shows(View::RankDownMark));
}

// The summed kills pass a stage's threshold: the stage left behind becomes claimable and the
// claim-all key wakes, before any reply.
TEST_F(CrusadeTest, PassingAThresholdMakesTheStageClaimableAndTheSegmentsFollowTheKills) {
  Open();
  Reply(0, List<Ptr<HunsRanking>>({Participant(kPlayer, 1, 85, 5, 10)}),
        List<Ptr<HunsProgressAward>>({Stage(1, 100, 0), Stage(2, 100, 0), Stage(3, 300, 0)}));
  EXPECT_EQ(Button(View::OneKeyButton), VTUITriggerState::ShowButDisable);
  view->Advance(0.1f);
  EXPECT_EQ(view->targetItem, view->crusadeAwardItems[0]);
  view->Advance(0.9f);
  view->Advance(0.1f);
  // 105 kills: stages 1 and 2 (equal thresholds) are passed; stage 3 is the one being filled.
  EXPECT_EQ(view->targetItem, view->crusadeAwardItems[2]);
  EXPECT_EQ(view->crusadeAwardItems[0]->State(), View::Claimable);
  EXPECT_EQ(Button(View::OneKeyButton), VTUITriggerState::Normal);
  StepFrames(20);
  for (int k = 0; k < 3; ++k) {
    const float value = VTRefDataExtension::GetSliderValue(*view->RefData(), 30 + k);
    EXPECT_FALSE(std::isnan(value)) << k;
  }
  EXPECT_NEAR(VTRefDataExtension::GetSliderValue(*view->RefData(), 32), 5.0f / 200.0f, 0.01f);

  // The server's word on the claim stands.
  Reply(6, nullptr, List<Ptr<HunsProgressAward>>({Stage(1, 100, 1)}));
  EXPECT_EQ(view->crusadeAwardItems[0]->State(), View::Claimed);
  EXPECT_EQ(Button(View::OneKeyButton), VTUITriggerState::ShowButDisable);
}

TEST_F(CrusadeTest, LaterRepliesKeepTheOwnRankedRowAndAddNewParticipants) {
  Open();
  Reply(0, List<Ptr<HunsRanking>>({Participant(kPlayer, 1, 400), Participant(2002, 2, 300)}));
  // The answer to a sending and a state answer leave the ranking as it stands, with or without
  // a list of their own.
  for (int8_t kind : {int8_t{1}, int8_t{3}}) {
    Reply(kind, nullptr);
    Reply(kind, List<Ptr<HunsRanking>>({Participant(2005, 3, 10)}));
    EXPECT_EQ(view->rankItems.size(), 2u) << int(kind);
    for (const auto& row : view->rankItems) EXPECT_TRUE(row->Object().ActiveSelf()) << int(kind);
  }
  auto summary = Participant(kPlayer, -1, 0, 60);
  Reply(0, List<Ptr<HunsRanking>>({summary, Participant(2005, 3, 10)}));
  Ref<AlliedForcesCrusadeRankItem> own = RowOf(kPlayer);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->Resp->Rank(), 1);
  EXPECT_EQ(own->KillTotalNum(), 400);
  EXPECT_EQ(view->rankItems.size(), 3u);
  // A full reply without a ranking hides the rows and keeps the own panel.
  Reply(0, nullptr);
  for (const auto& row : view->rankItems) EXPECT_FALSE(row->Object().ActiveSelf());
  EXPECT_EQ(Text(View::OwnRankLabel), "1");
}

TEST_F(CrusadeTest, AFightPressWhileTheGeneralsFightSaysSoAndOpensNothing) {
  Open();
  Reply(0, List<Ptr<HunsRanking>>({Participant(kPlayer, 1, 400, 30, 5)}));
  view->Advance(1.0f);
  EXPECT_EQ(Button(View::FightButton), VTUITriggerState::ShowButDisable);
  EXPECT_TRUE(view->RefData()->GetEngineElement<ui::VTUIEventTrigger>(View::FightButton)->mEnable);
  Tap(View::FightButton);
  EXPECT_EQ(hints, std::vector<std::string>{"Your generals are still fighting."});
  EXPECT_EQ(view->RefData()->GetEngineElementTransform(View::PanelMount)->ChildCount(), 0);
}

// The panel is cloned from its template and enabled before its table is complete; its cards
// still arrive in its grid, and the sum of their power is shown.
TEST_F(CrusadeTest, TheGeneralPanelLaysTheGeneralsCardsInItsGrid) {
  auto generals = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
  for (int32_t id : {190001, 190002, 190003}) {
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetGeneral_id(id);
    general->SetName("General " + std::to_string(id));
    general->SetGeneral_fighting_capacity_long(4000);
    generals.Add(general);
  }
  state::GeneralMgr::Instance()->Init(generals);
  Open();
  Reply(0, List<Ptr<HunsRanking>>({Participant(kPlayer, 1, 400)}));
  Tap(View::FightButton);
  StepFrames(5);
  engine::Transform* mount = view->RefData()->GetEngineElementTransform(View::PanelMount);
  ASSERT_EQ(mount->ChildCount(), 1);
  Ref<AlliedForcesCrusadeGeneralPanel> panel =
      mount->GetChild(0).Object().GetComponent<AlliedForcesCrusadeGeneralPanel>();
  ASSERT_TRUE(panel);
  ASSERT_EQ(panel->cells.size(), 3u);
  engine::Transform* grid =
      panel->RefData()->GetEngineElementTransform(AlliedForcesCrusadeGeneralPanel::GeneralGrid);
  for (const auto& cell : panel->cells) EXPECT_EQ(cell->GetTransform().Parent(), grid);
  EXPECT_EQ(panel->totalPower, 12000);
  const std::string* shown = ui::VTRefDataExtension::GetText(
      *panel->RefData(), AlliedForcesCrusadeGeneralPanel::PowerLabel);
  ASSERT_TRUE(shown);
  EXPECT_EQ(*shown, "12000") << "the summed power alone, its short form above 99999";
}

// The generals that set out pop up one after another in a row; the next fight's take their places.
TEST_F(CrusadeTest, TheGeneralsThatSetOutStandInARowAndANewFightReplacesThem) {
  auto generals = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
  for (int32_t id : {190001, 190002, 190003}) {
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetGeneral_id(id);
    generals.Add(general);
  }
  state::GeneralMgr::Instance()->Init(generals);
  Open();
  Reply(0, List<Ptr<HunsRanking>>({Participant(kPlayer, 1, 400)}));
  engine::Transform* faces = view->RefData()->GetEngineElementTransform(View::GeneralFaceParent);
  auto shown = [&] {
    std::vector<double> xs;
    for (int i = 0; i < faces->ChildCount(); ++i) {
      if (faces->GetChild(i).Object().ActiveSelf()) xs.push_back(faces->GetChild(i).Position().x);
    }
    return xs;
  };
  for (int fight = 0; fight < 2; ++fight) {
    Reply(1, List<Ptr<HunsRanking>>({Participant(kPlayer, 1, 400, 30, 5)}));
    for (int i = 0; i < 20; ++i) Step(0.05);
    const std::vector<double> xs = shown();
    ASSERT_EQ(xs.size(), 3u) << "fight " << fight;
    EXPECT_LT(xs[0], xs[1]);
    EXPECT_LT(xs[1], xs[2]);
  }
  StepFrames(2);
  EXPECT_EQ(faces->ChildCount(), 3);
}

}  // namespace
}  // namespace vt::allies

namespace vt::allies {
namespace {

// The scenario's road: the opening reply, then the rank's rewards in the preview.
TEST_F(CrusadeTest, TheScenarioOpensTheScreenAndPreviewsTheRankRewards) {
  UseScenario("allied_forces_crusade_view.json");
  Open();
  net::RequestFactory::SendVTQ_HunsRequest(View::Refresh, 0);
  AnswerSent();
  StepFrames(3);
  ASSERT_EQ(view->rankItems.size(), 12u);
  view->_OnFunction(View::RankRewardKey);
  AnswerSent();
  StepFrames(3);
  EXPECT_NE(std::find(openableScreens->loads.begin(), openableScreens->loads.end(), 69030),
            openableScreens->loads.end());
}

}  // namespace
}  // namespace vt::allies
