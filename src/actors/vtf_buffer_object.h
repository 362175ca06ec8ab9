#pragma once

#include <vector>

#include "actors/role_records.h"
#include "actors/vtf_role_host.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_base_mono.h"
#include "core/services/i_service.h"

namespace vt::actors {

class VTFParticle;

// The buff table, as buff objects look their records up. Found through the services registry;
// with none installed no buff is shown.
class IBufferTable : public core::IService {
 public:
  // The record of `id`, or null.
  virtual Ptr<VTFBuffer> GetItem(int id) = 0;
};

// The category a buff was started with; a role clears its buffs by category.
enum class VTFBufferType { Normal = 0, Self = 1, All = 2, Op = 3 };

// Shows one buff on a battle role: its effects at the role's mount points or in the world and
// its start motion; hidden and shown as a whole; on cancellation it takes its effects back,
// plays the finish effects and motion and removes itself.
class VTFBufferObject : public core::VTMono {
 public:
  // Resource type of effect models.
  static constexpr int kPrefabParticle = 11;
  // Load priority of buff effects.
  static constexpr int kEffectPriority = 50;

  Ref<VTFRoleHost> host;
  VTFBufferType bufferType = VTFBufferType::Normal;
  Ptr<VTFBuffer> Data;
  bool isVisible = true;
  std::vector<Ref<VTFParticle>> particles;

  // A buff object for the buff `bid` under the host, or null when the buff table has no such
  // record. Nothing loads before its first frame.
  static Ref<VTFBufferObject> Active(const Ref<VTFRoleHost>& host, int bid, VTFBufferType type);

  void SetVisible(bool visible);
  // Effects back to their pools, finish effects (when shown) and motion, then the object goes.
  void Cancel();
  // Destroys the effects outright, without pooling.
  void Clear();

  void createParticles(const List<VTFBufferParticle>& list);
  void activeMotion(const Ptr<VTFMotion>& motion);

 protected:
  void _OnStart() override;
};

}  // namespace vt::actors
