#include "actors/figure_blocks.h"

#include <cmath>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/render_module.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::actors {

Ptr<engine::Mesh> FigureBlocks::Block(glm::vec3 size, glm::vec4 color) {
  auto mesh = MakePtr<engine::Mesh>("FigureBlock");
  glm::vec3 h = size * 0.5f;
  const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
  // The front and back faces are the ones a window sees a figure by, standing straight to the
  // player as it is drawn there: they keep nearly their own colour, the sides a shade darker, so
  // that a face, a robe or a horse's coat reads as painted and a turned figure keeps its depth.
  const float shades[6] = {0.78f, 0.78f, 1.0f, 0.45f, 0.94f, 0.94f};
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec4> colors;
  std::vector<std::uint32_t> indices;
  for (int face = 0; face < 6; ++face) {
    glm::vec3 n = normals[face];
    glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    glm::vec3 v = glm::cross(n, u);
    auto first = static_cast<std::uint32_t>(vertices.size());
    for (glm::vec2 corner :
         {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(1, -1)}) {
      vertices.push_back((n + u * corner.x + v * corner.y) * h);
      colors.push_back(glm::vec4(glm::vec3(color) * shades[face], color.a));
    }
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  mesh->SetVertices(std::move(vertices));
  mesh->SetColors(std::move(colors));
  mesh->SetIndices(std::move(indices));
  return mesh;
}

Ref<engine::SceneObject> FigureBlocks::Add(engine::Scene& scene, const std::string& name,
                                           engine::Transform* parent, glm::dvec3 at, glm::vec3 size,
                                           glm::vec4 color, Ptr<engine::Material> material) {
  Ref<engine::SceneObject> made = scene.CreateObject(name, parent);
  if (parent) made->SetLayer(parent->Object().Layer());
  made->GetTransform().SetLocalPosition(at);
  made->AddComponent<engine::MeshFilter>()->SetMesh(Block(size, color));
  Ref<engine::MeshRenderer> renderer = made->AddComponent<engine::MeshRenderer>();
  if (!material) {
    if (engine::RenderModule* module = engine::RenderModule::For(scene)) {
      material = module->DefaultMaterial();
    }
  }
  if (material) renderer->SetSharedMaterial(material);
  return made;
}

}  // namespace vt::actors
