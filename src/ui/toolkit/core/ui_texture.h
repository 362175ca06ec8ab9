#pragma once

#include "base/ptr.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "ui/toolkit/core/ui_basic_sprite.h"

namespace vt::ui {

// A widget that draws a whole texture, or a rectangle of it (scrolled by moving `uvRect`).
// Helpers that copy a texture from one widget to others listen to its changes.
class UITexture : public UIBasicSprite {
 public:
  const UVRect& uvRect() const { return mRect; }
  void SetUvRect(const UVRect& value);

  Ptr<engine::Texture> mainTexture() const override;
  void SetMainTexture(Ptr<engine::Texture> value) override;
  Ptr<engine::Shader> shader() const override;
  void SetShader(Ptr<engine::Shader> value) override;
  glm::vec4 border() const override { return mBorder; }
  void SetBorder(const glm::vec4& value) override;
  bool premultipliedAlpha() const override { return mPMA == 1; }
  void MakePixelPerfect() override;
  void OnFill(std::vector<glm::vec3>& verts, std::vector<glm::vec2>& uvs,
              std::vector<glm::vec4>& cols) override;

 protected:
  void ApplyShinyOnStart() override;

  UVRect mRect;
  Ptr<engine::Texture> mTexture;
  Ptr<engine::Shader> mShader;
  glm::vec4 mBorder{0};
  bool mFixedAspect = false;
  int mPMA = -1;
};

}  // namespace vt::ui
