#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"

namespace vt::engine {
class Camera;
class Transform;
}  // namespace vt::engine
namespace vt::messages {
class RpgFightResponse;
}

namespace vt::actors {

class VTFAIRole;
class VTFRoleSkillListener;

// A floating number label over a unit, as the role that asked for it keeps it.
class IBloodLabel {
 public:
  virtual ~IBloodLabel() = default;
  // Moves the label up one step, making room for a newer one.
  virtual void Upward() = 0;
};

// The battle HUD as the fight loader and the roles use it; the HUD of the battle scene
// implements it and is handed to the fight loader when it has loaded.
class IFightHud {
 public:
  using OnLabel = Callback<void(const Ref<IBloodLabel>& label)>;

  virtual ~IFightHud() = default;
  // Binds the report being played as the HUD's record.
  virtual void BindReport(const Ptr<messages::RpgFightResponse>& report) = 0;
  virtual void HideWaitTip() = 0;
  virtual void SetLogVisible(bool visible) = 0;
  // Presses the first usable commander skill button when none is queued.
  virtual void AutoUseSkill() = 0;
  // Creates the unit label of the role and makes it the role data's label listener.
  virtual void CreateRoleUI(const Ref<VTFAIRole>& role, const Ref<engine::Camera>& camera) = 0;
  // The commander skill button of a unit, or null.
  virtual Ref<VTFRoleSkillListener> GetSkillUI(int roleInstanceId) = 0;
  // A floating number label of hint kind `valType` at `target`; `onCreate` gets the label once
  // it exists and `onFinish` when it has ended.
  virtual void CreateBloodUI(const Ref<engine::Transform>& target, int64_t val, int valType,
                             const std::string& text, const OnLabel& onCreate,
                             const OnLabel& onFinish) = 0;
};

// The battle camera as the playing actions use it.
class IBattleCamera {
 public:
  virtual ~IBattleCamera() = default;
  // Shakes the camera for `milliseconds`, around the acting role's transform.
  virtual void Shake(int milliseconds, const Ref<engine::Transform>& host) = 0;
};

}  // namespace vt::actors
