#include "features/main/daily_trace_view.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/services/app_services.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_wrap_content.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::main {
namespace {

using messages::ActiveDegreeResponse;
using messages::ActiveMsgResponse;

enum Answer : int8_t { OneChanged = 3, OneChangedToo = 4, OneAddedOrChanged = 98, WholeList = 99 };
constexpr int8_t kAskList = 99;
// The largest figure the progress column shows whole.
constexpr int64_t kShortenAbove = 9999;

// A whole figure that is all of `text`.
std::optional<int64_t> Figure(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

void DailyTraceView::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  app::GameEventManager::Instance()->Register(app::GameEventConst::DAILY_TRACE_DATA,
                                              Bind(this, &DailyTraceView::DataProcess));
  net::RequestFactory::SendActiveDegreeRequest(kAskList, 0);
  DrawRows();
  // The build under store review shows no activities.
  if (auto sdk = core::VTServices::Find<app::ISdkInfo>(); sdk && sdk->IsVerifyingSoftware()) {
    Object().SetActive(false);
  }
}

void DailyTraceView::_OnStart() {
  VTRefBehaviour::_OnStart();
  if (!needUpdate) DrawRows();
}

void DailyTraceView::_OnEable() {
  VTRefBehaviour::_OnEable();
  if (needUpdate) FillListData();
}

void DailyTraceView::_OnDestroy() {
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(app::GameEventConst::DAILY_TRACE_DATA,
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
  entry.ProgressTxt = color + ShownProgress(activity.ProgressDesc().Str()) + "[-]";
  entry.StateTxt = color + stateText + "[-]";
  entry.State = state;
  return entry;
}

std::string DailyTraceView::ShownProgress(const std::string& progress) {
  const std::size_t slash = progress.find('/');
  if (slash == std::string::npos) return progress;
  const std::optional<int64_t> done = Figure(std::string_view(progress).substr(0, slash));
  const std::optional<int64_t> need = Figure(std::string_view(progress).substr(slash + 1));
  if (!done || !need) return progress;
  std::string shown = app::Utils::GetValString(*done, kShortenAbove);
  if (*need == 0) return shown;
  return shown + "/" + app::Utils::GetValString(*need, kShortenAbove);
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
      needUpdate = true;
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
      needUpdate = true;
      addedOrRefresh = true;
      break;
    }
    default: return nullptr;
  }
  if (Object().ActiveInHierarchy()) FillListData();
  return nullptr;
}

void DailyTraceView::FillListData() {
  DrawRows();
  needUpdate = false;
  CheckDailyCommand();
}

// The rows of the entries, six cells that the list recycles as it scrolls; with no entry, not
// even the panel's frame shows.
void DailyTraceView::DrawRows() {
  Ref<core::IVTRefData> table = RefData();
  // The cells are made once the binding table has the list and its row; before, nothing is drawn.
  if (!table || !table->Exist(TraceList) || !table->Exist(RowTemplate)) return;
  std::erase_if(dailyTraceItems, [](const Ref<DailyTraceItem>& row) { return !row; });
  auto entries = List<TraceDailyData>::Make();
  for (const TraceDailyData& entry : traceDailyDatas) entries.Add(entry);
  ui::VTRefDataExtension::UpdateWrapListRef<DailyTraceItem, TraceDailyData>(
      *this, TraceList, RowTemplate, kRows, dailyTraceItems, entries,
      [](DailyTraceItem& row, const TraceDailyData& entry) { row.Init(entry); });
  ResetList();
  engine::Transform& panel = GetTransform();
  for (int i = 0; i < panel.ChildCount(); ++i) {
    engine::SceneObject& child = panel.GetChild(i).Object();
    if (child.GetComponent<DailyTraceItem>()) continue;
    child.SetActive(!traceDailyDatas.empty());
    if (Ref<ui::UIWidget> frame = child.GetComponent<ui::UIWidget>()) FitFrame(*frame);
  }
}

