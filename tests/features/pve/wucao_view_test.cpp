/*
 * Checks how the WucaoView screen reacts to PickPeach responses. The fixture opens the screen from
 * its packed template, each test pushes hand-built stages through Reply, and the outcome is read
 * back from labels, visibility, the requests sent and the screens asked for. Both tests push two
 * responses to one view, so the second half of each depends on what the first left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/components/vt_ref_data_base_extension.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/pve/raid/wucao_view.h"
#include "protocol/activity/synthesis_peach.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "resources/resources_install.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;
using messages::PickPeachPoint;
using messages::PickPeachRequest;
using messages::PickPeachResponse;
using messages::RequestId;
using messages::ResponseId;

Ptr<messages::VTQ_ResourceResponse> Award(int32_t num) {
  auto award = MakePtr<messages::VTQ_ResourceResponse>();
  award->SetType(3);
  award->SetResource("Grain");
  award->SetNum(num);
  return award;
}

// Three points: the second attackable; the first held by a garrison general when asked.
Ptr<PickPeachResponse> Stage(bool garrison) {
  auto stage = MakePtr<PickPeachResponse>();
  stage->SetName("Wuchao");
  stage->SetAwardList({Award(200)});
  stage->SetConsumeResource(Award(5));
  stage->SetGarrison_num(2);
  auto points = List<Ptr<PickPeachPoint>>::Make();
  // The order fixes the indices the tests use: state 1 lands at index 1, the point they press.
  for (int32_t state : {3, 1, 0}) {
    auto point = MakePtr<PickPeachPoint>();
    point->SetState(state);
    points.Add(point);
  }
  if (garrison) points[0]->SetGarrison_icon(190001);
  stage->SetPickPeachPointList(points);
  return stage;
}

class WucaoViewTest : public vt::testing::FeatureTest {
 protected:
  WucaoViewTest() {
    // Components, texts and the scene's row are all registered before OpenTemplate, which builds
    // the view from them.
    resources::InstallComponents(Scene().Registry());
    WucaoView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(WucaoView::kFreeText, "{0} +{1}");
    SetRow(Row(WucaoView::kSceneId, {ResponseId::PickPeach}));
    view = RefCast<WucaoView>(
        OpenTemplate(WucaoView::kSceneId, vt::testing::PackedTemplate(WucaoView::kSceneId)));
    StepFrames(2);
  }
  ~WucaoViewTest() override { vt::testing::PackedComponents::Uninstall(); }

  void Reply(const Ptr<PickPeachResponse>& stage) {
    Push(ResponseId::PickPeach, stage);
    StepFrames(2);
  }
  std::string Text(int id) { return view->RefData()->GetEngineElement<ui::UILabel>(id)->text(); }
  bool Shown(int id) { return VTRefDataBaseExtension::GetVisible(*view->RefData(), id, true); }
  // Counts only requests with ReqType 1, since the same request id also carries other kinds.
  size_t Attacks() {
    size_t n = 0;
    for (const auto& r : Requests<PickPeachRequest>(RequestId::PickPeach)) n += r->ReqType() == 1;
    return n;
  }
  // Searches every load recorded so far, so it stays true once the editor has been asked for.
  bool EditorAsked() {
    const auto& loads = openableScreens->loads;
    return std::find(loads.begin(), loads.end(), army::kFormationEditorScene) != loads.end();
  }

  // Initialized after the base class and before the constructor body, so Scene() is usable here
  // and the body can install it.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<WucaoView> view;
};

TEST_F(WucaoViewTest, ShowsTheFreeGarrisonPlacesAndTheInvitations) {
  ASSERT_TRUE(view);
  Reply(Stage(false));
  EXPECT_EQ(Text(WucaoView::GarrisonLabel), "2");
  EXPECT_EQ(Text(WucaoView::FreeLabel), "3");
  // Carries neither awards, cost nor garrison number. With 3 places kept and 1 invitation, "{0}
  // +{1}" gives "3 +1"; without invitations the label was the bare "3".
  auto invites = MakePtr<PickPeachResponse>();
  invites->SetInvite_num(1);
  Reply(invites);
  EXPECT_EQ(Text(WucaoView::FreeLabel), "3 +1") << "the free places are kept from before";
  // A stage without a first-clear list or a cost hides both.
  EXPECT_FALSE(Shown(WucaoView::FirstAwardPanel));
  ASSERT_TRUE(view->consumeItem);
  EXPECT_FALSE(view->consumeItem->Object().ActiveSelf());
}

TEST_F(WucaoViewTest, AnAttackGoesAtOnceWithAGarrisonElseThroughTheFormation) {
  Reply(Stage(false));
  ASSERT_EQ(view->_items.size(), 3u);
  EXPECT_FALSE(Shown(WucaoView::GarrisonShown));
  view->_items[1]->OnFunction();
  EXPECT_EQ(Attacks(), 0u);
  EXPECT_TRUE(EditorAsked());

  {
    // The test's content holds no portraits of generals.
    vt::testing::AllowLoggedErrors noPortraits;
    Reply(Stage(true));
  }
  EXPECT_TRUE(Shown(WucaoView::GarrisonShown));
  // Stage put the icon on point 0 only, yet the second item holds that general, and this is what
  // lets its attack skip the editor.
  EXPECT_EQ(view->_items[1]->Generals.Count(), 1);
  view->_items[1]->OnFunction();
  // The count going from 0 to 1 is the proof here, as EditorAsked would still be true from the
  // first press.
  EXPECT_EQ(Attacks(), 1u);
}

}  // namespace
}  // namespace vt::pve
