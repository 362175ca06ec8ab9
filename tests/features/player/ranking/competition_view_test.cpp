/*
 * Feeds the competition screen the two answers it lives on and reads back what it shows. A menu
 * answer fills the menu, chooses its first race and sends a request for that race's ranking; the
 * menu stays closed until a ranking answer comes. A ranking is shown if its race is the one asked
 * for, in the country panel for race 5 and in the list panel for races 1 and 6. The builders
 * derive names, places and scores from the ids, so expected texts can be worked out from the
 * arguments.
 */
#include <gtest/gtest.h>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/input/collider.h"
#include "features/player/ranking/competition_view.h"
#include "protocol/item/resource.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::player {
namespace {

using messages::RacePlayerRanking;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_RaceRankingRequest;
using messages::VTQ_RaceRankingResponse;
using View = CompetitionView;
constexpr int32_t kOwnId = 1001;  // the fixture's signed-in player

// Each pair is a race id and its state. In these tests state 0 is a running race, and state 2
// makes the time label show the ended text.
Ptr<VTQ_RaceRankingResponse> Menu(const std::vector<std::pair<int32_t, int8_t>>& races) {
  auto answer = MakePtr<VTQ_RaceRankingResponse>();
  answer->SetRespType(View::Menu);
  auto types = List<Ptr<messages::RaceRankingType>>::Make();
  for (auto [race, state] : races) {
    auto type = MakePtr<messages::RaceRankingType>();
    type->SetRace_type(race);
    type->SetName("Race " + std::to_string(race));
    type->SetState(state);
    types.Add(type);
  }
  answer->SetRaceRankingTypeList(types);
  return answer;
}

// Place and score follow from the id: 2002 gets place 2 and score 7002. The name starts with a
// colour code so that tests can see it reach the label unchanged. With rewards at 0 the resource
// list stays unset.
Ptr<RacePlayerRanking> Racer(int32_t userId, int8_t clan, int rewards = 0) {
  auto player = MakePtr<RacePlayerRanking>();
  player->SetUserId(userId);
  player->SetUserName("[FF0000]Player " + std::to_string(userId));
  player->SetClan(clan);
  player->SetRanking(userId % 100);
  player->SetRaceRanking(5000 + userId);
  if (rewards > 0) {
    auto list = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
    for (int r = 0; r < rewards; ++r) {
      auto reward = MakePtr<messages::VTQ_ResourceResponse>();
      reward->SetType(1);
      reward->SetResource_id(1001 + r);
      list.Add(reward);
    }
    player->SetResource(list);
  }
  return player;
}

// The race id inside the attached info is what the screen compares with its own request. An empty
// link is left unset, and the goto button's visibility is tested with and without one.
Ptr<VTQ_RaceRankingResponse> Ranking(int32_t race, List<Ptr<RacePlayerRanking>> players,
                                     const std::string& link = "") {
  auto answer = MakePtr<VTQ_RaceRankingResponse>();
  answer->SetRespType(View::Ranking);
  auto info = MakePtr<messages::RaceRankingAttacthInfo>();
  info->SetRace_type(race);
  info->SetMyRankingDesc("Your place: 12");
  info->SetEndTime(3600);
  if (!link.empty()) info->SetOpenLink(link);
  answer->SetRaceRankingAttacthInfo(info);
  answer->SetRacePlayerRankingList(players);
  return answer;
}

class CompetitionViewTest : public vt::testing::FeatureTest {
 protected:
  CompetitionViewTest() {
    // Ties the local constant to the fixture's player at compile time, since the own-name colour
    // depends on the two being equal.
    static_assert(kOwnId == kPlayer);
    View::Describe(Scene().Registry());
    // The member initialiser of packed has already run when the constructor body starts, so there
    // is an object to install. The destructor takes it out again, before the scene it was built on
    // goes away.
    vt::testing::PackedComponents::Install(packed);
    SetStringDict(View::kEndedTexts, Map<int32_t, protocol::String>{{View::kEndedKey, "Over"}});
  }
  ~CompetitionViewTest() override { vt::testing::PackedComponents::Uninstall(); }
  Ref<View> Open() {
    Ref<View> view =
        RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                   Row(View::kSceneId, {ResponseId::RaceRanking})));
    StepFrames(2);
    return view;
  }
  // Taking the requests empties the queue, so a second call reports just what was sent since the
  // first. The type check comes before the cast, and requests of other types are dropped.
  std::vector<Ptr<VTQ_RaceRankingRequest>> Asked() {
    std::vector<Ptr<VTQ_RaceRankingRequest>> found;
    for (const net::RequestWrapperPtr& rw : TakeRequests()) {
      if (rw->requestType == static_cast<int16_t>(RequestId::RaceRanking))
        found.push_back(PtrCast<VTQ_RaceRankingRequest>(rw->request));
    }
    return found;
  }
  // Reads the menu's state from the collider of its first button, so a menu answer with at least
  // one race must have been pushed before.
  bool MenuOpen(View& view) {
    Ref<core::IVTRefData> item = view.menuItems[0]->RefData();
    return item->GetEngineElementSceneObject(CompetitionMenuItem::Button)
        ->GetComponent<engine::BoxCollider>()
        ->Enabled();
  }
  bool Shown(core::IVTRefData& table, int id) {
    return core::VTRefDataBaseExtension::GetVisible(table, id, true);
  }
  // A missing label gives "(none)", which keeps it apart from a label whose text is empty.
  static std::string Text(core::IVTRefData& table, int id) {
    Ref<ui::UILabel> label = table.GetEngineElement<ui::UILabel>(id);
    return label ? label->text() : std::string("(none)");
  }
  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(CompetitionViewTest,
       TheMenuIsClosedWhileAnAnswerIsAwaitedAndAnotherRacesAnswerShowsNothing) {
  Ref<View> view = Open();
  Push(ResponseId::RaceRanking, Menu({{3, 0}, {5, 0}}));
  auto asked = Asked();
  ASSERT_EQ(asked.size(), 1u) << "the first competition is chosen";
  EXPECT_EQ(asked[0]->ReqType(), View::kAskRanking);
  EXPECT_EQ(asked[0]->Race_type(), 3);
  EXPECT_FALSE(MenuOpen(*view));
  // Race 3 was asked for and race 5 answers. The answer ends the wait, so the menu opens again,
  // but its rows must not appear under the chosen race.
  Push(ResponseId::RaceRanking, Ranking(5, {Racer(2002, 1)}));
  EXPECT_TRUE(MenuOpen(*view));
  core::IVTRefData& table = *view->RefData();
  EXPECT_FALSE(Shown(table, View::ListPanel));
  EXPECT_FALSE(Shown(table, View::CountryPanel));
  EXPECT_FALSE(Shown(table, View::AttachGroup));
}

