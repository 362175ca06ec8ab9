// Senders of the session, system and social requests.
#include "net/net_mgr.h"
#include "net/request_factory.h"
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
  auto message = MakePtr<messages::ExitGameRequest>();
  message->SetAwardList(std::move(awardList));
  _sendRequest(RequestId::ExitGame, message);
}

void RequestFactory::sendConfirmmationRequest(int8_t reqType, bool ischecked, int32_t targetID) {
  auto message = MakePtr<messages::ConfirmmationRequest>();
  message->SetReqType(reqType);
  message->SetIschecked(ischecked);
  message->SetTargetID(targetID);
  _sendRequest(RequestId::Confirmmation, message);
}

void RequestFactory::SendCDTimeRequest(int8_t reqType, int32_t id) {
  auto message = MakePtr<messages::CDTimeRequest>();
  message->SetReqType(reqType);
  message->SetId(id);
  _sendRequest(RequestId::CDTime, message);
}

void RequestFactory::SendOprationRequest(int8_t reqType, int32_t opration_id, int32_t id,
                                         int32_t general_id, bool isSuccess) {
  auto message = MakePtr<messages::OprationRequest>();
  message->SetReqType(reqType);
  message->SetOpration_id(opration_id);
  message->SetId(id);
  message->SetGeneral_id(general_id);
  message->SetIsSuccess(isSuccess);
  _sendRequest(RequestId::Opration, message);
}

void RequestFactory::SendShortMsgRequest(int8_t reqType, int64_t msgID, int8_t msgType,
                                         bool ok_or_cancel, ::vt::protocol::String userName,
                                         ::vt::protocol::String content, int8_t list_type,
                                         ::vt::protocol::String title, int32_t user_id) {
  auto message = MakePtr<messages::ShortMsgRequest>();
  message->SetReqType(reqType);
  message->SetMsgID(msgID);
  message->SetMsgType(msgType);
  message->SetOk_or_cancel(ok_or_cancel);
  message->SetUserName(std::move(userName));
  message->SetContent(std::move(content));
  message->SetList_type(list_type);
  message->SetTitle(std::move(title));
  message->SetUser_id(user_id);
  _sendRequest(RequestId::ShortMsg, message);
}

void RequestFactory::SendServiceProblemRequest(int8_t reqType, int8_t proplemType,
                                               ::vt::protocol::String problem_desc) {
  auto message = MakePtr<messages::ServiceProblemRequest>();
  message->SetReqType(reqType);
  message->SetProplemType(proplemType);
  message->SetProblem_desc(std::move(problem_desc));
  _sendRequest(RequestId::ServiceProblem, message);
}

void RequestFactory::sendChatRequest(int8_t chatType, ::vt::protocol::String nickName,
                                     ::vt::protocol::String content, int32_t msg_id) {
  auto message = MakePtr<messages::ChatRequest>();
  message->SetChatType(chatType);
  message->SetNickName(std::move(nickName));
  message->SetContent(std::move(content));
  message->SetMsg_id(msg_id);
  _sendRequest(RequestId::Chat, message);
}

void RequestFactory::SendQueryPlayerDetailRequest(int8_t reqType, int32_t user_id,
                                                  int32_t generalId, int8_t embattle_type,
                                                  int64_t user_id_long, int8_t generalType) {
  auto message = MakePtr<messages::QueryPlayerDetailRequest>();
  message->SetReqType(reqType);
  message->SetUser_id(user_id);
  message->SetGeneralId(generalId);
  message->SetEmbattle_type(embattle_type);
  message->SetUser_id_long(user_id_long);
  message->SetGeneralType(generalType);
  _sendRequest(RequestId::QueryPlayerDetail, message);
}

void RequestFactory::SendFriendsRequest(int8_t reqType, int32_t user_id,
                                        ::vt::protocol::String userName,
                                        ::vt::protocol::String chatMsg, int8_t friendType,
                                        ::vt::List<int32_t> user_id_list) {
  auto message = MakePtr<messages::FriendsRequest>();
  message->SetReqType(reqType);
  message->SetUser_id(user_id);
  message->SetUserName(std::move(userName));
  message->SetChatMsg(std::move(chatMsg));
  message->SetFriendType(friendType);
  message->SetUser_id_list(std::move(user_id_list));
  _sendRequest(RequestId::Friends, message);
}

void RequestFactory::SendTopRequest(int8_t reqType, int8_t worship_type) {
  auto message = MakePtr<messages::TopRequest>();
  message->SetReqType(reqType);
  message->SetWorship_type(worship_type);
  _sendRequest(RequestId::Top, message);
}

void RequestFactory::sendActivationCodesRequest(int8_t reqType,
                                                ::vt::protocol::String activationCodes) {
  auto message = MakePtr<messages::ActivationCodesRequest>();
  message->SetReqType(reqType);
  message->SetActivationCodes(std::move(activationCodes));
  _sendRequest(RequestId::ActivationCodes, message);
}

