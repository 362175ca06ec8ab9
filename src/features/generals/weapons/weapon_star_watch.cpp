/*
 * Decides whether a star-up was answered by comparing two snapshots of the slots' record
 * addresses, one taken when Start is called and carried in the timer's closure, the other taken
 * kAnswerSeconds later.
 */
#include "features/generals/weapons/weapon_star_watch.h"

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/timing/vt_tick_helper.h"
#include "state/general_mgr.h"

namespace vt::generals {

std::vector<const void*> WeaponStarWatch::SlotsOf(int32_t generalId) {
  std::vector<const void*> slots;
  if (Ptr<state::VTGeneralItem> general = state::GeneralMgr::Instance()->Get(generalId)) {
    for (const Ptr<state::VTGeneralWeaponItem>& slot : general->Weapons()) {
      // An empty slot keeps its place as null, so filling it also counts as a change.
      slots.push_back(slot ? slot->Data().Get() : nullptr);
    }
  }
  return slots;
}

void WeaponStarWatch::Start(core::IDisposableOnDestroy& owner, int32_t generalId,
                            Callback<void()> onUnanswered) {
  const std::vector<const void*> asked = SlotsOf(generalId);
  core::VTTickHelper::Waitfor(Unbound<void()>([generalId, asked, onUnanswered] {
                                // A general that is gone by now gives an empty list, which differs
                                // from a filled snapshot, so nothing is released.
                                if (SlotsOf(generalId) != asked) return;
                                app::GameEventManager::Instance()->Dispatch(
                                    app::GameEventConst::General_Frozen, app::MakeInput(kRelease));
                                if (onUnanswered) onUnanswered();
                              }),
                              kAnswerSeconds, &owner);
}

}  // namespace vt::generals
