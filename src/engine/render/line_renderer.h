#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/renderer.h"

namespace vt::engine {

// Draws a strip through a list of points, facing the camera, with a width and colour that run
// from start to end. Points are in the world, or in the object's space without `UseWorldSpace`.
class LineRenderer final : public Renderer {
 public:
  LineRenderer();

  int PositionCount() const { return static_cast<int>(positions_.size()); }
  // Keeps the points below `count`; new ones start at the origin.
  void SetPositionCount(int count);
  // Throws `OutOfRangeError` outside 0..PositionCount()-1.
  void SetPosition(int index, const glm::dvec3& position);
  glm::dvec3 GetPosition(int index) const;
  void SetPositions(const std::vector<glm::dvec3>& positions);

  bool UseWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float StartWidth() const { return startWidth_; }
  float EndWidth() const { return endWidth_; }
  void SetWidth(float start, float end);
  glm::vec4 StartColor() const { return startColor_; }
  glm::vec4 EndColor() const { return endColor_; }
  void SetColors(glm::vec4 start, glm::vec4 end);

  void PrepareForCamera(const Camera& camera) override;
  const Ptr<Mesh>& DrawMesh() const override { return mesh_; }
  glm::dmat4 DrawMatrix() const override;

 protected:
  void OnCloned(const Component& source, const CloneMap& map) override;

 private:
  std::vector<glm::dvec3> positions_;
  bool useWorldSpace_ = true;
  bool loop_ = false;
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  glm::vec4 startColor_{1};
  glm::vec4 endColor_{1};
  Ptr<Mesh> mesh_;
  glm::dvec3 origin_{0};  // the mesh's vertices are relative to this world point
  std::vector<glm::dvec3> world_;
  // What the mesh was built from last.
  struct Shape {
    glm::dvec3 toViewer{0};
    float startWidth = 0;
    float endWidth = 0;
    glm::vec4 startColor{0};
    glm::vec4 endColor{0};
    bool operator==(const Shape&) const = default;
  };
  bool built_ = false;
  Shape builtShape_;
  std::vector<glm::dvec3> builtWorld_;
};

}  // namespace vt::engine
