/*
 * Checks the view that shows the result of a star level-up: what it reports when it closes, what
 * it does with a kept general, and how the detail screen opens it. Opening the view's scene runs
 * the fixture's lambda, which stores the new view in `view`. A General_Frozen handler collects the
 * reported values in `closes`.
 */
#include <gtest/gtest.h>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "features/generals/general_screens.h"
#include "features/generals/generals_install.h"
#include "features/generals/hub/general_information_view.h"
#include "features/generals/weapons/general_weapon_upgrade_view.h"
#include "protocol/general/star_record.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"

namespace vt::generals {
namespace {

using messages::GeneralStarResponse;
using messages::VTQ_GeneralResponse;

constexpr int32_t kZhaoYun = 190001;

// Attribute 9 has a next value and attribute 10 has none, so the two rows cover both ways of
// filling the new value.
Ptr<GeneralStarResponse> Star(int32_t general) {
  auto star = MakePtr<GeneralStarResponse>();
  star->SetGeneral_id(general);
  star->SetAttributeMap(Map<int8_t, int32_t>{{9, 412}, {10, 301}});
  // The next star lists attack only.
  star->SetNextAttributeMap(Map<int8_t, int32_t>{{9, 468}});
  return star;
}

class GeneralWeaponUpgradeViewTest : public vt::testing::FeatureTest {
 protected:
  GeneralWeaponUpgradeViewTest() {
    Install(Scene().Registry());
    SetText(ui::VTAttributeDiffItem::kRiseText, "{0}");
    SetText(ui::VTAttributeDiffItem::kFallText, "{0}");
    auto general = MakePtr<VTQ_GeneralResponse>();
    general->SetGeneral_id(kZhaoYun);
    general->SetName("Zhao Yun");
    state::GeneralMgr::Instance()->Init(List<Ptr<VTQ_GeneralResponse>>{general});
    Openable(GeneralWeaponUpgradeView::kSceneId, [this] {
      view = RefCast<GeneralWeaponUpgradeView>(
          OpenTemplate(GeneralWeaponUpgradeView::kSceneId,
                       vt::testing::PackedTemplate(GeneralWeaponUpgradeView::kSceneId)));
    });
    app::GameEventManager::Instance()->Register(
        app::GameEventConst::General_Frozen,
        Bind(&closes, [this](const Ptr<app::InputEventParam>& p) {
          closes.values.push_back(p->GetParam<int>(0));
          return Ptr<app::OutEventParam>();
        }));
  }
  // OldGeneral is static: left set, it would be carried into the next test's result view.
  ~GeneralWeaponUpgradeViewTest() override {
    UninstallScreenServices();
    GeneralWeaponUpgradeView::OldGeneral = nullptr;
  }
  void WaitForRows() { StepFrames(20); }

  // Holds the recorded values and is also the Trackable that the handler is bound to.
  struct Closes : Trackable {
    std::vector<int> values;
  } closes;
  Ref<GeneralWeaponUpgradeView> view;
};

TEST_F(GeneralWeaponUpgradeViewTest, ADispatchedResultTellsTheDetailScreenOnceWhenClosed) {
  for (bool dispatch : {true, false}) {
    closes.values.clear();
    GeneralWeaponUpgradeView::Open(Star(kZhaoYun), dispatch);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->dispatch, dispatch);
    view->OnBack();
    StepFrames(3);
    EXPECT_FALSE(view) << "dispatch " << dispatch;
    // Comparing with a list of one proves that the value comes exactly once, for either flag.
    // Clearing the list at the top of the loop keeps the two rounds apart.
    EXPECT_EQ(closes.values, std::vector<int>{GeneralWeaponUpgradeView::kResultClosed})
        << "dispatch " << dispatch;
  }
}

TEST_F(GeneralWeaponUpgradeViewTest,
       AKeptGeneralOfAnotherStarLevelUpIsDroppedAndMissingNextValuesStay) {
  auto other = MakePtr<VTQ_GeneralResponse>();
  other->SetGeneral_id(190002);
  // This general is 190002 and the star record belongs to 190001, so his old state must not be
  // shown beside the result.
  GeneralWeaponUpgradeView::OldGeneral = other;
  GeneralWeaponUpgradeView::Open(Star(kZhaoYun), false);
  ASSERT_TRUE(view);
  WaitForRows();
  EXPECT_FALSE(GeneralWeaponUpgradeView::OldGeneral);
  EXPECT_EQ(view->RefData()
                ->GetEngineElementTransform(GeneralWeaponUpgradeView::BeforeMount)
                ->ChildCount(),
            0);
  engine::Transform* grid =
      view->RefData()->GetEngineElementTransform(GeneralWeaponUpgradeView::DiffGrid);
  // The rows follow the current attributes, which are two, and not the next star's single one.
  ASSERT_EQ(grid->ChildCount(), 2);
  // Reads the new value from part 3 of a row.
  auto after = [&](int row) {
    Ref<core::IVTRefData> parts =
        grid->GetChild(row).Object().GetComponent<ui::VTAttributeDiffItem>()->RefData();
    return *ui::VTRefDataExtension::GetText(*parts, 3);
  };
  EXPECT_EQ(after(0), "468");
  // With no next value for attribute 10 the row repeats the current 301, rather than falling to 0.
  EXPECT_EQ(after(1), "301");
}

TEST_F(GeneralWeaponUpgradeViewTest,
       TheDetailScreenWithoutAPageForTheStarLevelUpOpensAnUndispatchedResult) {
  Ref<GeneralInformationView> hub = RefCast<GeneralInformationView>(
      OpenTemplate(GeneralInformationView::kSceneId,
                   vt::testing::PackedTemplate(GeneralInformationView::kSceneId)));
  ASSERT_TRUE(hub);
  hub->Init(state::GeneralMgr::Instance()->GetGenerals(),
            state::GeneralMgr::Instance()->GetGeneralResponse(kZhaoYun), false);
  // Without the combined page the star-up concerns no page: the result is not dispatched.
  hub->UpdateGeneralStar(Star(kZhaoYun));
  // The hub returns nothing to look at; the fixture's scene lambda has set `view` by the time this
  // call is back.
  ASSERT_TRUE(view);
  EXPECT_FALSE(view->dispatch);
}

}  // namespace
}  // namespace vt::generals
