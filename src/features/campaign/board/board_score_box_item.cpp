/*
 * Holds one score box's record and decides what a tap on it does. Init stores and draws the
 * record, UpdateState then compares the player's points with its threshold, and the tap handler
 * either sends the claim or opens the reward preview. A sent claim blocks further ones until Init
 * delivers the next record.
 */
#include "features/campaign/board/board_score_box_item.h"

#include <string>

#include "core/components/vt_ref_data_base_extension.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/rewards/award_review.h"

namespace vt::campaign::board {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

}  // namespace

void BoardScoreBoxItem::Init(const BoardScoreBox& box) {
  Resp = box;
  hasRecord = true;
  // The answer to a claim: a box it marks claimed is no longer claimable, whether or not the
  // answer carries the points that would say so.
  claimSent = false;
  if (box.state != NotClaimed) _canGet = false;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetSpriteName(*table, IconSprite, box.icon);
  VTRefDataExtension::SetText(*table, ThresholdLabel, std::to_string(box.integral));
  VTRefDataBaseExtension::SetVisible(*table, ClaimedMark, box.state == Claimed);
}

void BoardScoreBoxItem::UpdateState(int32_t integral) {
  // Points equal to the threshold are enough: an unclaimed box at 50 is claimable with 50 or 60
  // points, not with 49. Before the first record it is not claimable.
  _canGet = hasRecord && Resp.state == NotClaimed && integral >= Resp.integral;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ClaimableEffect)) return;
  if (_canGet) {
    VTRefDataExtension::StartAnimation(*table, ClaimableEffect, true, true);
  } else {
    VTRefDataExtension::StopAnimation(*table, ClaimableEffect, true, true);
  }
}

void BoardScoreBoxItem::_OnFunction(int keyEvent) {
  (void)keyEvent;
  if (!hasRecord) return;
  if (_canGet) {
    if (claimSent) return;
    claimSent = true;
    if (OnClaim) OnClaim(Resp.integral);
    return;
  }
  ui::AwardReview::Review(Resp.rewards ? Resp.rewards : Rewards::Make(), "");
}

}  // namespace vt::campaign::board
