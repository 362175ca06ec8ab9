/*
 * Declares the static senders that turn plain arguments into request messages for the servers.
 * Control runs one way: a sender fills a message and passes it to _sendRequest, which wraps it for
 * the network manager, while a ready-made wrapper enters through SendRequest. Nothing is returned
 * on either path, and the class holds no data, so one call leaves no state in it for the next.
 * Because so many neighbouring parameters are plain integers, their order and width are what to
 * check first when calling or changing a sender.
 */
#pragma once

#include <cstdint>

#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "net/net_pool_helper.h"
#include "protocol/message_ids.h"
#include "protocol/runtime/nullable_string.h"
#include "protocol/runtime/t_base.h"

namespace vt::messages {
// Forward declarations are enough, since these classes appear here only inside Ptr, in the
// parameters of functions that are declared and not defined. Code that builds one of these
// messages has to include the class's own header.
class CustomizeGiftInfoAward;
class DataCollectionRequest;
class UseSkill;
}  // namespace vt::messages

namespace vt::net {

// The one place where requests to the servers are built. Each sender fills a new message of its
// request's class from plain values, through the setters (so optional numbers are written even
// when 0, while a null text or collection is not), and hands it with its fixed request id to the
// common exit. Lists and maps are passed on as they are. No sender learns of an answer: replies
// arrive later under response ids of their own. Main thread only.
class RequestFactory {
 public:
  // Deleted, so no object of the class can be made; its functions are static and are called
  // through the class name.
  RequestFactory() = delete;

  // The common exit: wraps the message and gives it to the network manager.
  static void _sendRequest(messages::RequestId requestType, const Ptr<protocol::TBase>& data);
  // Takes the id as a bare number, for a caller that holds no RequestId value. The id has to fit
  // -32768 to 32767, the same int16_t width that keys the request-id table.
  static void _sendRequest(int16_t requestType, const Ptr<protocol::TBase>& data);
  // Also the way a goto command's request leaves.
  static void SendRequest(const RequestWrapperPtr& rw);

  // Session messages with behaviour of their own.
  static void GetLoginRequest(int8_t requestType, protocol::String userName,
                              protocol::String password, protocol::String newpassword,
                              int32_t loginReqType);
  // The int8_t requestType is a value that goes into the message, not the message id that
  // _sendRequest takes under the same name. Unlike GetLoginRequest, this login has no user name
  // argument: the code and its password take the place of the account's texts.
  static void SendLoginRequestInheritanceCode(int8_t requestType, protocol::String inheritanceCode,
                                              protocol::String inheritancePassword);
  // serverId comes before userId. Both are int32_t, so the compiler accepts them in either order.
  static void SendServerRequest(int8_t type, int32_t serverId, int32_t userId);
  static void SendEnterGameRequest();
  // Takes a finished message instead of plain values: the caller creates and fills the record
  // before the call.
  static void SendDataCollectionRequest(const Ptr<messages::DataCollectionRequest>& req);

  // Combat and cross-server messages with behaviour of their own.
  static void SendFightReplayRequest(int64_t fightId, int8_t waveIndex);
  // The four general_site maps have one type, so position alone tells them apart. A Map can be
  // null as well as empty; pass null for a map that the request does not concern, and it stays out
  // of the message.
  static void SendNewPlayerEmbattleRequest(int8_t type, int32_t embattle_type, int32_t sequence_id,
                                           protocol::String sequence_name,
                                           Map<int32_t, int32_t> general_site,
                                           Map<int32_t, int32_t> general_site2,
                                           Map<int32_t, int32_t> general_site3,
                                           Map<int32_t, int32_t> general_site4);
  // Two codes lead here, an int16_t reqCode and then the one-byte reqType that other senders start
  // with. Literals passed in the wrong order still compile if they fit.
  static void SendVTQ_ChimenRequest(int16_t reqCode, int8_t reqType, int32_t chimenId, int32_t id,
                                    int32_t medalType);
  // The user id comes first and the one-byte type last, the opposite of SendKingsFightRequest
  // below.
  static void sendInquiresFightRequest(int32_t userId, int8_t rerun_type);
  // The number of arguments picks the overload: five come here, and a sixth, playerServerId, picks
  // the next one. Giving that sixth parameter a default value would make every five-argument call
  // ambiguous.
  static void SendKingsFightRequest(int8_t reqType, int32_t against_id, int32_t bet_user_id,
                                    int32_t bet_money, int8_t kings_fight_type);
  static void SendKingsFightRequest(int8_t reqType, int32_t against_id, int32_t bet_user_id,
                                    int32_t bet_money, int8_t kings_fight_type,
                                    int32_t playerServerId);
  // The ids differ in width: user_id is int32_t, while user_id2, fight_id and the list's elements
  // are int64_t. A 64-bit id passed as user_id keeps only its low 32 bits, so 4294967297 (2^32 +
  // 1) would arrive as 1.
  static void SendNewCrossServerKingsFightRequest(int8_t type, int32_t user_id, int64_t user_id2,
                                                  int64_t fight_id, int32_t war_zone,
                                                  List<int64_t> list, int32_t checkFight);
  // Here fight_id is int32_t and bet_user_id is int64_t. The sender above takes a 64-bit fight_id,
  // and SendKingsFightRequest takes a 32-bit bet_user_id, so an argument list copied from either
  // one needs its widths checked id by id.
  static void SendNewCrossServerKingsFightRequest16(int8_t type, int32_t war_qone, int32_t fight_id,
                                                    int32_t against_id, int64_t bet_user_id,
                                                    int32_t bet_money);

