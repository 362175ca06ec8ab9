#include "feature_samples.h"

#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "net/request_factory.h"
#include "resources/screens/scene_mgr.h"

// The clans' screens as a player reaches them from the clan-fight map.
namespace vt::screenshot {
namespace {

constexpr int kOverview = 68129;
constexpr int kAlliances = 68078;
constexpr int kDonateForces = 6807001;
constexpr int8_t kForcesListReq = 0;
constexpr int8_t kDonateReq = 38;

std::function<void()> Opening(int sceneId) {
  // The map's clan button: the war entered, the overview opened and its forces asked for.
  if (sceneId == kOverview || sceneId == kAlliances) {
    return [sceneId] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      resources::SceneMgr::Instance()->LoadAsync(
          sceneId, resources::ScreenLoaded::FromFunction({}, [](const auto&) {
            net::RequestFactory::SendVTQ_ClanFightNewRequest(kForcesListReq, 0, 0, 0, false);
          }));
    };
  }
  // The map's donation button: the server's answer opens the screen.
  if (sceneId == kDonateForces) {
    return [] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      clan_fight::ClanFightCtrl::SendClanFightRequest(kDonateReq);
    };
  }
  return nullptr;
}

}  // namespace

FeatureSamples ClanSamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  return samples;
}

}  // namespace vt::screenshot
