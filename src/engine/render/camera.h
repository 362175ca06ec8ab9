#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace vt::engine {

class RenderModule;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A ray in the world, for picking.
struct Ray {
  glm::dvec3 origin{0};
  glm::dvec3 direction{0, 0, 1};
};

// A view of the scene: draws the layers of its culling mask into its viewport rectangle, after
// the cameras of lower depth. It looks along its transform's +z with +y up.
class Camera final : public Component {
 public:
  static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

  float Depth() const { return depth_; }
  void SetDepth(float depth);
  std::uint32_t CullingMask() const { return cullingMask_; }
  void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer) & 1u; }
  CameraClearFlags ClearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  glm::vec4 BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(glm::vec4 color) { backgroundColor_ = color; }

  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // Half the height of the view, in world units, when orthographic.
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // The vertical field of view in degrees, when in perspective.
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float NearClipPlane() const { return near_; }
  void SetNearClipPlane(float distance) { near_ = distance; }
  float FarClipPlane() const { return far_; }
  void SetFarClipPlane(float distance) { far_ = distance; }

  // The viewport as shares of the screen: x, y from the bottom left, width, height.
  glm::vec4 Rect() const { return rect_; }
  void SetRect(glm::vec4 rect) { rect_ = rect; }
  // The size in pixels of the picture the camera draws into in place of the screen, while the
  // renderer draws it into one; (0, 0) for the screen.
  glm::ivec2 TargetSize() const { return targetSize_; }
  void SetTargetSize(glm::ivec2 size) { targetSize_ = size; }
  // The viewport in pixels of the current screen (or target): x, y, width, height.
  glm::ivec4 PixelRect() const;
  float Aspect() const;

  // The camera marked main is the one screens and input ask for by default.
  bool IsMain() const { return main_; }
  void SetMain(bool main) { main_ = main; }

  // From the world to the camera's view (GL convention: looking down -z), in double.
  glm::dmat4 WorldToView() const;
  // The inverse of WorldToView.
  glm::dmat4 ViewToWorld() const;
  glm::mat4 Projection() const;
  // Screen pixels (origin bottom left) and the distance from the camera as z, both ways.
  glm::dvec3 WorldToScreenPoint(const glm::dvec3& world) const;
  glm::dvec3 ScreenToWorldPoint(const glm::dvec3& screen) const;
  Ray ScreenPointToRay(glm::dvec2 screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnCloned(const Component& source, const CloneMap& map) override;

 private:
  float depth_ = 0;
  std::uint32_t cullingMask_ = kAllLayers;
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  glm::vec4 backgroundColor_{0.19f, 0.3f, 0.47f, 1};
  bool orthographic_ = false;
  float orthographicSize_ = 5;
  float fieldOfView_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
  glm::vec4 rect_{0, 0, 1, 1};
  glm::ivec2 targetSize_{0};
  bool main_ = false;
};

}  // namespace vt::engine
