#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "actors/action_records.h"
#include "actors/role_records.h"
#include "actors/skill_records.h"
#include "actors/vt_role_loader.h"
#include "actors/vtf_buffer_object.h"
#include "base/ptr.h"
#include "core/tables/thrift_data_manager.h"
#include "protocol/config/battle_tables.h"

namespace vt::messages {
class FightActionResponse;
}

namespace vt::battle {

// The action table by action id (the server's skill id).
class VTFActionTable final
    : public core::DefaultThriftDictDataManager<data::VTFActionDict, data::VTFAction, int32_t,
                                                VTFActionTable> {};

// The buff table by buff id.
class VTFBufferTable final
    : public core::DefaultThriftDictDataManager<data::VTFBufferDict, data::VTFBuffer, int32_t,
                                                VTFBufferTable> {};

// The role table by role id; every role without movement values of its own takes the table's.
class VTFRoleTable final
    : public core::DefaultThriftDictDataManager<data::VTFRoleDict, data::VTFRole, int32_t,
                                                VTFRoleTable> {
 public:
  void LoadDict() override;
};

// The battle's action records by action id, in the form the roles play them: read from the
// action table once per record and shared by every play. Records put in by code come first.
class VTFActionMgr {
 public:
  // The record of `id`, or null; the same shared record on every look-up.
  static Ptr<actors::VTFAction> GetItem(int32_t id);
  static void Put(const Ptr<actors::VTFAction>& action);
  // Forgets the records read and put.
  static void Clear();
  // The run-time form of `action` over `pieceSize` pieces: piece i faces attack target i of the
  // server action (0 past the targets, or without a server action). From the pool.
  static Ptr<actors::VTFRTAction> GetRuntimeData(
      const Ptr<actors::VTFAction>& action, int pieceSize,
      const Ptr<messages::FightActionResponse>& response);
  // A runtime skill record from the pool, fresh (no stage switched, not handed back), for
  // `skill` as piece `pieceIndex` fires it.
  static Ptr<actors::VTFRTSkill> GetRuntimeData(const Ptr<actors::VTFSkill>& skill, int pieceIndex);
  // Back to the pool; a record already there is not put twice. Effects of the stage may still
  // read it.
  static void ReleaseRuntimeData(const Ptr<actors::VTFRTSkill>& skill);
  static std::size_t PooledSkills() { return skillPool_.size(); }

 private:
  static inline std::unordered_map<int32_t, Ptr<actors::VTFAction>> items_;
  static inline std::vector<Ptr<actors::VTFRTSkill>> skillPool_;
  // Every run-time action made; one no role holds any more is taken again.
  static inline std::vector<Ptr<actors::VTFRTAction>> _actionPool;
};

// The battle's buff records for the roles.
class VTFBufferMgr final : public actors::IBufferTable {
 public:
  Ptr<actors::VTFBuffer> GetItem(int id) override;

 private:
  std::unordered_map<int32_t, Ptr<actors::VTFBuffer>> items_;
};

// The battle's role records by role id, and the rush sounds of the attacking side's generals.
class VTFRoleMgr final : public actors::IRoleTable {
 public:
  Ptr<actors::VTFRole> GetItem(int id) override;
  // 0 when the table has no rush sound for the general.
  static int32_t GetAttackerRushAudioId(int32_t generalId);
  // The defending side has no rush sound.
  static int32_t GetDefenderRushAudioId(int32_t generalId) {
    (void)generalId;
    return 0;
  }

 private:
  std::unordered_map<int32_t, Ptr<actors::VTFRole>> items_;
};

}  // namespace vt::battle