  // Session, system and social
  static void sendExitGameRequest(::vt::List<int32_t> awardList);
  // bool and integers convert into each other silently. For target 7 with the box checked the call
  // is (type, true, 7); written as (type, 7, true) it still compiles and gives ischecked true and
  // targetID 1.
  static void sendConfirmmationRequest(int8_t reqType, bool ischecked, int32_t targetID);
  static void SendCDTimeRequest(int8_t reqType, int32_t id);
  static void SendOprationRequest(int8_t reqType, int32_t opration_id, int32_t id,
                                  int32_t general_id, bool isSuccess);
  // Three one-byte codes are spread through the list: reqType, msgType after the 64-bit msgID, and
  // list_type after the first two texts. userName, content and title share a type, so they too are
  // told apart by position. A text that does not apply should be null rather than empty, since
  // null keeps it out of the message.
  static void SendShortMsgRequest(int8_t reqType, int64_t msgID, int8_t msgType, bool ok_or_cancel,
                                  ::vt::protocol::String userName, ::vt::protocol::String content,
                                  int8_t list_type, ::vt::protocol::String title, int32_t user_id);
  static void SendServiceProblemRequest(int8_t reqType, int8_t proplemType,
                                        ::vt::protocol::String problem_desc);
  // The leading byte is the chat type; this sender has no reqType.
  static void sendChatRequest(int8_t chatType, ::vt::protocol::String nickName,
                              ::vt::protocol::String content, int32_t msg_id);
  // Offers a 32-bit user_id and a 64-bit user_id_long. An id that may exceed 2147483647 belongs in
  // the second, because the first would cut off its upper half. Both are numbers, so the one not
  // needed still travels, as the 0 passed for it.
  static void SendQueryPlayerDetailRequest(int8_t reqType, int32_t user_id, int32_t generalId,
                                           int8_t embattle_type, int64_t user_id_long,
                                           int8_t generalType);
  // user_id and user_id_list are separate values of the message. A null list is left out, but
  // user_id is written whatever it holds, so a request about a list also carries the single id
  // given here.
  static void SendFriendsRequest(int8_t reqType, int32_t user_id, ::vt::protocol::String userName,
                                 ::vt::protocol::String chatMsg, int8_t friendType,
                                 ::vt::List<int32_t> user_id_list);
  static void SendTopRequest(int8_t reqType, int8_t worship_type);
  static void sendActivationCodesRequest(int8_t reqType, ::vt::protocol::String activationCodes);
  static void SendTimingStrengthRequest(int8_t reqType, int32_t id);
  static void SendDownloadRequest(int8_t reqType);
  static void SendPushRequest(int8_t reqType, ::vt::protocol::String cid, int32_t push_id,
                              int8_t state);
  static void SendFunctionStrongRequest(int8_t reqType);
  // Name and icon travel together: a null name is left out, while the icon number is sent even by
  // a call that is only about the name.
  static void SendVTQ_PlayerUpdateRequest(int8_t reqType, ::vt::protocol::String userName,
                                          int32_t icon);
  static void SendVTQ_playerUpdateNotifyRequest(int8_t reqType);
  static void SendVTQ_PlayerPrestigeRequest(int8_t reqType, bool isFull);
  static void SendVTQ_RaceRankingRequest(int8_t reqType, int8_t race_type);
  // reqType is int32_t here and the trailing type is the one-byte value. A reqType of 200 fits
  // this sender, but in an int8_t parameter, as its neighbours have, it would become -56.
  static void SendOprationNotifyRequest(int32_t reqType, int32_t id, int8_t type);
  static void SendVTQ_MonthReviewRequset(int8_t reqType);
  static void SendVTQ_OpenPlatformRequest(int8_t reqType, int32_t platformId);
  static void SendVTQ_PlayerRealRequest(int8_t reqType, int32_t award_id,
                                        ::vt::protocol::String name, ::vt::protocol::String idCard);
  static void SendVTQ_PlayerGrandelRequest(int8_t reqType, int32_t grandelType, int32_t id);
  static void SendVTQ_LumoHallRequest(int8_t reqType, int32_t hallID, int32_t buttonID);
  static void SendVTQ_PlayerTovikLumoraRequest(int8_t reqType);
  // Four int32_t ids follow the type, the outer one before the inside one; nothing but the order
  // separates them.
  static void SendVTQ_2DimensionTableRequest(int8_t reqType, int32_t outer_id, int32_t inside_id,
                                             int32_t gift_id, int32_t type_id);

