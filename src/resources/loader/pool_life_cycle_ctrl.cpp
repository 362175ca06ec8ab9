/*
 * Turns rows of the preload table into pools when the game reaches the stage a row names. The
 * controller listens to the game's life cycle from its init to its release, and on devices
 * reported as short of memory it makes no pools.
 */
#include "resources/loader/pool_life_cycle_ctrl.h"

#include "app/config/vt_device_info.h"
#include "resources/loader/vt_pool.h"

namespace vt::resources {

void PoolLifeCycleCtrl::OnSingletonInit() {
  core::VTGameLifeCycle::Instance()->Register(this, true);
}

void PoolLifeCycleCtrl::OnSingletonRelease() {
  if (core::VTGameLifeCycle::HasInstance()) core::VTGameLifeCycle::Instance()->UnRegister(this);
}

void PoolLifeCycleCtrl::UpdateGameLifeCycle(core::GameLifeCycle stage) {
  if (app::VTDeviceInfo::IsLimitMemory()) return;
  const auto& rows = PreloadPoolManager::Instance()->_List();
  if (!rows) return;
  for (const Ptr<data::PreloadPoolItem>& row : rows) {
    if (!row || row->LifeCycle() != static_cast<int16_t>(stage)) continue;
    // The table's life is divided by 1000, so 1500 gives 1.5; an unset one becomes 0, which the
    // pool takes as no life limit.
    const float lifeTime = row->__isset.lifeTime ? row->LifeTime() / 1000.0f : 0.0f;
    // A stage reached twice makes no second pool: CreatePool returns the one the id already has,
    // with its old settings.
    PoolMgr::CreatePool(row->Id(), static_cast<app::VTLResType>(row->ResType()), row->Capacity(),
                        row->MaxCapacity(), row->PreloadCount() > 0, row->PreloadCount(),
                        row->Priority(), lifeTime);
  }
}

}  // namespace vt::resources
