#pragma once

namespace vt::app {

// The built-in handling of the server messages that this folder's records and events own: the
// hints, the announcement, payment and sign-out records kept in `GameCache`, and the events that
// feature screens listen to. Installed into the network's case registry; removed again.
void InstallResponseCases();
void UninstallResponseCases();

}  // namespace vt::app
