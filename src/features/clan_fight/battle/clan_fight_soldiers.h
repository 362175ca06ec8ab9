#pragma once

#include <cstdint>
#include <vector>

#include "actors/role_records.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::actors {
class VTFAIRole;
}

namespace vt::clan_fight {

// A troop drawn as a small squad of pooled soldier models, one under each anchor of its
// template: the squad's size stands for the troop's remaining strength, every soldier plays the
// same motion and the first one carries the troop's buffs.
class ClanFightSoldiers : public core::VTRefBehaviour {
 public:
  enum Element { SizeValue = 1, FirstAnchor = 100 };
  static constexpr int kDefaultSize = 5;

  // The full squad size: the template's value 1, else 5.
  int32_t RoleMaxSize();
  int32_t RoleSize() const { return roleSize; }
  // The soldiers loaded so far, in anchor order once the squad is complete.
  const std::vector<Ref<actors::VTFAIRole>>& Roles() const { return roles; }
  bool HasRoles() const { return hasRoles; }

  void Clear();
  // Replaces the squad: entry k loads under anchor 100 + k; an entry below 1 leaves its anchor
  // empty. With `resetSize` the last size set is applied once every soldier has arrived.
  void LoadRole(const List<int32_t>& roleIds, bool resetSize);
  // One to five soldiers for a strength fraction; a value that is not a number counts as full.
  void SetHPProgress(float val, bool isInit);
  static int32_t SizeForProgress(float val);
  // Shows the first `size` soldiers at once (`isInit`), or lets the surplus die from the end.
  void SetRoleSize(int32_t size, bool isInit);
  Ref<actors::VTFAIRole> Leader() const;
  void HandleBuffer(const List<int32_t>& bufferIds, int32_t bufferType);
  // Plays `state` on every shown soldier; `callBack` runs once, when the first one's motion
  // ends, and never when no soldier is shown.
  void PlayAnimation(actors::VTFMotionState state, Callback<void()> callBack);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;

 private:
  void OnLoaded(const Ref<actors::VTFAIRole>& role, int grid, uint64_t generation, bool resetSize);
  static bool IsShown(const Ref<actors::VTFAIRole>& role);

  std::vector<Ref<actors::VTFAIRole>> roles;
  // Whether a squad was asked for since the last clear: an empty squad and no squad differ.
  bool hasRoles = false;
  int32_t roleMaxSize = 0;
  int32_t roleSize = 0;
  // Each load belongs to one squad; a model that arrives for an older one goes straight back.
  uint64_t generation_ = 0;
};

}  // namespace vt::clan_fight
