#pragma once

#include <vector>

#include "app/screens/scene_ids.h"
#include "base/ref.h"
#include "protocol/combat/battle_report.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class LegendLadderGeneralItem;
class ResourcePrefabControl;
}  // namespace vt::ui

namespace vt::battle {
class VTFightResultCountPage;
class VTFightResultLogPage;
}  // namespace vt::battle

namespace vt::family {

// The result of a child's fight (scene 60915): won or lost, the shown side's name and generals
// with the strength they kept, the rewards, and the statistics, log, replay and comparison.
// Leaving it leaves the battle.
class ChildFightResultView : public ui::VTSceneViewer<messages::RpgFightResponse> {
 public:
  static constexpr int kSceneId = app::SceneIds::kChildFightResult;
  enum Element {
    WinTitle = 1,
    LossTitle = 2,
    Banner = 3,
    SideName = 4,
    RewardBlock = 6,
    RewardMount = 7,
    CompareButton = 8,
    CardParent = 10,
    CardTemplate = 11,
    PageMount = 999,
    WinAnimation = 2000,
    LossAnimation = 2001
  };
  enum Key { StatisticsKey = 1, ReplayKey = 2, LogKey = 3, CompareKey = 4, CloseKey = 900 };
  static constexpr int8_t kAttackerWon = 1;
  static constexpr int32_t kResultTexts = 10806;
  static constexpr int kStatisticsComponent = 6091501;
  static constexpr int kLogComponent = 6091502;
  // The text of a statistics or log page that has nothing to show.
  static constexpr int kPageEmptyText = 40;
  static constexpr int8_t kChildCompareType = 1;

  std::vector<Ref<ui::LegendLadderGeneralItem>> gradingGeneralItems;
  Ref<battle::VTFightResultLogPage> resultLogPage;
  Ref<battle::VTFightResultCountPage> resultCountPage;
  bool _isLoading = false;

  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override;
  void OnBack() override;
  void ShowCompareView();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  template <class Page>
  void ShowPage(Ref<Page>& page, int component);
  Ref<ui::ResourcePrefabControl> _awards;
};

}  // namespace vt::family
