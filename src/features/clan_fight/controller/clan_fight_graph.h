#pragma once

#include <cstdint>

#include "base/list.h"
#include "base/map.h"

namespace vt::clan_fight {

// One point of the map's road graph: the points it links to and a table of indexes by point,
// filled by whoever lays out the roads.
class ClanFightPoint {
 public:
  explicit ClanFightPoint(int32_t pointId) : id(pointId) {}

  int32_t id = 0;
  List<int32_t> links = List<int32_t>::Make();
  Map<int32_t, int32_t> indexes = Map<int32_t, int32_t>::Make();
};

// One road of the map's graph, from one point to another.
class ClanFightPath {
 public:
  ClanFightPath(int32_t fromPoint, int32_t toPoint) : from(fromPoint), to(toPoint) {}

  int32_t from = 0;
  int32_t to = 0;
};

}  // namespace vt::clan_fight
