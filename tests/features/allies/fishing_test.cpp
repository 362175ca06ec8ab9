#include <gtest/gtest.h>

#include "engine/fonts/font.h"
#include "engine/scene/scene_object.h"
#include "features/allies/allies_install.h"
#include "features/allies/fishing/fish_view.h"
#include "net/request_factory.h"
#include "net/response_case_registry.h"
#include "protocol/activity/fishing.h"
#include "protocol/message_ids.h"
#include "protocol/session/ranking.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::allies {
namespace {

using messages::FishingInfo;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_FishingRequest;
using messages::VTQ_FishingResponse;
using Dir = FishView::FishDir;

// The pond as its goto opens it, against its scenario: twelve spots, spot 6 with 12 fish, a cap
// of 10 drawn, rewards at 10, 20 and 40 and a catch of 15.
class FishingTest : public vt::testing::FeatureTest {
 protected:
  FishingTest() {
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetI32(FishView::kMostFishText, 10);
  }
  ~FishingTest() override { vt::testing::PackedComponents::Uninstall(); }

  Ref<FishView> Open() {
    UseScenario("fish_view.json");
    view = RefCast<FishView>(OpenTemplate(FishView::kSceneId,
                                          vt::testing::PackedTemplate(FishView::kSceneId),
                                          Row(FishView::kSceneId, {ResponseId::Fishing})));
    net::RequestFactory::SendVTQ_FishingRequest(0, 0);
    AnswerSent();
    StepFrames(3);
    return view;
  }
  Ref<FishGroup> Spot(int index) {
    const Ref<FishGroup>* spot = view->_groupDict.Find(index);
    return spot ? *spot : nullptr;
  }
  std::string Count(FishGroup& spot) {
    const std::string* text =
        ui::VTRefDataExtension::GetText(*spot.RefData(), FishGroup::CountLabel);
    return text ? *text : "";
  }
  bool Shows(FishGroup& spot, int id) {
    return spot.RefData()->GetEngineElementSceneObject(id)->ActiveSelf();
  }
  void Play(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) Step(0.05);
  }
  std::vector<Ptr<VTQ_FishingRequest>> Sent() {
    return Requests<VTQ_FishingRequest>(RequestId::Fishing);
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<FishView> view;
};

TEST_F(FishingTest, FishFaceTheWayTheySwimAcrossTheGrid) {
  FishView pond;
  const struct {
    int from, to;
    Dir dir;
  } cases[] = {{6, 12, Dir::BottomRight}, {8, 5, Dir::Left},       {10, 2, Dir::Top},
               {7, 1, Dir::TopLeft},      {3, 9, Dir::BottomLeft}, {9, 3, Dir::TopRight},
               {2, 10, Dir::Bottom},      {1, 4, Dir::Right},      {4, 4, Dir::None}};
  for (const auto& c : cases) {
    EXPECT_EQ(pond.GetDir(c.from, c.to), c.dir) << c.from << " to " << c.to;
  }
  EXPECT_EQ(pond.GetXY(99), (std::pair<int, int>{0, 0}));
}

TEST_F(FishingTest, TheOpeningLaysOutTheSpotsAndTheCatchBar) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(view->_groupDict.Count(), 12);
  Ref<FishGroup> full = Spot(6);
  ASSERT_TRUE(full);
  // Past the most drawn, the count says how many.
  EXPECT_TRUE(Shows(*full, 10));
  EXPECT_TRUE(Shows(*full, FishGroup::CountLabel));
  EXPECT_EQ(Count(*full), "12 fish");
  Ref<FishGroup> few = Spot(3);
  EXPECT_TRUE(Shows(*few, 5));
  EXPECT_FALSE(Shows(*few, FishGroup::CountLabel));
  Ref<FishGroup> none = Spot(2);
  EXPECT_TRUE(Shows(*none, FishGroup::EmptyPart));
  EXPECT_FALSE(Shows(*none, FishGroup::FullPart));

