/*
 * Opens the red envelope screens from their packed content and drives them with typed values, taps
 * and frames. What leaves a screen is caught at its edge: the emit callback of the sending screen,
 * and a pay service that records purchases for the buying screen. That service is registered
 * before a screen opens.
 */
#include <gtest/gtest.h>

#include "features/chat/chat_views.h"
#include "features/chat/emit_redenvelope_view.h"
#include "features/support/hub_test.h"
#include "protocol/activity/red_packets.h"
#include "protocol/item/resource.h"
#include "support/packed_content.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/text/ui_input.h"

namespace vt::chat {
namespace {

using vt::testing::PackedTemplate;

// Keeps the arguments of each purchase instead of charging, so a test can count the calls and
// compare them.
class Pay final : public ui::IPayService {
 public:
  bool IsOpenPay() override { return true; }
  void Recharge(int32_t amount, int32_t goodsId, int32_t shopId) override {
    paid.push_back({amount, goodsId, shopId});
  }
  std::vector<std::array<int32_t, 3>> paid;
};

class RedEnvelopeScreensTest : public vt::testing::HubTest {
 protected:
  RedEnvelopeScreensTest() {
    // One name is checked for the whole set: if it is known, the chat views count as described and
    // are not registered twice.
    if (!Scene().Registry().Find("NewChatViewer")) DescribeChatViews(Scene().Registry());
    core::VTServices::Instance()->Register<ui::IPayService>(pay);
  }
  template <class View>
  Ref<View> Open() {
    // EXPECT is used because ASSERT returns void from the function it stands in, which this one
    // cannot do. On failure the caller gets an empty view.
    auto view = RefCast<View>(OpenTemplate(View::kSceneId, PackedTemplate(View::kSceneId)));
    EXPECT_TRUE(view) << "the content is not packed";
    return view;
  }
  // Looks in the top screen, so the screen under test must be the one on top.
  Ref<ui::UIInput> Input(int id) {
    return TopScreen()->RefData()->GetEngineElement<ui::UIInput>(id);
  }
  // Starts at 10 with bounds 5 and 20; the numbers expected in the tests follow from these.
  static Ptr<messages::RedPacketsInfo> Kind() {
    auto kind = MakePtr<messages::RedPacketsInfo>();
    kind->SetId(4);
    kind->SetName("Lucky gold");
    kind->SetInitial_num(10);
    kind->SetMin_num(5);
    kind->SetMax_num(20);
    return kind;
  }
  Ptr<Pay> pay = MakePtr<Pay>();
};

TEST_F(RedEnvelopeScreensTest, TheNumberStaysWithinItsBoundsWhetherTypedOrStepped) {
  Ref<EmitRedenvelopeView> view = Open<EmitRedenvelopeView>();
  view->CanEditor = true;
  view->Init(Kind());
  struct Case {
    std::string typed;
    int32_t kept;
  };
  // 99 is cut to 20 and -3 is raised to 5. 99999999999 does not fit an int32_t and ends at 5, not
  // at the upper bound.
  for (const Case& c : std::vector<Case>{
           {"12", 12}, {"99", 20}, {"-3", 5}, {"", 5}, {"99999999999", 5}, {"8", 8}}) {
    SCOPED_TRACE(c.typed);
    Input(EmitRedenvelopeView::NumberInput)->SetValue(c.typed, false);
    view->OnEditorNum();
    EXPECT_EQ(view->Number(), c.kept);
    EXPECT_EQ(Input(EmitRedenvelopeView::NumberInput)->value(), std::to_string(c.kept));
  }
  // The last case left 8, so five steps of one would reach 3; the number has to stop at 5.
  for (int i = 0; i < 5; ++i) {
    Tap(10);  // fewer
    StepFrames(16);
  }
  EXPECT_EQ(view->Number(), 5);
}

TEST_F(RedEnvelopeScreensTest, AnEmptiedMessageSendsTheTemplatesWords) {
  Ref<EmitRedenvelopeView> view = Open<EmitRedenvelopeView>();
  view->Init(Kind());
  const std::string words = Input(EmitRedenvelopeView::MessageInput)->defaultText;
  // With empty words, an empty message would compare equal below and the test would prove nothing.
  ASSERT_FALSE(words.empty());
  std::string sent;
  int32_t number = 0;
  // The callback writes to locals by reference, so they must outlive the taps.
  view->OnEmit = Unbound<void(int32_t, int32_t, const std::string&)>(
      [&](int32_t, int32_t n, const std::string& message) {
        number = n;
        sent = message;
      });
  Input(EmitRedenvelopeView::MessageInput)->SetValue("", false);
  view->OnEditorText();
  Tap(11);  // more
  StepFrames(16);
  Tap(12);  // send
  EXPECT_EQ(sent, words);
  // The initial 10 and one tap on "more".
  EXPECT_EQ(number, 11);
}

TEST_F(RedEnvelopeScreensTest, OnlyAPurchaseOptionGivenWholeIsShownAndBought) {
  Ref<BuyRedenvelopeView> view = Open<BuyRedenvelopeView>();
  auto kind = Kind();
  kind->SetPrice1("60 gold");
  kind->SetNumStr1("x1");
  kind->SetGoodsId1(501);
  kind->SetPriceNum1(60);
  kind->SetPrice2("550 gold");
  kind->SetNumStr2("x10");
  kind->SetPriceNum2(550);  // no goods: this option cannot be bought
  view->Init(kind);
  auto table = view->RefData();
  EXPECT_TRUE(table->GetEngineElementSceneObject(BuyRedenvelopeView::FirstOption)->ActiveSelf());
  EXPECT_FALSE(table->GetEngineElementSceneObject(BuyRedenvelopeView::SecondOption)->ActiveSelf());
  // The price of an option that cannot be bought goes with its button.
  EXPECT_FALSE(table->GetEngineElementSceneObject(BuyRedenvelopeView::SecondPrice)->ActiveSelf());
  EXPECT_EQ(TextOf(BuyRedenvelopeView::FirstPrice), "60 gold");
  // The second option's button is hidden and cannot be tapped, so its key is sent directly. It
  // must not reach the pay service; the single payment counted below proves that.
  view->OnFunction(BuyRedenvelopeView::SecondOptionKey);
  // The row closes up over the hidden option in the next frame; a player taps after that.
  StepFrames(1);
  Tap(BuyRedenvelopeView::FirstOption);
  ASSERT_EQ(pay->paid.size(), 1u);
  EXPECT_EQ(pay->paid[0], (std::array<int32_t, 3>{60, 501, 0}));
}

}  // namespace
}  // namespace vt::chat
