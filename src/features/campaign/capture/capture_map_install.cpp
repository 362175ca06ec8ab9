/*
 * Registers the components of the capture map and of the screens around it by calling each class's
 * static Describe on the shared registry. What gets registered for a class is decided in that
 * class. The battle, troop editor and medicament bag are registered by InstallCaptureBattle.
 */
#include "engine/describe/component_registry.h"
#include "features/campaign/campaign_install.h"
#include "features/campaign/capture/capture_meng_huo_boss_drop_view.h"
#include "features/campaign/capture/capture_meng_huo_event_view.h"
#include "features/campaign/capture/capture_meng_huo_fight_view.h"
#include "features/campaign/capture/capture_meng_huo_lottery_draw_view.h"
#include "features/campaign/capture/capture_meng_huo_prop_task_view.h"
#include "features/campaign/capture/capture_meng_huo_rank_view.h"
#include "features/campaign/capture/capture_meng_huo_view.h"

namespace vt::campaign {

// Installs the capture map, its dialogs, prop tasks, lottery, ranking, boss list and war report.
void InstallCaptureMap(engine::ComponentRegistry& registry) {
  CaptureMengHuoView::Describe(registry);
  CaptureMengHuoEventView::Describe(registry);
  CaptureMengHuoFightView::Describe(registry);
  CaptureMengHuoPropTaskView::Describe(registry);
  CaptureMengHuoLotteryDrawView::Describe(registry);
  CaptureMengHuoRankView::Describe(registry);
  CaptureMengHuoBossDropView::Describe(registry);
  // Registered with the map, although the battle screen's war report key loads its scene too.
  CaptureMengHuoWarReport::Describe(registry);
}

}  // namespace vt::campaign
