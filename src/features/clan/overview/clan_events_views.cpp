/*
 * Drives two screens of clan-war news. The major events screen splits its answer's text entries
 * into a headline and a list, then scrolls once the layout has had time to settle. The event list
 * sends a request on start and fills its cells from ClanFightCtrl when the list event is raised;
 * later single updates rebind just the matching cell. Each cell keeps its own countdown, driven by
 * SecondUpdater, and a click closes the list through Parent before moving the map to the event's
 * point.
 */
#include "features/clan/overview/clan_events_views.h"

#include <algorithm>
#include <string>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/events/second_updater.h"
#include "app/helpers/color_dict.h"
#include "app/utils/utils.h"
#include "base/text.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan/overview/alliance_rules.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace vt::clan {
namespace {

namespace Events = app::GameEventConst;
using clan_fight::ClanFightCtrl;
using core::VTRefDataBaseExtension;
using messages::ClanFightEventResponse;
using ui::VTRefDataExtension;

}  // namespace

// ---- Major events ----

void ClanMajorEventsView::FillEntry(core::IVTRefData& entry, const std::string& content) {
  // "Siege#The gate fell" puts "Siege" in the title and the rest in the text. Without a "#" the
  // title label is not written and keeps whatever it showed, and parts[0] must exist even for
  // empty content.
  const std::vector<std::string> parts = SplitAt(content, '#');
  if (parts.size() >= 2) {
    if (entry.Exist(TitleLabel)) VTRefDataExtension::SetText(entry, TitleLabel, parts[0]);
    if (entry.Exist(TextLabel)) VTRefDataExtension::SetText(entry, TextLabel, parts[1]);
  } else if (entry.Exist(TextLabel)) {
    VTRefDataExtension::SetText(entry, TextLabel, parts[0]);
  }
}

void ClanMajorEventsView::_OnInit() {
  const Ptr<messages::VTQ_ClanFightNewResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  // The answer type is checked because the same response class carries other kinds of answer;
  // those leave the screen untouched.
  if (!answer || !table || answer->RespType() != kMajorEventsAnswer) return;
  const List<protocol::String>& all = answer->BigEventContentList();
  if (!all || all.Empty()) return;
  // The headline takes the latest entry, which then leaves the list.
  List<std::string> rest = List<std::string>::Make();
  // The entries are copied into a list of their own, so taking the headline out below does not
  // alter the answer.
  for (const protocol::String& entry : all) rest.Add(entry.Str());
  if (table->Exist(Headline)) {
    if (Ref<core::IVTRefData> headline = table->GetEngineElement<core::IVTRefData>(Headline)) {
      FillEntry(*headline, rest[0]);
    }
    // The removal depends on the headline element existing: with three entries, the headline shows
    // entry 0 and the list gets 1 and 2, while a layout without a headline lists all three.
    rest.RemoveAt(0);
  }
  VTRefDataExtension::UpdateListRef<core::IVTRefData, std::string>(
      *table, ListParent, EntryTemplate, contents, rest,
      [](core::IVTRefData& cell, const std::string& entry) { FillEntry(cell, entry); },
      [this] {
        core::VTTickHelper::Waitfor(Bind(this, &ClanMajorEventsView::ScrollToEnd), kSettleDelay,
                                    this);
      });
}

// Works in two stages: the list is repositioned first, and the scroll view is moved only
// kSettleFrames later, when the new cell positions can be measured.
void ClanMajorEventsView::ScrollToEnd() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ListParent)) return;
  VTRefDataExtension::Reposition(*table, ListParent, false, true, true);
  StartCoroutineWaitEndOfFrame(
      [this] {
        // The table, list and scroll view are looked up again instead of being captured, since
        // they may have changed or gone during the wait.
        Ref<core::IVTRefData> rows = RefData();
        engine::Transform* list = rows ? rows->GetEngineElementTransform(ListParent) : nullptr;
        Ref<ui::UIScrollView> scroll =
            list ? list->Object().GetComponentInParent<ui::UIScrollView>() : nullptr;
        if (!scroll) return;
        // The reset has to come before the drag; done afterwards it would take the view back to
        // its start. The amounts run from 0 to 1, so 1 is the far end.
        scroll->ResetPosition();
        scroll->SetDragAmount(1, 1, false);
      },
      kSettleFrames);
}

