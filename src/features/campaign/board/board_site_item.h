#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "base/callback.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/campaign/board/board_records.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::campaign::board {

// One site of a board: its name and icon (the next sprite once passed), and the neighbours that
// its holder's object name lists, each with the way the avatar faces on the walk there.
class BoardSiteItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, IconSprite = 2, PassEffect = 10 };
  // A site's node id is its site id plus this; neighbour lists use node ids.
  static constexpr int32_t kNodeOffset = 99;
  static constexpr char CONST_SEQ = '.';
  static constexpr char CONST_SEQ1 = ',';
  static constexpr char CONST_SEQ2 = '-';

  BoardSite Resp;
  Callback<void(Ref<BoardSiteItem>)> OnClickItem;

  void Init(const BoardSite& site);
  // Reads the neighbours from the holder's name once.
  void InitGridNeighbor();
  // The direction character toward `nodeId`, none when it is no neighbour.
  std::optional<char> GetNeighBorByNodeId(int32_t nodeId) const;
  // Shows the passed icon; with `showEffect` the pass effect plays when the icon changes.
  void AvatarTap(bool showEffect);
  void ResetToInit();
  // Takes a changed record's values; the shown name and icon stay.
  void UpdateData(const BoardSite& site);
  int32_t NodeId() const { return Resp.id + kNodeOffset; }
  void _OnFunction(int keyEvent) override;

  // The neighbour map of one holder name (n.U-101,R-102): node id to direction character, 0 for
  // a direction that is not one character.
  static std::map<int32_t, char> ParseNeighbours(std::string_view holderName);

  const std::map<int32_t, char>& Neighbours() const { return neighbourDirections; }

 private:
  std::map<int32_t, char> neighbourDirections;
};

}  // namespace vt::campaign::board
