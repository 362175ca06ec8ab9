#pragma once

namespace vt::state {

// The equipment bag's, the technique tree's and the prestige store's shares of their server
// answers, and their start and stop on the business loader.
void InstallArmyStores();
void UninstallArmyStores();

}  // namespace vt::state
