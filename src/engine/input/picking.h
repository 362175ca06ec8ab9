#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include <glm/glm.hpp>

#include "base/ref.h"
#include "engine/input/collider.h"
#include "engine/input/ray.h"

namespace vt::engine {

class Camera;
class Scene;

// Every layer (a camera's culling mask holds one bit per layer).
constexpr std::uint32_t kAllLayers = 0xffffffffu;

struct RaycastHit {
  Ref<Collider> collider;
  double distance = 0;
  glm::dvec3 point{0};
};

// What picking needs of a camera: where it draws on the screen, what it sees and in what order
// it draws. Cameras describe themselves this way.
struct PickView {
  double depth = 0;  // higher draws later, on top
  std::uint32_t layerMask = kAllLayers;
  glm::dmat4 viewProjection{1};     // world to clip space, in double
  glm::dvec4 viewport{0, 0, 1, 1};  // x, y, width, height in pixels, from the bottom left
};

// The ray from the view's near plane through a screen point (pixels, origin bottom left).
Ray ScreenPointToRay(const PickView& view, glm::vec2 screenPoint);

// The nearest enabled collider on an active object on a layer of `layerMask` that `ray` hits
// within `maxDistance`.
std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray, double maxDistance,
                                  std::uint32_t layerMask = kAllLayers);

// The collider under a screen point: the views are tried from the highest depth down (the one
// drawn on top first); the first whose viewport holds the point and that hits something gives
// its nearest hit.
std::optional<RaycastHit> PickAt(const Scene& scene, std::span<const PickView> views,
                                 glm::vec2 screenPoint);

// The nearest hit of `camera`'s ray through a screen point, among the layers it sees; nothing
// when the point lies outside its viewport.
std::optional<RaycastHit> PickAt(const Scene& scene, const Camera& camera, glm::vec2 screenPoint);

// The collider under a screen point over the scene's enabled cameras (its render module's),
// tried from the highest depth down; cameras that see none of `cameraMask`'s layers are left
// out (input cameras pass the layers they handle).
std::optional<RaycastHit> PickAt(const Scene& scene, glm::vec2 screenPoint,
                                 std::uint32_t cameraMask = kAllLayers);

}  // namespace vt::engine
