#include <functional>

#include "feature_samples.h"
#include "protocol/session/player_attribute.h"
#include "resources/screens/scene_mgr.h"
#include "state/player_mgr.h"

// The country screens, as a lord of Shu who heads its cabinet finds them.
namespace vt::screenshot {
namespace {

constexpr int kCountryHub = 60800;
constexpr int32_t kShu = 2;
constexpr int32_t kHeadSeat = 1;

void SetAttribute(messages::PlayerAttribute attribute, int32_t value) {
  auto push = MakePtr<messages::UpdatePlayerAttributeResponse>();
  push->SetAttribute_id(static_cast<int16_t>(attribute));
  push->SetAttribute_value(value);
  state::PlayerMgr::Instance()->Update(static_cast<int32_t>(attribute), push);
}

std::function<void()> Opening(int sceneId) {
  if (sceneId != kCountryHub) return nullptr;
  return [sceneId] {
    SetAttribute(messages::PlayerAttribute::clan, kShu);
    SetAttribute(messages::PlayerAttribute::cabinet, kHeadSeat);
    resources::SceneMgr::Instance()->LoadAsync(sceneId, nullptr);
  };
}

}  // namespace

FeatureSamples CountrySamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  return samples;
}

}  // namespace vt::screenshot
