// The election tab of the country hub, played from the shipped templates against the election's
// scenario: the candidates' cards, a vote that moves the shares and rises over the card it went
// to, the countdown of the count, and the own manifesto.
#include <gtest/gtest.h>

#include "core/components/vt_ref_data_base_extension.h"
#include "features/clan/clan_install.h"
#include "features/clan/country/country_election_viewer.h"
#include "features/clan/country/country_ids.h"
#include "features/clan/country/country_parent_view.h"
#include "protocol/clan/clan.h"
#include "protocol/clan/notice.h"
#include "protocol/config/player_state_tables.h"
#include "resources/resources_install.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/text/ui_input.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanOfficerResponse;
using messages::ClanRequest;
using messages::ClanVoteListResponse;
using messages::PlayerAttribute;
using messages::RequestId;
using ui::VTRefDataExtension;

// The player's clan. The fixture sets it as his clan attribute, and the election request must
// carry it back as its clan id.
constexpr int32_t kShu = 2;

TEST(VoteShare, IsTheWholePercentOfAllVotes) {
  auto candidates = [](std::initializer_list<int32_t> votes) {
    auto list = List<Ptr<ClanOfficerResponse>>::Make();
    // Each number becomes one candidate with that many votes; nothing else of the candidate is
    // set, so the total can depend only on the counts.
    for (int32_t v : votes) {
      auto c = MakePtr<ClanOfficerResponse>();
      c->SetVote_num(v);
      list.Add(c);
    }
    return list;
  };
  // Nobody voted: the total counts as 1 and every share is 0.
  EXPECT_EQ(VoteTotal(candidates({0, 0, 0})), 1);
  EXPECT_EQ(VoteShare(0, VoteTotal(candidates({0, 0, 0}))), 0);
  EXPECT_EQ(VoteTotal(candidates({1, 1, 1})), 3);
  // Shares are cut down, not rounded: 2 of 3 votes is 66.67 percent and gives 66. The shares of a
  // list may therefore add up to less than 100, as three times 33 does here.
  EXPECT_EQ(VoteShare(1, 3), 33);
  EXPECT_EQ(VoteShare(2, 3), 66);
  // A total of 0 must not reach the division; the share is 0 even with votes given.
  EXPECT_EQ(VoteShare(5, 0), 0);
  // Large counts do not overflow on the way to the percent.
  EXPECT_EQ(VoteShare(2000000000, 2000000000), 100);
  // An empty list gets the same total of 1 as a list without votes, so the result can always serve
  // as a divisor.
  EXPECT_EQ(VoteTotal(candidates({})), 1);
}

// Opens the country hub with the election as its one tab and keeps that tab's viewer. The tests
// start from a page whose opening request has already been through the answer rounds.
class CountryElectionTest : public vt::testing::FeatureTest {
 protected:
  CountryElectionTest() {
    resources::InstallComponents(Scene().Registry());
    Install(Scene().Registry());
    // The member initializers run before this body, so the packed components already exist here.
    // They must be in place before the template is opened below.
    vt::testing::PackedComponents::Install(components);
    SetText(CountryElectionPlayer::kShareText, "{0}%");
    SetText(CountryElectionPlayer::kContributeText, "Contribution {0}");
    SetText(CountryElectionViewer::kCountingEndedText, "Counted");
    // One menu entry is the whole table, so the page shown on opening can only be the one this
    // entry names.
    data::FunctionItemList functions;
    auto entry = MakePtr<data::FunctionItem>();
    entry->SetId(101367);
    entry->SetType(CountryParentView::kTabMenuType);
    entry->SetFuncName("Election");
    entry->SetCmd(R"({"Items":[{"ExtraId":6080003}]})");
    functions.SetItems(Map<int32_t, Ptr<data::FunctionItem>>{{101367, entry}});
    tables->Put("FunctionItemList", functions);
    SetAttribute(PlayerAttribute::clan, kShu);
    // The scenario is chosen before the screen opens, because opening the tab already sends the
    // election request.
    UseScenario("country_election_viewer.json");
    OpenTemplate(CountryParentView::kSceneId,
                 vt::testing::PackedTemplate(CountryParentView::kSceneId));
    StepFrames(3);
    auto screen = RefCast<CountryParentView>(TopScreen());
    Ref<engine::SceneObject> page = screen ? screen->currentShowItem() : nullptr;
    // Stays null when the screen or its page did not open; each test checks it first, since a
    // constructor cannot stop a test with an assertion.
    tab = page ? page->GetComponent<CountryElectionViewer>() : nullptr;
    Answered();
  }
  // Runs before the members are destroyed, so the components are uninstalled while they still
  // exist.
  ~CountryElectionTest() override { vt::testing::PackedComponents::Uninstall(); }

