#include "features/main/main_install.h"

#include "app/events/game_event_manager.h"
#include "engine/describe/component_registry.h"
#include "features/main/daily_trace_view.h"
#include "features/main/general_visit_card.h"
#include "features/main/vt_main_ui.h"
#include "features/main/vt_menu_feature_notice.h"
#include "features/main/vt_task_progress.h"
#include "net/response_case_registry.h"
#include "protocol/message_ids.h"

namespace vt::main {
namespace {

constexpr auto kDailyActivity = static_cast<int16_t>(messages::ResponseId::ActiveDegree);

// The day's activities reach the HUD's side panel through the event bus.
void OnDailyActivity(const net::ResponseWrapperPtr& rw) {
  if (auto response = rw->As<messages::ActiveDegreeResponse>()) {
    app::GameEventManager::Instance()->Dispatch(DailyTraceView::DataEvent,
                                                app::MakeInput(response));
  }
}

}  // namespace

void InstallResponseCases() {
  net::ResponseCaseRegistry::Instance()->Install(kDailyActivity, OnDailyActivity);
}

void UninstallResponseCases() {
  if (net::ResponseCaseRegistry::HasInstance())
    net::ResponseCaseRegistry::Instance()->Remove(kDailyActivity);
}

void Install(engine::ComponentRegistry& registry) {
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
