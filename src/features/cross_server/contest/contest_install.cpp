/*
 * Connects the contest to the rest of the client by installing one handler for its server answers
 * and registering its screens as components. Answers pass from the response registry through
 * OnContestAnswer to LegendContestManager, which processes them.
 */
#include "features/cross_server/contest/contest_install.h"

#include "engine/describe/component_registry.h"
#include "features/cross_server/contest/legend_contest_finals_view.h"
#include "features/cross_server/contest/legend_contest_manager.h"
#include "features/cross_server/contest/legend_contest_preliminaries_view.h"
#include "features/cross_server/contest/legend_contest_rank_view.h"
#include "features/cross_server/contest/legend_contest_registration_view.h"
#include "net/response_case_registry.h"
#include "protocol/cross_server/contest.h"
#include "protocol/message_ids.h"

namespace vt::cross_server {
namespace {

// Reads the wrapper as the contest's response type and hands it straight to the manager, with no
// filtering by operation here.
void OnContestAnswer(const net::ResponseWrapperPtr& rw) {
  LegendContestManager::Instance()->Process(rw->As<messages::VTQ_CrossServiceFightResponse>());
}

}  // namespace

void InstallContest(engine::ComponentRegistry& registry) {
  // Every answer kind of the contest goes through its manager.
  net::ResponseCaseRegistry::Instance()->Install(
      static_cast<int16_t>(messages::ResponseId::CrossServiceFight), OnContestAnswer);
  // Registration makes each screen's component type known to the engine.
  LegendContestRegistrationView::Describe(registry);
  LegendContestPreliminariesView::Describe(registry);
  LegendContestFinalsView::Describe(registry);
  LegendContestRankView::Describe(registry);
  LegendContestRecordView::Describe(registry);
}

}  // namespace vt::cross_server
