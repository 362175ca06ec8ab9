// Senders of the session, system and social requests.
#include "base/format.h"
#include "net/net_mgr.h"
#include "net/request_factory.h"
#include "net/request_sender.h"
#include "net/session_environment.h"
#include "protocol/session/data_collection.h"
#include "protocol/session/enter_game.h"
#include "protocol/session/login.h"

#include "protocol/session/channel_hall.h"
#include "protocol/session/channel_privilege.h"
#include "protocol/session/chat.h"
#include "protocol/session/confirmation.h"
#include "protocol/session/download_and_link.h"
#include "protocol/session/friend.h"
#include "protocol/session/function_notice.h"
#include "protocol/session/gift_table.h"
#include "protocol/session/growth_advice.h"
#include "protocol/session/mail.h"
#include "protocol/session/open_platform.h"
#include "protocol/session/player_detail.h"
#include "protocol/session/prestige.h"
#include "protocol/session/push_and_cooldown.h"
#include "protocol/session/race_ranking.h"
#include "protocol/session/ranking.h"
#include "protocol/session/sign_out.h"

namespace vt::net {

using messages::RequestId;

void RequestFactory::sendExitGameRequest(::vt::List<int32_t> awardList) {
  using M = messages::ExitGameRequest;
  // No ReqType is set for this request: the id alone names the operation, and awardList is its
  // only field, set even when empty.
  SendNew<M>(RequestId::ExitGame, Field(&M::SetAwardList, std::move(awardList)));
}

void RequestFactory::sendConfirmmationRequest(int8_t reqType, bool ischecked, int32_t targetID) {
  using M = messages::ConfirmmationRequest;
  // ischecked is a bool between two integers, so a nonzero number passed in its place turns into
  // true without an error.
  SendNew<M>(RequestId::Confirmmation, Field(&M::SetReqType, reqType),
             Field(&M::SetIschecked, ischecked), Field(&M::SetTargetID, targetID));
}

void RequestFactory::SendCDTimeRequest(int8_t reqType, int32_t id) {
  using M = messages::CDTimeRequest;
  SendNew<M>(RequestId::CDTime, Field(&M::SetReqType, reqType), Field(&M::SetId, id));
}

// opration_id, id and general_id are neighbouring int32_t values, so their order at the call
// decides which field each one lands in.
void RequestFactory::SendOprationRequest(int8_t reqType, int32_t opration_id, int32_t id,
                                         int32_t general_id, bool isSuccess) {
  using M = messages::OprationRequest;
  SendNew<M>(RequestId::Opration, Field(&M::SetReqType, reqType),
             Field(&M::SetOpration_id, opration_id), Field(&M::SetId, id),
             Field(&M::SetGeneral_id, general_id), Field(&M::SetIsSuccess, isSuccess));
}

// userName, content and title are of one type but not adjacent: list_type stands between content
// and title. Exchanging any two of the strings still compiles.
void RequestFactory::SendShortMsgRequest(int8_t reqType, int64_t msgID, int8_t msgType,
                                         bool ok_or_cancel, ::vt::protocol::String userName,
                                         ::vt::protocol::String content, int8_t list_type,
                                         ::vt::protocol::String title, int32_t user_id) {
  using M = messages::ShortMsgRequest;
  // msgID stays int64_t all the way to its setter, while user_id is int32_t. The three strings are
  // moved, so the parameters are spent after this statement.
  SendNew<M>(RequestId::ShortMsg, Field(&M::SetReqType, reqType), Field(&M::SetMsgID, msgID),
             Field(&M::SetMsgType, msgType), Field(&M::SetOk_or_cancel, ok_or_cancel),
             Field(&M::SetUserName, std::move(userName)), Field(&M::SetContent, std::move(content)),
             Field(&M::SetList_type, list_type), Field(&M::SetTitle, std::move(title)),
             Field(&M::SetUser_id, user_id));
}

void RequestFactory::SendServiceProblemRequest(int8_t reqType, int8_t proplemType,
                                               ::vt::protocol::String problem_desc) {
  using M = messages::ServiceProblemRequest;
  // problem_desc is handed over as it came, without trimming or a length limit at this point.
  SendNew<M>(RequestId::ServiceProblem, Field(&M::SetReqType, reqType),
             Field(&M::SetProplemType, proplemType),
             Field(&M::SetProblem_desc, std::move(problem_desc)));
}

void RequestFactory::sendChatRequest(int8_t chatType, ::vt::protocol::String nickName,
                                     ::vt::protocol::String content, int32_t msg_id) {
  using M = messages::ChatRequest;
  // The leading field is chatType; no ReqType is set on a chat message, in contrast to most
  // senders around it.
  SendNew<M>(RequestId::Chat, Field(&M::SetChatType, chatType),
             Field(&M::SetNickName, std::move(nickName)), Field(&M::SetContent, std::move(content)),
             Field(&M::SetMsg_id, msg_id));
}

void RequestFactory::SendQueryPlayerDetailRequest(int8_t reqType, int32_t user_id,
                                                  int32_t generalId, int8_t embattle_type,
                                                  int64_t user_id_long, int8_t generalType) {
  using M = messages::QueryPlayerDetailRequest;
  // user_id and user_id_long are set independently and neither is computed from the other. An id
  // such as 5000000000 exceeds the int32_t range and fits only user_id_long.
  SendNew<M>(RequestId::QueryPlayerDetail, Field(&M::SetReqType, reqType),
             Field(&M::SetUser_id, user_id), Field(&M::SetGeneralId, generalId),
             Field(&M::SetEmbattle_type, embattle_type), Field(&M::SetUser_id_long, user_id_long),
             Field(&M::SetGeneralType, generalType));
}

// Both a single user_id and a user_id_list are parameters. The method does not choose between them
// by reqType but sets both, so an unused list goes in empty.
void RequestFactory::SendFriendsRequest(int8_t reqType, int32_t user_id,
                                        ::vt::protocol::String userName,
                                        ::vt::protocol::String chatMsg, int8_t friendType,
                                        ::vt::List<int32_t> user_id_list) {
  using M = messages::FriendsRequest;
  SendNew<M>(RequestId::Friends, Field(&M::SetReqType, reqType), Field(&M::SetUser_id, user_id),
             Field(&M::SetUserName, std::move(userName)), Field(&M::SetChatMsg, std::move(chatMsg)),
             Field(&M::SetFriendType, friendType),
             Field(&M::SetUser_id_list, std::move(user_id_list)));
}

void RequestFactory::SendTopRequest(int8_t reqType, int8_t worship_type) {
  using M = messages::TopRequest;
  SendNew<M>(RequestId::Top, Field(&M::SetReqType, reqType),
             Field(&M::SetWorship_type, worship_type));
}

void RequestFactory::sendActivationCodesRequest(int8_t reqType,
                                                ::vt::protocol::String activationCodes) {
  using M = messages::ActivationCodesRequest;
  // The codes travel as one string; nothing is split or normalised before it is set.
  SendNew<M>(RequestId::ActivationCodes, Field(&M::SetReqType, reqType),
             Field(&M::SetActivationCodes, std::move(activationCodes)));
}

void RequestFactory::SendTimingStrengthRequest(int8_t reqType, int32_t id) {
  using M = messages::TimingStrengthRequest;
  SendNew<M>(RequestId::TimingStrength, Field(&M::SetReqType, reqType), Field(&M::SetId, id));
}

void RequestFactory::SendDownloadRequest(int8_t reqType) {
  using M = messages::DownloadRequest;
  SendNew<M>(RequestId::Download, Field(&M::SetReqType, reqType));
}

void RequestFactory::SendPushRequest(int8_t reqType, ::vt::protocol::String cid, int32_t push_id,
                                     int8_t state) {
  using M = messages::PushRequest;
  // cid is moved into the message, while push_id and state are plain copies.
  SendNew<M>(RequestId::Push, Field(&M::SetReqType, reqType), Field(&M::SetCid, std::move(cid)),
             Field(&M::SetPush_id, push_id), Field(&M::SetState, state));
}

void RequestFactory::SendFunctionStrongRequest(int8_t reqType) {
  using M = messages::FunctionStrongRequest;
  SendNew<M>(RequestId::FunctionStrong, Field(&M::SetReqType, reqType));
}

void RequestFactory::SendVTQ_PlayerUpdateRequest(int8_t reqType, ::vt::protocol::String userName,
                                                 int32_t icon) {
  using M = messages::VTQ_PlayerUpdateRequest;
  // Both userName and icon are set on every call, so a caller that means to change only one still
  // has to decide what to pass for the other.
  SendNew<M>(RequestId::PlayerUpdate, Field(&M::SetReqType, reqType),
             Field(&M::SetUserName, std::move(userName)), Field(&M::SetIcon, icon));
}

void RequestFactory::SendVTQ_playerUpdateNotifyRequest(int8_t reqType) {
  using M = messages::VTQ_playerUpdateNotifyRequest;
  SendNew<M>(RequestId::PlayerUpdateNotify, Field(&M::SetReqType, reqType));
}

void RequestFactory::SendVTQ_PlayerPrestigeRequest(int8_t reqType, bool isFull) {
  using M = messages::VTQ_PlayerPrestigeRequest;
  SendNew<M>(RequestId::PlayerPrestige, Field(&M::SetReqType, reqType),
             Field(&M::SetIsFull, isFull));
}

void RequestFactory::SendVTQ_RaceRankingRequest(int8_t reqType, int8_t race_type) {
  using M = messages::VTQ_RaceRankingRequest;
  SendNew<M>(RequestId::RaceRanking, Field(&M::SetReqType, reqType),
             Field(&M::SetRace_type, race_type));
}

// reqType is int32_t here, not int8_t as in the other senders of this source, so it is not
// narrowed to 8 bits at the call.
void RequestFactory::SendOprationNotifyRequest(int32_t reqType, int32_t id, int8_t type) {
  using M = messages::OprationNotifyRequest;
  SendNew<M>(RequestId::OprationNotify, Field(&M::SetReqType, reqType), Field(&M::SetId, id),
             Field(&M::SetType, type));
}

void RequestFactory::SendVTQ_MonthReviewRequset(int8_t reqType) {
  using M = messages::VTQ_MonthReviewRequset;
  SendNew<M>(RequestId::MonthReview, Field(&M::SetReqType, reqType));
}

void RequestFactory::SendVTQ_OpenPlatformRequest(int8_t reqType, int32_t platformId) {
  using M = messages::VTQ_OpenPlatformRequest;
  SendNew<M>(RequestId::OpenPlatform, Field(&M::SetReqType, reqType),
             Field(&M::SetPlatformId, platformId));
}

// name and idCard are adjacent strings of one type, so the compiler does not notice if a call
// exchanges them.
void RequestFactory::SendVTQ_PlayerRealRequest(int8_t reqType, int32_t award_id,
                                               ::vt::protocol::String name,
                                               ::vt::protocol::String idCard) {
  using M = messages::VTQ_PlayerRealRequest;
  SendNew<M>(RequestId::PlayerReal, Field(&M::SetReqType, reqType),
             Field(&M::SetAward_id, award_id), Field(&M::SetName, std::move(name)),
             Field(&M::SetIdCard, std::move(idCard)));
}

void RequestFactory::SendVTQ_PlayerGrandelRequest(int8_t reqType, int32_t grandelType, int32_t id) {
  using M = messages::VTQ_PlayerGrandelRequest;
  SendNew<M>(RequestId::PlayerGrandel, Field(&M::SetReqType, reqType),
             Field(&M::SetGrandelType, grandelType), Field(&M::SetId, id));
}

void RequestFactory::SendVTQ_LumoHallRequest(int8_t reqType, int32_t hallID, int32_t buttonID) {
  using M = messages::VTQ_LumoHallRequest;
  SendNew<M>(RequestId::LumoHall, Field(&M::SetReqType, reqType), Field(&M::SetHallID, hallID),
             Field(&M::SetButtonID, buttonID));
}

void RequestFactory::SendVTQ_PlayerTovikLumoraRequest(int8_t reqType) {
  using M = messages::VTQ_PlayerTovikLumoraRequest;
  SendNew<M>(RequestId::PlayerTovikLumora, Field(&M::SetReqType, reqType));
}

void RequestFactory::SendVTQ_2DimensionTableRequest(int8_t reqType, int32_t outer_id,
                                                    int32_t inside_id, int32_t gift_id,
                                                    int32_t type_id) {
  using M = messages::VTQ_2DimensionTableRequest;
  // The enumerator is spelled TwoDimensionTable because a C++ identifier cannot begin with a
  // digit; the message class keeps the 2 after its prefix.
  SendNew<M>(RequestId::TwoDimensionTable, Field(&M::SetReqType, reqType),
             Field(&M::SetOuter_id, outer_id), Field(&M::SetInside_id, inside_id),
             Field(&M::SetGift_id, gift_id), Field(&M::SetType_id, type_id));
}

// SendNew and the login senders enter here with a RequestId. From here the path is the int16_t
// overload, then SendRequest, then NetMgr.
void RequestFactory::_sendRequest(messages::RequestId requestType,
                                  const Ptr<protocol::TBase>& data) {
  // The cast selects the int16_t overload. Without it the call would match this same function
  // again and recurse without end.
  _sendRequest(static_cast<int16_t>(requestType), data);
}

void RequestFactory::_sendRequest(int16_t requestType, const Ptr<protocol::TBase>& data) {
  // The type number and the message are joined into one wrapper here, so the steps after this
  // handle a single object.
  SendRequest(NetPoolHelper::CreateRequest(requestType, data));
}

void RequestFactory::SendRequest(const RequestWrapperPtr& rw) {
  // All the paths above end here, and the method returns nothing, so a caller learns nothing from
  // it about the outcome of the send.
  NetMgr::Instance()->SendRequest(rw);
}

namespace {

// The account operations of a login request.
enum LoginOperation : int8_t {
  // Values 0 and 1 are covered by the `< 2` test in GetLoginRequest, which writes the client log
  // line. Renumbering them changes what is logged.
  SignInOperation = 0,
  RegisterOperation = 1,
  // The one operation for which GetLoginRequest keeps the current session id.
  ChangePasswordOperation = 2,
  // GetLoginRequest adds the inheritance code from the client identity for this operation only.
  InheritanceSignInOperation = 8,
};
// The server operation of a player picking a game server.
constexpr int8_t kChooseServer = 1;
// Set as the GeneralVersion field of each enter game request; it is separate from the client
// version, which comes from the identity.
constexpr int16_t kGeneralVersion = 2;
enum ClientLogOp { LoginLog = 79, ServerChosenLog = 90 };
// The third value is the open id of a platform sign-in ("0" for an account login); the password
// never goes into the line.
constexpr std::string_view kLoginLogLine = "ReqType=[{0}] UserName=[{1}] OpenId=[{2}]";

// Shared by both login builders so that they describe the client alike. publisher and clientType
// are numbers in the identity but text in this message: a clientType of 3 is set as "3".
void FillClientFields(messages::LoginRequest& message, const ClientIdentity& identity) {
  message.SetPublisher(std::to_string(identity.publisher));
  message.SetClient_type(std::to_string(identity.clientType));
  message.SetClient_version(identity.clientVersion);
}

// The package values are copied from the identity unchanged; the const reference leaves it usable
// by the caller afterwards.
void FillPackageFields(messages::LoginRequest& message, const ClientIdentity& identity) {
  message.SetVersion(identity.versionText);
  message.SetPackageName(identity.packageName);
  message.SetHash(identity.packageHash);
  message.SetEncryption(identity.packageEncryption);
  message.SetAssets(identity.packageAssets);
}

}  // namespace

// Builds one login message for all operations: it resets the session id where needed, fills in the
// caller's names and passwords, adds the client identity, and then either logs the attempt or adds
// the inheritance code, depending on requestType.
void RequestFactory::GetLoginRequest(int8_t requestType, protocol::String userName,
                                     protocol::String password, protocol::String newpassword,
                                     int32_t loginReqType) {
  ISessionEnvironment& session = SessionEnvironment::Get();
  // Every login but a password change starts a new session.
  if (requestType != ChangePasswordOperation) NetMgr::Instance()->SetSessionId(0);
  // The identity is read once, so the client, package and inheritance fields of this message all
  // come from the same snapshot.
  const ClientIdentity identity = session.Identity();
  // Zero stands for "not given" and is replaced by the identity's value, while a 3 from the caller
  // is kept. A 0 reaches the message only if the identity itself holds 0.
  if (loginReqType == 0) loginReqType = identity.loginReqType;
  auto message = MakePtr<messages::LoginRequest>();
  message->SetReqType(requestType);
  message->SetUserName(std::move(userName));
  message->SetPassword(std::move(password));
  message->SetNewPassword(std::move(newpassword));
  FillClientFields(*message, identity);
  message->SetLoginType(loginReqType);
  FillPackageFields(*message, identity);
  // The unsigned cast keeps negative values out: -1 becomes 255 and fails the test, so only
  // sign-in (0) and registration (1) are logged.
  if (static_cast<uint8_t>(requestType) < 2) {
    // userName was moved into the message above, so the text has to be read back from the message
    // rather than from the parameter.
    session.SendClientLog(LoginLog, Format(kLoginLogLine, requestType, message->UserName().Str(),
                                           message->NewPassword().Str()));
  } else if (requestType == InheritanceSignInOperation) {
    message->SetInheritanceCode(identity.inheritanceCode);
  }
  _sendRequest(RequestId::Login, message);
}

// Builds a login message around a code and password given by the caller. Unlike GetLoginRequest it
// leaves the session id alone, writes no client log line and takes the code from its argument, not
// from the identity.
void RequestFactory::SendLoginRequestInheritanceCode(int8_t requestType,
                                                     protocol::String inheritanceCode,
                                                     protocol::String inheritancePassword) {
  const ClientIdentity identity = SessionEnvironment::Get().Identity();
  auto message = MakePtr<messages::LoginRequest>();
  message->SetReqType(requestType);
  // The user name is the stored one from the identity, as this method has no parameter for it;
  // Password and NewPassword are not set.
  message->SetUserName(identity.storedUserName);
  FillClientFields(*message, identity);
  message->SetLoginType(identity.loginReqType);
  FillPackageFields(*message, identity);
  message->SetInheritanceCode(std::move(inheritanceCode));
  message->SetInheritancePassword(std::move(inheritancePassword));
  _sendRequest(RequestId::Login, message);
}

void RequestFactory::SendServerRequest(int8_t type, int32_t serverId, int32_t userId) {
  // Only type 1 has local effects; with any other type the method just sends the message.
  if (type == kChooseServer) {
    ISessionEnvironment& session = SessionEnvironment::Get();
    // The environment is told of the chosen server before the log line and the request go out, so
    // both follow the switch. This happens whatever later becomes of the request.
    session.OnServerChosen(serverId);
    session.SendClientLog(ServerChosenLog, "");
  }
  using M = messages::ServerRequest;
  // The request is sent for each type, including 1, with serverId and userId as given.
  SendNew<M>(RequestId::Server, Field(&M::SetReqType, type), Field(&M::SetServer_id, serverId),
             Field(&M::SetUser_id, userId));
}

void RequestFactory::SendEnterGameRequest() {
  const ClientIdentity identity = SessionEnvironment::Get().Identity();
  using M = messages::EnterGameRequest;
  // clientType is passed without conversion to text, unlike in FillClientFields. identity is
  // const, so clientVersion is copied into its Field rather than moved.
  SendNew<M>(RequestId::EnterGame, Field(&M::SetGeneralVersion, kGeneralVersion),
             Field(&M::SetClientType, identity.clientType),
             Field(&M::SetClient_version, identity.clientVersion));
}

// The caller builds and fills this message itself, so SendNew is not used; the method adds only
// the fixed id and passes the pointer on.
void RequestFactory::SendDataCollectionRequest(const Ptr<messages::DataCollectionRequest>& req) {
  _sendRequest(RequestId::DataCollection, req);
}

}  // namespace vt::net
