#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include "base/disposable.h"
#include "base/list.h"
#include "base/ptr.h"
#include "protocol/item/bag.h"
#include "protocol/item/equipment.h"
#include "protocol/item/resource.h"
#include "protocol/item/weapon.h"
#include "state/package_mgr.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellList;
class ItemCellView;
class RecycleView;
class UIGrid;
class UIPanel;
class UIWrapContent;
}  // namespace vt::ui

namespace vt::bag {

// The bag (scene 60301): what the player owns, one category at a time, as a scrolling grid of
// seven reused rows of seven cells. Bag items, equipment and weapons come from their stores, and
// every change of a store edits one entry and one cell; items that can be used or combined come
// first. A tap uses, sells or opens the item, or leads to the gear screens and the smithy.
class PlayerPackageViewer : public ui::VTSceneViewerNoneResponse,
                            public ui::IBagView,
                            public state::IPackageUpdateListener<messages::VTQ_BagResponse>,
                            public state::IPackageUpdateListener<messages::WeaponBagResponse> {
 public:
  static constexpr int kSceneId = 60301;
  static constexpr int COLUMNS = 7;
  static constexpr int WrapCount = 7;
  enum Element {
    FirstToggle = 10,
    FirstRow = 20,
    WrapElement = 30,
    PanelElement = 31,
    // Shown while the category shown holds nothing.
    EmptyHint = 32,
    FirstMarker = 100,
    CloseButton = 900
  };
  enum Key {
    EquipGotoKey = 100,
    EquipBagKey = 101,
    GemGotoKey = 102,
    GemCombineKey = 103,
    TechniqueGotoKey = 104,
    RecycleKey = 105,
    HexagramGotoKey = 106,
    HexagramDecomposeKey = 107,
    SmithyKey = 108,
    GodheadDecomposeKey = 109,
    GodheadGotoKey = 110,
    ChildDecomposeKey = 111,
    SellAllKey = 150,
    CloseKey = 900
  };
  // Categories, as the toggles name them.
  enum Category {
    NoCategory = 0,
    AllCategory = 1,
    WeaponCategory = 4,
    GoodsCategory = 5,
    MaterialCategory = 6,
    EquipmentCategory = 14,
    GemCategory = 15,
    TechniqueCategory = 16,
    HexagramCategory = 17,
    GodheadCategory = 18,
    ChildCategory = 19
  };
  enum BagOperation : int8_t { SellOperation = 3, UseOperation = 6 };

  static constexpr int kSellButtonText = 5012;
  static constexpr int kUseButtonText = 5004;
  static constexpr int kSellQuestion = 6143;
  static constexpr int kGodheadTitle = 6232;
  static constexpr int kRecycleTitle = 6145;
  static constexpr int kRecycleTitleTail = 6148;
  static constexpr int kRecycleTip = 6146;
  static constexpr int kRecycleLeftText = 6147;
  static constexpr int kRecycleRightText = 6148;
  static constexpr int kHexagramTip = 6167;
  static constexpr int kChildTip = 6295;
  static constexpr int kRecycleTipImage = 10302;
  static constexpr int kEquipmentGoto = 9006;
  static constexpr int kGemGoto = 100028;
  static constexpr int kTechniqueGoto = 100034;
  static constexpr int kHexagramGoto = 9010;
  static constexpr int kGodheadGoto = 9023;
  static constexpr int8_t kSmithyShop = 36;
  static constexpr int kDialogPriority = 60;
  // Rebuilds after equipment events wait this long, so that a burst makes one.
  static constexpr float kEquipDelay = 0.25f;
  static constexpr float kGridRepeat = 0.5f;
  static constexpr float kSellAllFirstWait = 1.0f;
  static constexpr float kSellAllStep = 0.5f;
  static constexpr const char* kDelayMethod = "DelayExecute";
  static constexpr const char* kGridMethod = "RepositionGrid";

  using Records = List<Ptr<protocol::TBase>>;

  // The opener has chosen the category: the first one is not selected on start.
  static void PassStartToggle();

  void SetPackageType(int32_t packageType);
  void InitPackage();
  void DelayInvoke(float waitTime);
  void DelayExecute();
  void RepositionGrid();
  Records GetRowData(int rowIndex) const;
  const List<Ptr<messages::VTQ_BagResponse>>& GetAllVTQ_BagResponse();

  // IBagView.
  void OnSelection(const Ptr<protocol::TBase>& record) override;
  bool CheckCombineMap(const Ptr<messages::VTQ_BagResponse>& item) override;
  core::IVTRefDataMono& PoolOwner() override { return *this; }
  void CheckCombineMapChange(const Ptr<messages::VTQ_BagResponse>& record);

  // Store listeners: one entry and one cell change; the list is not rebuilt.
  void UpdateItem(const Ptr<messages::VTQ_BagResponse>& item, int32_t key, int32_t secondKey,
                  core::EUpdateType type) override;
  void UpdateItem(const Ptr<messages::WeaponBagResponse>& item, int32_t key, int32_t secondKey,
                  core::EUpdateType type) override;
  void UpdatePackageNum(int32_t, int32_t, int32_t, const Ptr<messages::VTQ_BagResponse>&) override {
  }
  void UpdatePackageNum(int32_t, int32_t, const Ptr<messages::VTQ_BagResponse>&) override {}
  void UpdatePackageNum(int32_t, int32_t, int32_t,
                        const Ptr<messages::WeaponBagResponse>&) override {}
  void UpdatePackageNum(int32_t, int32_t, const Ptr<messages::WeaponBagResponse>&) override {}
  void UpdateK1ItemList(const Map<int32_t, Ptr<messages::VTQ_BagResponse>>&) override {}
  void UpdateK2ItemList(const Map<int32_t, Ptr<messages::VTQ_BagResponse>>&) override {}
  void UpdateK1ItemList(const Map<int32_t, Ptr<messages::WeaponBagResponse>>&) override {}
  void UpdateK2ItemList(const Map<int32_t, Ptr<messages::WeaponBagResponse>>&) override {}
  void UpdateItem(int32_t id, const Ptr<protocol::TBase>& record);
  void RemoveItem(int32_t id);
  void AddItem(const Ptr<protocol::TBase>& record);

  Ptr<app::OutEventParam> AddEquip(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> UpdateEquip(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> RemoveEquip(const Ptr<app::InputEventParam>& param);

  // Item operations.
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override;
  void SellAll();
  void Onsel();
  // A refused sale leaves the stack as it was.
  void OnCantSel() {}
  bool IsCharacterBagProp(const Ptr<messages::VTQ_WuQiBagResponse>& entry) const;
  bool IsCharacterWeapon(const Ptr<messages::VTQ_WuQiBagResponse>& entry) const;

  int32_t CurrentPackageType() const { return mCurrentPackageType; }
  int32_t RealRows() const { return mRealRows; }
  const Records& Items() const { return items; }
  const std::array<Ref<ui::ItemCellList>, WrapCount>& Rows() const { return rows; }
  // The records of stacks still to be sold by a running sell-all.
  int PendingSales() const { return static_cast<int>(sellQueue.size()); }
  // A sell-all has stacks still to send.
  bool Selling() const { return !sellQueue.empty(); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnEable() override;
  void _OnCachePop() override;
  void _OnDestroy() override;
  void HandleGotoExtraEvent(int extraId) override;

 private:
  struct Sale {
    int32_t instanceId = 0;
    int32_t index = 0;
    int32_t num = 0;
  };

  void CacheLayout();
  void sort();
  void reposition();
  void initList();
  void onInitializeItem(const Ref<engine::SceneObject>& row, int wrapIndex, int realIndex);
  void checkItemsPosition();
  void SetRange();
  void ShowEmptyHint();
  void Gather();
  void AppendEquipment(int32_t type);
  void ShowMarker(int32_t category);
  void ShowCosts(bool show);
  bool PullForward(const Ptr<protocol::TBase>& record);
  bool UsableMark(const Ptr<messages::VTQ_BagResponse>& bag);
  void FireToggle(int elementId);
  // The cell of the seven rows that shows the instance, active cells only.
  Ref<ui::ItemCellView> FindCell(int32_t instanceId) const;
  void OpenPopup(const Ptr<protocol::TBase>& record);
  void OpenGodhead(const Ptr<messages::VTQ_WuQiBagResponse>& entry);
  void OpenEquipBag(int32_t decomposeType, int tipText);
  void OpenGemCombine();
  void OpenRecycle();
  void OpenSmithy();
  void RunGoto(int textId);
  void Sell(const Ptr<messages::VTQ_BagResponse>& bag, int32_t count);
  void Use(const Ptr<messages::VTQ_BagResponse>& bag, int32_t count);
  void AskSell();
  void SellNext();

  int32_t mCurrentPackageType = NoCategory;
  int32_t mRealRows = 0;
  Records items = Records::Make();
  std::array<glm::dvec3, WrapCount> cacheWrapChildPosition{};
  glm::dvec3 cachePanelPosition{};
  glm::vec4 bagClip{0, 0, 960, 623};
  glm::vec4 equipmentClip{0, 39, 960, 546};
  Ref<ui::UIGrid> _categroyBtnGrid;
  static inline bool _passToggle = false;
  List<Ptr<messages::VTQ_BagResponse>> tempList = List<Ptr<messages::VTQ_BagResponse>>::Make();
  List<Ptr<messages::VTQ_ResourceResponse>> costList;
  Ptr<messages::VTQ_BagResponse> cacheresponse;
  int32_t cachenum = 0;
  static constexpr std::array<int32_t, 7> filterAddPage{4, 14, 15, 16, 17, 18, 19};
  Ref<ui::RecycleView> rv;
  std::array<Ref<ui::ItemCellList>, WrapCount> rows;
  Ref<ui::UIWrapContent> mWrap;
  Ref<ui::UIPanel> mPanel;
  std::vector<Sale> sellQueue;
  DisposablePtr sellRoutine;
  DisposablePtr gridRepeat;
  bool started = false;
};

}  // namespace vt::bag
