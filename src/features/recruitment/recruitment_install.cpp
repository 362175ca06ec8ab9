/*
 * Registers the feature's components with the engine and connects the visit store to the network
 * and to the business manager loader. Visit answers reach a single handler, which sends a full
 * state to the store's Init and an entry update to its UpdateData. The loader gets a start step
 * and a stop step for the same store, so its lifetime follows the loader's calls.
 */
#include "features/recruitment/recruitment_install.h"

#include "app/helpers/business_center_loader_manager.h"
#include "engine/describe/component_registry.h"
#include "features/recruitment/famous_general_view.h"
#include "features/recruitment/interaction/alehouse_view.h"
#include "features/recruitment/interaction/entertain_view.h"
#include "features/recruitment/interaction/general_interactive_view.h"
#include "features/recruitment/interaction/visit_tabs.h"
#include "features/recruitment/treasure/treasure_view.h"
#include "features/recruitment/visit_manager.h"
#include "net/response_case_registry.h"
#include "protocol/general/visit.h"
#include "protocol/message_ids.h"

namespace vt::recruitment {
namespace {

constexpr const char* kOwner = "recruitment";
constexpr int16_t kVisitAnswer = static_cast<int16_t>(messages::ResponseId::GeneralVisitAll);
enum VisitAnswer : int8_t { FullState = 0, EntryUpdate = 1 };

void OnVisitAnswer(const net::ResponseWrapperPtr& rw) {
  auto message = rw->As<messages::VTQ_GeneralVisitAllResponse>();
  if (!message) return;
  switch (message->RespType()) {
    case FullState: return VisitManager::Instance()->Init(message);
    case EntryUpdate: return VisitManager::Instance()->UpdateData(message);
    default: return;
  }
}

void InstallVisitStore() {
  // The two kinds listed here are the ones OnVisitAnswer has a case for, so a new kind needs an
  // entry in both places.
  net::ResponseCaseRegistry::Instance()->Install(kVisitAnswer, kOwner, {FullState, EntryUpdate},
                                                 OnVisitAnswer);
  app::BusinessCenterLoaderManager::RegisterManager(
      "VisitManager", [] { VisitManager::Instance()->Start(); },
      [] {
        // The check comes first so that stopping does not ask for an instance when there is none
        // to destroy.
        if (VisitManager::HasInstance()) VisitManager::Instance()->Destroy();
      });
}

}  // namespace

void Install(engine::ComponentRegistry& registry) {
  FamousGeneralView::Describe(registry);
  GeneralInteractiveView::Describe(registry);
  VisitItem::Describe(registry);
  WardItem::Describe(registry);
  VisitTabView::Describe(registry);
  WardTabView::Describe(registry);
  AlehouseTabView::Describe(registry);
  EntertainTabView::Describe(registry);
  TreasureView::Describe(registry);
  InstallVisitStore();
}

}  // namespace vt::recruitment
