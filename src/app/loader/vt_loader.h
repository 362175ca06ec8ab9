#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/paths/vt_l_const.h"
#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"

namespace vt::engine {
class Asset;
class SceneObject;
class Transform;
}  // namespace vt::engine

namespace vt::app {

// Resource ids: a resource type times 10^17 plus the id within the type.
struct VTLOp {
  static constexpr int64_t RID_BASE = 100000000000000000LL;
  static constexpr int64_t GetResId(int32_t id, VTLResType resType) {
    return static_cast<int64_t>(resType) * RID_BASE + id;
  }
  static constexpr VTLResType GetResType(int64_t rid) {
    return static_cast<VTLResType>(rid / RID_BASE);
  }
  static constexpr int32_t GetBaseId(int64_t rid) { return static_cast<int32_t>(rid % RID_BASE); }
};

// What a caller asks for: an instance of a template, or a plain asset (texture, audio clip).
enum class VTLAssetKind { SceneObject, Texture, AudioClip };

// A loaded asset: the instance for a scene object, else the bundle's asset.
struct VTLAsset {
  Ref<engine::SceneObject> object;
  Ptr<engine::Asset> asset;
  bool IsEmpty() const { return !object && !asset; }
};

// Called with the asset (empty when none fits) and the error flag. A load that fails calls
// nobody back.
using VTLLoaded = Callback<void(const VTLAsset&, bool)>;

// Where an instance goes and in whose name a plain asset keeps its bundle loaded.
struct VTLRequest {
  int32_t id = 0;
  VTLResType resType = VTLResType::None;
  VTLAssetKind kind = VTLAssetKind::SceneObject;
  glm::dvec3 position{0.0};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Ref<engine::Transform> parent;
  Ref<Trackable> user;
  int priority = 50;
  bool firstPool = true;
  bool isWorldSpace = false;
  // Told when the load can never answer: the bundle failed, or its main asset does not fit. The
  // callback itself is never called then.
  Callback<void()> onFailed;
};

// The loader behind the front: the asset-bundle loader in the client.
class IVTL {
 public:
  virtual ~IVTL() = default;
  virtual void Load(const VTLRequest& request, VTLLoaded onLoaded) = 0;
};

// The one way to get an asset: it only ever arrives through the callback.
class VTLoader {
 public:
  static constexpr int MinPriority = 0;
  static constexpr int DefaultPriority = 50;
  static constexpr int MaxPriority = 100;

  static const Ptr<IVTL>& Loader() { return loader_; }
  static void SetLoader(Ptr<IVTL> loader) { loader_ = std::move(loader); }

  // An instance of template (id, type) under `parent`.
  static void Load(int32_t id, VTLResType type, VTLLoaded onLoaded,
                   Ref<engine::Transform> parent = nullptr, int priority = DefaultPriority,
                   bool firstPool = true, bool isWorldSpace = false);
  // A plain asset kept loaded in the name of `user`.
  static void LoadAsset(int32_t id, VTLResType type, VTLAssetKind kind, VTLLoaded onLoaded,
                        Ref<Trackable> user = nullptr, int priority = DefaultPriority);
  static void Load(const VTLRequest& request, VTLLoaded onLoaded);

 private:
  static inline Ptr<IVTL> loader_;
};

}  // namespace vt::app