  // Item, equipment, shop and recharge
  static void GetPackageOperation(int8_t reqType, int32_t general_id, int32_t instance_id,
                                  int32_t index, int32_t num);
  static void SendAwardMenuRequest(int8_t award_type);
  // The item map stands between two plain numbers. When it is null it drops out of the message,
  // while number and the two resource values are still written.
  static void SendBuyRequest(int8_t reqType, int32_t number, ::vt::Map<int32_t, int32_t> itemMap,
                             int32_t resource_id, int8_t resource_type);
  static void SendStoreRequest(int8_t reqType, int32_t instanceID, int32_t num);
  // The first four arguments line up with GetPackageOperation, but index is int16_t here, with
  // 32767 as its largest value, and weapon_id comes between index and num.
  static void SendPlayerWeaponRequest(int8_t reqType, int32_t general_id, int32_t instance_id,
                                      int16_t index, int32_t weapon_id, int32_t num);
  static void SendPayRequest(int8_t reqType, int32_t publisher_id);
  static void Send_VTQ_FightDrumRequest(int8_t reqType);
  static void Send_Banner_Request(int8_t reqType, int32_t banner_id);
  static void Send_Mount_Request(int8_t reqType, int32_t mounts_id, int32_t skill_id);
  // num comes before index here, the reverse of GetPackageOperation. Both are int32_t, so a
  // swapped pair compiles.
  static void Send_WuQi_Request(int8_t reqType, int32_t instance_id, int32_t id,
                                ::vt::List<int32_t> decompose_list, int32_t num, int32_t index);
  static void SendVTQ_ShopRequest(int8_t reqType, int8_t shop_type, int32_t id, int32_t site);
  // The count stands between the two item ids: itemId, itemNumber, orginItemId. For 3 of item 50
  // the arguments after reqType begin 50, 3.
  static void SendVTQ_OpenPackageRequest(int8_t reqType, int32_t itemId, int32_t itemNumber,
                                         int32_t orginItemId, int32_t index, int8_t type);
  // shop_type is int32_t here but int8_t in SendVTQ_ShopRequest, so a value above 127 fits this
  // sender and not that one.
  static void SendVTQ_GroceriesShopRequest(int8_t reqType, int32_t shop_type, int32_t id,
                                           int32_t buyNum);
  static void SendVTQ_GiftShopRequest(int8_t reqType, int32_t giftShopId, int32_t giftId,
                                      int32_t id, int32_t type, int32_t num);
  static void SendVTQ_RechargeVipRequest(int8_t reqType, int32_t openType, int32_t vipLvl);
  static void SendVTQ_FundRequest(int8_t reqType, int32_t questId, int32_t questType,
                                  int32_t groupId);
  static void SendVTQ_FirstChargeRequest(int8_t reqType, int32_t id);
  static void SendVTQ_ArtificeRequest(int8_t reqType, int32_t id, int32_t childId, int32_t partId,
                                      ::vt::List<int32_t> instanceIdList);
  static void SendVTQ_RechargeGiveGeneralsRequest(int8_t reqType, int32_t id);
  static void SendVTQ_GoldConsumeRankRequest(int8_t reqType, int32_t id, int32_t awardId);
  // The map's values are message records, not numbers. The map is passed on as it is, so each
  // award has to be created and filled before the call.
  static void SendVTQ_CustomizeGiftRequest(
      int8_t reqType, int32_t id, int32_t shopId,
      ::vt::Map<int32_t, ::vt::Ptr<::vt::messages::CustomizeGiftInfoAward>> itemMap);
  static void SendVTQ_ArtifactMakeRequest(int8_t reqType, int32_t general_id, int32_t instanceId,
                                          int32_t userId, ::vt::List<int32_t> instanceIdList,
                                          int8_t bodyPart);
  static void SendVTQ_PlayerMountsCommonRequest(int8_t reqType);
  static void SendVTQ_PlayerMountsRequest(int8_t reqType, int32_t general_id);
  static void SendVTQ_PlayerMountsOperRequest(int8_t reqType, int32_t general_id,
                                              int32_t mounts_skin_id);
  // Takes mounts_skin_id before the add_id list; the two training senders below take the list
  // first.
  static void SendVTQ_PlayerMountsLockAttributeRequest(int8_t reqType, int32_t mounts_skin_id,
                                                       ::vt::List<int32_t> add_id);
  static void SendVTQ_PlayerMountsTrainingRequest(int8_t reqType, ::vt::List<int32_t> add_id,
                                                  int32_t mounts_skin_id);
  // The two skin ids have the same type, so their order alone tells which one is
  // swap_mounts_skin_id.
  static void SendVTQ_PlayerMountsExchangeRequest(int8_t reqType, int32_t mounts_skin_id,
                                                  int32_t swap_mounts_skin_id);
  static void SendVTQ_PlayerMountsAttributeRequest(int8_t reqType, int32_t mounts_skin_id);
  static void SendVTQ_PlayerMountsShareRequest(int8_t reqType, int32_t mounts_skin_id);
  static void SendVTQ_PlayerMountsTrainingTenRequest(int8_t reqType, ::vt::List<int32_t> add_id,
                                                     int32_t mounts_skin_id, int32_t index);

