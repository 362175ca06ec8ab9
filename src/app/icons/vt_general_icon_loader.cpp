/*
 * Prepares portrait atlases in advance so that showing one is a plain lookup. `Cache` goes through
 * `Init`, which loads the template atlases, and then requests the portrait bundle; `OnBundle`
 * clones a square and a circle template for each usable texture and files the results in `caches`.
 * `Load`, `LoadTexture` and `LoadIconTexture` read that cache and do not start a load themselves.
 * All state is static and lasts until `Release`.
 */
#include "app/icons/vt_general_icon_loader.h"

#include <charconv>

#include "app/config/vt_utils.h"
#include "app/paths/vt_l_const.h"
#include "app/services/app_services.h"
#include "core/components/neighbour_services.h"
#include "core/extensions/scene_extensions.h"
#include "core/logging/x_logger.h"
#include "core/singletons/engine_host.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::app {
namespace {

// The general id a portrait is named by, or nothing for another name.
std::optional<int32_t> GeneralIdOf(const std::string& name) {
  int32_t id = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
  // The whole name must be a number: "1024" is accepted, while "1024_b" stops early at the
  // underscore and is refused.
  if (error != std::errc() || end != name.data() + name.size() || name.empty()) return std::nullopt;
  return id;
}

// The loader's own callbacks outlive every screen; they hold no object of their own.
struct Owner : Trackable {};
Owner owner;

}  // namespace

// Creates the hidden parent of templates and clones on first use. Without a scene it returns null
// and stores nothing, so a later call tries again.
Ref<engine::SceneObject> VTGeneralIconLoader::Host() {
  if (_host) return _host;
  engine::Scene* scene = core::EngineHost::Scene();
  if (scene == nullptr) return nullptr;
  _host = scene->CreateObject(kHostName);
  core::SceneObjectExtension::Hide(*_host);
  // The cached atlases belong to clones under this object, so it has to survive a change of scene.
  scene->KeepAcrossLoads(_host);
  return _host;
}

void VTGeneralIconLoader::CallInited() {
  // A copy: a finish action may start another load.
  std::vector<Action> actions = onInited;
  // The actions stay in `onInited` until `Release`, so one may run again on a later `Init` and
  // must tolerate that.
  for (const Action& action : actions) action();
}

void VTGeneralIconLoader::Init(const Action& onFinish) {
  if (onFinish) onInited.push_back(onFinish);
  if (mInited) {
    CallInited();
    return;
  }
  mInited = true;
  // The full count is set before the first request; a loader that answers at once could otherwise
  // bring it to 0 while templates are still outstanding.
  initLoadCount = static_cast<int32_t>(AtlasIds.size());
  Ptr<core::IResourceLoader> loader = FindService<core::IResourceLoader>();
  if (!loader) return;
  for (int32_t atlasId : AtlasIds) {
    core::IResourceLoader::Request request;
    request.id = atlasId;
    request.resType = static_cast<int>(VTLResType::PrefabUIAtlas);
    request.priority = 0;
    request.firstPool = true;
    request.worldSpace = false;
    loader->Load(request, Bind(&owner, [atlasId](core::PoolUnitResult loaded) {
                   if (!loaded.error && loaded.object) {
                     OnTemplateLoaded(atlasId, loaded.object);
                     return;
                   }
                   // The finish actions wait; the next `Init` loads the templates again instead of
                   // finding the loader marked as started for good.
                   mInited = false;
                   initLoadCount = 0;
                 }));
  }
}

void VTGeneralIconLoader::OnTemplateLoaded(int32_t atlasId, Ref<engine::SceneObject> object) {
  Ref<engine::SceneObject> host = Host();
  core::TransformExtension::Default(object->GetTransform(), host ? &host->GetTransform() : nullptr,
                                    true);
  atlas[atlasId] = object;
  // After a failed request `mInited` is false, and the test then leaves the count untouched: a
  // template arriving late is stored but does not set off the finish actions.
  if (mInited && --initLoadCount == 0) CallInited();
}

// Requests the portrait bundle once the templates are there, because `MakeAtlas` clones them.
// `user` decides how long the bundle is retained; with null, `OnBundle` does not retain it.
void VTGeneralIconLoader::Cache(const Action& onFinish, Trackable* user) {
  Ref<Trackable> userRef(user);
  Init(Bind(&owner, [onFinish, userRef] {
    Ptr<IAssetBundles> bundles = FindService<IAssetBundles>();
    if (bundles) {
      try {
        bundles->Load(AssetBundleName(), kBundlePriority,
                      Bind(&owner, [userRef](Ptr<IBundleTask> bundle) {
                        if (bundle) OnBundle(bundle, userRef.Get());
                      }));
      } catch (const std::exception& error) {
        // An exception from the request ends here, so `onFinish` still runs.
        LogError("portrait bundle: {}", error.what());
      }
    }
    // This does not wait for the portraits to be built; `cacheCallback`, called from `MakeAtlas`,
    // belongs to that stage.
    if (onFinish) onFinish();
  }));
}

