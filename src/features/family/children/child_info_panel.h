#pragma once

#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class ChildrenData;
}

namespace vt::family {

// The small child panel that the concubine screen places (component 6090201): it plays in each
// time it is shown and plays out before it goes.
class ChildInfoPanel : public core::VTRefBehaviour {
 public:
  static constexpr int kComponentId = 6090201;
  enum Element { Body = 1, ShowAnimation = 500, LeaveAnimation = 501 };
  enum Key { BackKey = 900 };

  void Init(const Ptr<messages::ChildrenData>& data) { (void)data; }
  void OnBack() override;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;

 private:
  void Leave();
  bool leaving = false;
};

}  // namespace vt::family
