#include "state/army_store_cases.h"

#include "app/helpers/business_center_loader_manager.h"
#include "net/response_case_registry.h"
#include "protocol/item/artifice.h"
#include "protocol/item/equipment.h"
#include "protocol/message_ids.h"
#include "protocol/session/prestige.h"
#include "state/equip_bag_manager.h"
#include "state/player_prestige_manager.h"
#include "state/technique_manager.h"

namespace vt::state {
namespace {

using messages::ResponseId;

constexpr const char* kOwner = "state";
constexpr int16_t kEquipAnswer = static_cast<int16_t>(ResponseId::WuQiAll);
constexpr int16_t kTechniqueAnswer = static_cast<int16_t>(ResponseId::Artifice);
constexpr int16_t kPrestigeAnswer = static_cast<int16_t>(ResponseId::PlayerPrestige);

enum EquipAnswer : int32_t { Adorned = 1, Unsnatched = 2, Removed = 3, Changed = 4, Loaded = 7 };
enum TechniqueAnswer : int8_t { WholeTree = 0, PartActivated = 3, PartsActivated = 4 };

void OnEquipAnswer(const net::ResponseWrapperPtr& rw) {
  auto message = rw->As<messages::VTQ_WuQiAllResponse>();
  if (!message) return;
  auto store = EquipBagManager::Instance();
  switch (message->RespType()) {
    case Adorned: store->AdornEquip(message->BagResponse()); break;
    case Unsnatched: store->UnsnatchEquip(message->BagResponse()); break;
    case Removed:
      if (message->__isset.deleteList) store->Remove(message->DeleteList());
      break;
    case Changed:
    case Loaded:
      if (message->__isset.bagResponse) store->Add(message->BagResponse());
      if (message->__isset.bagList) store->Init(message->BagList());
      break;
    default: break;
  }
  // Every equipment answer may have moved a chip count.
  store->RedDotCheckPrompt();
}

void OnTechniqueAnswer(const net::ResponseWrapperPtr& rw) {
  auto message = rw->As<messages::VTQ_ArtificeResponse>();
  if (!message) return;
  auto store = TechniqueManager::Instance();
  if (message->RespType() == WholeTree) {
    store->LocalCache(message->ArtificeList());
  } else {
    store->UpdateData(message->ArtificeList(), message->RenownInfo(), message->RespType());
  }
}

void OnPrestigeAnswer(const net::ResponseWrapperPtr& rw) {
  if (auto message = rw->As<messages::VTQ_PlayerPrestigeResponse>()) {
    PlayerPrestigeManager::Instance()->Update(message);
  }
}

}  // namespace

void InstallArmyStores() {
  auto cases = net::ResponseCaseRegistry::Instance();
  // Every kind: the red dots follow each equipment answer, whichever other owners take it.
  cases->Install(kEquipAnswer, kOwner, {}, OnEquipAnswer);
  cases->Install(kTechniqueAnswer, kOwner, {WholeTree, PartActivated, PartsActivated},
                 OnTechniqueAnswer);
  cases->Install(kPrestigeAnswer, kOwner, {}, OnPrestigeAnswer);
  app::BusinessCenterLoaderManager::RegisterManager(
      "PlayerPrestigeManager", [] { PlayerPrestigeManager::Instance()->Start(); },
      [] {
        if (PlayerPrestigeManager::HasInstance()) PlayerPrestigeManager::Instance()->Destroy();
      });
  app::BusinessCenterLoaderManager::RegisterManager(
      "EquipBagManager", [] { EquipBagManager::Instance()->Start(); },
      [] {
        if (EquipBagManager::HasInstance()) EquipBagManager::Instance()->Destroy();
      });
  app::BusinessCenterLoaderManager::RegisterManager(
      "TechniqueManager", [] { TechniqueManager::Instance()->Start(); },
      [] {
        if (TechniqueManager::HasInstance()) TechniqueManager::Instance()->Destroy();
      });
}

void UninstallArmyStores() {
  if (!net::ResponseCaseRegistry::HasInstance()) return;
  auto cases = net::ResponseCaseRegistry::Instance();
  cases->Remove(kEquipAnswer, kOwner);
  cases->Remove(kTechniqueAnswer, kOwner);
  cases->Remove(kPrestigeAnswer, kOwner);
}

}  // namespace vt::state
