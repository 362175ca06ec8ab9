#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "features/campaign/board/deferred_screens.h"
#include "features/campaign/campaign_install.h"
#include "features/campaign/chess/child_chess_game_event_view.h"
#include "features/campaign/chess/child_chess_game_view.h"
#include "net/protocol_managers.h"
#include "net/request_factory.h"
#include "protocol/config/screen_config.h"
#include "protocol/family/military_flag.h"
#include "protocol/framework/id_tables.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::campaign {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_MilitaryFlagRequest;
using View = ChildChessGameView;

// The children's board opened by its scene id, as the family's screens open it.
class ChildBoardTest : public vt::testing::FeatureTest {
 protected:
  ChildBoardTest() {
    InstallChildrenBoard(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(View::kIntegralText, "Score {0}");
    Openable(View::EventScene, [this] {
      event = RefCast<ChildChessGameEventView>(
          OpenTemplate(View::EventScene, vt::testing::PackedTemplate(View::EventScene)));
    });
  }
  ~ChildBoardTest() override { vt::testing::PackedComponents::Uninstall(); }
  void SetUp() override { core::VTServices::Instance()->Register<ui::IScreenManager>(deferred); }

  Ref<View> Open() {
    UseScenario("child_chess_game_view.json");
    board = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                       Row(View::kSceneId, {ResponseId::MilitaryFlag})));
    StepFrames(1);
    AnswerSent();
    StepFrames(3);
    return board;
  }
  void Play(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) {
      Step(0.05);
      deferred->Flush();
    }
  }
  std::vector<Ptr<VTQ_MilitaryFlagRequest>> Sent(int8_t operation) {
    std::vector<Ptr<VTQ_MilitaryFlagRequest>> found;
    for (auto& request : Requests<VTQ_MilitaryFlagRequest>(RequestId::MilitaryFlag)) {
      if (request->ReqType() == operation) found.push_back(request);
    }
    return found;
  }
  float Hp() {
    Ref<core::IVTRefData> avatar = board->RefData()
                                       ->GetEngineElementSceneObject(View::AvatarPart)
                                       ->GetComponent<core::IVTRefData>();
    return ui::VTRefDataExtension::GetSliderValue(*avatar, board::BoardAvatar::HpSlider);
  }

  Ptr<testing::DeferredScreens> deferred = MakePtr<testing::DeferredScreens>(openableScreens);
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> board;
  Ref<ChildChessGameEventView> event;
};

// The board asks for its whole state when it opens and again when a battle brings it back, and
// shows what the answer holds rather than what it had before.
TEST_F(ChildBoardTest, OpeningAndComingBackFromAFightAskForTheWholeBoard) {
  ASSERT_TRUE(Open());
  EXPECT_EQ(Sent(View::WholeBoard).size(), 1u);
  EXPECT_EQ(board->Sites().size(), 6u);
  auto score = [&] {
    return *ui::VTRefDataExtension::GetText(*board->RefData(), View::IntegralLabel);
  };
  EXPECT_EQ(score(), "Score 150");
  auto stale = MakePtr<messages::VTQ_MilitaryFlagResponse>();
  stale->SetReqType(View::ShowTeam);
  stale->SetIntegral(999);
  Push(ResponseId::MilitaryFlag, stale);
  StepFrames(2);
  ASSERT_EQ(score(), "Score 999");

  // The goto that opened it carries the same ask, which is not sent twice; its other asks are.
  auto row = MakePtr<messages::RequestItem>();
  row->SetId(static_cast<int16_t>(RequestId::MilitaryFlag));
  row->SetClsName(protocol::String("com.dromel.messages.VTQ_MilitaryFlagRequest"));
  auto table = MakePtr<messages::RequestItemList>();
  table->SetItems(Map<int16_t, Ptr<messages::RequestItem>>{{row->Id(), row}});
  net::RequestProtocolManager::Instance()->LoadRecord(table);
  auto goto_ = [&](const std::string& ask) {
    auto cmd = MakePtr<data::VTGotoCmd>();
    cmd->SetRequest(
        protocol::String(R"({"RequestType":242,"Request":"{\"reqType\":)" + ask + R"(}"})"));
    auto list = MakePtr<data::VTGotoCmdList>();
    list->SetItems(List<Ptr<data::VTGotoCmd>>{cmd});
    board->Goto(list, 0, true, nullptr);
    return cmd;
  };
  auto opener = goto_("0");
  EXPECT_EQ(Sent(View::WholeBoard).size(), 1u);
  EXPECT_TRUE(opener->__isset.request) << "the opener's command is left as it was";
  goto_("5");
  EXPECT_EQ(Sent(View::ShowTeam).size(), 1u);

  board->_OnRevert();
  ASSERT_EQ(Sent(View::WholeBoard).size(), 2u);
  AnswerSent();
  StepFrames(3);
  EXPECT_EQ(score(), "Score 150");
  EXPECT_EQ(board->Sites().size(), 6u) << "the board is built again, not beside the first";
}

// The road of a cell's event: the tap, the walk, the event window, its close and the change.
TEST_F(ChildBoardTest, ATappedCellIsWalkedToItsEventOpensAndClosingItSettlesTheBoard) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(board->Sites().size(), 6u);
  ASSERT_EQ(board->Props().size(), 1u);
  EXPECT_NEAR(Hp(), 0.8, 0.01);
  Ref<board::BoardSiteItem> cell = board->FindSite(4);
  ASSERT_TRUE(cell);
  TapObject(cell->Object().GetComponentInChildren<ui::VTUIEventTrigger>()->Object());
  ASSERT_EQ(Sent(View::MoveSite).size(), 1u);
  EXPECT_EQ(Sent(View::MoveSite)[0]->Military_id(), 4);
  // A tap during the walk sends no second move.
  AnswerSent();
  StepFrames(2);
  TapObject(board->FindSite(5)->Object().GetComponentInChildren<ui::VTUIEventTrigger>()->Object());
  EXPECT_EQ(Sent(View::MoveSite).size(), 1u);
  Play(0.4);
  ASSERT_TRUE(event);
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*event->RefData(), board::BoardEventView::NameLabel),
            "The old herbalist");
  ASSERT_TRUE(board->Chests().count(4));
  engine::Transform* chest = board->Chests().at(4)->GetTransform().Parent();
  EXPECT_TRUE(chest->Object().ActiveSelf());
  event->_OnFunction(1);
  ASSERT_EQ(Sent(View::SettleEvent).size(), 1u);
  AnswerSent();
  StepFrames(3);
  EXPECT_FALSE(chest->Object().ActiveSelf());
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*board->RefData(), View::IntegralLabel), "Score 210")
      << "the herbalist's 60 points on the opening 150";
}

