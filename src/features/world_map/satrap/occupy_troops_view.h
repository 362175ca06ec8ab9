#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/callback.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/dungeon/world_map.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ResourcePrefabControl;
}

namespace vt::world_map {

class CountdownLabel;
class OccupyTroopsItem;

// The player's satrap troops with their power, city and time left: looked at from the invasion
// screen, where an occupying troop can be withdrawn, or opened after a won invasion, where it
// counts down the time left to occupy the city and sends the chosen free troop there.
class OccupyTroopsView final : public ui::VTSceneViewer<messages::VTQ_WorldMapResponse> {
 public:
  static constexpr int kSceneId = 680260102;
  enum Element {
    TroopList = 1,
    CountdownFrame = 2,
    CountdownText = 3,
    Content = 4,
    FormationButton = 101,
    OccupyButton = 102,
    WithdrawButton = 103,
    RowTemplate = 100
  };
  enum Key { FormationKey = 101, OccupyKey = 102, WithdrawKey = 103, CloseKey = 900 };
  enum OpenKind : int32_t { Closed = 0, LookAt = 1, Occupy = 2 };
  enum Op : int8_t { OccupyOp = 6, WithdrawOp = 12, TroopListOp = 14 };

  std::vector<Ref<OccupyTroopsItem>> troopsItems;

  int32_t OpenType() const { return openType; }
  void SetOpenType(int32_t value) { openType = value; }
  int32_t CountDownTime() const { return countDownTime; }
  void SetCountDownTime(int32_t seconds);
  int32_t AttackedId() const { return attackedId; }
  void SetAttackedId(int32_t value) { attackedId = value; }
  int32_t CurrentOccupyDungeonId() const { return currentOccupyDungeonId; }
  void SetCurrentOccupyDungeonId(int32_t value) { currentOccupyDungeonId = value; }
  int32_t SelectTroopsId() const { return selectTroopsId; }
  const Ref<OccupyTroopsItem>& CurrentSelectItem() const { return currentSelectItem; }

  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void OnBack() override;
  void OnClickItem(int32_t troopsId, Ref<OccupyTroopsItem> row);
  Ptr<app::OutEventParam> OnUpdateOccupyTroops(const Ptr<app::InputEventParam>& param);
  // True when no position of `sites` holds a general: such a troop cannot occupy.
  static bool IsEmptyEmbattle(const Map<int32_t, int32_t>& sites);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnEable() override;
  void _OnDisable() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void ShowButtons(int32_t stateTroops);

  int32_t openType = LookAt;
  int32_t countDownTime = 0;
  int32_t attackedId = 0;
  int32_t currentOccupyDungeonId = 0;
  int32_t selectTroopsId = 1;
  Ref<OccupyTroopsItem> currentSelectItem;
  std::unique_ptr<CountdownLabel> countdown;
};

// One troop of the occupying-troops panel, or the trailing slot that forms a new troop.
class OccupyTroopsItem : public core::VTRefThriftBehaviour<messages::WorldMapTroops> {
 public:
  static constexpr int32_t kAddSlot = -1;
  enum Element {
    NameLabel = 1,
    OccupyingMark = 2,
    PortraitList = 3,
    PowerLabel = 4,
    CityLabel = 5,
    RewardMount = 6,
    IdlePart = 7,
    CountdownText = 8,
    NoRewardLabel = 9,
    Highlight = 10,
    TroopPart = 20,
    AddPart = 30,
    PortraitTemplate = 99
  };
  enum Key { SelectKey = 1 };

  int32_t selectTroopsId = 0;
  int32_t stateTroops = kAddSlot;
  Ptr<messages::WorldMapTroops> data;
  Callback<void(int32_t, Ref<OccupyTroopsItem>)> OnClickItem;

  void _OnFunction(int keyEvent) override;

 protected:
  void _OnAwake() override;
  void _OnInit() override;

 private:
  void ShowPortraits(const Map<int32_t, int32_t>& sites);
  void ShowRewards();

  std::vector<Ref<core::VTRefBehaviour>> portraits;
  Ref<ui::ResourcePrefabControl> rewards;
  bool loadingRewards = false;
  std::unique_ptr<CountdownLabel> countdown;
};

}  // namespace vt::world_map
