/*
 * Opens the month review view on its packed template against scripted answers, presses its keys by
 * calling _OnFunction, and reads back what its elements show. The fixture's constructor sets up
 * the components and tag names, Open builds the view and lets the first answer arrive, and the
 * small helpers look into the view or list the requests sent. The test depends on that order: view
 * is empty until Open has run, and Tag, Name and Lit need it filled.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "features/allies/allies_install.h"
#include "features/allies/hub/evaluate_view.h"
#include "net/request_factory.h"
#include "protocol/message_ids.h"
#include "protocol/session/prestige.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

namespace vt::allies {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_MonthReviewRequset;
using messages::VTQ_MonthReviewResponse;

// The review as its goto opens it, against its scenario: tags 1 and 3 lit, 2 and 4 dimmed.
class MonthReviewTest : public vt::testing::FeatureTest {
 protected:
  MonthReviewTest() {
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetStringDict(EvaluateView::kTagNames, {{1, "Warrior"}, {2, "Builder"}, {3, "Merchant"}});
  }
  // Install and Uninstall are static, so the setting outlives the fixture unless it is taken back
  // here.
  ~MonthReviewTest() override { vt::testing::PackedComponents::Uninstall(); }

  void Open() {
    UseScenario("evaluate_view.json");
    view = RefCast<EvaluateView>(
        OpenTemplate(EvaluateView::kSceneId, vt::testing::PackedTemplate(EvaluateView::kSceneId),
                     Row(EvaluateView::kSceneId, {ResponseId::MonthReview})));
    // Sent once the view is up, so there is something to show the answer when AnswerSent delivers
    // it.
    net::RequestFactory::SendVTQ_MonthReviewRequset(0);
    AnswerSent();
    StepFrames(3);
  }
  core::IVTRefData& Tag(int element) {
    return *view->RefData()->GetEngineElementSceneObject(element)->GetComponent<core::IVTRefData>();
  }
  // A missing text reads as an empty string, so the comparison fails with a message instead of
  // dereferencing null.
  std::string Name(int element) {
    const std::string* text = ui::VTRefDataExtension::GetText(Tag(element), EvaluateView::TagName);
    return text ? *text : "";
  }
  bool Lit(int element) {
    return Tag(element).GetEngineElementSceneObject(EvaluateView::LitMark)->ActiveSelf();
  }
  std::vector<Ptr<VTQ_MonthReviewRequset>> Sent() {
    return Requests<VTQ_MonthReviewRequset>(RequestId::MonthReview);
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<EvaluateView> view;
};

TEST_F(MonthReviewTest, TagsFollowTheirKeysAndAResultRelightsThemByName) {
  Open();
  ASSERT_TRUE(view);
  // The keys came as 3, 1, 2, 4.
  EXPECT_EQ(Name(10), "Warrior");
  EXPECT_EQ(Name(11), "Builder");
  EXPECT_EQ(Name(12), "Merchant");
  EXPECT_TRUE(Lit(10));
  EXPECT_FALSE(Lit(11));
  EXPECT_TRUE(Lit(12));
  // The award waits: its key shows what it holds.
  view->_OnFunction(EvaluateView::AwardKey);
  // The one request is the one Open sent; this first press added none.
  EXPECT_EQ(Sent().size(), 1u);

  view->_OnFunction(EvaluateView::ResultKey);
  AnswerSent();
  StepFrames(3);
  // Builder was dark after Open, so only the result can have lit it.
  EXPECT_TRUE(Lit(11));
  auto button = view->RefData()->GetEngineElement<ui::VTUIEventTrigger>(EvaluateView::ResultButton);
  EXPECT_EQ(button->State(), ui::VTUITriggerState::ShowButDisable);
  // Now claimable, the award key claims it.
  view->_OnFunction(EvaluateView::AwardKey);
  ASSERT_EQ(Sent().back()->ReqType(), EvaluateView::ClaimAward);
}

}  // namespace
}  // namespace vt::allies
