#pragma once

#include "base/list.h"
#include "base/ptr.h"
#include "core/singletons/vt_singleton.h"
#include "protocol/dungeon/world_map.h"

namespace vt::world_map {

// The world-map cities the server sent last, and the world-map replies turned into events for
// the map screen. The list belongs to the signed-in account: a return to login empties it.
class VTConquerCtrl final : public core::VTSingleton<VTConquerCtrl> {
 public:
  enum Event {
    CitiesEvent = 6820107,
    CollectedEvent = 6820108,
    OutputEvent = 6820112,
    OccupationEvent = 6820113,
  };
  enum Reply : int8_t { AllCities = 0, Collected = 11, Occupation = 19, Output = 20 };

  void ParseResponse(const Ptr<messages::VTQ_WorldMapResponse>& response);
  List<Ptr<messages::WorldMapResponse>>& WorldMapResponseList() { return list_; }
  void OnSingletonReset() override { list_ = List<Ptr<messages::WorldMapResponse>>::Make(); }

 private:
  List<Ptr<messages::WorldMapResponse>> list_ = List<Ptr<messages::WorldMapResponse>>::Make();
};

}  // namespace vt::world_map
