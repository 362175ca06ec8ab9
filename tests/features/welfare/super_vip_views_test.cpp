/*
 * Checks how two super VIP screens measure paid gold against a needed amount and decide which
 * contact text to show. A message holds fields split by "#": the contact, its masked form, the
 * needed amount and an image id. Both screens measure again when the gold changes and when a new
 * message comes. They differ when the amount is left out: one falls back on a configured value,
 * the other refuses the contact.
 */
#include <gtest/gtest.h>

#include "core/components/vt_ref_data_base_extension.h"
#include "features/welfare/halls/corvo_super_vip_view.h"
#include "features/welfare/halls/lumo_super_vip_view.h"
#include "features/welfare/welfare_install.h"
#include "protocol/message_ids.h"
#include "support/feature_test.h"
#include "support/packed_content.h"

namespace vt::welfare {
namespace {

using messages::PlayerAttribute;

class SuperVipViewsTest : public vt::testing::FeatureTest {
 protected:
  SuperVipViewsTest() {
    Install(Scene().Registry());
    SetRow(Row(LumoSuperVipView::kSceneId, {}));
    SetRow(Row(CorvoSuperVipView::kSceneId, {}));
    SetI32(CorvoSuperVipView::kDefaultNeeded, 50);
    SetText(CorvoSuperVipView::kDefaultContact, "ask the service");
    SetText(CorvoSuperVipView::kNeededFormat, "need {0}");
    SetText(CorvoSuperVipView::kMissingFormat, "missing {0}");
    SetText(CorvoSuperVipView::kDefaultMask, "***");
    SetText(CorvoSuperVipView::kSecondNeededFormat, "from {0}");
    SetText(LumoSuperVipView::kReachedText, "reached");
    SetText(LumoSuperVipView::kTooEarlyText, "too early");
    SetText(LumoSuperVipView::kMissingFormat, "pay {0} more");
    SetText(SuperVipContactView::kActionGoto, "{\"items\":[{\"sid\":100}]}");
    // The first Corvo figures rest on this start: with 0 gold and 50 needed, 50 are missing.
    SetAttribute(PlayerAttribute::pay_gold, 0);
  }
  template <class T>
  Ref<T> Open() {
    return RefCast<T>(OpenTemplate(T::kSceneId, vt::testing::PackedTemplate(T::kSceneId)));
  }
  bool Visible(int id) {
    return core::VTRefDataBaseExtension::GetVisible(*TopScreen()->RefData(), id, true);
  }
};

TEST_F(SuperVipViewsTest, TheThresholdCountsPaidGoldInWholeTens) {
  // 999 gold holds 99 whole tens, so 100 is not reached and 1 is missing. 1000 holds exactly 100,
  // and meeting the amount exactly counts as reached.
  EXPECT_FALSE(SuperVipContactView::Reached(100, 999));
  EXPECT_EQ(SuperVipContactView::Missing(100, 999), 1);
  EXPECT_TRUE(SuperVipContactView::Reached(100, 1000));
}

TEST_F(SuperVipViewsTest, CorvoShowsTheContactOnlyOnceTheAmountIsPaid) {
  Ref<CorvoSuperVipView> screen = Open<CorvoSuperVipView>();
  // Two fields: the needed amount is the configured one.
  screen->HandleGotoMsg("QQ 5550101#QQ 55*****");
  EXPECT_EQ(TextOf(CorvoSuperVipView::NeededLabel), "need 50");
  EXPECT_EQ(TextOf(CorvoSuperVipView::ContactLabel), "QQ 55*****");
  EXPECT_EQ(TextOf(CorvoSuperVipView::MissingLabel), "missing 50");
  EXPECT_FALSE(Visible(CorvoSuperVipView::ReachedPart));
  // 499 gold is 49 whole tens, and 50 - 49 leaves 1. At 500 the full contact replaces the masked
  // one without a new message.
  SetAttribute(PlayerAttribute::pay_gold, 499);
  EXPECT_EQ(TextOf(CorvoSuperVipView::MissingLabel), "missing 1");
  SetAttribute(PlayerAttribute::pay_gold, 500);
  EXPECT_EQ(TextOf(CorvoSuperVipView::ContactLabel), "QQ 5550101");
  EXPECT_EQ(TextOf(CorvoSuperVipView::MissingLabel), "");
  EXPECT_TRUE(Visible(CorvoSuperVipView::ReachedPart));

  // A message's own amount; a malformed image id keeps what came before it.
  screen->HandleGotoMsg("#masked#80#not-a-number");
  // The gold is still 500, which is 50 of 80, so the masked text shows. The empty first field
  // matters only once 800 is paid.
  EXPECT_EQ(screen->needPayCount, 80);
  EXPECT_EQ(TextOf(CorvoSuperVipView::SecondNeededLabel), "from 80");
  EXPECT_EQ(TextOf(CorvoSuperVipView::ContactLabel), "masked");
  // An empty stored contact shows the configured one once a payment reaches the amount.
  SetAttribute(PlayerAttribute::pay_gold, 800);
  EXPECT_EQ(TextOf(CorvoSuperVipView::ContactLabel), "ask the service");
  Tap(10);
  ASSERT_EQ(Screens().GotoTexts().size(), 1u);
}

TEST_F(SuperVipViewsTest, LumoHintsUntilReachedThenOpensTheContact) {
  Ref<LumoSuperVipView> screen = Open<LumoSuperVipView>();
  StepFrames(2);
  // No needed amount yet: nothing to measure, the contact is refused.
  SetAttribute(PlayerAttribute::pay_gold, 5000);
  screen->HandleGotoMsg("lumo-88#lumo-**");
  Tap(13);
  EXPECT_EQ(hints, std::vector<std::string>{"too early"});
  EXPECT_FALSE(Visible(LumoSuperVipView::ContactPopup));

  // 990 gold is 99 whole tens, 1 short of 100.
  SetAttribute(PlayerAttribute::pay_gold, 990);
  screen->HandleGotoMsg("lumo-88#lumo-**#100");
  EXPECT_EQ(TextOf(LumoSuperVipView::AmountLabel), "pay 1 more");
  EXPECT_FALSE(Visible(LumoSuperVipView::ReachedPart));
  SetAttribute(PlayerAttribute::pay_gold, 1000);
  EXPECT_EQ(TextOf(LumoSuperVipView::AmountLabel), "reached");
  EXPECT_TRUE(Visible(LumoSuperVipView::ReachedPart));
  Tap(13);
  EXPECT_TRUE(Visible(LumoSuperVipView::ContactPopup));
  // Still the one hint from the earlier refusal: opening the contact adds none.
  EXPECT_EQ(hints.size(), 1u);
  Tap(12);
  EXPECT_FALSE(Visible(LumoSuperVipView::ContactPopup));
  // A later message raising the amount measures the payments again at once.
  screen->HandleGotoMsg("lumo-88#lumo-**#200");
  // 1000 gold is only 100 of the new 200, so the reached state has to be withdrawn.
  EXPECT_NE(TextOf(LumoSuperVipView::AmountLabel), "reached");
  EXPECT_FALSE(Visible(LumoSuperVipView::ReachedPart));
}

}  // namespace
}  // namespace vt::welfare
