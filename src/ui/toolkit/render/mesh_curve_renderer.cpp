/*
 * Turns a list of 2D nodes into a textured ribbon mesh, and samples Bezier curves through
 * transforms into point lists. BuildMesh runs the ribbon's path: CalculateCurve smooths the nodes
 * into samples, GetVertices gives each sample a left and a right vertex, and GetVerticesUV pairs
 * texture coordinates with them in the same order. Adding a whole vector of nodes rebuilds the
 * mesh, but the other node edits and SetSmooth change just the inputs, so BuildMesh must follow
 * them. SetLineMaterial looks up the renderer that SetLineColor and the scrolling in Update work
 * through.
 */
#include "ui/toolkit/render/mesh_curve_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"

namespace vt::ui {
namespace {

constexpr float kMinSegmentLength = 0.00001f;
constexpr double kMinLengthProduct = 1e-15;
constexpr float kDistanceToSmooth = 10;

}  // namespace

void MeshCurveRenderer::Awake() {
  _mesh = MakePtr<engine::Mesh>("CurveMesh");
  // The filter holds this same mesh, which BuildMesh clears and refills in place, so later
  // rebuilds need not touch the filter.
  if (Ref<engine::MeshFilter> filter = GetComponent<engine::MeshFilter>()) filter->SetMesh(_mesh);
  BuildMesh();
}

void MeshCurveRenderer::AddNode(const std::vector<glm::vec2>& nodes) {
  nodeList.insert(nodeList.end(), nodes.begin(), nodes.end());
  BuildMesh();
}

// A negative index inserts at the front and one past the end appends: with 3 nodes, -2 becomes 0
// and 7 adds a fourth.
void MeshCurveRenderer::InsertNode(int index, float x, float y) {
  index = std::max(index, 0);
  if (index >= static_cast<int>(nodeList.size())) {
    nodeList.emplace_back(x, y);
  } else {
    nodeList.insert(nodeList.begin() + index, glm::vec2(x, y));
  }
}

void MeshCurveRenderer::RemoveNode(int index) {
  if (index < 0 || index >= static_cast<int>(nodeList.size())) return;
  nodeList.erase(nodeList.begin() + index);
}

// Scales, truncates and clamps: 1.29 gives 12, 0.3 gives 3 and is raised to 5, 4 gives 40 and is
// cut to 25. An int argument picks the other overload, which stores the value unscaled and
// unclamped.
void MeshCurveRenderer::SetSmooth(float distance) {
  int value = static_cast<int>(distance * kDistanceToSmooth);
  value = std::min(value, kMaxSmooth);
  if (value < kMinSmooth + 1) value = kMinSmooth;
  smooth = value;
}

bool MeshCurveRenderer::BuildMesh() {
  if (!_mesh) _mesh = MakePtr<engine::Mesh>("CurveMesh");
  _mesh->Clear();
  // The mesh is already cleared here, so dropping below two nodes erases the old ribbon.
  if (nodeList.size() < 2) return false;
  std::vector<glm::vec2> samples = CalculateCurve(nodeList, smooth, false);
  std::vector<glm::vec2> vertices = GetVertices(samples, width * 0.5f);
  std::vector<glm::vec2> uvs = GetVerticesUV(samples);
  std::vector<glm::vec3> positions;
  positions.reserve(vertices.size());
  for (const glm::vec2& v : vertices) positions.emplace_back(v, 0);
  std::vector<std::uint32_t> indices;
  for (std::uint32_t k = 0; k + 1 < samples.size(); ++k) {
    std::uint32_t a = 2 * k;
    // Sample k owns vertices 2k (left) and 2k + 1 (right). For k = 1 the quad is triangles 2, 4, 3
    // and 3, 4, 5, both wound the same way.
    indices.insert(indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
  _mesh->SetVertices(std::move(positions));
  _mesh->SetUvs(std::move(uvs));
  _mesh->SetIndices(std::move(indices));
  return true;
}

void MeshCurveRenderer::SetLineMaterial(const Ptr<engine::Material>& material) {
  meshRenderer = GetComponent<engine::Renderer>();
  if (!meshRenderer || !material) return;
  // Scale, colour and scroll offset are written to a copy, so lines given the same material don't
  // change each other. The scale takes smooth as it is now; a later SetSmooth doesn't update it.
  Ptr<engine::Material> copy = engine::Material::Copy(*material);
  copy->SetMainTextureScale(glm::vec2(static_cast<float>(smooth), 1));
  meshRenderer->SetSharedMaterial(copy);
}

void MeshCurveRenderer::SetLineColor(const glm::vec4& color) {
  if (!meshRenderer) return;
  if (Ptr<engine::Material> m = meshRenderer->SharedMaterial()) m->SetColor(color);
}

void MeshCurveRenderer::Update() {
  if (!meshRenderer) return;
  Ptr<engine::Material> m = meshRenderer->SharedMaterial();
  if (!m) return;
  glm::vec2 offset = m->MainTextureOffset();
  // At 1.5 units a second the offset reaches -360 after about 240 seconds and restarts at zero.
  // This keeps the float small enough to scroll evenly, and a whole-number wrap hardly shows on a
  // repeating texture.
  if (offset.x <= kScrollWrap) {
    offset = glm::vec2(0);
  } else {
    offset.x -= kScrollSpeed * static_cast<float>(Scene().GetTime().DeltaTime());
  }
  m->SetMainTextureOffset(offset);
}

// Catmull-Rom spline that passes through every node. It yields segments * smoothness + 1 samples:
// 3 nodes at smoothness 5 give 11 when open, and 16 when closed, the last back at the first node.
std::vector<glm::vec2> MeshCurveRenderer::CalculateCurve(const std::vector<glm::vec2>& points,
                                                         int smoothness, bool closed) {
  std::vector<glm::vec2> result;
  int count = static_cast<int>(points.size());
  if (count < 2) return result;
  // Fewer than one step per segment would divide by zero: one step joins the nodes directly.
  smoothness = std::max(smoothness, 1);
  int segments = closed ? count : count - 1;
  result.reserve(static_cast<std::size_t>(segments) * (smoothness + 1));
  // Neighbours beyond an open curve's ends repeat the end node; a closed curve wraps, so with 4
  // nodes index -1 reads node 3.
  auto at = [&](int i) {
    if (closed) return points[static_cast<std::size_t>(((i % count) + count) % count)];
    return points[static_cast<std::size_t>(std::clamp(i, 0, count - 1))];
  };
  for (int i = 0; i < segments; ++i) {
    glm::vec2 p1 = at(i);
    glm::vec2 p2 = at(i + 1);
    glm::vec2 p0 = at(i - 1);
    glm::vec2 p3 = at(i + 2);
    glm::vec2 a = 0.5f * (p2 - p0);
    glm::vec2 b = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
    glm::vec2 c = 0.5f * (-p0 + 3.0f * p1 - 3.0f * p2 + p3);
    float step = 1.0f / smoothness;
    float t = 0;
    for (int k = 0; k <= smoothness; ++k, t += step) {
      // A segment's first sample equals the previous segment's last; keeping both would make a
      // zero-length piece with no direction to offset.
      if (i > 0 && k == 0) continue;
      result.push_back(p1 + t * (a + t * (b + t * c)));
    }
  }
  return result;
}

std::vector<MeshCurveRenderer::CurveSegment2D> MeshCurveRenderer::GetSegments(
    const std::vector<glm::vec2>& points) {
  std::vector<CurveSegment2D> segments;
  for (std::size_t i = 1; i < points.size(); ++i) segments.push_back({points[i - 1], points[i]});
  return segments;
}

// Shifts every segment sideways by expands, then joins neighbours on each side into a polyline.
// Points (0,0) and (10,0) with expands 10 give (0,10), (0,-10), (10,10), (10,-10): left before
// right, as BuildMesh's indices expect.
std::vector<glm::vec2> MeshCurveRenderer::GetVertices(const std::vector<glm::vec2>& points,
                                                      float expands) {
  std::vector<CurveSegment2D> segments = GetSegments(points);
  std::vector<CurveSegment2D> left;
  std::vector<CurveSegment2D> right;
  for (const CurveSegment2D& s : segments) {
    glm::vec2 d = s.SegmentVector();
    float length = glm::length(d);
    glm::vec2 o = length > kMinSegmentLength ? glm::vec2(-d.y / length, d.x / length) * expands
                                             : glm::vec2(0);
    left.push_back({s.point1 + o, s.point2 + o});
    right.push_back({s.point1 - o, s.point2 - o});
  }
  auto polyline = [](const std::vector<CurveSegment2D>& side) {
    std::vector<glm::vec2> out;
    if (side.empty()) return out;
    out.push_back(side[0].point1);
    for (std::size_t i = 1; i < side.size(); ++i) {
      glm::vec2 joint;
      // Where the shifted lines are too near parallel to meet reliably, the next segment's own
      // start serves as the corner. Either way one point is added, so both sides keep one point
      // per sample.
      if (TryCalculateLinesIntersection(side[i - 1], side[i], kJoinAngleLimit, &joint)) {
        out.push_back(joint);
      } else {
        out.push_back(side[i].point1);
      }
    }
    out.push_back(side.back().point2);
    return out;
  };
  std::vector<glm::vec2> l = polyline(left);
  std::vector<glm::vec2> r = polyline(right);
  std::vector<glm::vec2> result;
  for (std::size_t k = 0; k < l.size(); ++k) {
    result.push_back(l[k]);
    result.push_back(r[k]);
  }
  return result;
}

// u grows with distance travelled, not sample number, so uneven samples don't stretch the texture:
// at distances 0, 3 and 10 with uvTiling 1, u is 0, 0.3 and 1. The last u is set outright to avoid
// rounding drift.
std::vector<glm::vec2> MeshCurveRenderer::GetVerticesUV(
    const std::vector<glm::vec2>& points) const {
  std::vector<glm::vec2> uvs;
  float total = 0;
  for (std::size_t i = 1; i < points.size(); ++i) total += glm::length(points[i] - points[i - 1]);
  float along = 0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (k > 0) along += glm::length(points[k] - points[k - 1]);
    float u;
    if (k == 0) {
      u = 0;
    } else if (k + 1 == points.size()) {
      u = uvTiling;
    } else {
      u = total > 0 ? uvTiling / total * along : 0;
    }
    uvs.emplace_back(u, 1);
    uvs.emplace_back(u, 0);
  }
  return uvs;
}

// Intersects the infinite lines through both segments, so the point may lie outside them:
// (0,0)-(1,0) and (2,1)-(2,2) meet at (2,0). angleLimit is in degrees.
bool MeshCurveRenderer::TryCalculateLinesIntersection(const CurveSegment2D& a,
                                                      const CurveSegment2D& b, float angleLimit,
                                                      glm::vec2* intersection) {
  *intersection = glm::vec2(0);
  glm::vec2 da = a.SegmentVector();
  glm::vec2 db = b.SegmentVector();
  float den = da.y * db.x - da.x * db.y;
  if (den == 0) return false;
  double lengths = std::sqrt(static_cast<double>(glm::dot(da, da)) * glm::dot(db, db));
  double angle = 0;
  if (lengths >= kMinLengthProduct) {
    // Rounding can push the cosine just past 1, where acos returns NaN.
    double cosine = std::clamp(glm::dot(da, db) / lengths, -1.0, 1.0);
    angle = std::acos(cosine) * 180.0 / std::numbers::pi;
  }
  if (angle < angleLimit || 180.0 - angle < angleLimit) return false;
  intersection->x = (da.x * db.x * (b.point1.y - a.point1.y) + a.point1.x * da.y * db.x -
                     b.point1.x * da.x * db.y) /
                    den;
  intersection->y = -(da.y * db.y * (b.point1.x - a.point1.x) + a.point1.y * da.x * db.y -
                      b.point1.y * da.y * db.x) /
                    den;
  return true;
}

// Returns whatever pointList already holds, from either sampling method; after control points
// move, resample or clear the list first.
std::vector<glm::vec3> BezierCurvePointRenderer::GetPointsData() {
  if (pointList.empty()) BezierCurveWithThree();
  return pointList;
}

void BezierCurvePointRenderer::BezierCurveWithThree() {
  pointList.clear();
  if (!point1 || !point2 || !point3 || vertexCount < 1) return;
  glm::vec3 p1(point1->Position());
  glm::vec3 p2(point2->Position());
  glm::vec3 p3(point3->Position());
  float step = 1.0f / vertexCount;
  for (float t = 0; t <= 1; t += step) {
    glm::vec3 a = glm::mix(p1, p2, t);
    glm::vec3 b = glm::mix(p2, p3, t);
    pointList.push_back(glm::mix(a, b, t));
  }
  // Summed steps may round past 1 and end the loop early, so the end point is added explicitly.
  pointList.push_back(p3);
}

void BezierCurvePointRenderer::BezierCurveWithUnlimitPoints() {
  pointList.clear();
  if (positions.empty() || vertexCount < 1) return;
  float step = 1.0f / vertexCount;
  for (float t = 0; t <= 1; t += step) pointList.push_back(UnlimitBezierCurve(positions, t));
  if (positions.back()) pointList.emplace_back(positions.back()->Position());
}

// De Casteljau's algorithm: each round blends neighbours and leaves one point fewer, so 4 points
// take 3, 2, then 1 blends. A null transform counts as the origin.
glm::vec3 BezierCurvePointRenderer::UnlimitBezierCurve(
    const std::vector<Ref<engine::Transform>>& points, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  std::vector<glm::vec3> q;
  q.reserve(points.size());
  for (const Ref<engine::Transform>& p : points) q.emplace_back(p ? p->Position() : glm::dvec3(0));
  if (q.empty()) return glm::vec3(0);
  std::size_t n = q.size();
  for (std::size_t r = 0; r + 1 < n; ++r) {
    // Ascending i lets q be reused in place, since q[i + 1] still holds the previous round's value
    // when q[i] is written.
    for (std::size_t i = 0; i + 1 < n - r; ++i) q[i] = q[i] + t * (q[i + 1] - q[i]);
  }
  return q[0];
}

}  // namespace vt::ui
