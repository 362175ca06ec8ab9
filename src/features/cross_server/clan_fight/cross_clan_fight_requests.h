#pragma once

#include <cstdint>

#include "base/list.h"
#include "base/map.h"

#include <glm/glm.hpp>

namespace vt::core {
class IVTRefData;
}

namespace vt::cross_server {

// The one sender of the fight's requests; every field the server reads is set.
void SendLuoyang(int8_t reqType, int32_t pointId = 0, int32_t troopsId = 0,
                 List<int32_t> troops = nullptr,
                 Map<int32_t, Map<int32_t, int32_t>> sites = nullptr, int32_t targetUserId = 0,
                 int64_t fightId = 0, int32_t leagueLevel = 0);

// Tints the fill of bar `id` (the bar's whole widget when it has no fill).
void SetBarColour(core::IVTRefData& table, int id, const glm::vec4& colour);

}  // namespace vt::cross_server
