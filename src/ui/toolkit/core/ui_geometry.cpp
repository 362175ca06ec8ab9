/*
 * Turns a widget's own-space corners into panel-space copies and appends those to a draw call's
 * buffers. The transform has to run after each refill, since appending does nothing while the two
 * lists differ in length.
 */
#include "ui/toolkit/core/ui_geometry.h"

namespace vt::ui {

void UIGeometry::Clear() {
  verts.clear();
  uvs.clear();
  cols.clear();
  mRtpVerts.clear();
}

void UIGeometry::ApplyTransform(const glm::mat4& widgetToPanel, bool generateNormals) {
  mRtpVerts.resize(verts.size());
  for (std::size_t i = 0; i < verts.size(); ++i) {
    mRtpVerts[i] = glm::vec3(widgetToPanel * glm::vec4(verts[i], 1.0f));
  }
  if (generateNormals) {
    // A w of 0 keeps the matrix's translation out of these directions.
    mRtpNormal = glm::normalize(glm::vec3(widgetToPanel * glm::vec4(0, 0, -1, 0)));
    glm::vec3 tangent = glm::normalize(glm::vec3(widgetToPanel * glm::vec4(1, 0, 0, 0)));
    mRtpTan = glm::vec4(tangent, -1);
  }
}

void UIGeometry::WriteToBuffers(std::vector<glm::vec3>& v, std::vector<glm::vec2>& u,
                                std::vector<glm::vec4>& c, std::vector<glm::vec3>* n,
                                std::vector<glm::vec4>* t) const {
  if (!hasTransformed()) return;
  v.insert(v.end(), mRtpVerts.begin(), mRtpVerts.end());
  u.insert(u.end(), uvs.begin(), uvs.end());
  c.insert(c.end(), cols.begin(), cols.end());
  // Widgets that fill fewer texture coordinates or colours than corners get defaults.
  u.resize(v.size(), glm::vec2(0));
  c.resize(v.size(), glm::vec4(1));
  // Lists follow the length of the positions: 4 corners appended to 8 leave 12 normals.
  if (n != nullptr) n->resize(v.size(), mRtpNormal);
  if (t != nullptr) t->resize(v.size(), mRtpTan);
}

}  // namespace vt::ui