  // Combat and pve
  static void SendDungeonRequest(int8_t reqType, int32_t skill_id, int32_t action_id,
                                 bool checkLoading, int8_t wave_times, bool success,
                                 int32_t role_instance_id,
                                 ::vt::List<::vt::Ptr<::vt::messages::UseSkill>> useSkillList);
  static void SendChallengeRequest(int8_t reqType);
  static void Send_GeneralOneVsOneRequest(int8_t reqType, int32_t general_id,
                                          int32_t parent_general_id,
                                          ::vt::List<int32_t> strategyList, int32_t clear_up_time,
                                          int8_t strategy_type);
  static void Send_VTQ_DungeonTrialsRequest(int8_t reqType, int32_t trials_id, int32_t general_id);
  // dungeon_general_id comes before dungeon_map_id. Send_VTQ_DungeonRequest takes the map id
  // first, so the pair must be turned round when a call is adapted from one to the other.
  static void Send_VTQ_MagicCaveRequest(int8_t reqType, int32_t dungeon_general_id,
                                        int32_t dungeon_map_id, int32_t clear_up_time,
                                        int32_t quest_id);
  // Six int32_t values stand in a row before the map. If one is added or moved, calls can go on
  // compiling with shifted values, so each call has to be checked by position.
  static void SendVTQ_HuntingRequest(int8_t reqType, int32_t dungeon_id, int32_t list_index,
                                     int32_t build_id, int32_t time, int32_t user_id,
                                     int32_t hunting_id, ::vt::Map<int32_t, int32_t> general_site);
  // The two sides alternate: target user, own general, target general, attacking user. All four
  // are int32_t, and only the names in this declaration show which is which.
  static void SendVTQ_CompareRequest(int8_t reqType, int32_t target_user_id,
                                     int32_t self_general_id, int32_t target_general_id,
                                     int32_t attacker_user_id, int8_t generalType);
  static void SendVTQ_HuarongRoadRequest(int8_t reqType, int32_t id, int32_t allyUserId);
  static void SendVTQ_ExpeditionRequset(int8_t reqType, int32_t dungeonId);
  // Each key of the map leads to a list of numbers, so order within a group is kept; the formation
  // maps of the contest senders below lead to a second map instead.
  static void SendVTQ_FormationRequset(int8_t reqType, int32_t id,
                                       ::vt::Map<int32_t, ::vt::List<int32_t>> genrealMap);
  static void SendVTQ_DungeonEliteTrialRequest(int8_t reqType, int32_t map_id, int32_t id);

