#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/stores/base_update_manager.h"
#include "protocol/session/player_attribute.h"
#include "state/attribute_value_type.h"
#include "state/state_services.h"

namespace vt::messages {
class VTQ_PlayerResponse;
class VTQ_EnterGameResponse;
}  // namespace vt::messages

namespace vt::state {

using messages::PlayerAttribute;
using messages::UpdatePlayerAttributeResponse;

// Hears the changes of single player attributes. `val` holds an int32_t, an int64_t, or the
// record's own protocol::String, List<int32_t> or Map<int32_t, int32_t>.
class IPlayerUpdateListener : public core::IUpdateListener<UpdatePlayerAttributeResponse, int32_t> {
 public:
  virtual void UpdatePlayerAttribute(const std::any& val, PlayerAttribute attributeType,
                                     AttributeValueType attributeValueType) = 0;
  // The store never calls these two.
  void UpdateItem(const Ptr<UpdatePlayerAttributeResponse>&, int32_t, core::EUpdateType) override {}
  void UpdateItemList(const Map<int32_t, Ptr<UpdatePlayerAttributeResponse>>&) override {}
};

// The signed-in player's numbered attributes: level, experience, VIP level, currencies, dungeon
// progress, names and the rest. Seeded by the enter-game answer and kept current by the
// attribute pushes; screens read values by attribute id and listen to single attributes. A few
// attributes drive fixed reactions: guide conditions, story state, account information and the
// SDK's tracking. Records are kept as received and compared by identity.
class PlayerMgr final
    : public core::BaseUpdateManager<UpdatePlayerAttributeResponse, int32_t, PlayerMgr> {
 public:
  using Record = Ptr<UpdatePlayerAttributeResponse>;
  using Listener = IPlayerUpdateListener;

  // Report types of the role report to the SDK.
  enum LogType { kEnterGameLog = 1, kNewAccountLog = 2, kLevelLog = 3 };

  static constexpr int32_t kClanNames = 100022;
  static constexpr int32_t kNoChangeTexts = 100010;
  static constexpr int32_t kMultiDungeons = 20402;
  static constexpr int32_t kRoleReportPage = 1000;
  static constexpr const char* kRoleTemplateTable = "VTFRoleGenerateTemplete";
  static constexpr const char* kUnknownAttribute = "GetPlayerAttributeType not found property of ";

  void OnSingletonInit() override;

  // Queries; none changes the store.
  using BaseUpdateManager::Get;
  Record Get(PlayerAttribute type) const { return Get(static_cast<int32_t>(type)); }
  int32_t GetAttributeI32(PlayerAttribute type) const;
  int64_t GetAttributeI64(PlayerAttribute type) const;
  // "" without a record; null for a record without text.
  protocol::String GetAttributeString(PlayerAttribute type) const;
  List<int32_t> GetAttributeI32List(PlayerAttribute type) const;
  int32_t GetGold() const { return GetAttributeI32(PlayerAttribute::gold); }
  // The attribute of an id; an id outside the enumeration is logged and kept as it is, so that
  // no listener of a known attribute hears of it.
  static PlayerAttribute GetAttributeType(int32_t id);

  // Listeners must be trackable.
  void Register(Listener* listener, PlayerAttribute type, bool getValueNow);
  void Unregister(Listener* listener, PlayerAttribute type);
  using BaseUpdateManager::Register;
  using BaseUpdateManager::Unregister;

  using BaseUpdateManager::Init;
  // Seeds the store from the enter-game answer's player record.
  void Init(const Ptr<messages::VTQ_PlayerResponse>& player);
  // The enter-game answer as the session hands it over: seeding, then the role report.
  void OnEnterGame(const Ptr<messages::VTQ_EnterGameResponse>& response);
  // After an account login answer: a role report for an account new on this device.
  void OnLoggedIn(bool hadOldAccount);

  using BaseUpdateManager::Update;
  // Stores under `key`, raising a change text for the fighting capacities.
  void Update(int32_t key, const Record& record) override;
  void UpdatePlayerAttribute(PlayerAttribute type, int32_t val);
  void UpdatePlayerAttribute(PlayerAttribute type, int64_t val);

  void CallUpdate(const Record& record, int32_t key, core::EUpdateType type) override;
  void CallUpdateAll() override {}
  void Clear(bool callback) override;

  void SendLogData(int logType);
  Ptr<data::VTFRoleGenerateTemplete> CreateNewGenerateData();
  Ptr<data::VTFRoleGenerateTemplete> GetGenerateData();
  void LoadPlayer(const Ref<engine::SceneObject>& root, const IRoleLoader::OnLoaded& onLoaded);
  void LoadPlayerNoMount(const Ref<engine::SceneObject>& root,
                         const IRoleLoader::OnLoaded& onLoaded);
  void UpdateBuffer(const Ref<engine::SceneObject>& role);

  int32_t GetCurrentMultiDungeonId() const;
  int32_t GetPrevMultiDungeonId(int32_t dungeonId) const;
  int32_t GetNextMultiDungeonId(int32_t dungeonId) const;
  int32_t GetCurrentSingleDungeonId() const;
  int32_t GetPrevSingleDungeonId(int32_t dungeonId) const;
  int32_t GetNextSingleDungeonId(int32_t dungeonId) const;

  // The value of a record as listeners receive it, and its kind; `None` when nothing is set.
  static AttributeValueType ValueOf(const UpdatePlayerAttributeResponse& record, std::any& value);

 private:
  void AddSeed(PlayerAttribute type, const Record& record);
  // The attribute list of the player record, 64-bit companion entries folded into their
  // attributes.
  void AddEntryAttributes(const List<Record>& attributes);
  void React(PlayerAttribute type, const UpdatePlayerAttributeResponse& record);
  static bool IsMulti(int32_t dungeonId);
  int32_t Progress() const;

  std::unordered_map<int32_t, std::vector<Ref<Listener>>> attributeListeners;
  Ptr<data::VTFRoleGenerateTemplete> roleTemplate;
  Ptr<data::VTFRoleGenerateTemplete> playerTemplate;
};

}  // namespace vt::state

// The singleton's and store's code is compiled once, in player_mgr.cpp, rather than in every source
// that calls it.
extern template class vt::core::VTSingleton<vt::state::PlayerMgr>;
extern template class vt::core::BaseUpdateManager<vt::messages::UpdatePlayerAttributeResponse,
                                                  int32_t, vt::state::PlayerMgr>;
