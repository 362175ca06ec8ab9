// Senders of the item, equipment, shop and recharge requests.
#include "net/request_factory.h"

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

void RequestFactory::GetPackageOperation(int8_t reqType, int32_t general_id, int32_t instance_id,
                                         int32_t index, int32_t num) {
  auto message = MakePtr<messages::VTQ_PlayerBagRequest>();
  message->SetReqType(reqType);
  message->SetGeneral_id(general_id);
  message->SetInstance_id(instance_id);
  message->SetIndex(index);
  message->SetNum(num);
  _sendRequest(RequestId::PlayerBag, message);
}

void RequestFactory::SendAwardMenuRequest(int8_t award_type) {
  auto message = MakePtr<messages::AwardMenuRequest>();
  message->SetAward_type(award_type);
  _sendRequest(RequestId::AwardMenu, message);
}

void RequestFactory::SendBuyRequest(int8_t reqType, int32_t number,
                                    ::vt::Map<int32_t, int32_t> itemMap, int32_t resource_id,
                                    int8_t resource_type) {
  auto message = MakePtr<messages::BuyRequest>();
  message->SetReqType(reqType);
  message->SetNumber(number);
  message->SetItemMap(std::move(itemMap));
  message->SetResource_id(resource_id);
  message->SetResource_type(resource_type);
  _sendRequest(RequestId::Buy, message);
}

void RequestFactory::SendStoreRequest(int8_t reqType, int32_t instanceID, int32_t num) {
  auto message = MakePtr<messages::StoreRequest>();
  message->SetReqType(reqType);
  message->SetInstanceID(instanceID);
  message->SetNum(num);
  _sendRequest(RequestId::Store, message);
}

void RequestFactory::SendPlayerWeaponRequest(int8_t reqType, int32_t general_id,
                                             int32_t instance_id, int16_t index, int32_t weapon_id,
                                             int32_t num) {
  auto message = MakePtr<messages::PlayerWeaponRequest>();
  message->SetReqType(reqType);
  message->SetGeneral_id(general_id);
  message->SetInstance_id(instance_id);
  message->SetIndex(index);
  message->SetWeapon_id(weapon_id);
  message->SetNum(num);
  _sendRequest(RequestId::PlayerWeapon, message);
}

void RequestFactory::SendPayRequest(int8_t reqType, int32_t publisher_id) {
  auto message = MakePtr<messages::PayRequest>();
  message->SetReqType(reqType);
  message->SetPublisher_id(publisher_id);
  _sendRequest(RequestId::Pay, message);
}

void RequestFactory::Send_VTQ_FightDrumRequest(int8_t reqType) {
  auto message = MakePtr<messages::VTQ_FightDrumRequest>();
  message->SetReqType(reqType);
  _sendRequest(RequestId::FightDrum, message);
}

void RequestFactory::Send_Banner_Request(int8_t reqType, int32_t banner_id) {
  auto message = MakePtr<messages::VTQ_BannerRequest>();
  message->SetReqType(reqType);
  message->SetBanner_id(banner_id);
  _sendRequest(RequestId::Banner, message);
}

void RequestFactory::Send_Mount_Request(int8_t reqType, int32_t mounts_id, int32_t skill_id) {
  auto message = MakePtr<messages::VTQ_MountsRequest>();
  message->SetReqType(reqType);
  message->SetMounts_id(mounts_id);
  message->SetSkill_id(skill_id);
  _sendRequest(RequestId::Mounts, message);
}

void RequestFactory::Send_WuQi_Request(int8_t reqType, int32_t instance_id, int32_t id,
                                       ::vt::List<int32_t> decompose_list, int32_t num,
                                       int32_t index) {
  auto message = MakePtr<messages::VTQ_WuQiRequest>();
  message->SetReqType(reqType);
  message->SetInstance_id(instance_id);
  message->SetId(id);
  message->SetDecompose_list(std::move(decompose_list));
  message->SetNum(num);
  message->SetIndex(index);
  _sendRequest(RequestId::WuQi, message);
}

void RequestFactory::SendVTQ_ShopRequest(int8_t reqType, int8_t shop_type, int32_t id,
                                         int32_t site) {
  auto message = MakePtr<messages::VTQ_ShopRequest>();
  message->SetReqType(reqType);
  message->SetShop_type(shop_type);
  message->SetId(id);
  message->SetSite(site);
  _sendRequest(RequestId::Shop, message);
}