TEST_F(CompetitionViewTest, AListShowsThreeRewardsAtMostAndRace6NoScoreNorTitle) {
  Ref<View> view = Open();
  Push(ResponseId::RaceRanking, Menu({{1, 0}, {6, 2}}));
  // The first racer brings four rewards for three cells, and the second brings none, so even its
  // first cell must be hidden.
  Push(ResponseId::RaceRanking, Ranking(1, {Racer(2002, 1, 4), Racer(2003, 2)}));
  Ref<RankingListStylePanel> panel =
      view->RefData()->GetEngineElement<RankingListStylePanel>(View::ListPanel);
  ASSERT_EQ(panel->competitionPlayerItems.size(), 2u);
  // This reference is read again after race 6 is shown, which works because the panel refills its
  // first row instead of making a new one.
  core::IVTRefData& first = *panel->competitionPlayerItems[0]->RefData();
  EXPECT_EQ(Text(first, CompetitionPlayerItem::NameLabel), "[FF0000]Player 2002");
  EXPECT_EQ(Text(first, CompetitionPlayerItem::ScoreLabel), "7002");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(first, CompetitionPlayerItem::FirstReward + i));
  EXPECT_EQ(Text(*panel->RefData(), RankingListStylePanel::Title), "Race 1");
  core::IVTRefData& second = *panel->competitionPlayerItems[1]->RefData();
  EXPECT_FALSE(Shown(second, CompetitionPlayerItem::FirstReward));

  // Choosing the second race is possible now because the answer for race 1 has opened the menu
  // again.
  view->menuItems[1]->OnFunction();
  Push(ResponseId::RaceRanking, Ranking(6, {Racer(2002, 1)}));
  // The same row showed 7002 a moment ago, so the score has to be cleared for race 6 and not
  // merely left unset; the same goes for the title.
  EXPECT_EQ(Text(first, CompetitionPlayerItem::ScoreLabel), "");
  EXPECT_EQ(Text(*panel->RefData(), RankingListStylePanel::Title), "");
  // The ranking carries an end time of 3600, yet state 2 from the menu decides the text.
  EXPECT_EQ(TextOf(View::TimeLeft), "Over") << "an ended competition says so";
  EXPECT_FALSE(Shown(*panel->RefData(), RankingListStylePanel::GotoButton));
}

