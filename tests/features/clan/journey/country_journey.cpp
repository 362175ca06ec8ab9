// The country's roads in the whole client against the scripted peer: from the HUD's country
// function without a country into the recommended one and its hub; as the head of the cabinet,
// a candidate from the player list takes a vacant seat; a vote moves the election's shares.
#include <gtest/gtest.h>

#include <string>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/clan/country/country_cabinet_panel.h"
#include "features/clan/country/country_election_viewer.h"
#include "features/clan/country/country_entrance_view.h"
#include "features/clan/country/country_parent_view.h"
#include "features/clan/country/country_viewer.h"
#include "features/clan/officials/clan_player_list_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::clan {
namespace {

using testing::HubRoad;
constexpr int32_t kCountryFunction = 100007;
constexpr int kClanRequest = 92;
constexpr int kCabinetRequest = 193;
constexpr int kTabCabinet = 1;
constexpr int kTabElection = 2;

template <class T>
Ref<T> Top() {
  return RefCast<T>(resources::SceneMgr::Instance()->TopScene());
}

std::string Text(core::IVTRefData& table, int id) {
  const std::string* text = ui::VTRefDataExtension::GetText(table, id);
  return text ? *text : std::string();
}

// The HUD's country function, the entrance and its join, and the hub on its overview.
Ref<CountryParentView> JoinTheRecommendedCountry(HubRoad& road) {
  testing::Journey& journey = road.journey;
  EXPECT_TRUE(road.TapHudFunction(kCountryFunction));
  EXPECT_TRUE(journey.WaitUntilScreen(CountryEntranceView::kSceneId, 20.0));
  Ref<CountryEntranceView> entrance;
  EXPECT_TRUE(journey.WaitUntil([&] {
    entrance = Top<CountryEntranceView>();
    return entrance && entrance->SelectionClanId() == 2;
  }));
  if (!entrance) return nullptr;
  journey.Settle(1.0);
  journey.TapObject(
      entrance->RefData()->GetEngineElementSceneObject(CountryEntranceView::ConfirmButton));
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kClanRequest, R"({"ReqType": 1, "Clan_id": 2})"); }));
  EXPECT_TRUE(journey.WaitUntilScreen(CountryParentView::kSceneId, 20.0));
  return Top<CountryParentView>();
}

Ref<engine::SceneObject> Tab(const Ref<CountryParentView>& hub, int index) {
  const auto& tabs = hub->NavigationItems();
  if (index >= static_cast<int>(tabs.size()) || !tabs[index]) return nullptr;
  return Ref<engine::SceneObject>(&tabs[index]->Object());
}

template <class T>
Ref<T> Shown(const Ref<CountryParentView>& hub) {
  Ref<engine::SceneObject> page = hub ? hub->currentShowItem() : nullptr;
  return page ? page->GetComponent<T>() : nullptr;
}

TEST(CountryJourney, ANewLordJoinsTheRecommendedCountry) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  Ref<CountryParentView> hub = JoinTheRecommendedCountry(road);
  ASSERT_TRUE(hub);
  Ref<CountryViewer> overview;
  ASSERT_TRUE(journey.WaitUntil([&] {
    overview = Shown<CountryViewer>(hub);
    return overview && overview->currentShowClan == 2;
  }));
  EXPECT_EQ(Text(*overview->RefData(), CountryViewer::ReignTitleLabel), "Zhangwu");
}

TEST(CountryJourney, TheHeadAppointsACandidateAndAVoteMovesTheShares) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  Ref<CountryParentView> hub = JoinTheRecommendedCountry(road);
  ASSERT_TRUE(hub);
  ASSERT_TRUE(journey.WaitUntil([&] { return static_cast<bool>(Tab(hub, kTabCabinet)); }));
  journey.Settle(1.0);
  journey.TapObject(Tab(hub, kTabCabinet));
  Ref<CountryCabinetPanel> cabinet;
  ASSERT_TRUE(journey.WaitUntil([&] {
    cabinet = Shown<CountryCabinetPanel>(hub);
    return cabinet && cabinet->ItemOf(3) && cabinet->permission == 1;
  }));
  journey.Settle(1.0);
  Ref<CountryCabinetItem> seat = cabinet->ItemOf(3);
  journey.TapObject(seat->RefData()->GetEngineElementSceneObject(CountryCabinetItem::VacantButton));
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kCabinetRequest, R"({"ReqType": 4, "Index": 3})"); }));
  ASSERT_TRUE(journey.WaitUntilScreen(ClanPlayerListView::kSceneId, 20.0));
  Ref<ClanPlayerListView> list;
  Ref<PlayerItem> first;
  ASSERT_TRUE(journey.WaitUntil([&] {
    list = Top<ClanPlayerListView>();
    first = list ? list->RefData()->GetEngineElement<PlayerItem>(ClanPlayerListView::FirstRow)
                 : nullptr;
    return first && first->Response() && first->Object().ActiveInHierarchy();
  }));
  EXPECT_EQ(Text(*first->RefData(), PlayerItem::NameLabel), "Zhang Fei");
  Ref<PlayerItem> second =
      list->RefData()->GetEngineElement<PlayerItem>(ClanPlayerListView::FirstRow + 1);
  ASSERT_TRUE(second);
  EXPECT_EQ(Text(*second->RefData(), PlayerItem::NameLabel), "Ma Chao");
  journey.Settle(1.0);
  journey.TapObject(Ref<engine::SceneObject>(&second->Object()));
  EXPECT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kCabinetRequest, R"({"ReqType": 2, "User_id": 2008, "Index": 3})");
  }));
  ASSERT_TRUE(journey.WaitUntil([&] {
    return cabinet && cabinet->ItemOf(3) &&
           Text(*cabinet->ItemOf(3)->RefData(), CountryCabinetItem::HolderLabel) == "Ma Chao";
  }));

  // The election: a vote for the player's own candidacy moves the shares.
  journey.Settle(1.0);
  journey.TapObject(Tab(hub, kTabElection));
  Ref<CountryElectionViewer> election;
  ASSERT_TRUE(journey.WaitUntil([&] {
    election = Shown<CountryElectionViewer>(hub);
    return election && election->playerList.size() == 4 && election->playerList[1] &&
           election->playerList[1]->Response();
  }));
  journey.Settle(1.0);
  Ref<CountryElectionPlayer> liu = election->playerList[1];
  journey.TapObject(liu->RefData()->GetEngineElementSceneObject(CountryElectionPlayer::VoteButton));
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kClanRequest, R"({"ReqType": 9, "Clan_id": 1001})"); }));
  ASSERT_TRUE(journey.WaitUntil([&] {
    return liu->IsVote() && core::VTRefDataBaseExtension::GetVisiable(
                                *liu->RefData(), CountryElectionPlayer::ShareLabel, true);
  }));
  EXPECT_EQ(Text(*liu->RefData(), CountryElectionPlayer::ShareLabel), "32% of the votes");
  EXPECT_EQ(Text(*election->playerList[0]->RefData(), CountryElectionPlayer::ShareLabel),
            "38% of the votes");
}

}  // namespace
}  // namespace vt::clan
