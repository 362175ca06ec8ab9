/*
 * Checks how node lists become ribbon meshes and how Bezier points are sampled. Nodes are first
 * sampled into a line, each sample is then offset to both sides, and the resulting pairs of
 * vertices are joined into triangles. The static steps are tested alone with small numbers, the
 * whole path through a component in the scene. One test steps time to follow the texture's
 * scrolling.
 */
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "support/engine_fixture.h"
#include "ui/toolkit/render/mesh_curve_renderer.h"

namespace vt::ui {
namespace {

using Curve = MeshCurveRenderer;

class CurveTest : public vt::testing::EngineTest {};

TEST_F(CurveTest, TwoNodesMakeAStraightRibbon) {
  Ref<engine::SceneObject> go = Scene().CreateObject("route");
  go->AddComponent<engine::MeshFilter>();
  Ref<Curve> curve = go->AddComponent<Curve>();
  curve->AddNode({{0, 0}, {100, 0}});
  const Ptr<engine::Mesh>& mesh = curve->mesh();
  // Five steps between the two nodes make 6 samples with 2 vertices each, and 5 quads with 6
  // indices each.
  EXPECT_EQ(mesh->VertexCount(), 12);
  EXPECT_EQ(mesh->Indices().size(), 30u);
  EXPECT_EQ(mesh->Vertices()[0], glm::vec3(0, 10, 0));   // left of the first sample
  EXPECT_EQ(mesh->Vertices()[1], glm::vec3(0, -10, 0));  // right of it
  // Vertex 10 is the left one of the last sample: even vertices lie on the left, and the first
  // coordinate has run to 1.
  EXPECT_EQ(mesh->Uvs()[10], glm::vec2(1, 1));
  EXPECT_EQ(go->GetComponent<engine::MeshFilter>()->GetMesh(), mesh);
  curve->ClearNodes();
  // Without nodes nothing is built, and the old vertices must go too, or the last route would stay
  // visible.
  EXPECT_FALSE(curve->BuildMesh());
  EXPECT_EQ(curve->mesh()->VertexCount(), 0);
}

TEST_F(CurveTest, SamplingJoinsAndSmoothness) {
  std::vector<glm::vec2> samples = Curve::CalculateCurve({{0, 0}, {10, 0}, {20, 0}}, 5, false);
  // Two segments of 5 samples each, plus the closing node.
  EXPECT_EQ(samples.size(), 11u);
  EXPECT_EQ(samples.back(), glm::vec2(20, 0));

  // A right angle meets in a mitre: the outer corner lies on both offset lines.
  std::vector<glm::vec2> corner = Curve::GetVertices({{0, 0}, {10, 0}, {10, 10}}, 1);
  ASSERT_EQ(corner.size(), 6u);
  // The left offset lines are y = 1 for the first leg and x = 9 for the second, meeting at (9, 1);
  // on the right, y = -1 and x = 11 meet at (11, -1).
  EXPECT_NEAR(corner[2].x, 9, 1e-4);
  EXPECT_NEAR(corner[2].y, 1, 1e-4);
  EXPECT_NEAR(corner[3].x, 11, 1e-4);
  EXPECT_NEAR(corner[3].y, -1, 1e-4);
  // Collinear segments have no intersection: the segment's own start is used.
  std::vector<glm::vec2> straight = Curve::GetVertices({{0, 0}, {5, 0}, {10, 0}}, 1);
  EXPECT_EQ(straight[2], glm::vec2(5, 1));
  // A zero-length segment offsets by nothing.
  std::vector<glm::vec2> still = Curve::GetVertices({{3, 3}, {3, 3}}, 1);
  EXPECT_EQ(still[0], glm::vec2(3, 3));

  Ref<Curve> curve = Scene().CreateObject("c")->AddComponent<Curve>();
  // The results fit ten samples per unit of distance, held between 5 and 25.
  const std::pair<float, int> smooth[] = {{0.3f, 5}, {1.7f, 17}, {4.0f, 25}};
  for (auto [distance, expected] : smooth) {
    curve->SetSmooth(distance);
    EXPECT_EQ(curve->smooth, expected) << distance;
  }
  curve->AddNode(1, 1);
  // Positions outside the list are tolerated: -3 inserts at the front, 2 equals the size and
  // appends, and removing 7 changes nothing.
  curve->InsertNode(-3, 0, 0);
  curve->InsertNode(2, 9, 9);
  EXPECT_EQ(curve->nodeList, (std::vector<glm::vec2>{{0, 0}, {1, 1}, {9, 9}}));
  curve->RemoveNode(7);
  EXPECT_EQ(curve->nodeList.size(), 3u);
}

TEST_F(CurveTest, TextureScrollsAndWraps) {
  Ref<engine::SceneObject> go = Scene().CreateObject("route");
  go->AddComponent<engine::MeshFilter>();
  go->AddComponent<engine::MeshRenderer>();
  Ref<Curve> curve = go->AddComponent<Curve>();
  curve->SetLineMaterial(MakePtr<engine::Material>(nullptr));
  curve->SetLineColor(glm::vec4(1, 0, 0, 1));
  Ptr<engine::Material> m = curve->meshRenderer->SharedMaterial();
  EXPECT_EQ(m->Color(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(m->MainTextureScale(), glm::vec2(5, 1));
  Step(0.2);
  // A fifth of a second moves the texture by -0.3, so it scrolls 1.5 per second.
  EXPECT_NEAR(m->MainTextureOffset().x, -0.3f, 1e-4);
  // From this far out the next frame starts over at zero, and the second coordinate is cleared
  // with it.
  m->SetMainTextureOffset(glm::vec2(-360, 0.5f));
  Step(0.1);
  EXPECT_EQ(m->MainTextureOffset(), glm::vec2(0));
}

TEST_F(CurveTest, BezierSamples) {
  Ref<BezierCurvePointRenderer> bezier =
      Scene().CreateObject("b")->AddComponent<BezierCurvePointRenderer>();
  auto point = [&](glm::dvec3 p) {
    Ref<engine::SceneObject> o = Scene().CreateObject("p");
    o->GetTransform().SetPosition(p);
    return Ref<engine::Transform>(&o->GetTransform());
  };
  bezier->point1 = point({0, 0, 0});
  bezier->point2 = point({5, 10, 0});
  bezier->point3 = point({10, 0, 0});
  bezier->vertexCount = 10;
  // Both ends are included, hence one more point than the count.
  EXPECT_EQ(bezier->GetPointsData().size(), 11u);
  bezier->vertexCount = 5;
  bezier->BezierCurveWithThree();
  // t runs from 0 to 1 in steps of 0.2, giving 6 points, and the end point is then stored once
  // more.
  ASSERT_EQ(bezier->pointList.size(), 7u);
  EXPECT_EQ(bezier->pointList[5], bezier->pointList[6]);
  // Only the middle point has height: 2 * 0.6 * 0.4 * 10 = 4.8.
  EXPECT_NEAR(bezier->pointList[3].y, 4.8f, 1e-4);  // t = 0.6
  bezier->positions = {bezier->point1, bezier->point2, bezier->point3};
  glm::vec3 mid = BezierCurvePointRenderer::UnlimitBezierCurve(bezier->positions, 0.5f);
  EXPECT_NEAR(mid.y, 5, 1e-4);
}

}  // namespace
}  // namespace vt::ui
