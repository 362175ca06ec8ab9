#pragma once

#include <cstdint>
#include <initializer_list>

#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/dungeon/dungeon_building.h"

namespace vt::core {
class IVTRefData;
}  // namespace vt::core

namespace vt::engine {
class ComponentRegistry;
}  // namespace vt::engine

namespace vt::dungeon_city {

class DungeonCityBuildingItem;

// Shows or hides the elements `ids` of a building's table.
void ShowElements(core::IVTRefData& table, std::initializer_list<int> ids, bool visible);

// The countdown of a building under construction: a progress bar and the time left, the marks
// of a free clearing once the time falls under the player's free threshold, and the privilege's
// clearings left.
class DCBCDItem : public core::VTRefBehaviour {
 public:
  enum Element {
    Back = 1,
    Progress = 2,
    TimeLabel = 3,
    FreeMark = 5,
    FreeLabel = 6,
    PrivilegeMark = 7,
    PrivilegeLabel = 8
  };
  static constexpr int kPrivilegeText = 7051;

  Ref<DungeonCityBuildingItem> ParentView;
  bool IsCDTime = false;
  bool IsFreeClear = false;
  int32_t cdTime = 0;
  int32_t maxCDTime = 0;
  int32_t clearCDTime = 0;
  bool changeFree = false;
  bool isMine = false;

  void SetData(int32_t cdTime, int32_t maxCDTime);
  void OnUpdate();
  void ShowCDItem(bool isMine) { this->isMine = isMine; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;

 private:
  void Redraw();
  // The bar, the time left and the privilege's clearings.
  void DrawTime();
};

// One entry of a building's menu: its icon and label by event type; a tap hands the event type
// to the building.
class DCBMenuItem : public core::VTRefBehaviour {
 public:
  enum Element { Icon = 1, Label = 2 };
  static constexpr int kIcons = 20303;
  static constexpr int kLabels = 20322;

  Ref<DungeonCityBuildingItem> ParentView;

  int32_t EventType() const { return eventType; }
  void SetEventType(int32_t value);
  void OnFunction();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnFunction(int keyEvent) override;

 private:
  int32_t eventType = 0;
};

// A disaster's record on a building, kept for the views that read it.
class DungeonCityBuildingBufferItem
    : public core::VTRefThriftBehaviour<messages::VTQ_DungeonBuildBuffResponse> {
 public:
  static void Describe(engine::ComponentRegistry& registry);
};

// A share of `value` in `maximum` for bars and sliders: empty when there is no maximum.
float Ratio(int32_t value, int32_t maximum);

}  // namespace vt::dungeon_city
