#pragma once

namespace vt::state {

// The equipment bag's and the technique tree's shares of their server answers (325 and 372),
// and their start and stop on the business loader.
void InstallArmyStores();
void UninstallArmyStores();

}  // namespace vt::state
