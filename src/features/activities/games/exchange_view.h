#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/components/vt_ref_thrift_behaviour.h"
#include "engine/routines/routine.h"
#include "protocol/activity/synthesis_peach.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::activities {

class ExchangeRecipeItem;

// The exchange activity (scene 6907910): its recipes, each turning items the player holds into a
// reward, with the activity's name, rules, time left and a way to where the items are found.
class ExchangeView : public ui::VTSceneViewer<messages::VTQ_SynthesisActivityResponse> {
 public:
  static constexpr int kSceneId = 6907910;
  enum Element { NameLabel = 1, RowsGrid = 2, DescLabel = 3, TimeLabel = 4, RowTemplate = 100 };
  enum Key { GotoKey = 100, CloseKey = 900 };
  enum Operation : int8_t { StateOperation = 0, ExchangeOperation = 1 };

  std::vector<Ref<ExchangeRecipeItem>> _items;
  std::string _gotoStr;
  int32_t _time = 0;

  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void StartCountdown();
  void ShowTime();
  engine::RoutineHandle _timeDispose;
  bool countdownOver = false;
};

// A recipe of the exchange: its description, what it costs (held against needed) and gives, and
// the exchange button, greyed while the recipe cannot be made.
class ExchangeRecipeItem : public core::VTRefThriftBehaviour<messages::SynthesisInfo> {
 public:
  enum Element { DescLabel = 1, RewardGrid = 2, CostGrid = 3, ExchangeButton = 4 };
  enum Key { ExchangeKey = 100 };
  static constexpr float kCellScale = 0.9f;

  Ptr<messages::SynthesisInfo> _netData;
  std::vector<Ref<ui::ItemCellView>> _itemData6s;
  std::vector<Ref<ui::ItemCellView>> _itemData6s1;

  int32_t ActivityId() const { return activityId; }
  void SetActivityId(int32_t id) { activityId = id; }
  void UpdateData(const Ptr<messages::SynthesisInfo>& recipe);
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnInit() override { UpdateData(VTThriftData()); }

 private:
  int32_t activityId = 0;
};

}  // namespace vt::activities
