#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "base/ptr.h"
#include "base/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"

namespace vt::ui {

// A flat ribbon of fixed width along a smooth curve through 2D nodes, textured along its length
// with a texture that scrolls; map screens draw routes with it.
class MeshCurveRenderer : public engine::Component {
 public:
  struct CurveSegment2D {
    glm::vec2 point1{0};
    glm::vec2 point2{0};
    glm::vec2 SegmentVector() const { return point2 - point1; }
  };

  static constexpr int kMaxSmooth = 25;
  static constexpr int kMinSmooth = 5;
  static constexpr float kScrollSpeed = 1.5f;
  static constexpr float kScrollWrap = -360;
  static constexpr float kJoinAngleLimit = 0.1f;

  std::vector<glm::vec2> nodeList;
  int smooth = 5;
  float width = 20;
  float uvTiling = 1;
  Ref<engine::Renderer> meshRenderer;

  void AddNode(float x, float y) { nodeList.emplace_back(x, y); }
  void AddNode(const std::vector<glm::vec2>& nodes);
  void InsertNode(int index, float x, float y);
  void RemoveNode(int index);
  void ClearNodes() { nodeList.clear(); }
  bool BuildMesh();
  void SetLineMaterial(const Ptr<engine::Material>& material);
  void SetLineColor(const glm::vec4& color);
  void SetSmooth(float distance);
  void SetSmooth(int value) { smooth = value; }
  const Ptr<engine::Mesh>& mesh() const { return _mesh; }

  static std::vector<glm::vec2> CalculateCurve(const std::vector<glm::vec2>& points, int smooth,
                                               bool closed);
  static std::vector<CurveSegment2D> GetSegments(const std::vector<glm::vec2>& points);
  static std::vector<glm::vec2> GetVertices(const std::vector<glm::vec2>& points, float expands);
  std::vector<glm::vec2> GetVerticesUV(const std::vector<glm::vec2>& points) const;
  static bool TryCalculateLinesIntersection(const CurveSegment2D& a, const CurveSegment2D& b,
                                            float angleLimit, glm::vec2* intersection);

 protected:
  void Awake() override;
  void Update() override;

 private:
  Ptr<engine::Mesh> _mesh;
};

// Samples a Bezier curve through three control transforms, or through any number of them, into
// points that other things follow (items flying out of a chest).
class BezierCurvePointRenderer : public engine::Component {
 public:
  Ref<engine::Transform> point1;
  Ref<engine::Transform> point2;
  Ref<engine::Transform> point3;
  int vertexCount = 10;
  std::vector<Ref<engine::Transform>> positions;
  std::vector<glm::vec3> pointList;

  std::vector<glm::vec3> GetPointsData();
  void BezierCurveWithThree();
  void BezierCurveWithUnlimitPoints();
  static glm::vec3 UnlimitBezierCurve(const std::vector<Ref<engine::Transform>>& points, float t);
};

}  // namespace vt::ui
