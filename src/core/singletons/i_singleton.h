#pragma once

#include "base/ref.h"

namespace vt::engine {
class SceneObject;
}

namespace vt::core {

// A process-wide instance that the singleton registry initialises once, resets on a return to
// the login screen and releases on a full restart.
class ISingleton {
 public:
  virtual ~ISingleton() = default;
  virtual void OnSingletonInit() = 0;
  virtual void OnSingletonReset() = 0;
  virtual void OnSingletonRelease() = 0;
  virtual void OnSingletonDispose() = 0;
};

// A singleton that the registry also calls once per frame, with the scaled frame time.
class ISingletonUpdate {
 public:
  virtual ~ISingletonUpdate() = default;
  virtual void OnSingletonUpdate(float deltaTime) = 0;
  // The registry's scene object, handed over at registration.
  virtual Ref<engine::SceneObject> sceneObject() const = 0;
  virtual void SetSceneObject(Ref<engine::SceneObject> object) = 0;
};

}  // namespace vt::core
