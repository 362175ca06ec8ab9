/*
 * Drives two real-name screens through typed text, taps and pushed server answers, and judges them
 * by what comes out: requests, hints, dialogs, go-to commands and exits. Each test opens its
 * screen first, because the typing and visibility helpers work on whichever screen is on top. The
 * answers come from one shared builder, so the texts and the award id expected later are the ones
 * set there.
 */
#include <gtest/gtest.h>

#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "features/welfare/gifts/internal_real_name_check_view.h"
#include "features/welfare/gifts/real_name_check_view.h"
#include "features/welfare/welfare_install.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "protocol/session/confirmation.h"
#include "protocol/session/download_and_link.h"
#include "resources/dialogs/dialog_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/resources_services.h"

namespace vt::welfare {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_PlayerRealRequest;
using messages::VTQ_PlayerRealResponse;

// Counts ExitGame alone, so a forced exit or a relogin would leave the count at 0 and fail the
// test that expects 1.
class CountingGameControl final : public ui::IGameControl {
 public:
  void ProcessBackKey() override {}
  void ExitGame() override { ++exits; }
  void ForceExitGame() override {}
  void Relogin(bool) override {}
  int exits = 0;
};

// The two arguments steer the screen and everything else is fixed. The award id 31 comes back in
// the outside check's claim, while the internal screen's claim carries 0 even after an answer
// built here.
Ptr<VTQ_PlayerRealResponse> Answer(int8_t type, int8_t isReal) {
  auto answer = MakePtr<VTQ_PlayerRealResponse>();
  answer->SetReqType(type);
  answer->SetIsReal(isReal);
  answer->SetAward_id(31);
  answer->SetDesc("Verify your name for a gift.");
  answer->SetContent("The check takes a minute.");
  auto reward = MakePtr<messages::VTQ_ResourceResponse>();
  reward->SetResource("Jade");
  reward->SetIcon(2002);
  reward->SetNum(50);
  answer->SetItemResource({reward});
  return answer;
}

class RealNameCheckViewsTest : public vt::testing::FeatureTest {
 protected:
  RealNameCheckViewsTest() {
    Install(Scene().Registry());
    SetRow(Row(InternalRealNameCheckView::kSceneId, {ResponseId::PlayerReal}));
    SetRow(Row(RealNameCheckView::kSceneId, {ResponseId::PlayerReal}));
    SetText(InternalRealNameCheckView::kMissingText, "Enter your name and number.");
    SetText(InternalRealNameCheckView::kInvalidNumberText, "That number is not valid.");
    SetText(InternalRealNameCheckView::kMustLeaveText, "You cannot play on today.");
    vt::testing::PackedComponents::Install(components);
    // The service registry is a shared instance, so the destructor registers null in this place to
    // keep one test's counter from staying on for the next.
    core::VTServices::Instance()->Register<ui::IGameControl>(game);
  }
  ~RealNameCheckViewsTest() override {
    vt::testing::PackedComponents::Uninstall();
    core::VTServices::Instance()->Register<ui::IGameControl>(nullptr);
  }
  template <class T>
  Ref<T> Open() {
    return RefCast<T>(OpenTemplate(T::kSceneId, vt::testing::PackedTemplate(T::kSceneId)));
  }
  // Both inputs are written on each call, so an empty argument also wipes what the previous case
  // typed.
  void Type(const std::string& name, const std::string& number) {
    Ref<core::IVTRefData> table = TopScreen()->RefData();
    ui::VTRefDataExtension::SetInputValue(*table, InternalRealNameCheckView::NameInput, name);
    ui::VTRefDataExtension::SetInputValue(*table, InternalRealNameCheckView::NumberInput, number);
  }
  std::vector<Ptr<VTQ_PlayerRealRequest>> Sent() {
    return Requests<VTQ_PlayerRealRequest>(RequestId::PlayerReal);
  }
  bool Visible(int id) {
    return core::VTRefDataBaseExtension::GetVisible(*TopScreen()->RefData(), id, true);
  }
  // Member initialisers run before the constructor body, which is why the body can already install
  // this object.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ptr<CountingGameControl> game = MakePtr<CountingGameControl>();
};

TEST_F(RealNameCheckViewsTest, OnlyAWholeFormWithAWellFormedNumberReachesTheServer) {
  Ref<InternalRealNameCheckView> screen = Open<InternalRealNameCheckView>();
  struct Case {
    const char* name;
    const char* number;
    const char* hint;
  };
  // The first two rows each lack one input. The third number has only 13 digits; the fourth has
  // the full 18 characters but ends in 1 where the accepted number ends in X.
  const Case refused[] = {
      {"Zhuge Liang", "", "Enter your name and number."},
      {"", "11010519491231002X", "Enter your name and number."},
      {"Zhuge Liang", "1101051949123", "That number is not valid."},
      {"Zhuge Liang", "110105194912310021", "That number is not valid."},
  };
  for (const Case& c : refused) {
    // Hints pile up in the fixture, so without this the second case would find 2 instead of 1.
    hints.clear();
    Type(c.name, c.number);
    Tap(InternalRealNameCheckView::SendButton);
    ASSERT_EQ(hints.size(), 1u) << c.name << "/" << c.number;
    EXPECT_EQ(hints[0], c.hint);
  }
  EXPECT_TRUE(Sent().empty());
  Type("Zhuge Liang", "11010519491231002X");
  Tap(InternalRealNameCheckView::SendButton);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0]->ReqType(), 1);
  EXPECT_EQ(Sent()[0]->Award_id(), 0);
  EXPECT_EQ(Sent()[0]->Name().Str(), "Zhuge Liang");
  EXPECT_EQ(Sent()[0]->IdCard().Str(), "11010519491231002X");
}

