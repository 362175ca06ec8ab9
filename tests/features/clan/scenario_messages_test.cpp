// Every message that the clan and clan-fight scenarios of the scripted server send can be written
// on the wire: a record that misses a required field would reach no screen, and the screen would
// stay empty with nothing but the server's log to say why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "peer/scenario.h"
#include "peer/scripted_peer.h"

namespace vt::clan {
namespace {

// The scenarios of the clan and clan-fight screens, each beside the template of its screen.
const std::vector<std::string> kScenarios = {
    "camp_viewer",
    "clan_city_construct_view",
    "clan_fight_alliance_view",
    "clan_fight_battle_array",
    "clan_fight_battle_view",
    "clan_fight_clan_new_view",
    "clan_fight_clan_troop_list_view",
    "clan_fight_clan_view",
    "clan_fight_event_list_view",
    "clan_fight_ff_award_view",
    "clan_fight_kings_view",
    "clan_fight_leader_view",
    "clan_fight_map_view",
    "clan_fight_rank_list_view",
    "clan_fight_troop_list_view",
    "clan_major_events_view",
    "clan_npc_level_view",
    "clan_player_list_view",
    "clan_prefect_view",
    "clan_sponsor_view",
    "clan_stronghold_officer_view",
    "country_cabinet_detail_panel",
    "country_cabinet_panel",
    "country_contribute_view",
    "country_election_viewer",
    "country_entrance_view",
    "country_parent_view",
    "donate_forces_view",
    "duplicate_award_view",
    "duplicate_main_view",
    "duplicate_room_view",
    "duplicate_team_view",
    "fief_list_panel",
    "fief_view",
    "military_viewer",
    "position_panel",
    "satrap_info_view",
    "satrap_viewer",
    "stronghold_officer_panel",
};

void EncodeAll(const peer::ScriptedPeer& peer, const std::vector<peer::Rule>& rules,
               const std::string& file) {
  for (size_t i = 0; i < rules.size(); ++i) {
    const peer::Rule& rule = rules[i];
    for (const peer::ScriptMessage& message : rule.send) {
      SCOPED_TRACE(file + ": rule " + std::to_string(i) + " for request " +
                   std::to_string(rule.request) + ", response " + std::to_string(message.response));
      EXPECT_NO_THROW(peer.Encode(message));
    }
    EncodeAll(peer, rule.then, file);
  }
}

TEST(ClanScenarioMessages, EveryScriptedMessageCanBeWritten) {
  for (const std::string& name : kScenarios) {
    const std::string file = std::string(VT_CONTENT_DIR) + "/peer/" + name + ".json";
    peer::Scenario scenario;
    ASSERT_NO_THROW(scenario = peer::Scenario::Load(file)) << file;
    peer::ScriptedPeer peer(scenario);
    EncodeAll(peer, peer.GetScenario().rules, name);
  }
}

}  // namespace
}  // namespace vt::clan