TEST_F(CompetitionViewTest, TheCountriesRaceHasThreeBlocksAndColoursTheOwnName) {
  Ref<View> view = Open();
  Push(ResponseId::RaceRanking, Menu({{5, 0}}));
  // Clans 1, 3 and 1 give two players in block 1, none in block 2 and one in block 3. The blocks
  // are keyed by clan and exist even when nobody belongs to them.
  Push(ResponseId::RaceRanking, Ranking(5, {Racer(2002, 1), Racer(kOwnId, 3), Racer(2004, 1)},
                                        R"({"items":[{"sid":60203}]})"));
  Ref<RankingCountryStylePanel> panel =
      view->RefData()->GetEngineElement<RankingCountryStylePanel>(View::CountryPanel);
  ASSERT_EQ(panel->kingItemDict.size(), 3u);
  EXPECT_EQ(panel->kingItemDict[1]->playerMapping.size(), 2u);
  EXPECT_TRUE(panel->kingItemDict[2]->playerMapping.empty()) << "a country without players";
  ASSERT_EQ(panel->kingItemDict[3]->playerMapping.size(), 1u);
  Ref<ui::PlayerPotoItem> own = panel->kingItemDict[3]->playerMapping[0].first;
  Ref<ui::UILabel> name =
      own->RefData()->GetEngineElement<ui::UILabel>(ui::PlayerPotoItem::NameLabel);
  EXPECT_EQ(name->text(), "[FF0000]Player 1001") << "the name as typed, no colour glued on";
  // The green is the label's own colour, set beside the text, so the colour code typed into the
  // name is neither replaced nor extended.
  EXPECT_EQ(name->color(), glm::vec4(0, 1, 0, 1));
  Ref<ui::PlayerPotoItem> other = panel->kingItemDict[1]->playerMapping[0].first;
  EXPECT_EQ(other->RefData()->GetEngineElement<ui::UILabel>(ui::PlayerPotoItem::NameLabel)->color(),
            glm::vec4(1, 1, 1, 1));
  EXPECT_TRUE(Shown(*panel->RefData(), RankingCountryStylePanel::GotoButton));
  const auto before = panel->kingItemDict[1];
  // Racer 2002 has moved from clan 1 to clan 2. The check comes after a further menu and ranking,
  // when block 1 must have been emptied and not just added to.
  Push(ResponseId::RaceRanking, Ranking(5, {Racer(2002, 2)}));
  Push(ResponseId::RaceRanking, Menu({{5, 0}}));  // asks again
  Push(ResponseId::RaceRanking, Ranking(5, {Racer(2002, 2)}));
  EXPECT_EQ(panel->kingItemDict[1], before) << "the blocks are kept and refilled";
  EXPECT_TRUE(panel->kingItemDict[1]->playerMapping.empty());
}

TEST_F(CompetitionViewTest, ARaceBeyondTheRequestsByteIsNotAskedForAsAnother) {
  Ref<View> view = Open();
  // A byte holds 300 as 300 - 256 = 44. The screen keeps the full id as its choice but sends
  // nothing, and since no answer will come, the menu must not be closed to wait for one.
  Push(ResponseId::RaceRanking, Menu({{300, 0}}));
  EXPECT_TRUE(Asked().empty()) << "300 would leave as 44, another race";
  EXPECT_EQ(view->_requestType, 300);
  EXPECT_TRUE(MenuOpen(*view));
}

}  // namespace
}  // namespace vt::player