void RequestFactory::SendVTQ_OpenPackageRequest(int8_t reqType, int32_t itemId, int32_t itemNumber,
                                                int32_t orginItemId, int32_t index, int8_t type) {
  auto message = MakePtr<messages::VTQ_OpenPackageRequest>();
  message->SetReqType(reqType);
  message->SetItemId(itemId);
  message->SetItemNumber(itemNumber);
  message->SetOrginItemId(orginItemId);
  message->SetIndex(index);
  message->SetType(type);
  _sendRequest(RequestId::OpenPackage, message);
}

void RequestFactory::SendVTQ_GroceriesShopRequest(int8_t reqType, int32_t shop_type, int32_t id,
                                                  int32_t buyNum) {
  auto message = MakePtr<messages::VTQ_GroceriesShopRequest>();
  message->SetReqType(reqType);
  message->SetShop_type(shop_type);
  message->SetId(id);
  message->SetBuyNum(buyNum);
  _sendRequest(RequestId::GroceriesShop, message);
}

void RequestFactory::SendVTQ_GiftShopRequest(int8_t reqType, int32_t giftShopId, int32_t giftId,
                                             int32_t id, int32_t type, int32_t num) {
  auto message = MakePtr<messages::VTQ_GiftShopRequest>();
  message->SetReqType(reqType);
  message->SetGiftShopId(giftShopId);
  message->SetGiftId(giftId);
  message->SetId(id);
  message->SetType(type);
  message->SetNum(num);
  _sendRequest(RequestId::GiftShop, message);
}

void RequestFactory::SendVTQ_RechargeVipRequest(int8_t reqType, int32_t openType, int32_t vipLvl) {
  auto message = MakePtr<messages::VTQ_RechargeVipRequest>();
  message->SetReqType(reqType);
  message->SetOpenType(openType);
  message->SetVipLvl(vipLvl);
  _sendRequest(RequestId::RechargeVip, message);
}

void RequestFactory::SendVTQ_FundRequest(int8_t reqType, int32_t questId, int32_t questType,
                                         int32_t groupId) {
  auto message = MakePtr<messages::VTQ_FundRequest>();
  message->SetReqType(reqType);
  message->SetQuestId(questId);
  message->SetQuestType(questType);
  message->SetGroupId(groupId);
  _sendRequest(RequestId::Fund, message);
}

void RequestFactory::SendVTQ_FirstChargeRequest(int8_t reqType, int32_t id) {
  auto message = MakePtr<messages::VTQ_FirstChargeRequest>();
  message->SetReqType(reqType);
  message->SetId(id);
  _sendRequest(RequestId::FirstCharge, message);
}

void RequestFactory::SendVTQ_ArtificeRequest(int8_t reqType, int32_t id, int32_t childId,
                                             int32_t partId, ::vt::List<int32_t> instanceIdList) {
  auto message = MakePtr<messages::VTQ_ArtificeRequest>();
  message->SetReqType(reqType);
  message->SetId(id);
  message->SetChildId(childId);
  message->SetPartId(partId);
  message->SetInstanceIdList(std::move(instanceIdList));
  _sendRequest(RequestId::Artifice, message);
}

void RequestFactory::SendVTQ_RechargeGiveGeneralsRequest(int8_t reqType, int32_t id) {
  auto message = MakePtr<messages::VTQ_RechargeGiveGeneralsRequest>();
  message->SetReqType(reqType);
  message->SetId(id);
  _sendRequest(RequestId::RechargeGiveGenerals, message);
}

void RequestFactory::SendVTQ_GoldConsumeRankRequest(int8_t reqType, int32_t id, int32_t awardId) {
  auto message = MakePtr<messages::VTQ_GoldConsumeRankRequest>();
  message->SetReqType(reqType);
  message->SetId(id);
  message->SetAwardId(awardId);
  _sendRequest(RequestId::GoldConsumeRank, message);
}

void RequestFactory::SendVTQ_CustomizeGiftRequest(
    int8_t reqType, int32_t id, int32_t shopId,
    ::vt::Map<int32_t, ::vt::Ptr<::vt::messages::CustomizeGiftInfoAward>> itemMap) {
  auto message = MakePtr<messages::VTQ_CustomizeGiftRequest>();
  message->SetReqType(reqType);
  message->SetId(id);
  message->SetShopId(shopId);
  message->SetItemMap(std::move(itemMap));
  _sendRequest(RequestId::CustomizeGift, message);
}