  auto bar = view->RefData()->GetEngineElement<ui::UIProgressBar>(FishView::ProgressBar);
  EXPECT_FLOAT_EQ(bar->value(), 0.375f);
  ASSERT_EQ(view->_fishAwards.size(), 3u);
  // The markers stand where the thumb stood at their thresholds: the last at the bar's end.
  EXPECT_LT(view->_fishAwards[0]->Object().GetTransform().Position().x,
            view->_fishAwards[1]->Object().GetTransform().Position().x);
  EXPECT_LT(view->_fishAwards[1]->Object().GetTransform().Position().x,
            view->_fishAwards[2]->Object().GetTransform().Position().x);
  // Only the chest that can be claimed has its light; an empty spot's share tag still shows.
  auto lit = [](FishAward& award) {
    return award.RefData()->GetEngineElementSceneObject(FishAward::ClaimableTimeline)->ActiveSelf();
  };
  EXPECT_TRUE(lit(*view->_fishAwards[0]));
  EXPECT_FALSE(lit(*view->_fishAwards[1]));
  EXPECT_FALSE(lit(*view->_fishAwards[2]));
  EXPECT_TRUE(Shows(*none, FishGroup::ShareLabel));

  // A reached marker is claimed.
  TapObject(*view->_fishAwards[0]->RefData()->GetEngineElementSceneObject(FishAward::TapArea));
  ASSERT_EQ(Sent().back()->ReqType(), FishView::Claim);
  EXPECT_EQ(Sent().back()->Index(), 1);
}

TEST_F(FishingTest, ACastSendsFishSwimmingOneAtATimeThenAppliesTheRecord) {
  ASSERT_TRUE(Open());
  TapObject(*Spot(6)->RefData()->GetEngineElementSceneObject(FishGroup::Collider));
  ASSERT_EQ(Sent().back()->ReqType(), FishView::Cast);
  EXPECT_EQ(Sent().back()->Index(), 6);
  Ref<FishGroup> target = Spot(7);
  AnswerSent();
  Step();
  // Three fish to spot 7: the first two each raise its picture, the last brings the record.
  Play(0.3);
  EXPECT_TRUE(Shows(*target, 5));
  Play(0.15);
  EXPECT_TRUE(Shows(*target, 6));
  Play(0.3);
  EXPECT_EQ(Count(*target), "7 fish");
  EXPECT_TRUE(Shows(*target, 7));
  // The catch rose and the cast spot stays: its result was 0.
  EXPECT_NE(ui::VTRefDataExtension::GetText(*view->RefData(), FishView::CatchLabel), nullptr);
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*view->RefData(), FishView::CatchLabel),
            "Your catch: 21 fish");
  Play(2.5);
  ASSERT_TRUE(Spot(6));
  // It shows what the cast left in it: of twelve, six caught and three gone to spot 7.
  EXPECT_TRUE(Shows(*Spot(6), 3));
  EXPECT_FALSE(Shows(*Spot(6), 4));
  EXPECT_FALSE(Shows(*Spot(6), FishGroup::CountLabel));
}

// Spot 6 shows both its count and its share: each reads whole at its size on a plate with room
// round the text, the two plates apart, and both on the spot.
TEST_F(FishingTest, ASpotsCountAndSharePlatesStandApart) {
  ASSERT_TRUE(Open());
  Ref<FishGroup> spot = Spot(6);
  ASSERT_TRUE(spot);
  ASSERT_TRUE(Shows(*spot, FishGroup::CountLabel));
  ASSERT_TRUE(Shows(*spot, FishGroup::ShareLabel));
  engine::Transform& root = spot->Object().GetTransform();
  auto fonts = engine::FontLibrary::Create(nullptr);
  ui::Bounds plates[2];
  int i = 0;
  for (int id : {FishGroup::CountLabel, FishGroup::ShareLabel}) {
    Ref<ui::UILabel> label = spot->RefData()->GetEngineElement<ui::UILabel>(id);
    ASSERT_TRUE(label);
    label->SetTrueTypeFont(fonts->Load("Noto Serif CJK SC", nullptr));
    EXPECT_GT(label->printedSize().x, 0) << id;
    EXPECT_EQ(label->finalFontSize(), label->fontSize()) << id;
    EXPECT_LE(label->printedSize().x, label->width() - 12) << id;
    plates[i] = ui::PralMath::CalculateRelativeWidgetBounds(&root, &label->GetTransform());
    EXPECT_GE(plates[i].min().x, -75.0f) << id;
    EXPECT_LE(plates[i].max().x, 75.0f) << id;
    ++i;
  }
  EXPECT_GE(plates[1].min().x - plates[0].max().x, 14.0f);
}

