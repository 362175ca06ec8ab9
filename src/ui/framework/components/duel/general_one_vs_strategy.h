#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/combat/duel.h"
#include "protocol/dungeon/world_map.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

class GeneralOneVsStrategyItem;

// What a screen that lets the player add a strategy asks of the picker, in one value: the type
// to choose, and where the choice goes (a strategy, or null to clear that type's slot).
struct StrategyPickerSettings {
  int8_t strategyType = 0;
  Callback<void(Ptr<messages::Strategy>, int8_t)> select;
};

// The strategy picker (scene 69052): the strategies of one type with what each costs and how
// many of the cost item the player holds; the choice, or clearing the slot, goes back to the
// screen that opened it, and the picker closes.
class GeneralOneVsStrategyListView : public VTSceneViewer<messages::GeneralOneVsOneResponse> {
 public:
  static constexpr int kSceneId = 69052;
  static constexpr int8_t kStrategyOperation = 4;
  enum Element { CostCell = 1, ConfirmButton = 2, StrategyGrid = 10, StrategyTemplate = 100 };
  enum Key { TakeKey = 1, ClearKey = 2 };

  // Opens the picker; once loaded it asks for the strategies of the settings' type.
  static void Open(StrategyPickerSettings settings);

  Callback<void(Ptr<messages::Strategy>, int8_t)> select;
  std::vector<Ref<GeneralOneVsStrategyItem>> items;
  Ptr<messages::VTQ_ResourceResponse> cost;
  Ref<GeneralOneVsStrategyItem> currentItem;
  int8_t strategyType = 0;

  // Stores the type and asks the server for its strategies.
  void SetStrategyType(int8_t type);
  void OnSelectStrategy(Ref<GeneralOneVsStrategyItem> item);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  int32_t held = 0;
};

// One strategy: its icon and, where the template has them, its name, description and cost. As a
// slot of a screen that uses the picker it shows the chosen strategy, or its empty mark.
class GeneralOneVsStrategyItem : public core::VTRefThriftBehaviour<messages::Strategy> {
 public:
  enum Element {
    Icon = 1,
    NameLabel = 2,
    DescLabel = 3,
    Toggle = 4,
    CostCell = 5,
    EmptyMark = 200
  };

  Callback<void(Ref<GeneralOneVsStrategyItem>)> select;

  // Binds a strategy, or none for an empty slot.
  void Show(const Ptr<messages::Strategy>& strategy);
  void OnCancelSelection();
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

}  // namespace vt::ui
