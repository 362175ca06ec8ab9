#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/components/vt_ref_behaviour.h"
#include "protocol/item/package.h"
#include "protocol/item/resource.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::bag {

class PropSelectItem;

// The choose-one package (opened by a package's goto): the rewards the package may give, of
// which the player picks one kind and sets how many packages of the stack to open; the server
// opens them and its answer closes the screen. The bag names the stack before the goto.
class PropSelectView : public ui::VTSceneViewer<messages::VTQ_OpenPackageResponse> {
 public:
  static constexpr int kSceneId = 60302;
  enum Element {
    ChoiceGrid = 1,
    SelectionFrame = 3,
    NumberInput = 5,
    ChoiceTemplate = 10,
    MinusButton = 20,
    PlusButton = 21,
    AllButton = 22,
    OpenButton = 23,
    FrameHolder = 99,
    CloseButton = 900
  };
  enum Key { MinusKey = 100, PlusKey = 101, MaxKey = 102, ConfirmKey = 103, CloseKey = 900 };
  enum Answer : int8_t { ChoicesAnswer = 0, OpenedAnswer = 1 };
  static constexpr int8_t kOpenRequest = 1;
  static constexpr int kNothingChosenText = 6079;
  static constexpr int kDialogPriority = 60;

  static std::optional<int32_t> ItemInstanceId() { return itemInstanceId; }
  static void SetItemInstanceId(std::optional<int32_t> value) { itemInstanceId = value; }
  static std::optional<int32_t> ItemIndex() { return itemIndex; }
  static void SetItemIndex(std::optional<int32_t> value) { itemIndex = value; }

  void UseCount(int32_t useCount);
  void OnChange();
  void FouceReset();
  void SelectPropItem(Ref<PropSelectItem> item);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override;

  int32_t CalculateCount() const { return calculateCount; }
  const Ref<PropSelectItem>& CurrentSelect() const { return currentSelect; }
  const std::vector<Ref<PropSelectItem>>& Choices() const { return items; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  // The number of the stack the bag named; 0 once it is gone.
  int32_t StackNum() const;
  void SetCount(int32_t count);

  std::vector<Ref<PropSelectItem>> items;
  int32_t calculateCount = 1;
  static inline std::optional<int32_t> itemInstanceId;
  static inline std::optional<int32_t> itemIndex;
  Ref<PropSelectItem> currentSelect;
  bool writing = false;
};

// One reward of a choose-one package: an item cell with its name, or an animated figure whose
// name comes from the figure dictionaries.
class PropSelectItem : public core::VTRefBehaviour {
 public:
  enum Element { CellMount = 1, NameLabel = 2, FrameAnchor = 3, SelectedMark = 4, FigureMount = 5 };
  static constexpr int kFootmarkDict = 10005;
  static constexpr int kFigureNameDict = 10007;
  static constexpr int kFigurePriority = 50;

  const Ptr<messages::VTQ_ResourceResponse>& Response() const { return response; }
  void SetResponse(Ptr<messages::VTQ_ResourceResponse> value) { response = std::move(value); }
  std::function<void(Ref<PropSelectItem>)> OnSelect;

  void Init(const Ptr<messages::VTQ_ResourceResponse>& resource);
  bool IsFigure() const;
  void ShowMark(bool shown);
  void _OnFunction(int keyEvent) override;
  // A tap on the choice, as the template binds it.
  void OnTap() { _OnFunction(0); }

 private:
  Ptr<messages::VTQ_ResourceResponse> response;
  Ref<ui::ItemCellView> cell;
  bool cellLoading = false;
  // The figure shown under the figure mount; a reused choice replaces it rather than adding one.
  Ref<engine::SceneObject> figure;
};

}  // namespace vt::bag
