#pragma once

#include "app/events/event_param.h"
#include "core/singletons/vt_singleton.h"
#include "features/player/player_services.h"

namespace vt::player {

// Answers the event that asks to compare with a player (6908201) with the two players: the
// signed-in one as Self and the asked one as Other. Lives from entering the game server to leaving
// it.
class PlayerCompareManager final : public core::VTSingleton<PlayerCompareManager> {
 public:
  static constexpr const char* kName = "PlayerCompareManager";

  // The map of the latest event; each event hands out a map of its own.
  Ptr<CompareMap> compareDict = MakePtr<CompareMap>();

  void Start();
  void Destroy();
  // Event input: (user id, user name, portrait id); the result's first slot is the map.
  Ptr<app::OutEventParam> PlayerCompareInit(const Ptr<app::InputEventParam>& input);
};

}  // namespace vt::player
