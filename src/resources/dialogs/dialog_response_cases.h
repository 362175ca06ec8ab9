#pragma once

namespace vt::resources {

// The server's answers that the dialogs take in the response parser's own dispatch: the growth
// shop's recruit prompt (response 385), a confirmation whose goto opens the general's shop; the
// server records the queue shows (confirmations 35, upgrade hints 254, awards 308); the almighty
// exchange (365), a new mount (324, kind 7), a new concubine (396, kind 10) and the upgrade tip
// (342).
void InstallDialogResponseCases();

}  // namespace vt::resources