// The health and points bars measure against a maximum and the last score box: an answer with a
// maximum of 0, or a board without score boxes, leaves the bar as it stood.
TEST_F(ChildBoardTest, BarsWithoutAMaximumOrAScoreBoxStayAsTheyStood) {
  ASSERT_TRUE(Open());
  ASSERT_NEAR(Hp(), 0.8, 0.01);
  auto hurt = MakePtr<messages::VTQ_MilitaryFlagResponse>();
  hurt->SetReqType(View::ShowTeam);
  hurt->SetMilitaryHp(40);
  hurt->SetMilitaryMaxHp(0);
  Push(ResponseId::MilitaryFlag, hurt);
  StepFrames(2);
  EXPECT_NEAR(Hp(), 0.8, 0.01);

  auto points = [&] {
    return ui::VTRefDataExtension::GetSliderValue(*board->RefData(), View::IntegralBar);
  };
  Play(1);  // the bar springs to its share
  const float before = points();
  auto bare = MakePtr<messages::VTQ_MilitaryFlagResponse>();
  bare->SetReqType(View::WholeBoard);
  bare->SetIntegral(500);
  bare->SetCountDown(600);
  Push(ResponseId::MilitaryFlag, bare);
  Play(1);
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*board->RefData(), View::IntegralLabel), "Score 500");
  EXPECT_FLOAT_EQ(points(), before);
}

// The avatar's health bar draws its fill over its back, so that the share of health shows.
TEST_F(ChildBoardTest, TheAvatarsHealthBarDrawsItsFillAboveItsBack) {
  ASSERT_TRUE(Open());
  Ref<core::IVTRefData> avatar = board->RefData()
                                     ->GetEngineElementSceneObject(View::AvatarPart)
                                     ->GetComponent<core::IVTRefData>();
  Ref<ui::UIProgressBar> bar =
      avatar->GetEngineElement<ui::UIProgressBar>(board::BoardAvatar::HpSlider);
  ASSERT_TRUE(bar);
  ASSERT_TRUE(bar->mFG);
  int widgets = 0;
  for (const Ref<ui::UIWidget>& widget :
       bar->Object().GetComponentsInChildren<ui::UIWidget>(true)) {
    if (!widget || widget == bar->mFG || !widget->Object().ActiveSelf()) continue;
    if (widget->Object().GetComponent<ui::UILabel>()) continue;
    ++widgets;
    EXPECT_LT(widget->depth(), bar->mFG->depth()) << widget->Object().Name();
  }
  EXPECT_GT(widgets, 0);
}

// The board's prop count reads in plain digits through its text, however many the bag holds.
TEST_F(ChildBoardTest, ThePropCountReadsInPlainDigits) {
  SetText(View::kPropCountText, "x{0}");
  ASSERT_TRUE(Open());
  const int32_t item = board->RefData()->GetElement<int32_t>(board::BoardMap::PropItemValue);
  board->UpdatePackageNum(123456, item, nullptr);
  const std::string* shown =
      ui::VTRefDataExtension::GetText(*board->RefData(), View::PropCountLabel);
  ASSERT_TRUE(shown);
  EXPECT_EQ(*shown, "x123456");
}

}  // namespace
}  // namespace vt::campaign
