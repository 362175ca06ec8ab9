#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "base/callback.h"
#include "base/ptr.h"

namespace vt::messages {
class VTQ_GeneralResponse;
}

namespace vt::ui {

// Screens of one feature that another opens and fills. The feature that owns the screen
// implements the interface on its screen component; the opener loads the screen by scene id and
// fills it only when the loaded screen implements it.

// The two players a comparison sets side by side.
enum class PlayerCompareType { Self = 0, Other = 1 };

struct PlayerDetail {
  int64_t UserId = 0;
  std::string UserName;
  int32_t UserPoto = 0;
};

// The player comparison screen (scene 69082).
class IPlayerCompareView {
 public:
  virtual ~IPlayerCompareView() = default;
  // Which tab opens first: generals (0) or children (1). Set before `Init`.
  virtual void SetCompareGeneralType(int8_t generalType) = 0;
  virtual void Init(const std::map<PlayerCompareType, PlayerDetail>& players) = 0;
};

// The world map (scene 68020) as the function buttons reach it while it is open.
class IWorldMapView {
 public:
  virtual ~IWorldMapView() = default;
  // As a tap on the city of `dungeonId`; nothing when the map has no such city.
  virtual void OnGoToDungeon(int32_t dungeonId) = 0;
};

// A child's detail screen (scene 60917), opened from lists of children.
class IChildDetailInfoView {
 public:
  virtual ~IChildDetailInfoView() = default;
  virtual void Init(const Ptr<messages::VTQ_GeneralResponse>& child) = 0;
};

// The purchase offer shown after certain lost battles.
class IPayGainGeneralView {
 public:
  virtual ~IPayGainGeneralView() = default;
  virtual void SetExtraData(int32_t extraData) = 0;
  // Binds no record, which runs the screen's set-up with the extra data given.
  virtual void SetNoRecord() = 0;
};

// The barbarian invasion's story screen (scene 6807002) as a battle opens it: what runs when it
// closes, and the story line it tells.
class IBarbarianInvadeView {
 public:
  virtual ~IBarbarianInvadeView() = default;
  virtual void SetOnClose(Callback<void()> onClose) = 0;
  virtual void ShowStoryDialog(const std::string& story) = 0;
};

}  // namespace vt::ui
