// Entering a game server and the player record it returns.

namespace * com.dromel.messages
namespace py vtq.session.enter_game

include "session/player_attribute.thrift"

/** Enters the game on the connected game server. */
struct EnterGameRequest {
  /** The client type number from the platform start-up data (11 when there is none;). */
  1: required i8 clientType
  /** Always 2. */
  2: required i16 generalVersion
  /** The application version text, the same as LoginRequest.client_version. */
  3: optional string client_version
}

/** The answer to entering the game: the player record and the guide progress. */
struct VTQ_EnterGameResponse {
  /** The player record. */
  1: required VTQ_PlayerResponse player
  /** Not read by the client. */
  2: required i32 ui_id
  /** Id of the latest guide step the player has completed. */
  3: required i32 opration_id
}

/** The player's own record at the start of a game session. */
struct VTQ_PlayerResponse {
  /** The player's id; stored as the current player id in the account store. */
  1: required i32 user_id
  /** Not read by the client. */
  2: required i32 nameColor
  /** The player's name; stored in the account store and filed as attribute userName (156). */
  3: required string userName
  /** The player's signature text, filed as attribute signal (503). */
  4: required string signal
  /** VIP level, attribute vipLvl (6). */
  7: required i8 vipLvl
  /** Attribute token (12). */
  8: required i16 token
  /** Attribute maxToken (13). */
  9: required i32 maxTokenNum
  /** Not read by the client. */
  10: required string serverName
  /** Not read by the client. */
  13: required i32 serverId
  /** Not read by the client. */
  11: required i8 sex
  /** The account id; stored as the current account id in the account store. */
  12: required i32 account_id
  /** Player level, attribute playerLevel (3). */
  15: required i32 playerLevel
  /** Attribute clan (31). */
  16: required i8 clan
  /** Experience, attribute exp (4). */
  22: required i32 exp
  /** Experience the next level needs, attribute upgrade_exp (5). */
  23: required i32 expNextLevel
  /** Portrait id; stored in the account store and filed as attribute icon (154). */
  24: required i32 icon
  /** Not read by the client. */
  25: required i32 map_id
  /** Further player attributes, each filed as it comes. */
  36: optional list<player_attribute.UpdatePlayerAttributeResponse> attributeList
}
