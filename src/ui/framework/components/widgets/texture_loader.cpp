/*
 * Puts a picture into a texture widget, and ends effects on a timer. The loader takes the first
 * configured source, in the order resource id, address, address from the constants, and a callback
 * sets the picture when the load ends. The two effect components share no state with it or with
 * each other: each hands its work to the tick helper in _OnStart, one to destroy its object and
 * perhaps message another, the other to switch particle systems off.
 */
#include "ui/framework/components/widgets/texture_loader.h"

#include "app/loader/vt_loader.h"
#include "app/vt_url_encoder.h"
#include "core/timing/vt_tick_helper.h"
#include "core/web/vt_web_image.h"
#include "engine/assets/asset.h"
#include "engine/assets/picture_cache.h"
#include "engine/describe/component_registry.h"
#include "engine/render/image.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "ui/framework/components/component_text.h"
#include "ui/toolkit/core/ui_texture.h"

namespace vt::ui {
namespace {
constexpr int kLoadPriority = 50;
}  // namespace

void TextureLoader::_OnAwake() {
  VTMono::_OnAwake();
  LoadTexture();
}

void TextureLoader::LoadTexture() {
  if (!texture) return;
  // Both numbers are needed: an imageId of 12 with a resType of 0 falls through to the addresses.
  if (imageId != 0 && resType != 0) {
    // The callback holds the widget and not this component, and tests it again on arrival, since
    // it may be gone by then.
    Ref<UITexture> target = texture;
    app::VTLoader::LoadAsset(
        imageId, static_cast<app::VTLResType>(resType), app::VTLAssetKind::Texture,
        Unbound<void(const app::VTLAsset&, bool)>([target](const app::VTLAsset& asset, bool error) {
          if (error || !target || !asset.asset ||
              asset.asset->Type() != engine::AssetType::Texture) {
            return;  // a failed load keeps the template's picture
          }
          Ptr<engine::Texture> picture = engine::PictureCache::Shared().Get(*asset.asset);
          if (!picture) return;
          target->SetMainTexture(picture);
        }),
        Ref<Trackable>(texture.Get()), kLoadPriority);
    // Leaves without waiting for the result, so a resource that fails to load does not fall back
    // to the address.
    return;
  }
  if (!imageUrl.empty()) return LoadUrl(imageUrl);
  if (imageUrlConstId == 0) return;
  // The constants are read only when the template gives no address of its own.
  std::string url = components::Consts().Get(imageUrlConstId);
  if (!url.empty()) LoadUrl(url);
}

void TextureLoader::LoadUrl(const std::string& url) {
  // Emptied before the download, so the template's picture is not shown meanwhile. Unlike a failed
  // resource load, a failed download therefore leaves the widget empty.
  texture->SetMainTexture(nullptr);
  std::string address = imageUrlEnabledEncoder ? app::VTURLEncoder::ParseURL(url) : url;
  Ref<UITexture> target = texture;
  core::VTUtility::WebImage::LoadWebImage(
      address, Unbound<void(Ptr<core::WebTexture>)>([target](Ptr<core::WebTexture> picture) {
        // A downloaded picture is the platform's own texture; the widget shows one it can draw.
        if (!target || !picture) return;
        // A web texture need not be a UITextureSource; for one that is not, the cast gives null
        // and the widget stays empty.
        if (auto* drawable = dynamic_cast<UITextureSource*>(picture.Get())) {
          target->SetMainTexture(drawable->Texture());
        }
      }));
}

void TextureLoader::Describe(engine::ComponentRegistry& registry) {
  registry.Register<TextureLoader>([](engine::ComponentDescriber<TextureLoader>& d) {
    // These strings are the names the fields are known by outside the class, so renaming one
    // affects the data that uses it.
    d.Field("texture", &TextureLoader::texture)
        .Field("imageId", &TextureLoader::imageId)
        .Field("resType", &TextureLoader::resType)
        .Field("imageUrl", &TextureLoader::imageUrl)
        .Field("imageUrlConstId", &TextureLoader::imageUrlConstId)
        .Field("imageUrlEnabledEncoder", &TextureLoader::imageUrlEnabledEncoder);
  });
}

void SM_destroyThisTimedC::_OnStart() {
  VTMono::_OnStart();
  // The message needs both a receiver and an operation name. With the default times it is due
  // after 0 seconds and the destruction after 5, as two separate waits.
  if (eventReceiver && !callWhenFinish.empty()) {
    core::VTTickHelper::Waitfor(Bind(this, &SM_destroyThisTimedC::createOther), skill_wait_time,
                                this);
  }
  // The object may have been destroyed by something else during the wait, so the reference is
  // tested before use.
  Ref<engine::SceneObject> self(&Object());
  core::VTTickHelper::Waitfor(Bind(this,
                                   [self] {
                                     if (self) self->Scene().Destroy(self);
                                   }),
                              destroyTime, this);
}

// Runs after the wait, so the receiver is tested again here; lineIndex goes along as the message's
// only argument.
void SM_destroyThisTimedC::createOther() {
  // A receiver without such an operation is no error.
  if (eventReceiver) eventReceiver->SendMessage(callWhenFinish, engine::Value(lineIndex));
}

void SM_destroyThisTimedC::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SM_destroyThisTimedC>([](engine::ComponentDescriber<SM_destroyThisTimedC>& d) {
    d.Field("destroyTime", &SM_destroyThisTimedC::destroyTime)
        .Field("skillTime", &SM_destroyThisTimedC::skillTime)
        .Field("skill_wait_time", &SM_destroyThisTimedC::skill_wait_time)
        .Field("eventReceiver", &SM_destroyThisTimedC::eventReceiver)
        .Field("callWhenFinish", &SM_destroyThisTimedC::callWhenFinish)
        .Field("lineIndex", &SM_destroyThisTimedC::lineIndex);
  });
}

void SM_StopEffect::_OnStart() {
  VTMono::_OnStart();
  // Even the default time of 0 goes through the tick helper and not straight to Stop.
  core::VTTickHelper::Waitfor(Bind(this, &SM_StopEffect::Stop), time, this);
}

void SM_StopEffect::Stop() {
  // A paused system is no longer simulated, so its particles stay where they are, still drawn.
  for (const Ref<engine::ParticleSystem>& system :
       Object().GetComponentsInChildren<engine::ParticleSystem>(true)) {
    // Only the systems are switched off; the effect object itself remains until something destroys
    // it.
    if (system) system->SetEnabled(false);
  }
}

void SM_StopEffect::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SM_StopEffect>(
      [](engine::ComponentDescriber<SM_StopEffect>& d) { d.Field("time", &SM_StopEffect::time); });
}

}  // namespace vt::ui
