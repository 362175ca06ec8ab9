#pragma once

#include <algorithm>
#include <cstdint>

#include "base/callback.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/general/general.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::world_map {

// A garrison has at most this many seats. A count beyond it (the satrap screen's "not told yet"
// is the largest integer) is read as it, so that a list of seats never grows without end.
inline constexpr int32_t kMostGarrisonSeats = 12;
inline int GarrisonSeats(int32_t told) {
  return std::clamp<int32_t>(told, 0, kMostGarrisonSeats);
}

// One garrison seat of a satrap city: the seated general's portrait, or the empty seat that
// opens the garrison formation.
class DefendTroopsItem : public core::VTRefThriftBehaviour<messages::VTQ_GeneralResponse> {
 public:
  enum Element { Filled = 1, Portrait = 2, EmptyMark = 3 };
  enum Key { AddKey = 1 };

  Callback<void(Ref<DefendTroopsItem>)> onAdd;
  int32_t Index = 0;
  int32_t selectTroopsDungeonId = 0;

  // Binds a seated general, or none for an empty seat.
  void Show(const Ptr<messages::VTQ_GeneralResponse>& general);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

}  // namespace vt::world_map