  void Answered(int frames = 10) {
    for (int k = 0; k < frames; ++k) AnswerSent();
  }
  template <class T>
  std::string Text(T& owner, int id) {
    const std::string* text = VTRefDataExtension::GetText(*owner.RefData(), id);
    return text ? *text : std::string();
  }
  bool Shown(CountryElectionPlayer& card, int id) {
    return VTRefDataBaseExtension::GetVisible(*card.RefData(), id, true);
  }
  // Election, vote and manifesto requests share one request id and differ only in their type, so a
  // plain count would mix them. The list holds what was sent since the fixture began, the opening
  // request included.
  std::vector<Ptr<ClanRequest>> Sent(int8_t type) {
    std::vector<Ptr<ClanRequest>> found;
    for (const auto& r : Requests<ClanRequest>(RequestId::Clan))
      if (r->ReqType() == type) found.push_back(r);
    return found;
  }
  Ref<CountryElectionViewer> tab;
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(CountryElectionTest, AVoteMovesTheShares) {
  ASSERT_TRUE(tab);
  ASSERT_EQ(Sent(ElectionReq).size(), 1u);
  EXPECT_EQ(Sent(ElectionReq).front()->Clan_id(), kShu);
  ASSERT_EQ(tab->playerList.size(), 4u);
  Ref<CountryElectionPlayer> liu = tab->playerList[1];
  ASSERT_TRUE(liu);
  EXPECT_EQ(Text(*liu, CountryElectionPlayer::NameLabel), "Liu Xuan");
  EXPECT_EQ(Text(*tab->playerList[2], CountryElectionPlayer::NameLabel), "Zhang Fei");
  EXPECT_EQ(Text(*liu, CountryElectionPlayer::ContributeLabel), "Contribution 4800");
  // Before the vote the shares are hidden and the state-2 texts show.
  EXPECT_FALSE(Shown(*liu, CountryElectionPlayer::ShareLabel));
  EXPECT_TRUE(VTRefDataBaseExtension::GetVisible(*tab->RefData(),
                                                 CountryElectionViewer::VotingGroup, true));
  EXPECT_EQ(Text(*tab, CountryElectionViewer::VoteTimeLabel), "Voting runs until Sunday at 20:00.");
  liu->OnVote();
  auto votes = Sent(VoteReq);
  ASSERT_EQ(votes.size(), 1u);
  // The candidate's user id travels in the clan id field.
  EXPECT_EQ(votes.front()->Clan_id(), 1001);
  Answered();
  // 12 + 10 + 6 + 3 = 31 votes.
  EXPECT_TRUE(Shown(*liu, CountryElectionPlayer::ShareLabel));
  // 10 of 31 votes is 32.26 percent and 12 of 31 is 38.71, both cut down to the whole number.
  EXPECT_EQ(Text(*liu, CountryElectionPlayer::ShareLabel), "32%");
  EXPECT_EQ(Text(*tab->playerList[0], CountryElectionPlayer::ShareLabel), "38%");
  EXPECT_EQ(liu->tipNum, 1);
  // A second vote asks nothing more.
  liu->OnVote();
  EXPECT_EQ(Sent(VoteReq).size(), 1u);
}

TEST_F(CountryElectionTest, GainedVotesRiseOneByOne) {
  ASSERT_TRUE(tab);
  Ref<CountryElectionPlayer> card = tab->playerList[3];
  // A copy, not the card's own response: raising the count in place would change the old figure
  // along with the new one and leave no gain to show.
  auto more = MakePtr<ClanOfficerResponse>(*card->Response());
  more->SetVote_num(card->Response()->Vote_num() + 3);
  card->SetResponse(more);
  EXPECT_EQ(card->tipNum, 3);
  // Each quarter second takes one from the votes still to rise: 3, 2, then 0 after two more steps.
  Step(0.25);
  EXPECT_EQ(card->tipNum, 2);
  Step(0.25);
  Step(0.25);
  EXPECT_EQ(card->tipNum, 0);
  // A loss of votes shows none.
  auto fewer = MakePtr<ClanOfficerResponse>(*more);
  // The card stood at no less than 3 after the gain above, so 1 is a loss whatever the scenario
  // gave it.
  fewer->SetVote_num(1);
  card->SetResponse(fewer);
  EXPECT_LT(card->tipNum, 0);
  Step(0.25);
  EXPECT_LT(card->tipNum, 0);
}

TEST_F(CountryElectionTest, TheCountdownReloadsOnceAtItsEnd) {
  ASSERT_TRUE(tab);
  auto counting = MakePtr<ClanVoteListResponse>();
  counting->SetState(CountryElectionViewer::Counting);
  counting->SetVoteEndTime(2);
  tab->SetVTThriftData(counting);
  EXPECT_TRUE(VTRefDataBaseExtension::GetVisible(*tab->RefData(),
                                                 CountryElectionViewer::CountdownLabel, true));
  // Counted only now, because opening the tab has already sent an election request; the checks
  // below look at the difference.
  const size_t before = Sent(ElectionReq).size();
  // Runs well past the end, so a countdown that asked again on every later frame would be caught
  // by the exact count.
  StepFrames(200);
  EXPECT_EQ(Sent(ElectionReq).size(), before + 1);
  EXPECT_EQ(Text(*tab, CountryElectionViewer::CountdownLabel), "Counted");
  // Without an end time the count shows as ended and nothing ticks.
  auto noEnd = MakePtr<ClanVoteListResponse>();
  noEnd->SetState(CountryElectionViewer::Counting);
  tab->SetVTThriftData(noEnd);
  // A reload here could bring the same answer without an end time and so ask again without end;
  // the count must stay where it was.
  StepFrames(120);
  EXPECT_EQ(Sent(ElectionReq).size(), before + 1);
  EXPECT_EQ(Text(*tab, CountryElectionViewer::CountdownLabel), "Counted");
}

TEST_F(CountryElectionTest, OnlyAChangedOwnManifestoIsSent) {
  ASSERT_TRUE(tab);
  Ref<CountryElectionPlayer> own = tab->playerList[1];
  auto& table = *own->RefData();
  VTRefDataExtension::SetInputValue(table, CountryElectionPlayer::ManifestoInput, "");
  // An empty text is not sent; the field gets the present manifesto back. The next submit then
  // finds it unchanged and sends nothing either.
  own->OnSubmit();
  EXPECT_EQ(*VTRefDataExtension::GetInputValue(table, CountryElectionPlayer::ManifestoInput),
            own->Response()->Manifesto().Str());
  own->OnSubmit();
  EXPECT_TRUE(Sent(ManifestoReq).empty());
  VTRefDataExtension::SetInputValue(table, CountryElectionPlayer::ManifestoInput, "Peace first");
  own->OnSubmit();
  ASSERT_EQ(Sent(ManifestoReq).size(), 1u);
  // As with the vote, the clan id field carries the candidate's user id, here the player's own.
  EXPECT_EQ(Sent(ManifestoReq).front()->Clan_id(), 1001);
  EXPECT_EQ(Sent(ManifestoReq).front()->Notice(), "Peace first");
  // Another candidate's manifesto is not the player's to send.
  Ref<CountryElectionPlayer> other = tab->playerList[0];
  VTRefDataExtension::SetInputValue(*other->RefData(), CountryElectionPlayer::ManifestoInput, "x");
  other->OnSubmit();
  EXPECT_EQ(Sent(ManifestoReq).size(), 1u);
}

// The cards are copies of one card: the own manifesto is typed in the card's ink, not the
// label's unstyled white.
TEST_F(CountryElectionTest, TheOwnManifestoIsWrittenInTheCardsInk) {
  ASSERT_TRUE(tab);
  auto card =
      tab->RefData()->GetEngineElement<core::IVTRefData>(CountryElectionViewer::CardTemplate);
  ASSERT_TRUE(card);
  // The ink is read from the template, the card the others are copied from, so the test needs no
  // fixed colour.
  auto ink =
      card->GetEngineElement<ui::UIInput>(CountryElectionPlayer::ManifestoInput)->label->color();
  Ref<ui::UIInput> own = tab->playerList[1]->RefData()->GetEngineElement<ui::UIInput>(
      CountryElectionPlayer::ManifestoInput);
  ASSERT_TRUE(own && own->label);
  EXPECT_EQ(own->label->color(), ink);
  // Were the template's label itself white, the comparison above would pass and prove nothing; a
  // dark red channel rules that out.
  EXPECT_LT(ink.r, 0.5f);
  // Setting a value must not put the label back to another colour, so the ink is compared again
  // afterwards.
  own->SetValue("Peace first");
  EXPECT_EQ(own->label->color(), ink);
}

}  // namespace
}  // namespace vt::clan
