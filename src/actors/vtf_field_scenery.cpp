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
constexpr glm::vec4 kPaleStone{0.68f, 0.66f, 0.6f, 1};
constexpr glm::vec4 kJoint{0.46f, 0.44f, 0.4f, 1};
constexpr glm::vec4 kWall{0.55f, 0.42f, 0.3f, 1};
constexpr glm::vec4 kTiles{0.25f, 0.24f, 0.26f, 1};
constexpr glm::vec4 kLacquer{0.62f, 0.17f, 0.15f, 1};
constexpr glm::vec4 kDrumSkin{0.86f, 0.8f, 0.64f, 1};
constexpr glm::vec4 kSteel{0.75f, 0.76f, 0.78f, 1};
constexpr glm::vec4 kPot{0.5f, 0.3f, 0.2f, 1};

// The courtyard's half extents: its walls stand on these lines, the bout's mat in the middle.
constexpr double kYardX = 13;
constexpr double kYardZ = 8;

// A walled courtyard of flagstones: the joints between the stones and a few paler ones, the
// walls under their tiled caps with towers at the corners and a lacquered gate in each long wall,
// and along the walls, clear of the mat where the children fight, weapon racks, a drum and
// potted shrubs.
template <class Add>
void BuildCourtyard(const Add& add) {
  add("ground", {0, -0.1, 0}, {26, 0.2f, 16}, kFlagstone);
  // The stones are 2 across, from the walls in: their middles at even x and odd z.
  const glm::dvec3 paleStones[] = {
      {-8, 0.002, -5}, {-2, 0.002, 5}, {4, 0.002, -5}, {8, 0.002, 3}, {-10, 0.002, 1}};
  for (const glm::dvec3& at : paleStones) add("stone", at, {2, 0.004f, 2}, kPaleStone);
  for (double x = -kYardX + 2; x < kYardX; x += 2) {
    add("joint", {x, 0.005, 0}, {0.06f, 0.01f, 16}, kJoint);
  }
  for (double z = -kYardZ + 2; z < kYardZ; z += 2) {
    add("joint", {0, 0.005, z}, {26, 0.01f, 0.06f}, kJoint);
  }
  add("mat", {0, 0.02, 0}, {12, 0.04f, 7}, kTrodden);

  // The walls, a gap in each long one for its gate.
  for (double z : {-kYardZ, kYardZ}) {
    for (double side : {-1.0, 1.0}) {
      add("wall", {side * 7.5, 0.5, z}, {11, 1.0f, 0.6f}, kWall);
      add("wall_cap", {side * 7.5, 1.05, z}, {11.2f, 0.12f, 0.9f}, kTiles);
    }
    for (double side : {-1.0, 1.0}) {
      add("gate_post", {side * 1.9, 0.9, z}, {0.4f, 1.8f, 0.5f}, kLacquer);
    }
    add("gate_beam", {0, 1.85, z}, {4.4f, 0.22f, 0.5f}, kLacquer);
    add("gate_roof", {0, 2.05, z}, {5.0f, 0.18f, 1.1f}, kTiles);
  }
  for (double x : {-kYardX, kYardX}) {
    add("wall", {x, 0.5, 0}, {0.6f, 1.0f, 16}, kWall);
    add("wall_cap", {x, 1.05, 0}, {0.9f, 0.12f, 16.2f}, kTiles);
  }
  for (double x : {-kYardX, kYardX}) {
    for (double z : {-kYardZ, kYardZ}) {
      add("tower", {x, 0.8, z}, {1.3f, 1.6f, 1.3f}, kWall);
      add("tower_roof", {x, 1.7, z}, {1.7f, 0.2f, 1.7f}, kTiles);
    }
  }

  // Weapon racks by the long walls: two posts, a bar and the spears leaning on it.
  for (double z : {-kYardZ + 1, kYardZ - 1}) {
    for (double x : {-9.0, 9.0}) {
      for (double post : {-1.0, 1.0})
        add("rack_post", {x + post, 0.5, z}, {0.12f, 1.0f, 0.12f}, kTrunk);
      add("rack_bar", {x, 0.85, z}, {2.2f, 0.1f, 0.1f}, kTrunk);
      for (double spear = -0.6; spear <= 0.61; spear += 0.4) {
        add("spear", {x + spear, 0.8, z}, {0.05f, 1.6f, 0.05f}, kTrunk);
        add("spear_head", {x + spear, 1.68, z}, {0.1f, 0.18f, 0.06f}, kSteel);
      }
    }
  }
  // The drum that starts a bout, on its stand in a corner.
  add("drum_stand", {10.5, 0.3, 5.8}, {1.1f, 0.6f, 1.1f}, kTrunk);
  add("drum", {10.5, 0.9, 5.8}, {1.0f, 0.7f, 1.0f}, kLacquer);
  add("drum_skin", {10.5, 1.26, 5.8}, {0.9f, 0.02f, 0.9f}, kDrumSkin);
  // Shrubs in pots in the other corners.
  const glm::dvec3 pots[] = {{-10.8, 0, 5.8}, {-10.8, 0, -5.8}, {10.8, 0, -5.8}};
  for (const glm::dvec3& at : pots) {
    add("pot", at + glm::dvec3(0, 0.3, 0), {0.8f, 0.6f, 0.8f}, kPot);
    add("shrub", at + glm::dvec3(0, 0.95, 0), {1.0f, 0.8f, 1.0f}, kLeaves);
  }
}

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
    BuildCourtyard(add);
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
