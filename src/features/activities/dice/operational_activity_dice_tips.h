#pragma once

#include <any>
#include <optional>
#include <vector>

#include "base/list.h"
#include "core/components/vt_ref_behaviour.h"
#include "glm/vec4.hpp"
#include "protocol/activity/march.h"
#include "resources/tips/sub_view_tip_window.h"
#include "ui/framework/components/items/item_cell_view.h"

namespace vt::engine {
class ComponentRegistry;
class Transform;
}  // namespace vt::engine

namespace vt::activities {

class DiceTargetItem;

// The results of a quick throw (sub-view 6907901): its lines come one after another and fade in,
// and the view follows the last one once they run past its height.
class DiceQuickThrowResultsTip : public resources::SubViewTipWindow {
 public:
  static constexpr int kComponentId = 6907901;
  enum Element { LineTemplate = 1, LineGrid = 2, LineScroll = 3 };
  static constexpr float kLineEvery = 0.3f;
  static constexpr float kLineFade = 1.5f;
  static constexpr float kLastScroll = 0.1f;

  void Init(const std::vector<std::any>& datas) override;
  void OnScrollView();

 private:
  void ShowText(List<protocol::String> texts);
};

// The march-count rewards (sub-view 6907902): a row per target with its reward and whether it
// was claimed.
class DiceMarchRewardsTip : public resources::SubViewTipWindow {
 public:
  static constexpr int kComponentId = 6907902;
  enum Element { TargetGrid = 1, RowTemplate = 2 };

  std::vector<Ref<DiceTargetItem>> items;

  void Init(const std::vector<std::any>& datas) override;
};

// A march-count target: what to reach, its first reward and the claimed mark.
class DiceTargetItem : public core::VTRefBehaviour {
 public:
  enum Element { DescLabel = 1, ClaimedMark = 2, AwardMount = 3 };
  static constexpr int8_t kClaimed = 2;

  void Init(const Ptr<messages::MarchNumAward>& award);

 private:
  bool awardLoading = false;
  // The row's one reward cell, kept when the row shows another target.
  Ref<ui::ItemCellView> awardCell;
  Ptr<messages::VTQ_ResourceResponse> shownAward;
  // The words' own colour, given back when the row shows a target not yet claimed.
  std::optional<glm::vec4> plainColour;
};

void DescribeDiceTips(engine::ComponentRegistry& registry);

}  // namespace vt::activities
