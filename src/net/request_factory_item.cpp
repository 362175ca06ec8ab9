// Senders of the item, equipment, shop and recharge requests.
#include "net/request_factory.h"
#include "net/request_sender.h"

#include "protocol/item/artifact_forging.h"
#include "protocol/item/artifice.h"
#include "protocol/item/award.h"
#include "protocol/item/bag.h"
#include "protocol/item/banner.h"
#include "protocol/item/equipment.h"
#include "protocol/item/general_shop.h"
#include "protocol/item/general_weapon.h"
#include "protocol/item/gift_shop.h"
#include "protocol/item/gold_consume_rank.h"
#include "protocol/item/groceries_shop.h"
#include "protocol/item/growth_fund.h"
#include "protocol/item/lord_mount.h"
#include "protocol/item/package.h"
#include "protocol/item/pay.h"
#include "protocol/item/player_mount.h"
#include "protocol/item/recharge_general.h"
#include "protocol/item/recharge_gift.h"
#include "protocol/item/store.h"
#include "protocol/item/vip_recharge.h"
#include "protocol/item/war_drum.h"

namespace vt::net {

using messages::RequestId;

// Nothing comes back to the caller: the method builds a PlayerBag message, hands it on through
// SendNew and is done. The last four arguments are all int32_t, so two of them given in the wrong
// order still compile and end up in each other's fields.
void RequestFactory::GetPackageOperation(int8_t reqType, int32_t general_id, int32_t instance_id,
                                         int32_t index, int32_t num) {
  using M = messages::VTQ_PlayerBagRequest;
  // SendNew runs the setters left to right on a fresh message and then sends it once. A field not
  // listed here is not touched, so a new parameter has no effect until it also gets a Field entry.
  SendNew<M>(RequestId::PlayerBag, Field(&M::SetReqType, reqType),
             Field(&M::SetGeneral_id, general_id), Field(&M::SetInstance_id, instance_id),
             Field(&M::SetIndex, index), Field(&M::SetNum, num));
}

void RequestFactory::SendAwardMenuRequest(int8_t award_type) {
  using M = messages::AwardMenuRequest;
  // The id and the message class are chosen separately, and SendNew does not tie them together, so
  // a sender copied from this one must change both.
  SendNew<M>(RequestId::AwardMenu, Field(&M::SetAward_type, award_type));
}

// resource_id is int32_t but resource_type after it is int8_t. With the two swapped, an id of 300
// would be narrowed to 44 (300 - 256) in resource_type.
void RequestFactory::SendBuyRequest(int8_t reqType, int32_t number,
                                    ::vt::Map<int32_t, int32_t> itemMap, int32_t resource_id,
                                    int8_t resource_type) {
  using M = messages::BuyRequest;
  // itemMap is taken by value and moved twice, first into its Field and then by SetOn into the
  // setter. The parameter must not be read after this statement.
  SendNew<M>(RequestId::Buy, Field(&M::SetReqType, reqType), Field(&M::SetNumber, number),
             Field(&M::SetItemMap, std::move(itemMap)), Field(&M::SetResource_id, resource_id),
             Field(&M::SetResource_type, resource_type));
}

void RequestFactory::SendStoreRequest(int8_t reqType, int32_t instanceID, int32_t num) {
  using M = messages::StoreRequest;
  // Each setter is called whatever the value, so a num of 0 is set as 0 rather than skipped.
  SendNew<M>(RequestId::Store, Field(&M::SetReqType, reqType), Field(&M::SetInstanceID, instanceID),
             Field(&M::SetNum, num));
}

// index is int16_t among int32_t neighbours, so a wider value is cut to 16 bits on the way in:
// 70000 would arrive as 4464 (70000 - 65536). GetPackageOperation takes its index as int32_t.
void RequestFactory::SendPlayerWeaponRequest(int8_t reqType, int32_t general_id,
                                             int32_t instance_id, int16_t index, int32_t weapon_id,
                                             int32_t num) {
  using M = messages::PlayerWeaponRequest;
  // Each value is bound to its field by the setter named beside it. Reordering the entries changes
  // only the order of the setter calls, not which field gets which value.
  SendNew<M>(RequestId::PlayerWeapon, Field(&M::SetReqType, reqType),
             Field(&M::SetGeneral_id, general_id), Field(&M::SetInstance_id, instance_id),
             Field(&M::SetIndex, index), Field(&M::SetWeapon_id, weapon_id),
             Field(&M::SetNum, num));
}

void RequestFactory::SendPayRequest(int8_t reqType, int32_t publisher_id) {
  using M = messages::PayRequest;
  // reqType is passed through without being interpreted, so publisher_id is set for every
  // operation.
  SendNew<M>(RequestId::Pay, Field(&M::SetReqType, reqType),
             Field(&M::SetPublisher_id, publisher_id));
}

void RequestFactory::Send_VTQ_FightDrumRequest(int8_t reqType) {
  using M = messages::VTQ_FightDrumRequest;
  // With reqType as the only field set, the caller's choice of that one value decides the whole
  // request.
  SendNew<M>(RequestId::FightDrum, Field(&M::SetReqType, reqType));
}

void RequestFactory::Send_Banner_Request(int8_t reqType, int32_t banner_id) {
  using M = messages::VTQ_BannerRequest;
  SendNew<M>(RequestId::Banner, Field(&M::SetReqType, reqType), Field(&M::SetBanner_id, banner_id));
}

void RequestFactory::Send_Mount_Request(int8_t reqType, int32_t mounts_id, int32_t skill_id) {
  using M = messages::VTQ_MountsRequest;
  // Uses the Mounts id with VTQ_MountsRequest, not the PlayerMounts pair of the
  // SendVTQ_PlayerMounts senders below, whose skin field is mounts_skin_id.
  SendNew<M>(RequestId::Mounts, Field(&M::SetReqType, reqType), Field(&M::SetMounts_id, mounts_id),
             Field(&M::SetSkill_id, skill_id));
}

void RequestFactory::Send_WuQi_Request(int8_t reqType, int32_t instance_id, int32_t id,
                                       ::vt::List<int32_t> decompose_list, int32_t num,
                                       int32_t index) {
  using M = messages::VTQ_WuQiRequest;
  // decompose_list is set even when it is empty, so a call without anything to list still passes
  // an empty list to the setter.
  SendNew<M>(RequestId::WuQi, Field(&M::SetReqType, reqType),
             Field(&M::SetInstance_id, instance_id), Field(&M::SetId, id),
             Field(&M::SetDecompose_list, std::move(decompose_list)), Field(&M::SetNum, num),
             Field(&M::SetIndex, index));
}

// shop_type is int8_t here, while SendVTQ_GroceriesShopRequest takes an int32_t of the same name.
// A value of 200 fits there but would become -56 here.
void RequestFactory::SendVTQ_ShopRequest(int8_t reqType, int8_t shop_type, int32_t id,
                                         int32_t site) {
  using M = messages::VTQ_ShopRequest;
  SendNew<M>(RequestId::Shop, Field(&M::SetReqType, reqType), Field(&M::SetShop_type, shop_type),
             Field(&M::SetId, id), Field(&M::SetSite, site));
}

void RequestFactory::SendVTQ_OpenPackageRequest(int8_t reqType, int32_t itemId, int32_t itemNumber,
                                                int32_t orginItemId, int32_t index, int8_t type) {
  using M = messages::VTQ_OpenPackageRequest;
  // itemId and orginItemId are two independent fields; neither is derived from the other, so the
  // caller has to fill both.
  SendNew<M>(RequestId::OpenPackage, Field(&M::SetReqType, reqType), Field(&M::SetItemId, itemId),
             Field(&M::SetItemNumber, itemNumber), Field(&M::SetOrginItemId, orginItemId),
             Field(&M::SetIndex, index), Field(&M::SetType, type));
}

void RequestFactory::SendVTQ_GroceriesShopRequest(int8_t reqType, int32_t shop_type, int32_t id,
                                                  int32_t buyNum) {
  using M = messages::VTQ_GroceriesShopRequest;
  // Calling SendVTQ_ShopRequest with these four integers would also compile, but the last one
  // would then be set as site instead of buyNum, under another id.
  SendNew<M>(RequestId::GroceriesShop, Field(&M::SetReqType, reqType),
             Field(&M::SetShop_type, shop_type), Field(&M::SetId, id),
             Field(&M::SetBuyNum, buyNum));
}

// Five int32_t arguments stand in a row, three of them ids. A call with (1, 7, 30, 2, 0, 5) sets
// giftShopId 7, giftId 30, id 2, type 0 and num 5.
void RequestFactory::SendVTQ_GiftShopRequest(int8_t reqType, int32_t giftShopId, int32_t giftId,
                                             int32_t id, int32_t type, int32_t num) {
  using M = messages::VTQ_GiftShopRequest;
  SendNew<M>(RequestId::GiftShop, Field(&M::SetReqType, reqType),
             Field(&M::SetGiftShopId, giftShopId), Field(&M::SetGiftId, giftId),
             Field(&M::SetId, id), Field(&M::SetType, type), Field(&M::SetNum, num));
}

void RequestFactory::SendVTQ_RechargeVipRequest(int8_t reqType, int32_t openType, int32_t vipLvl) {
  using M = messages::VTQ_RechargeVipRequest;
  SendNew<M>(RequestId::RechargeVip, Field(&M::SetReqType, reqType),
             Field(&M::SetOpenType, openType), Field(&M::SetVipLvl, vipLvl));
}

void RequestFactory::SendVTQ_FundRequest(int8_t reqType, int32_t questId, int32_t questType,
                                         int32_t groupId) {
  using M = messages::VTQ_FundRequest;
  // The three quest and group values are set side by side; the method does not look up groupId or
  // questType from questId.
  SendNew<M>(RequestId::Fund, Field(&M::SetReqType, reqType), Field(&M::SetQuestId, questId),
             Field(&M::SetQuestType, questType), Field(&M::SetGroupId, groupId));
}

void RequestFactory::SendVTQ_FirstChargeRequest(int8_t reqType, int32_t id) {
  using M = messages::VTQ_FirstChargeRequest;
  // SendVTQ_RechargeGiveGeneralsRequest takes the same arguments, so only the RequestId and the
  // message class keep the two requests apart.
  SendNew<M>(RequestId::FirstCharge, Field(&M::SetReqType, reqType), Field(&M::SetId, id));
}

void RequestFactory::SendVTQ_ArtificeRequest(int8_t reqType, int32_t id, int32_t childId,
                                             int32_t partId, ::vt::List<int32_t> instanceIdList) {
  using M = messages::VTQ_ArtificeRequest;
  // One call sends one message however many ids instanceIdList holds; the list is not split into
  // several requests.
  SendNew<M>(RequestId::Artifice, Field(&M::SetReqType, reqType), Field(&M::SetId, id),
             Field(&M::SetChildId, childId), Field(&M::SetPartId, partId),
             Field(&M::SetInstanceIdList, std::move(instanceIdList)));
}

void RequestFactory::SendVTQ_RechargeGiveGeneralsRequest(int8_t reqType, int32_t id) {
  using M = messages::VTQ_RechargeGiveGeneralsRequest;
  SendNew<M>(RequestId::RechargeGiveGenerals, Field(&M::SetReqType, reqType), Field(&M::SetId, id));
}

void RequestFactory::SendVTQ_GoldConsumeRankRequest(int8_t reqType, int32_t id, int32_t awardId) {
  using M = messages::VTQ_GoldConsumeRankRequest;
  SendNew<M>(RequestId::GoldConsumeRank, Field(&M::SetReqType, reqType), Field(&M::SetId, id),
             Field(&M::SetAwardId, awardId));
}

void RequestFactory::SendVTQ_CustomizeGiftRequest(
    int8_t reqType, int32_t id, int32_t shopId,
    ::vt::Map<int32_t, ::vt::Ptr<::vt::messages::CustomizeGiftInfoAward>> itemMap) {
  using M = messages::VTQ_CustomizeGiftRequest;
  // Unlike the map in SendBuyRequest, this one holds Ptr values to award objects. The moves hand
  // over the map without building new awards.
  SendNew<M>(RequestId::CustomizeGift, Field(&M::SetReqType, reqType), Field(&M::SetId, id),
             Field(&M::SetShopId, shopId), Field(&M::SetItemMap, std::move(itemMap)));
}

void RequestFactory::SendVTQ_ArtifactMakeRequest(int8_t reqType, int32_t general_id,
                                                 int32_t instanceId, int32_t userId,
                                                 ::vt::List<int32_t> instanceIdList,
                                                 int8_t bodyPart) {
  using M = messages::VTQ_ArtifactMakeRequest;
  // The single instanceId and the instanceIdList are separate fields; the method does not add the
  // one to the other.
  SendNew<M>(RequestId::ArtifactMake, Field(&M::SetReqType, reqType),
             Field(&M::SetGeneral_id, general_id), Field(&M::SetInstanceId, instanceId),
             Field(&M::SetUserId, userId), Field(&M::SetInstanceIdList, std::move(instanceIdList)),
             Field(&M::SetBodyPart, bodyPart));
}

// This sender and the eight after it share the PlayerMounts id and VTQ_PlayerMountsRequest and
// differ in the fields they set. The method name is not part of the message, so the caller must
// pair each reqType with the sender that sets the fields it needs.
void RequestFactory::SendVTQ_PlayerMountsCommonRequest(int8_t reqType) {
  using M = messages::VTQ_PlayerMountsRequest;
  SendNew<M>(RequestId::PlayerMounts, Field(&M::SetReqType, reqType));
}

void RequestFactory::SendVTQ_PlayerMountsRequest(int8_t reqType, int32_t general_id) {
  using M = messages::VTQ_PlayerMountsRequest;
  // mounts_skin_id is left untouched here; SendVTQ_PlayerMountsOperRequest sets it together with
  // general_id.
  SendNew<M>(RequestId::PlayerMounts, Field(&M::SetReqType, reqType),
             Field(&M::SetGeneral_id, general_id));
}

void RequestFactory::SendVTQ_PlayerMountsOperRequest(int8_t reqType, int32_t general_id,
                                                     int32_t mounts_skin_id) {
  using M = messages::VTQ_PlayerMountsRequest;
  SendNew<M>(RequestId::PlayerMounts, Field(&M::SetReqType, reqType),
             Field(&M::SetGeneral_id, general_id), Field(&M::SetMounts_skin_id, mounts_skin_id));
}

// add_id comes after mounts_skin_id here but before it in the two training senders, so the
// arguments change places when a call moves from one to the other.
void RequestFactory::SendVTQ_PlayerMountsLockAttributeRequest(int8_t reqType,
                                                              int32_t mounts_skin_id,
                                                              ::vt::List<int32_t> add_id) {
  using M = messages::VTQ_PlayerMountsRequest;
  SendNew<M>(RequestId::PlayerMounts, Field(&M::SetReqType, reqType),
             Field(&M::SetMounts_skin_id, mounts_skin_id), Field(&M::SetAdd_id, std::move(add_id)));
}

void RequestFactory::SendVTQ_PlayerMountsTrainingRequest(int8_t reqType, ::vt::List<int32_t> add_id,
                                                         int32_t mounts_skin_id) {
  using M = messages::VTQ_PlayerMountsRequest;
  // These are the same three fields that SendVTQ_PlayerMountsLockAttributeRequest sets, so with
  // equal ids only reqType tells the two messages apart.
  SendNew<M>(RequestId::PlayerMounts, Field(&M::SetReqType, reqType),
             Field(&M::SetAdd_id, std::move(add_id)), Field(&M::SetMounts_skin_id, mounts_skin_id));
}

// Both skin ids are int32_t and a swap of them compiles. A call with (4, 11, 12) sets
// mounts_skin_id 11 and swap_mounts_skin_id 12.
void RequestFactory::SendVTQ_PlayerMountsExchangeRequest(int8_t reqType, int32_t mounts_skin_id,
                                                         int32_t swap_mounts_skin_id) {
  using M = messages::VTQ_PlayerMountsRequest;
  SendNew<M>(RequestId::PlayerMounts, Field(&M::SetReqType, reqType),
             Field(&M::SetMounts_skin_id, mounts_skin_id),
             Field(&M::SetSwap_mounts_skin_id, swap_mounts_skin_id));
}

void RequestFactory::SendVTQ_PlayerMountsAttributeRequest(int8_t reqType, int32_t mounts_skin_id) {
  using M = messages::VTQ_PlayerMountsRequest;
  SendNew<M>(RequestId::PlayerMounts, Field(&M::SetReqType, reqType),
             Field(&M::SetMounts_skin_id, mounts_skin_id));
}

// Sets exactly what SendVTQ_PlayerMountsAttributeRequest sets, so the difference between the two
// requests rests on the reqType passed in.
void RequestFactory::SendVTQ_PlayerMountsShareRequest(int8_t reqType, int32_t mounts_skin_id) {
  using M = messages::VTQ_PlayerMountsRequest;
  SendNew<M>(RequestId::PlayerMounts, Field(&M::SetReqType, reqType),
             Field(&M::SetMounts_skin_id, mounts_skin_id));
}

void RequestFactory::SendVTQ_PlayerMountsTrainingTenRequest(int8_t reqType,
                                                            ::vt::List<int32_t> add_id,
                                                            int32_t mounts_skin_id, int32_t index) {
  using M = messages::VTQ_PlayerMountsRequest;
  // No count is set and a single message leaves; the one field added to those of
  // SendVTQ_PlayerMountsTrainingRequest is index.
  SendNew<M>(RequestId::PlayerMounts, Field(&M::SetReqType, reqType),
             Field(&M::SetAdd_id, std::move(add_id)), Field(&M::SetMounts_skin_id, mounts_skin_id),
             Field(&M::SetIndex, index));
}

}  // namespace vt::net
