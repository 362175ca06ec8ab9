/*
 * Tests the screen that shows the garrison stages of a forces point, from the answer that fills it
 * to the request sent when it closes. A test opens the view, hands it its point through Init and
 * then pushes answers that carry stage records with lists of flagged and locked ids, or goes
 * straight to closing. A stages answer fills the map, while an update changes the items already
 * there. Whether a stage is open is read from its click handler, its state from the flag and lock
 * marks.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/components/vt_ref_data_base_extension.h"
#include "features/clan/forces_answers.h"
#include "features/clan/overview/clan_npc_level_view.h"
#include "protocol/clan/clan_fight_forces.h"
#include "protocol/clan/clan_fight_point.h"
#include "support/feature_test.h"
#include "support/packed_content.h"

namespace vt::clan {
namespace {

using messages::ClanFightPointResponse;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ClanFightNewRequest;
using messages::VTQ_ClanFightNewResponse;
using View = ClanNpcLevelView;

// All pushes name this same map, so a second stages answer asks for the one already on screen.
constexpr int32_t kStageMap = 6813101;

// A forces point's garrison stages, the stage map served from the shipped content.
class ClanNpcLevelTest : public vt::testing::FeatureTest {
 protected:
  ClanNpcLevelTest() {
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    InstallForcesAnswers();
  }
  ~ClanNpcLevelTest() override {
    UninstallForcesAnswers();
    vt::testing::PackedComponents::Uninstall();
  }
  // Clan id 4 matters later: the leave request sent on closing must carry it as its forces id.
  static Ptr<ClanFightPointResponse> Stage(int32_t id) {
    auto stage = MakePtr<ClanFightPointResponse>();
    stage->SetPoint_id(id);
    stage->SetClan_id(4);
    stage->SetPointName("Stage");
    return stage;
  }
  // The flagged and locked lists are set even when empty, so an update "without locks" here means
  // an empty list, not an absent one.
  void PushStages(int8_t kind, const std::vector<int32_t>& ids, std::vector<int32_t> flagged,
                  std::vector<int32_t> locked) {
    auto message = MakePtr<VTQ_ClanFightNewResponse>();
    message->SetRespType(kind);
    message->SetMap_prefab_id(kStageMap);
    auto stages = List<Ptr<ClanFightPointResponse>>::Make();
    for (int32_t id : ids) stages.Add(Stage(id));
    message->SetPointList(stages);
    message->SetPoint_id_list(List<int32_t>(std::move(flagged)));
    message->SetLock_point_id_list(List<int32_t>(std::move(locked)));
    Push(ResponseId::ClanFightNew, message);
    Step();
  }
  static bool Shown(ClanNpcLevelPointItem& item, int id) {
    return core::VTRefDataBaseExtension::GetVisible(*item.RefData(), id, true);
  }
  // Default member initialisers run before the constructor body and after the base class is built,
  // so Scene() is usable here and the components exist by the time the body installs them.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(ClanNpcLevelTest, StagesAreLockedOrFlaggedAndAnUpdateWithoutLocksKeepsThem) {
  auto view =
      RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)));
  ASSERT_TRUE(view);
  auto point = Stage(9);
  // Init comes before the stages answer and gives the view the point that the leave request is
  // later built from.
  view->Init(point);
  PushStages(View::StagesAnswer, {1, 2, 3}, {2, 3}, {3});
  ASSERT_TRUE(view->levelController);
  // A reference, not a copy, so the checks after the later updates read the list as it then
  // stands.
  auto& items = view->levelController->clanNpcLevelPoints;
  ASSERT_EQ(items.size(), 3u);
  // 1 open, 2 open and flagged, 3 locked (no flag on the first fill).
  EXPECT_TRUE(items[0]->OnClickItem && items[1]->OnClickItem);
  // Stage 3 is in both lists and the lock wins: it has no click handler and shows the lock mark
  // without the flag.
  EXPECT_FALSE(items[2]->OnClickItem);
  EXPECT_TRUE(Shown(*items[1], ClanNpcLevelPointItem::FlagMark));
  EXPECT_TRUE(Shown(*items[2], ClanNpcLevelPointItem::LockMark));
  EXPECT_FALSE(Shown(*items[2], ClanNpcLevelPointItem::FlagMark));

  // An update without a lock list changes records only.
  PushStages(View::UpdateAnswer, {1}, {}, {});
  EXPECT_FALSE(items[2]->OnClickItem);
  EXPECT_TRUE(Shown(*items[1], ClanNpcLevelPointItem::FlagMark));
  // Locking stage 2 keeps its flag mark; unlocking 3 opens it.
  PushStages(View::UpdateAnswer, {}, {2}, {2});
  EXPECT_TRUE(Shown(*items[1], ClanNpcLevelPointItem::LockMark));
  EXPECT_TRUE(Shown(*items[1], ClanNpcLevelPointItem::FlagMark));
  // A lock list that is not empty replaces the one before it: {3} becomes {2}, so stage 2 closes
  // and stage 3 opens in the same update.
  EXPECT_TRUE(items[2]->OnClickItem);

  // A second stage map refills without loading again; closing says the player left.
  PushStages(View::StagesAnswer, {1, 2, 3}, {}, {});
  EXPECT_EQ(view->levelController->clanNpcLevelPoints.size(), 3u);
  view->OnClose();
  auto sent = Requests<VTQ_ClanFightNewRequest>(RequestId::ClanFightNew);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back()->ReqType(), View::kLeaveReq);
  EXPECT_EQ(sent.back()->Forces_id(), 4);
}

}  // namespace
// The back key closes the stage map as its close button does: either way the server hears once
// that the player left.
TEST_F(ClanNpcLevelTest, EveryWayOutSaysThePlayerLeftOnce) {
  for (bool backKey : {true, false}) {
    auto view =
        RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)));
    ASSERT_TRUE(view);
    view->Init(Stage(9));
    // Counted after Init, so requests sent while opening, or by the earlier pass of the loop, are
    // left out and closing alone accounts for the difference.
    const size_t before = Requests<VTQ_ClanFightNewRequest>(RequestId::ClanFightNew).size();
    if (backKey) {
      view->OnBack();
    } else {
      view->PressKey(View::CloseKey);
    }
    // Closing is given 30 frames to run its course, since the last check expects the view itself
    // to be gone.
    StepFrames(30);
    auto sent = Requests<VTQ_ClanFightNewRequest>(RequestId::ClanFightNew);
    // An exact count catches a leave request sent twice as well as one never sent.
    ASSERT_EQ(sent.size(), before + 1) << (backKey ? "back key" : "close button");
    EXPECT_EQ(sent.back()->ReqType(), View::kLeaveReq);
    EXPECT_EQ(sent.back()->Forces_id(), 4);
    EXPECT_FALSE(view) << "closed";
  }
}

}  // namespace vt::clan
