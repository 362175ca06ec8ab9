#pragma once

#include <array>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/runtime/t_base.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

class IBagView;
class ItemCellView;

// One row of the bag's scrolling grid: seven item cells side by side, made from the pool on
// first use and recycled as the player scrolls. Each cell shows whether its item can be used or
// combined now; a tap goes to the bag screen.
class ItemCellList : public core::VTRefBehaviour {
 public:
  static constexpr int kCells = 7;
  static constexpr float kCellScale = 1.22f;
  static constexpr int kUsableEquipmentTypes = 10012;
  using Records = List<Ptr<protocol::TBase>>;

  void SetParent(Ref<IBagView> parent) { MParent = std::move(parent); }
  void SetData(const Records& records);
  bool AddData(const Ptr<protocol::TBase>& record);
  void Hide();
  void HideCell(int index);
  void OnSelection(Ref<ItemCellView> cell);
  const std::array<Ref<ItemCellView>, kCells>& Datas() const { return mDatas; }
  bool IsLoading() const { return isLoading; }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void Style(ItemCellView& cell);
  void Fill(ItemCellView& cell, const Ptr<protocol::TBase>& record, bool withCombineMap);

  Ref<IBagView> MParent;
  std::array<Ref<ItemCellView>, kCells> mDatas;
  bool made = false;
  Records caches;
  bool isLoading = false;
  int arrived = 0;
  Records pending;  // the latest records asked for while the cells were on their way
};

}  // namespace vt::ui