void VTGeneralIconLoader::OnBundle(const Ptr<IBundleTask>& bundle, Trackable* user) {
  if (user != nullptr) bundle->Retain(user);
  std::vector<BundleAsset> assets = bundle->LoadAllAssets();
  // Doubled because each portrait texture is made into two atlases, square and circle.
  allCacheSize = static_cast<int32_t>(assets.size()) * 2;
  for (const BundleAsset& asset : assets) {
    std::optional<int32_t> generalId = GeneralIdOf(asset.name);
    // Assets that are not textures, or whose name is not a general's number, get no atlas.
    if (!asset.texture || !generalId) continue;
    MakeAtlas(asset.texture, kSquareAtlas, *generalId);
    MakeAtlas(asset.texture, kCircleAtlas, *generalId);
  }
}

void VTGeneralIconLoader::MakeAtlas(const Ptr<engine::Texture>& texture, int32_t atlasId,
                                    int32_t generalId) {
  auto found = atlas.find(atlasId);
  Ptr<IIconWidgets> widgets = FindService<IIconWidgets>();
  Ref<engine::SceneObject> host = Host();
  if (found != atlas.end() && found->second && widgets && host) {
    // The template is cloned and not changed, since the next portrait starts from the same one.
    Ref<engine::SceneObject> clone = host->Scene().Clone(*found->second, &host->GetTransform());
    clone->GetTransform().SetLocalPosition({0, 0, 0});
    Ref<engine::Component> made = widgets->MakePortraitAtlas(*clone, texture);
    if (made) SaveUIAtlas(atlasId, generalId, made);
  }
  // The count drops even when no atlas could be made, for example because a template or the widget
  // service is missing.
  if (--allCacheSize == 0 && cacheCallback) cacheCallback();
}

void VTGeneralIconLoader::SaveUIAtlas(int32_t atlasId, int32_t iconId,
                                      const Ref<engine::Component>& made) {
  // The outer key is the general and the inner one the atlas shape, so both shapes of a portrait
  // sit side by side; the brackets add the general's entry on first use.
  auto& perGeneral = caches[iconId];
  // The first one stays.
  perGeneral.try_emplace(atlasId, made);
}

Ref<engine::Component> VTGeneralIconLoader::GetUIAtlas(int32_t atlasId, int32_t iconId) {
  // `find` is used because the bracket operator would add an empty entry for every unknown general
  // asked for.
  auto general = caches.find(iconId);
  if (general == caches.end()) return nullptr;
  auto found = general->second.find(atlasId);
  return found == general->second.end() ? nullptr : found->second;
}

void VTGeneralIconLoader::Load(const Ref<engine::Component>& sprite, int32_t iconId, bool isCircle,
                               bool isGray) {
  // An id of 0 is skipped silently, whereas a portrait missing from the cache is logged below.
  if (iconId == 0 || !sprite) return;
  Ref<engine::Component> found = GetUIAtlas(GetUIAtlasId(isCircle), iconId);
  if (!found) {
    core::XLogger::LogErrorFormat(kNotCached, {iconId});
    return;
  }
  Ptr<IIconWidgets> widgets = FindService<IIconWidgets>();
  if (!widgets) return;
  // The other name first, so that the real one always counts as a change.
  widgets->SetSprite(sprite, found, GENERAL_ICON_SPRITE_NAME_FAKE, isGray);
  widgets->SetSprite(sprite, found, GENERAL_ICON_SPRITE_NAME, isGray);
}

void VTGeneralIconLoader::LoadTexture(const Ref<engine::Component>& texture, int32_t iconId) {
  // Plain textures come from the square atlas; when it is not cached the widget keeps what it
  // shows.
  Ref<engine::Component> found = GetUIAtlas(kSquareAtlas, iconId);
  Ptr<IIconWidgets> widgets = FindService<IIconWidgets>();
  if (found && widgets) widgets->SetMainTexture(texture, widgets->AtlasTexture(found));
}

// Answers with a null texture and true for id 0, and with the cached texture and false for a known
// portrait. A portrait that is not cached gets no call at all, so callers must not wait for one.
void VTGeneralIconLoader::LoadIconTexture(
    int32_t iconId, const Callback<void(Ptr<engine::Texture>, bool)>& onLoaded) {
  if (iconId == 0) {
    VTUtils::DoCallback<Ptr<engine::Texture>, bool>(onLoaded, nullptr, true);
    return;
  }
  Ref<engine::Component> found = GetUIAtlas(kSquareAtlas, iconId);
  Ptr<IIconWidgets> widgets = FindService<IIconWidgets>();
  if (found && widgets) {
    VTUtils::DoCallback<Ptr<engine::Texture>, bool>(onLoaded, widgets->AtlasTexture(found), false);
  }
}

std::string VTGeneralIconLoader::AssetBundleName() {
  Ptr<IAssetBundles> bundles = FindService<IAssetBundles>();
  // Without the bundle service the name is put together from the id and the usual extension.
  return bundles ? bundles->GetAssetName(kBundleId)
                 : std::string(kBundleId) + VTLConst::ABS_Extension;
}

void VTGeneralIconLoader::Release() {
  if (_host) {
    // Destroying the host takes the clones under it along, so the maps that refer to them must be
    // emptied as well.
    _host->Scene().DestroyImmediate(_host);
    _host = nullptr;
  }
  onInited.clear();
  // Lets the next `Init` load the templates afresh. `cacheCallback` is dropped too and has to be
  // set again before the next `Cache`.
  mInited = false;
  cacheCallback = nullptr;
  atlas.clear();
  caches.clear();
}

}  // namespace vt::app
