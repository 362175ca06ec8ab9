#pragma once

#include <memory>

#include "app/loader/vt_loader.h"

namespace vt::resources {

// The client's loader: serves a request from the pool of its resource when one exists, else
// from the resource's asset bundle (at once when it is loaded, after the bundle manager's next
// ticks otherwise). A callback whose owner is gone drops the result; an instance whose callback
// fails on a destroyed object is destroyed at once.
class VTLABSLoader final : public app::IVTL {
 public:
  void Load(const app::VTLRequest& request, app::VTLLoaded onLoaded) override;

 private:
  void Begin(const app::VTLRequest& request, app::VTLLoaded onLoaded,
             const std::shared_ptr<bool>& inCall);
};

}  // namespace vt::resources
