#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/disposable.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "features/clan_fight/battle/clan_fight_soldiers.h"
#include "protocol/cross_server/cross_clan_fight.h"

namespace vt::ui {
class UISpriteAnimation;
}

namespace vt::cross_server {

class CrossClanFightMapItem;

// A troop on the march across the cross-server map: a marker with the troop's portrait and name
// that walks the paths of the ways it takes, facing where it goes. Its place comes from the fight
// clock, not from frames, so an avatar made or refreshed halfway through a march stands where the
// troop is. When the last way is done it reports the arrival once and removes itself.
class CrossClanFightPlayerAvatar : public core::VTRefThriftBehaviour<messages::TroopsResponse> {
 public:
  using WayList = std::vector<Ptr<messages::FightWayResponse>>;
  enum Element {
    Body = 2,
    ArrivalDistance = 7,
    NameLabel = 997,
    PortraitCard = 998,
    WalkAnimation = 999,
  };
  enum CardElement { OwnFrame = 1, OtherFrame = 2, CardPortrait = 4 };
  // Walking directions by the signs of the march's x and y.
  static constexpr const char* kUpRight = "31030100";
  static constexpr const char* kUpLeft = "31030120";
  static constexpr const char* kDownRight = "31030130";
  static constexpr const char* kDownLeft = "31030110";
  // Every way's mover takes this much longer than the way, so that it never arrives early.
  static constexpr float kWayMargin = 0.2f;

  Callback<void(int32_t, Ptr<messages::FightWayResponse>)> OnEnterPoint;
  Callback<Ref<CrossClanFightMapItem>(int32_t)> OnGetPoint;
  Callback<void(Ptr<messages::TroopsResponse>)> OnAvatarDestroy;
  bool mLoaded = false;

  void OnMove();
  void OnLoad(Callback<void()> onFinish);
  void HideAvatar();
  bool Arrived() const { return arrived_; }
  // The prefix for a march along `delta`, or empty when an axis is 0 (the facing stays).
  static const char* Facing(const glm::dvec3& delta);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void Face(const glm::dvec3& delta);
  void StraightStep(float frameTime);
  void EndStep();
  void GiveBackWays();

  Ptr<WayList> ways;
  int64_t startMoveTime = 0;
  bool arrived_ = false;
  // The straight-line step under way; a new step ends it.
  DisposablePtr straight_;
  Ref<engine::Transform> target_;
  float speed_ = 0;
  float arrivalDistance_ = 0;
  // The walk, found once: the avatar turns it on every step of its march.
  Ref<ui::UISpriteAnimation> walk_;
  bool walkLooked_ = false;
};

// A troop's soldiers as a small formation of up to five models whose number follows the troop's
// strength, with their deaths, buffs and group motions: the clan war's squad, which the siege's
// hosts place under this name.
class CrossClanFightSoldiers : public clan_fight::ClanFightSoldiers {
 public:
  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::cross_server
