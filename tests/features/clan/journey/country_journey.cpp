// The country's roads in the whole client against the scripted peer: from the HUD's country
// function without a country into the recommended one and its hub; a lord who has just joined
// holds no cabinet seat and asks for one by letter; a vote moves the election's shares.
#include <gtest/gtest.h>

#include <string>

#include "app/screens/scene_ids.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/clan/country/country_cabinet_panel.h"
#include "features/clan/country/country_election_viewer.h"
#include "features/clan/country/country_entrance_view.h"
#include "features/clan/country/country_parent_view.h"
#include "features/clan/country/country_viewer.h"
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

// A lord who has just joined holds no cabinet seat: the cabinet names another its Chancellor,
// a vote for his own candidacy moves the election's shares, and a vacant seat's button asks the
// Chancellor for it by letter, where a head would appoint.
TEST(CountryJourney, ANewLordHoldsNoSeatVotesAndAsksTheChancellorForASeat) {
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
    return cabinet && cabinet->ItemOf(1) && cabinet->ItemOf(3);
  }));
  EXPECT_EQ(Text(*cabinet->ItemOf(1)->RefData(), CountryCabinetItem::HolderLabel), "Zhang Fei");
  EXPECT_EQ(cabinet->permission, CountryCabinetPanel::kNoSeat);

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
    return liu->IsVote() && core::VTRefDataBaseExtension::GetVisible(
                                *liu->RefData(), CountryElectionPlayer::ShareLabel, true);
  }));
  EXPECT_EQ(Text(*liu->RefData(), CountryElectionPlayer::ShareLabel), "32% of the votes");
  EXPECT_EQ(Text(*election->playerList[0]->RefData(), CountryElectionPlayer::ShareLabel),
            "38% of the votes");

  // Back on the cabinet, the vacant seat is asked for by letter to its Chancellor.
  journey.Settle(1.0);
  journey.TapObject(Tab(hub, kTabCabinet));
  ASSERT_TRUE(journey.WaitUntil([&] {
    cabinet = Shown<CountryCabinetPanel>(hub);
    return cabinet && cabinet->ItemOf(3);
  }));
  journey.Settle(1.0);
  Ref<CountryCabinetItem> seat = cabinet->ItemOf(3);
  journey.TapObject(seat->RefData()->GetEngineElementSceneObject(CountryCabinetItem::VacantButton));
  EXPECT_TRUE(journey.WaitUntilScreen(app::SceneIds::kWriteMail, 20.0));
  EXPECT_FALSE(road.GamePeerSaw(kCabinetRequest, R"({"ReqType": 4})"))
      << "a lord without a seat is offered candidates to appoint";
}

}  // namespace
}  // namespace vt::clan
