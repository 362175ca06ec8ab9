#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_WuQiBagResponse;
}

namespace vt::ui {
class EmptyItem;
class ItemCellView;
}  // namespace vt::ui

namespace vt::gear {

// One row of the godhead bag list: up to five item cells (under elements 1 to 5) with their
// choice marks (101 to 105). A tap on a cell goes to the open tab's panel by event 6812004.
class GodheadBagItem : public core::VTRefBehaviour {
 public:
  using Item = Ptr<messages::VTQ_WuQiBagResponse>;
  static constexpr int kCellsPerRow = 5;
  static constexpr int kMarkOffset = 100;
  static constexpr float kCellScale = 1.1f;

  std::vector<Ref<ui::ItemCellView>> itemData6s;
  std::vector<Item> contains;
  std::vector<Item> _selectData;

  // Fills the row with `records`, the choice marks following `_selectData`.
  void Init(const List<Item>& records, int lineCount);
  // Marks or unmarks the record of `instanceId` shown in this row; false when the row has none.
  bool SelectItem(int32_t instanceId, bool select);
  void ClearSelectItems() { _selectData.clear(); }
  void UnSelectItem();
  const std::vector<Ref<ui::ItemCellView>>& GetItemDatas() const { return itemData6s; }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void Reset();
  void OnCellTapped(Ref<ui::ItemCellView> cell);
  // Each fill's cells know the fill they were asked for; a later fill makes them stale.
  int fillSerial_ = 0;
  // The cell placed in each of the five slots, kept across refills.
  std::array<Ref<ui::ItemCellView>, kCellsPerRow> slots_;
};

// The godhead screens' scrolling bag list: the artifacts of the open tab's equipment type and the
// arms kind chosen in its menu, filtered by identification state and, on the equip tab, by body
// part and general, highest required level first, five to a row and never fewer than eight rows.
// The tab panels and the tabbed godhead screen drive it through its static members: the live
// panel is the one created last, and the filters outlast a rebuild of the list.
class GodheadBagPanel : public core::VTRefBehaviour {
 public:
  using Item = GodheadBagItem::Item;
  enum Element { Menu = 1, RowList = 3, MenuTemplate = 10, RowTemplate = 11, LineCountValue = 500 };
  static constexpr int32_t kComponentId = 6812005;
  // The bag's own event, heard by the furnace, recycle and show panels.
  static constexpr int kCellTappedEvent = 6812004;
  static constexpr int kMenuDict = 10404;
  static constexpr int kTypeDict = 10405;
  static constexpr int kFilterDict = 10406;
  static constexpr int kRecycleMapping = 10408;
  static constexpr int kEquipMapping = 10410;
  static constexpr int kOperatingHint = 6242;
  static constexpr int32_t kEveryKey = 9999;
  static constexpr int kLeastRows = 8;
  static constexpr int kRowViews = 6;
  static constexpr int kDefaultLineCount = 5;

  // One row of the listing; no records for a filler row.
  struct CellData {
    List<Item> WuQiBagResponses;
  };

  std::vector<Ref<ui::EmptyItem>> menuItems;
  std::vector<Ref<GodheadBagItem>> bagItems;
  int LINE_COUNT = kDefaultLineCount;
  List<Ptr<CellData>> cellLine = List<Ptr<CellData>>::Make();

  static inline Ref<GodheadBagPanel> _instance;
  static inline std::optional<int32_t> cKey;
  static inline std::optional<int32_t> cType;
  static inline std::optional<int32_t> currentPart;
  static inline std::optional<int32_t> currentGeneral;
  static inline std::vector<int32_t> filtrateList;
  static inline bool isRecyclePanel = false;
  static inline bool isOnEquipPanel = false;

  static int32_t CurrentKey() { return cKey.value_or(0); }
  static void SetCurrentKey(int32_t key);
  static int32_t CurrentType() { return cType.value_or(0); }
  static void SetCurrentType(int32_t type);
  static void SetFiltrateType(int32_t mappingId);
  static void SetPartFiltrate(int32_t part);
  static void SetGeneralFiltrate(int32_t generalId) { currentGeneral = generalId; }
  static void RefreshDisplay();
  static std::vector<Ref<ui::ItemCellView>> GetItemCellViews();
  static void SelectItem(const Item& record);
  static bool IsOpertaing() { return isOpertaing_; }
  static void SetIsOpertaing(bool value) { isOpertaing_ = value; }

  // The rows of a listing: `LINE_COUNT` records each in the order given, then filler rows up to
  // eight.
  static List<Ptr<CellData>> Rows(const std::vector<Item>& sorted, int lineCount);
  // The filters of the open tab applied to the store's answer.
  static std::vector<Item> Filter(const List<Item>& items);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  void BuildMenu();
  // Runs the current menu entry's action again; `toggle` as a tap on it would.
  void Reselect(bool toggle);
  void ListWith(int32_t key);
  void Fill(std::vector<Item> items);

  static inline bool isOpertaing_ = false;
};

}  // namespace vt::gear
