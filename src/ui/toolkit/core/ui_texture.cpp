/*
 * Gives a widget a texture, a shader and a UV rectangle, and turns them into vertices through the
 * base class's `Fill`. A texture or shader set on the widget wins over the one in its material.
 * Setters skip equal values; those that change what the draw call is batched by take the widget
 * off its panel first.
 */
#include "ui/toolkit/core/ui_texture.h"

#include <cmath>

#include "engine/render/render_module.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/vt_pral_utils.h"
#include "ui/toolkit/render/ui_shaders.h"

namespace vt::ui {

void UITexture::SetUvRect(const UVRect& value) {
  if (mRect == value) return;
  mRect = value;
  MarkAsChanged();
}

Ptr<engine::Texture> UITexture::mainTexture() const {
  if (mTexture) return mTexture;
  return mMat ? mMat->MainTexture() : nullptr;
}

void UITexture::SetMainTexture(Ptr<engine::Texture> value) {
  if (mTexture == value) return;
  // The draw call batches by texture: the widget joins the right one at its next update.
  RemoveFromPanel();
  mTexture = std::move(value);
  MarkAsChanged();
  // Comes last, because a listener such as `UITextureSync` reads `mainTexture()` and must find the
  // new texture.
  OnSyncValue();
}

Ptr<engine::Shader> UITexture::shader() const {
  if (mShader) return mShader;
  if (mMat) return mMat->GetShader();
  if (const engine::RenderModule* module = engine::RenderModule::For(Scene())) {
    return module->FindShader(ui_shader_names::kTransparentColored);
  }
  return nullptr;
}

void UITexture::SetShader(Ptr<engine::Shader> value) {
  if (mShader == value) return;
  RemoveFromPanel();
  mShader = std::move(value);
  if (!mMat) mPMA = -1;
  MarkAsChanged();
}

void UITexture::SetBorder(const glm::vec4& value) {
  if (mBorder == value) return;
  mBorder = value;
  MarkAsChanged();
}

void UITexture::MakePixelPerfect() {
  UIWidget::MakePixelPerfect();
  if (mType == Type::Tiled) return;
  Ptr<engine::Texture> tex = mainTexture();
  if (!tex) return;
  if (mType == Type::Simple || mType == Type::Filled || mBorder == glm::vec4(0)) {
    int w = PralMath::RoundToInt(tex->Width() * mRect.width);
    int h = PralMath::RoundToInt(tex->Height() * mRect.height);
    // Odd sizes grow by one, so half the size stays whole: a 101 pixel wide texture shown in full
    // gives 102.
    if ((w & 1) == 1) ++w;
    if ((h & 1) == 1) ++h;
    SetDimensions(w, h);
  }
}

void UITexture::OnFill(std::vector<glm::vec3>& verts, std::vector<glm::vec2>& uvs,
                       std::vector<glm::vec4>& cols) {
  Ptr<engine::Texture> tex = mainTexture();
  if (!tex) return;
  UVRect outer = mRect;
  UVRect inner = mRect;
  // Borders are in pixels, UVs in fractions of the texture: with a width of 100 and left and right
  // borders of 10, `inner` starts at 0.1 and is 0.8 wide.
  if (mBorder != glm::vec4(0)) {
    float w = 1.0f / tex->Width();
    float h = 1.0f / tex->Height();
    inner.x += mBorder.x * w;
    inner.width -= (mBorder.x + mBorder.z) * w;
    inner.y += mBorder.y * h;
    inner.height -= (mBorder.y + mBorder.w) * h;
  }
  Fill(verts, uvs, cols, outer, inner);
}

void UITexture::ApplyShinyOnStart() {
  VTPralUtils::SetTextureShiny(Ref<UITexture>(this), true);
}

}  // namespace vt::ui