  // General
  static void SendNewGeneralRequest(int8_t reqType, int32_t id, int32_t general_id,
                                    ::vt::protocol::String content, int32_t page);
  static void SendPlayerGetGeneralSkillRequest(int8_t reqType, int32_t general_id, int32_t skill_id,
                                               int32_t levels);
  static void SendGeneralOfficialRequest(int8_t reqType, int32_t general_id);
  // isUse is an int8_t and not a bool, so values other than 0 and 1 reach the message unchanged.
  static void SendGeneralStarRequest(int8_t reqType, int32_t general_id, int8_t isUse);
  static void SendVTQGeneralFetterRequest(int8_t reqType, int32_t general_id, int32_t fetter_id);
  static void SendVTQGeneralSoulRequest(int8_t reqType, int32_t general_id, int32_t skill_id);
  static void SendVTQ_FindRequest(int8_t reqType, int32_t id);
  static void SendVTQ_GeneralCategoryRequest(int8_t reqType, int32_t general_id,
                                             int32_t category_id, int32_t category_effect_id);
  static void Send_SoldierTrain_Request(int8_t reqType, int32_t soldiers_id, int32_t level);
  static void Send_Visit_Request(int8_t reqType, int32_t dungeon_id, int32_t visit_num,
                                 int32_t general_id, bool yijian_visit);
  // general_id comes before parent_general_id, as in Send_GeneralOneVsOneRequest; clear_up_time
  // closes the list here, while there a one-byte strategy_type follows it.
  static void SendFamousGeneralRequest(int8_t reqType, int32_t general_id,
                                       int32_t parent_general_id, int32_t award_id,
                                       int32_t clear_up_time);
  static void Send_VTQ_LoongSoulRequest(int8_t reqType, ::vt::List<int32_t> listIds);
  static void Send_VTQ_NobilityRequest(int8_t reqType, int32_t id);
  static void Send_VTQ_GeneralLotteryRequest(int8_t reqType, int32_t lottery_type,
                                             int32_t lottery_num, int32_t dungeon_id);
  static void SendVTQ_GeneralTargetRequest(int8_t reqType, int32_t opration_notify_id);
  static void SendVTQ_GeneralAwakenRequest(int8_t reqType, int32_t general_id);
  static void SendVTQ_AlmightyRequest(int8_t reqType, int32_t general_id, int8_t useType);
  static void SendVTQ_GeneralHexagramRequest(int8_t reqType, int32_t generalId, int8_t type,
                                             int32_t instance_id);
  static void SendVTQ_GeneralSwapRequest(int8_t reqType, int32_t id, int32_t swapId);
  static void SendVTQ_GenralMedalRequest(int8_t reqType, int32_t general_id);
  static void SendVTQ_GenralAwardRequest(int8_t reqType, int32_t genral_id, int32_t id);
  // growthLineId stands between general_id and skill_id, which are next to each other in
  // SendPlayerGetGeneralSkillRequest.
  static void SendVTQ_GeneralGrowthLineRequest(int8_t reqType, int32_t general_id,
                                               int32_t growthLineId, int32_t skill_id);
  static void SendVTQ_GeneralMasteryRequest(int8_t reqType, int32_t general_id);
  static void SendVTQ_GeneralRankingRequest(int8_t reqType, int32_t race_type);

