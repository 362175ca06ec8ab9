#pragma once

#include <cstdint>
#include <utility>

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
  void OnSingletonReset() override {
    list_ = List<Ptr<messages::WorldMapResponse>>::Make();
    foughtCity_ = 0;
  }
  // The city whose satrap screen a battle replaced: the screen, reopened after the battle, asks
  // for that city again, and its expulsion result comes with the answer.
  void SetFoughtCity(int32_t city) { foughtCity_ = city; }
  int32_t TakeFoughtCity() { return std::exchange(foughtCity_, 0); }

 private:
  List<Ptr<messages::WorldMapResponse>> list_ = List<Ptr<messages::WorldMapResponse>>::Make();
  int32_t foughtCity_ = 0;
};

}  // namespace vt::world_map
