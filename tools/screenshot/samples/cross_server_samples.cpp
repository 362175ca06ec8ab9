#include "feature_samples.h"

#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_troop_list_view.h"
#include "protocol/cross_server/cross_clan_fight.h"

// The cross-server clan fight's screens that the map opens, as a player finds them there.
namespace vt::screenshot {
namespace {

constexpr int kTroopSelector = 68209;
constexpr int32_t kLuoyang = 4;

Ptr<messages::TroopsResponse> Troop(int32_t number, const char* name, int32_t icon, int32_t hp,
                                    const char* status) {
  auto troop = MakePtr<messages::TroopsResponse>();
  troop->SetTroopsId(number);
  troop->SetInstanceId(500 + number);
  troop->SetTroopsName(name);
  troop->SetIcon(icon);
  troop->SetHp(hp);
  troop->SetMaxHp(1000);
  troop->SetStatus(status);
  troop->SetGeneral_site(Map<int32_t, int32_t>{{1, 101}});
  return troop;
}

// The player's three troops, as the selector lists them for Luoyang.
std::function<void()> Opening(int sceneId) {
  if (sceneId != kTroopSelector) return nullptr;
  return [] {
    messages::VTQ_LuoyangResponse answer;
    answer.SetRespType(0);
    answer.SetMyTroopsList({Troop(1, "Vanguard", 190001, 1000, "At the camp"),
                            Troop(2, "Iron Riders", 190002, 820, "Holding Hulao Pass"),
                            Troop(3, "Archers", 190003, 640, "At the camp")});
    cross_server::CrossClanFightCtrl::Instance()->ParseResponse(answer);
    cross_server::CrossClanFightTroopSelectorSettings settings;
    settings.currentClickPointId = kLuoyang;
    cross_server::OpenTroopSelector(std::move(settings));
  };
}

}  // namespace

FeatureSamples CrossServerSamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  return samples;
}

}  // namespace vt::screenshot
