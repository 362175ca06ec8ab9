/*
 * Turns world-map replies into events for the map's listeners. A full city list is stored before
 * it is announced, so a listener can also read it from the singleton.
 */
#include "features/world_map/vt_conquer_ctrl.h"

#include "app/events/game_event_manager.h"

namespace vt::world_map {

void VTConquerCtrl::ParseResponse(const Ptr<messages::VTQ_WorldMapResponse>& response) {
  if (!response) return;
  // An AllCities reply without the list field still empties the stored list, but dispatches
  // nothing.
  if (response->RespType() == AllCities) list_.Clear();
  if (!response->__isset.worldMapResponseList) return;
  const List<Ptr<messages::WorldMapResponse>> cities = response->WorldMapResponseList();
  auto events = app::GameEventManager::Instance();
  switch (response->RespType()) {
    case AllCities:
      list_ = cities ? cities : List<Ptr<messages::WorldMapResponse>>::Make();
      events->Dispatch(CitiesEvent, app::MakeInput(list_));
      return;
    case Collected: events->Dispatch(CollectedEvent, app::MakeInput(cities)); return;
    case Occupation: events->Dispatch(OccupationEvent, app::MakeInput(cities)); return;
    case Output: events->Dispatch(OutputEvent, app::MakeInput(cities)); return;
    default: break;
  }
}

}  // namespace vt::world_map
