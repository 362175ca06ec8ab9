#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "ui/toolkit/core/ui_sprite_data.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::ui {

// The shared drawing of sprites and textures: a whole image stretched (simple), nine slices
// with borders kept (sliced), a repeated pattern (tiled), or cut by a fill amount along a line
// or around a centre (filled), flipped when asked, with an optional top-to-bottom gradient.
class UIBasicSprite : public UIWidget {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3, Advanced = 4 };
  enum class FillDirection {
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4
  };
  enum class AdvancedType { Invisible = 0, Sliced = 1, Tiled = 2 };
  enum class Flip { Nothing = 0, Horizontally = 1, Vertically = 2, Both = 3 };

  // The smallest tile drawn, so that a tiny tile cannot make millions of quads.
  static constexpr float kMinTileSize = 2;

  AdvancedType centerType = AdvancedType::Sliced;
  AdvancedType leftType = AdvancedType::Sliced;
  AdvancedType rightType = AdvancedType::Sliced;
  AdvancedType bottomType = AdvancedType::Sliced;
  AdvancedType topType = AdvancedType::Sliced;

  virtual Type type() const { return mType; }
  void SetType(Type value);
  FillDirection fillDirection() const { return mFillDirection; }
  void SetFillDirection(FillDirection value);
  float fillAmount() const { return mFillAmount; }
  void SetFillAmount(float value);
  bool invert() const { return mInvert; }
  void SetInvert(bool value);
  Flip flip() const { return mFlip; }
  void SetFlip(Flip value);
  bool fillCenter() const { return mFillCenter; }
  void SetFillCenter(bool value);

  bool applyGradient() const { return mApplyGradient; }
  void SetApplyGradient(bool value);
  const glm::vec4& gradientTop() const { return mGradientTop; }
  void SetGradientTop(const glm::vec4& value);
  const glm::vec4& gradientBottom() const { return mGradientBottom; }
  void SetGradientBottom(const glm::vec4& value);
  bool shinyOnStart() const { return mShinyOnStart; }
  void SetShinyOnStart(bool value) { mShinyOnStart = value; }

  int minWidth() const override;
  int minHeight() const override;
  // Whether the sprite's colours are premultiplied by alpha.
  virtual bool premultipliedAlpha() const { return false; }
  virtual float pixelSize() const { return 1; }

 protected:
  // Fills the kind's quads for the drawing rectangle, with `outer` the image's texture rectangle
  // and `inner` the part inside its borders.
  void Fill(std::vector<glm::vec3>& verts, std::vector<glm::vec2>& uvs,
            std::vector<glm::vec4>& cols, const UVRect& outer, const UVRect& inner);
  glm::vec4 drawingColor() const;
  // Called once on the first update, for the shine-on-start switch.
  virtual void ApplyShinyOnStart() {}
  void OnUpdate() override;

  Type mType = Type::Simple;
  FillDirection mFillDirection = FillDirection::Radial360;
  float mFillAmount = 1;
  bool mInvert = false;
  Flip mFlip = Flip::Nothing;
  bool mFillCenter = true;
  bool mApplyGradient = false;
  glm::vec4 mGradientTop{1, 1, 1, 1};
  glm::vec4 mGradientBottom{0.7f, 0.7f, 0.7f, 1};
  bool mShinyOnStart = false;
  bool mShinyApplied = false;
  UVRect mInnerUV;
  UVRect mOuterUV;

 private:
  struct Corner {
    glm::vec2 pos;
    glm::vec2 uv;
  };
  void AddQuad(const Corner& a, const Corner& b, const Corner& c, const Corner& d,
               std::vector<glm::vec3>& verts, std::vector<glm::vec2>& uvs,
               std::vector<glm::vec4>& cols, const glm::vec4& dims) const;
  void SimpleFill(std::vector<glm::vec3>& v, std::vector<glm::vec2>& u, std::vector<glm::vec4>& c);
  void SlicedFill(std::vector<glm::vec3>& v, std::vector<glm::vec2>& u, std::vector<glm::vec4>& c);
  void TiledFill(std::vector<glm::vec3>& v, std::vector<glm::vec2>& u, std::vector<glm::vec4>& c);
  void FilledFill(std::vector<glm::vec3>& v, std::vector<glm::vec2>& u, std::vector<glm::vec4>& c);
  UVRect FlippedUV(const UVRect& r) const;
  glm::vec4 mFillColor{1};
};

}  // namespace vt::ui
