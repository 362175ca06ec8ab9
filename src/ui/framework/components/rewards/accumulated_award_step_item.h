#pragma once

#include <cstdint>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/combat/fight_unit.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
class Transform;
}  // namespace vt::engine

namespace vt::ui {

class ItemCellView;

// One step of an accumulated award: the progress towards it ("{0}/{1}", each past 99999
// shortened), its reward cell, made once, and, where the template has it, a mark once the
// progress has reached the goal; a step without a goal is hidden. The expedition and the
// cooperative campaign show these rows.
class AccumulatedAwardStepItem : public core::VTRefBehaviour {
 public:
  enum Element { ProgressLabel = 1, AwardCell = 2, ReachedMark = 3 };
  static constexpr int32_t kProgressFormat = 1005;
  static constexpr int64_t kShortenAbove = 99999;
  static constexpr int kCellComponent = 100010000;
  static constexpr float kCellScale = 0.7f;

  // The step shown before the last `Init`, to see whether its progress grew.
  Ptr<messages::HeapAward> Previous;
  Ptr<messages::HeapAward> Data;
  // The award cell: the template's own at element 2, else one made under it for the first
  // award and kept for the later steps.
  Ref<ItemCellView> AwardItem;

  void Init(const Ptr<messages::HeapAward>& step);
  // Whether the last `Init` raised the step's progress.
  bool Grew() const { return Previous && Data && Previous->Num() < Data->Num(); }
  // A copy of the award's icon, made under `from`, flies into this row in 0.3 s, waits 0.2 s,
  // then grows to 1.2 and fades out in 0.2 s and is gone. A hidden row, or a cell without its
  // icon, flies nothing (null).
  Ref<engine::SceneObject> FlyIn(engine::Transform& from);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void TakeCell(const Ref<ItemCellView>& cell, bool made);
  bool loading_ = false;
};

}  // namespace vt::ui
