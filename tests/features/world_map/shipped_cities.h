#pragma once

#include <cstdint>

#include "base/map.h"
#include "protocol/runtime/nullable_string.h"

namespace vt::world_map::testing {

// The names of the shipped map's cities by their places in its template (constant 20401).
inline Map<int32_t, protocol::String> ShippedCityNames() {
  return {{1, "Xuchang"},   {2, "Luoyang"},   {3, "Wancheng"},
          {4, "Xiangyang"}, {5, "Jiangling"}, {6, "Chengdu"}};
}

}  // namespace vt::world_map::testing
