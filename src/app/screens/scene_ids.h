#pragma once

#include <cstdint>

namespace vt::app {

// The scene ids that a feature opens although it may not include the screen that owns the id: an
// earlier feature, or a folder below the features, opening a later feature's screen. The owner's
// header takes its `kSceneId` from here, so that each id is written once; every other id stands
// in its screen's own header (docs/architecture.md, "Scene and event ids").
namespace SceneIds {

// Army.
inline constexpr int32_t kMountTraining = 1600021502;  // The mount training screen
inline constexpr int32_t kMountSwap = 1600021504;      // The mount swap screen
inline constexpr int32_t kFormationEditor = 68005;     // The formation editor

// Bag.
inline constexpr int32_t kRechargeFrame = 60223;  // The recharge screen
inline constexpr int32_t kMarket = 60227;         // The market
inline constexpr int32_t kSmithy = 1600021202;    // The smithy

// Mail.
inline constexpr int32_t kCustomerService = 60042;  // The customer service screen
inline constexpr int32_t kWriteMail = 6801902;      // Writing a mail
inline constexpr int32_t kMailContacts = 6801903;   // The contacts a mail or a chat is sent to

// Welfare.
inline constexpr int32_t kExitGameTip = 60252;  // The tip before leaving the game
inline constexpr int32_t kDailyQuests = 60401;  // The daily quests

// Clan.
inline constexpr int32_t kCountryEntrance =
    60801;  // The country's entrance, where a lord without a clan joins one
inline constexpr int32_t kClanForcesClosed =
    68079;                                     // The clan's forces once the clan fight is over
inline constexpr int32_t kClanForces = 68129;  // The clan's forces during the clan fight
inline constexpr int32_t kClanKings = 68081;   // The clan fight's kings
inline constexpr int32_t kStrongholdOfficers = 68084;   // The officers of a stronghold
inline constexpr int32_t kClanPlayerList = 68085;       // The clan's players
inline constexpr int32_t kPointLeaderInfo = 68086;      // A point's leader
inline constexpr int32_t kClanLeaderInfo = 68088;       // A clan's leader
inline constexpr int32_t kFirstClanLeaderInfo = 68089;  // The first clan's leader
inline constexpr int32_t kCountryNotice = 68087;        // The country's notice
inline constexpr int32_t kTeamDungeonHall = 68090;      // The clan's team dungeon hall
inline constexpr int32_t kClanNpcLevel = 68131;         // The levels of the clan's neutral points
inline constexpr int32_t kClanCityConstruct = 68135;    // The buildings of a clan city
inline constexpr int32_t kDonateForces = 6807001;       // Donating forces to the clan
inline constexpr int32_t kClanFightEventList = 68127;   // The clan fight's timed events
inline constexpr int32_t kClanMajorEvents = 68128;      // The clan fight's major events

// Family.
inline constexpr int32_t kChildFightResult = 60915;  // A child's fight result
inline constexpr int32_t kChildDetailInfo = 60917;   // A child's details

// Generals.
inline constexpr int32_t kGeneralFinder = 68001;     // Where a general is found
inline constexpr int32_t kGeneralNotOwned = 160003;  // A general the lord does not own

// PvE.
inline constexpr int32_t kSweepCount = 68014;        // The sweep's count dialog
inline constexpr int32_t kSweepResults = 68015;      // The sweep's results
inline constexpr int32_t kCampaignSweepTip = 68025;  // The cooperative campaign's sweep tip
inline constexpr int32_t kIdleAward = 69093;         // The idle hunting's awards

// Dungeon city.
inline constexpr int32_t kMultipleCity = 68010;  // A region of several dungeon cities
inline constexpr int32_t kDungeonCity = 68040;   // A single dungeon city

// World map.
inline constexpr int32_t kWorldMap = 68020;             // The world map
inline constexpr int32_t kGarrisonFormation = 6802705;  // The garrison's formation

// Player.
inline constexpr int32_t kPlayerCompare = 69082;  // Two players compared

// Allies.
inline constexpr int32_t kFindPlayer = 68061;         // Finding a player
inline constexpr int32_t kActivityHub = 69011;        // The activity hub
inline constexpr int32_t kBlackList = 6801905;        // The black list
inline constexpr int32_t kBarbarianInvade = 6807002;  // The barbarian invasion's story

// Screens that the servers' tables may name and no folder of the client builds: opening one
// finds no row and does nothing.
inline constexpr int32_t kAssistant = 50025;  // The assistant the HUD and the clan fight's map open

}  // namespace SceneIds

}  // namespace vt::app
