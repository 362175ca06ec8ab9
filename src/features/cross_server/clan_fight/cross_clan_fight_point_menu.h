#pragma once

#include <cstdint>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "features/clan_fight/map/clan_fight_point_menu.h"
#include "protocol/cross_server/cross_clan_fight.h"

namespace vt::cross_server {

class CrossClanFightMapItem;
class CrossClanFightMapView;
class CrossClanFightTroopItem;

// The menu that the cross-server map opens over a point: its name, the number of attacking and
// defending troops, both sides' occupation, and a row of the player's own troops that may go
// there, one touch sending one. Its buttons close it or pass their key to the point itself. One
// menu serves the whole map and moves from point to point.
class CrossClanFightPointMenu
    : public clan_fight::ClanFightPointMenuOver<messages::PointResponse, CrossClanFightMapItem,
                                                app::GameEventConst::CrossClanFight_Update_Point> {
 public:
  enum Element {
    ClanWidget = 1,
    AttackBar = 3,
    AttackersLabel = 4,
    DefendersLabel = 5,
    NameLabel = 6,
    DefendBar = 7,
    OpeningGroup = 22,
    TroopTemplate = 23,
    FirstLayout = 50,
  };
  // The menu's plate, which must stay on the screen.
  static constexpr const char* kPlatePath = "plate";
  static constexpr int32_t kSideColours = 70004;
  // A troop can go when it has more HP than the march costs and is neither marching nor held.
  static constexpr int kOfferCapacity = 12;

  Ref<CrossClanFightMapView> MapView;

  void SetParent(CrossClanFightMapItem& point);
  void RefreshMenu(const Ref<CrossClanFightMapItem>& mapItem,
                   const Ptr<messages::TroopsResponse>& selfTroop);
  void SetClan(int32_t clanId);
  const std::vector<Ref<CrossClanFightTroopItem>>& Troops() const { return troops; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;
  void _OnDisable() override;
  void _OnDestroy() override;

 private:
  // Starts or stops hearing the controller's events.
  void Listen(bool listen);
  Ptr<app::OutEventParam> OnReviewTroopMove(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnTroopUpdate(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnTroopDeath(const Ptr<app::InputEventParam>& param);
  void StartTroop(Ptr<messages::TroopsResponse> troop);
  bool IsOnThisPoint(Ptr<messages::TroopsResponse> troop);

  std::vector<Ref<CrossClanFightTroopItem>> troops;
  Ref<core::IVTRefData> layoutPoint;
  List<Ptr<messages::TroopsResponse>> _mineTroops = List<Ptr<messages::TroopsResponse>>::Make();
  bool isProgressInit = false;
};

}  // namespace vt::cross_server
