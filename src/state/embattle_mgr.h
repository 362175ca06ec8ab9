#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/list.h"
#include "base/map.h"
#include "core/stores/base_update_manager.h"
#include "protocol/combat/formation.h"

namespace vt::state {

using messages::EmbattleType;
using messages::NewPlayerEmbattleSequenceResponse;

// Hears the changes of the formations of one type.
class IEmbattleUpdateListener
    : public core::IUpdateListener<NewPlayerEmbattleSequenceResponse, int32_t> {
 public:
  virtual void UpdateEmbattle(const Ptr<NewPlayerEmbattleSequenceResponse>& val,
                              EmbattleType type) = 0;
  void UpdateItem(const Ptr<NewPlayerEmbattleSequenceResponse>&, int32_t,
                  core::EUpdateType) override {}
  void UpdateItemList(const Map<int32_t, Ptr<NewPlayerEmbattleSequenceResponse>>&) override {}
};

// The player's formations by type: which general stands on which position of each team. The
// server sends them after game entry and on every change; formation screens edit one locally
// and commit it.
class EmbattleMgr final
    : public core::BaseUpdateManager<NewPlayerEmbattleSequenceResponse, int32_t, EmbattleMgr> {
 public:
  using Record = Ptr<NewPlayerEmbattleSequenceResponse>;
  using Site = Map<int32_t, int32_t>;

  // Formation types, besides those of 200 and above, that are defence formations.
  static constexpr int32_t kDefenceTypes = 10015;
  static constexpr int8_t kCommitRequest = 1;

  void OnSingletonInit() override;

  // Listeners must be trackable.
  void Register(IEmbattleUpdateListener* listener, EmbattleType type, bool getValueNow);
  void Unregister(IEmbattleUpdateListener* listener, EmbattleType type);
  using BaseUpdateManager::Register;
  using BaseUpdateManager::Unregister;

  using BaseUpdateManager::Get;
  Record Get(EmbattleType type) const { return Get(static_cast<int32_t>(type)); }
  Site GetSite(EmbattleType type, int key) const;
  List<int32_t> GetSiteAllGeneralExcludeKey(EmbattleType type, int key) const;
  static void AddSiteGeneral(const Site& site, List<int32_t>& generals);
  bool IsInEmbatle(EmbattleType embattleType, int32_t generalId) const;
  static bool IsDefenseEmbattle(EmbattleType embattleType);

  void UpdateEmbattleTemp(EmbattleType embattleType, Site firstTroop, Site secondTroop,
                          Site thirdTroop, Site fourthTroop);
  void SendRealEmbattleRequest(EmbattleType embattleType);
  // Response 251: the player's formations.
  void Update(const Ptr<messages::NewPlayerEmbattleResponse>& response);
  using BaseUpdateManager::Update;

  void CallUpdate(const Record& item, int32_t key, core::EUpdateType type) override;
  void CallUpdateAll() override {}
  void Clear(bool callback) override;

 private:
  std::unordered_map<int32_t, std::vector<Ref<IEmbattleUpdateListener>>> typeListeners;
};

}  // namespace vt::state
