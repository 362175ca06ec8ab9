#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "engine/routines/routine.h"
#include "protocol/activity/bonfire.h"
#include "protocol/item/resource.h"

namespace vt::engine {
class ComponentRegistry;
class Transform;
}  // namespace vt::engine

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::ui {
class ConsumablePrefabControl;
class ItemCellView;
class UIScrollView;
}  // namespace vt::ui

namespace vt::allies {

// The bonfire's operations that the grill panels send; only the relish id goes with them.
enum BarbecuePanelOp : int8_t { RollOp = 1, RoastOp = 6, RelishesOp = 7, DishesOp = 8 };

// One relish of the own grill: its name and text; its button selects it.
class BarbecueRelishItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, DescLabel = 2 };
  enum Key { SelectKey = 1 };

  Ptr<messages::BarbecueTypeInfo> Rep;
  Callback<void(Ref<BarbecueRelishItem>)> OnClickItem;

  void Init(const Ptr<messages::BarbecueTypeInfo>& relish);
  // Fires the row's own button, as a touch would.
  void OnSelection();
  void OnFunction();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnFunction(int keyEvent) override;
};

// One dish a relish can give, in its item cell.
class BarbecueDishesItem : public core::VTRefBehaviour {
 public:
  enum Element { CellMount = 1, NameLabel = 2 };

  Ptr<messages::VTQ_ResourceResponse> ResourceResponse;
  Ref<ui::ItemCellView> dishCell;

  void Init(const Ptr<messages::VTQ_ResourceResponse>& dish);
  void SetDependItem(const Ref<ui::ItemCellView>& cell);
  bool IsHaveTag(int32_t barbecueId) const { return Holds(barbecueId); }
  bool IsHaveSelectTag(int32_t refreshId) const { return Holds(refreshId); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  bool Holds(int32_t id) const { return ResourceResponse && ResourceResponse->Resource_id() == id; }
};

// The own grill: pick a relish, see the dishes it can give, roll for one (a mark runs over the
// dishes and stops on the rolled one, and weaker dishes drop out), then roast it.
class MyBarbecueIngredientPanel : public core::VTRefBehaviour {
 public:
  static constexpr int32_t kComponentId = 6804704;
  enum Element {
    RelishTemplate = 1,
    DishTemplate = 2,
    RollButton = 3,
    RoastButton = 4,
    RoastingButton = 5,
    RollCostMount = 6,
    RoastCostMount = 7,
    FreeLabel = 8,
    RollCountLabel = 9,
    RelishList = 10,
    DishGrid = 11,
    HintLabel = 12,
    OwnCell = 13,
    OnGrillMark = 100,
    RolledMark = 101,
    Parking = 999,
    OpenAnimation = 1000,
    CloseAnimation = 1001
  };
  enum Key { RollKey = 100, RoastKey = 101, RoastAgainKey = 102 };
  // The free rolls left, in the grill's own words: the shared free-draw and count texts read
  // as a tavern's draw run into its number.
  static constexpr int32_t kFreeRollsText = 6804705;
  static constexpr int32_t kRollText = 6194;
  static constexpr int32_t kRollAgainText = 6193;
  static constexpr int32_t kPickHintText = 6182;
  static constexpr int32_t kRoastHintText = 6183;
  static constexpr int kHoldLastFrames = 4;
  static constexpr int kHoldFrames = 3;
  static constexpr double kEndWait = 1.0;
  static constexpr float kShrinkSeconds = 0.35f;
  static constexpr float kRepositionDelay = 0.6f;
  static constexpr float kCostScale = 0.8f;

  Ref<BarbecueRelishItem> currentSelect;
  std::vector<Ref<BarbecueRelishItem>> barbecueRelishItems;
  std::vector<Ref<BarbecueDishesItem>> barbecueDishesItems;
  Ref<ui::ConsumablePrefabControl> rollCostCells;
  Ref<ui::ConsumablePrefabControl> roastCostCells;
  engine::RoutineHandle roll;
  Ref<ui::ItemCellView> dishCellTemplate;

  void Init(const List<Ptr<messages::BarbecueTypeInfo>>& relishes);
  void FillDishesList(const Ptr<messages::BarbecueRefreshInfo>& info);
  void Refresh(const Ptr<messages::BarbecueRefreshInfo>& info);
  void UpdatePanelData(const Ptr<messages::BarbecueRefreshInfo>& info);
  void InitCurrent();
  void SetDependItem(const Ref<ui::ItemCellView>& cell) { dishCellTemplate = cell; }
  void OnClose();
  void OnFunction(int keyEvent);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

 private:
  void Select(Ref<BarbecueRelishItem> item);
  void ShowCounters(const messages::BarbecueRefreshInfo& info);
  void ShowButtons(const messages::BarbecueRefreshInfo& info);
  void Mark(int markId, int32_t dishId);
  void Park(int markId);
  void PlaceMark(int markId, BarbecueDishesItem& row);
  void StopRoll();
  void ScrollTo(float x, float y);
  void BuildCost(Ref<ui::ConsumablePrefabControl>& ctrl, int mountId,
                 const Ptr<messages::VTQ_ResourceResponse>& cost);
  engine::Routine Steps(std::vector<Ref<BarbecueDishesItem>> lane,
                        std::vector<engine::Transform*> hidden, int32_t rolledId,
                        Ptr<messages::BarbecueRefreshInfo> info);
  void Finish(const std::vector<Ref<BarbecueDishesItem>>& lane,
              const Ptr<messages::BarbecueRefreshInfo>& info);
  Ptr<app::OutEventParam> OnRoastOver(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnConfirmCancelled(const Ptr<app::InputEventParam>& param);
  bool registered = false;
  bool loadingRollCost = false;
  bool loadingRoastCost = false;
};

// An ally's grill: the dish roasting there and how long it still takes.
class BarbecueIngredientPanel : public core::VTRefBehaviour {
 public:
  static constexpr int32_t kComponentId = 6804701;
  static constexpr int32_t kItemCellComponent = 100010000;
  enum Element {
    CreateLook = 1,
    AllyLook = 2,
    RefreshLook = 3,
    CellMount = 50,
    DishName = 51,
    DishDesc = 53,
    TimeLabel = 54,
    NoteLabel = 55,
    OpenAnimation = 1000,
    CloseAnimation = 1001
  };
  enum Key { CloseKey = 900 };
  static constexpr const char* kTick = "TickTime";

  Ref<ui::ItemCellView> dishCell;
  int32_t remainingTime = 0;

  // `type` is the screen's sub-panel type; only an ally's grill (3) shows anything.
  void Init(int type, const Ptr<messages::AllyBonfireInfo>& record);
  void TickTime();
  void OnOffCountDwon(bool on);
  void Close();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;
  void _OnFunction(int keyEvent) override;

 private:
  void ShowDish(const Ptr<messages::AllyBonfireInfo>& record, const std::string& desc);
};

}  // namespace vt::allies
