/*
 * Turns a camera's placement, lens settings and viewport share into pixel rectangles, matrices and
 * picking rays, computed afresh on each call. PixelRect feeds Aspect, which feeds Projection; the
 * screen and world conversions combine that with WorldToView or its inverse. While enabled, the
 * camera is registered with its scene's RenderModule, which also supplies the display size.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/render_module.h"
#include "engine/scene/transform.h"

namespace vt::engine {
namespace {

// The camera looks along +z; GL's view space looks along -z.
const glm::dmat4 kFlipZ = glm::scale(glm::dmat4(1.0), glm::dvec3(1, 1, -1));

}  // namespace

// A disabled camera only stores the depth; OnEnable later adds it with that value.
void Camera::SetDepth(float depth) {
  depth_ = depth;
  // Re-sorts the module's list.
  RenderModule* module = RenderModule::For(Scene());
  if (module != nullptr && IsActiveAndEnabled()) {
    module->Remove(*this);
    module->Add(*this);
  }
}

glm::ivec4 Camera::PixelRect() const {
  int width = Display::kDesignWidth;
  int height = Display::kDesignHeight;
  if (const RenderModule* module = RenderModule::For(Scene())) {
    width = module->Display().Width();
    height = module->Display().Height();
  }
  // A target replaces the display size only when both its sides are positive.
  if (targetSize_.x > 0 && targetSize_.y > 0) {
    width = targetSize_.x;
    height = targetSize_.y;
  }
  glm::vec4 r = glm::clamp(rect_, glm::vec4(0), glm::vec4(1));
  int x = static_cast<int>(std::lround(r.x * width));
  int y = static_cast<int>(std::lround(r.y * height));
  // The width is cut to what remains right of x: on a 1280 pixel screen, a rect with x 0.5 and
  // width 1 gives x 640 and width 640.
  int w = static_cast<int>(std::lround(std::min(r.z, 1 - r.x) * width));
  int h = static_cast<int>(std::lround(std::min(r.w, 1 - r.y) * height));
  // At least one pixel each way, so Aspect never divides by zero.
  return {x, y, std::max(w, 1), std::max(h, 1)};
}

float Camera::Aspect() const {
  glm::ivec4 rect = PixelRect();
  return static_cast<float>(rect.z) / static_cast<float>(rect.w);
}

// The camera's placement is a turn and a move, whose inverse needs no general matrix inverse:
// the turn back, after the move back. Labels that follow roles ask for it every frame.
glm::dmat4 Camera::WorldToView() const {
  const Transform& transform = GetTransform();
  // The conjugate undoes a turn only for a unit quaternion, hence the normalize first.
  glm::dmat4 turnBack(glm::mat4_cast(glm::conjugate(glm::normalize(transform.Rotation()))));
  return kFlipZ * turnBack * glm::translate(glm::dmat4(1.0), -transform.Position());
}

glm::dmat4 Camera::ViewToWorld() const {
  const Transform& transform = GetTransform();
  glm::dmat4 placement = glm::translate(glm::dmat4(1.0), transform.Position()) *
                         glm::dmat4(glm::mat4_cast(glm::normalize(transform.Rotation())));
  // The flip is its own inverse, so here it comes first and the placement after, the reverse of
  // WorldToView.
  return placement * kFlipZ;
}

glm::mat4 Camera::Projection() const {
  float aspect = Aspect();
  if (orthographic_) {
    float h = orthographicSize_;
    // Size 5 with aspect 2 shows 20 units across and 10 up.
    float w = h * aspect;
    return glm::ortho(-w, w, -h, h, near_, far_);
  }
  return glm::perspective(glm::radians(fieldOfView_), aspect, near_, far_);
}

glm::dvec3 Camera::WorldToScreenPoint(const glm::dvec3& world) const {
  glm::dvec4 view = WorldToView() * glm::dvec4(world, 1.0);
  glm::dvec4 clip = glm::dmat4(Projection()) * view;
  glm::ivec4 rect = PixelRect();
  glm::dvec3 ndc = glm::dvec3(clip) / (clip.w != 0 ? clip.w : 1.0);
  // The z returned is the distance along the viewing axis, not the straight-line distance, and is
  // negative behind the camera.
  return {rect.x + (ndc.x + 1) * 0.5 * rect.z, rect.y + (ndc.y + 1) * 0.5 * rect.w, -view.z};
}

glm::dvec3 Camera::ScreenToWorldPoint(const glm::dvec3& screen) const {
  glm::ivec4 rect = PixelRect();
  double nx = (screen.x - rect.x) / rect.z * 2 - 1;
  double ny = (screen.y - rect.y) / rect.w * 2 - 1;
  glm::dmat4 projection(Projection());
  // Find the view-space point at distance z that projects to (nx, ny).
  glm::dvec4 view;
  if (orthographic_) {
    view = glm::inverse(projection) * glm::dvec4(nx, ny, 0, 1);
    // Without perspective, x and y are the same at every depth, so z is simply set.
    view.z = -screen.z;
  } else {
    glm::dvec4 far = glm::inverse(projection) * glm::dvec4(nx, ny, 1, 1);
    glm::dvec3 direction = glm::dvec3(far) / far.w;
    // Scales the far-plane point along its line from the eye until its depth is screen.z: with
    // direction.z -1000 and screen.z 10 the factor is 0.01, giving z -10.
    view = glm::dvec4(direction * (screen.z / -direction.z), 1);
  }
  view.w = 1;
  return glm::dvec3(ViewToWorld() * view);
}

Ray Camera::ScreenPointToRay(glm::dvec2 screen) const {
  Ray ray;
  if (orthographic_) {
    // Orthographic rays are parallel and start on the near plane; perspective rays all start at
    // the camera.
    ray.origin = ScreenToWorldPoint({screen, near_});
    ray.direction = GetTransform().Forward();
  } else {
    ray.origin = GetTransform().Position();
    ray.direction = glm::normalize(ScreenToWorldPoint({screen, 1.0}) - ray.origin);
  }
  return ray;
}

void Camera::OnEnable() {
  if (RenderModule* module = RenderModule::For(Scene())) module->Add(*this);
}

void Camera::OnDisable() {
  if (RenderModule* module = RenderModule::For(Scene())) module->Remove(*this);
}

// The target size is not copied, so the clone keeps its own.
void Camera::OnCloned(const Component& source, const CloneMap&) {
  const auto& from = static_cast<const Camera&>(source);
  depth_ = from.depth_;
  cullingMask_ = from.cullingMask_;
  clearFlags_ = from.clearFlags_;
  backgroundColor_ = from.backgroundColor_;
  orthographic_ = from.orthographic_;
  orthographicSize_ = from.orthographicSize_;
  fieldOfView_ = from.fieldOfView_;
  near_ = from.near_;
  far_ = from.far_;
  rect_ = from.rect_;
  // A copy of the main camera is not main as well.
  main_ = false;
}

}  // namespace vt::engine
