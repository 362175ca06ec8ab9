#pragma once

#include <cstdint>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/clan/clan_fight_troop.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::cross_server {

// One troop of a siege formation list: its name, the state that keeps it from being edited, and
// its total power, which counts the generals of the siege's own formations; a tap selects it.
class CrossClanFightEmbattleMenuItem
    : public core::VTRefThriftBehaviour<messages::ClanFightTroopsResponse> {
 public:
  enum Element { NameLabel = 1, SelectButton = 12, StateMark = 13, StateLabel = 14 };
  enum Key { SelectKey = 1 };
  static constexpr int32_t kStateTexts = 22813;
  static constexpr int32_t kFightingCapacity = 31;
  static constexpr int64_t kRateBase = 1000;

  // What the list does when the player picks this troop.
  using OnSelectionMenu = Callback<void(Ref<CrossClanFightEmbattleMenuItem>)>;
  // What the list does when the troop's record changes.
  using OnUpdateEmbattleData = Callback<void(Ref<CrossClanFightEmbattleMenuItem>)>;

  OnSelectionMenu selectMenu;
  OnUpdateEmbattleData onUpdateEmbattleData;

  int64_t TotalOp() const { return totalOp; }
  bool IsCanEdit() const;
  void OnSelection();
  // The starting power and each slot's share of its general's power, by the slot's rate.
  void UpdateTeamOp();
  Ptr<app::OutEventParam> OnUpdateTroop(const Ptr<app::InputEventParam>& param);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  int64_t totalOp = 0;
};

}  // namespace vt::cross_server
