#pragma once

#include <cstdint>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/dungeon/world_map.h"

namespace vt::engine {
class ComponentRegistry;
}
namespace vt::ui {
class ItemCellView;
class VTGeneralHalfImageItem;
}  // namespace vt::ui

namespace vt::world_map {

// The city detail of the invasion map (its element 800): the city's name and level, what it
// yields, its holder (name, server, level and portrait), the power of the troop in it and the
// generals who defend it.
class AttackDungeonItem : public core::VTRefBehaviour {
 public:
  enum Element {
    OutputGrid = 1,
    SpecialOutputGrid = 2,
    DefenderGrid = 3,
    OwnerName = 4,
    OwnerServer = 5,
    OwnerLevel = 6,
    PowerLabel = 7,
    LowPortrait = 8,
    CityName = 9,
    CityLevel = 10,
    HighPortrait = 11,
    NoDefenders = 12,
    OutputTemplate = 20,
    DefenderTemplate = 30
  };
  static constexpr int8_t kOccupied = 3;
  static constexpr int32_t kLevelText = 7017;
  static constexpr float kOutputScale = 0.8f;

  void Init(const Ptr<messages::WorldMapResponse>& city);
  const std::vector<Ref<ui::VTGeneralHalfImageItem>>& Defenders() const { return defenders; }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void ShowOwner(const Ptr<messages::WorldMapOwner>& owner);
  void ShowDefenders(const Ptr<messages::WorldMapOwner>& owner);

  std::vector<Ref<ui::ItemCellView>> outputs;
  std::vector<Ref<ui::ItemCellView>> specialOutputs;
  std::vector<Ref<ui::VTGeneralHalfImageItem>> defenders;
};

}  // namespace vt::world_map
