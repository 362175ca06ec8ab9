#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/gear/gear_quality_cell.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class HexagramAttributesAll;
class HexagramInfo;
class VTQ_WuQiBagResponse;
class VTQ_WuQiDetailResponse;
}  // namespace vt::messages

namespace vt::ui {
class AttributeLabelItem;
class ConsumablePrefabControl;
}  // namespace vt::ui

namespace vt::gear {

// What the hexagram panels share: their open animation whenever they are shown and their close
// animation before they go.
class HexagramPanelAnimations {
 public:
  enum Element { OpenAnimation = 500, CloseAnimation = 501 };
  static void PlayOpen(core::IVTRefData& table);
  // Plays the close animation, then `done`; at once without one.
  static void PlayClose(core::IVTRefData& table, Callback<void()> done);
};

// The detail of a worn hexagram (component 1600020702): its quality, level, attributes and the
// cost of raising it, with replace, take off and raise.
class GeneralResignationItemPanel : public ui::VTRefComponentView {
 public:
  using Info = Ptr<messages::HexagramInfo>;
  enum Element {
    CostMount = 1,
    DescLabel = 10,
    FirstLine = 50,
    IconSprite = 100,
    FrameSprite = 101,
    NameLabel = 102,
    LevelLabel = 103
  };
  // The level reads as every other level of the game does ("Lv.3").
  static constexpr int kLevelText = 7017;
  static constexpr float kPulseScale = 1.2f;
  static constexpr float kPulseSeconds = 0.15f;

  Info Response;
  Callback<void(int, Info)> ItemOperation;
  Callback<void()> OnCloseCallBack;
  Ref<ui::ConsumablePrefabControl> control;

  void InitData(const Info& response, bool isUpdate);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override;
  void OnClose();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;

 private:
  void Pulse(int element);
  bool costLoading_ = false;
  bool closing_ = false;
};

// One hexagram of the bag in the choice list: quality, level, attributes and the choose button.
class GeneralResignationSelectItem : public GearQualityCell {
 public:
  using Item = Ptr<messages::VTQ_WuQiBagResponse>;
  enum Element {
    NameLabel = 1,
    LevelLabel = 3,
    IconSprite = 5,
    FrameSprite = 6,
    FirstLine = 50,
    ButtonLabel = 100
  };
  static constexpr int kReplaceText = 6048;
  static constexpr int kWearText = 6168;
  static constexpr int kLines = 2;

  Item Response;
  Callback<void(Ref<GeneralResignationSelectItem>)> ButtonClick;

  void ButtonText(int code);
  void Init(const Item& d);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

// The choice of the bag's hexagrams for one slot (component 16000208): wearing into an empty
// slot or replacing the one worn.
class GeneralResignationListPanel : public ui::VTRefComponentView {
 public:
  using Item = GeneralResignationSelectItem::Item;
  enum Element { RowList = 1, RowTemplate = 2, FirstSlotLabel = 100 };
  enum Key { CloseKey = 900 };

  int EntryType = 0;
  int32_t GeneralId = 0;
  std::vector<Ref<GeneralResignationSelectItem>> items;

  void Init(int idx, const List<Item>& resignations);
  void OnClose();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;

 private:
  void Choose(Ref<GeneralResignationSelectItem> row);
  bool closing_ = false;
};

// The general's hexagram totals (component 1600020701): one line per attribute and the
// description.
class GeneralResignationAllAttributePanel : public core::VTRefBehaviour {
 public:
  enum Element { RowList = 1, RowTemplate = 2, DescLabel = 3, NoLinesMark = 10, NoDescMark = 11 };
  enum Key { CloseKey = 900 };
  std::vector<Ref<ui::AttributeLabelItem>> items;

  void Init(const Ptr<messages::HexagramAttributesAll>& attributesAll);
  void OnClose();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;

 private:
  bool closing_ = false;
};

}  // namespace vt::gear
