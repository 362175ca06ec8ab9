#include "features/main/daily_trace_view.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::main {
namespace {

using messages::ActiveDegreeResponse;
using messages::ActiveMsgResponse;

enum Answer : int8_t { OneChanged = 3, OneChangedToo = 4, OneAddedOrChanged = 98, WholeList = 99 };
constexpr int8_t kAskList = 99;

}  // namespace

void DailyTraceView::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  app::GameEventManager::Instance()->Register(DataEvent, Bind(this, &DailyTraceView::DataProcess));
  net::RequestFactory::SendActiveDegreeRequest(kAskList, 0);
}

void DailyTraceView::_OnDestroy() {
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(DataEvent,
                                                  Bind(this, &DailyTraceView::DataProcess));
  }
  VTRefBehaviour::_OnDestroy();
}

DailyTraceView::TraceDailyData DailyTraceView::FromActivity(const ActiveMsgResponse& activity) {
  const int32_t state = activity.State();
  const std::string color = state == Done          ? "[7F7F7F]"
                            : state == Highlighted ? "[00FF00]"
                                                   : "[FFFFFF]";
  const std::string stateText = state == Done ? app::ConstDict::Instance()->Get(kDoneText) : "";
  TraceDailyData entry;
  entry.ID = activity.Active_id();
  entry.Content = color + activity.Active_name().Str() + "\n[sub]" +
                  activity.Complete_ques_desc().Str() + "[/sub][-]";
  entry.ProgressTxt = color + activity.ProgressDesc().Str() + "[-]";
  entry.StateTxt = color + stateText + "[-]";
  entry.State = state;
  return entry;
}

// Open and highlighted activities by state, then by id; the completed ones last, by id.
void DailyTraceView::SortTraceItems(std::vector<TraceDailyData>& entries) {
  std::sort(entries.begin(), entries.end(), [](const TraceDailyData& a, const TraceDailyData& b) {
    const bool aDone = a.State == Done;
    const bool bDone = b.State == Done;
    if (aDone != bDone) return bDone;
    if (!aDone && a.State != b.State) return a.State > b.State;
    return a.ID < b.ID;
  });
}

Ptr<app::OutEventParam> DailyTraceView::DataProcess(const Ptr<app::InputEventParam>& param) {
  auto response = param ? param->GetParam<Ptr<ActiveDegreeResponse>>(0) : nullptr;
  if (!response) return nullptr;
  switch (response->RespType()) {
    case OneChanged:
    case OneChangedToo: {
      const auto& activity = response->ActiveMsgResponse();
      if (!activity) return nullptr;
      auto found =
          std::find_if(traceDailyDatas.begin(), traceDailyDatas.end(),
                       [&](const TraceDailyData& e) { return e.ID == activity->Active_id(); });
      if (found == traceDailyDatas.end()) return nullptr;
      *found = FromActivity(*activity);
      SortTraceItems(traceDailyDatas);
      break;
    }
    case OneAddedOrChanged: {
      const auto& activity = response->ActiveMsgResponse();
      if (!activity) return nullptr;
      auto found =
          std::find_if(traceDailyDatas.begin(), traceDailyDatas.end(),
                       [&](const TraceDailyData& e) { return e.ID == activity->Active_id(); });
      if (found != traceDailyDatas.end()) {
        *found = FromActivity(*activity);
      } else {
        traceDailyDatas.push_back(FromActivity(*activity));
      }
      break;
    }
    case WholeList: {
      traceDailyDatas.clear();
      if (!response->TodayWelfare().Empty()) {
        traceDailyDatas.push_back(
            {kWelfareId, response->TodayWelfare().Str(), "", "", Highlighted});
      }
      if (!response->ActiveMsgResponseList()) return nullptr;
      for (const auto& activity : response->ActiveMsgResponseList()) {
        if (activity) traceDailyDatas.push_back(FromActivity(*activity));
      }
      SortTraceItems(traceDailyDatas);
      addedOrRefresh = true;
      break;
    }
    default: return nullptr;
  }
  FillListData();
  return nullptr;
}

void DailyTraceView::FillListData() {
  if (Ref<core::IVTRefData> table = RefData()) {
    for (int i = 0; i < kRows; ++i) {
      const bool shown = i < static_cast<int>(traceDailyDatas.size());
      core::VTRefDataBaseExtension::SetVisiable(*table, FirstRow + i, shown);
      Ref<engine::SceneObject> row = table->GetEngineElementSceneObject(FirstRow + i);
      Ref<core::IVTRefData> parts = row ? row->GetComponent<core::IVTRefData>() : nullptr;
      if (!shown || !parts) continue;
      const TraceDailyData& entry = traceDailyDatas[static_cast<std::size_t>(i)];
      ui::VTRefDataExtension::SetText(*parts, ContentLabel, entry.Content);
      ui::VTRefDataExtension::SetText(*parts, ProgressLabel, entry.ProgressTxt);
      ui::VTRefDataExtension::SetText(*parts, StateLabel, entry.StateTxt);
    }
  }
  CheckDailyCommand();
}

void DailyTraceView::CheckDailyCommand() {
  const bool allDone =
      std::none_of(traceDailyDatas.begin(), traceDailyDatas.end(), [](const TraceDailyData& e) {
        return e.ID != kWelfareId && (e.State == InProgress || e.State == Highlighted);
      });
  app::GameEventManager::Instance()->Dispatch(StateEvent, app::MakeInput(allDone, addedOrRefresh));
  addedOrRefresh = false;
}

}  // namespace vt::main
