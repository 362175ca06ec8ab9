/*
 * Lays out a battle grid for editing and later reduces it to bare points. CreateCells clears the
 * old layout and builds groups of labelled clones, named after the ids that VTFBattlePosition
 * computes; Release strips the clones to their transforms and moves them directly under this
 * object. Both share the cells list, which CreateCells refills and Release empties. Outside test
 * mode Release also removes the template's holder and this component, so it ends the tool's use.
 */
#include "actors/vtf_cell_creator.h"

#include "actors/vtf_battle_position.h"
#include "base/format.h"
#include "engine/describe/component_registry.h"
#include "engine/render/renderer.h"
#include "engine/render/text_label.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/core/pral_tools.h"

namespace vt::actors {

void VTFCellCreator::Register(engine::ComponentRegistry& registry) {
  registry.Register<VTFCell>([](engine::ComponentDescriber<VTFCell>& d) {
    d.Field("cell", &VTFCell::cell).Field("role", &VTFCell::role).Field("text", &VTFCell::text);
  });
  registry.Register<VTFCellCreator>([](engine::ComponentDescriber<VTFCellCreator>& d) {
    d.Field("cellWidth", &VTFCellCreator::cellWidth)
        .Field("cellHeight", &VTFCellCreator::cellHeight)
        .Field("cellSize", &VTFCellCreator::cellSize)
        .Field("wave", &VTFCellCreator::wave)
        .Field("testMode", &VTFCellCreator::testMode)
        .Field("prefabCell", &VTFCellCreator::prefabCell)
        .Method("CreateCells", &VTFCellCreator::CreateCells)
        .Method("SetCellVisible", &VTFCellCreator::SetCellVisible)
        .Method("Clear", &VTFCellCreator::Clear)
        .Method("Release", &VTFCellCreator::Release);
  });
}

engine::SceneObject& VTFCellCreator::Group(const char* name) {
  Ref<engine::SceneObject> group = Scene().CreateObject(name, &GetTransform());
  group->SetLayer(Object().Layer());
  return *group;
}

void VTFCellCreator::AddCell(engine::SceneObject& group, int id, int i, int j, double localX,
                             double localZ, bool reinforce) {
  // Without a template the groups are still made, but stay empty.
  if (!prefabCell) return;
  Ref<engine::SceneObject> clone = Scene().Clone(*prefabCell, &group.GetTransform());
  engine::Transform& transform = clone->GetTransform();
  transform.SetLocalPosition(glm::dvec3(localX, 0, localZ));
  transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
  transform.SetLocalScale(prefabCell->GetTransform().LocalScale());
  clone->SetActive(true);
  clone->SetName(reinforce ? Format("{0}.Cell", id) : Format("{0}.Cell ({1},{2})", id, i, j));
  Ref<VTFCell> cell = clone->GetComponent<VTFCell>();
  if (!cell) cell = clone->AddComponent<VTFCell>();
  cell->x = reinforce ? 0 : i;
  cell->y = reinforce ? 0 : j;
  // The label is the index within the grid, not the id: column 3 of row 2 in a grid 12 wide shows
  // 27. In wave 1 the id of that fight cell is 1130027, which is what FightPointId(27) returns.
  if (cell->text)
    cell->text->SetText(reinforce ? std::to_string(id) : std::to_string(i + j * cellWidth));
  cells.push_back(cell);
}

void VTFCellCreator::CreateCells() {
  if (Ref<VTFBattlePosition> position = Object().GetComponentInParent<VTFBattlePosition>()) {
    position->cellWidth = cellWidth;
    position->cellHeight = cellHeight;
  }
  Clear();
  const int w = cellWidth;
  const int h = cellHeight;
  const double s = cellSize;
  // With the default 12 by 9 grid and a cell size of 4, half is 4: fight rows run from x = -16 to
  // 16, and columns from z = 24 down to -20.
  const int half = h / 2;
  // Columns run from the far side: the first column stands w - w / 2 steps out.
  const int firstColumnSteps = w - (w / 2);
  auto z = [&](int i) { return s * (firstColumnSteps - i); };
  engine::SceneObject& fight = Group("FightCells");
  for (int i = 0; i < w; ++i) {
    for (int j = 0; j < h; ++j) {
      AddCell(fight, kFightCells + wave * kWaveStep + i + j * w, i, j, s * (j - half), z(i), false);
    }
  }
  engine::SceneObject& attack = Group("StartCell - Attack");
  if (h >= 2) {
    for (int i = 0; i < w; ++i) {
      for (int j = 0; j < half; ++j) {
        // Attack rows 0 to 3 of the default grid lie at x = -52 to -40, outside the fight rows.
        AddCell(attack, kAttackStartCells + wave * kWaveStep + i + j * w, i, j, s * (j - half - h),
                z(i), false);
      }
    }
  }
  engine::SceneObject& defend = Group("StartCell - Defend");
  for (int i = 0; i < w; ++i) {
    // Defend cells keep the row numbers of the grid's far end. In the default grid these are rows
    // 5 to 8, so their indexes start at 60 rather than 0, and they lie at x = 56 to 68.
    for (int j = h - half; j < h; ++j) {
      AddCell(defend, kDefendStartCells + wave * kWaveStep + i + j * w, i, j, s * (j + h), z(i),
              false);
    }
  }
  engine::SceneObject& reinforce = Group("Reinforce");
  // This id has no wave part and equals VTFBattlePosition::kReinforcementPointId.
  AddCell(reinforce, kReinforceCell, 0, 0, kReinforceAway, kReinforceAway, true);
}

void VTFCellCreator::SetCellVisible() {
  // Each marker flips its own state, so markers that differ before the call still differ after it.
  for (const auto& cell : cells) {
    if (!cell) continue;
    if (cell->cell) cell->cell->SetEnabled(!cell->cell->Enabled());
    if (cell->role) cell->role->SetEnabled(!cell->role->Enabled());
    if (cell->text) cell->text->SetEnabled(!cell->text->Enabled());
  }
}

void VTFCellCreator::Clear() {
  // The holder of the template has to survive, or nothing would be left to clone. The test spares
  // a direct child only, so a template within this object must sit exactly one level below such a
  // child.
  engine::Transform* holder = prefabCell ? prefabCell->GetTransform().Parent() : nullptr;
  // Children are gathered first, since destroying them during the walk would shift the indexes.
  std::vector<Ref<engine::SceneObject>> doomed;
  for (int i = 0; i < GetTransform().ChildCount(); ++i) {
    engine::Transform& child = GetTransform().GetChild(i);
    if (&child != holder) doomed.emplace_back(&child.Object());
  }
  for (const auto& object : doomed) Scene().DestroyImmediate(object);
  cells.clear();
}

void VTFCellCreator::Release() {
  // The list is not among the registered fields and may be empty while cells stand in the scene;
  // they are then collected from the children.
  if (cells.empty()) cells = Object().GetComponentsInChildren<VTFCell>(true);
  for (const auto& cell : cells) {
    if (!cell) continue;
    engine::SceneObject& point = cell->Object();
    ui::PralTools::DestroyChildren(point.GetTransform());
    point.GetTransform().SetParent(&GetTransform(), true);
    // The VTFCell is itself among the components destroyed here, so the loop works on point, not
    // on cell.
    for (const auto& component : point.GetComponents<engine::Component>()) {
      if (component && !dynamic_cast<engine::Transform*>(component.Get())) {
        Scene().DestroyImmediate(component);
      }
    }
  }
  cells.clear();
  // In test mode the template and this tool remain, so CreateCells can build again; its call to
  // Clear removes the released points, which are now direct children.
  if (testMode) return;
  if (prefabCell && prefabCell->GetTransform().Parent()) {
    Scene().DestroyImmediate(
        Ref<engine::SceneObject>(&prefabCell->GetTransform().Parent()->Object()));
  }
  Scene().DestroyImmediate(Ref<engine::Component>(this));
}

}  // namespace vt::actors
