#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/dungeon/trade_caravan.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
class Transform;
class Value;
}  // namespace vt::engine

namespace vt::ui {
class ItemCellView;
class ResourcePrefabControl;
}  // namespace vt::ui

namespace vt::dungeon_city {

class DungeonCityTradeItem;

// The trade caravans of one allied city, a tab of the city's ally screen: the own caravan with
// its goods and countdown, the allies' caravans to collect from and the empty places, with one
// key for every collectable caravan and the neighbouring cities.
class DungeonCityTradeView
    : public ui::VTRefThriftComponentView<messages::VTQ_TradeCaravanListResponse> {
 public:
  static constexpr int32_t kComponentId = 6800900;
  enum Element {
    RowList = 1,
    DescriptionMount = 2,
    CityNameLabel = 3,
    FlagTemplate = 10,
    OneKeyButton = 20,
    PrevCityButton = 51,
    NextCityButton = 52
  };
  enum Key { OneKeyKey = 100, PrevCityKey = 101, NextCityKey = 102, ChatKey = 103 };
  enum ReqType : int8_t { ListReq = 1, EntryReq = 2, MapReq = 4, AllyEntryReq = 5, OneKeyReq = 6 };
  enum Answer : int8_t { ListAnswer = 1, EntryAnswer = 2, AllyEntryAnswer = 5, UpdatesAnswer = 6 };

  std::vector<Ref<DungeonCityTradeItem>> cityTradeItems;

  int32_t CurrentShowDungeonId() const { return currentShowDungeonId; }
  void ComponentLoadFinish(const engine::Value& extraData);
  Ptr<app::OutEventParam> JoinAlly(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> LeaveAlly(const Ptr<app::InputEventParam>& param);
  void OnFunction(int code);
  void RefreshOneKeyState();
  void ChangeDungeonState();
  // An entry's goods can be taken: the own caravan's in state 3, an ally's when allowed.
  static bool IsCollectable(const messages::VTQ_TradeCaravanResponse& entry);

  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void AskFor(int32_t dungeonId);
  // The open multi-city map's city, which refreshes its caravans; 0 without one.
  static int32_t MapDungeonId();
  static void RefreshMap();
  void MoveTo(int32_t dungeonId);
  void ReplaceRow(const Ptr<messages::VTQ_TradeCaravanResponse>& entry);
  void FindAlly(Ref<DungeonCityTradeItem> row);
  void ShowDescription(Ref<ui::ItemCellView> cell);
  void SetUpRow(DungeonCityTradeItem& row, const Ptr<messages::VTQ_TradeCaravanResponse>& entry);

  int32_t currentShowDungeonId = -1;
};

// One caravan row of the trade view: the own caravan, an ally's or an empty place.
class DungeonCityTradeItem : public core::VTRefBehaviour {
 public:
  static constexpr int32_t kComponentId = 6800901;
  enum Element {
    DungeonNameLabel = 1,
    DescLabel = 2,
    CollectControl = 3,
    StateTwoPart = 4,
    CountdownLabel = 5,
    GoodsMount = 6,
    TimeDescLabel = 7,
    AllyCollectButton = 8,
    NameLabel = 9,
    Portrait = 10,
    AllyDescLabel = 11,
    EmptyPart = 12,
    OwnPart = 13,
    CaravanPart = 14,
    PrivilegeMark = 15,
    SecondPrivilegeMark = 16
  };
  enum Key { CollectKey = 100, FindAllyKey = 101, AllyCollectKey = 102, PlayerKey = 103 };

  Callback<void(Ref<ui::ItemCellView>)> AwardClick;
  Callback<void(Ref<DungeonCityTradeItem>)> FindAllyCallBack;
  Ref<ui::ResourcePrefabControl> resourcePrefabControl;
  std::vector<Ref<engine::SceneObject>> attachObjects;
  Ref<engine::SceneObject> source;
  std::vector<int> awardItemShow{1, 4, 5, 7, 6, 8, 9, 15, 16, 21, 23};
  bool isMine = false;
  std::vector<int> cIds{3, 4, 5, 6, 7, 8, 11, 12, 13, 14};
  std::vector<int> mineShowIds{3, 5, 6, 7, 13, 14};
  std::vector<int> otherShowIds{8, 11, 14};
  std::vector<int> nullShowIds{12};
  // Reward cell -> its flag.
  std::vector<std::pair<Ref<engine::Transform>, Ref<engine::Transform>>> itemMapping;

  const Ptr<messages::VTQ_TradeCaravanResponse>& caravanResponse() const { return caravan; }
  void SetcaravanResponse(Ptr<messages::VTQ_TradeCaravanResponse> value) { caravan = value; }
  void Init(const Ptr<messages::VTQ_TradeCaravanResponse>& d);
  void OnFunction(int code);
  void SecondTick();
  void ItemStateShow();
  void ShowControl(const std::vector<int>* ids, const std::vector<int>& showIds);
  void AttachFlag(const std::vector<Ref<ui::ItemCellView>>& cells);
  void ColorSet(const std::vector<Ref<ui::ItemCellView>>& cells);
  void DelayInvoke();
  void ClearAttachObject();
  void SetSource(Ref<engine::SceneObject> labelGo) { source = std::move(labelGo); }

  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;

 private:
  void ShowCountdown(int32_t times);
  void ShowGoods();
  Ptr<messages::VTQ_TradeCaravanResponse> caravan;
  bool loadingGoods = false;
};

}  // namespace vt::dungeon_city
