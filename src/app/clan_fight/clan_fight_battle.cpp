/*
 * Keeps the expiring busy mark of a battle troop, derives the kind of a report step and writes a
 * step out for the log. The mark is a flag plus the time it was last set, and both expiry checks
 * compare that time with the replaceable clock `Now`.
 */
#include "app/clan_fight/clan_fight_battle.h"

#include "base/format.h"
#include "protocol/clan/clan_fight_troop.h"

namespace vt::app {

const char* ClanFightActionTypeName(ClanFightActionType type) {
  switch (type) {
    case ClanFightActionType::None: return "None";
    case ClanFightActionType::Add: return "Add";
    case ClanFightActionType::Move: return "Move";
    case ClanFightActionType::Fight: return "Fight";
    case ClanFightActionType::Dispear: return "Dispear";
    case ClanFightActionType::Callback: return "Callback";
    case ClanFightActionType::Harm: return "Harm";
    case ClanFightActionType::Dead: return "Dead";
  }
  // Reached by a number without an enumerator, such as 5, which TypeOf casts through unchanged.
  return "Unknown";
}

bool ClanFightBattleRole::Elapsed(int64_t seconds) const {
  // The limit is inclusive: a mark exactly 8 seconds old already counts as expired for `isBusy`.
  return Now().Ticks() - busyTime.Ticks() >= seconds * DateTime::kTicksPerSecond;
}

bool ClanFightBattleRole::isBusy() {
  if (Elapsed(kBusyReadSeconds)) {
    mBusy = false;
    return false;
  }
  return mBusy;
}

void ClanFightBattleRole::SetIsBusy(bool busy) {
  mBusy = busy;
  // Marking again restarts the expiry; clearing leaves the old time, which has no effect while the
  // flag is down.
  if (busy) busyTime = Now();
}

void ClanFightBattleRole::CheckTime() {
  // A mark 9 seconds old survives this check, though a read of `isBusy` would clear it.
  if (mBusy && Elapsed(kBusyCheckSeconds)) mBusy = false;
}

ClanFightActionType ClanFightAction::TypeOf(int32_t actionType, int32_t harmType) {
  // The harm type wins over the action type: (1, 2) gives Harm, while (1, 0) gives Fight.
  return harmType >= 1 ? ClanFightActionType::Harm : static_cast<ClanFightActionType>(actionType);
}

std::string ClanFightAction::ToString() const {
  constexpr const char* kNull = "null";
  std::string text = Format("Type=[{0}]", ClanFightActionTypeName(type));
  text += Format("\nID=[{0}]", actionId);
  text += Format("\nAction=[{0}]", source ? source->ToString() : kNull);
  if (role) {
    text += Format("\nData=[{0}]", role->data ? role->data->ToString() : kNull);
    // The step's own `updateHp` is shown against the troop's maximum, not the `hp` the troop
    // holds.
    text += Format("\nHp=[{0}/{1}]", updateHp, role->maxHp);
    text += Format("\nPosition[{0}/{1}]", static_cast<int>(role->lineId), role->index);
  } else {
    text += Format("\nData=[{0}]", kNull);
    text += Format("\nHp=[{0}/{1}]", updateHp, kNull);
    text += Format("\nPosition[{0}/{1}]", kNull, kNull);
  }
  text += Format("\nUpdateTo[{0}/{1}]", static_cast<int>(updateLineId), updateIndex);
  return text;
}

}  // namespace vt::app
