#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/date_time.h"
#include "base/ptr.h"

namespace vt::messages {
class ClanFightTroopsResponse;
class TroopsAction;
}  // namespace vt::messages

namespace vt::app {

// The kind of one step of a point battle.
enum class ClanFightActionType : int32_t {
  None = -1,
  Add = -2,
  Move = 0,
  Fight = 1,
  Dispear = 2,
  Callback = 3,
  Harm = 4,
  Dead = 10,
};
const char* ClanFightActionTypeName(ClanFightActionType type);

// A clan's relation to the player.
enum class ClanFightClanType : int32_t { Neutral = 0, Self = 1, Enemy = 2, Alliance = 3 };

// One troop standing in a battle line of a point battle, kept for the length of the battle.
// A busy mark expires: a read of `isBusy` clears one 8 seconds old, `CheckTime` one 10 seconds
// old.
class ClanFightBattleRole {
 public:
  static constexpr int64_t kBusyReadSeconds = 8;
  static constexpr int64_t kBusyCheckSeconds = 10;

  int32_t instanceId = 0;
  Ptr<messages::ClanFightTroopsResponse> data;
  bool isAttacker = false;
  uint8_t lineId = 0;
  int32_t index = 0;
  int32_t hp = 0;
  int32_t maxHp = 0;
  DateTime busyTime;

  bool isBusy();
  void SetIsBusy(bool busy);
  void CheckTime();

  // The local time the marks are compared with (tests move it).
  static inline std::function<DateTime()> Now = [] { return DateTime::Now(); };

 private:
  bool Elapsed(int64_t seconds) const;

  bool mBusy = false;
};

// One step of the server's battle report for a point.
class ClanFightAction {
 public:
  int32_t actionId = 0;
  int32_t instanceId = 0;
  ClanFightActionType type = ClanFightActionType::Move;
  Ptr<ClanFightBattleRole> role;
  Ptr<messages::TroopsAction> source;
  uint8_t updateLineId = 0;
  int32_t updateIndex = 0;
  int32_t updateHp = 0;
  int32_t updateContribute = 0;
  int32_t updateKillNum = 0;

  // The step's kind: `Harm` when the server's action carries a harm type of 1 or more.
  static ClanFightActionType TypeOf(int32_t actionType, int32_t harmType);

  // Seven lines for the log; without a role its lines show "null".
  std::string ToString() const;
};

}  // namespace vt::app
