#include "features/campaign/capture/capture_meng_huo_fight_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/half_portrait.h"
#include "ui/framework/components/items/item_data6.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::campaign {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

}  // namespace

void CaptureMengHuoFightView::Init(const Ptr<messages::CaptureMengHuoEventInfo>& event,
                                   const Ptr<messages::CaptureMengHuoBossInfo>& boss) {
  _bossInfo = boss;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !boss) return;
  VTRefDataExtension::SetText(*table, TitleLabel, event ? event->Title().Str() : "");
  // A player's boss carries the name that player typed: shown as typed.
  if (table->Exist(BossLabel)) {
    if (Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(BossLabel)) {
      label->SetSupportEncoding(false);
    }
  }
  VTRefDataExtension::SetText(*table, BossLabel,
                              Format(app::ConstDict::Instance()->Get(kBossText),
                                     boss->TarName().Str(), boss->Fighting(), boss->Integral()));
  ui::components::ShowHalfPortrait(*table, LowHalfImage, HighHalfImage, boss->Icon());
  VTRefDataExtension::SetText(*table, LevelLabel, std::to_string(boss->Level()));
  for (const Ref<ui::ItemData6>& cell : dropCells) {
    if (cell) cell->PoolPush();
  }
  dropCells.clear();
  if (!boss->DropResource() || !table->Exist(DropGrid)) return;
  for (const Ptr<messages::VTQ_ResourceResponse>& drop : boss->DropResource()) {
    VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemData6>(
        *table, DropGrid, ui::ItemData6::kCellPrefab, VTRefDataExtension::kUIComponentResType,
        Bind(this, [this, drop](Ref<ui::ItemData6> cell) {
          if (!cell) return;
          cell->SetMode(ui::ItemData6::Mode::Package);
          cell->SetClickEvent(Unbound<void(Ref<ui::ItemData6>)>(
              [](Ref<ui::ItemData6> tapped) { app::Utils::ShowItemTip(tapped); }));
          cell->SetData(drop);
          dropCells.push_back(cell);
          if (Ref<core::IVTRefData> parts = RefData()) {
            VTRefDataExtension::Reposition(*parts, DropGrid, true, true);
          }
        }));
  }
}

void CaptureMengHuoFightView::_OnFunction(int keyEvent) {
  if (keyEvent != FightKey || !_bossInfo) return;
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The dialog is gone by the time the battle view has loaded: its site goes by value. The
  // battle view finds the map through the event's parent service.
  const int32_t siteId = _bossInfo->Capture_id();
  screens->LoadAsync(kBattleScene, Unbound<void(Ref<ui::IVTSceneViewer>)>(
                                       [siteId](Ref<ui::IVTSceneViewer> opened) {
                                         if (!opened) return;
                                         net::RequestFactory::SendVTQ_CaptureMengHuoRequest(
                                             kChallengeOperation, siteId, 0, 0, 0, nullptr, 0);
                                       }));
  OnClose();
}

void CaptureMengHuoFightView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CaptureMengHuoFightView>(ui::DescribeScreen<CaptureMengHuoFightView>);
}

}  // namespace vt::campaign
