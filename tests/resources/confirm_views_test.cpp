/*
 * Drives the gold confirmation and gold notes screens with built layouts and made-up server
 * messages. A confirmation carries a serialized request together with its id; pressing confirm
 * rebuilds that request through the id table and sends it. The tests watch the results from
 * outside: label texts, requests sent, screens loaded or removed and logged errors. The id table,
 * the loader and the confirmation screen hook are shared state, so a test that installs one has to
 * put it back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "app/loader/vt_loader.h"
#include "app/screens/scene_ids.h"
#include "app/utils/client_context.h"
#include "app/utils/utils.h"
#include "features/support/hub_test.h"
#include "net/confirm_replay.h"
#include "net/net_services.h"
#include "net/protocol_managers.h"
#include "protocol/item/resource.h"
#include "protocol/session/confirmation.h"
#include "protocol/session/push_and_cooldown.h"
#include "resources/confirm/jap_views.h"
#include "resources/resources_install.h"
#include "support/log_expectations.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/ui_framework_install.h"

namespace vt::resources {
namespace {

using messages::PlayerAttribute;
using vt::testing::ScreenBuilder;

constexpr int16_t kConfirmResponse = 425;
constexpr int16_t kCarriedRequest = 28;

// The first number of a button is the id a test taps, the second is the key the view receives.
// Tapping 10 therefore confirms, 11 goes to recharge and 12 closes.
void BuildConfirm(ScreenBuilder& b) {
  for (int id : {GoldSpendConfirmView::DescLabel, GoldSpendConfirmView::TotalLabel,
                 GoldSpendConfirmView::BalanceLabel, GoldSpendConfirmView::TotalAfterLabel,
                 GoldSpendConfirmView::BalanceAfterLabel, GoldSpendConfirmView::NeedLabel}) {
    b.Label(id);
  }
  b.Node(GoldSpendConfirmView::RewardMount);
  b.Node(GoldSpendConfirmView::DescAloneMount);
  b.Button(10, GoldSpendConfirmView::ConfirmKey, {-200, -250}, {120, 50});
  b.Button(11, GoldSpendConfirmView::RechargeKey, {0, -250}, {120, 50});
  b.Button(12, GoldSpendConfirmView::CloseKey, {200, -250}, {120, 50});
}

// Gives the bytes of a request as the server would embed them. Tests use the same call for the
// expected value, so a rebuilt request can be compared byte for byte.
std::string Carried(int32_t id) {
  messages::CDTimeRequest carried;
  carried.SetReqType(6);
  carried.SetId(id);
  return protocol::RecordCodec::Serialize(carried);
}

Ptr<messages::VTQ_ConfirmResponse> Confirmation(int32_t need, int16_t requestType,
                                                std::string request) {
  auto message = MakePtr<messages::VTQ_ConfirmResponse>();
  message->SetConfirmDesc("Refresh the shop?");
  message->SetNeedGold(need);
  message->SetRequestType(requestType);
  message->SetRequest(protocol::Binary(std::move(request)));
  return message;
}

class ConfirmViewsTest : public vt::testing::HubTest {
 protected:
  ConfirmViewsTest() {
    SetText(GoldSpendConfirmView::kBalanceText, "{0} bought, {1} earned");
    // The request classes by id, which a confirmation is rebuilt with.
    std::ifstream file(std::string(VT_PEER_ID_TABLES) + "/RequestItemList.bytes", std::ios::binary);
    // The braces still pick the iterator-range constructor, because a stream iterator does not
    // convert to a byte.
    const std::vector<uint8_t> table{std::istreambuf_iterator<char>(file),
                                     std::istreambuf_iterator<char>()};
    net::RequestProtocolManager::Instance()->LoadBytes(table);
  }
  // The table was loaded into a shared instance in the constructor; releasing it keeps it out of
  // tests that run later.
  ~ConfirmViewsTest() override { net::RequestProtocolManager::ReleaseInstance(); }

  // Sets the player's gold before the screen opens, then offers the message and steps one frame so
  // that the labels are filled when the caller reads them.
  Ref<GoldSpendConfirmView> OpenConfirm(int32_t gold, int32_t bought,
                                        const Ptr<messages::VTQ_ConfirmResponse>& message) {
    SetAttribute(PlayerAttribute::gold, gold);
    SetAttribute(PlayerAttribute::buy_gold, bought);
    Ref<GoldSpendConfirmView> view =
        OpenScreen<GoldSpendConfirmView>(GoldSpendConfirmView::kSceneId, BuildConfirm);
    view->OfferRecord(message);
    StepFrames(1);
    return view;
  }
};

// Earned gold is spent before bought gold. With 30 earned, 50 bought and a price of 40, the 30 go
// first and 10 come from the bought part, leaving 40 bought and 0 earned. With 100 earned and none
// bought, the price comes out of the earned part and leaves 60.
TEST_F(ConfirmViewsTest, ShowsTheBalanceBeforeAndAfterPayingGoldFirst) {
  struct Case {
    int32_t gold, bought, need;
    const char *total, *after, *balance, *balanceAfter;
  };
  for (const Case& c :
       {Case{30, 50, 40, "80", "40", "50 bought, 30 earned", "40 bought, 0 earned"},
        Case{100, 0, 40, "100", "60", "0 bought, 100 earned", "0 bought, 60 earned"}}) {
    SCOPED_TRACE(c.gold);
    Ref<GoldSpendConfirmView> view = OpenConfirm(c.gold, c.bought, Confirmation(c.need, 0, ""));
    EXPECT_EQ(TextOf(GoldSpendConfirmView::DescLabel), "Refresh the shop?");
    EXPECT_EQ(TextOf(GoldSpendConfirmView::NeedLabel), "-40");
    EXPECT_EQ(TextOf(GoldSpendConfirmView::TotalLabel), c.total);
    EXPECT_EQ(TextOf(GoldSpendConfirmView::TotalAfterLabel), c.after);
    EXPECT_EQ(TextOf(GoldSpendConfirmView::BalanceLabel), c.balance);
    EXPECT_EQ(TextOf(GoldSpendConfirmView::BalanceAfterLabel), c.balanceAfter);
    // Nothing to show below it: the text moves to the middle.
    engine::Transform* desc =
        view->RefData()->GetEngineElementTransform(GoldSpendConfirmView::DescLabel);
    EXPECT_EQ(desc->Parent(),
              view->RefData()->GetEngineElementTransform(GoldSpendConfirmView::DescAloneMount));
    // Closes this case's view and lets a frame pass, so that the next case starts with a view of
    // its own.
    view->OnClose();
    StepFrames(1);
  }
}

// Takes every load and answers none, so that a test sees what was asked for.
class HeldLoads final : public app::IVTL {
 public:
  // The callback is dropped, so a load stays under way for the whole test.
  void Load(const app::VTLRequest& request, app::VTLLoaded) override { ids.push_back(request.id); }
  std::vector<int32_t> ids;
};

TEST_F(ConfirmViewsTest, WhatTheRequestBringsLoadsOnceBelowTheText) {
  auto loads = MakePtr<HeldLoads>();
  // The loader is static state shared by the process, which is why the test clears it at the end.
  app::VTLoader::SetLoader(loads);
  auto message = Confirmation(40, 0, "");
  // One empty resource is enough to make the view want a list below the text.
  message->SetReserveResourceList(
      List<Ptr<messages::VTQ_ResourceResponse>>{MakePtr<messages::VTQ_ResourceResponse>()});
  Ref<GoldSpendConfirmView> view = OpenConfirm(100, 0, message);
  // A second confirmation while the list is on its way makes no second list.
  view->OfferRecord(message);
  // The message was offered twice, yet one load is recorded: a pending load must count as a list
  // already made.
  EXPECT_EQ(loads->ids, std::vector<int32_t>{ui::ViewUtils::kConsumableListTemplate});
  engine::Transform* desc =
      view->RefData()->GetEngineElementTransform(GoldSpendConfirmView::DescLabel);
  // With a list to come below it, the text must not move to the mount used when it stands alone.
  EXPECT_NE(desc->Parent(),
            view->RefData()->GetEngineElementTransform(GoldSpendConfirmView::DescAloneMount));
  app::VTLoader::SetLoader(nullptr);
}

TEST_F(ConfirmViewsTest, ConfirmSendsTheCarriedRequestUnchangedAndCloses) {
  OpenConfirm(100, 0, Confirmation(40, kCarriedRequest, Carried(42)));
  // Empties the record of requests, so that what is found after the tap was sent by the tap.
  TakeRequests();
  Tap(10);
  auto sent = ExpectRequest<messages::CDTimeRequest>(kCarriedRequest);
  ASSERT_TRUE(sent);
  // Comparing bytes shows that rebuilding the request neither lost nor added a field.
  EXPECT_EQ(protocol::RecordCodec::Serialize(*sent), Carried(42));
  EXPECT_EQ(Screens().Removed(), std::vector<int>{GoldSpendConfirmView::kSceneId});
}

// Covers both ways a rebuild can fail: an id that the table does not hold, and a known id whose
// bytes break off inside the first field header. Either way the player must not be left with a
// stuck dialog, so the screen closes and nothing is sent.
TEST_F(ConfirmViewsTest, AConfirmationThatCannotBeRebuiltSendsNothingAndCloses) {
  for (const auto& [id, bytes] : {std::pair<int16_t, std::string>{31999, Carried(1)},
                                  std::pair<int16_t, std::string>{kCarriedRequest, "\x0b\x00"}}) {
    // The failure must be logged, and for the unknown id the log has to name that id.
    vt::testing::ExpectLoggedError failure(id == kCarriedRequest ? "" : "31999");
    OpenConfirm(100, 0, Confirmation(40, id, bytes));
    TakeRequests();
    Tap(10);
    EXPECT_TRUE(TakeRequests().empty());
    StepFrames(1);
  }
}

TEST_F(ConfirmViewsTest, TheGoldButtonTakesThePublishersRouteElseTheRechargeScreen) {
  OpenConfirm(0, 0, Confirmation(40, 0, ""));
  // No route is set for the publisher yet, so the button falls back to loading the recharge
  // screen.
  Tap(11);
  EXPECT_EQ(hubScreens->loads.back(), app::SceneIds::kRechargeFrame);
  StepFrames(20);  // the button's own lock after a press
  auto routes = Map<int32_t, protocol::String>::Make();
  // The route is looked up by publisher id, so the entry must use the id the client itself
  // reports.
  routes.Set(app::ClientContext().PublisherId(), protocol::String(R"([{"FunctionId": 7}])"));
  SetStringDict(GoldRecharge::kGotoDict, routes);
  Tap(11);
  // Stops the test here if nothing was recorded, because taking the last element of an empty list
  // is undefined.
  ASSERT_FALSE(Screens().GotoTexts().empty());
  EXPECT_EQ(Screens().GotoTexts().back(), R"([{"FunctionId": 7}])");
  EXPECT_TRUE(Screens().Removed().empty()) << "the confirmation stays open";
}

// Follows the whole path: the pushed response reaches the installed confirmation hook, the hook
// opens the scene, and the new view shows the message that caused it.
TEST_F(ConfirmViewsTest, TheServersConfirmationOpensTheScreenOnItsMessage) {
  net::ConfirmReplay::Install();
  InstallConfirmationScreen();
  Ref<GoldSpendConfirmView> opened;
  // Opening the scene by id runs this callback, which also hands the view to the test.
  Openable(GoldSpendConfirmView::kSceneId, [&] {
    opened = OpenScreen<GoldSpendConfirmView>(GoldSpendConfirmView::kSceneId, BuildConfirm);
  });
  SetAttribute(PlayerAttribute::gold, 10);
  Push(static_cast<messages::ResponseId>(kConfirmResponse),
       Confirmation(40, kCarriedRequest, Carried(3)));
  ASSERT_TRUE(opened);
  EXPECT_EQ(TextOf(GoldSpendConfirmView::TotalLabel), "10");
  // Clears the static hook so that later tests do not open this screen through it.
  net::NetServices::SetConfirmationScreen(nullptr);
}

TEST_F(ConfirmViewsTest, TheGoldNotesFillThePublishersWordsAndItsButtonGoesToBuyGold) {
  SetText(GoldNotesView::kHeadingText, "About gold");
  SetText(GoldNotesView::kNoteText, "Sold by {0}. {1}");
  const int32_t publisher = app::ClientContext().PublisherId();
  // Only the seller's name is provided for this publisher; the remark stays missing on purpose.
  auto first = Map<int32_t, protocol::String>::Make();
  first.Set(publisher, protocol::String("the shop"));
  SetStringDict(GoldNotesView::kFirstPublisherDict, first);
  Ref<OpenJapGoldTips> tips;
  Ref<ui::VTUIEventTrigger> buy;
  OpenScreen<GoldNotesView>(60225, [&](ScreenBuilder& b) {
    b.Label(GoldNotesView::HeadingLabel);
    b.Label(GoldNotesView::NoteLabel);
    Ref<engine::SceneObject> node = b.Node(20);
    // The node gets reference data of its own, so the part ids below belong to the tips component
    // and not to the screen around it.
    node->AddComponent<ui::VTRefData>();
    ScreenBuilder parts(b.Root().Scene(), *node, kUILayer);
    parts.Node(OpenJapGoldTips::HiddenPart);
    buy = parts.Button(2, 1, {0, -200}, {120, 50});
    // Added last, once the parts it refers to exist.
    tips = node->AddComponent<OpenJapGoldTips>();
  });
  StepFrames(1);
  EXPECT_EQ(TextOf(GoldNotesView::HeadingLabel), "About gold");
  // The publisher's remark is missing: the note says what it has, with no place left open.
  EXPECT_EQ(TextOf(GoldNotesView::NoteLabel), "Sold by the shop.");
  EXPECT_FALSE(
      tips->RefData()->GetEngineElementSceneObject(OpenJapGoldTips::HiddenPart)->ActiveSelf());
  TapObject(buy->Object());
  EXPECT_EQ(hubScreens->loads.back(), app::SceneIds::kRechargeFrame);
}

// A placeholder without a value takes its sentence with it. Without a remark the space before it
// goes too, without a seller the whole "Sold by" sentence goes, and with neither the note is
// empty.
TEST(GoldNotes, SayWhatThePublisherHasWithNoPlaceLeftOpen) {
  struct Case {
    const char* seller;
    const char* remark;
    const char* note;
  };
  const Case cases[] = {
      {"the shop", "Bought gold goes first.", "Sold by the shop. Bought gold goes first."},
      {"the shop", "", "Sold by the shop."},
      {"", "Bought gold goes first.", "Bought gold goes first."},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GoldNotesView::NoteText("Sold by {0}. {1}", c.seller, c.remark), c.note)
        << c.seller << " / " << c.remark;
  }
}

}  // namespace
}  // namespace vt::resources
