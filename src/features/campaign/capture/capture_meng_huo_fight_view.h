#pragma once

#include <cstdint>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "protocol/family/capture_meng_huo.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::campaign {

// The boss dialog of the capture event (scene 62902): the boss met on a site, its power, score,
// level and drops; its fight key opens the battle view and asks the server for the fight.
class CaptureMengHuoFightView : public ui::VTSceneViewerNoneResponse {
 public:
  enum Element {
    TitleLabel = 1,
    BossLabel = 2,
    LowHalfImage = 3,
    DropGrid = 4,
    LevelLabel = 5,
    HighHalfImage = 6,
    FightButton = 7
  };
  enum Key { FightKey = 100 };
  static constexpr int32_t kBossText = 7114;
  static constexpr int8_t kChallengeOperation = 10;

  void Init(const Ptr<messages::CaptureMengHuoEventInfo>& event,
            const Ptr<messages::CaptureMengHuoBossInfo>& boss);
  const Ptr<messages::CaptureMengHuoBossInfo>& Boss() const { return _bossInfo; }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::CaptureMengHuoBossInfo> _bossInfo;
  std::vector<Ref<ui::ItemCellView>> dropCells;
};

}  // namespace vt::campaign
