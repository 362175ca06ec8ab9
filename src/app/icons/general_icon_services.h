#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/services/i_service.h"

namespace vt::engine {
class Component;
class SceneObject;
class Texture;
}  // namespace vt::engine

namespace vt::app {

// One asset of a loaded bundle; `texture` is null for assets of other kinds.
struct BundleAsset {
  std::string name;
  Ptr<engine::Texture> texture;
};

// A loaded asset bundle (the asset-bundle manager's task).
class IBundleTask {
 public:
  virtual ~IBundleTask() = default;
  // Keeps the bundle loaded while `user` lives.
  virtual void Retain(Trackable* user) = 0;
  virtual std::vector<BundleAsset> LoadAllAssets() = 0;
};

// The asset-bundle manager, as the portrait loader needs it.
class IAssetBundles : public core::IService {
 public:
  virtual std::string GetAssetName(std::string_view id) = 0;
  // Calls `onLoaded` once, with null when the bundle could not be loaded.
  virtual void Load(const std::string& bundleName, int priority,
                    Callback<void(Ptr<IBundleTask>)> onLoaded) = 0;
};

// The sprite atlases and widgets of the widget kit, as the portrait loader needs them.
class IIconWidgets : public core::IService {
 public:
  // The atlas component of `clone` (a template atlas), given a copy of its sprite material that
  // shows `texture`; null when the clone carries no atlas.
  virtual Ref<engine::Component> MakePortraitAtlas(engine::SceneObject& clone,
                                                   const Ptr<engine::Texture>& texture) = 0;
  // Gives `sprite` the atlas and its material and the sprite name, grey or not.
  virtual void SetSprite(const Ref<engine::Component>& sprite, const Ref<engine::Component>& atlas,
                         std::string_view spriteName, bool gray) = 0;
  virtual Ptr<engine::Texture> AtlasTexture(const Ref<engine::Component>& atlas) = 0;
  virtual void SetMainTexture(const Ref<engine::Component>& textureWidget,
                              const Ptr<engine::Texture>& texture) = 0;
};

}  // namespace vt::app
