#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "protocol/item/equipment.h"
#include "protocol/item/resource.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

class ItemCellView;

enum class ResDetailEventType : int32_t { None = 0, Vend = 1, Compose = 2 };

// The detail of one equipment piece with two actions, sell and compose, each opening a
// sub-view to choose a count.
class ResDetail : public VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 69000;
  enum Element {
    NameLabel = 1,
    IconSprite = 2,
    FrameSprite = 3,
    OwnedLabel = 5,
    DescLabel = 7,
    MainPanel = 8,
    SubPanel = 9,
    LeftLabel = 10,
    RightLabel = 11,
    SecondIcon = 12,
    SubFrame = 99,
    SubIcon = 100,
    SubOwned = 102,
    SubNeed = 103,
    ChosenLabel = 104,
    TotalLabel = 105,
    SubSecondIcon = 106,
    SubOwnedCaption = 202,
    SubNeedCaption = 203,
    FirstOpenAnimation = 1000,
    SwitchAnimation = 1001
  };
  enum Key {
    RightKey = 100,
    LeftKey = 101,
    SubRightKey = 102,
    SubLeftKey = 103,
    MinusKey = 200,
    PlusKey = 201,
    MaxKey = 202
  };
  using SubCallback = Callback<void(ResDetailEventType, int32_t)>;

  void Display(const Ptr<protocol::TBase>& item, Callback<void()> leftCallBack,
               Callback<void()> rightCallBack, SubCallback subLeftCallBack,
               SubCallback subRightCallBack, ResDetailEventType left, ResDetailEventType right);
  void _OnFunction(int keyEvent) override;
  int32_t VolatileNumber() const { return volatileNumber; }
  int32_t MaxLimit() const { return maxLimit; }
  int64_t Total() const { return static_cast<int64_t>(volatileNumber) * costOrAcquire; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnEable() override;

 private:
  void OpenSub(ResDetailEventType style, Callback<void()>& callBack);
  void FillSub();
  void ShowCount();

  Ptr<messages::VTQ_WuQiBagResponse> current;
  bool isOpen = false;
  Callback<void()> LeftCallBack;
  Callback<void()> RightCallBack;
  SubCallback SubLeftCallBack;
  SubCallback SubRightCallBack;
  ResDetailEventType leftStyleSubView = ResDetailEventType::None;
  ResDetailEventType rightStyleSubView = ResDetailEventType::None;
  ResDetailEventType currentStyle = ResDetailEventType::None;
  std::map<ResDetailEventType, std::string> buttonText;
  int32_t volatileNumber = 0;
  int32_t costOrAcquire = 0;
  int32_t maxLimit = 0;
};

// Opens the equipment detail for a piece of the equipment bag, with sell and compose.
class ResDetailBagItemHelper {
 public:
  static constexpr int8_t kCompose = 4;
  static constexpr int8_t kSell = 15;
  static void Display(const Ptr<messages::VTQ_WuQiBagResponse>& resp);
  // What the dialog's confirm sends for a piece.
  static void Send(const Ptr<messages::VTQ_WuQiBagResponse>& resp, ResDetailEventType style,
                   int32_t count);
};

// The bag's salvage dialog: a grid of equipment cells to select, the running value of the
// selection, a button that selects every piece below a quality and the salvage button.
class RecycleView : public VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 6803704;
  enum class ButtonDir : int32_t { Left = 2, Right = 3 };
  enum Element {
    TitleLabel = 1,
    TipLabel = 4,
    TipSprite = 5,
    CellList = 7,
    TotalLabel = 8,
    MarkerTemplate = 200
  };
  static constexpr int kQualityThreshold = 10301;
  static constexpr int8_t kSalvage = 6;

  void SetTitle(const std::string& title);
  void SetButtonText(ButtonDir dir, const std::string& text);
  void SetDownTipsAndImage(const std::string& tips, int32_t imgId);
  void SetDynamicText(const std::string& text);
  void InitData(const List<Ptr<messages::VTQ_WuQiBagResponse>>& items);
  void ActionResult(int option, const Ptr<protocol::TBase>& data);
  void _OnFunction(int keyEvent) override;
  void Reset();
  void Clear();
  const std::vector<Ref<ItemCellView>>& Cells() const { return uItems; }
  bool IsSelected(const ItemCellView& cell) const;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;

 private:
  void Toggle(Ref<ItemCellView> cell);

  std::vector<Ref<ItemCellView>> uItems;
  std::vector<std::pair<Ref<ItemCellView>, Ref<engine::SceneObject>>> selectMapping;
};

// A one-item dialog that tells its opener the item's resource id when a button is pressed.
class UseItemView : public VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 60020;
  enum Element { CellElement = 1 };
  Callback<void(int32_t)> OnUseCallBack;
  void Init(const Ptr<messages::VTQ_ResourceResponse>& data);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::ui
