/*
 * Returns the pooled units a component placed once that component is destroyed. The destroy hook
 * drops the cached table and calls `PoolPush` on the remembered units; a pool behaviour then looks
 * up its pool by id and falls back to `PoolUnload` when it finds none.
 */
#include "core/components/vt_ref_behaviour.h"

#include <algorithm>

#include "core/services/vt_services.h"

namespace vt::core {

Ref<IVTRefData> VTBaseRefBehaviour::RefData() {
  if (!refData_) refData_ = GetComponent<IVTRefData>();
  return refData_;
}

void VTBaseRefBehaviour::AddPoolUnits(IPoolUnit& unit) {
  Ref<IPoolUnit> ref(&unit);
  if (std::find(poolUnits_.begin(), poolUnits_.end(), ref) == poolUnits_.end()) {
    poolUnits_.push_back(ref);
  }
}

void VTBaseRefBehaviour::RemovePoolUnits() {
  // The index and the copied `Ref` stay valid even if `PoolPush` leads to another unit being
  // added.
  for (std::size_t i = 0; i < poolUnits_.size(); ++i) {
    Ref<IPoolUnit> unit = poolUnits_[i];
    if (unit) unit->PoolPush();
  }
  poolUnits_.clear();
}

void VTBaseRefBehaviour::_OnDestroy() {
  refData_.Reset();
  RemovePoolUnits();
}

void VTBaseRefPoolBehaviour::PoolPush() {
  if (IsApplicationQuitting()) return;
  if (poolId_ != 0) {
    Ptr<IPoolRegistry> pools = VTServices::Find<IPoolRegistry>();
    if (Ptr<IVTPool> pool = pools ? pools->GetPool(poolId_) : nullptr) {
      pool->Destroy(*this);
      return;
    }
  }
  PoolUnload();
}

void VTBaseRefPoolBehaviour::PoolUnload() {
  if (!IsDestroyed() && !Object().IsDestroyed()) {
    Scene().Destroy(Ref<engine::SceneObject>(&Object()));
  }
}

}  // namespace vt::core
