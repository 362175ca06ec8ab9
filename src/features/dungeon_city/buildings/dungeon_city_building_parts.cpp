/*
 * Runs the pieces that hang on a building: its construction countdown and the entries of its menu.
 * SetData starts a countdown, the shared tick lowers it, and redrawing moves the bar and tells the
 * parent building when clearing becomes free or the time runs out. A menu entry keeps an event
 * type and passes it to its parent on a tap, so the building decides what the tap does. ShowCDItem
 * has to run before SetData, because the ownership flag decides which marks are shown.
 */
#include "features/dungeon_city/buildings/dungeon_city_building_parts.h"

#include "app/config/const_dict.h"
#include "app/events/second_updater.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/dungeon_city/buildings/dungeon_city_building_item.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/component_text.h"

namespace vt::dungeon_city {
namespace {

using messages::PlayerAttribute;
using ui::VTRefDataExtension;
using ui::components::ConstFormat;

}  // namespace

void ShowElements(core::IVTRefData& table, std::initializer_list<int> ids, bool visible) {
  for (int id : ids) core::VTRefDataBaseExtension::SetVisible(table, id, visible);
}

// The casts keep the fraction: 3 of 4 gives 0.75, where integer division would give 0. The result
// is not clamped, so 5 of 4 gives 1.25.
float Ratio(int32_t value, int32_t maximum) {
  return maximum > 0 ? static_cast<float>(value) / static_cast<float>(maximum) : 0.0f;
}

// The countdown. -------------------------------------------------------------------------------

void DCBCDItem::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  app::SecondUpdater::Register(Bind(this, &DCBCDItem::OnUpdate));
}

// Removes the same object and method pair that _OnAwake registered, before the base class tears
// down, so no tick reaches a destroyed item.
void DCBCDItem::_OnDestroy() {
  app::SecondUpdater::Unregister(Bind(this, &DCBCDItem::OnUpdate));
  VTRefBehaviour::_OnDestroy();
}

void DCBCDItem::SetData(int32_t cdTime, int32_t maxCDTime) {
  Ref<core::IVTRefData> table = RefData();
  if (table) ShowElements(*table, {Back, Progress, TimeLabel, FreeMark, FreeLabel}, isMine);
  this->cdTime = cdTime;
  this->maxCDTime = maxCDTime;
  // The free threshold is read again for each new countdown. With a threshold of 300 seconds, 200
  // left starts as free to clear and 500 does not.
  clearCDTime = state::PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::build_clear_cd);
  Object().SetActive(cdTime > 0);
  IsCDTime = cdTime > 0;
  IsFreeClear = cdTime < clearCDTime;
  if (IsCDTime && table) {
    if (cdTime < clearCDTime) {
      ShowElements(*table, {FreeMark, FreeLabel}, isMine);
    } else {
      changeFree = false;
      ShowElements(*table, {FreeMark, FreeLabel}, false);
    }
  }
  if (IsCDTime) DrawTime();
  if (ParentView) ParentView->UpdateBuildingState();
}

void DCBCDItem::OnUpdate() {
  // Stops the ticks at zero, so the end is handled once: the tick from 1 to 0 reaches Redraw, and
  // the next one returns here.
  if (cdTime <= 0) return;
  --cdTime;
  Redraw();
}

void DCBCDItem::Redraw() {
  Ref<core::IVTRefData> table = RefData();
  if (cdTime <= 0) {
    if (!Object().ActiveSelf()) Object().SetActive(true);
    IsCDTime = false;
    if (ParentView) {
      ParentView->OnClearCDTime(false);
      ParentView->UpdateBuildingState();
    }
    return;
  }
  if (!table) return;
  DrawTime();
  // changeFree latches the crossing, so the marks are switched and the building is told once. With
  // a threshold of 300 this happens at 300, and the tick at 299 skips it.
  if (cdTime <= clearCDTime && !changeFree) {
    changeFree = true;
    IsFreeClear = true;
    ShowElements(*table, {FreeMark, FreeLabel}, isMine);
    if (ParentView) ParentView->UpdateBuildingState();
  }
}

void DCBCDItem::DrawTime() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The bar shows time spent, not time left: 150 seconds left of 600 gives 450 / 600, a bar at
  // 0.75.
  VTRefDataExtension::SetSliderValue(*table, Progress, Ratio(maxCDTime - cdTime, maxCDTime));
  VTRefDataExtension::SetText(*table, TimeLabel, app::Utils::GetTimeHHMMSS(cdTime, false, 1));
  auto player = state::PlayerMgr::Instance();
  if (isMine && player->GetAttributeI32(PlayerAttribute::playerPrivilege) > 0) {
    const int32_t clears = player->GetAttributeI32(PlayerAttribute::privilegeBuildNum);
    VTRefDataExtension::SetText(*table, PrivilegeLabel, ConstFormat(kPrivilegeText, clears));
    // Redrawn with each tick, so the mark goes away by itself once the time reaches the free
    // threshold, where no privileged clearing is needed.
    ShowElements(*table, {PrivilegeMark}, clears >= 1 && cdTime > clearCDTime);
  }
}

void DCBCDItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DCBCDItem>([](engine::ComponentDescriber<DCBCDItem>&) {});
}

// A menu entry. --------------------------------------------------------------------------------

void DCBMenuItem::SetEventType(int32_t value) {
  // Stored before the table check, so a tap still carries the right event even if there was
  // nothing to draw on.
  eventType = value;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto constants = app::ConstDict::Instance();
  VTRefDataExtension::SetSpriteName(*table, Icon, constants->GetI32DictValue(kIcons, value, 0));
  VTRefDataExtension::SetText(*table, Label, constants->GetStringDictValue(kLabels, value).Str());
  // The button's id joins the building's function id and the event in one number: function 12 with
  // event 3 gives 123. The menu events stay below 10, so they fit in the last digit. Without map
  // data the id is just the event.
  const Ptr<data::VTMapItem>& entry = ParentView ? ParentView->MapData() : nullptr;
  if (Ref<ui::VTUIEventTrigger> button = Object().GetComponentInChildren<ui::VTUIEventTrigger>())
    button->SetGuid((entry ? entry->FunctionId() : 0) * 10 + value);
}

void DCBMenuItem::_OnFunction(int) {
  OnFunction();
}

void DCBMenuItem::OnFunction() {
  if (ParentView) ParentView->OnHandleMenu(eventType);
}

void DCBMenuItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DCBMenuItem>([](engine::ComponentDescriber<DCBMenuItem>& d) {
    d.Method("OnFunction", &DCBMenuItem::OnFunction);
  });
}

void DungeonCityBuildingBufferItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DungeonCityBuildingBufferItem>(
      [](engine::ComponentDescriber<DungeonCityBuildingBufferItem>&) {});
}

}  // namespace vt::dungeon_city
