#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "base/callback.h"

namespace vt::ui {

// The vertices one widget fills: quads of four corners (bottom left, top left, top right,
// bottom right) in the widget's own space, with texture coordinates and colours, and the same
// corners brought into the panel's space, which is what draw calls batch. Storage is kept across
// refills so that a widget whose text or sprite changes does not allocate again.
class UIGeometry {
 public:
  // Vertices per quad and indices per quad in the triangle lists that draw calls build.
  static constexpr int kQuadVertices = 4;
  static constexpr int kQuadIndices = 6;

  std::vector<glm::vec3> verts;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> cols;
  // Lets a widget write its vertices into the draw call's buffers itself (effects that add
  // copies, such as shadows, hook in here); called with the panel-space positions.
  Callback<void(std::vector<glm::vec3>& verts, std::vector<glm::vec2>& uvs,
                std::vector<glm::vec4>& cols)>
      onCustomWrite;
  // `verts` relative to the panel, kept from the last `ApplyTransform`.
  std::vector<glm::vec3> mRtpVerts;
  glm::vec3 mRtpNormal{0, 0, -1};
  glm::vec4 mRtpTan{1, 0, 0, 1};

  bool hasVertices() const { return !verts.empty(); }
  bool hasTransformed() const { return !mRtpVerts.empty() && mRtpVerts.size() == verts.size(); }

  // Empties every list, keeping their storage.
  void Clear();

  // Brings `verts` into the panel's space through `widgetToPanel`.
  void ApplyTransform(const glm::mat4& widgetToPanel, bool generateNormals = false);

  // Appends the transformed vertices to a draw call's buffers (normals and tangents only when
  // asked for).
  void WriteToBuffers(std::vector<glm::vec3>& v, std::vector<glm::vec2>& u,
                      std::vector<glm::vec4>& c, std::vector<glm::vec3>* n = nullptr,
                      std::vector<glm::vec4>* t = nullptr) const;
};

}  // namespace vt::ui
