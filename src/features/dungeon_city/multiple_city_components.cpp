/*
 * Drives the bars around a city view and the window with its ranking and production texts. The
 * bars write to their widgets through the reference table and leave quietly when it is absent.
 * Keys of the title and actions bars are passed on to whoever set FunctionCallBack, while the
 * single-city bar answers its own key by running a configured command. The title bar also owns a
 * countdown: its time, prefix and end callback live in fields that a repeating call, started by
 * name, reads on every tick. Init of a bar comes before its use, since it stores or resets the
 * state that later calls rely on.
 */
#include "features/dungeon_city/multiple_city_components.h"

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "resources/screens/scene_mgr.h"
#include "startup/sdk/sdk_info.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/ui_table.h"

namespace vt::dungeon_city {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

std::string CityName(int32_t dungeonId) {
  return app::ConstDict::Instance()
      ->GetStringDictValue(DungeonCityView::kCityNames, dungeonId)
      .Str();
}

}  // namespace

void MultipleCityTitleBar::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  if (startup::SDKInfo::IsVerifyingSoftware()) Object().SetActive(false);
}

// Besides filling in the name and the neighbour buttons, this ends a countdown left from the city
// shown before, because HideBarbarinaTip cancels the tick.
void MultipleCityTitleBar::Init(int32_t dungeonId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  ui::ViewUtils::CheckPassMultipleDungeonCity(*table, dungeonId, PrevButton, NextButton);
  VTRefDataExtension::SetText(*table, NameLabel, CityName(dungeonId));
  HideBarbarinaTip();
}

void MultipleCityTitleBar::SetDungeonName(const std::string& name) {
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::SetText(*table, NameLabel, name);
}

void MultipleCityTitleBar::SetMaxForces(const std::string& value) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, MaxForcesLabel, value);
  RepositionLabels();
}

void MultipleCityTitleBar::RepositionLabels() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(LabelTable)) return;
  if (Ref<ui::UITable> labels = table->GetEngineElement<ui::UITable>(LabelTable))
    labels->SetRepositionNow(true);
}

void MultipleCityTitleBar::OnFunction(int code) {
  if (FunctionCallBack) FunctionCallBack(code);
}

// Counts down in whole seconds. With time 3 the label shows 3 at once, 2 and 1 on the next two
// ticks, and the tick after that clears the text and calls endTick, three seconds after the start.
void MultipleCityTitleBar::ShowBarbarianTip(int32_t time, const std::string& prefix,
                                            Callback<void()> endTick) {
  barbarianTime = time;
  barbarianPrefix = prefix;
  barbarianCallback = std::move(endTick);
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, BarbarianLabel, true);
  RepositionLabels();
  // A countdown already running picks up the new time, prefix and callback from the fields on its
  // next tick. Starting another repeating call here would make the time drop twice as fast.
  if (IsInvoking(kTick)) return;
  // The first tick shows the time at once; the repeating call then counts each second.
  const bool running = barbarianTime >= 1;
  // Whether to repeat has to be decided before this call, because TimeTick lowers the time. With
  // time 1 the field is already 0 afterwards, and testing it then would leave out the closing tick
  // that calls endTick. With time 0 this call finishes the countdown itself and nothing is
  // scheduled.
  TimeTick();
  if (running) InvokeRepeating(kTick, 1, 1);
}

void MultipleCityTitleBar::ShowBarbarianTip(const std::string& tip) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, BarbarianLabel, true);
  VTRefDataExtension::SetText(*table, BarbarianLabel, tip);
  RepositionLabels();
}

void MultipleCityTitleBar::TimeTick() {
  Ref<core::IVTRefData> table = RefData();
  if (barbarianTime < 1) {
    // Cancelled before the callback runs, so a callback that starts a new countdown does not have
    // its fresh timer cancelled here.
    CancelInvoke(kTick);
    if (table) VTRefDataExtension::SetText(*table, BarbarianLabel, "");
    // Called through a copy, since the callback may itself call ShowBarbarianTip and so overwrite
    // the field while it is still executing.
    Callback<void()> done = barbarianCallback;
    if (done) done();
    return;
  }
  if (table) {
    VTRefDataExtension::SetText(*table, BarbarianLabel,
                                barbarianPrefix + app::Utils::GetTimeHHMMSS(barbarianTime, true));
  }
  // Lowered even when there is no table to draw on, so the countdown still reaches its end and its
  // callback.
  --barbarianTime;
}

