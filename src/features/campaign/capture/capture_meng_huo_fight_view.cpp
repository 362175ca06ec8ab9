/*
 * Shows the boss met on a site and, on the fight key, gives way to the battle view. Init stores
 * the boss, and _OnFunction takes the site id from it, so the key does nothing until a boss has
 * been given. The challenge request is sent from the load callback, once the battle view has
 * opened.
 */
#include "features/campaign/capture/capture_meng_huo_fight_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/campaign/capture/capture_meng_huo_battle_view.h"
#include "features/campaign/fight/boss_fight_card.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/half_portrait.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::campaign {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

}  // namespace

void CaptureMengHuoFightView::Init(const Ptr<messages::CaptureMengHuoEventInfo>& event,
                                   const Ptr<messages::CaptureMengHuoBossInfo>& boss) {
  // Stored before the check, so a null boss disables the fight key even though the earlier drawing
  // stays.
  _bossInfo = boss;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !boss) return;
  ShowBossTitle(*table, TitleLabel, BossLabel, kBossText, event, *boss);
  ui::components::ShowHalfPortrait(*table, LowHalfImage, HighHalfImage, boss->Icon());
  VTRefDataExtension::SetText(*table, LevelLabel, std::to_string(boss->Level()));
  // Cells of an earlier Init go back to the pool first; clear() alone would only forget them.
  for (const Ref<ui::ItemCellView>& cell : dropCells) {
    if (cell) cell->PoolPush();
  }
  dropCells.clear();
  LoadBossDrops(*this, DropGrid, boss->DropResource(), dropCells);
}

void CaptureMengHuoFightView::_OnFunction(int keyEvent) {
  if (keyEvent != FightKey || !_bossInfo) return;
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The dialog is gone by the time the battle view has loaded: its site goes by value. The
  // battle view finds the map through the event's parent service.
  const int32_t siteId = _bossInfo->Capture_id();
  screens->LoadAsync(
      CaptureMengHuoBattleView::kSceneId,
      Unbound<void(Ref<ui::IVTSceneViewer>)>([siteId](Ref<ui::IVTSceneViewer> opened) {
        // When the battle view fails to open, no challenge is sent.
        if (!opened) return;
        net::RequestFactory::SendVTQ_CaptureMengHuoRequest(kChallengeOperation, siteId, 0, 0, 0,
                                                           nullptr, 0);
      }));
  // Reached only when a screen manager exists; otherwise the dialog stays open.
  OnClose();
}

void CaptureMengHuoFightView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CaptureMengHuoFightView>(ui::DescribeScreen<CaptureMengHuoFightView>);
}

}  // namespace vt::campaign