void ClanMajorEventsView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CloseKey: return OnBack();
    default: break;
  }
}

void ClanMajorEventsView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanMajorEventsView>(ui::DescribeScreen<ClanMajorEventsView>);
}

// ---- An event ----

void ClanFightEventItemView::_OnStart() {
  core::VTRefThriftBehaviour<ClanFightEventResponse>::_OnStart();
  // The unregistering in _OnDestroy must bind the same object and method as here, or the updater
  // would go on calling a destroyed cell.
  app::SecondUpdater::Register(Bind(this, &ClanFightEventItemView::Tick));
}

void ClanFightEventItemView::_OnDestroy() {
  // At shutdown the updater may be destroyed before the cell, so its existence is checked first.
  if (app::SecondUpdater::HasInstance()) {
    app::SecondUpdater::Unregister(Bind(this, &ClanFightEventItemView::Tick));
  }
  core::VTRefThriftBehaviour<ClanFightEventResponse>::_OnDestroy();
}

void ClanFightEventItemView::_OnInit() {
  const Ptr<ClanFightEventResponse>& event = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!event || !table) return;
  VTRefDataExtension::SetText(*table, NameLabel, event->EventName().Str());
  VTRefDataExtension::SetText(*table, DescLabel, event->EventDesc().Str());
  // Point id 0 means the event belongs to no point: icon, name and plate are hidden together, and
  // a click does nothing.
  const bool onPoint = event->Point_id() != 0;
  VTRefDataBaseExtension::SetVisible(*table, PointIcon, onPoint);
  if (onPoint) {
    VTRefDataExtension::SetSpriteName(*table, PointIcon, event->PointIcon());
    VTRefDataExtension::SetText(*table, PointName, event->PointName().Str());
    // The colour follows the clan type of the point at the moment of binding; a later change of
    // that type shows only when the cell is bound again.
    VTRefDataExtension::SetColor(
        *table, PointName,
        app::ColorDict::GetColor(
            kRelationColours, static_cast<int32_t>(ClanFightCtrl::Instance()->GetClanTypeByPointId(
                                  event->Point_id()))));
  }
  VTRefDataBaseExtension::SetVisible(*table, PointName, onPoint);
  if (table->Exist(PointPlate)) VTRefDataBaseExtension::SetVisible(*table, PointPlate, onPoint);
  // The countdown runs on this copy and leaves the event's EventTime alone, so binding the same
  // event object again starts from its full EventTime.
  cdTime = event->EventTime();
  Refresh();
}

void ClanFightEventItemView::Refresh() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The two conditions are opposites, so exactly one of mark and countdown is visible; a time of 0
  // or less counts as ended.
  VTRefDataBaseExtension::SetVisible(*table, EndedMark, cdTime < 1);
  VTRefDataBaseExtension::SetVisible(*table, CountdownLabel, cdTime >= 1);
  if (cdTime >= 1) {
    VTRefDataExtension::SetText(*table, CountdownLabel,
                                app::Utils::GetTimeHHMMSS(cdTime, false, 1));
  }
}

// From 2 the ticks give 1, then 0 with the ended mark; after that the early return keeps the value
// from going negative and saves the redraw.
void ClanFightEventItemView::Tick() {
  if (cdTime <= 0) return;
  --cdTime;
  Refresh();
}

void ClanFightEventItemView::_OnFunction(int keyEvent) {
  const Ptr<ClanFightEventResponse>& event = VTThriftData();
  if (keyEvent != GotoKey || !event || event->Point_id() == 0) return;
  // The id is copied before OnBack, because closing the list can release this cell and the event
  // it holds. Past that call only the local copy is used.
  const int32_t point = event->Point_id();
  if (Parent) Parent->OnBack();
  if (!resources::SceneMgr::HasInstance()) return;
  // When the map scene is not open the list has still been closed, and nothing moves.
  if (auto map = resources::SceneMgr::Instance()->Get<clan_fight::ClanFightMapView>(
          clan_fight::ClanFightMapView::kSceneId)) {
    map->MoveToPoint(point);
  }
}

