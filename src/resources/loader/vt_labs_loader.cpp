/*
 * Serves load requests from a pool when the request allows it and one exists, otherwise from the
 * resource's bundle. Scene objects pass through Deliver, which lifts the instance above its
 * parent's widgets before the receiver sees it; textures and sounds go straight to the callback. A
 * flag shared by the callbacks of one Load tells Deliver whether the result came inside that call.
 */
#include "resources/loader/vt_labs_loader.h"

#include <memory>

#include "base/error.h"
#include "engine/assets/asset.h"
#include "engine/assets/scene_template.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "resources/loader/bundle_manager.h"
#include "resources/loader/loaded_bundle.h"
#include "resources/loader/unit_depth.h"
#include "resources/loader/vt_pool.h"

namespace vt::resources {
namespace {

// The type alone is not enough for a scene object: a template asset that carries no SceneTemplate
// is refused too.
bool Fits(const Ptr<engine::Asset>& asset, app::VTLAssetKind kind) {
  if (!asset) return false;
  switch (kind) {
    case app::VTLAssetKind::Texture: return asset->Type() == engine::AssetType::Texture;
    case app::VTLAssetKind::AudioClip: return asset->Type() == engine::AssetType::Sound;
    case app::VTLAssetKind::SceneObject:
      return asset->Type() == engine::AssetType::Template &&
             asset->Object<engine::SceneTemplate>() != nullptr;
  }
  return false;
}

// Hands a fresh instance over; when the receiver fails on a destroyed object the instance would
// be left behind, so it goes at once.
void Deliver(const app::VTLLoaded& onLoaded, const Ref<engine::SceneObject>& instance, bool error,
             bool inCall) {
  if (!onLoaded.IsAlive()) return;
  app::VTLAsset asset;
  // On an error the receiver is still called, with an empty asset beside the flag.
  if (!error) asset.object = instance;
  // Lifted before the callback runs, so the receiver already finds the final depths.
  if (!error && instance) LiftAboveParents(*instance, inCall);
  try {
    onLoaded(asset, error);
  } catch (const NullReferenceError&) {
    if (!error && instance) instance->Scene().DestroyImmediate(instance);
  }
}

}  // namespace

void VTLABSLoader::Load(const app::VTLRequest& request, app::VTLLoaded onLoaded) {
  // Whether an instance arrives inside this call (an idle pool unit, a template already loaded):
  // the screen that asked may then still be building itself.
  auto inCall = std::make_shared<bool>(true);
  // The flag is shared, not a local, because the callbacks can outlive this call. One that runs
  // inside Begin reads true, one that runs later reads false.
  Begin(request, std::move(onLoaded), inCall);
  *inCall = false;
}

void VTLABSLoader::Begin(const app::VTLRequest& request, app::VTLLoaded onLoaded,
                         const std::shared_ptr<bool>& inCall) {
  const int64_t resId = app::VTLOp::GetResId(request.id, request.resType);
  // A pool loading its own source sets firstPool to false. With true the request would come back
  // to the same pool, which has no source yet and would only queue behind the load it is waiting
  // for.
  if (request.firstPool) {
    if (Ptr<VTPool> pool = PoolMgr::GetPool(resId)) {
      const app::VTLAssetKind kind = request.kind;
      pool->Instantiate(PoolCloned::FromFunction(
                            {},
                            [onLoaded, kind, inCall](Ref<IPoolUnit> unit, bool error) {
                              Ref<engine::SceneObject> object = unit ? unit->PoolObj() : nullptr;
                              if (kind != app::VTLAssetKind::SceneObject) object = nullptr;
                              Deliver(onLoaded, object, error, *inCall);
                            }),
                        request.position, request.rotation, request.parent, request.isWorldSpace);
      return;
    }
  }
  ABSLoaded onBundle = [request, onLoaded, inCall](const Ptr<LoadedBundle>& abi) {
    if (!abi) return request.onFailed();
    if (request.kind == app::VTLAssetKind::SceneObject) {
      // Nobody would take the instance: none is made.
      if (!onLoaded.IsAlive()) return;
      // Checked before anything is made, so a main asset of another type ends in onFailed and not
      // in an instance.
      if (!Fits(abi->mainObject(), app::VTLAssetKind::SceneObject)) return request.onFailed();
      abi->Instantiate(
          request.position, request.rotation, request.parent.Get(),
          InstantiateDone::FromFunction(
              {}, [onLoaded, inCall](Ref<engine::SceneObject> instance,
                                     bool error) { Deliver(onLoaded, instance, error, *inCall); }),
          request.isWorldSpace);
      return;
    }
    app::VTLAsset asset;
    // A texture or sound of the wrong type does not go to onFailed: the callback gets an empty
    // asset and no error, so the receiver has to test the asset.
    if (Fits(abi->mainObject(), request.kind)) asset.asset = abi->Require(request.user);
    if (onLoaded) onLoaded(asset, false);
  };
  Ptr<BundleManager> mgr = BundleManager::Instance();
  // The callback goes to the cache or to a new load, not to both, so one request is not answered
  // twice.
  if (mgr->TryGetCache(resId, request.priority, onBundle)) return;
  mgr->Load(resId, request.priority, onBundle);
}

}  // namespace vt::resources
