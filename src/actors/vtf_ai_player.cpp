/*
 * Finds the front general of the avatar's side and sends the avatar to a cell one row behind it.
 * FollowTeam picks the cell and starts the walk; the stop event later calls OnEndMoveInFighting,
 * which records the grid index and turns the avatar to its next target. The row last chosen is
 * remembered, so repeated calls do not restart the walk.
 */
#include "actors/vtf_ai_player.h"

#include <algorithm>
#include <climits>

#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "actors/vtf_battle_position.h"
#include "base/numbers.h"
#include "core/services/vt_services.h"
#include "engine/scene/transform.h"

namespace vt::actors {
namespace {

constexpr int kAttacker = 1;
constexpr int kBothSides = 0;
Random gColumnRandom;

Ptr<IRoleDirectory> Directory() {
  return core::VTServices::Find<IRoleDirectory>();
}

}  // namespace

Random& VTFAIPlayer::ColumnRandom() {
  return gColumnRandom;
}

Ref<VTFAIRole> VTFAIPlayer::Role() {
  if (!role) role = GetComponent<VTFAIRole>();
  return role;
}

void VTFAIPlayer::FollowTeam() {
  Ptr<IRoleDirectory> directory = Directory();
  // The list is reused between calls; deaths are handled by the test in the loop below, not by
  // fetching it again.
  if ((generals.empty() || IsGeneralChange) && directory) {
    generals = directory->GetGenerals(kBothSides);
    IsGeneralChange = false;
  }
  Ref<VTFAIRole> self = Role();
  if (!self) return;
  glm::vec2 cell = VTFBattlePosition::GetCellSize();
  int w = TruncateToInt32(cell.x);
  int hgt = TruncateToInt32(cell.y);
  // Without a grid there is no row to keep behind.
  if (w <= 0 || hgt <= 0) return;
  bool attacker = self->TeamId() == kAttacker;
  // An attacker's front is the lowest grid index and the other side's the highest, so each search
  // starts from the opposite extreme.
  int front = attacker ? INT_MAX : INT_MIN;
  bool found = false;
  for (const auto& general : generals) {
    if (!general || general->Data()->IsDead()) continue;
    int grid = general->Grid();
    front = attacker ? std::min(front, grid) : std::max(front, grid);
    found = true;
  }
  if (!found) return;
  // One row is w cells. With w = 5 and attacking generals at 17 and 22, front is 17 and g is 12,
  // which is row 2. A cell off the grid means no move.
  int g = attacker ? front - w : front + w;
  if (g < 0 || g >= w * hgt) return;
  int row = g / w;
  // Only rows are compared, so a front general changing column does not move the avatar.
  if (row == y) return;
  int column = w / 2 + gColumnRandom.Next(-1, 1);
  x = column;
  y = row;
  int target = row * w + column;
  Ref<engine::Transform> point = VTFBattlePosition::GetFightPosition(target);
  if (!point) return;
  auto event = VTFActionEvent::Create();
  Ref<VTFAIPlayer> me(this);
  VTFActionEventExtension::AddStopEvent(
      event,
      [me](const Ref<VTFAIRole>& host, const VTFActionEvent::ObjectArray& args) {
        if (me) me->OnEndMoveInFighting(host, args);
      },
      {target});
  self->Move(point, event, false, false, VTFMotionState::Run, 0, kStopDistance);
}

void VTFAIPlayer::OnEndMoveInFighting(const Ref<VTFAIRole>& host,
                                      const VTFActionEvent::ObjectArray& args) {
  Ref<VTFAIRole> self = Role();
  if (!self || args.empty()) return;
  // The pointer form of any_cast gives null for an argument that is not an int instead of
  // throwing, and the grid then stays unchanged.
  const int* grid = std::any_cast<int>(&args.front());
  if (grid) self->SetGrid(*grid);
  self->Idle(0);
  Ptr<IRoleDirectory> directory = Directory();
  if (Ref<VTFAIRole> next = directory ? directory->FindNextTarget(self) : nullptr) {
    self->LookAt(next->GetTransform().Position());
  }
}

}  // namespace vt::actors
