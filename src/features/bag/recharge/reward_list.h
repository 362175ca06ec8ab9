#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "base/ref.h"
#include "ui/framework/components/items/resource_prefab_control.h"

namespace vt::core {
class IVTRefData;
}

namespace vt::bag {

// A list of reward cells under one mount point of a template: loaded on first use, rebuilt in
// place afterwards. The records asked for while it loads are the ones it shows when it arrives.
class RewardList {
 public:
  using Records = ui::ResourcePrefabControl::Records;

  // How the cells lie, applied once the list has loaded.
  ui::Pivot pivot = ui::Pivot::Center;
  std::optional<float> itemScale;
  std::optional<glm::vec2> itemPadding;
  // Parts of every cell left hidden; none when empty.
  std::vector<int> hiddenParts;
  // The cells' template, when not the usual item cell.
  std::optional<int32_t> cellTemplate;
  // Each cell names its reward under it, for lists whose screen names them nowhere else.
  bool named = false;
  // What a tap on a cell does, when not the item's tip.
  ui::ResourcePrefabControl::CellCallback cellClick;

  // `owner` holds this list; the load's answer is dropped once `owner` is gone.
  void Show(Trackable& owner, core::IVTRefData& table, int mountId, const Records& awards);

  const Ref<ui::ResourcePrefabControl>& Cells() const { return control; }

 private:
  void Build();
  void Arrived(const Ref<ui::ResourcePrefabControl>& cells);
  void FitCellsApart();
  // The width a cell's name may take: its place on the grid, less a gap to the next name.
  float NameWidth() const;
  static void NameCells(const std::vector<Ref<ui::ItemCellView>>& cells, float width);

  Ref<ui::ResourcePrefabControl> control;
  Records shown;
  bool loading = false;
};

}  // namespace vt::bag
