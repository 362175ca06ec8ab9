#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "base/log.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "ui/toolkit/core/ui_sprite_data.h"

namespace vt::ui {

// What a sprite needs of an atlas: the material that draws it, its sprites by name and the
// atlas that holds a name of its link group. The atlas component and the stored atlas asset
// both offer it.
class IPralAtlas {
 public:
  virtual ~IPralAtlas() = default;

  virtual Ptr<engine::Material> spriteMaterial() const = 0;
  virtual void SetSpriteMaterial(Ptr<engine::Material> material) = 0;
  virtual std::vector<UISpriteData>& spriteList() = 0;
  // Null when the atlas has no sprite of that name.
  virtual const UISpriteData* GetSprite(const std::string& name) = 0;
  virtual Ptr<engine::Texture> texture() const = 0;
  virtual float pixelSize() const = 0;
  virtual bool premultipliedAlpha() = 0;
  // The atlas of this one's link group that holds `name`, or null.
  virtual Ref<IPralAtlas> GetLinkAtlas(const std::string& name) = 0;
  virtual bool hasLinks() const = 0;
  virtual std::vector<std::string> GetListOfSprites() = 0;
  // Tells the atlas its sprites changed, so that look-ups are rebuilt.
  virtual void MarkSpriteListAsChanged() = 0;
};

// The data and rules both atlas kinds share. `Base` is what the kind is (a component or a plain
// tracked object); `Link` is how the kind holds the atlases of its group.
template <class Base, class Link>
class PralAtlasBase : public Base, public IPralAtlas {
 public:
  Ptr<engine::Material> material;
  std::vector<UISpriteData> mSprites;
  float mPixelSize = 1;
  Link mReplacement;
  int mPMA = -1;
  // Atlases sharing a link group (`groupId` above 0): a sprite name found in another of them
  // moves the sprite there.
  int groupId = 0;
  std::vector<Link> links;

  IPralAtlas* replacement() const { return mReplacement ? &*mReplacement : nullptr; }

  Ptr<engine::Material> spriteMaterial() const override {
    if (IPralAtlas* r = replacement()) return r->spriteMaterial();
    return material;
  }
  // The material as stored, without following the replacement.
  void SetSimpleSpriteMaterial(Ptr<engine::Material> value) {
    material = std::move(value);
    mPMA = -1;
  }
  void SetSpriteMaterial(Ptr<engine::Material> value) override {
    if (IPralAtlas* r = replacement()) return r->SetSpriteMaterial(std::move(value));
    material = std::move(value);
    mPMA = -1;
  }
  std::vector<UISpriteData>& spriteList() override {
    if (IPralAtlas* r = replacement()) return r->spriteList();
    return mSprites;
  }
  const UISpriteData* GetSprite(const std::string& name) override {
    if (IPralAtlas* r = replacement()) return r->GetSprite(name);
    if (name.empty()) return nullptr;
    if (mIndexedCount != mSprites.size()) MarkSpriteListAsChanged();
    auto found = mSpriteIndices.find(name);
    if (found == mSpriteIndices.end()) return nullptr;
    if (found->second < 0 || found->second >= static_cast<int>(mSprites.size())) return nullptr;
    const UISpriteData& sprite = mSprites[static_cast<std::size_t>(found->second)];
    return sprite.name == name ? &sprite : nullptr;
  }
  Ptr<engine::Texture> texture() const override {
    if (IPralAtlas* r = replacement()) return r->texture();
    return material ? material->MainTexture() : nullptr;
  }
  float pixelSize() const override {
    if (IPralAtlas* r = replacement()) return r->pixelSize();
    return mPixelSize;
  }
  bool premultipliedAlpha() override {
    if (IPralAtlas* r = replacement()) return r->premultipliedAlpha();
    if (mPMA == -1) {
      bool pma = material && material->GetShader() &&
                 material->GetShader()->Name().find("Premultiplied") != std::string::npos;
      mPMA = pma ? 1 : 0;
    }
    return mPMA == 1;
  }
  bool hasLinks() const override { return !links.empty(); }
  std::vector<std::string> GetListOfSprites() override {
    std::vector<std::string> names;
    for (const UISpriteData& s : spriteList()) names.push_back(s.name);
    return names;
  }
  void MarkSpriteListAsChanged() override {
    mSpriteIndices.clear();
    mIndexedCount = mSprites.size();
    for (std::size_t i = 0; i < mSprites.size(); ++i) {
      // The packer refuses such content; a downloaded atlas may still hold one.
      if (!mSpriteIndices.emplace(mSprites[i].name, static_cast<int>(i)).second) {
        LogWarning("atlas: sprite '{}' appears more than once; the first is used",
                   mSprites[i].name);
      }
    }
  }
  Ref<IPralAtlas> GetLinkAtlas(const std::string& name) override {
    if (links.empty() || groupId < 1) return nullptr;
    auto& group = mLinkIndices[groupId];
    if (group.empty()) {
      // Built once by the first atlas of the group that is asked; names are unique across a
      // group, and a repeated one keeps the atlas that listed it first.
      for (const UISpriteData& s : spriteList()) group.emplace(s.name, Ref<IPralAtlas>(this));
      for (const Link& link : links) {
        if (!link) continue;
        IPralAtlas& other = *link;
        for (const UISpriteData& s : other.spriteList()) {
          group.emplace(s.name, Ref<IPralAtlas>(&other));
        }
      }
    }
    auto found = group.find(name);
    return found != group.end() ? found->second : nullptr;
  }
  // Forgets every group map of this atlas kind (a new run of content, a test).
  static void ResetLinkIndices() { mLinkIndices.clear(); }

 private:
  std::unordered_map<std::string, int> mSpriteIndices;
  // How many sprites the index was built from: a list with a repeated name indexes fewer names.
  std::size_t mIndexedCount = 0;
  static inline std::unordered_map<int, std::unordered_map<std::string, Ref<IPralAtlas>>>
      mLinkIndices;
};

}  // namespace vt::ui