TEST_F(RealNameCheckViewsTest, AVerifiedPlayerClaimsAndTheDoneAnswerClosesAndTellsTheCaller) {
  Ref<InternalRealNameCheckView> screen = Open<InternalRealNameCheckView>();
  screen->Init(Answer(0, 1));
  EXPECT_FALSE(Visible(InternalRealNameCheckView::EntryForm));
  EXPECT_TRUE(Visible(InternalRealNameCheckView::VerifiedForm));
  Tap(InternalRealNameCheckView::ClaimButton);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0]->Award_id(), 0);
  EXPECT_TRUE(Sent()[0]->Name().Empty());
  EXPECT_TRUE(Sent()[0]->IdCard().Empty());

  int told = 0;
  // Attached before the Done answer is pushed, or the closing would have nobody to tell. The
  // lambda holds told by reference, so the frames that may run it are stepped while told is still
  // in scope.
  screen->OnCallback = Unbound<void()>([&told] { ++told; });
  Push(ResponseId::PlayerReal, Answer(InternalRealNameCheckView::Done, 1));
  StepFrames(2);
  EXPECT_EQ(told, 1);
  // The reference tests false once the screen is gone, which is how closing is checked.
  EXPECT_FALSE(screen);
}

TEST_F(RealNameCheckViewsTest, APlayerTurnedAwayLeavesWhateverTheAnswer) {
  Ref<InternalRealNameCheckView> screen = Open<InternalRealNameCheckView>();
  resources::DialogMgr::Instance()->SetPriority(resources::DialogMgr::kPoppingPriority);
  Push(ResponseId::PlayerReal, Answer(InternalRealNameCheckView::MustLeave, 0));
  StepFrames(2);
  const auto& items = resources::DialogMgr::Instance()->Items();
  ASSERT_EQ(items.size(), 1u);
  auto notice = PtrCast<messages::ConfirmmationResponse>(items.back()->data);
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->Content().Str(), "You cannot play on today.");
  EXPECT_TRUE(notice->IsNoCancel());
  EXPECT_FALSE(notice->Ischecked());
  ASSERT_TRUE(items.back()->callback);
  // Even with false passed to the callback, the game must exit, and exactly once.
  items.back()->callback(false);
  EXPECT_EQ(game->exits, 1);
}

TEST_F(RealNameCheckViewsTest, TheOutsideCheckClaimsByTheAwardOrFollowsTheServersCommand) {
  Ref<RealNameCheckView> screen = Open<RealNameCheckView>();
  // Kept in a variable because the test edits this same object later: the URL set on it takes
  // effect at the next tap with no second push. The screen therefore has to read the command when
  // tapped, not copy it when the answer arrives.
  auto before = Answer(0, 0);
  Push(ResponseId::PlayerReal, before);
  EXPECT_EQ(TextOf(RealNameCheckView::DescLabel), "Verify your name for a gift.");
  EXPECT_TRUE(Visible(RealNameCheckView::NotVerifiedPart));
  EXPECT_FALSE(Visible(RealNameCheckView::VerifiedPart));
  // Without a command the button has nowhere to lead.
  Tap(RealNameCheckView::NotVerifiedPart);
  EXPECT_TRUE(Screens().GotoTexts().empty());
  before->SetUrl("{\"items\":[{\"sid\":3}]}");
  Tap(RealNameCheckView::NotVerifiedPart);
  ASSERT_EQ(Screens().GotoTexts().size(), 1u);
  EXPECT_TRUE(Sent().empty());

  Push(ResponseId::PlayerReal, Answer(0, 1));
  EXPECT_TRUE(Visible(RealNameCheckView::VerifiedPart));
  UseScenario("real_name_check_view.json");
  Tap(RealNameCheckView::VerifiedPart);
  ASSERT_EQ(Sent().size(), 1u);
  // The id is the one in the pushed answer. The screen must then be gone within three frames,
  // although the test itself pushes no further answer.
  EXPECT_EQ(Sent()[0]->Award_id(), 31);
  StepFrames(3);
  EXPECT_FALSE(screen);
}

}  // namespace
}  // namespace vt::welfare
