#pragma once

#include <vector>

#include "base/ref.h"
#include "resources/tips/sub_view_tip_window.h"
#include "ui/framework/binding/vt_ref_data.h"

namespace vt::resources {

// The artifact's build levels (content 6812002 of the sub-view container): a row per build with
// its name, level text and progress toward the next level.
class EvaluationTip : public SubViewTipWindow {
 public:
  enum Element { RowList = 1, RowTemplate = 10 };
  enum RowElement { RowName = 1, RowLevel = 2, RowProgress = 3 };
  static constexpr int kContent = 6812002;
  static constexpr int32_t kNameText = 6241;

  // exp / expMax; a build without a maximum shows no progress.
  static float Progress(int32_t exp, int32_t expMax);
  void Init(const std::vector<std::any>& datas) override;
  const std::vector<Ref<ui::VTRefData>>& Rows() const { return rows; }

 private:
  std::vector<Ref<ui::VTRefData>> rows;
};

}  // namespace vt::resources
