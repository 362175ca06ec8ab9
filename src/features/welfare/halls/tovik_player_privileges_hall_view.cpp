/*
 * Hands the Tovik panels the screen's own hall row to clone, adds the player's level to the
 * super-VIP screen, and registers both screens with their panels and tab item.
 */
#include "features/welfare/halls/tovik_player_privileges_hall_view.h"

#include <string>

#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/welfare/halls/tovik_hall_panels.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::welfare {

// A panel of another kind, or a screen without the row element, is left as it is. Panels that keep
// the base's empty SetItemSource ignore the row.
void TovikPlayerPrivilegesHallView::PreparePanel(ILumoHallPanel& panel) {
  auto* tovik = dynamic_cast<ITovikHallPanel*>(&panel);
  Ref<core::IVTRefData> table = RefData();
  if (!tovik || !table || !table->Exist(HallRow)) return;
  tovik->SetItemSource(table->GetEngineElement<TovikPlayerPrivilegesHall_6701507_Item>(HallRow));
}

void TovikPlayerSuperVipHallView::_OnStart() {
  TovikPlayerPrivilegesHallView::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Shown as it stands when the hall opens.
  const int32_t level =
      state::PlayerMgr::Instance()->GetAttributeI32(state::PlayerAttribute::superGameLevle);
  ui::VTRefDataExtension::SetText(*table, LevelLabel, std::to_string(level));
}

// Registers the super-VIP screen as well, since that class only inherits this method.
void TovikPlayerPrivilegesHallView::Describe(engine::ComponentRegistry& registry) {
  DescribeTovikHallPanels(registry);
  registry.Register<TovikPlayerPrivilegesHallButtonItem>();
  registry.Register<TovikPlayerPrivilegesHallView>(
      ui::DescribeScreen<TovikPlayerPrivilegesHallView>);
  registry.Register<TovikPlayerSuperVipHallView>(ui::DescribeScreen<TovikPlayerSuperVipHallView>);
}

}  // namespace vt::welfare
