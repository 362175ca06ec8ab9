#pragma once

#include <cstdint>
#include <vector>

#include "app/screens/scene_ids.h"
#include "base/disposable.h"
#include "base/list.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/bag/shops/shop_countdown.h"
#include "protocol/item/general_shop.h"
#include "protocol/item/resource.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
class VTUIBackground;
}  // namespace vt::ui

namespace vt::bag {

class SmithyItem;

// The smithy (scene 1600021202): the blacksmith's level and experience, his stock of equipment
// with quality colours and prices, the countdown to the next stock and a paid refresh. The
// automatic refresh keeps refreshing, a pause apart, until the stock holds the target quality,
// the player cannot pay or stops it; the target quality is kept across restarts.
class SmithyView : public ui::VTSceneViewer<messages::VTQ_ShopResponse> {
 public:
  static constexpr int kSceneId = app::SceneIds::kSmithy;
  enum Element {
    LevelLabel = 1,
    ExpSlider = 2,
    ExpLabel = 3,
    CountdownLabel = 4,
    RefreshCostMount = 5,
    StockGrid = 10,
    StockTemplate = 11,
    PauseValue = 46,
    RefreshButton = 47,
    QualityList = 48,
    StopButton = 49,
    PreviousButton = 50,
    NextButton = 51,
    StartButton = 52,
    CloseButton = 900
  };
  enum Key {
    RefreshKey = 47,
    StopKey = 49,
    PreviousKey = 50,
    NextKey = 51,
    StartKey = 52,
    CloseKey = 900
  };
  enum Direction { PreviousQuality = 1, NextQuality = 2 };
  enum ShopOperation : int8_t { LoadShop = 0, BuyGoods = 1, RefreshShop = 2 };
  static constexpr int8_t kShopType = 36;
  static constexpr int kCurrencyKey = 999;
  static constexpr const char* kTraitPref = "TraitValue";
  static constexpr int kColourDict = 100014;
  static constexpr int kQualityNameDict = 100045;
  static constexpr int kQualityText = 7109;
  static constexpr int kFreeStockText = 6266;
  static constexpr int kRareStockText = 6257;
  static constexpr int kFoundText = 6284;
  static constexpr int kRareTraits = 10415;
  static constexpr int kCostCellPrefab = 100010001;
  static constexpr float kCostCellScale = 0.85f;
  static constexpr float kSliderSeconds = 0.25f;

  void OnFunction(int keyEvent);
  void RequestRefresh();
  void OnAutoRefresh();
  void OnStopAutoRefresh();
  void OnChangeTrait(int direction);
  void _OnFunction(int keyEvent) override;
  void TickTime();
  int32_t TimeLeft() const { return _time; }
  bool CountingDown() const { return tick.Running(); }
  void CheckRequest();
  void ResumeButtonState();
  void CheckButtonEdge();
  // Whether the target is the first and whether it is the last quality of the list.
  std::pair<bool, bool> EdgeCheck() const;
  void ButtonGray(bool first, bool last);
  void SaveValue();

  bool IsAuto() const { return _isAuto; }
  int32_t CurTrait() const { return _curTrait; }
  const std::vector<Ref<SmithyItem>>& ShopItems() const { return _shopItems; }
  // The qualities the template offers as targets, lowest first.
  const std::vector<int32_t>& Qualities() const { return qualities; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnInit() override;
  void _OnDestroy() override;
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;

 private:
  void ReadQualities();
  void LabelStart();
  void AddCurrencies();
  void AutoStep();
  void AfterPause();
  bool OwnsRefreshCost();
  // Asks first when the stock holds something free or rare; `then` on yes or without a question.
  void WithWarnings(std::function<void()> then);

  int32_t _time = 0;
  std::vector<Ref<SmithyItem>> _shopItems;
  List<Ptr<messages::VTQ_ResourceResponse>> consumeList;
  bool isInit = false;
  Ref<ui::ItemCellView> refreshCostCell;
  bool refreshCostLoading = false;
  int32_t _curTrait = -1;
  int32_t _curIndex = 0;
  Ptr<messages::VTQ_ResourceResponse> _consume;
  bool _isAuto = false;
  std::vector<int32_t> qualities;
  ShopCountdown tick;
  DisposablePtr pause;
};

// One item of the smithy's stock: the item in its quality colours, its price, the level it asks
// for and the buy button.
class SmithyItem : public core::VTRefBehaviour {
 public:
  enum Element {
    CellMount = 1,
    QualityBack = 2,
    QualityBackPart = 3,
    BuyButton = 4,
    DiscountMark = 5,
    PriceMount = 6,
    LevelLabel = 7,
    NameLabel = 8,
    QualityFrame = 9
  };
  enum State : int8_t { NotBought = 0, Bought = 1 };
  static constexpr int kLevelText = 7017;
  static constexpr int kFrameDict = 100108;
  static constexpr float kCellScale = 1.3f;
  // Large enough for the price to be read beside the buy button.
  static constexpr float kPriceScale = 0.85f;

  const Ptr<messages::VTQ_ShopInfoResponse>& Resp() const { return resp; }
  void Init(const Ptr<messages::VTQ_ShopInfoResponse>& record);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  // The buy button, as the template binds it.
  void OnBuy() { OnFunction(BuyButton); }
  bool IsBought() const { return resp && resp->State() == Bought; }

 private:
  void ShowPrice();

  Ptr<messages::VTQ_ShopInfoResponse> resp;
  Ref<ui::ItemCellView> itemCell;
  Ref<ui::ItemCellView> priceCell;
  bool cellLoading = false;
  bool priceLoading = false;
};

}  // namespace vt::bag