void RequestFactory::SendTimingStrengthRequest(int8_t reqType, int32_t id) {
  auto message = MakePtr<messages::TimingStrengthRequest>();
  message->SetReqType(reqType);
  message->SetId(id);
  _sendRequest(RequestId::TimingStrength, message);
}

void RequestFactory::SendDownloadRequest(int8_t reqType) {
  auto message = MakePtr<messages::DownloadRequest>();
  message->SetReqType(reqType);
  _sendRequest(RequestId::Download, message);
}

void RequestFactory::SendPushRequest(int8_t reqType, ::vt::protocol::String cid, int32_t push_id,
                                     int8_t state) {
  auto message = MakePtr<messages::PushRequest>();
  message->SetReqType(reqType);
  message->SetCid(std::move(cid));
  message->SetPush_id(push_id);
  message->SetState(state);
  _sendRequest(RequestId::Push, message);
}

void RequestFactory::SendFunctionStrongRequest(int8_t reqType) {
  auto message = MakePtr<messages::FunctionStrongRequest>();
  message->SetReqType(reqType);
  _sendRequest(RequestId::FunctionStrong, message);
}

void RequestFactory::SendVTQ_PlayerUpdateRequest(int8_t reqType, ::vt::protocol::String userName,
                                                 int32_t icon) {
  auto message = MakePtr<messages::VTQ_PlayerUpdateRequest>();
  message->SetReqType(reqType);
  message->SetUserName(std::move(userName));
  message->SetIcon(icon);
  _sendRequest(RequestId::PlayerUpdate, message);
}

void RequestFactory::SendVTQ_playerUpdateNotifyRequest(int8_t reqType) {
  auto message = MakePtr<messages::VTQ_playerUpdateNotifyRequest>();
  message->SetReqType(reqType);
  _sendRequest(RequestId::PlayerUpdateNotify, message);
}

void RequestFactory::SendVTQ_PlayerPrestigeRequest(int8_t reqType, bool isFull) {
  auto message = MakePtr<messages::VTQ_PlayerPrestigeRequest>();
  message->SetReqType(reqType);
  message->SetIsFull(isFull);
  _sendRequest(RequestId::PlayerPrestige, message);
}

void RequestFactory::SendVTQ_RaceRankingRequest(int8_t reqType, int8_t race_type) {
  auto message = MakePtr<messages::VTQ_RaceRankingRequest>();
  message->SetReqType(reqType);
  message->SetRace_type(race_type);
  _sendRequest(RequestId::RaceRanking, message);
}

void RequestFactory::SendOprationNotifyRequest(int32_t reqType, int32_t id, int8_t type) {
  auto message = MakePtr<messages::OprationNotifyRequest>();
  message->SetReqType(reqType);
  message->SetId(id);
  message->SetType(type);
  _sendRequest(RequestId::OprationNotify, message);
}

void RequestFactory::SendVTQ_MonthReviewRequset(int8_t reqType) {
  auto message = MakePtr<messages::VTQ_MonthReviewRequset>();
  message->SetReqType(reqType);
  _sendRequest(RequestId::MonthReview, message);
}

void RequestFactory::SendVTQ_OpenPlatformRequest(int8_t reqType, int32_t platformId) {
  auto message = MakePtr<messages::VTQ_OpenPlatformRequest>();
  message->SetReqType(reqType);
  message->SetPlatformId(platformId);
  _sendRequest(RequestId::OpenPlatform, message);
}

void RequestFactory::SendVTQ_PlayerRealRequest(int8_t reqType, int32_t award_id,
                                               ::vt::protocol::String name,
                                               ::vt::protocol::String idCard) {
  auto message = MakePtr<messages::VTQ_PlayerRealRequest>();
  message->SetReqType(reqType);
  message->SetAward_id(award_id);
  message->SetName(std::move(name));
  message->SetIdCard(std::move(idCard));
  _sendRequest(RequestId::PlayerReal, message);
}

void RequestFactory::SendVTQ_PlayerGrandelRequest(int8_t reqType, int32_t grandelType, int32_t id) {
  auto message = MakePtr<messages::VTQ_PlayerGrandelRequest>();
  message->SetReqType(reqType);
  message->SetGrandelType(grandelType);
  message->SetId(id);
  _sendRequest(RequestId::PlayerGrandel, message);
}

void RequestFactory::SendVTQ_LumoHallRequest(int8_t reqType, int32_t hallID, int32_t buttonID) {
  auto message = MakePtr<messages::VTQ_LumoHallRequest>();
  message->SetReqType(reqType);
  message->SetHallID(hallID);
  message->SetButtonID(buttonID);
  _sendRequest(RequestId::LumoHall, message);
}

void RequestFactory::SendVTQ_PlayerTovikLumoraRequest(int8_t reqType) {
  auto message = MakePtr<messages::VTQ_PlayerTovikLumoraRequest>();
  message->SetReqType(reqType);
  _sendRequest(RequestId::PlayerTovikLumora, message);
}

