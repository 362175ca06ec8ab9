// Server list, role choice and account sign-in messages.

namespace * com.dromel.messages
namespace py vtq.session.login

/** Asks for the server list, enters a server, picks a role or deletes the account. */
struct ServerRequest {
  /** Operation asked for; values in ServerRequestReqType. */
  1: required i8 reqType
  /** Server id, from ServerResponse.server_id (reqType 1) or the current server (reqType 4). */
  2: optional i32 server_id
  /** Role id from ServerRole.user_id (reqType 4); 0 otherwise. */
  3: optional i32 user_id
  /** Never set by the client. */
  4: optional string nickName
}

/** Values of ServerRequest.reqType. */
enum ServerRequestReqType {
  ServerList = 0
  EnterServer = 1
  ChooseRole = 4
  DeleteAccount = 6
}

/** The servers the account can choose from, or the roles it holds on one server. */
struct ServerListResponse {
  /** Servers on which the account has signed in before (the history tab). */
  1: optional list<ServerResponse> hasLoginServerResponseList
  /** The server list: its entries with isHasRole form the tab of recent servers. */
  2: optional list<ServerResponse> newServerResponseList
  /** Kind of answer; values in ServerListResponseRespType. */
  3: optional i8 respType
  /** The account's roles to choose from (respType 1). */
  4: optional list<ServerRole> roleList
}

/** Values of ServerListResponse.respType. */
enum ServerListResponseRespType {
  ServerList = 0
  RoleList = 1
}

/** One game server as the server list shows it; also pushed alone as the proposed server. */
struct ServerResponse {
  /** Server id, sent back in ServerRequest. */
  1: required i32 server_id
  /** Display name; lists are merged by it. */
  2: required string server_name
  /** Server state, an index into the state names of the constant dictionary (string list 22401). */
  3: required i8 state
  /** Not read by the client (the game server's address comes in LoginResponse). */
  4: required string remote_host
  /** Not read by the client. */
  5: required i32 remote_port
  /** The account has a role on this server. */
  6: required bool isHasRole
  /** New or recommended server: marked in its list entry and listed on the tab of recommended servers. */
  7: optional bool isNewServer
}

/** One role the account holds on a server. */
struct ServerRole {
  /** Role id, sent back as ServerRequest.user_id. */
  1: required i32 user_id
  /** Role name. */
  2: optional string userName
  /** Role level, shown through the format text of constant 22508. */
  3: optional i32 level
  /** Portrait id (half-body portrait). */
  4: optional i32 icon
  /** Not read by the client. */
  5: optional i32 image_id
  /** Not read by the client. */
  6: optional i8 chartlet_index
  /** Not read by the client. */
  7: optional list<i32> buffer_ids
  /** Not read by the client. */
  8: optional i32 mounts_image
  /** Not read by the client. */
  9: optional i32 signals
}

/** Signs in, registers, changes the password or works with an inheritance code. */
struct LoginRequest {
  /** Operation asked for; values in LoginRequestReqType. */
  1: required i8 reqType
  /** As in the. */
  2: optional string userName
  /** As in the. */
  3: optional string password
  /** As in the. */
  4: optional string newPassword
  /** The publisher number from the platform start-up data. */
  5: optional string publisher
  /** The client type number from the platform start-up data, in decimal (11 when there is none). */
  6: optional string client_type
  /** The application version text. */
  7: optional string client_version
  /** Never set by the client. */
  8: optional string email
  /** 1 for every sign-in from the login screens. */
  9: optional i32 loginType
  /** Full version text by the format "V{0}_S{1}_C{2}_R{3}". */
  10: optional string version
  /** Package name from the platform start-up data. */
  11: optional string packageName
  /** The platform start-up data's field of the same name. */
  12: optional string hash
  /** The platform start-up data's field of the same name. */
  13: optional string encryption
  /** The platform start-up data's field of the same name. */
  14: optional string assets
  /** Never set by the client. */
  15: optional string language
  /** ReqType 8 and 9. */
  16: optional string inheritanceCode
  /** ReqType 7 and 9. */
  17: optional string inheritancePassword
}

/** Values of LoginRequest.reqType. */
enum LoginRequestReqType {
  SignIn = 0
  Register = 1
  ChangePassword = 2
  QuickStart = 3
  CreateInheritanceCode = 7
  SignInWithInheritanceCode = 8
  TakeOverWithInheritanceCode = 9
}

/** The account data to keep for later sign-ins. */
struct AccountResponse {
  /** Account name; stored as the account for later sign-ins when not empty. */
  1: required string userName
  /** The account's password; stored with it when not empty. */
  2: required string password
  /** Not read by the client. */
  3: optional i32 respType
  /** Not read by the client. */
  4: optional string email
  /** Not read by the client. */
  5: optional i8 state
  /** Not used by the client. */
  6: optional bool valid
  /** The account's inheritance code; stored when its flag is set. */
  7: optional string inheritanceCode
  /** True in the answer to reqType 7. */
  8: optional bool is_create_inheritanceCode
  /** Stored when its flag is set. */
  9: optional i8 inheritanceCodeState
}

/** The session id, and the game server to connect to once a server is entered. */
struct LoginResponse {
  /** 0 in the answer to a sign-in. */
  1: required i32 serverId
  /** Session id; the client stores it on every LoginResponse and puts it into the header of each later request packet. */
  2: required i32 sessionId
  /** Host of the game server (serverId not 0). */
  3: optional string remote_host
  /** Port of the game server. */
  4: optional i32 remote_port
  /** Display name of the game server, stored with the current server. */
  5: optional string server_name
}
