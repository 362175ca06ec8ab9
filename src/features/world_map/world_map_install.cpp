#include "features/world_map/world_map_install.h"

#include "features/world_map/vt_conquer_ctrl.h"
#include "features/world_map/vt_conquer_view.h"
#include "net/response_case_registry.h"
#include "protocol/message_ids.h"

namespace vt::world_map {
namespace {

constexpr auto kWorldMapReply = static_cast<int16_t>(messages::ResponseId::WorldMap);
// The owner of the map's share of the world-map replies; the satrap replies (9, 12, 14) are the
// satrap cities' share, installed beside it.
constexpr std::string_view kMapShare = "world_map";

void OnReply(const net::ResponseWrapperPtr& rw) {
  VTConquerCtrl::Instance()->ParseResponse(rw->As<messages::VTQ_WorldMapResponse>());
}

}  // namespace

void InstallResponseCases() {
  net::ResponseCaseRegistry::Instance()->Install(
      kWorldMapReply, kMapShare,
      {VTConquerCtrl::AllCities, VTConquerCtrl::Collected, VTConquerCtrl::Occupation,
       VTConquerCtrl::Output},
      OnReply);
}

void UninstallResponseCases() {
  if (net::ResponseCaseRegistry::HasInstance())
    net::ResponseCaseRegistry::Instance()->Remove(kWorldMapReply, kMapShare);
}

void Install(engine::ComponentRegistry& registry) {
  InstallResponseCases();
  VTConquerView::Describe(registry);
}

}  // namespace vt::world_map
