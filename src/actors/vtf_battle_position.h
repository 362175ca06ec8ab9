#pragma once

#include <glm/vec2.hpp>

#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class Transform;
}

namespace vt::actors {

// The named points of a battle field: the start points of both sides, the fixed fight points
// and the special points of each wave, held in the binding table of the one battle position of
// the battle scene, together with the size of a grid cell.
class VTFBattlePosition : public core::VTRefPoolBehaviour {
 public:
  int cellWidth = 0;
  int cellHeight = 0;

  // The live battle position, or null.
  static Ref<VTFBattlePosition> Instance() { return instance_; }

  // The current wave of the fight; it outlives the battle position and starts at 1.
  static int Wave() { return wave_; }
  // Below 1 stores 1.
  static void SetWave(int wave);

  static glm::vec2 GetCellSize();
  // Each is null without a battle position or without the point.
  static Ref<engine::Transform> GetStartPosition(int teamId, int gridIndex);
  static Ref<engine::Transform> GetFightPosition(int gridIndex);
  // A special point by the attack's position type; the team ids play no part.
  static Ref<engine::Transform> GetPosition(int positionType, int attackTeamId, int targetTeamId,
                                            int attackGridIndex, int targetGridIndex);
  static Ref<engine::Transform> GetPosition(int pid);

  // Element ids of the points in the current wave.
  static int StartPointId(int teamId, int gridIndex);
  static int FightPointId(int gridIndex);
  static int SpecialPointId(int positionType, int attackGridIndex, int targetGridIndex);

  // The point reinforcements enter from, the same in every wave.
  static constexpr int kReinforcementPointId = 10901;

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;

 private:
  static inline Ref<VTFBattlePosition> instance_;
  static inline int wave_ = 1;
};

// The transform under which world-anchored effects and charging skill roles are placed.
class VTFWorldRoot : public core::VTBaseMono {
 public:
  // The cached root; when it is gone, that of any world root component in the scene, else a new
  // empty object named after this class.
  static Ref<engine::Transform> Root();

 protected:
  void _OnAwake() override;

 private:
  static inline Ref<engine::Transform> mRoot;
};

// Keeps its scene object alive across scene loads.
class VTDontDestroyOnLoad : public core::VTBaseMono {
 protected:
  void _OnAwake() override;
};

}  // namespace vt::actors