  // Dungeon city, world and escort
  static void GetPlayerCityRequest(int8_t reqType, int8_t constructType);
  static void SendVTQ_WorldMapCommonRequest(int8_t reqType);
  static void SendVTQ_WorldMapSingleRequest(int8_t reqType, int32_t dungeon_id);
  // Adds a user_id to the arguments of SendVTQ_WorldMapSingleRequest. It has its own name rather
  // than being an overload, so leaving out the user id is a compile error and not a call to the
  // other sender.
  static void SendVTQ_WorldMapOtherSingleRequest(int8_t reqType, int32_t dungeon_id,
                                                 int32_t user_id);
  static void SendVTQ_WorldMapUpdateSatrapRequest(int8_t reqType, int32_t dungeon_id,
                                                  int32_t general_id);
  static void SendVTQ_WorldMapUpgradeLevelRequest(int8_t reqType, int32_t dungeon_id, bool isFull);
  static void SendVTQ_WorldMapInvadeRequest(int8_t reqType, int32_t dungeon_id, int32_t user_id);
  // The strategy list separates dungeon_id from user_id, whereas the invade and occupy senders
  // have the two ids side by side.
  static void SendVTQ_WorldMapExpulsionRequest(int8_t reqType, int32_t dungeon_id,
                                               ::vt::List<int32_t> strategyList, int32_t user_id);
  static void SendVTQ_WorldMapOccupyRequest(int8_t reqType, int32_t dungeon_id, int32_t user_id,
                                            int32_t troopsId);
  // Takes the troops' id alone; no dungeon or user is passed, unlike in
  // SendVTQ_WorldMapOccupyRequest.
  static void SendVTQ_WorldMapWithdrawRequest(int8_t reqType, int32_t troopsId);
  static void SendVTQ_WorldMapEidtSloganRequest(int8_t reqType, ::vt::protocol::String slogan);
  // Each outer key leads to a whole site map. SendNewPlayerEmbattleRequest passes such maps as
  // four fixed arguments; here their number is left to the caller.
  static void SendVTQ_WorldMapDungeonEmbattleRequest(
      int8_t reqType, ::vt::Map<int32_t, ::vt::Map<int32_t, int32_t>> general_site);
  static void SendVTQ_WorldMapBattleReplayRequest(int8_t reqType, int64_t fight_id);
  // Eight int32_t values follow the type, with no defaults, so a call has to supply each of them,
  // and a 0 given for one that does not matter is still sent. Two of them name generals:
  // dungeon_general_id in third place and general_id in last.
  static void Send_VTQ_DungeonRequest(int8_t reqType, int32_t dungeon_id, int32_t dungeon_map_id,
                                      int32_t dungeon_general_id, int32_t num, int32_t build_id,
                                      int32_t buff_id, int32_t user_id, int32_t general_id);
  static void Send_Ally_Request(int8_t reqType, int32_t dungeon_id, int32_t user_id,
                                ::vt::protocol::String ally_msg);
  static void SendVTQ_DungeonAllyAfkRequest(int8_t reqType, int32_t user_id, int32_t id);
  static void SendVTQ_TradeCaravanRequest(int8_t reqType, int32_t dungeon_id, int32_t user_id);
  static void SendVTQ_WorldDungeonPVPRequest(int8_t reqType, int32_t dungeon_id, int32_t user_id,
                                             int32_t target_user_ranking, bool thank);
  static void SendVTQ_BuildFunctionRequest(int8_t reqType, int32_t dungeon_id, int32_t build_id,
                                           int32_t build_type);
  static void SendVTQ_DungeonInfoRequest(int8_t reqType, int32_t dungeon_id);
  static void SendVTQ_ClanFightBarbariansRequest(int8_t reqType, int32_t dungeonId,
                                                 int32_t instanceId,
                                                 ::vt::List<int32_t> troopsIdList,
                                                 int32_t dungeon_build_id, int32_t userId);
  static void SendVTQ_AnnihilateRobberRequest(int8_t reqType, int32_t dungeonId, int32_t userId,
                                              int64_t fight_id);
  // The two maps differ in depth: generalTroops holds a map under each key, while escortTroops
  // pairs numbers directly.
  static void SendVTQ_PlayerEscortRequest(
      int8_t reqType, int32_t id, ::vt::Map<int32_t, ::vt::Map<int32_t, int32_t>> generalTroops,
      ::vt::Map<int32_t, int32_t> escortTroops, int32_t troopId, int32_t report_id);

