#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/singletons/vt_singleton.h"

namespace vt::app {

// Starts the feature managers that must run while the player is on a game server, and stops
// them again when the player leaves. Created when the player enters the game server, released
// on the return to the login screen; a reset stops them too. The features install their
// managers' start and stop; they run in the fixed order of `kManagerOrder`.
class BusinessCenterLoaderManager final : public core::VTSingleton<BusinessCenterLoaderManager> {
 public:
  static constexpr const char* kManagerOrder[] = {
      "AllyManager",           "EquipBagManager", "DungeonCityCtrl",
      "PlayerPrestigeManager", "VisitManager",    "PlayerCompareManager",
      "TechniqueManager",      "ChildrenManager", "ChatHandleManager"};

  // Installs the start and stop of manager `name` (one of `kManagerOrder`); a later call
  // replaces an earlier one. Unknown names are refused.
  static bool RegisterManager(const std::string& name, std::function<void()> start,
                              std::function<void()> destroy);
  static void ClearManagers();

  void OnSingletonInit() override;
  void OnSingletonReset() override;
  void OnSingletonRelease() override;

 private:
  struct Slot {
    std::function<void()> start;
    std::function<void()> destroy;
  };
  static void StartAll();
  static void StopAll();
  static std::vector<Slot>& Slots();

  // Filled by the features' installation, kept across restarts of the client.
  static inline std::vector<Slot> slots_;
};

}  // namespace vt::app
