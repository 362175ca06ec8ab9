#include "actors/vtf_field_scenery.h"

#include "actors/figure_blocks.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::actors {
namespace {

constexpr glm::vec4 kGrass{0.32f, 0.47f, 0.24f, 1};
constexpr glm::vec4 kTrodden{0.55f, 0.48f, 0.33f, 1};
constexpr glm::vec4 kRock{0.5f, 0.5f, 0.52f, 1};
constexpr glm::vec4 kTrunk{0.42f, 0.29f, 0.16f, 1};
constexpr glm::vec4 kLeaves{0.2f, 0.38f, 0.18f, 1};
constexpr glm::vec4 kAttackerCloth{0.72f, 0.2f, 0.16f, 1};
constexpr glm::vec4 kDefenderCloth{0.18f, 0.36f, 0.72f, 1};
constexpr glm::vec4 kFlagstone{0.62f, 0.6f, 0.55f, 1};
constexpr glm::vec4 kWall{0.55f, 0.42f, 0.3f, 1};

}  // namespace

void VTFFieldScenery::Register(engine::ComponentRegistry& registry) {
  registry.Register<VTFFieldScenery>([](engine::ComponentDescriber<VTFFieldScenery>& d) {
    d.Field("kind", &VTFFieldScenery::kind);
  });
}

void VTFFieldScenery::_OnAwake() {
  if (built_) return;
  built_ = true;
  engine::Scene& scene = Scene();
  engine::Transform* root = &GetTransform();
  auto add = [&](const char* name, glm::dvec3 at, glm::vec3 size, glm::vec4 color) {
    return FigureBlocks::Add(scene, name, root, at, size, color);
  };
  if (static_cast<Kind>(kind) == Kind::Courtyard) {
    add("ground", {0, -0.1, 0}, {26, 0.2f, 16}, kFlagstone);
    for (double z : {-8.0, 8.0}) add("wall", {0, 0.4, z}, {26, 1.0f, 0.6f}, kWall);
    for (double x : {-13.0, 13.0}) add("wall", {x, 0.4, 0}, {0.6f, 1.0f, 16}, kWall);
    add("mat", {0, 0.01, 0}, {12, 0.04f, 7}, kTrodden);
    return;
  }
  add("ground", {0, -0.1, 0}, {60, 0.2f, 36}, kGrass);
  add("trodden", {0, 0.01, 0}, {18, 0.04f, 9}, kTrodden);
  // Rocks and trees beyond the rows, where no unit stands.
  const glm::dvec3 rocks[] = {{-9, 0.3, 6.5}, {7.5, 0.25, -6.2}, {11, 0.35, 5.2}, {-12, 0.3, -5}};
  for (const glm::dvec3& at : rocks) add("rock", at, {1.2f, 0.6f, 0.9f}, kRock);
  const glm::dvec3 trees[] = {{-5, 0, 8.5}, {3, 0, 9}, {13, 0, 8}, {-14, 0, 7.5}};
  for (const glm::dvec3& at : trees) {
    add("trunk", at + glm::dvec3(0, 0.8, 0), {0.35f, 1.6f, 0.35f}, kTrunk);
    add("crown", at + glm::dvec3(0, 2.1, 0), {1.6f, 1.4f, 1.6f}, kLeaves);
  }
  // Each side's tents behind its start points.
  for (int side = -1; side <= 1; side += 2) {
    glm::vec4 cloth = side < 0 ? kAttackerCloth : kDefenderCloth;
    for (double z : {-4.5, 0.0, 4.5}) {
      add("tent", {side * 19.0, 0.8, z}, {2.4f, 1.6f, 2.4f}, cloth);
      add("pole", {side * 19.0, 2.2, z}, {0.08f, 1.2f, 0.08f}, kTrunk);
    }
  }
}

}  // namespace vt::actors
