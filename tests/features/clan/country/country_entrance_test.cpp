// The country entrance, played from its shipped template against its scenario: the recommended
// country is picked when the list arrives, a tap picks another, and the confirm key joins the
// one picked and goes on to the hub.
#include <gtest/gtest.h>

#include "features/clan/clan_install.h"
#include "features/clan/country/country_entrance_view.h"
#include "features/clan/country/country_ids.h"
#include "protocol/clan/clan.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::clan {
namespace {

using messages::ClanRequest;
using messages::RequestId;

class CountryEntranceTest : public vt::testing::FeatureTest {
 protected:
  CountryEntranceTest() {
    Install(Scene().Registry());
    runResponseCases = true;
    SetText(kCountryHubCommand, R"({"Items":[{"Sid":60800}]})");
  }
  Ref<CountryEntranceView> Open() {
    UseScenario("country_entrance_view.json");
    auto screen = RefCast<CountryEntranceView>(OpenTemplate(
        CountryEntranceView::kSceneId, vt::testing::PackedTemplate(CountryEntranceView::kSceneId),
        Row(CountryEntranceView::kSceneId, {messages::ResponseId::ClanInviteList})));
    AnswerSent();
    return screen;
  }
  std::vector<Ptr<ClanRequest>> Sent() { return Requests<ClanRequest>(RequestId::Clan); }
};

TEST_F(CountryEntranceTest, TheRecommendedCountryIsPickedAndJoined) {
  Ref<CountryEntranceView> screen = Open();
  ASSERT_TRUE(screen);
  ASSERT_FALSE(Sent().empty());
  EXPECT_EQ(Sent().front()->ReqType(), CountryListReq);
  EXPECT_EQ(Sent().front()->Clan_id(), 0);
  // Shu is the recommended country: its reward shows at once.
  EXPECT_EQ(screen->SelectionClanId(), 2);
  EXPECT_NE(TextOf(CountryEntranceView::AwardLabel).find("weakest country"), std::string::npos);
  Tap(CountryEntranceView::ConfirmButton);
  // Twice: the second tap during the animation joins nothing more.
  Tap(CountryEntranceView::ConfirmButton);
  StepFrames(20);
  std::vector<Ptr<ClanRequest>> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent.back()->ReqType(), JoinCountryReq);
  EXPECT_EQ(sent.back()->Clan_id(), 2);
  AnswerSent();
  // Two seconds on the entrance closes and the hub opens.
  EXPECT_TRUE(screen);
  StepFrames(100);
  EXPECT_FALSE(screen);
  EXPECT_EQ(Screens().GotoTexts(), std::vector<std::string>{R"({"Items":[{"Sid":60800}]})"});
}

TEST_F(CountryEntranceTest, ATapPicksAnotherCountry) {
  Ref<CountryEntranceView> screen = Open();
  ASSERT_TRUE(screen);
  Tap(1);
  EXPECT_EQ(screen->SelectionClanId(), 1);
  EXPECT_EQ(TextOf(CountryEntranceView::AwardLabel), "Joining reward: 200 jade and 50,000 coins.");
  Tap(CountryEntranceView::ConfirmButton);
  StepFrames(20);
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_EQ(Sent().back()->Clan_id(), 1);
  // Wei turns newcomers away: the lord has no country, so the entrance stays for another pick
  // and no hall opens on nothing.
  AnswerSent();
  StepFrames(150);
  ASSERT_TRUE(screen);
  EXPECT_TRUE(Screens().GotoTexts().empty());
  Tap(2);
  Tap(CountryEntranceView::ConfirmButton);
  StepFrames(20);
  EXPECT_EQ(Sent().back()->Clan_id(), 2);
}

// Without a recommended entry nothing is picked, and the confirm key asks for nothing.
TEST_F(CountryEntranceTest, NoRecommendationPicksNothing) {
  UseScenario(R"({"rules": [{"request": 92, "fields": {"ReqType": 0}, "send": [{"response": 840,
      "message": {"ListClan": [{"Clan_id": 1, "Clan_name": "Wei", "Award": "x", "Icon": 6080101,
      "Recommend": 0}]}}]}]})");
  auto screen = RefCast<CountryEntranceView>(OpenTemplate(
      CountryEntranceView::kSceneId, vt::testing::PackedTemplate(CountryEntranceView::kSceneId),
      Row(CountryEntranceView::kSceneId, {messages::ResponseId::ClanInviteList})));
  AnswerSent();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->SelectionClanId(), 0);
  Tap(CountryEntranceView::ConfirmButton);
  StepFrames(20);
  EXPECT_EQ(Sent().size(), 1u);
}

}  // namespace
}  // namespace vt::clan
