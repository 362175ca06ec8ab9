#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/activity/daily_activity.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::main {

// The side panel of the HUD with the day's activities, their progress and state. After each
// refill it tells the HUD whether anything is left to do (event 1007).
class DailyTraceView : public core::VTRefBehaviour {
 public:
  struct TraceDailyData {
    int32_t ID = 0;
    std::string Content;
    std::string StateTxt;
    std::string ProgressTxt;
    int32_t State = 0;
  };
  enum Element { FirstRow = 201 };
  enum RowPart { ContentLabel = 2, ProgressLabel = 3, StateLabel = 4 };
  enum State : int32_t { InProgress = 0, Done = 1, Highlighted = 2 };
  enum Event { DataEvent = 1006, StateEvent = 1007 };
  static constexpr int kRows = 6;
  static constexpr int32_t kWelfareId = -1;
  static constexpr int kDoneText = 6178;

  Ptr<app::OutEventParam> DataProcess(const Ptr<app::InputEventParam>& param);
  static void SortTraceItems(std::vector<TraceDailyData>& entries);
  const std::vector<TraceDailyData>& Entries() const { return traceDailyDatas; }

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;

 private:
  static TraceDailyData FromActivity(const messages::ActiveMsgResponse& activity);
  void FillListData();
  void CheckDailyCommand();

  std::vector<TraceDailyData> traceDailyDatas;
  bool addedOrRefresh = false;
};

}  // namespace vt::main
