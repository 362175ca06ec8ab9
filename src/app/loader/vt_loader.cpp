/*
 * Both convenience overloads pack their arguments into a `VTLRequest` and end in the request
 * overload, which passes it to the installed loader.
 */
#include "app/loader/vt_loader.h"

namespace vt::app {

void VTLoader::Load(int32_t id, VTLResType type, VTLLoaded onLoaded, Ref<engine::Transform> parent,
                    int priority, bool firstPool, bool isWorldSpace) {
  // `kind` keeps its default `SceneObject`, so this overload asks for an instance.
  VTLRequest request;
  request.id = id;
  request.resType = type;
  request.parent = std::move(parent);
  request.priority = priority;
  request.firstPool = firstPool;
  request.isWorldSpace = isWorldSpace;
  Load(request, std::move(onLoaded));
}

void VTLoader::LoadAsset(int32_t id, VTLResType type, VTLAssetKind kind, VTLLoaded onLoaded,
                         Ref<Trackable> user, int priority) {
  VTLRequest request;
  request.id = id;
  request.resType = type;
  request.kind = kind;
  request.user = std::move(user);
  request.priority = priority;
  Load(request, std::move(onLoaded));
}

void VTLoader::Load(const VTLRequest& request, VTLLoaded onLoaded) {
  // Without a loader the request is dropped, and neither `onLoaded` nor `onFailed` is called.
  if (loader_) loader_->Load(request, std::move(onLoaded));
}

}  // namespace vt::app
