/*
 * Connects the world map's network replies to the code that parses them and registers the
 * components of its screens. World-map replies are divided by case over three shares, each with
 * its own handler, and a fourth entry turns one case of the dungeon reply into a game event. The
 * handlers keep no state here; they pass the reply on through singletons or static functions.
 * Removal uses the same pairs of message id and share name as installation, so the two lists must
 * change together.
 */
#include "features/world_map/world_map_install.h"

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "features/world_map/escort/escort_ctrl.h"
#include "features/world_map/escort/escort_map_view.h"
#include "features/world_map/escort/escort_pack_view.h"
#include "features/world_map/escort/escort_player_view.h"
#include "features/world_map/satrap/invade_result_panel.h"
#include "features/world_map/satrap/invade_target.h"
#include "features/world_map/satrap/invade_view.h"
#include "features/world_map/satrap/occupy_troops_view.h"
#include "features/world_map/satrap/satrap_ctrl.h"
#include "features/world_map/satrap/satrap_new_view.h"
#include "features/world_map/satrap/satrap_view.h"
#include "features/world_map/satrap/world_view.h"
#include "features/world_map/vt_conquer_ctrl.h"
#include "features/world_map/vt_conquer_view.h"
#include "net/response_case_registry.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/message_ids.h"

namespace vt::world_map {
namespace {

// Narrowed once here, so that installing and removing use the same key.
constexpr auto kWorldMapReply = static_cast<int16_t>(messages::ResponseId::WorldMap);
constexpr auto kDungeonReply = static_cast<int16_t>(messages::ResponseId::DungeonAll);
// The owner of the map's share of the world-map replies; the satrap replies (9, 12, 14) are the
// satrap cities' share, installed beside it.
constexpr std::string_view kMapShare = "world_map";
// Used under two message ids, the world-map reply and the dungeon reply, so this share takes two
// calls to remove.
constexpr std::string_view kSatrapShare = "world_map.satrap";
// The invasion's replies: the map draws them through its screen row, and the kept target follows
// them here, the map open or not.
constexpr std::string_view kInvasionShare = "world_map.invasion";

void OnReply(const net::ResponseWrapperPtr& rw) {
  VTConquerCtrl::Instance()->ParseResponse(rw->As<messages::VTQ_WorldMapResponse>());
}

void OnSatrapReply(const net::ResponseWrapperPtr& rw) {
  SatrapCtrl::Instance()->ParseResponse(rw->As<messages::VTQ_WorldMapResponse>());
}

void OnInvasionReply(const net::ResponseWrapperPtr& rw) {
  InvadeTarget::OnReply(rw->As<messages::VTQ_WorldMapResponse>());
}

// A robbers' city record tells the satrap screens whether the robbers were driven out.
void OnRobbersRecord(const net::ResponseWrapperPtr& rw) {
  auto reply = rw->As<messages::VTQ_DungeonAllResponse>();
  // The Thrift `__isset` flag tells whether the field came with the reply; the pointer is tested
  // as well because the event below carries it as its input.
  if (!reply || !reply->__isset.dungeonResponse || !reply->DungeonResponse()) return;
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::SATRAP_DRIVEOUT,
                                              app::MakeInput(reply->DungeonResponse()));
}

}  // namespace

// A handler is given the whole reply and not the case that chose it, so a new case belongs in the
// list of the share whose parser understands it.
void InstallResponseCases() {
  net::ResponseCaseRegistry::Instance()->Install(
      kWorldMapReply, kMapShare,
      {VTConquerCtrl::AllCities, VTConquerCtrl::Collected, VTConquerCtrl::Occupation,
       VTConquerCtrl::Output},
      OnReply);
  net::ResponseCaseRegistry::Instance()->Install(
      kWorldMapReply, kSatrapShare,
      {SatrapCtrl::SavedFormations, SatrapCtrl::Withdrawn, SatrapCtrl::TroopList}, OnSatrapReply);
  net::ResponseCaseRegistry::Instance()->Install(
      kWorldMapReply, kInvasionShare,
      {InvadeTarget::Period, InvadeTarget::OneCity, InvadeTarget::Invaded, InvadeTarget::Occupied,
       InvadeTarget::Slogan, InvadeTarget::Next, InvadeTarget::Records},
      OnInvasionReply);
  // Listens to a different message from the three above: here the satrap share waits for a single
  // case of the dungeon reply.
  net::ResponseCaseRegistry::Instance()->Install(kDungeonReply, kSatrapShare,
                                                 {SatrapNewView::kRobbersRecord}, OnRobbersRecord);
}

void UninstallResponseCases() {
  // Asking first keeps a late shutdown from calling Instance() when there is no registry left to
  // remove from.
  if (net::ResponseCaseRegistry::HasInstance()) {
    net::ResponseCaseRegistry::Instance()->Remove(kWorldMapReply, kMapShare);
    net::ResponseCaseRegistry::Instance()->Remove(kWorldMapReply, kSatrapShare);
    net::ResponseCaseRegistry::Instance()->Remove(kWorldMapReply, kInvasionShare);
    net::ResponseCaseRegistry::Instance()->Remove(kDungeonReply, kSatrapShare);
  }
}

// Installs the reply cases along with the components, so a caller of this function need not call
// InstallResponseCases itself. A new component of the map needs its Describe call in this list.
void Install(engine::ComponentRegistry& registry) {
  InstallResponseCases();
  VTConquerView::Describe(registry);
  SatrapNewView::Describe(registry);
  OccupyTroopsView::Describe(registry);
  SatrapExpulsionOrInvadeResultPanel::Describe(registry);
  InvadeView::Describe(registry);
  WorldView::Describe(registry);
  SatrapView::Describe(registry);
  EscortMapView::Describe(registry);
  EscortPackView::Describe(registry);
  EscortTroopsView::Describe(registry);
  EscortGiftView::Describe(registry);
  EscortPlayerView::Describe(registry);
  EscortReportView::Describe(registry);
}

}  // namespace vt::world_map
