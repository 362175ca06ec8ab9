/*
 * Closes the ally hub without caching it, runs the matching screen and fills the match dialog. On
 * the matching screen a press sends the request, swaps the ask part for the searching part and
 * starts a timer that closes the screen by itself. The dialog takes its content from its own reply
 * record, shows a portrait for each member it can fill and remembers a flag from that reply. That
 * flag decides on closing whether the rest of the program is told by an event.
 */
#include "features/allies/hub/ally_output_view.h"

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/allies/ally/ally_manager.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "features/dungeon_city/trade/ally_titles.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/role_surfaces.h"

namespace vt::allies {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

// Has to stay equal to MatchOperation in the ally panel, which sends the same request.
constexpr int8_t kMatchOperation = 2;
constexpr int8_t kFirstAlly = 1;

void Visible(core::IVTRefData& table, int id, bool visible) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, visible);
}

}  // namespace

void AllyOutputView::OnUnload() {
  UnloadWithoutCaching();
}

void AllyOutputView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AllyOutputView>(ui::DescribeScreen<AllyOutputView>);
}

// Matching. --------------------------------------------------------------------------------

void AllyView::_OnStart() {
  VTSceneViewer::_OnStart();
  if (Ref<core::IVTRefData> table = RefData()) {
    // Sets the starting state explicitly, so it does not depend on how the two parts were left in
    // the layout.
    Visible(*table, AskPart, true);
    Visible(*table, SearchingPart, false);
  }
}

void AllyView::OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) return OnBack();
  if (keyEvent != MatchKey) return;
  Ref<dungeon_city::DungeonCityView> city =
      dungeon_city::OpenCityView(dungeon_city::kMultipleCityScene);
  // Without a city view the request goes out with dungeon 0. The user id is 0 as well, because no
  // particular player is meant.
  net::RequestFactory::Send_Ally_Request(kMatchOperation, city ? city->DungeonId() : 0, 0,
                                         protocol::String());
  if (Ref<core::IVTRefData> table = RefData()) {
    Visible(*table, AskPart, false);
    Visible(*table, SearchingPart, true);
  }
  // The method is called by name after two seconds. The name must be registered in Describe, which
  // is why both places use the same constant.
  Invoke(kWaitCloseMethod, kSearchSeconds);
}

// Runs when the time is up and does not look at whether a reply has come.
void AllyView::WaitClose() {
  if (Ref<core::IVTRefData> table = RefData()) Visible(*table, SearchingPart, false);
  OnBack();
}

void AllyView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AllyView>([](engine::ComponentDescriber<AllyView>& d) {
    ui::DescribeScreen(d);
    d.Method(kWaitCloseMethod, &AllyView::WaitClose);
  });
}

// The match dialog. ------------------------------------------------------------------------

void AllyResponseView::_OnAwake() {
  AbstractDialogView::_OnAwake();
  HidePortraits();
}

// A place shows only once a matched ally fills it.
void AllyResponseView::HidePortraits() {
  if (Ref<core::IVTRefData> table = RefData()) {
    for (int i = 0; i < kPortraitCount; ++i) Visible(*table, FirstPortrait + i, false);
  }
}

void AllyResponseView::_OnInit() {
  // Played before the checks, so the dialog appears even when there is no record to show.
  PlayAnimOn();
  Ptr<messages::VTQ_DungeonAllyAllResponse> reply = Record<messages::VTQ_DungeonAllyAllResponse>();
  Ref<core::IVTRefData> table = RefData();
  if (!reply || !table) return;
  // Clears the places again for a repeated call. If three allies were shown before and two come
  // now, the third portrait would otherwise remain.
  HidePortraits();
  if (const Ptr<messages::VTQ_DungeonAllyMatchingResponse>& match = reply->MatchingResponse()) {
    if (table->Exist(MessageLabel))
      VTRefDataExtension::SetText(*table, MessageLabel, match->Msg().Str());
    if (table->Exist(Picture)) VTRefDataExtension::SetTexture(*table, Picture, match->Image());
  }
  if (const auto& members = reply->UserListResponse()) {
    for (int i = 0; i < members.Count(); ++i) {
      // Places have consecutive ids from 10, so index 2 is element 12. A null member or an absent
      // element is skipped and its place stays hidden.
      const int id = FirstPortrait + i;
      if (!members[i] || !table->Exist(id)) continue;
      Ref<ui::PlayerPotoItem> portrait = table->GetEngineElement<ui::PlayerPotoItem>(id);
      if (!portrait) continue;
      portrait->Init(members[i]->Icon(), members[i]->User_name().Str(), true, "", "", false);
      // Init has already received the name; here it is written again through SetTypedText, into
      // the portrait's own table rather than the dialog's.
      if (Ref<core::IVTRefData> cell = portrait->RefData();
          cell && cell->Exist(ui::PlayerPotoItem::NameLabel))
        dungeon_city::SetTypedText(*cell, ui::PlayerPotoItem::NameLabel,
                                   members[i]->User_name().Str());
      Visible(*table, id, true);
    }
    // Comes after the loop, so the grid is arranged once the filled places are visible.
    if (table->Exist(PortraitGrid)) VTRefDataExtension::Reposition(*table, PortraitGrid, true);
    // Three or more entries choose the animation for three, and fewer choose the one for two. Null
    // entries count as well.
    const int group = members.Count() > 2 ? ThreeMembersAnimation : TwoMembersAnimation;
    if (table->Exist(group)) VTRefDataExtension::StartAnimation(*table, group, true, true);
  }
  // Reached just when both the reply and the table exist; after an early return the flag keeps its
  // former value.
  isOneAlly = reply->IsOneAlly() == kFirstAlly;
}

void AllyResponseView::OnFunction(int keyEvent) {
  if (keyEvent != OkKey && keyEvent != CloseKey) return;
  // The dialog is closed first, so listeners of the event act after it has been dismissed. Both
  // keys have the same effect.
  OnClose();
  if (isOneAlly)
    app::GameEventManager::Instance()->Dispatch(app::GameEventConst::THE_FIRST_TIME_ALIGNMENT);
}

void AllyResponseView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AllyResponseView>(resources::DescribeDialog<AllyResponseView>);
}

}  // namespace vt::allies
