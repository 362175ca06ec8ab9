#pragma once

#include <cstdint>
#include <string>

#include "app/events/event_param.h"
#include "base/list.h"
#include "base/ptr.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "features/dungeon_city/dungeon_city.h"
#include "protocol/combat/hunting.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::startup {
class Arrows;
}

namespace vt::pve {

// One hunting building on the multi-city map: whose it is, its monster, the portraits of the
// players hunting there, an occasional word from them and the award marks; its keys open the
// building, join the hunt or collect the award.
class IdleTown : public core::VTRefThriftBehaviour<messages::HuntingBuild> {
 public:
  enum Element {
    Banner = 1,
    Portraits = 2,
    PortraitBack = 3,
    Bubble = 4,
    NoArmyMark = 5,
    AttackMark = 6,
    JoinMark = 7,
    MonsterMark = 8,
    FirstPortrait = 10,
    LastPortrait = 12,
    ArrowMount = 30,
    MonsterView = 50,
    AwardReady = 51,
    AwardWaiting = 52,
    BubbleLabel = 100
  };
  enum Key { OpenKey = 1, HelpKey = 2, AwardKey = 3 };
  static constexpr int32_t kOwnBanner = 27010000;
  static constexpr int32_t kOtherBanner = 27010010;
  static constexpr int kPortraitWidth = 40;
  static constexpr int kBubbleChance = 8;
  // The arrows flying at the monster while teams attack it: a particle effect, one arrow a team.
  static constexpr int kArrowEffect = 3;
  static constexpr int kParticleResType = 11;
  static constexpr int kArrowPriority = 50;
  static constexpr int kArrowRenderQueue = 3000;

  bool HasNotMyArmy = true;
  int32_t SelfInBuildUserId = 0;
  std::string SelfInBuildUserName;

  bool IsSelf() const { return mIsSelf; }
  void SetIsSelf(bool value);
  int8_t IsAward() const { return mIsAward; }
  void SetIsAward(int8_t value);

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void ShowPlayers(List<Ptr<messages::HuntingPlayer>> players);
  void ShowBubble(bool anyTeam);
  void HideBubble();
  void ShowArrow(const messages::HuntingBuild& build);
  void HideArrow();
  void PlaceArrow(const Ref<engine::SceneObject>& effect);
  void AimArrow();

  Ref<startup::Arrows> arrow;
  bool arrowLoading = false;
  // The attacking teams the arrows stand for; 0 hides them.
  int32_t arrowCount = 0;

  bool mIsSelf = false;
  int8_t mIsAward = 0;
};

// The hunting tile of the multi-city map: the dungeon's three hunting buildings as towns, in
// the order of their owners' cities.
class IdleEnterView : public dungeon_city::DungeonCityFunctionItem {
 public:
  enum Element { FirstTown = 100, LastTown = 102 };

  int32_t dungeonId = 0;

  void updateBuilds(List<Ptr<messages::HuntingBuild>> builds);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  Ptr<app::OutEventParam> OnUpdateBuilds(const Ptr<app::InputEventParam>& arg);
  Ptr<app::OutEventParam> OnUpdateAward(const Ptr<app::InputEventParam>& arg);
};

}  // namespace vt::pve
