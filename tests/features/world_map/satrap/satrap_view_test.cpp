#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "features/army/formation/formation_install.h"
#include "features/world_map/satrap/satrap_new_view.h"
#include "features/world_map/satrap/satrap_view.h"
#include "features/world_map/world_map_install.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/output_robber.h"
#include "support/feature_test.h"
#include "support/guide_recorder.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::world_map {
namespace {

using messages::OutputData;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_DungeonAllResponse;
using messages::VTQ_DungeonRequest;
using messages::VTQ_DungeonResponse;
using View = SatrapView;

// A city with `kinds` yields: 1 lit by a satrap, 2 shown only while no one governs.
Ptr<VTQ_DungeonAllResponse> Dungeon(int8_t state, int32_t satrap, std::vector<int8_t> kinds) {
  auto city = MakePtr<VTQ_DungeonResponse>();
  city->SetDungeon_id(3);
  city->SetDungeon_name("Wancheng");
  city->SetState(state);
  city->SetGeneral_id(satrap);
  city->SetGeneral_icon(satrap);
  auto outputs = List<Ptr<OutputData>>::Make();
  for (size_t k = 0; k < kinds.size(); ++k) {
    auto output = MakePtr<OutputData>();
    output->SetName("Yield " + std::to_string(k));
    output->SetIcon(1003);
    output->SetTitle("Six times a day");
    output->SetSpecial_output_desc("What it gives");
    output->SetState(kinds[k]);
    outputs.Add(output);
  }
  city->SetOutputList(outputs);
  auto reply = MakePtr<VTQ_DungeonAllResponse>();
  reply->SetDungeonResponse(city);
  return reply;
}

class SatrapViewTest : public vt::testing::FeatureTest {
 protected:
  SatrapViewTest() {
    InstallResponseCases();
    army::InstallFormation(Scene().Registry());
    View::Describe(Scene().Registry());
    SatrapNewView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(View::kNoOutputHint, "Appoint a satrap first.");
    SetText(View::kSecondOutputHint, "A level 3 city yields this.");
    SetText(View::kThirdOutputHint, "A level 5 city yields this.");
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::DungeonAll})));
    StepFrames(2);
  }
  ~SatrapViewTest() override {
    vt::testing::PackedComponents::Uninstall();
    UninstallResponseCases();
  }
  void Send(const Ptr<VTQ_DungeonAllResponse>& reply) {
    Push(ResponseId::DungeonAll, reply);
    StepFrames(3);
  }
  std::vector<bool> Lit() {
    std::vector<bool> lit;
    for (const auto& item : view->Outputs()) lit.push_back(item->IsActive());
    return lit;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
  vt::testing::AllowLoggedErrors portraits;
};

// A governed city's first rendering lights its yields at once; a city governed between two
// renderings lights them one by one, half a second apart, and turns the others off at once.
TEST_F(SatrapViewTest, YieldsLightWhenTheCityIsGoverned) {
  Send(Dungeon(View::kGoverned, 190006, {1, 2, 1}));
  EXPECT_EQ(Lit(), (std::vector<bool>{true, false, true}));

  view->OnBack();
  Step();
  view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                    Row(View::kSceneId, {ResponseId::DungeonAll})));
  StepFrames(2);
  Send(Dungeon(View::kGoverned, 0, {1, 2, 1}));
  EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false}));
  Send(Dungeon(View::kGoverned, 190006, {1, 2, 1}));
  EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
  StepFrames(32);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, false, true}));
}

// An unlit yield says what lights it; with nothing lit anywhere, that a satrap is needed. A lit
// one opens its detail with its times in the third line and no title.
TEST_F(SatrapViewTest, TappingAYieldExplainsItOrShowsItsDetail) {
  Send(Dungeon(View::kGoverned, 190006, {1, 2, 2}));
  view->OutputItemClick(view->Outputs()[2]);
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.back(), "A level 5 city yields this.");
  view->OutputItemClick(view->Outputs()[0]);
  StepFrames(2);
  ASSERT_TRUE(view->Detail());
  Ref<core::IVTRefData> detail = view->Detail()->RefData();
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*detail, SatrapOutPutDetailPanel::TimesLabel),
            "Six times a day");
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*detail, SatrapOutPutDetailPanel::TitleLabel), "");

  Send(Dungeon(View::kRobbers, 0, {2, 2}));
  view->OutputItemClick(view->Outputs()[1]);
  EXPECT_EQ(hints.back(), "Appoint a satrap first.");
}

// Robbers driven out of the city: the effect plays under its mount, and once it has played the
// guide hears the city is freed and the effect goes.
TEST_F(SatrapViewTest, TheDriveOutEffectPlaysAndThenMovesTheGuideOn) {
  constexpr int kDriveOutCondition = 30;
  auto guide = MakePtr<vt::testing::GuideRecorder>();
  guide->watched = kDriveOutCondition;
  core::VTServices::Instance()->Register<ui::IGuideService>(guide);
  Send(Dungeon(View::kRobbers, 0, {2}));
  engine::Transform* mount = view->RefData()->GetEngineElementTransform(View::DetailMount);
  ASSERT_TRUE(mount);
  const int before = mount->ChildCount();
  auto freed = Dungeon(View::kGoverned, 0, {2});
  freed->SetRespType(19);
  Send(freed);
  ASSERT_EQ(mount->ChildCount(), before + 1);
  Ref<engine::SceneObject> effect(&mount->GetChild(before).Object());
  EXPECT_TRUE(guide->reports.empty()) << "not before the effect has played";
  StepFrames(90);
  EXPECT_EQ(guide->reports, (std::vector<std::vector<int>>{{30, 3, 5}}));
  EXPECT_FALSE(effect) << "the effect goes once played";
  core::VTServices::Instance()->Register<ui::IGuideService>(nullptr);
}

// The city is asked for by the goto's extra id; none is asked for without one.
TEST_F(SatrapViewTest, TheGotoNamesTheCity) {
  for (int extra : {0, -4}) view->HandleGotoExtraEvent(extra);
  EXPECT_TRUE(Requests<VTQ_DungeonRequest>(RequestId::Dungeon).empty());
  view->HandleGotoExtraEvent(3);
  auto asked = Requests<VTQ_DungeonRequest>(RequestId::Dungeon);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->ReqType(), View::kCityRequest);
  EXPECT_EQ(asked[0]->Dungeon_id(), 3);
}

}  // namespace
}  // namespace vt::world_map
