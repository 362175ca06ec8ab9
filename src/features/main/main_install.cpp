#include "features/main/main_install.h"

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "features/main/daily_trace_view.h"
#include "features/main/general_visit_card.h"
#include "features/main/more_functions_view.h"
#include "features/main/vt_main_ui.h"
#include "features/main/vt_menu_feature_notice.h"
#include "features/main/vt_task_progress.h"
#include "net/response_case_registry.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/dungeon_general.h"
#include "protocol/message_ids.h"

namespace vt::main {
namespace {

constexpr auto kDailyActivity = static_cast<int16_t>(messages::ResponseId::ActiveDegree);
constexpr auto kDungeonCity = static_cast<int16_t>(messages::ResponseId::DungeonAll);
enum DungeonAnswer : int8_t { GeneralRefresh = 28 };
constexpr float kGeneralRefreshDelay = 2.5f;
// The owner under which the HUD's share of the dungeon city's answers is installed.
constexpr std::string_view kHudShare = "main";

// The day's activities reach the HUD's side panel through the event bus.
void OnDailyActivity(const net::ResponseWrapperPtr& rw) {
  if (auto response = rw->As<messages::ActiveDegreeResponse>()) {
    app::GameEventManager::Instance()->Dispatch(app::GameEventConst::DAILY_TRACE_DATA,
                                                app::MakeInput(response));
  }
}

// The HUD's share of the dungeon city's answers: a general's refresh a moment later. The visit
// card of the city's first general is raised by the city itself, once it holds the record.
void OnDungeonCity(const net::ResponseWrapperPtr& rw) {
  auto city = rw->As<messages::VTQ_DungeonAllResponse>();
  if (!city) return;
  switch (city->RespType()) {
    case GeneralRefresh:
      if (auto general = city->DungeonGeneral()) {
        core::VTTickHelper::Waitfor(
            Callback<void()>::FromFunction({},
                                           [general] {
                                             app::GameEventManager::Instance()->Dispatch(
                                                 app::GameEventConst::REFRESH_SINGLE_GENERAL_DATA,
                                                 app::MakeInput(general));
                                           }),
            kGeneralRefreshDelay);
      }
      return;
    default: return;
  }
}

}  // namespace

void InstallResponseCases() {
  net::ResponseCaseRegistry::Instance()->Install(kDailyActivity, OnDailyActivity);
  net::ResponseCaseRegistry::Instance()->Install(kDungeonCity, kHudShare, {GeneralRefresh},
                                                 OnDungeonCity);
}

void UninstallResponseCases() {
  if (!net::ResponseCaseRegistry::HasInstance()) return;
  net::ResponseCaseRegistry::Instance()->Remove(kDailyActivity);
  net::ResponseCaseRegistry::Instance()->Remove(kDungeonCity, kHudShare);
}

void Install(engine::ComponentRegistry& registry) {
  MoreFunctionsView::Describe(registry);
  InstallResponseCases();
  VTMainUI::Describe(registry);
  VTMenuFeatureNotice::Describe(registry);
  VTTaskProgress::Describe(registry);
  DailyTraceView::Describe(registry);
  registry.Register<GeneralVisitCard>([](engine::ComponentDescriber<GeneralVisitCard>& d) {
    d.Method("OnClickHeroCard", &GeneralVisitCard::OnClickHeroCard);
  });
}

}  // namespace vt::main
