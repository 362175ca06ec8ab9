/*
 * Tells which troops can still fight and selects or orders troops by that one test, so both lists
 * agree. The troops in the results are the caller's own list objects, so later edits to them show
 * in both.
 */
#include "features/campaign/capture/capture_meng_huo_troops.h"

#include "features/campaign/capture/capture_meng_huo_parent.h"
#include "protocol/family/capture_meng_huo.h"

namespace vt::campaign {

bool CalaculateTroopDead(const ICaptureMengHuoParent* parent, const TroopIds& generalIds) {
  // Without a map every troop counts as wiped: the selection is then empty and the sort keeps the
  // given order.
  if (parent == nullptr || !generalIds) return true;
  for (int32_t id : generalIds) {
    Ptr<messages::CaptureMengHuoGeneralInfo> state = parent->GetAttributesByGeneralId(id);
    if (state && state->Hp() >= 1) return false;
  }
  return true;
}

TroopList SelectionCanUseTroops(const ICaptureMengHuoParent* parent, const TroopList& battleList) {
  auto usable = TroopList::Make();
  if (!battleList) return usable;
  for (const TroopIds& troop : battleList) {
    if (!CalaculateTroopDead(parent, troop)) usable.Add(troop);
  }
  return usable;
}

TroopList SortFightingFirst(const ICaptureMengHuoParent* parent, const TroopList& battleList) {
  auto sorted = TroopList::Make();
  if (!battleList) return sorted;
  for (const TroopIds& troop : battleList) {
    if (!CalaculateTroopDead(parent, troop)) sorted.Add(troop);
  }
  // The second pass appends the wiped troops.
  for (const TroopIds& troop : battleList) {
    if (CalaculateTroopDead(parent, troop)) sorted.Add(troop);
  }
  return sorted;
}

}  // namespace vt::campaign
