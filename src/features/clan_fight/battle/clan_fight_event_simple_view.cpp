/*
 * Shows one line with an event's description and its remaining time, and hides it when the time is
 * up. _OnInit copies the event's time into cdTime, the second updater lowers that copy through
 * OnUpdate, and Refresh redraws the label from it.
 */
#include "features/clan_fight/battle/clan_fight_event_simple_view.h"

#include "app/config/const_dict.h"
#include "app/events/second_updater.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::clan_fight {

void ClanFightEventSimpleView::_OnInit() {
  // Without an event the time is 0, so the Refresh below hides the label.
  const Ptr<messages::ClanFightEventResponse>& event = VTThriftData();
  cdTime = event ? event->EventTime() : 0;
  Refresh();
}

void ClanFightEventSimpleView::Refresh() {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<messages::ClanFightEventResponse>& event = VTThriftData();
  if (!table) return;
  // Visibility is set before the early return, so a time of 0 still hides the label.
  core::VTRefDataBaseExtension::SetVisible(*table, LineLabel, cdTime > 0);
  if (cdTime < 1 || !event) return;
  ui::VTRefDataExtension::SetText(
      *table, LineLabel,
      Format(app::ConstDict::Instance()->Get(kLineText),
             app::Utils::GetTimeHHMMSS(cdTime, false, 1), event->EventDesc().Str()));
}

void ClanFightEventSimpleView::OnUpdate() {
  if (cdTime <= 0) return;
  // The step from 1 to 0 still reaches Refresh, which hides the line; later ticks stop above.
  --cdTime;
  Refresh();
}

// The countdown runs only while the line is shown.
void ClanFightEventSimpleView::_OnEable() {
  VTRefThriftBehaviour::_OnEable();
  app::SecondUpdater::Register(Bind(this, &ClanFightEventSimpleView::OnUpdate));
}

void ClanFightEventSimpleView::_OnDisable() {
  if (app::SecondUpdater::HasInstance()) {
    app::SecondUpdater::Unregister(Bind(this, &ClanFightEventSimpleView::OnUpdate));
  }
  VTRefThriftBehaviour::_OnDisable();
}

void ClanFightEventSimpleView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanFightEventSimpleView>();
}

}  // namespace vt::clan_fight
