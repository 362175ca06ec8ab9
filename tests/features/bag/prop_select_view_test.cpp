/*
 * Checks the choose-one view for packages: how its count is kept in range, what confirming sends,
 * and when it closes. The fixture puts one stack of five in the bag store, names it to the view
 * through static values, and plays the server's answer that fills the choices. Those static values
 * must be set before the view opens and are cleared when it closes, so a test without a stack
 * relies on earlier views having closed properly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/bag/prop_select_view.h"
#include "net/request_factory.h"
#include "protocol/item/bag.h"
#include "protocol/item/package.h"
#include "protocol/session/hints.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_bag_mgr.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"

namespace vt::bag {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_OpenPackageRequest;
using messages::VTQ_OpenPackageResponse;
using View = PropSelectView;

// Keeps the queued dialogs in order, newest last, so a test can inspect a message without a dialog
// host.
class Dialogs final : public resources::IDialogMonitor, public Trackable {
 public:
  void OnAppendDialog(const Ptr<resources::VTDialogItem>& item) override { items.push_back(item); }
  std::vector<Ptr<resources::VTDialogItem>> items;
};

// The choose-one view opened by the goto of a package stack of five, against its scenario.
class PropSelectViewTest : public vt::testing::FeatureTest {
 protected:
  PropSelectViewTest() {
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    resources::DialogMgr::Instance()->Register(dialogs);
    // Gives the warning a known text, which the confirmation test compares with the queued
    // message.
    SetText(View::kNothingChosenText, "Choose a reward first.");
    auto stack = MakePtr<messages::VTQ_BagResponse>();
    stack->SetInstanceID(516);
    stack->SetItemId(1030);
    stack->SetNums(5);
    stack->SetIndex(16);
    auto list = List<Ptr<messages::VTQ_BagResponse>>::Make();
    list.Add(stack);
    state::PlayerBagMgr::Instance()->Init(list, true);
  }
  // Unregisters while the members still exist; they are destroyed after this body.
  ~PropSelectViewTest() override {
    resources::DialogMgr::Instance()->Unregister(dialogs);
    vt::testing::PackedComponents::Uninstall();
  }

  // Opens the view and has the choices answered. With withStack false the static values are left
  // alone, so the view knows of no stack although the store holds one.
  Ref<View> Open(bool withStack = true) {
    if (withStack) {
      View::SetItemInstanceId(516);
      View::SetItemIndex(16);
    }
    UseScenario("prop_select_view.json");
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::OpenPackage})));
    // Asks for the contents of item 1030, the package itself. The choices exist after the answer
    // has been played, so it comes before the frames.
    net::RequestFactory::SendVTQ_OpenPackageRequest(0, 1030, 0, 0, 0, 0);
    AnswerSent();
    StepFrames(3);
    return view;
  }
  std::string Typed() {
    const std::string* text =
        ui::VTRefDataExtension::GetInputValue(*view->RefData(), View::NumberInput);
    // A missing input reads as empty text, the same as a cleared one.
    return text ? *text : "";
  }
  void Type(const std::string& text) {
    // The field tells the view of the change itself.
    ui::VTRefDataExtension::SetInputValue(*view->RefData(), View::NumberInput, text);
  }
  std::vector<Ptr<VTQ_OpenPackageRequest>> Opens() {
    std::vector<Ptr<VTQ_OpenPackageRequest>> opens;
    for (const auto& r : Requests<VTQ_OpenPackageRequest>(RequestId::OpenPackage)) {
      // Open also sends an OpenPackage request to list the choices. Filtering by type keeps that
      // one out, so the result is empty until the player confirms.
      if (r->ReqType() == View::kOpenRequest) opens.push_back(r);
    }
    return opens;
  }

  Ref<View> view;
  Dialogs dialogs;
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// The steps build on each other: from 1, minus stays at 1, max gives 5 and plus stays there.
// Typing 9 is cut to 5, while 0 and -3 are raised to 1. After plus makes 2, typing abc keeps that
// 2.
TEST_F(PropSelectViewTest, TheCountStaysBetweenOneAndTheStack) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(view->Choices().size(), 4u);
  for (const Ref<PropSelectItem>& choice : view->Choices()) {
    EXPECT_TRUE(choice->Object().GetComponentInChildren<ui::ItemCellView>())
        << "each choice shows its item";
  }
  EXPECT_EQ(Typed(), "1");
  struct Step {
    int key;
    std::string typed;
    int32_t want;
  };
  for (const Step& s : {Step{View::MinusKey, "", 1}, Step{View::MaxKey, "", 5},
                        Step{View::PlusKey, "", 5}, Step{0, "9", 5}, Step{0, "0", 1},
                        Step{0, "-3", 1}, Step{View::PlusKey, "", 2}, Step{0, "abc", 2}}) {
    // A key of zero marks a step that types instead of pressing.
    if (s.key != 0) {
      view->OnFunction(s.key);
    } else {
      Type(s.typed);
    }
    EXPECT_EQ(view->CalculateCount(), s.want) << s.key << " '" << s.typed << "'";
    // The field is corrected as well, so the text shown agrees with the count that would be sent.
    EXPECT_EQ(Typed(), std::to_string(s.want));
  }
  // The stack gone: a typed number gives what is left of it, nothing.
  auto gone = MakePtr<messages::VTQ_PlayerBagItemUpdateResponse>();
  gone->SetInstance_id(516);
  gone->SetNums(0);
  Push(ResponseId::PlayerBagItemUpdate, gone);
  // The lower bound of one gives way once the stack is empty.
  Type("3");
  EXPECT_EQ(view->CalculateCount(), 0);
}

// Confirming without a choice queues a warning and sends no open request. With a choice it sends
// one request, and the view closes on the answer.
TEST_F(PropSelectViewTest, ConfirmingNeedsAChoiceAndTheOpenedAnswerCloses) {
  // The queued warning makes the dialog host load, which fails in this fixture, so both errors are
  // expected.
  vt::testing::ExpectLoggedError host{"DialogManageView"};
  vt::testing::ExpectLoggedError load{"Scene Load Error [50002]"};
  ASSERT_TRUE(Open());
  Ref<PropSelectItem> horse = view->Choices()[1];
  view->SelectPropItem(horse);
  view->SelectPropItem(horse);
  EXPECT_FALSE(view->CurrentSelect()) << "a second tap lets the choice go";
  view->OnFunction(View::ConfirmKey);
  EXPECT_TRUE(Opens().empty());
  ASSERT_FALSE(dialogs.items.empty());
  EXPECT_EQ(dialogs.items.back()->componentId, resources::DialogMgr::kMessageDialog);
  auto message = PtrCast<messages::WarningResponse>(dialogs.items.back()->data);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->WarningContent().Str(), "Choose a reward first.");

  view->SelectPropItem(horse);
  view->OnFunction(View::PlusKey);
  view->OnFunction(View::ConfirmKey);
  ASSERT_EQ(Opens().size(), 1u);
  // The request carries the chosen reward and, beside it, the package it comes from along with its
  // slot.
  EXPECT_EQ(Opens()[0]->ItemId(), 1079);
  // One from the start and one more from the plus key.
  EXPECT_EQ(Opens()[0]->ItemNumber(), 2);
  EXPECT_EQ(Opens()[0]->OrginItemId(), 1030);
  EXPECT_EQ(Opens()[0]->Index(), 16);
  AnswerSent();
  StepFrames(3);
  EXPECT_FALSE(view) << "the packages were opened";
  EXPECT_FALSE(View::ItemInstanceId()) << "a closed view forgets the stack";
}

// With no stack there is no upper limit to raise the count towards, so plus, max and a typed 4 all
// leave it at one. Confirming still sends the request, with slot zero.
TEST_F(PropSelectViewTest, WithoutAStackTheCountOnlyFallsAndTheSlotIsZero) {
  ASSERT_TRUE(Open(false));
  view->OnFunction(View::PlusKey);
  view->OnFunction(View::MaxKey);
  Type("4");
  EXPECT_EQ(view->CalculateCount(), 1);
  view->SelectPropItem(view->Choices()[0]);
  view->OnFunction(View::ConfirmKey);
  ASSERT_EQ(Opens().size(), 1u);
  EXPECT_EQ(Opens()[0]->Index(), 0);
}

}  // namespace
}  // namespace vt::bag
