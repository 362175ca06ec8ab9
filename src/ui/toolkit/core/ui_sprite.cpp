/*
 * Resolves a sprite name against an atlas and turns the record found into borders, drawing
 * dimensions and texture rectangles for the base class's Fill. The atlas sits in one of two
 * handles, a weak one for a component or an owning one for an asset, and setting either empties
 * the other. GetAtlasSprite copies the record into mSprite on first use; mSpriteSet says whether
 * that copy is current, and a change of atlas or name resets it.
 */
#include "ui/toolkit/core/ui_sprite.h"

#include <cmath>

#include "ui/toolkit/core/vt_pral_utils.h"

namespace vt::ui {

IPralAtlas* UISprite::atlas() const {
  if (UIAtlas* a = mAtlasComponent.Get()) return a;
  return mAtlasAsset.Get();
}

void UISprite::SetAtlas(const Ref<UIAtlas>& value) {
  SetAtlasInternal(value, nullptr);
}
void UISprite::SetAtlas(const Ptr<PralAtlas>& value) {
  SetAtlasInternal(nullptr, value);
}

void UISprite::SetAtlas(IPralAtlas* value) {
  if (value == nullptr) return SetAtlasInternal(nullptr, nullptr);
  // A stored atlas comes with the Ptr that keeps it alive (the other form); a component is
  // held weakly, as the scene owns it.
  if (auto* component = dynamic_cast<UIAtlas*>(value)) SetAtlas(Ref<UIAtlas>(component));
}

void UISprite::SetAtlasInternal(Ref<UIAtlas> component, Ptr<PralAtlas> asset) {
  IPralAtlas* before = atlas();
  IPralAtlas* now = component ? static_cast<IPralAtlas*>(component.Get()) : asset.Get();
  if (before == now) return;
  // Leaves the panel while atlas() still answers with the old atlas; the handles change only
  // afterwards.
  RemoveFromPanel();
  mAtlasComponent = std::move(component);
  mAtlasAsset = std::move(asset);
  mSpriteSet = false;
  mSprite = UISpriteData();
  if (now == nullptr) return;
  // A sprite without a name draws nothing: an unfilled slot stays empty rather than showing
  // whichever picture the atlas happens to hold first.
  if (!mSpriteName.empty()) {
    // The new atlas is searched for the name the sprite already has.
    std::string name = mSpriteName;
    // Cleared first because SetSpriteName returns at once for a name equal to the stored one,
    // which would skip the search through linked atlases.
    mSpriteName.clear();
    SetSpriteName(name);
  }
  MarkAsChanged();
}

void UISprite::SetSpriteName(const std::string& value) {
  // An empty name keeps the atlas but drops the record, so GetAtlasSprite returns null and OnFill
  // adds no vertices.
  if (value.empty()) {
    if (mSpriteName.empty()) return;
    mSpriteName.clear();
    mSprite = UISpriteData();
    mSpriteSet = false;
    mChanged = true;
    MarkAsChanged();
    return;
  }
  if (mSpriteName == value) return;
  IPralAtlas* current = atlas();
  if (current != nullptr && current->hasLinks()) {
    Ref<IPralAtlas> linked = current->GetLinkAtlas(value);
    if (IPralAtlas* other = linked.Get(); other != nullptr && other != current) {
      RemoveFromPanel();
      if (auto* component = dynamic_cast<UIAtlas*>(other)) {
        mAtlasComponent = Ref<UIAtlas>(component);
        mAtlasAsset = nullptr;
      } else if (mAtlasAsset) {
        // A stored atlas links to stored atlases that the first one holds.
        for (const Ptr<PralAtlas>& link : mAtlasAsset->links) {
          if (link.Get() == other) {
            mAtlasAsset = link;
            break;
          }
        }
      }
      // With no material of its own, the sprite falls back in material() to that of the atlas now
      // in use.
      mMat = nullptr;
    }
  }
  mSpriteName = value;
  mSprite = UISpriteData();
  mSpriteSet = false;
  mChanged = true;
  MarkAsChanged();
  // Comes after the cache reset, so the size is taken from the new name's record and not the
  // previous one's.
  if (autoMakePixelPerfect) MakePixelPerfect();
}

const UISpriteData* UISprite::GetAtlasSprite() {
  // Only a successful lookup is cached. A missing name is searched for again on each call, so it
  // is found once the atlas has it. The pointer returned is to this sprite's own copy, which the
  // next change of name or atlas overwrites.
  if (!mSpriteSet) {
    IPralAtlas* a = atlas();
    if (a == nullptr || mSpriteName.empty()) return nullptr;
    const UISpriteData* found = a->GetSprite(mSpriteName);
    if (found == nullptr) return nullptr;
    mSprite = *found;
    mSpriteSet = true;
  }
  return &mSprite;
}

Ptr<engine::Material> UISprite::material() const {
  if (mMat) return mMat;
  IPralAtlas* a = atlas();
  return a != nullptr ? a->spriteMaterial() : nullptr;
}

bool UISprite::premultipliedAlpha() const {
  IPralAtlas* a = atlas();
  return a != nullptr && a->premultipliedAlpha();
}

float UISprite::pixelSize() const {
  IPralAtlas* a = atlas();
  return a != nullptr ? a->pixelSize() : 1.0f;
}

glm::vec4 UISprite::border() const {
  // A const method can't fill the cache, so until GetAtlasSprite has run the borders are read
  // straight from the atlas. The order is left, bottom, right, top.
  if (!mSpriteSet) {
    IPralAtlas* a = atlas();
    const UISpriteData* s = a != nullptr ? a->GetSprite(mSpriteName) : nullptr;
    if (s == nullptr) return glm::vec4(0);
    return glm::vec4(s->borderLeft, s->borderBottom, s->borderRight, s->borderTop);
  }
  return glm::vec4(mSprite.borderLeft, mSprite.borderBottom, mSprite.borderRight,
                   mSprite.borderTop);
}

glm::vec4 UISprite::drawingDimensions() const {
  glm::vec2 offset = pivotOffset();
  float x0 = -offset.x * mWidth;
  float y0 = -offset.y * mHeight;
  float x1 = x0 + mWidth;
  float y1 = y0 + mHeight;
  // Padding is taken from the cached record alone; before the first lookup the full widget
  // rectangle is used. For example, a record 90 wide with 10 of left padding in a widget 200 wide
  // scales by 200 / 100 = 2, so the left edge moves in by 20.
  if (mSpriteSet && mSprite.hasPadding() && (type() == Type::Simple || type() == Type::Filled)) {
    // Trimmed transparent edges are given back in proportion to the widget's size.
    float w = static_cast<float>(mSprite.width + mSprite.paddingLeft + mSprite.paddingRight);
    float h = static_cast<float>(mSprite.height + mSprite.paddingBottom + mSprite.paddingTop);
    if (w > 0 && h > 0) {
      float sx = mWidth / w;
      float sy = mHeight / h;
      x0 += mSprite.paddingLeft * sx;
      x1 -= mSprite.paddingRight * sx;
      y0 += mSprite.paddingBottom * sy;
      y1 -= mSprite.paddingTop * sy;
    }
  }
  // A cut-down draw region may not squeeze the borders: with borders of 15 + 15 and a width of
  // 200, a right limit of 0.1 would give 20, so 30 is used instead.
  glm::vec4 b = border() * pixelSize();
  float fw = b.x + b.z;
  float fh = b.y + b.w;
  return {mDrawRegion.x == 0 ? x0 : x0 + (x1 - x0) * mDrawRegion.x,
          mDrawRegion.y == 0 ? y0 : y0 + (y1 - y0) * mDrawRegion.y,
          mDrawRegion.z == 1 ? x1 : x0 + std::max(fw, (x1 - x0) * mDrawRegion.z),
          mDrawRegion.w == 1 ? y1 : y0 + std::max(fh, (y1 - y0) * mDrawRegion.w)};
}

void UISprite::MakePixelPerfect() {
  // Besides testing the name, this fills mSprite, which the lines below read directly.
  if (!isValid()) return;
  UIWidget::MakePixelPerfect();
  Type t = type();
  // Bordered sprites of the other types keep the size the base call left, since they are meant to
  // stretch.
  if (t == Type::Simple || t == Type::Filled || !mSprite.hasBorder()) {
    Ptr<engine::Texture> tex = mainTexture();
    if (tex) {
      float px = pixelSize();
      int w = static_cast<int>(
          std::round(px * (mSprite.width + mSprite.paddingLeft + mSprite.paddingRight)));
      int h = static_cast<int>(
          std::round(px * (mSprite.height + mSprite.paddingTop + mSprite.paddingBottom)));
      // Odd sizes grow by one. At a pivot offset of 0.5, a width of 34 puts the edges at -17 and
      // 17, where 33 would put them on half units.
      if ((w & 1) == 1) ++w;
      if ((h & 1) == 1) ++h;
      SetDimensions(w, h);
    }
  }
}

void UISprite::OnFill(std::vector<glm::vec3>& verts, std::vector<glm::vec2>& uvs,
                      std::vector<glm::vec4>& cols) {
  Ptr<engine::Texture> tex = mainTexture();
  const UISpriteData* s = GetAtlasSprite();
  if (!tex || s == nullptr) return;
  UVRect outer = ConvertToTexCoords(static_cast<float>(s->x), static_cast<float>(s->y),
                                    static_cast<float>(s->width), static_cast<float>(s->height),
                                    tex->Width(), tex->Height());
  // The part inside the borders, with y counted from the top. A record at (10, 20) sized 64 x 32
  // with borders of 8 gives (18, 28) sized 48 x 16.
  UVRect inner = ConvertToTexCoords(
      static_cast<float>(s->x + s->borderLeft), static_cast<float>(s->y + s->borderTop),
      static_cast<float>(s->width - s->borderLeft - s->borderRight),
      static_cast<float>(s->height - s->borderBottom - s->borderTop), tex->Width(), tex->Height());
  Fill(verts, uvs, cols, outer, inner);
}

void UISprite::ApplyShinyOnStart() {
  VTPralUtils::SetSpriteShiny(Ref<UISprite>(this), true);
}

}  // namespace vt::ui
