#include "features/main/main_install.h"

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
#include "state/state_services.h"

namespace vt::main {
namespace {

constexpr auto kDailyActivity = static_cast<int16_t>(messages::ResponseId::ActiveDegree);
constexpr auto kDungeonCity = static_cast<int16_t>(messages::ResponseId::DungeonAll);
enum DungeonAnswer : int8_t { CityData = 1, GeneralRefresh = 28 };
constexpr int kDungeonCityScene = GeneralVisitCard::kDungeonCityScene;
constexpr float kGeneralRefreshDelay = 2.5f;
// The owner under which the HUD's share of the dungeon city's answers is installed.
constexpr std::string_view kHudShare = "main";

// The day's activities reach the HUD's side panel through the event bus.
void OnDailyActivity(const net::ResponseWrapperPtr& rw) {
  if (auto response = rw->As<messages::ActiveDegreeResponse>()) {
    app::GameEventManager::Instance()->Dispatch(DailyTraceView::DataEvent,
                                                app::MakeInput(response));
  }
}

// The HUD's share of the dungeon city's answers: the visit card of the city's first general
// while the city is open, and a general's refresh a moment later. The city's screens take the
// rest of the answer beside this share.
void OnDungeonCity(const net::ResponseWrapperPtr& rw) {
  auto city = rw->As<messages::VTQ_DungeonAllResponse>();
  if (!city) return;
  auto events = app::GameEventManager::Instance();
  switch (city->RespType()) {
    case CityData: {
      auto screens = state::FindService<state::IStateScreens>();
      if (screens && screens->IsSceneOpen(kDungeonCityScene))
        events->Dispatch(GeneralVisitCard::CityDataEvent, app::MakeInput(city));
      return;
    }
    case GeneralRefresh:
      if (auto general = city->DungeonGeneral()) {
        core::VTTickHelper::Waitfor(
            Callback<void()>::FromFunction({},
                                           [general] {
                                             app::GameEventManager::Instance()->Dispatch(
                                                 GeneralVisitCard::GeneralRefreshEvent,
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
  net::ResponseCaseRegistry::Instance()->Install(kDungeonCity, kHudShare,
                                                 {CityData, GeneralRefresh}, OnDungeonCity);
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
