#pragma once

#include <cstdint>

#include "protocol/config/text_tables.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::world_map {

// The next city to unlock (scene 68008): its tip row, and a button that runs its goto command.
class VTConquerUnlockView : public ui::VTSceneViewer<data::DungeonLevelTipItem> {
 public:
  static constexpr int kSceneId = 68008;
  enum Element { NameLabel = 1, TipSprite = 2, DescLabel = 3 };
  enum Key { GoKey = 1, CloseKey = 900 };

  void OnFunction();
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnInit() override;
};

// The view after a single-dungeon city has been captured (scene 68038): on to the region's
// multi-city dungeon or to the satrap city.
class VTConquerCapatureView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 68038;
  enum Element { CapturedLabel = 1, SatrapLabel = 2, RegionLabel = 3 };
  enum Key { RegionKey = 1, SatrapKey = 2 };
  static constexpr int kRegionOfCity = 20408;

  void SetDungeonId(int32_t id);
  int32_t MultiDungeonId() const { return multiDungeonId; }
  void OnFunction(int keyCode);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

 private:
  int32_t singleDungeonId = 0;
  int32_t multiDungeonId = 0;
};

}  // namespace vt::world_map
