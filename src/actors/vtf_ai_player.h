#pragma once

#include <vector>

#include "actors/vtf_action_event.h"
#include "base/random.h"
#include "base/ref.h"
#include "core/components/vt_base_mono.h"

namespace vt::actors {

class VTFAIRole;

// The lord's avatar on the battle field: it keeps one row behind its side's front line and
// walks there whenever the line moves to another row.
class VTFAIPlayer : public core::VTBaseMono {
 public:
  static constexpr float kStopDistance = 0.5f;

  std::vector<Ref<VTFAIRole>> generals;
  // When set, the generals are taken again at the next call.
  bool IsGeneralChange = false;
  // Column and row of the cell it last went to.
  int x = 0;
  int y = 0;

  // The role on the same object, found on first use.
  Ref<VTFAIRole> Role();
  // Called whenever the battle moves on to the next action.
  void FollowTeam();
  // The stop callback of the walk: its single argument is the grid index arrived at.
  void OnEndMoveInFighting(const Ref<VTFAIRole>& host, const VTFActionEvent::ObjectArray& args);

  // The source of the column choice, so that tests can seed it.
  static Random& ColumnRandom();

 private:
  Ref<VTFAIRole> role;
};

}  // namespace vt::actors