// Stops the countdown without calling its end callback. The cancel comes before the table check,
// so the timer stops even when the labels cannot be reached.
void MultipleCityTitleBar::HideBarbarinaTip() {
  CancelInvoke(kTick);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, BarbarianLabel, "");
  VTRefDataBaseExtension::SetVisible(*table, BarbarianLabel, false);
  RepositionLabels();
}

void MultipleCityTitleBar::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MultipleCityTitleBar>([](engine::ComponentDescriber<MultipleCityTitleBar>& d) {
    // The name must stay equal to kTick, the string by which the repeating call is started, found
    // and cancelled.
    d.Method("TimeTick", &MultipleCityTitleBar::TimeTick);
  });
}

void MultipleCityActionsBar::OnFunction(int code) {
  if (FunctionCallBack) FunctionCallBack(code);
}

// The text is written even when the button is hidden at zero or below. The number follows tips
// directly, so any space between them has to be part of tips.
void MultipleCityActionsBar::SetFreeNumber(const std::string& tips, int32_t freeNum) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, FreeNumberButton, freeNum > 0);
  VTRefDataExtension::SetButtonText(*table, FreeNumberButton, tips + std::to_string(freeNum));
}

void MultipleCityActionsBar::SetDungeonName(const std::string& name) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetButtonText(*table, FirstNameButton, name);
  VTRefDataExtension::SetButtonText(*table, SecondNameButton, name);
}

void MultipleCityActionsBar::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MultipleCityActionsBar>(
      [](engine::ComponentDescriber<MultipleCityActionsBar>&) {});
}

// Stores the multi-player city's id first, whether or not the bar is then hidden, because
// OnFunction builds its command from that field.
void SingleCityBar::Init(int32_t dungeonId) {
  currentMutlCityId = state::PlayerMgr::Instance()->GetPrevMultiDungeonId(dungeonId);
  Ref<DungeonCityView> city = OpenCityView(kMultipleCityScene);
  // Only the allied cities' map in front hides it: one on its way out, still drawn while the map
  // under it has come back, leaves the bar that leads to it again.
  if (city && city->Object().ActiveInHierarchy() && city->IsTopViewer() && !city->isSingleDungeon())
    Object().SetActive(false);
}

// Registered under the name "Init", so a call by name arrives here with an untyped value; any kind
// other than an integer is ignored.
void SingleCityBar::InitByName(const engine::Value& dungeonId) {
  if (dungeonId.Kind() == engine::ValueKind::Int) Init(static_cast<int32_t>(dungeonId.AsInt()));
}

// The command is the configuration's own; the scene manager keeps it within its limits.
void SingleCityBar::OnFunction(int code) {
  (void)code;
  std::string command = app::ConstDict::Instance()->Get(kReturnGoto);
  const std::string id = std::to_string(currentMutlCityId);
  // The search resumes behind the inserted id, so inserted text is never scanned again. With id
  // 12, "a{0}b{0}" is matched at 1, becomes "a12b{0}", and the search goes on from 3 to give
  // "a12b12".
  for (std::size_t at = command.find("{0}"); at != std::string::npos;
       at = command.find("{0}", at + id.size())) {
    command.replace(at, 3, id);
  }
  RunGoto(command);
}

void SingleCityBar::SetDungeonName(const std::string& name) {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetButtonText(*table, ReturnButton, name);
}

void SingleCityBar::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SingleCityBar>([](engine::ComponentDescriber<SingleCityBar>& d) {
    d.Method("Init", &SingleCityBar::InitByName);
  });
}

void DungeonCityInfoView::_OnInit() {
  const Ptr<messages::VTQ_DungeonInfoResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  // A missing record or a response type other than 0 leaves both labels as they are in the
  // template.
  if (!record || !table || record->RespType() != 0) return;
  VTRefDataExtension::SetText(*table, RankingLabel, record->AllyRankingInfoStr().Str());
  VTRefDataExtension::SetText(*table, ProductionLabel, record->ProduceAllInfoStr().Str());
}

// Built from configuration texts alone, so the title does not depend on the response that fills
// the other two labels.
void DungeonCityInfoView::ShowTitle(int32_t dungeonId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, TitleLabel,
                              CityName(dungeonId) + app::ConstDict::Instance()->Get(kTitleSuffix));
}

void DungeonCityInfoView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CloseKey: return OnBack();
    default: break;
  }
}

void DungeonCityInfoView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DungeonCityInfoView>(ui::DescribeScreen<DungeonCityInfoView>);
}

}  // namespace vt::dungeon_city
