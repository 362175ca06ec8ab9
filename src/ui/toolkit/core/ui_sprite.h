#pragma once

#include <string>

#include "base/ptr.h"
#include "base/ref.h"
#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/core/ui_basic_sprite.h"

namespace vt::ui {

// A widget that draws one named image of an atlas. Naming an image that lives in another atlas
// of the same link group moves the sprite to that atlas by itself.
class UISprite : public UIBasicSprite {
 public:
  bool autoMakePixelPerfect = false;

  // The atlas, whichever kind holds it; null without one.
  IPralAtlas* atlas() const;
  void SetAtlas(const Ref<UIAtlas>& value);
  void SetAtlas(const Ptr<PralAtlas>& value);
  void SetAtlas(IPralAtlas* value);

  const std::string& spriteName() const { return mSpriteName; }
  void SetSpriteName(const std::string& value);
  // The sprite record of the current name, or null.
  const UISpriteData* GetAtlasSprite();
  bool isValid() { return GetAtlasSprite() != nullptr; }

  Ptr<engine::Material> material() const override;
  bool premultipliedAlpha() const override;
  float pixelSize() const override;
  glm::vec4 border() const override;
  glm::vec4 drawingDimensions() const override;
  void MakePixelPerfect() override;
  void OnFill(std::vector<glm::vec3>& verts, std::vector<glm::vec2>& uvs,
              std::vector<glm::vec4>& cols) override;

 protected:
  void ApplyShinyOnStart() override;

  Ref<UIAtlas> mAtlasComponent;
  Ptr<PralAtlas> mAtlasAsset;
  std::string mSpriteName;
  bool mFixedAspect = false;
  UISpriteData mSprite;
  bool mSpriteSet = false;

 private:
  void SetAtlasInternal(Ref<UIAtlas> component, Ptr<PralAtlas> asset);
};

// A sprite that is always sliced.
class UISlicedSprite final : public UISprite {
 public:
  Type type() const override { return Type::Sliced; }
};

}  // namespace vt::ui
