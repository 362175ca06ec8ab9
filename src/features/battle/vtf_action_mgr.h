#pragma once

#include <cstdint>
#include <unordered_map>

#include "actors/action_records.h"
#include "actors/role_records.h"
#include "base/ptr.h"

namespace vt::messages {
class FightActionResponse;
}

namespace vt::battle {

// The battle's action records by action id (the server's skill id), and the run-time pieces a
// role builds from them while it plays one.
class VTFActionMgr {
 public:
  // The record of `id`, or null; the same shared record on every look-up.
  static Ptr<actors::VTFAction> GetItem(int32_t id);
  static void Put(const Ptr<actors::VTFAction>& action);
  static void Clear();
  // The run-time form of `action` over `pieceSize` pieces: piece i faces attack target i of the
  // server action (0 past the targets, or without a server action).
  static Ptr<actors::VTFRTAction> GetRuntimeData(
      const Ptr<actors::VTFAction>& action, int pieceSize,
      const Ptr<messages::FightActionResponse>& response);

 private:
  static std::unordered_map<int32_t, Ptr<actors::VTFAction>>& Items();
};

// The battle's role records by role id, and the rush sounds of the attacking side's generals.
class VTFRoleMgr {
 public:
  static Ptr<actors::VTFRole> GetItem(int32_t id);
  static void Put(const Ptr<actors::VTFRole>& role);
  static void SetAttackerRushAudio(int32_t generalId, int32_t audioId);
  static void Clear();
  // 0 when the general has no rush sound.
  static int32_t GetAttackerRushAudioId(int32_t generalId);
  // The defending side has no rush sound.
  static int32_t GetDefenderRushAudioId(int32_t generalId) {
    (void)generalId;
    return 0;
  }
};

}  // namespace vt::battle
