#pragma once

#include <cstdint>

#include "app/screens/scene_ids.h"
#include "base/list.h"
#include "base/ptr.h"

namespace vt::engine {
class SceneObject;
}

namespace vt::messages {
class VTQ_MountsSkinResponse;
class VTQ_PlayerSoldiersTrainAllResponse;
}  // namespace vt::messages

namespace vt::army {

// The mount screens of the generals' gear that the mount skin list opens by scene id. The list
// hands the loaded screen its skin only when the screen implements these.
class IMountTrainingView {
 public:
  static constexpr int kSceneId = app::SceneIds::kMountTraining;
  virtual ~IMountTrainingView() = default;
  virtual void Init(const Ptr<messages::VTQ_MountsSkinResponse>& skin) = 0;
};

class IMountSwapView {
 public:
  static constexpr int kSceneId = app::SceneIds::kMountSwap;
  virtual ~IMountSwapView() = default;
  virtual void SetSkins(const List<Ptr<messages::VTQ_MountsSkinResponse>>& skins,
                        const Ptr<messages::VTQ_MountsSkinResponse>& skin) = 0;
};

// The troop-training page of the lord's hall (its page 6), which a later feature builds and puts
// under this slot with `VTServices::RegisterSlot`: the component the hall loads as the page, and
// how each answer of the soldiers' training reaches the loaded page. Without it the hall offers
// no such page.
class ISoldierTrainPageSlot {
 public:
  virtual ~ISoldierTrainPageSlot() = default;
  virtual int32_t ComponentId() const = 0;
  virtual void SetData(engine::SceneObject& page,
                       const Ptr<messages::VTQ_PlayerSoldiersTrainAllResponse>& answer) = 0;
};

}  // namespace vt::army
