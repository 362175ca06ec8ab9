#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_ResourceResponse;
}

namespace vt::ui {

class ItemCellView;

// A list of reward records shown as pooled item cells in the table of its template: reward
// previews, chest contents, shop goods. Only the first build of a frame counts.
class ResourcePrefabControl : public core::VTRefBehaviour {
 public:
  enum Element { CellTable = 1 };
  using Records = List<Ptr<messages::VTQ_ResourceResponse>>;
  using CellsCallback = Callback<void(const std::vector<Ref<ItemCellView>>&)>;
  using CellCallback = Callback<void(Ref<ItemCellView>)>;

  void Build(const Records& resourceResponses, const std::vector<int>* controlNodeInvisible);
  void Build(const Records& resourceResponses) { Build(resourceResponses, nullptr); }
  void Build(const Ptr<messages::VTQ_ResourceResponse>& resourceResponse,
             const std::vector<int>* controlVisible = nullptr);

  void StyleColumns(int count);
  void StylePivot(Pivot pivot);
  void StyleCellAlignment(Pivot pivot);
  void StyleItemPadding(glm::vec2 xy);
  void StyleItemScale(float scale) { itemScale = scale; }
  float ItemScale() const { return itemScale; }
  void AttachCallBack(CellsCallback callback) { attachCallBack = std::move(callback); }
  void ClickCallBack(CellCallback callback) { itemClickCallBack = std::move(callback); }
  void SupportDrag() { isSupportDrag = true; }
  bool IsSupportDrag() const { return isSupportDrag; }
  void AutoReposition(bool flag) { isAutoReposition = flag; }
  void SetPrefabItemID(int32_t id) { prefabID = id; }
  void ShowItemTip(Ref<ItemCellView> cell);
  // Gives the labels of every cell their configured colour back, undoing an owner's greying.
  void RecoveryClear();
  void Clear();
  void ResetPanelRenderer() {}
  const std::vector<Ref<ItemCellView>>& Cells() const { return resourcePrefabs; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;

 private:
  std::vector<Ref<ItemCellView>> resourcePrefabs;
  CellsCallback attachCallBack;
  CellCallback itemClickCallBack;
  float itemScale = 1;
  bool isSupportDrag = false;
  bool isAutoReposition = true;
  int32_t prefabID = 100010000;
  int64_t frameCount = -1;
};

// One slot of a shop row: an add marker, or an item cell in its change holder.
class SlotUIItem : public core::VTRefBehaviour {
 public:
  enum class SolotUIItemState : int32_t { None = 0, Add = 1, Change = 2 };
  enum Element { AddMarker = 1, ChangeHolder = 2 };

  void SetState(SolotUIItemState state);
  SolotUIItemState CurrentState() const { return _curState; }
  void ShowItem(const Ptr<messages::VTQ_ResourceResponse>& record);
  void OnFunction();
  void _OnFunction(int keyEvent) override;
  int32_t Index() const { return index; }
  void SetIndex(int32_t value) { index = value; }
  Ref<ItemCellView> Item() const { return _cacheItem; }
  void SetOnClickItem(Callback<void(Ref<SlotUIItem>)> callback) {
    OnClickItem = std::move(callback);
  }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Callback<void(Ref<SlotUIItem>)> OnClickItem;
  int32_t index = 0;
  SolotUIItemState _curState = SolotUIItemState::None;
  Ref<ItemCellView> _cacheItem;
  bool loading = false;
  Ptr<messages::VTQ_ResourceResponse> pendingRecord;
};

}  // namespace vt::ui
