#pragma once

#include <functional>
#include <vector>

#include "base/callback.h"
#include "ui/framework/components/items/item_viewer.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

class ItemCellView;
class UILabel;
class UIWrapContent;
class VTGeneralIconItem;

// The floating panel that describes the item a tapped cell shows: a copy of the cell, the name,
// the description and how many the player owns.
class ItemDescription : public VTRefComponentView {
 public:
  enum Element { NameLabel = 1, CellParent = 2, OwnedLabel = 3, DescLabel = 4 };
  enum Animation { OpenAnimation = 1000, CloseAnimation = 1001 };
  static constexpr int kPlainPanel = 6000701;
  static constexpr int kGeneralPanel = 60010;

  Callback<void()> OnClose;
  void Init(ItemCellView& cell);
  void Init(const Ptr<protocol::TBase>& record);
  void ShowCountTip(const Ptr<messages::VTQ_ResourceResponse>& record);
  void Close();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;

 private:
  void BindCopy(const Ptr<protocol::TBase>& record, int32_t sourceIcon, bool writeTexts);
  void Fallback(int32_t icon);
};

// The description panel with the row of the player's generals that need the item for their
// weapons, with their have and need counts.
class ItemGeneralDescription : public ItemDescription {
 public:
  static constexpr int kIcons = 6;
  static constexpr int kIconRow = 8;
  static constexpr int kFirstIcon = 100;

  void ShowGenerals(const std::vector<ItemViewer::WeaponCostItem>& list);
  const std::vector<Ref<UILabel>>& Labels() const { return labels; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;

 private:
  // Loads icons one after another, the last index first; stops at the first that fails.
  void InstantiatePoolObject(int maxCount, std::function<void(VTGeneralIconItem&, int)> onInst,
                             std::function<void()> onFinish);
  // Puts the first of `count` icons where the row stands centred in its view, or starts at the
  // view's left edge when they run past it.
  static void PlaceIconRow(UIWrapContent& row, int count);
  std::vector<Ref<UILabel>> labels;
  std::vector<Ref<VTGeneralIconItem>> icons;
};

}  // namespace vt::ui