  // Quest, activity and event
  static void GetQuestRequest(int8_t reqType, int32_t questType, int32_t questID);
  // activityId is one byte and so limited to -128 to 127. SendVTQ_ActivityActiveRequest and
  // SendVTQ_SynthesisActivityRequest take their activity ids as int32_t.
  static void SendActivityRequest(int8_t reqType, int8_t activityId);
  static void SendBossFightRequest(int8_t reqType, int8_t activity_id);
  static void SendQianDaoRequest(int8_t reqType, int8_t number, int32_t id);
  static void SendPickPeachRequest(int8_t reqType);
  static void SendTurnplateRequest(int8_t reqType);
  static void SendActiveDegreeRequest(int8_t reqType, int32_t quest_id);
  static void SendTurntableRequest(int8_t reqType);
  static void SendActiveExchangeRequest(int8_t reqType, int32_t id);
  // questID comes before questType, the reverse of GetQuestRequest. Quest 12 of type 3 is
  // (reqType, 12, 3) here and (reqType, 3, 12) there, and the compiler accepts both orders in both
  // places.
  static void SendActivityQuestRequest(int8_t reqType, int32_t questID, int32_t questType);
  static void SendMonthQianDaoRequest(int8_t reqType, int32_t day);
  static void SendVTQ_EntertainRequest(int8_t reqType, ::vt::List<int32_t> lock_general_id_list);
  static void SendVTQ_SevenTargetRequest(int8_t reqType, int32_t questID,
                                         int32_t opration_notify_id);
  // isSkip sits between two ids. For award 5 and quest 9 without skipping the call is (reqType, 5,
  // false, 9); with the last two swapped it compiles as isSkip true and questId 0.
  static void SendVTQ_TreasureRequest(int8_t reqType, int32_t awardId, bool isSkip,
                                      int32_t questId);
  static void SendVTQ_RedPacketsRequset(int8_t reqType, int32_t id, int32_t num,
                                        ::vt::protocol::String desc, int8_t chatType,
                                        int32_t user_id);
  static void SendVTQ_FortuneGodRequset(int8_t reqType, int32_t questID, int32_t id);
  static void SendVTQ_ZodiacRequset(int8_t reqType, int32_t questID, int32_t id);
  static void SendVTQ_PlayerMarchRequest(int8_t reqType);
  static void SendVTQ_BonfireBarbecueRequest(int8_t reqType, int32_t allyUserId, int32_t dungeon_id,
                                             int32_t id);
  static void SendVTQ_ActivityQuestRequest(int8_t reqType, int32_t id,
                                           ::vt::protocol::String answer, int32_t type_id);
  // active_id and active_ids are sent independently: a null list is left out of the message, while
  // the single id is written even as 0.
  static void SendVTQ_ActivityActiveRequest(int8_t reqType, int32_t active_id,
                                            ::vt::List<int32_t> active_ids, int32_t type_id);
  // The order is id, type_id, num. The two puzzle senders below put type_id first and id last,
  // with a list between them.
  static void SendVTQ_ActivityLinkupRequest(int8_t reqType, int32_t id, int32_t type_id,
                                            int32_t num);
  static void SendVTQ_TreasureChestRequest(int8_t reqType, int32_t good_id, int32_t num);
  static void SendVTQ_FishingRequest(int8_t reqType, int32_t index);
  static void SendVTQ_SynthesisActivityRequest(int8_t reqType, int32_t activity_id,
                                               int32_t synthesis_id);
  static void SendVTQ_SpeedPairupRequest(int8_t reqType, int32_t type_id,
                                         ::vt::List<int32_t> indexs, int32_t id);
  // Has exactly the argument list of SendVTQ_SpeedPairupRequest, so only the function's name
  // decides which request goes out.
  static void SendVTQ_SpellingIdiomRequest(int8_t reqType, int32_t type_id,
                                           ::vt::List<int32_t> indexs, int32_t id);

  // Cross-server contest
  static void SendVTQ_KingsFightRequest(
      int8_t reqType, int32_t groupId, int32_t against_id, int32_t bet_user_id, int32_t bet_money,
      int32_t bet_user_server_id, ::vt::Map<int32_t, ::vt::Map<int32_t, int32_t>> generalFormation);
  // replaceFormationIndex and rankingType are neighbouring int8_t values, and three int32_t ids
  // follow the 64-bit fight_id. The formations come as a map of maps, placed before these numbers,
  // while SendVTQ_KingsFightRequest puts its map last.
  static void SendVTQ_CrossServiceFightRequest(
      int8_t reqType, ::vt::Map<int32_t, ::vt::Map<int32_t, int32_t>> genrealMap,
      int8_t replaceFormationIndex, int8_t rankingType, int64_t fight_id, int32_t userId,
      int32_t groupId, int32_t against_id, int32_t warZone);
  // The int64_t fight_id follows the message text, after the 32-bit ranking_id and user_id.
  // leavingMsg may be null when there is no message to leave.
  static void SendVTQ_CrossServiceLadderRequest(int8_t reqType, int32_t layerNum,
                                                int32_t ranking_id, int32_t user_id,
                                                ::vt::protocol::String leavingMsg, int64_t fight_id,
                                                int8_t ladderType, int32_t general_id);
  // Troops are named in three places: troopsId, troopsIdList and targetTroopsId. Values that an
  // action does not use are still passed, the numbers as 0 and the collections and text as null.
  static void SendVTQ_LuoyangFightRequest(
      int8_t reqType, int32_t point_id, int32_t troopsId,
      ::vt::Map<int32_t, ::vt::Map<int32_t, int32_t>> general_site,
      ::vt::List<int32_t> troopsIdList, ::vt::protocol::String content, int32_t instanceId,
      int32_t targetTroopsId, int32_t targetUserId, int64_t fight_id, int32_t leagueLevel);

