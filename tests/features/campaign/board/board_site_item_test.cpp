#include <gtest/gtest.h>

#include <map>
#include <string>

#include "features/campaign/board/board_site_item.h"

namespace vt::campaign::board {
namespace {

// A holder's name lists its site's neighbours: text, a dot, then direction-node pairs.
TEST(BoardSiteNeighbours, HolderNamesGiveEachNeighbourItsDirection) {
  struct Case {
    std::string name;
    std::map<int32_t, char> want;
  };
  for (const Case& c : {
           Case{"n.U-101,R-102", {{101, 'U'}, {102, 'R'}}},
           Case{"n", {}},
           Case{"n.", {}},
           // A direction that is not one character turns the figure nowhere.
           Case{"n.UR-101", {{101, '\0'}}},
           // An entry without its dash is skipped; a later entry for a node wins.
           Case{"n.U101,L-103,D-103", {{103, 'D'}}},
           Case{"site4.L-103,U-101,R-105", {{103, 'L'}, {101, 'U'}, {105, 'R'}}},
       }) {
    EXPECT_EQ(BoardSiteItem::ParseNeighbours(c.name), c.want) << c.name;
  }
}

}  // namespace
}  // namespace vt::campaign::board
