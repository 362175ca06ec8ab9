#pragma once

#include <cstdint>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/campaign/board/board_records.h"

namespace vt::campaign::board {

// A score box along a board's points bar: its threshold and icon, claimable once the points
// reach it; a tap claims it, or previews its rewards while it cannot be claimed.
class BoardScoreBoxItem : public core::VTRefBehaviour {
 public:
  enum Element { IconSprite = 1, ThresholdLabel = 2, ClaimedMark = 3, ClaimableEffect = 100 };
  enum State : int32_t { NotClaimed = 0, Claimed = 1 };

  BoardScoreBox Resp;
  bool CanGet() const { return _canGet && !claimSent; }
  // Sends the claim of the box's threshold; set by the board.
  Callback<void(int32_t)> OnClaim;

  // A new record of the box: also the answer to a claim, which lets the box be claimed again.
  void Init(const BoardScoreBox& box);
  void UpdateState(int32_t integral);
  void _OnFunction(int keyEvent) override;

 private:
  bool hasRecord = false;
  bool _canGet = false;
  // A claim is on its way: a second tap sends nothing until the box's next record.
  bool claimSent = false;
};

}  // namespace vt::campaign::board
