#pragma once

#include <cstdint>

#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/combat/fight_unit.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

// One step of an accumulated award: the progress towards it ("{0}/{1}") and its reward cell; a
// step without a goal is hidden. The expedition and the cooperative campaign show these rows.
class MultiplayerCampaignMode1AccumulativeItem : public core::VTRefBehaviour {
 public:
  enum Element { ProgressLabel = 1, AwardCell = 2 };
  static constexpr int32_t kProgressFormat = 1005;

  // The step shown before the last `Init`, to see whether its progress grew.
  Ptr<messages::HeapAward> Previous;
  Ptr<messages::HeapAward> Data;

  void Init(const Ptr<messages::HeapAward>& step);

  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::ui
