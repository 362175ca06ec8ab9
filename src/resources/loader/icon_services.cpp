/*
 * Lets the shared icon code work with bundles, atlases and sprites through abstract interfaces, so
 * that it needs no knowledge of the bundle manager or the widget classes. A load request goes to
 * the bundle manager, and the loaded bundle comes back wrapped in a small task object that hands
 * out decoded textures and records users. The widget side takes untyped component references and
 * casts them back to the concrete widget. `InstallIconServices` registers both adapters with the
 * service registry.
 */
#include "resources/loader/icon_services.h"

#include <string>
#include <vector>

#include "app/icons/general_icon_services.h"
#include "core/services/vt_services.h"
#include "engine/assets/asset.h"
#include "engine/assets/picture_cache.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "resources/loader/bundle_manager.h"
#include "resources/loader/loaded_bundle.h"
#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/core/vt_pral_utils.h"

namespace vt::resources {
namespace {

Ptr<engine::Texture> DecodeTexture(engine::Asset& asset) {
  if (asset.Type() != engine::AssetType::Texture) return nullptr;
  return engine::PictureCache::Shared().Get(asset);
}

// Shares ownership of the loaded record, so the record outlives the load callback for as long as
// the receiver keeps the task.
class BundleTask final : public app::IBundleTask {
 public:
  explicit BundleTask(Ptr<LoadedBundle> task) : task_(std::move(task)) {}

  void Retain(Trackable* user) override {
    // Wrapping the pointer in a `Ref` picks the overload that records an owner, not the plain
    // counter that dependent bundles use. The bundle then counts as used while this user lives.
    if (user != nullptr) task_->Retain(Ref<Trackable>(user));
  }

  std::vector<app::BundleAsset> LoadAllAssets() override {
    std::vector<app::BundleAsset> assets;
    for (const Ptr<engine::Asset>& asset : task_->LoadAllAssets()) {
      // An asset that is not a texture still gets an entry, with its name and a null texture, so
      // receivers must check the texture before using it.
      if (asset) assets.push_back({asset->Name(), DecodeTexture(*asset)});
    }
    return assets;
  }

 private:
  Ptr<LoadedBundle> task_;
};

class AssetBundles final : public app::IAssetBundles {
 public:
  std::string GetAssetName(std::string_view id) override {
    return BundleManager::GetAssetName(std::string(id));
  }

  void Load(const std::string& bundleName, int priority,
            Callback<void(Ptr<app::IBundleTask>)> onLoaded) override {
    BundleManager::Instance()->Load(
        bundleName, priority, [onLoaded](const Ptr<LoadedBundle>& task) {
          // A null bundle is passed on as a null task, so the caller is told of the failed load
          // too.
          onLoaded(task ? Ptr<app::IBundleTask>(MakePtr<BundleTask>(task)) : nullptr);
        });
  }
};

class IconWidgets final : public app::IIconWidgets {
 public:
  Ref<engine::Component> MakePortraitAtlas(engine::SceneObject& clone,
                                           const Ptr<engine::Texture>& texture) override {
    Ref<ui::UIAtlas> atlas = clone.GetComponent<ui::UIAtlas>();
    if (!atlas) return nullptr;
    if (Ptr<engine::Material> shared = atlas->spriteMaterial()) {
      // The texture goes into a copy because other atlases may share the material, and setting it
      // there would change their picture as well.
      Ptr<engine::Material> own = engine::Material::Copy(*shared);
      own->SetMainTexture(texture);
      atlas->SetSpriteMaterial(own);
    }
    return Ref<engine::Component>(atlas.Get());
  }

  void SetSprite(const Ref<engine::Component>& sprite, const Ref<engine::Component>& atlas,
                 std::string_view spriteName, bool gray) override {
    auto* target = dynamic_cast<ui::UISprite*>(sprite.Get());
    auto* source = dynamic_cast<ui::UIAtlas*>(atlas.Get());
    if (target == nullptr) return;
    // An atlas reference that is null or of another kind clears the sprite's atlas, while a target
    // that is no sprite leaves everything untouched.
    target->SetAtlas(Ref<ui::UIAtlas>(source));
    target->SetSpriteName(std::string(spriteName));
    // A face shows in its own colours: the tint of the blank ground it replaces (the HUD's and
    // the lord's hall's dark ground) would darken it into another face than the battles show.
    target->SetColorNoAlpha(1.0f, 1.0f, 1.0f);
    ui::VTPralUtils::SetSpriteGray(Ref<ui::UISprite>(target), gray, false);
  }

  Ptr<engine::Texture> AtlasTexture(const Ref<engine::Component>& atlas) override {
    auto* source = dynamic_cast<ui::UIAtlas*>(atlas.Get());
    return source != nullptr ? source->texture() : nullptr;
  }

  void SetMainTexture(const Ref<engine::Component>& textureWidget,
                      const Ptr<engine::Texture>& texture) override {
    if (auto* widget = dynamic_cast<ui::UITexture*>(textureWidget.Get())) {
      widget->SetMainTexture(texture);
    }
  }
};

}  // namespace

void InstallIconServices() {
  Ptr<core::VTServices> services = core::VTServices::Instance();
  services->Register<app::IAssetBundles>(MakePtr<AssetBundles>());
  services->Register<app::IIconWidgets>(MakePtr<IconWidgets>());
}

}  // namespace vt::resources
