#pragma once

#include <vector>

#include "base/ref.h"
#include "core/components/vt_base_mono.h"

namespace vt::engine {
class ComponentRegistry;
class MeshRenderer;
class SceneObject;
class TextLabel;
}  // namespace vt::engine

namespace vt::actors {

// One built cell of the authoring grid: its markers, its label and its place in the grid.
class VTFCell : public core::VTBaseMono {
 public:
  Ref<engine::MeshRenderer> cell;
  Ref<engine::MeshRenderer> role;
  Ref<engine::TextLabel> text;
  int x = 0;
  int y = 0;
};

// The authoring tool of a battle scene's points: it lays out the fight cells and both sides'
// start cells of one wave as labelled clones of a template cell, and strips them down to the
// bare, named points that the battle position's binding table holds.
class VTFCellCreator : public core::VTBaseMono {
 public:
  // The first element ids of the fight, attack-start and defend-start cells; waves 100,000 apart.
  static constexpr int kFightCells = 1030000;
  static constexpr int kAttackStartCells = 1010000;
  static constexpr int kDefendStartCells = 1020000;
  static constexpr int kWaveStep = 100000;
  static constexpr int kReinforceCell = 10901;
  static constexpr double kReinforceAway = 99999;

  int cellWidth = 12;
  int cellHeight = 9;
  int cellSize = 4;
  int wave = 0;
  bool testMode = true;
  Ref<engine::SceneObject> prefabCell;
  std::vector<Ref<VTFCell>> cells;

  void CreateCells();
  void SetCellVisible();
  void Clear();
  void Release();

  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::SceneObject& Group(const char* name);
  void AddCell(engine::SceneObject& group, int id, int i, int j, double localX, double localZ,
               bool reinforce);
};

}  // namespace vt::actors
