#pragma once

#include <cstdint>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/family/capture_meng_huo.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::campaign {

// One boss of the capture event's boss list: name, power, score, level, half image and whether
// it is beaten.
class CaptureMengHuoBossDropItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    LowHalfImage = 2,
    LevelLabel = 3,
    PowerLabel = 5,
    IntegralLabel = 6,
    BeatenMark = 7,
    HighHalfImage = 11
  };
  static constexpr int32_t kPowerText = 21420;
  static constexpr int32_t kIntegralText = 21421;
  static constexpr int64_t kShortValueLimit = 99999;
  static constexpr int32_t kBeaten = 1;

  void Init(const Ptr<messages::CaptureMengHuoBossInfo>& boss);
};

// The capture event's bosses (scene 62905), filled from the answer to the list the map asks for
// once this screen has loaded.
class CaptureMengHuoBossDropView : public ui::VTSceneViewer<messages::VTQ_CaptureMengHuoResponse> {
 public:
  static constexpr int32_t kSceneId = 62905;
  static constexpr int8_t kListBosses = 6;
  enum Element { BossGrid = 1, BossTemplate = 2 };

  const std::vector<Ref<CaptureMengHuoBossDropItem>>& Bosses() const { return bosses; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  std::vector<Ref<CaptureMengHuoBossDropItem>> bosses;
};

// One fight of the player in the capture event: the opponent, the outcome, a replay and the
// opponent's information.
class CaptureMengHuoWarReportItem : public core::VTRefBehaviour {
 public:
  enum Element {
    TargetNameLabel = 1,
    FightingLabel = 2,
    FightDescLabel = 3,
    PortraitSprite = 4,
    OpponentButton = 5,
    WonMark = 100,
    LostMark = 101
  };
  enum Key { ReplayKey = 1, PlayerInfoKey = 2 };
  enum FightState : int8_t { Lost = 0, Won = 1 };

  const Ptr<messages::CaptureMengHuoFightRecord>& Data() const { return _data; }
  void Init(const Ptr<messages::CaptureMengHuoFightRecord>& record);
  void _OnFunction(int keyEvent) override;

 private:
  Ptr<messages::CaptureMengHuoFightRecord> _data;
};

// The player's fights in the capture event (scene 62910), opened from the map and the battle
// view, filled from the answer to the report they ask for once it has loaded.
class CaptureMengHuoWarReport : public ui::VTSceneViewer<messages::VTQ_CaptureMengHuoResponse> {
 public:
  static constexpr int32_t kSceneId = 62910;
  static constexpr int8_t kListWarReport = 22;
  enum Element { RecordGrid = 1, RecordTemplate = 10 };

  const std::vector<Ref<CaptureMengHuoWarReportItem>>& Records() const { return _reportItems; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  std::vector<Ref<CaptureMengHuoWarReportItem>> _reportItems;
};

}  // namespace vt::campaign