// The list back at its top, where the scroll view puts it (its first row clear of the soft edge
// of its clip), at once or, for a panel that is away, once it shows: a list filled while the HUD
// was hidden stands where one filled before the player's eyes does.
void DailyTraceView::ResetList() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(TraceList)) return;
  Ref<ui::UIScrollView> view;
  for (engine::Transform* at = table->GetEngineElementTransform(TraceList); at && !view;
       at = at->Parent()) {
    view = at->Object().GetComponent<ui::UIScrollView>();
  }
  if (!view) return;
  if (view->Object().ActiveInHierarchy()) return view->ResetPosition();
  if (resetWaiting_) return;
  resetWaiting_ = true;
  core::VTTickHelper::Waitfor(Bind(this,
                                   [this] {
                                     resetWaiting_ = false;
                                     ResetList();
                                   }),
                              1, core::FrameCountType::Update, this);
}

// The frame ends below the last row shown, keeping its top where the layout put it.
void DailyTraceView::FitFrame(ui::UIWidget& frame) {
  if (!frameTop_ || !frameBottom_) {
    frameTop_ = frame.GetTransform().LocalPosition().y + frame.height() / 2.0;
    frameBottom_ = frame.GetTransform().LocalPosition().y - frame.height() / 2.0;
  }
  const double top = frameTop_.value_or(0);
  const double lowest = frameBottom_.value_or(0);
  const std::size_t shown = std::min(traceDailyDatas.size(), dailyTraceItems.size());
  double bottom = lowest;
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> list =
      table && table->Exist(TraceList) ? table->GetEngineElementSceneObject(TraceList) : nullptr;
  Ref<ui::UIWrapContent> wrap = list ? list->GetComponent<ui::UIWrapContent>() : nullptr;
  if (shown > 0 && shown < static_cast<std::size_t>(kRows) && wrap) {
    // Halfway between the last row shown and the first one hidden, less the rows' spacing. The
    // list lays its rows out a frame after they are filled, so their places are taken from the
    // list's own spacing (row i lies i items below the list's origin), not from where they stand
    // yet; the rows lie in the list, the frame in the panel.
    const double origin = GetTransform().InverseTransformPoint(list->GetTransform().Position()).y;
    auto height = [&](std::size_t row) {
      return origin - static_cast<double>(row) * static_cast<double>(wrap->itemSize);
    };
    bottom = std::max((height(shown - 1) + height(shown)) / 2.0 - kFrameMargin, lowest);
  }
  const double height = top - bottom;
  frame.SetHeight(static_cast<int>(height));
  glm::dvec3 at = frame.GetTransform().LocalPosition();
  frame.GetTransform().SetLocalPosition({at.x, top - height / 2.0, at.z});
}

void DailyTraceView::CheckDailyCommand() {
  const bool allDone =
      std::none_of(traceDailyDatas.begin(), traceDailyDatas.end(), [](const TraceDailyData& e) {
        return e.ID != kWelfareId && (e.State == InProgress || e.State == Highlighted);
      });
  app::GameEventManager::Instance()->Dispatch(StateEvent, app::MakeInput(allDone, addedOrRefresh));
  addedOrRefresh = false;
}

void DailyTraceView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DailyTraceView>();
  registry.Register<DailyTraceItem>([](engine::ComponentDescriber<DailyTraceItem>& d) {
    d.Method("OnFunction", &DailyTraceItem::OnFunction);
  });
}

// A row. ------------------------------------------------------------------------------------

void DailyTraceItem::Init(const DailyTraceView::TraceDailyData& entry) {
  traceDailyData = entry;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  ui::VTRefDataExtension::SetText(*table, ContentLabel, entry.Content);
  ui::VTRefDataExtension::SetText(*table, ProgressLabel, entry.ProgressTxt);
  ui::VTRefDataExtension::SetText(*table, StateLabel, entry.StateTxt);
  // The welfare line and the activities each have their own background and width, when the row
  // names them.
  const bool welfare = entry.ID == DailyTraceView::kWelfareId;
  table->VTRefSet<int>(welfare ? WelfareSprite : ActivitySprite, [&](const int& sprite) {
    ui::VTRefDataExtension::SetSpriteName(*table, Background, sprite);
  });
  table->VTRefSet<int>(welfare ? WelfareWidth : ActivityWidth, [&](const int& width) {
    ui::VTRefDataExtension::SetWidth(*table, ContentLabel, width);
  });
}

void DailyTraceItem::OnFunction() {
  if (auto screens = ui::Service<ui::IScreenManager>())
    screens->Goto(app::ConstDict::Instance()->Get(kGotoText), nullptr);
}

}  // namespace vt::main
