#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/ref.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::testing {

// The tutorial guide as a screen meets it: the anchors a test puts under function ids, and the
// conditions reported to it (type, value and advance), only those of `watched` when it is set.
class GuideRecorder final : public ui::IGuideService {
 public:
  void Register(ui::IGuide&) override {}
  void Unregister(ui::IGuide&) override {}
  Ref<ui::IGuide> FindFunction(int32_t functionId) override {
    auto anchor = anchors.find(functionId);
    return anchor == anchors.end() ? nullptr : anchor->second;
  }
  bool IsHasNextGuide() override { return false; }
  void UpdateGuideCondition(int8_t type, int32_t value, int8_t advance, uint8_t, int32_t, bool,
                            bool) override {
    if (watched == 0 || type == watched) reports.push_back({type, value, advance});
  }

  std::map<int32_t, Ref<ui::IGuide>> anchors;
  int watched = 0;
  std::vector<std::vector<int>> reports;
};

}  // namespace vt::testing
