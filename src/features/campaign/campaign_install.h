#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::campaign {

// Puts the campaign events into the client: the components their templates name and their
// response cases.
void Install(engine::ComponentRegistry& registry);

// Each part of the feature installs its own components (one file each, beside its screens).
void InstallCaptureMap(engine::ComponentRegistry& registry);
void InstallCaptureBattle(engine::ComponentRegistry& registry);
void InstallChildrenBoard(engine::ComponentRegistry& registry);
void InstallRoadAndStories(engine::ComponentRegistry& registry);
void InstallRoad(engine::ComponentRegistry& registry);

}  // namespace vt::campaign
