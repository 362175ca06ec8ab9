#pragma once

#include "core/singletons/engine_host.h"
#include "core/singletons/vt_singleton_helper.h"
#include "support/engine_fixture.h"

namespace vt::testing {

// A fresh engine that the framework works in: attached on start, and every singleton released
// before it goes, so that no test sees another's instances.
class CoreTest : public EngineTest {
 protected:
  CoreTest() { core::EngineHost::Attach(GetEngine()); }
  ~CoreTest() override {
    core::VTSingletonHelper::Release();
    core::EngineHost::Detach(GetEngine());
  }
};

}  // namespace vt::testing
