#pragma once

#include <cstdint>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/dungeon_city/dungeon_city.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::allies {

// The bandit camp on the multi-city map: the time the bandits stay, and the marks of a fight
// to be had and of an award to be taken. When the time runs out the camp says so and hides.
class ExterminateBanditBuilding : public core::VTRefBehaviour {
 public:
  enum Element { FightMark = 1, AwardMark = 2, TimeLabel = 3 };
  static constexpr const char* kTickMethod = "TickTime";
  static constexpr int8_t kShown = 1;

  int32_t _time = 0;
  Callback<void()> TickTimeInvoke;

  void SetTickTime(int32_t seconds);
  void ShowFightIcon(int8_t flag);
  void ShowAwardIcon(int8_t flag);
  void TickTime();

  static void Describe(engine::ComponentRegistry& registry);
};

// The ally activities' camps for the multi-city map: the behaviour of a camp's object.
class AllyCamps : public dungeon_city::IAllyCamps {
 public:
  List<dungeon_city::AllyCamp> Camps(int32_t dungeonId) override;
  Ptr<dungeon_city::IBarbarianBuilding> BarbarianBuilding(engine::SceneObject& camp) override;
  Ptr<dungeon_city::IExterminateBanditBuilding> ExterminateBanditBuilding(
      engine::SceneObject& camp) override;
};

}  // namespace vt::allies
