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
    fought_ = {};
  }
  // The city a battle was asked for from a screen that the battle then replaced (the satrap city
  // or the invasion map): that screen, opened again after the battle, asks for the city once
  // more, and the battle's outcome comes with the answer.
  struct FoughtCity {
    int32_t scene = 0;
    int32_t city = 0;
    int32_t owner = 0;
  };
  void SetFoughtCity(FoughtCity fought) { fought_ = fought; }
  // The city fought from `scene`, once; none when the last battle was asked for elsewhere.
  FoughtCity TakeFoughtCity(int32_t scene) {
    if (fought_.scene != scene) return {};
    return std::exchange(fought_, {});
  }

 private:
  List<Ptr<messages::WorldMapResponse>> list_ = List<Ptr<messages::WorldMapResponse>>::Make();
  FoughtCity fought_;
};

}  // namespace vt::world_map
