/*
 * Declares a skill button that faces three ways: it is bound to a SkillData record, listens to its
 * role's rage, death and lock state, and is the IFightSkillButton handed to the fight loader.
 * State changes go through the setters, which update the flag and the parts that show it together,
 * so the fields should not be written directly.
 */
#pragma once

#include "actors/role_listeners.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "features/battle/fight_loader.h"
#include "protocol/combat/fight_unit.h"

namespace vt::engine {
class ComponentRegistry;
}
namespace vt::actors {
class VTFAIRole;
}

namespace vt::battle {

// One skill button of the player's side: filled by its general's rage, it queues the skill
// with the fight loader, which sends the queued skills at its next step.
class VTFSkillUI : public core::VTRefThriftBehaviour<messages::SkillData>,
                   public actors::VTFRoleSkillListener,
                   public IFightSkillButton {
 public:
  enum Element {
    NameLabel = 1,
    PortraitTexture = 2,
    ReadyMark = 3,
    RageVeil = 4,
    RageGrey = 5,
    QueuedMark = 6,
    PressEffect = 7,
    LockMask = 8,
    Button = 9,
    DiedGroup = 10,
    RevivedGroup = 11,
    SecondPicture = 12,
  };
  static constexpr int kTagBuffer = 13;
  // Long enough to outlast the press effect of half a second.
  static constexpr float kPressLockSeconds = 1.0f;
  static constexpr float kPressEffectSeconds = 0.5f;
  static constexpr float kTagBufferSeconds = 5.0f;
  static constexpr int kGuideBase = 500000;
  static constexpr int kLastEarlyGuide = 1999;

  // Holds the default until _OnInit takes the general's own requirement. At 0 or less the rage
  // parts are drawn as full.
  int MaxDander = 1000;

  Ref<actors::VTFAIRole> Role();
  bool IsLocked() const { return mLocked_; }
  void SetIsLocked(bool value);
  bool IsLockByBuffer() const { return mLockedByBuffer_; }
  void SetIsLockByBuffer(bool value);
  bool IsLockByCD() const { return mLockedByCD_; }
  void SetIsLockByCD(bool value);
  bool IsUsable() const { return mUsable_; }
  void SetIsUsable(bool value);
  bool IsSubscribe() const { return mSubscribe_; }
  void SetIsSubscribe(bool value);
  bool IsDead() const { return mDead_; }
  void SetIsDead(bool value);
  // Decides both the mask and the disabled state of the button. Usability, queueing and death are
  // not part of it.
  bool IsAnyLocked() const { return mLocked_ || mLockedByBuffer_ || mLockedByCD_; }

  void UpdateDander(int dander) override;
  void UpdateDeadState(bool isDead) override;
  void UpdateSkillLockState(bool isLock) override;

  void OnFunction();
  void OnClickButton(bool userAction);
  void UseSkill() override;
  // Gives the loader's side the bound record; null while no skill is bound.
  Ptr<messages::SkillData> BoundSkill() override { return VTThriftData(); }
  void SetTagBuffer(bool visible);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  // Button 9 hands its key here.
  void _OnFunction(int keyEvent) override {
    (void)keyEvent;
    // The key value is ignored, so any key arriving here counts as a press.
    OnFunction();
  }

 private:
  // Moves part `id` to `value` as its kind of part moves.
  static void TweenPart(core::IVTRefData& table, int id, float value);
  // To be called after each change of a lock flag, as the three lock setters do.
  void RefreshLock();
  int RoleInstanceId() const;
  int SkillId() const;

  // Filled by the first successful Role() call, so read it through Role() and not directly.
  Ref<actors::VTFAIRole> mRole_;
  // Three separate flags, because each lock is set and released on its own; with a single one, the
  // end of the one-second press lock would also lift a lock set by a buffer.
  bool mLocked_ = false;
  bool mLockedByBuffer_ = false;
  bool mLockedByCD_ = false;
  // Starts false, so a new button ignores clicks until UpdateDander or SetIsUsable turns it on.
  bool mUsable_ = false;
  bool mSubscribe_ = false;
  bool mDead_ = false;
};

}  // namespace vt::battle
