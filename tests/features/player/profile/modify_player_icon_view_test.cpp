/*
 * Opens the portrait screen from its packed template and checks which portraits it offers, which
 * one it marks as current and which clicks send a request. The generals, the player's icon and the
 * texts are set first, because Open() steps the frames in which the screen reads them. After that
 * the test reads the cells through Shown(), calls the click handler directly and counts the
 * requests through Sent().
 */
#include <gtest/gtest.h>

#include <vector>

#include "features/player/profile/modify_player_icon_view.h"
#include "protocol/general/general.h"
#include "protocol/session/growth_advice.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::player {
namespace {

using messages::RequestId;
using messages::VTQ_GeneralResponse;
using View = ModifyPlayerIconView;
// The advance a trait adds to a general's name ("+1").
constexpr int32_t kTraitPlus = 100013;

// The state decides whether a general's portrait is offered: in the test below those with 0 get a
// cell and the one with 1 does not.
Ptr<VTQ_GeneralResponse> General(int32_t id, int32_t icon, int32_t state) {
  auto general = MakePtr<VTQ_GeneralResponse>();
  general->SetGeneral_id(id);
  general->SetName("General " + std::to_string(id));
  general->SetIcon(icon);
  general->SetState(state);
  return general;
}

class ModifyPlayerIconViewTest : public vt::testing::FeatureTest {
 protected:
  ModifyPlayerIconViewTest() { View::Describe(Scene().Registry()); }
  // Install and Uninstall are static, so the installed components outlive the fixture unless
  // TearDown removes them.
  void SetUp() override { vt::testing::PackedComponents::Install(packed); }
  void TearDown() override { vt::testing::PackedComponents::Uninstall(); }
  Ref<View> Open() {
    Ref<View> view =
        RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)));
    StepFrames(3);
    return view;
  }
  // Keeps the order of the cells and any repeated icon, and skips empty or inactive cells, so a
  // comparison checks order as well as content.
  std::vector<int32_t> Shown(const View& view) {
    std::vector<int32_t> icons;
    for (const auto& cell : view.cells) {
      if (cell && cell->Object().ActiveSelf()) icons.push_back(cell->Icon());
    }
    return icons;
  }
  std::vector<Ptr<messages::VTQ_PlayerUpdateRequest>> Sent() {
    return Requests<messages::VTQ_PlayerUpdateRequest>(RequestId::PlayerUpdate);
  }

  // A member rather than a local, so the expected error is covered from before the packed
  // components are built until the test ends.
  vt::testing::ExpectLoggedError portraits{"Not found cache generalIcon"};
  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(ModifyPlayerIconViewTest, TheDefaultComesFirstThenOwnGeneralsAndOnlyAnotherPortraitIsSent) {
  // A general wearing the default portrait, one not owned, and the player's own portrait 190002.
  state::GeneralMgr::Instance()->Init(List<Ptr<VTQ_GeneralResponse>>{
      General(190001, 10005, 0), General(190002, 190002, 0), General(190003, 190003, 1)});
  SetAttribute(messages::PlayerAttribute::icon, 190002);
  SetText(View::kDefaultName, "Default");
  SetI32Dict(kTraitPlus, {{0, 0}, {1, 1}, {2, 2}});
  Ref<View> view = Open();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->currentIconId, 190002);
  // The first 10005 is the default, the second is general 190001 wearing it, and 190002 follows;
  // 190003 has state 1 and is left out.
  EXPECT_EQ(Shown(*view), (std::vector<int32_t>{10005, 10005, 190002}));
  EXPECT_TRUE(Sent().empty()) << "marking the current portrait sends nothing";
  // The default portrait is named as it is, with no advance after its name.
  Ref<ui::UILabel> name = view->cells[0]->RefData()->GetEngineElement<ui::UILabel>(
      ui::VTGeneralAbstractItem::NameLabel);
  ASSERT_TRUE(name);
  EXPECT_EQ(name->text(), "Default");
  Ref<engine::SceneObject> mark = view->RefData()->GetEngineElementSceneObject(View::CurrentMark);
  // Cell 2 holds 190002, the current portrait, so the mark must hang under it.
  EXPECT_EQ(mark->GetTransform().Parent(), &view->cells[2]->GetTransform());

  view->OnClickItem(view->cells[2]);
  EXPECT_TRUE(Sent().empty());
  view->OnClickItem(view->cells[0]);
  // Stops the test here if nothing was sent, since the next lines index the first request.
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0]->ReqType(), View::kChangePortrait);
  EXPECT_EQ(Sent()[0]->Icon(), 10005);
  EXPECT_EQ(view->currentIconId, 190002) << "the screen keeps the portrait it started with";
  EXPECT_TRUE(view->Object().ActiveInHierarchy());
}

}  // namespace
}  // namespace vt::player