// ---- The event list ----

std::vector<Ptr<ClanFightEventResponse>> ClanFightEventListView::Sorted(
    const Map<int32_t, Ptr<ClanFightEventResponse>>& events) {
  std::vector<Ptr<ClanFightEventResponse>> list;
  for (const auto& [id, event] : events) {
    // Null entries must be left out here, as the comparison below dereferences both sides.
    if (event) list.push_back(event);
  }
  // The id breaks ties, so the order does not depend on the map's own: events 9 and 4, both at 60,
  // come out as 4, 9.
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    if (a->EventTime() != b->EventTime()) return a->EventTime() < b->EventTime();
    return a->EventId() < b->EventId();
  });
  return list;
}

void ClanFightEventListView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  auto events = app::GameEventManager::Instance();
  // Both handlers are in place before the request is sent, so an event raised by its answer cannot
  // be missed. The cells are not filled here; they wait for OnRebuild.
  events->Register(Events::ClanFight_Init_EventList,
                   Bind(this, &ClanFightEventListView::OnRebuild));
  events->Register(Events::ClanFight_Update_Event, Bind(this, &ClanFightEventListView::OnEvent));
  alliance::SendClanFight(kEventsReq);
}

void ClanFightEventListView::_OnDestroy() {
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(Events::ClanFight_Init_EventList,
                       Bind(this, &ClanFightEventListView::OnRebuild));
    events->UnRegister(Events::ClanFight_Update_Event,
                       Bind(this, &ClanFightEventListView::OnEvent));
  }
  VTSceneViewerNoneResponse::_OnDestroy();
}

// An empty table shows the note and leaves the cells shown as they are.
Ptr<app::OutEventParam> ClanFightEventListView::OnRebuild(const Ptr<app::InputEventParam>&) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return nullptr;
  // The event is only a signal: its parameter is ignored and the whole table is read from the
  // controller.
  const auto& events = ClanFightCtrl::Instance()->Events();
  if (!events || events.Count() == 0) {
    VTRefDataBaseExtension::SetVisible(*table, EmptyNote, true);
    return nullptr;
  }
  VTRefDataBaseExtension::SetVisible(*table, EmptyNote, false);
  VTRefDataExtension::UpdateListRef<ClanFightEventItemView, Ptr<ClanFightEventResponse>>(
      *table, ListParent, CellTemplate, items, Sorted(events),
      [this](ClanFightEventItemView& cell, const Ptr<ClanFightEventResponse>& event) {
        // Parent is set with each binding because the cell needs it to close this screen on a
        // click.
        cell.Parent = Ref<ClanFightEventListView>(this);
        cell.SetVTThriftData(event);
      },
      nullptr, nullptr, true);
  return nullptr;
}

// An update rebinds its cell where it stands; the order is the last rebuild's.
Ptr<app::OutEventParam> ClanFightEventListView::OnEvent(const Ptr<app::InputEventParam>& param) {
  auto event = param ? param->GetParam<Ptr<ClanFightEventResponse>>(0) : nullptr;
  if (!event) return nullptr;
  // Cells are matched by event id, not by pointer, since an update may bring a new object for the
  // same event. An id with no cell adds none here.
  for (const Ref<ClanFightEventItemView>& cell : items) {
    if (cell && cell->VTThriftData() && cell->VTThriftData()->EventId() == event->EventId()) {
      cell->SetVTThriftData(event);
      return nullptr;
    }
  }
  return nullptr;
}

void ClanFightEventListView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CloseKey: return OnBack();
    default: break;
  }
}

void ClanFightEventListView::Describe(engine::ComponentRegistry& registry) {
  // The cell is registered as a plain component, without the screen description the list gets.
  registry.Register<ClanFightEventItemView>();
  registry.Register<ClanFightEventListView>(ui::DescribeScreen<ClanFightEventListView>);
}

}  // namespace vt::clan