void RequestFactory::SendVTQ_2DimensionTableRequest(int8_t reqType, int32_t outer_id,
                                                    int32_t inside_id, int32_t gift_id,
                                                    int32_t type_id) {
  auto message = MakePtr<messages::VTQ_2DimensionTableRequest>();
  message->SetReqType(reqType);
  message->SetOuter_id(outer_id);
  message->SetInside_id(inside_id);
  message->SetGift_id(gift_id);
  message->SetType_id(type_id);
  _sendRequest(RequestId::TwoDimensionTable, message);
}

void RequestFactory::_sendRequest(messages::RequestId requestType,
                                  const Ptr<protocol::TBase>& data) {
  _sendRequest(static_cast<int16_t>(requestType), data);
}

void RequestFactory::_sendRequest(int16_t requestType, const Ptr<protocol::TBase>& data) {
  SendRequest(NetPoolHelper::CreateRequest(requestType, data));
}

void RequestFactory::SendRequest(const RequestWrapperPtr& rw) {
  NetMgr::Instance()->SendRequest(rw);
}

namespace {

// The account operations of a login request.
enum LoginOperation : int8_t {
  SignInOperation = 0,
  RegisterOperation = 1,
  ChangePasswordOperation = 2,
  InheritanceSignInOperation = 8,
};
// The server operation of a player picking a game server.
constexpr int8_t kChooseServer = 1;
constexpr int16_t kGeneralVersion = 2;
enum ClientLogOp { LoginLog = 79, ServerChosenLog = 90 };

void FillClientFields(messages::LoginRequest& message, const ClientIdentity& identity) {
  message.SetPublisher(std::to_string(identity.publisher));
  message.SetClient_type(std::to_string(identity.clientType));
  message.SetClient_version(identity.clientVersion);
}

void FillPackageFields(messages::LoginRequest& message, const ClientIdentity& identity) {
  message.SetVersion(identity.versionText);
  message.SetPackageName(identity.packageName);
  message.SetHash(identity.packageHash);
  message.SetEncryption(identity.packageEncryption);
  message.SetAssets(identity.packageAssets);
}

}  // namespace

void RequestFactory::GetLoginRequest(int8_t requestType, protocol::String userName,
                                     protocol::String password, protocol::String newpassword,
                                     int32_t loginReqType) {
  ISessionEnvironment& session = SessionEnvironment::Get();
  // Every login but a password change starts a new session.
  if (requestType != ChangePasswordOperation) NetMgr::Instance()->SetSessionId(0);
  const ClientIdentity identity = session.Identity();
  if (loginReqType == 0) loginReqType = identity.loginReqType;
  auto message = MakePtr<messages::LoginRequest>();
  message->SetReqType(requestType);
  message->SetUserName(userName);
  message->SetPassword(std::move(password));
  message->SetNewPassword(newpassword);
  FillClientFields(*message, identity);
  message->SetLoginType(loginReqType);
  FillPackageFields(*message, identity);
  if (static_cast<uint8_t>(requestType) < 2) {
    // The third value is the open id of a platform sign-in ("0" for an account login); the
    // password never goes into the log.
    session.SendClientLog(LoginLog, "ReqType=[" + std::to_string(requestType) + "] UserName=[" +
                                        userName.Str() + "] OpenId=[" + newpassword.Str() + "]");
  } else if (requestType == InheritanceSignInOperation) {
    message->SetInheritanceCode(identity.inheritanceCode);
  }
  _sendRequest(RequestId::Login, message);
}

void RequestFactory::SendLoginRequestInheritanceCode(int8_t requestType,
                                                     protocol::String inheritanceCode,
                                                     protocol::String inheritancePassword) {
  const ClientIdentity identity = SessionEnvironment::Get().Identity();
  auto message = MakePtr<messages::LoginRequest>();
  message->SetReqType(requestType);
  message->SetUserName(identity.storedUserName);
  FillClientFields(*message, identity);
  message->SetLoginType(identity.loginReqType);
  FillPackageFields(*message, identity);
  message->SetInheritanceCode(std::move(inheritanceCode));
  message->SetInheritancePassword(std::move(inheritancePassword));
  _sendRequest(RequestId::Login, message);
}

void RequestFactory::SendServerRequest(int8_t type, int32_t serverId, int32_t userId) {
  auto message = MakePtr<messages::ServerRequest>();
  message->SetReqType(type);
  message->SetServer_id(serverId);
  message->SetUser_id(userId);
  if (type == kChooseServer) {
    ISessionEnvironment& session = SessionEnvironment::Get();
    session.OnServerChosen(serverId);
    session.SendClientLog(ServerChosenLog, "");
  }
  _sendRequest(RequestId::Server, message);
}

void RequestFactory::SendEnterGameRequest() {
  const ClientIdentity identity = SessionEnvironment::Get().Identity();
  auto message = MakePtr<messages::EnterGameRequest>();
  message->SetGeneralVersion(kGeneralVersion);
  message->SetClientType(identity.clientType);
  message->SetClient_version(identity.clientVersion);
  _sendRequest(RequestId::EnterGame, message);
}

void RequestFactory::SendDataCollectionRequest(const Ptr<messages::DataCollectionRequest>& req) {
  _sendRequest(RequestId::DataCollection, req);
}

}  // namespace vt::net