void RequestFactory::SendVTQ_ArtifactMakeRequest(int8_t reqType, int32_t general_id,
                                                 int32_t instanceId, int32_t userId,
                                                 ::vt::List<int32_t> instanceIdList,
                                                 int8_t bodyPart) {
  auto message = MakePtr<messages::VTQ_ArtifactMakeRequest>();
  message->SetReqType(reqType);
  message->SetGeneral_id(general_id);
  message->SetInstanceId(instanceId);
  message->SetUserId(userId);
  message->SetInstanceIdList(std::move(instanceIdList));
  message->SetBodyPart(bodyPart);
  _sendRequest(RequestId::ArtifactMake, message);
}

void RequestFactory::SendVTQ_PlayerMountsCommonRequest(int8_t reqType) {
  auto message = MakePtr<messages::VTQ_PlayerMountsRequest>();
  message->SetReqType(reqType);
  _sendRequest(RequestId::PlayerMounts, message);
}

void RequestFactory::SendVTQ_PlayerMountsRequest(int8_t reqType, int32_t general_id) {
  auto message = MakePtr<messages::VTQ_PlayerMountsRequest>();
  message->SetReqType(reqType);
  message->SetGeneral_id(general_id);
  _sendRequest(RequestId::PlayerMounts, message);
}

void RequestFactory::SendVTQ_PlayerMountsOperRequest(int8_t reqType, int32_t general_id,
                                                     int32_t mounts_skin_id) {
  auto message = MakePtr<messages::VTQ_PlayerMountsRequest>();
  message->SetReqType(reqType);
  message->SetGeneral_id(general_id);
  message->SetMounts_skin_id(mounts_skin_id);
  _sendRequest(RequestId::PlayerMounts, message);
}

void RequestFactory::SendVTQ_PlayerMountsLockAttributeRequest(int8_t reqType,
                                                              int32_t mounts_skin_id,
                                                              ::vt::List<int32_t> add_id) {
  auto message = MakePtr<messages::VTQ_PlayerMountsRequest>();
  message->SetReqType(reqType);
  message->SetMounts_skin_id(mounts_skin_id);
  message->SetAdd_id(std::move(add_id));
  _sendRequest(RequestId::PlayerMounts, message);
}

void RequestFactory::SendVTQ_PlayerMountsTrainingRequest(int8_t reqType, ::vt::List<int32_t> add_id,
                                                         int32_t mounts_skin_id) {
  auto message = MakePtr<messages::VTQ_PlayerMountsRequest>();
  message->SetReqType(reqType);
  message->SetAdd_id(std::move(add_id));
  message->SetMounts_skin_id(mounts_skin_id);
  _sendRequest(RequestId::PlayerMounts, message);
}

void RequestFactory::SendVTQ_PlayerMountsExchangeRequest(int8_t reqType, int32_t mounts_skin_id,
                                                         int32_t swap_mounts_skin_id) {
  auto message = MakePtr<messages::VTQ_PlayerMountsRequest>();
  message->SetReqType(reqType);
  message->SetMounts_skin_id(mounts_skin_id);
  message->SetSwap_mounts_skin_id(swap_mounts_skin_id);
  _sendRequest(RequestId::PlayerMounts, message);
}

void RequestFactory::SendVTQ_PlayerMountsAttributeRequest(int8_t reqType, int32_t mounts_skin_id) {
  auto message = MakePtr<messages::VTQ_PlayerMountsRequest>();
  message->SetReqType(reqType);
  message->SetMounts_skin_id(mounts_skin_id);
  _sendRequest(RequestId::PlayerMounts, message);
}

void RequestFactory::SendVTQ_PlayerMountsShareRequest(int8_t reqType, int32_t mounts_skin_id) {
  auto message = MakePtr<messages::VTQ_PlayerMountsRequest>();
  message->SetReqType(reqType);
  message->SetMounts_skin_id(mounts_skin_id);
  _sendRequest(RequestId::PlayerMounts, message);
}

void RequestFactory::SendVTQ_PlayerMountsTrainingTenRequest(int8_t reqType,
                                                            ::vt::List<int32_t> add_id,
                                                            int32_t mounts_skin_id, int32_t index) {
  auto message = MakePtr<messages::VTQ_PlayerMountsRequest>();
  message->SetReqType(reqType);
  message->SetAdd_id(std::move(add_id));
  message->SetMounts_skin_id(mounts_skin_id);
  message->SetIndex(index);
  _sendRequest(RequestId::PlayerMounts, message);
}

}  // namespace vt::net
