/*
 * Checks how the customer-service page words its history and when it sends requests. Entry is
 * tested alone, on one question without and with a reply; the other tests open a page built from
 * numbered buttons, an input and a label, then tap, type and deliver answers. Button keys count
 * from 1 and problem categories from 0, so key 3 stands for category 2.
 */
#include <gtest/gtest.h>

#include "features/mail/customer_service_view.h"
#include "mail_fixture.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::mail::testing {
namespace {

using messages::ServiceProblemRequest;

// Entry needs no page, so this runs without the fixture. The characters #, $, % and & come through
// as written, while a zero-width space after the bracket keeps [url=x] from being read as a tag.
// Once a reply is set it takes the place of the waiting tip, so the second argument must not
// appear in the result.
TEST(CustomerServiceEntryTest, WhatThePlayerWroteIsNeverTakenForAPlaceholderOrMarkup) {
  messages::ServiceProblemResponse asked;
  asked.SetNickName("#1 $ fan");
  asked.SetProblem_desc("Lost 100% of my & gold [url=x]");
  EXPECT_EQ(CustomerServiceViewScript::Entry(asked, "We will answer soon."),
            "[00b7d9]#1 $ fan：[-]\n[ffffff]Lost 100% of my & gold [\u200Burl=x][-]\n"
            "[5d8b97][i]We will answer soon.[-][-]\n[9c9c9c]-----------------------\n");
  asked.SetProblem_reply("Restored & sorry");
  EXPECT_EQ(CustomerServiceViewScript::Entry(asked, "unused"),
            "[00b7d9]#1 $ fan：[-]\n[ffffff]Lost 100% of my & gold [\u200Burl=x]\n"
            "[ffa03b](GM)：[-]\n[5d8b97][i]Restored & sorry[-][-]\n"
            "[9c9c9c]-----------------------\n");
}

class CustomerServiceTest : public MailTest {
 protected:
  // Both texts are set before a page opens, since a report is worded while the page is still being
  // built. The {0} takes the reported player's name.
  CustomerServiceTest() {
    SetText(CustomerServiceViewScript::kNoReplyText, "The staff will answer soon.");
    SetText(CustomerServiceViewScript::kReportText, "I report {0}: ");
  }
  Ref<CustomerServiceViewScript> OpenPage(
      std::function<void(CustomerServiceViewScript&)> before = nullptr) {
    return OpenScreen<CustomerServiceViewScript>(
        CustomerServiceViewScript::kSceneId,
        [before](ScreenBuilder& b) {
          for (int k = 1; k <= 3; ++k) {
            b.Button(k, k, {-300.0f + 200.0f * static_cast<float>(k), 300});
          }
          b.Button(50, CustomerServiceViewScript::SubmitKey, {400, -300});
          auto page = b.Root().GetComponent<CustomerServiceViewScript>();
          page->inputInfo = b.Node(40)->AddComponent<ui::UIInput>();
          page->labelInfo = b.Label(41);
          // Runs last in the builder, once the buttons, input and label exist: PrepareReport
          // leaves its text in inputInfo, and the report test changes a button's key.
          if (before) before(*page);
        },
        Row(CustomerServiceViewScript::kSceneId, {ResponseId::ServiceProblemList}));
  }
};

TEST_F(CustomerServiceTest, AQuestionGoesOutWithItsCategoryAndTheHistoryShowsTheWaitingTip) {
  Ref<CustomerServiceViewScript> page = OpenPage();
  auto asked = Requests<ServiceProblemRequest>(RequestId::ServiceProblem);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->ReqType(), 1) << "the history first";

  page->OnAccept();
  EXPECT_TRUE(TakeRequests().empty()) << "an empty question is not sent";
  Tap(3);
  page->inputInfo->SetValue("My horse ran off.");
  Tap(50);
  asked = Requests<ServiceProblemRequest>(RequestId::ServiceProblem);
  // One press sends two requests in this order: the question itself, then the history again, so
  // that the list can include it.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0]->ReqType(), 0);
  EXPECT_EQ(asked[0]->ProplemType(), 2);
  EXPECT_EQ(asked[0]->Problem_desc().Str(), "My horse ran off.");
  EXPECT_EQ(asked[1]->ReqType(), 1);
  EXPECT_EQ(page->inputInfo->value(), "");

  auto entry = MakePtr<messages::ServiceProblemResponse>();
  entry->SetNickName("Liu Bei");
  entry->SetProblem_desc("My horse ran off.");
  auto history = MakePtr<messages::ServiceProblemListResponse>();
  history->SetServiceProblemList(List<Ptr<messages::ServiceProblemResponse>>{entry});
  Deliver(static_cast<int16_t>(ResponseId::ServiceProblemList), history);
  EXPECT_NE(page->labelInfo->text().find("[5d8b97][i]The staff will answer soon.[-][-]"),
            std::string::npos);
  // The same answer delivered with an empty list must blank the label, which shows that the text
  // is replaced by each answer and not added to.
  history->SetServiceProblemList(List<Ptr<messages::ServiceProblemResponse>>::Make());
  Deliver(static_cast<int16_t>(ResponseId::ServiceProblemList), history);
  EXPECT_EQ(page->labelInfo->text(), "");
}

TEST_F(CustomerServiceTest, OpenedToReportAPlayerTheReportCategoryIsChosenAMomentLater) {
  Ref<CustomerServiceViewScript> page = OpenPage([](CustomerServiceViewScript& p) {
    p.PrepareReport("Dong Zhuo");
    // The report's button hands another category here, so that its press shows.
    p.RefData()->GetEngineElement<ui::VTUIEventTrigger>(2)->key = 3;
  });
  EXPECT_EQ(page->inputInfo->value(), "I report Dong Zhuo: ");
  EXPECT_EQ(page->ProblemIndex(), 1);
  // The delay of 0.2 s must end between the 6th and the 16th frame, which holds for frames of
  // roughly 13 to 33 ms. Before the press the index is 1, the same that key 2 would give; the
  // swapped key 3 turns it to 2.
  StepFrames(6);
  EXPECT_EQ(page->ProblemIndex(), 1);
  StepFrames(10);
  EXPECT_EQ(page->ProblemIndex(), 2) << "the report's button is pressed after 0.2 s";
}

}  // namespace
}  // namespace vt::mail::testing
