/*
 * Builds letters in memory, hands them to the letter strip of a sponsorship screen and to the
 * window for a single letter, and checks what both do with them. Screens open from packed
 * templates, and the scene is stepped before results are read. Those results come from two sides:
 * the cells, labels and visible elements on screen, and the requests the window has sent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/components/vt_ref_data_base_extension.h"
#include "features/clan/forces_answers.h"
#include "features/clan/sponsor/clan_sponsor_view.h"
#include "features/clan/sponsor/sponsor_mail.h"
#include "protocol/clan/clan_fight_forces.h"
#include "protocol/session/mail.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::clan {
namespace {

using messages::RequestId;
using messages::ShortMsgRequest;
using messages::ShortMsgResponse;
using View = SponsorMiniMail;

Ptr<ShortMsgResponse> Letter(int64_t id, int8_t kind = 0) {
  auto letter = MakePtr<ShortMsgResponse>();
  letter->SetMsgID(id);
  letter->SetMsgType(kind);
  letter->SetTitle("A word [from] the rebels");
  letter->SetUser_id(4);
  return letter;
}

// Ids run from 1 to count, and a count of 0 gives an empty list object, not a null one.
LetterList Letters(int count) {
  auto letters = LetterList::Make();
  for (int i = 1; i <= count; ++i) letters.Add(Letter(i));
  return letters;
}

// The letter strip of a sponsorship and the letter it opens.
class SponsorMailTest : public vt::testing::FeatureTest {
 protected:
  SponsorMailTest() {
    ClanSponsorView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
  }
  // Uninstall runs in the destructor body, while the components member that was passed to Install
  // still exists.
  ~SponsorMailTest() override { vt::testing::PackedComponents::Uninstall(); }
  Ref<SponsorMail> Strip() {
    auto view = RefCast<ClanSponsorView>(OpenTemplate(
        ClanSponsorView::kSceneId, vt::testing::PackedTemplate(ClanSponsorView::kSceneId)));
    Step();
    return view->RefData()->GetEngineElement<SponsorMail>(ClanSponsorView::MailStrip);
  }
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(SponsorMailTest, TheStripShowsFiveLettersAndTakesEveryList) {
  Ref<SponsorMail> strip = Strip();
  ASSERT_TRUE(strip);
  EXPECT_FALSE(strip->InitUIMail(Letters(0)));
  EXPECT_TRUE(strip->InitUIMail(Letters(7)));
  std::vector<int> guides;
  int shown = 0;
  // ActiveSelf adds 0 or 1 per cell, so the sum is the number of cells on show: 5 for a list of
  // seven letters.
  for (const auto& cell : strip->Cells()) shown += cell->Object().ActiveSelf();
  EXPECT_EQ(shown, 5);
  EXPECT_EQ(strip->Cells()[4]->LongIndex, 5);
  // A second list of the same length still answers true, so the result does not mean that the list
  // grew.
  EXPECT_TRUE(strip->InitUIMail(Letters(7)));
  // A shorter list is no news, but the strip shows it all the same.
  EXPECT_FALSE(strip->InitUIMail(Letters(2)));
  shown = 0;
  for (const auto& cell : strip->Cells()) shown += cell->Object().ActiveSelf();
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(strip->shortMsgs.Count(), 2);
}

TEST_F(SponsorMailTest, ALetterIsMarkedReadItsAnswersLabelledAndAnyButtonClosesIt) {
  auto view =
      RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)));
  ASSERT_TRUE(view);
  auto letter = Letter(42, View::QuestionLetter);
  // The text is split at '#': "Refuse" goes to the refuse button and "March" to the accept button,
  // while "later" is on neither.
  letter->SetExtStr("Refuse#March#later");
  view->SetVTThriftData(letter);
  Step();
  auto sent = Requests<ShortMsgRequest>(RequestId::ShortMsg);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), View::ReadReq);
  EXPECT_EQ(sent[0]->MsgID(), 42);
  // This reference points into the view's own data, so every read through it has to come before
  // the button press that closes the view.
  core::IVTRefData& table = *view->RefData();
  EXPECT_TRUE(core::VTRefDataBaseExtension::GetVisible(table, View::AcceptButton, true));
  // The answers' labels are the first two parts of the letter's own text.
  auto label = [&table](int button) {
    Ref<ui::UILabel> text =
        table.GetEngineElementSceneObject(button)->GetComponentInChildren<ui::UILabel>();
    return text ? text->text() : std::string();
  };
  EXPECT_EQ(label(View::RefuseButton), "Refuse");
  EXPECT_EQ(label(View::AcceptButton), "March");
  EXPECT_TRUE(core::VTRefDataBaseExtension::GetVisible(table, View::NoRewardGroup, true));
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(table, View::TitleLabel), "A word [from] the rebels");
  view->_OnFunction(View::RefuseKey);
  StepFrames(3);
  // The list covers the whole test so far: the read request is still at index 0 and the answer
  // follows at index 1.
  sent = Requests<ShortMsgRequest>(RequestId::ShortMsg);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1]->ReqType(), View::AnswerReq);
  EXPECT_FALSE(sent[1]->Ok_or_cancel());
  EXPECT_FALSE(view);
}

}  // namespace
}  // namespace vt::clan
