#include "ui/framework/components/generals/result_seat_layout.h"

#include "state/player_mgr.h"

namespace vt::ui {
namespace {

constexpr int kLargestFormationAttribute = 25;

}  // namespace

ResultSeatLayout ResultSeatLayoutFor(int32_t seats) {
  // Each row's first and last cards stand a few pixels inside their side's frame (the attacker's
  // side spans -618 to -11 about the panel's centre, the defender's 10 to 617).
  if (seats == 5) return {116, 300, 120, {-556, 15, 0}, {78, 15, 0}};
  if (seats == 6) return {95, 300, 100, {-566, 15, 0}, {69, 15, 0}};
  return {};
}

int32_t LargestFormationSeats() {
  return state::PlayerMgr::Instance()->GetAttributeI32(
      static_cast<state::PlayerAttribute>(kLargestFormationAttribute));
}

}  // namespace vt::ui
