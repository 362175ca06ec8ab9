#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::resources {

// Puts the guide into the client: the engine behind the stores' and the view framework's guide
// interfaces, the timeline's guide conditions, the story triggers and the help screen, and the
// player stores' answers to the shared views (new-tag marks, the player's facts). After the
// player state's own install (`state::StateInstall::Install`).
struct GuideInstall {
  static void Install();
  // Describes the guide and help screens that templates name.
  static void InstallComponents(engine::ComponentRegistry& registry);
};

}  // namespace vt::resources
