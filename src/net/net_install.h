#pragma once

namespace vt::net {

// Installs the network front's part of the client: the built-in handling of the login answers
// and the registry where screens and record-bound components register for response ids.
void Install();

}  // namespace vt::net