  // Clan and clan-fight
  static void SendClanRequest(int8_t reqType, int32_t clan_id, ::vt::protocol::String user_name,
                              ::vt::protocol::String notice, int32_t donate_money,
                              int32_t donate_gold, int8_t donate_type,
                              ::vt::protocol::String reign_title);
  static void SendClanRankingRequest(int8_t reqType, int32_t clan_id, int32_t clan_ranking_id);
  // The first five arguments match SendVTQ_LuoyangFightRequest in order and type. After the troop
  // list they part: quest and clan ids follow here, a text there.
  static void SendVTQ_ClanFightRequest(int8_t reqType, int32_t point_id, int32_t troopsId,
                                       ::vt::Map<int32_t, ::vt::Map<int32_t, int32_t>> general_site,
                                       ::vt::List<int32_t> troopsIdList, int32_t quest_id,
                                       int32_t clan_id, int32_t userId, int32_t donateForcesNum,
                                       int32_t instanceId);
  // clanId is int8_t here, while SendClanRequest and SendVTQ_ClanFightRequest take the clan's id
  // as int32_t. The range is therefore -128 to 127: 300 would be narrowed to 44 (300 - 256).
  static void SendVTQ_ClanCabinetRequest(int8_t reqType, int32_t user_id, int8_t clanId,
                                         int8_t index);
  // user_id stands between instanceId and copyId; all three are int32_t.
  static void SendVTQ_ClanFightCopyRequest(int8_t reqType, int32_t instanceId, int32_t user_id,
                                           int32_t copyId, ::vt::List<int32_t> troopsIdList);
  static void SendVTQ_HunsRequest(int8_t reqType, int32_t id);
  // index separates the two user ids, so userId is the third argument and replace_userId the last.
  static void SendVTQ_ClanPointOfficialRequest(int8_t reqType, int32_t point_id, int32_t userId,
                                               int32_t index, int32_t replace_userId);
  static void SendVTQ_ClanFightGarrisonRequest(int8_t reqType, int32_t point_id, int32_t userId,
                                               ::vt::List<int32_t> troopsList);
  static void SendVTQ_ClanFightNewRequest(int8_t reqType, int8_t donateType, int32_t eventId,
                                          int32_t forces_id, bool ischecked);
  static void SendVTQ_ClanBuildingRequest(int8_t reqType, int32_t point_id, int32_t build_id,
                                          ::vt::List<int32_t> troop_ids, int32_t deliver_number);

  // Children and harem
  static void SendVTQ_BiographiesEventRequest(int8_t reqType, int32_t eventId);
  static void SendVTQ_FamilyRequest(int8_t reqType, int32_t id, int32_t index);
  // children_id comes before general_id. The skill map gives each key a list, the same shape as in
  // SendVTQ_FormationRequset.
  static void SendVTQ_ChildrenRequest(int8_t reqType, int32_t children_id, int32_t general_id,
                                      int32_t index, ::vt::protocol::String childrenName,
                                      ::vt::Map<int32_t, ::vt::List<int32_t>> generalSkillList);
  static void SendVTQ_ChildrenBanditRequest(int8_t reqType, int32_t id,
                                            ::vt::List<int32_t> children_ids);
  static void SendVTQ_ChildrenSuitRequest(int8_t reqType, int32_t generalId, int32_t instance_id);
  static void SendVTQ_ChildrenSuitBattleRequest(int8_t reqType, int32_t map_id, int32_t battle_id);
  static void SendVTQ_MilitaryFlagRequest(int8_t reqType, int32_t military_id, int32_t task_id,
                                          int32_t goods_id, int32_t integral);
  // The first five arguments follow the pattern of SendVTQ_MilitaryFlagRequest: type, own id,
  // task, goods, integral. battleList is a list of lists without keys, so an inner list is known
  // only by its position, and reordering the outer list changes what is sent.
  static void SendVTQ_CaptureMengHuoRequest(int8_t reqType, int32_t capture_id, int32_t task_id,
                                            int32_t goods_id, int32_t integral,
                                            ::vt::List<::vt::List<int32_t>> battleList,
                                            int8_t confirmState);
};

}  // namespace vt::net
