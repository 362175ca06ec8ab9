#pragma once

#include <cstdint>
#include <vector>

#include "core/components/i_vt_ref_data.h"
#include "core/components/neighbour_services.h"
#include "core/components/vt_base_mono.h"

namespace vt::core {

// A behaviour component with a binding table (found on its own object and cached) and the
// pooled units it placed, which go back to their pools in its destroy step.
class VTBaseRefBehaviour : public VTBaseMono, public IVTRefDataMono {
 public:
  // The binding table on this object; looked for again while none is found.
  Ref<IVTRefData> RefData() override;
  // Remembers `unit` once.
  void AddPoolUnits(IPoolUnit& unit) override;
  // Gives every remembered unit back to its pool, in order, then forgets them. A unit that fails
  // stops the walk and the list is kept.
  virtual void RemovePoolUnits();
  int PoolUnitCount() const { return static_cast<int>(poolUnits_.size()); }

 protected:
  void _OnDestroy() override;

 private:
  Ref<IVTRefData> refData_;
  std::vector<Ref<IPoolUnit>> poolUnits_;
};

class VTRefBehaviour : public VTBaseRefBehaviour {};

// A behaviour component that is a unit of an object pool: `PoolPush` gives it back to the pool
// of its id, or destroys its object when it has none.
class VTBaseRefPoolBehaviour : public VTBaseRefBehaviour, public IPoolUnit {
 public:
  Ref<engine::SceneObject> PoolObj() const override { return Ref<engine::SceneObject>(&Object()); }
  int64_t PoolID() const override { return poolId_; }
  void SetPoolID(int64_t id) override { poolId_ = id; }
  void OnPoolPop() override {}
  void OnPoolPush() override {}
  void PoolPush() override;
  void PoolUnload() override;

 private:
  int64_t poolId_ = 0;  // 0: no pool
};

class VTRefPoolBehaviour : public VTBaseRefPoolBehaviour {};

}  // namespace vt::core
