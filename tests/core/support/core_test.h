#pragma once

#include <memory>

#include "core/lifecycle/vt_configure.h"
#include "core/logging/x_logger.h"
#include "core/prefs/vt_prefs.h"
#include "core/prefs/vt_setting_helper.h"
#include "core/singletons/engine_host.h"
#include "core/singletons/vt_singleton_helper.h"
#include "engine/platform/preferences.h"
#include "support/engine_fixture.h"

namespace vt::testing {

// A fresh engine that the framework works in, with preferences in the test's data folder:
// attached on start, and every singleton released before it goes, so that no test sees another's
// instances or settings.
class CoreTest : public EngineTest {
 protected:
  CoreTest() {
    core::EngineHost::Attach(GetEngine());
    // Framework lines reach the engine's log, where the test main checks errors.
    core::XEngineLogger::Register();
    OpenPreferences();
  }
  ~CoreTest() override {
    core::VTSingletonHelper::Release();
    core::EngineHost::AttachPreferences(nullptr);
    core::EngineHost::Detach(GetEngine());
    core::VTConfigure::RestoreDefaults();
    core::XEngineLogger::Unregister();
  }

  engine::Preferences& Prefs() { return *prefs_; }

  // Saves the storage and opens it again from disk, with nothing loaded in memory, as the next
  // run of the client would.
  void Restart() {
    prefs_->Save();
    OpenPreferences();
  }

 private:
  void OpenPreferences() {
    prefs_ = std::make_unique<engine::FilePreferences>(DataFolder() / "prefs.json");
    core::EngineHost::AttachPreferences(prefs_.get());
    core::VTSettingHelper::Unload();
    core::VTUtility::PrefsDB::Unload();
  }

  std::unique_ptr<engine::FilePreferences> prefs_;
};

}  // namespace vt::testing
