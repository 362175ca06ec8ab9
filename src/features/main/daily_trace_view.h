#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/activity/daily_activity.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class UIWidget;
}

namespace vt::main {

class DailyTraceItem;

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
  enum Element { TraceList = 1, RowTemplate = 2 };
  enum State : int32_t { InProgress = 0, Done = 1, Highlighted = 2 };
  enum Event { StateEvent = 1007 };
  static constexpr int kRows = 6;
  static constexpr int32_t kWelfareId = -1;
  static constexpr int kDoneText = 6178;
  static constexpr int kComponentId = 104001;
  // Room below the last row shown: the panel's padding.
  static constexpr double kFrameMargin = 16;

  Ptr<app::OutEventParam> DataProcess(const Ptr<app::InputEventParam>& param);
  static void SortTraceItems(std::vector<TraceDailyData>& entries);
  // A count against its need ("3/5") as the row's narrow column shows it: figures past four
  // digits shortened with the counters' words ("2.15B"), a need of nothing left out; any other
  // text as the server wrote it.
  static std::string ShownProgress(const std::string& progress);
  const std::vector<TraceDailyData>& Entries() const { return traceDailyDatas; }
  // Draws the entries into the row cells, then reports to the HUD.
  void FillListData();
  bool NeedUpdate() const { return needUpdate; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnEable() override;
  void _OnDestroy() override;

 private:
  static TraceDailyData FromActivity(const messages::ActiveMsgResponse& activity);
  void CheckDailyCommand();
  void DrawRows();
  void FitFrame(ui::UIWidget& frame);
  void ResetList();

  std::vector<Ref<DailyTraceItem>> dailyTraceItems;
  std::vector<TraceDailyData> traceDailyDatas;
  bool needUpdate = false;
  bool addedOrRefresh = false;
  // A reset of the list waits for the panel to show.
  bool resetWaiting_ = false;
  std::optional<double> frameTop_;
  std::optional<double> frameBottom_;
};

// One row of the activities panel: the activity, its progress and its state, on the background
// and at the width of its kind (the day's welfare line or an activity). A tap goes to the day's
// activities.
class DailyTraceItem : public core::VTRefBehaviour {
 public:
  enum Element {
    Background = 1,
    ContentLabel = 2,
    ProgressLabel = 3,
    StateLabel = 4,
    WelfareSprite = 100,
    ActivitySprite = 101,
    WelfareWidth = 102,
    ActivityWidth = 103
  };
  static constexpr int kGotoText = 9012;

  void Init(const DailyTraceView::TraceDailyData& entry);
  const DailyTraceView::TraceDailyData& TraceDailyData() const { return traceDailyData; }
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

 private:
  DailyTraceView::TraceDailyData traceDailyData;
};

}  // namespace vt::main
