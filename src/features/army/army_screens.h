#pragma once

#include "base/list.h"
#include "base/ptr.h"

namespace vt::messages {
class VTQ_MountsSkinResponse;
}

namespace vt::army {

// The mount screens of the generals' gear that the mount skin list opens by scene id. The list
// hands the loaded screen its skin only when the screen implements these.
class IMountTrainingView {
 public:
  static constexpr int kSceneId = 1600021502;
  virtual ~IMountTrainingView() = default;
  virtual void Init(const Ptr<messages::VTQ_MountsSkinResponse>& skin) = 0;
};

class IMountSwapView {
 public:
  static constexpr int kSceneId = 1600021504;
  virtual ~IMountSwapView() = default;
  virtual void SetSkins(const List<Ptr<messages::VTQ_MountsSkinResponse>>& skins,
                        const Ptr<messages::VTQ_MountsSkinResponse>& skin) = 0;
};

}  // namespace vt::army
