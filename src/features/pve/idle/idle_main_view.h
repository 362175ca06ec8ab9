#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/events/event_param.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/combat/hunting.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}
namespace vt::actors {
class VTFAIRole;
}

namespace vt::pve {

// The monster of a hunting building: name, level, time, hit points, and between the server's
// replies a local estimate of the damage the teams do and the hit points it regains.
class IdleMonster : public core::VTRefThriftBehaviour<messages::HuntingMonster> {
 public:
  enum Element {
    NameLabel = 1,
    LevelLabel = 2,
    HpLabel = 3,
    TimeLabel = 4,
    PowerLabel = 5,
    DescLabel = 6,
    RewardsButton = 7,
    ModelMount = 8,
    GoldIcon = 10,
    GoldLabel = 11,
    OwnMark = 20,
    HpSlider = 100,
    NumberAnchor = 101
  };
  enum Key { RewardsKey = 1, DropsKey = 3 };
  // The floating numbers of the map presentation: a heal drawn twice as large, a hit.
  static constexpr int kHealNumber = 501061108;
  static constexpr float kHealNumberScale = 2;
  static constexpr int kDamageNumber = 501061100;
  static constexpr int kFirstReplyWait = 5;
  // The longest a fall may hold back the next level's data.
  static constexpr float kLongestFall = 3.0f;
  // A boss's hit-point bar is drawn larger.
  static constexpr glm::vec3 BossScale{1.5f, 1.5f, 1};

  Ptr<messages::HuntingBuild> Target;
  // The map presentation: a slider for the hit points and the boss's captions.
  bool IsOrc = false;
  int32_t cacheLevel = 0;
  int64_t hp = 0;
  int64_t maxHp = 0;
  int64_t hurtHpSec = 0;
  int64_t replyHpSec = 0;
  int32_t replyHpTime = kFirstReplyWait;
  // The monster's figure under the model mount, and the model id it was loaded for.
  Ref<actors::VTFAIRole> monster;
  int32_t monsterModelId = 0;
  bool loadingModel = false;

  // One second of the estimate, with the random factors (0.6 to 1.4) of the damage and the heal.
  void OnUpdate();
  void Tick(float damageRand, float healRand);

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void SetData();
  void LoadModel(const messages::HuntingMonster& record);
  bool CanFall();
  void updateTime();
  void updateHp();
  void ShowNumber(int templateId, float scale, int64_t value);
};

// One player's card in a hunting building: name, portrait, power, the time left, the team slots
// and the keys that start, stop and withdraw the hunt.
class IdlePlayer : public core::VTRefThriftBehaviour<messages::HuntingPlayer> {
 public:
  enum Element {
    NameLabel = 1,
    Portrait = 2,
    PowerLabel = 3,
    TimeLabel = 4,
    LeaderMark = 5,
    StartButton = 10,
    JoinButton = 11,
    WithdrawButton = 12,
    FirstSlot = 20,
    LastSlot = 22,
    Body = 100,
    EmptyCard = 200
  };
  enum Key { StartKey = 1, JoinKey = 2, WithdrawKey = 3 };
  static constexpr int32_t kButtonTexts = 22514;
  // The dot the own start button wears once the hunt is over and teams wait to go again.
  static constexpr int kRedDotTemplate = 300300;
  static constexpr glm::vec2 boundsSize{-10, -10};
  static constexpr int32_t kFirstSlotGuide = 69090001;

  Ptr<messages::HuntingBuild> Target;

  bool IsSelf() const { return mIsSelf; }
  void SetIsSelf(bool value) { mIsSelf = value; }
  void SetIsLeader(bool value);
  void updateTime();

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  bool OwnBuilding() const;
  void FillSlots();

  bool mIsSelf = false;
};

// The hunting building (scene 69090): its monster and one card per player hunting there.
class IdleMainView : public ui::VTSceneViewer<messages::HuntingBuild> {
 public:
  static constexpr int kSceneId = 69090;
  enum Element { MonsterView = 1, PlayerList = 2, PlayerTemplate = 100 };
  // A building's owner leads it once more than this many players hunt there.
  static constexpr int kLeaderFrom = 2;

  const std::vector<Ref<IdlePlayer>>& Players() const { return players; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  Ptr<app::OutEventParam> OnUpdateBuild(const Ptr<app::InputEventParam>& arg);

  std::vector<Ref<IdlePlayer>> players;
  bool registered = false;
};

}  // namespace vt::pve
