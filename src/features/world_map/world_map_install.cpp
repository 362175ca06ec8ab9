#include "features/world_map/world_map_install.h"

#include "features/world_map/vt_conquer_ctrl.h"
#include "features/world_map/vt_conquer_view.h"
#include "net/response_case_registry.h"
#include "protocol/message_ids.h"

namespace vt::world_map {
namespace {

constexpr auto kWorldMapReply = static_cast<int16_t>(messages::ResponseId::WorldMap);

void OnReply(const net::ResponseWrapperPtr& rw) {
  Ptr<messages::VTQ_WorldMapResponse> reply = rw->As<messages::VTQ_WorldMapResponse>();
  if (!reply) return;
  switch (reply->RespType()) {
    case VTConquerCtrl::AllCities:
    case VTConquerCtrl::Collected:
    case VTConquerCtrl::Occupation:
    case VTConquerCtrl::Output: return VTConquerCtrl::Instance()->ParseResponse(reply);
    default: break;
  }
  // Satrap replies (9, 12, 14) belong to the satrap cities, which come later.
}

}  // namespace

void InstallResponseCases() {
  net::ResponseCaseRegistry::Instance()->Install(kWorldMapReply, OnReply);
}

void UninstallResponseCases() {
  if (net::ResponseCaseRegistry::HasInstance())
    net::ResponseCaseRegistry::Instance()->Remove(kWorldMapReply);
}

void Install(engine::ComponentRegistry& registry) {
  InstallResponseCases();
  VTConquerView::Describe(registry);
}

}  // namespace vt::world_map
