#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/paths/vt_l_const.h"
#include "base/callback.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/services/i_service.h"
#include "core/singletons/vt_singleton.h"
#include "state/embattle_mgr.h"
#include "state/general_mgr.h"
#include "state/player_mgr.h"

namespace vt::engine {
class SceneObject;
}

namespace vt::messages {
class FightFriendDataResponse;
class FightRoleData;
class RpgFightResponse;
}  // namespace vt::messages

namespace vt::resources {

class LoadedBundle;
class VTPool;

// What the battle playback's tables know of what a battle shows: the resources an action or a
// buff needs ready and a general's rush sound. With none installed a battle needs only its
// models and the fixed list.
class IBattleCacheTables : public core::IService {
 public:
  virtual std::vector<int64_t> ActionCacheIds(int32_t actionId) = 0;
  virtual std::vector<int64_t> BufferCacheIds(int32_t bufferId) = 0;
  // 0 when the general has none.
  virtual int32_t AttackerRushAudioId(int32_t generalId) = 0;
};

// Keeps ready, ahead of need, what the player is about to see in a battle: the effects and
// sounds of the generals of the main formation, the current mount's model, a fixed list of
// battle resources and, before a battle plays, everything its report names. Sounds are held as
// bundles by one long-lived owner; everything else becomes a preloaded pool.
class CacheMgr final : public core::VTSingleton<CacheMgr>,
                       public state::IGeneralUpdateListener,
                       public state::IEmbattleUpdateListener,
                       public state::IPlayerUpdateListener {
 public:
  // Resource id -> how many instances one battle may show at once.
  using Demand = std::map<int64_t, int>;

  static constexpr int32_t kFixedResources = 10822;
  static constexpr int32_t kMountImageAttribute = 107;
  static constexpr int kMountCapacity = 5;
  static constexpr int kMountPriority = 80;
  static constexpr float kMountLifeTime = 5000.0f;
  static constexpr int kBattlePriority = 100;
  static constexpr int kFormationPriority = 0;
  static constexpr float kPoolLifeTime = 10.0f;

  CacheMgr();

  Ref<engine::SceneObject> CacheUser();
  const Map<int32_t, int32_t>& FixedRes();

  void Register();
  void Unregister();
  bool Registered() const { return registered; }
  void OnSingletonReset() override;

  // Preloads the listed resources (id -> type) and holds them for the rest of the run;
  // `onFinish` once every one has arrived.
  void Cache(const Map<int32_t, int32_t>& dict, Callback<void()> onFinish, int priority);
  // The pools and sounds of one battle report.
  void Cache(const Ptr<messages::RpgFightResponse>& response, Callback<void()> onFinish);
  std::string Debug();

  // The mount's role id of a mount image: hundreds become tens (1203 -> 123).
  static int32_t MountRoleId(int32_t image);
  // What one role or one friend unit needs.
  static Demand DemandOf(const messages::FightRoleData& role);
  static Demand DemandOf(const messages::FightFriendDataResponse& friendUnit);
  // A battle's demand: the fixed list, then each unit's, the first unit naming a resource
  // setting its count.
  Demand BattleDemand(const messages::RpgFightResponse& response);
  // The formation's demand: the fixed list, then each embattled general's, counts adding up.
  Demand FormationDemand();

  const std::vector<int32_t>& EmbattleGeneralIds() const { return embattleGeneralIds; }
  const std::vector<int64_t>& LinkPoolIds() const { return linkPoolIds; }
  const Ptr<VTPool>& MountPool() const { return poolPlayerMounts; }

  // Store listeners.
  void UpdatePlayerAttribute(const std::any& val, messages::PlayerAttribute attributeType,
                             state::AttributeValueType attributeValueType) override;
  void UpdateEmbattle(const Ptr<messages::NewPlayerEmbattleSequenceResponse>& val,
                      messages::EmbattleType type) override;
  void UpdateGeneralAttribute(const std::any& val, const std::any& oldVal, int32_t key,
                              int32_t attributeType,
                              state::AttributeValueType attributeValueType) override;
  // Whole-record changes of the three stores matter not.
  void UpdateItem(const Ptr<state::VTGeneralItem>&, int32_t, core::EUpdateType) override {}
  void UpdateItemList(const Map<int32_t, Ptr<state::VTGeneralItem>>&) override {}
  void UpdateItem(const Ptr<messages::NewPlayerEmbattleSequenceResponse>&, int32_t,
                  core::EUpdateType) override {}
  void UpdateItemList(
      const Map<int32_t, Ptr<messages::NewPlayerEmbattleSequenceResponse>>&) override {}
  void UpdateItem(const Ptr<messages::UpdatePlayerAttributeResponse>&, int32_t,
                  core::EUpdateType) override {}
  void UpdateItemList(const Map<int32_t, Ptr<messages::UpdatePlayerAttributeResponse>>&) override {}

 private:
  // Keeps `pool` on resource `id`: nothing when it is on it already, else the old pool goes and
  // one preloading `capacity` instances takes its place.
  void checkSinglePool(Ptr<VTPool>& pool, int32_t id, app::VTLResType resType, int capacity,
                       int maxCapacity, int priority, float lifeTime);
  static bool validGeneralAttribute(int32_t attri);
  void callUpdateCache();
  void cache(Demand demand, int priority, Callback<void()> onFinish);

  Ref<engine::SceneObject> cacheUser;
  bool fixedMade = false;
  Map<int32_t, int32_t> fixedRes = Map<int32_t, int32_t>::Make();
  std::map<int64_t, Ptr<LoadedBundle>> staticObjs;
  Ptr<VTPool> poolPlayerMounts;
  std::vector<int32_t> embattleGeneralIds;
  std::vector<int64_t> linkPoolIds;
  bool registered = false;
};

}  // namespace vt::resources
