/*
 * Computes a troop's total power from its formation, the rate of each slot and the capacity of
 * each general. Dict parses the rates, SlotShare turns one rate and capacity into whole power, and
 * GetTotalFightByTroopsId adds the shares and applies the privilege factor last.
 */
#include "features/clan_fight/formation/clan_fight_embattle_power.h"

#include <cmath>

#include "app/config/const_dict.h"
#include "base/error.h"
#include "core/logging/x_logger.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/config/conditions.h"
#include "protocol/runtime/record_json.h"
#include "protocol/session/player_attribute.h"
#include "state/general_mgr.h"
#include "state/player_mgr.h"

namespace vt::clan_fight {
namespace {

// The same thousand in two types: the slot share is worked in floating point, the privilege factor
// in whole numbers.
constexpr float kThousandths = 1000.0f;
constexpr int64_t kRateBase = 1000;

}  // namespace

// Read afresh each time: the dictionary is replaced when a newer one is downloaded.
Map<int32_t, Ptr<data::ClanFightEmbattleCell>> ClanFightEmbattleCellItem::Dict() {
  auto cells = Map<int32_t, Ptr<data::ClanFightEmbattleCell>>::Make();
  Map<int32_t, protocol::String> texts =
      app::ConstDict::Instance()->GetStringDict(ClanFightEmbattleMenuItem::kCellTable);
  // Without the dictionary the caller gets an empty table rather than null, and every slot's rate
  // then counts as 0.
  if (!texts) return cells;
  for (const auto& [slot, text] : texts) {
    auto cell = MakePtr<data::ClanFightEmbattleCell>();
    try {
      protocol::RecordJson::Read(text.Str(), *cell);
    } catch (const ArgumentError&) {
      // A slot the dictionary spells wrongly adds nothing.
      core::XLogger::LogWarningFormat("clan fight slot {0} unreadable", {slot});
      continue;
    }
    cells.Set(slot, cell);
  }
  return cells;
}

int64_t ClanFightEmbattleMenuItem::SlotShare(int32_t rate, int64_t capacity) {
  // A rate of 250 on a capacity of 1001 gives 250.25, which is cut to 250 below.
  const float share = static_cast<float>(rate) / kThousandths * static_cast<float>(capacity);
  if (!std::isfinite(share)) return 0;
  return static_cast<int64_t>(std::trunc(share));
}

int64_t ClanFightEmbattleMenuItem::GetTotalFightByTroopsId(int32_t troopId) {
  Map<int32_t, int32_t> sites = ClanFightCtrl::Instance()->GetEmbattle(troopId);
  if (!sites) return 0;
  const auto cells = ClanFightEmbattleCellItem::Dict();
  Ptr<state::GeneralMgr> generals = state::GeneralMgr::Instance();
  int64_t sum = 0;
  for (const auto& [slot, general] : sites) {
    const int64_t capacity =
        general > 0 ? generals->GetAttributeI64(general, kFightingCapacity) : 0;
    Ptr<data::ClanFightEmbattleCell> cell = cells ? cells.Get(slot) : nullptr;
    // A slot missing from the table has rate 0 and an empty one has capacity 0, so either adds
    // nothing and the loop needs no special case.
    sum += SlotShare(cell ? cell->OpRate() : 0, capacity);
  }
  // The privilege raises every troop's power by its rate, in thousandths.
  const int64_t privilege =
      state::PlayerMgr::Instance()->GetAttributeI64(messages::PlayerAttribute::playerPrivilege);
  if (privilege != 0) {
    // Applied once to the finished sum, multiplying first: 10001 at 1050 gives 10501050 / 1000 =
    // 10501.
    sum =
        sum * app::ConstDict::Instance()->GetI32(kPrivilegeRate, kDefaultPrivilegeRate) / kRateBase;
  }
  return sum;
}

}  // namespace vt::clan_fight
