#pragma once

#include <vector>

#include "base/ptr.h"
#include "core/singletons/i_singleton.h"
#include "core/singletons/vt_singleton_behaviour.h"

namespace vt::core {

// The registry that owns every plain singleton: it initialises each once when it is registered,
// calls the per-frame ones each frame (the last registered first), resets them all on a return
// to the login screen and releases them on a full restart. Lives on its own scene object, made
// on the first registration.
class VTSingletonHelper final : public VTSingletonBehaviour<VTSingletonHelper> {
 public:
  // The registered singletons, in registration order.
  static std::vector<Ptr<ISingleton>> List();
  static int Count() { return static_cast<int>(singletons_.size()); }
  static bool IsRegistered(const ISingleton* singleton);

  // Appends `singleton` and initialises it, unless it is there already.
  static void Register(const Ptr<ISingleton>& singleton);
  // Takes `singleton` out without calling any hook.
  static void Unregister(const ISingleton* singleton);
  // Resets every singleton, first registered first; they stay registered.
  static void SingletonReset();
  // Releases and disposes every singleton, first registered first, then removes the registry's
  // object.
  static void Release();
  // Releases and disposes one singleton.
  static void Release(const Ptr<ISingleton>& singleton);

 protected:
  void Update() override;
  void _OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  struct Entry {
    Ptr<ISingleton> singleton;
    Ptr<ISingletonUpdate> update;  // the same object when it runs per frame, else null
  };

  static bool CanRun();
  static int IndexOf(const ISingleton* singleton);
  static void ReleaseAll();
  static void RemoveAt(int index);

  static inline std::vector<Entry> singletons_;
  // Bumped by every change of the list, so that a reset notices a change made under it.
  static inline unsigned listVersion_ = 0;
};

}  // namespace vt::core
