#include "features/cross_server/contest/contest_install.h"

#include "engine/describe/component_registry.h"
#include "features/cross_server/contest/deruve_du_zedede_manager.h"
#include "features/cross_server/contest/deruve_du_zedede_rank_view.h"
#include "features/cross_server/contest/deruve_du_zedede_view1.h"
#include "features/cross_server/contest/deruve_du_zedede_view2.h"
#include "features/cross_server/contest/deruve_du_zedede_view3.h"
#include "net/response_case_registry.h"
#include "protocol/cross_server/contest.h"
#include "protocol/message_ids.h"

namespace vt::cross_server {
namespace {

void OnContestAnswer(const net::ResponseWrapperPtr& rw) {
  DeruveDuZededeManager::Instance()->Process(rw->As<messages::VTQ_CrossServiceFightResponse>());
}

}  // namespace

void InstallContest(engine::ComponentRegistry& registry) {
  // Every answer kind of the contest goes through its manager.
  net::ResponseCaseRegistry::Instance()->Install(
      static_cast<int16_t>(messages::ResponseId::CrossServiceFight), OnContestAnswer);
  DeruveDuZededeView1::Describe(registry);
  DeruveDuZededeView2::Describe(registry);
  DeruveDuZededeView3::Describe(registry);
  DeruveDuZededeRankView::Describe(registry);
  DeruveDuZededeRecordView::Describe(registry);
}

}  // namespace vt::cross_server
