/*
 * Sends the bonfire state request whenever the component is enabled, after the base class has done
 * its own enabling, and reads no reply itself.
 */
#include "features/allies/camps/barbecue_building.h"

#include "engine/describe/component_registry.h"
#include "net/request_factory.h"

namespace vt::allies {

void BarbecueBuilding::_OnEable() {
  VTRefBehaviour::_OnEable();
  net::RequestFactory::SendVTQ_BonfireBarbecueRequest(kStateRequest, 0, 0, kFromBuilding);
}

void BarbecueBuilding::Describe(engine::ComponentRegistry& registry) {
  registry.Register<BarbecueBuilding>([](engine::ComponentDescriber<BarbecueBuilding>&) {});
}

}  // namespace vt::allies
