#pragma once

#include <cstdint>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/dungeon/supremacy.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::dungeon_city {

// The rows of the supremacy contest's panel: a ranked player to challenge, a member of the
// player's alliance, a free alliance place and a line of the contest's log.

// A ranked player the player may challenge: rank, name, portrait, power, level, clan and titles.
class DungeonCitySupremacyRankingItem : public core::VTRefBehaviour {
 public:
  static constexpr int32_t kComponentId = 6020701;
  enum Element {
    RankLabel = 1,
    NameLabel = 2,
    Portrait = 3,
    PowerLabel = 4,
    LevelLabel = 5,
    ClanLabel = 6
  };
  enum Key { ChallengeKey = 100, PlayerKey = 101 };

  Callback<void(Ref<DungeonCitySupremacyRankingItem>)> ChallengeCallBack;
  Ptr<messages::PlayerRankingPVPResponse> Response;

  void Init(const Ptr<messages::PlayerRankingPVPResponse>& d);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
};

// A member of the player's alliance in the dungeon, the player's own row marked.
class DungeonCityPlayerSupremacyItem : public core::VTRefBehaviour {
 public:
  static constexpr int32_t kComponentId = 6020702;
  static constexpr int32_t kOwnBackground = 21020040;
  static constexpr int32_t kOtherBackground = 21020020;
  enum Element {
    Background = 1,
    Portrait = 3,
    LevelLabel = 4,
    RankLabel = 5,
    NameLabel = 6,
    LeaderMark = 7,
    PowerLabel = 8,
    OwnMark = 9
  };
  enum Key { PlayerKey = 100 };

  Ptr<messages::PlayerRankingPVPResponse> Response;

  void Init(const Ptr<messages::PlayerRankingPVPResponse>& d);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
};

// A free place of the alliance, with the key that looks for an ally.
class DungeonCityMineSupremacyItem : public core::VTRefBehaviour {
 public:
  static constexpr int32_t kComponentId = 6020703;
  enum Key { FindAllyKey = 100 };

  Callback<void()> FindAllyCallBack;

  void Init(int32_t) {}
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
};

// One line of the contest's log, with the replay of its battle when it had one.
class DungeonCitySupremacyLogItem : public core::VTRefBehaviour {
 public:
  static constexpr int32_t kComponentId = 6020704;
  enum Element { ContentLabel = 1, ReplayButton = 2 };

  Ptr<messages::VTQ_WorldDungeonPVPLogResponse> Response;

  void Init(const Ptr<messages::VTQ_WorldDungeonPVPLogResponse>& d);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
};

// The player's power in the rows: the shared large-number form above 99999.
std::string SupremacyPower(int64_t power);
void DescribeSupremacyItems(engine::ComponentRegistry& registry);

}  // namespace vt::dungeon_city
