#pragma once

namespace vt::resources {

// The server's answers that the dialogs take in the response parser's own dispatch: the growth
// shop's recruit prompt (response 385), a confirmation whose goto opens the general's shop.
void InstallDialogResponseCases();

}  // namespace vt::resources
