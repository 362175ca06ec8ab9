#pragma once

namespace vt::clan {

// The one share of the forces message (response 610) that the clans feature installs: each
// answer kind reaches only the screens that act on it, open or waiting in the cache.
void InstallForcesAnswers();
void UninstallForcesAnswers();

}  // namespace vt::clan
