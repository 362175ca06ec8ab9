#pragma once

#include <cstdint>

#include "actors/role_listeners.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/combat/fight_unit.h"

namespace vt::engine {
class ComponentRegistry;
class Transform;
}  // namespace vt::engine
namespace vt::actors {
class VTFAIRole;
}

namespace vt::battle {

// The label over one battle role: side tint, frame, portrait, hit-point and second bars, rage
// bar in child fights, medal, death and revival, and the floating numbers its changes raise.
class VTFRoleUI : public core::VTRefThriftPoolBehaviour<messages::FightFriendDataResponse>,
                  public actors::VTFRoleUIListener {
 public:
  enum Element {
    Portrait = 1,
    SideTint = 2,
    HpBar = 3,
    Body = 5,
    Bars = 7,
    Frame = 8,
    SecondBar = 9,
    DeathGroup = 10,
    ReviveGroup = 11,
    RageBar = 12,
    MedalSprite = 35,
    MedalLabel = 36,
  };
  static constexpr int maxMp = 1000;
  int MaxDander = 1000;

  Ref<engine::Transform> Target() const { return mTarget_; }
  void SetTarget(const Ref<engine::Transform>& target);
  const Ref<actors::VTFAIRole>& Role() const { return role_; }
  void SetRole(const Ref<actors::VTFAIRole>& role);
  void SetBodyVisible(bool visible);
  void SetVisible(bool visible);
  void UpdateDeadState(bool isDead, bool isSpring) override;
  // Back to its pool when its role leaves the battle.
  void Release() override { PoolPush(); }

  void UpdateHp(int64_t realHp, int64_t maxHp, int64_t change, int8_t damageType,
                int8_t defenseType, int64_t defenseValue, int64_t revertHP) override;
  void UpdateDander(int dander, int maxDander, int change) override;
  void UpdateSkillDander(int changeDander) override;
  void UpdateDefense(int8_t defenseType, int defenseValue) override;
  void UpdateAttributeList(const List<std::string>& attributes) override;
  void UpdateMP(int mp) override;

  void OnPoolPush() override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  bool IsGeneral() const;
  void Number(int64_t value, int kind, const std::string& text = {});
  float BarValue(int id);
  void SetBar(int id, float value, bool tween);

  Ref<engine::Transform> mTarget_;
  Ref<actors::VTFAIRole> role_;
};

// The label of a role, when it has one.
Ref<VTFRoleUI> RoleLabel(const Ref<actors::VTFAIRole>& role);

}  // namespace vt::battle
