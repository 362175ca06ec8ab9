#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "app/icons/general_icon_services.h"
#include "base/callback.h"

namespace vt::app {

// One small sprite atlas per general and shape (square 1001, circular 1011), made at preload time
// from two template atlases and the portraits of the portrait bundle; every such atlas holds a
// single sprite "1001". The atlases live under one hidden host object kept across scene loads,
// until `Release`. A template that fails to load leaves the finish actions waiting and lets the
// next `Init` start the loads again. Main thread only.
class VTGeneralIconLoader {
 public:
  using Action = Callback<void()>;

  static constexpr const char* GENERAL_ICON_SPRITE_NAME = "1001";
  static constexpr const char* GENERAL_ICON_SPRITE_NAME_FAKE = "010";
  static constexpr int32_t kSquareAtlas = 1001;
  static constexpr int32_t kCircleAtlas = 1011;
  static constexpr const char* kBundleId = "vtroleicons";
  static constexpr const char* kHostName = "VTGeneralIconLoader";
  static constexpr int kBundlePriority = 100;
  static constexpr const char* kNotCached = "Not found cache generalIcon [{0}]";
  static inline const std::vector<int32_t> AtlasIds = {kSquareAtlas, kCircleAtlas};

  static Ref<engine::SceneObject> Host();
  static void Init(const Action& onFinish);
  static void Cache(const Action& onFinish, Trackable* user);
  static void Load(const Ref<engine::Component>& sprite, int32_t iconId, bool isCircle,
                   bool isGray);
  static void LoadTexture(const Ref<engine::Component>& texture, int32_t iconId);
  static void LoadIconTexture(int32_t iconId,
                              const Callback<void(Ptr<engine::Texture>, bool)>& onLoaded);
  static Ref<engine::Component> GetUIAtlas(int32_t atlasId, int32_t iconId);
  static void SaveUIAtlas(int32_t atlasId, int32_t iconId, const Ref<engine::Component>& atlas);
  static int32_t GetUIAtlasId(bool isCircle) { return isCircle ? kCircleAtlas : kSquareAtlas; }
  static std::string AssetBundleName();
  static void Release();

  // Called when every portrait atlas of `Cache` is made; nothing in the client sets it.
  static inline std::function<void()> cacheCallback;

 private:
  static void OnTemplateLoaded(int32_t atlasId, Ref<engine::SceneObject> object);
  static void OnBundle(const Ptr<IBundleTask>& bundle, Trackable* user);
  static void MakeAtlas(const Ptr<engine::Texture>& texture, int32_t atlasId, int32_t generalId);
  static void CallInited();

  static inline std::map<int64_t, Ref<engine::SceneObject>> atlas;
  static inline std::map<int32_t, std::map<int32_t, Ref<engine::Component>>> caches;
  static inline Ref<engine::SceneObject> _host;
  static inline bool mInited = false;
  static inline std::vector<Action> onInited;
  static inline int32_t initLoadCount = 0;
  static inline int32_t allCacheSize = 0;
};

}  // namespace vt::app
