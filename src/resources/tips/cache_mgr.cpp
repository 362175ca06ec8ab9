/*
 * Turns what a battle will show into a demand, a map from resource id to instance count, and keeps
 * pools and sound bundles matching it. Demands come from a battle report or from the stored
 * formation, whose changes arrive through the listener methods once Register has run. Both go
 * through the private cache method, which compares the new demand with linkPoolIds and staticObjs,
 * the record of what earlier passes left. The mount has a single pool of its own outside that
 * comparison, and the public Cache that takes a dictionary holds its bundles without recording
 * them there.
 */
#include "resources/tips/cache_mgr.h"

#include <algorithm>
#include <memory>

#include "app/config/const_dict.h"
#include "app/config/vt_device_info.h"
#include "app/paths/vt_l_const.h"
#include "base/format.h"
#include "core/logging/x_logger.h"
#include "core/singletons/engine_host.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "protocol/combat/battle_report.h"
#include "protocol/combat/fight_unit.h"
#include "protocol/combat/formation.h"
#include "resources/loader/bundle_manager.h"
#include "resources/loader/loaded_bundle.h"
#include "resources/loader/vt_pool.h"

namespace vt::resources {
namespace {

using app::VTLConst;
using app::VTLResType;

// These two attributes are read as id lists in FormationDemand, and a change to either also
// triggers a new formation pass.
constexpr int32_t kSkillIdsAttribute = 39;
constexpr int32_t kBufferIdsAttribute = 40;

// The lookup is repeated on each use and may give null; the helpers below then add nothing to the
// demand.
Ptr<IBattleCacheTables> Tables() {
  return core::VTServices::Find<IBattleCacheTables>();
}

// Leaves a count that is already there untouched: an id at 3 stays at 3.
void AddOnce(CacheMgr::Demand& demand, int64_t id) {
  demand.try_emplace(id, 1);
}

// Each occurrence counts, so ids 7, 7, 9 on an empty demand give 7 -> 2 and 9 -> 1.
void Count(CacheMgr::Demand& demand, const std::vector<int64_t>& ids) {
  for (int64_t id : ids) ++demand[id];
}

void AddRushSound(CacheMgr::Demand& demand, int32_t generalId) {
  Ptr<IBattleCacheTables> tables = Tables();
  const int32_t audio = tables ? tables->AttackerRushAudioId(generalId) : 0;
  if (audio != 0) AddOnce(demand, VTLConst::GetResId(audio, VTLResType::Audio));
}

void CountActions(CacheMgr::Demand& demand, const List<int32_t>& actions) {
  Ptr<IBattleCacheTables> tables = Tables();
  if (!tables || !actions) return;
  for (int32_t action : actions) Count(demand, tables->ActionCacheIds(action));
}

void CountBuffers(CacheMgr::Demand& demand, const List<int32_t>& buffers) {
  Ptr<IBattleCacheTables> tables = Tables();
  if (!tables || !buffers) return;
  for (int32_t buffer : buffers) Count(demand, tables->BufferCacheIds(buffer));
}

}  // namespace

CacheMgr::CacheMgr() = default;

// Made on first use. Without a scene the result is null and the next call tries again.
Ref<engine::SceneObject> CacheMgr::CacheUser() {
  if (!cacheUser) {
    // The client has one scene for the whole run: the owner lives as long as it.
    if (engine::Scene* scene = core::EngineHost::Scene())
      cacheUser = scene->CreateObject("CacheUser");
  }
  return cacheUser;
}

// The flag is set before the dictionary is read, so the lookup happens once and an absent
// dictionary leaves an empty list, not a null one.
const Map<int32_t, int32_t>& CacheMgr::FixedRes() {
  if (!fixedMade) {
    fixedMade = true;
    if (Map<int32_t, int32_t> dict = app::ConstDict::Instance()->GetI32Dict(kFixedResources)) {
      for (const auto& [id, type] : dict) fixedRes.Set(id, type);
    }
  }
  return fixedRes;
}

void CacheMgr::Register() {
  if (registered) return;
  registered = true;
  state::PlayerMgr::Instance()->Register(
      this, static_cast<messages::PlayerAttribute>(kMountImageAttribute), true);
  state::EmbattleMgr::Instance()->Register(this, messages::EmbattleType::PVE, true);
  state::GeneralMgr::Instance()->Register(this, true);
}

// Clearing the flag lets a later Register subscribe to the three stores again.
void CacheMgr::Unregister() {
  registered = false;
  state::PlayerMgr::Instance()->Unregister(
      this, static_cast<messages::PlayerAttribute>(kMountImageAttribute));
  state::EmbattleMgr::Instance()->Unregister(this, messages::EmbattleType::PVE);
  state::GeneralMgr::Instance()->Unregister(this);
}

// Pool ids are forgotten here without touching the pools themselves, so the next pass has no
// earlier pools to compare with.
void CacheMgr::OnSingletonReset() {
  VTSingleton<CacheMgr>::OnSingletonReset();
  registered = false;
  embattleGeneralIds.clear();
  linkPoolIds.clear();
}

// With a null or empty dictionary onFinish is not called at all.
void CacheMgr::Cache(const Map<int32_t, int32_t>& dict, Callback<void()> onFinish, int priority) {
  if (!dict || dict.Empty()) return;
  // All handlers share this one counter. It holds the full count before the first load starts, so
  // a load that answers at once cannot finish the batch early. With three resources, the third one
  // to arrive brings it to 0.
  auto left = std::make_shared<int>(dict.Count());
  Ref<engine::SceneObject> user = CacheUser();
  auto handler = [left, onFinish, user](const Ptr<LoadedBundle>& item) {
    // A load that brings nothing is not counted: the caller bounds its own wait.
    if (!item) return;
    item->Require(Ref<Trackable>(user.Get()));
    if (--*left <= 0 && onFinish) onFinish();
  };
  for (const auto& [id, type] : dict) {
    BundleManager::Instance()->Load(VTLConst::GetResId(id, static_cast<VTLResType>(type)), priority,
                                    handler);
  }
}

// The model and the rush sound are wanted once however often they are named, while resources of
// actions and buffs add up over the lists.
CacheMgr::Demand CacheMgr::DemandOf(const messages::FightRoleData& role) {
  Demand demand;
  AddOnce(demand, VTLConst::GetResId(role.ImageId(), VTLResType::PrefabRole));
  AddRushSound(demand, role.GeneralId());
  CountActions(demand, role.MotionIds());
  CountBuffers(demand, role.Equipment_buff());
  return demand;
}

// A friend unit adds no model and no buffs, only its rush sound and actions.
CacheMgr::Demand CacheMgr::DemandOf(const messages::FightFriendDataResponse& friendUnit) {
  Demand demand;
  AddRushSound(demand, friendUnit.General_id());
  CountActions(demand, friendUnit.Motion_id_list());
  return demand;
}

CacheMgr::Demand CacheMgr::BattleDemand(const messages::RpgFightResponse& response) {
  Demand demand;
  for (const auto& [id, type] : FixedRes()) {
    AddOnce(demand, VTLConst::GetResId(id, static_cast<VTLResType>(type)));
  }
  // If one unit needs 2 of a resource and a later one needs 5, the count stays 2, and a resource
  // of the fixed list stays at 1.
  auto merge = [&demand](const Demand& unit) {
    for (const auto& [id, count] : unit) demand.try_emplace(id, count);
  };
  if (const auto& roles = response.FightRoleDataList()) {
    for (const auto& role : roles) {
      if (role) merge(DemandOf(*role));
    }
  }
  for (const auto& friends : {response.AttackerFriend(), response.TargetFriend()}) {
    if (!friends) continue;
    for (const auto& [key, unit] : friends) {
      if (unit) merge(DemandOf(*unit));
    }
  }
  return demand;
}

// All generals write into the same demand, so their counts add up, unlike in BattleDemand: a fixed
// resource starts at 1 and two more uses bring it to 3.
CacheMgr::Demand CacheMgr::FormationDemand() {
  Demand demand;
  for (const auto& [id, type] : FixedRes()) {
    AddOnce(demand, VTLConst::GetResId(id, static_cast<VTLResType>(type)));
  }
  auto generals = state::GeneralMgr::Instance();
  for (int32_t generalId : embattleGeneralIds) {
    // A general the store does not hold needs nothing of the formation.
    if (!generals->GetGeneralResponse(generalId)) continue;
    AddRushSound(demand, generalId);
    CountActions(demand, generals->GetAttributeI32List(generalId, kSkillIdsAttribute));
    CountBuffers(demand, generals->GetAttributeI32List(generalId, kBufferIdsAttribute));
  }
  return demand;
}

void CacheMgr::Cache(const Ptr<messages::RpgFightResponse>& response, Callback<void()> onFinish) {
  if (!response) return;
  cache(BattleDemand(*response), kBattlePriority, std::move(onFinish));
}

void CacheMgr::callUpdateCache() {
  cache(FormationDemand(), kFormationPriority, nullptr);
}

// The demand is taken by value because it is used up on the way: sounds leave it first, then ids
// that already have a pool, and what remains gets new pools.
void CacheMgr::cache(Demand demand, int priority, Callback<void()> onFinish) {
  // Sounds are held as bundles; a pass that names none leaves the held ones alone.
  std::vector<int64_t> sounds;
  for (const auto& [id, count] : demand) {
    if (VTLConst::GetResType(id) == VTLResType::Audio) sounds.push_back(id);
  }
  if (!sounds.empty()) {
    // Sounds must be out of the demand before the pool steps, or they would be made into pools
    // too.
    for (int64_t id : sounds) demand.erase(id);
    Ref<engine::SceneObject> user = CacheUser();
    for (auto it = staticObjs.begin(); it != staticObjs.end();) {
      if (std::find(sounds.begin(), sounds.end(), it->first) == sounds.end()) {
        // Gives back the hold taken with Require when the bundle arrived, under the same owner.
        if (it->second) it->second->Release(Ref<Trackable>(user.Get()));
        it = staticObjs.erase(it);
      } else {
        ++it;
      }
    }
    for (int64_t id : sounds) {
      if (staticObjs.contains(id)) continue;
      Ref<CacheMgr> self(this);
      BundleManager::Instance()->Load(id, priority,
                                      [self, id, user](const Ptr<LoadedBundle>& item) {
                                        if (!item || !self) return;
                                        item->Require(Ref<Trackable>(user.Get()));
                                        self->staticObjs.try_emplace(id, item);
                                      });
    }
  }
  // Pools this manager made before: kept when named again, else left to empty themselves.
  std::vector<int64_t> kept;
  for (int64_t id : linkPoolIds) {
    Ptr<VTPool> pool = PoolMgr::GetPool(id);
    // An id whose pool is gone stays in the demand if it is named, so it gets a new pool below.
    if (!pool) continue;
    auto named = demand.find(id);
    if (named != demand.end()) {
      pool->SetCapacity(named->second);
      demand.erase(named);
      kept.push_back(id);
    } else {
      pool->SetUnloadTag(true);
    }
  }
  // Replaced only after the loop that walks it, and before the next loop appends the new ids.
  linkPoolIds = std::move(kept);
  for (const auto& [id, count] : demand) {
    // A count of 3 asks for a capacity of 3, a maximum of 6 and 3 instances preloaded.
    PoolMgr::CreatePool(id, count, 2 * count, true, count, priority, kPoolLifeTime);
    linkPoolIds.push_back(id);
  }
  // Runs once everything has been requested; it does not wait for sounds or pools to be ready.
  if (onFinish) onFinish();
}

// Integer division drops the last two digits before they are added back: 2001 gives 20 * 10 + 1 =
// 201.
int32_t CacheMgr::MountRoleId(int32_t image) {
  return (image / 100) * 10 + image % 100;
}

void CacheMgr::UpdatePlayerAttribute(const std::any& val, messages::PlayerAttribute attributeType,
                                     state::AttributeValueType attributeValueType) {
  (void)attributeValueType;
  if (static_cast<int32_t>(attributeType) != kMountImageAttribute) return;
  if (app::VTDeviceInfo::IsLimitMemory()) return;
  int32_t image = 0;
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a value
  // that is neither integer type is ignored.
  if (const auto* i32 = std::any_cast<int32_t>(&val)) {
    image = *i32;
  } else if (const auto* i64 = std::any_cast<int64_t>(&val)) {
    image = static_cast<int32_t>(*i64);
  } else {
    return;
  }
  checkSinglePool(poolPlayerMounts, MountRoleId(image), VTLResType::PrefabRole, kMountCapacity,
                  kMountCapacity, kMountPriority, kMountLifeTime);
}

// Takes the caller's pointer by reference and replaces it. The comparison uses the full resource
// id, so the same number under another type counts as a change.
void CacheMgr::checkSinglePool(Ptr<VTPool>& pool, int32_t id, app::VTLResType resType, int capacity,
                               int maxCapacity, int priority, float lifeTime) {
  const int64_t resId = VTLConst::GetResId(id, resType);
  if (pool && pool->ID() == resId) return;
  if (pool) PoolMgr::DestroyPool(pool);
  pool = PoolMgr::CreatePool(resId, capacity, maxCapacity, true, capacity, priority, lifeTime);
}

void CacheMgr::UpdateEmbattle(const Ptr<messages::NewPlayerEmbattleSequenceResponse>& val,
                              messages::EmbattleType type) {
  (void)type;
  // The ids are rebuilt from scratch, so a null formation empties them. This happens even on
  // low-memory devices, where just the cache pass is skipped.
  embattleGeneralIds.clear();
  if (val && val->General_site()) {
    for (const auto& [site, generalId] : val->General_site())
      embattleGeneralIds.push_back(generalId);
  }
  if (app::VTDeviceInfo::IsLimitMemory()) return;
  callUpdateCache();
}

bool CacheMgr::validGeneralAttribute(int32_t attri) {
  return attri == 34 || attri == 38 || attri == kSkillIdsAttribute || attri == kBufferIdsAttribute;
}

// The key is matched against general ids of the formation. The values passed in are not read,
// because the pass takes the lists from the store, which must already hold the change.
void CacheMgr::UpdateGeneralAttribute(const std::any& val, const std::any& oldVal, int32_t key,
                                      int32_t attributeType,
                                      state::AttributeValueType attributeValueType) {
  (void)val;
  (void)oldVal;
  (void)attributeValueType;
  if (!validGeneralAttribute(attributeType)) return;
  if (std::find(embattleGeneralIds.begin(), embattleGeneralIds.end(), key) ==
      embattleGeneralIds.end()) {
    return;
  }
  if (app::VTDeviceInfo::IsLimitMemory()) return;
  callUpdateCache();
}

// Lists the tracked pools and held sounds, not the mount's pool, and writes the text to the error
// log as well as returning it.
std::string CacheMgr::Debug() {
  std::string text;
  for (int64_t id : linkPoolIds) text += Format("-->Pool =[{0}]", id) + "\n";
  text += "-----------------------------\n";
  for (const auto& [id, item] : staticObjs) text += Format("-->StaticObj =[{0}]", id) + "\n";
  core::XLogger::LogError(text);
  return text;
}

}  // namespace vt::resources
