#pragma once

#include <cstdint>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/family/military_flag.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::campaign {

// One boss of the children's board: its leading general, its drops, its text and whether it is
// beaten.
class ChildChessGameBossDropItem : public core::VTRefBehaviour {
 public:
  enum Element { GeneralHolder = 1, DropList = 2, BossLabel = 3, BeatenMark = 4 };
  static constexpr int32_t kBossText = 7117;
  static constexpr int32_t kBeaten = 1;

  void Init(const Ptr<messages::MilitaryFlagBossInfo>& boss);
};

// The children's board's bosses (scene 69026), filled from the answer to the list the board
// asks for once this window has loaded.
class ChildChessGameBossDropView : public ui::VTSceneViewer<messages::VTQ_MilitaryFlagResponse> {
 public:
  static constexpr int32_t kSceneId = 69026;
  static constexpr int8_t kListBosses = 6;
  enum Element { BossList = 1, BossTemplate = 2 };

  const std::vector<Ref<ChildChessGameBossDropItem>>& Bosses() const { return bosses; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  std::vector<Ref<ChildChessGameBossDropItem>> bosses;
};

// The children of the player's board team (scene 69022), filled from the answer to the team the
// board asks for once this window has loaded. While it is open the children's icons show the
// board's own fight state.
class ChildChessGameTeamView : public ui::VTSceneViewer<messages::VTQ_MilitaryFlagResponse> {
 public:
  static constexpr int32_t kSceneId = 69022;
  static constexpr int8_t kListTeam = 5;
  static constexpr int kChessFightKind = 47;
  enum Element { ChildList = 1 };

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnDestroy() override;
};

}  // namespace vt::campaign