TEST_F(FishingTest, AFishedOutSpotLeavesButAFishStillOnItsWayChangesNothing) {
  ASSERT_TRUE(Open());
  view->TapIdx = 6;
  auto cast = MakePtr<VTQ_FishingResponse>();
  cast->SetReqType(1);
  cast->SetState(1);
  // A count far beyond what is drawn, and a spot that does not exist.
  cast->SetUpdateFishing(Map<int32_t, int32_t>{{7, 100000}, {42, 3}});
  Push(ResponseId::Fishing, cast);
  EXPECT_FALSE(Shows(*Spot(6), 10));
  // Its tags go with its texts, so no empty plate stays on the water while it leaves.
  EXPECT_FALSE(Shows(*Spot(6), FishGroup::CountLabel));
  EXPECT_FALSE(Shows(*Spot(6), FishGroup::ShareLabel));
  Play(2.2);
  EXPECT_FALSE(Spot(6));
  EXPECT_TRUE(view->_groupDict.ContainsKey(6));
  Play(3);
  EXPECT_LE(view->RefData()->GetEngineElementTransform(FishView::FishParent)->ChildCount(), 0);
  // A last threshold of 0 divides nothing.
  auto rewards = MakePtr<VTQ_FishingResponse>();
  rewards->SetReqType(3);
  auto zero = MakePtr<messages::FishingNumberRewardInfo>();
  rewards->SetRewardInfoList(List<Ptr<messages::FishingNumberRewardInfo>>{zero});
  rewards->SetFishNumber(5);
  Push(ResponseId::Fishing, rewards);
  auto bar = view->RefData()->GetEngineElement<ui::UIProgressBar>(FishView::ProgressBar);
  EXPECT_FLOAT_EQ(bar->value(), 0.0f);
}

}  // namespace
}  // namespace vt::allies

namespace vt::allies {
namespace {

// The ranking's row of the lord agrees with his catch, before a cast and after it.
TEST_F(FishingTest, TheRankingsOwnRowIsTheCatch) {
  ASSERT_TRUE(Open());
  std::vector<Ptr<messages::TopResponse>> rankings;
  net::ResponseCaseRegistry::Instance()->Install(
      static_cast<int16_t>(ResponseId::Top), [&](const net::ResponseWrapperPtr& answer) {
        rankings.push_back(PtrCast<messages::TopResponse>(answer->response));
      });
  runResponseCases = true;
  auto ownRow = [&]() -> std::string {
    rankings.clear();
    net::RequestFactory::SendVTQ_FishingRequest(FishView::Ranking, 0);
    AnswerSent();
    if (rankings.size() != 1 || !rankings[0] || !rankings[0]->Top()) return "(no ranking)";
    for (const auto& type : rankings[0]->Top()) {
      if (!type || !type->Top()) continue;
      for (const auto& row : type->Top()) {
        if (row && row->User_id() == 1001) return row->Top_name().Str();
      }
    }
    return "(no own row)";
  };
  EXPECT_EQ(ownRow(), "15");
  TapObject(*Spot(6)->RefData()->GetEngineElementSceneObject(FishGroup::Collider));
  AnswerSent();
  Play(3.0);
  ASSERT_EQ(*ui::VTRefDataExtension::GetText(*view->RefData(), FishView::CatchLabel),
            "Your catch: 21 fish");
  EXPECT_EQ(ownRow(), "21");
  net::ResponseCaseRegistry::Instance()->Remove(static_cast<int16_t>(ResponseId::Top));
}

}  // namespace
}  // namespace vt::allies
