/*
 * Keeps one static list of plain singletons and drives their life through it. Registering appends
 * an entry, hands a per-frame singleton the registry's scene object and then initialises it; the
 * component's `Update` calls it each frame while it stays listed. Releasing runs the release hook,
 * takes the entry out and then disposes, in that order. Hooks may call back into the registry, so
 * release, reset and update check the list again around them.
 */
#include "core/singletons/vt_singleton_helper.h"
#include "core/logging/x_logger.h"

#include <fmt/format.h>

#include "base/error.h"
#include "base/log.h"
#include "engine/time/clock.h"

namespace vt::core {

std::vector<Ptr<ISingleton>> VTSingletonHelper::List() {
  std::vector<Ptr<ISingleton>> list;
  list.reserve(singletons_.size());
  for (const Entry& entry : singletons_) list.push_back(entry.singleton);
  return list;
}

bool VTSingletonHelper::IsRegistered(const ISingleton* singleton) {
  return IndexOf(singleton) >= 0;
}

int VTSingletonHelper::IndexOf(const ISingleton* singleton) {
  for (std::size_t i = 0; i < singletons_.size(); ++i) {
    if (singletons_[i].singleton.Get() == singleton) return static_cast<int>(i);
  }
  return -1;
}

bool VTSingletonHelper::CanRun() {
  return !IsQuit() && static_cast<bool>(StoredInstance());
}

void VTSingletonHelper::Register(const Ptr<ISingleton>& singleton) {
  if (IsQuit() || !singleton) return;
  // Makes the registry object on first use; without an engine it is null, and the singleton is
  // neither listed nor initialised.
  Ref<VTSingletonHelper> registry = Instance();
  if (!registry) return;
  if (IsRegistered(singleton.Get())) return;
  Entry entry{singleton, PtrCast<ISingletonUpdate>(singleton)};
  singletons_.push_back(entry);
  ++listVersion_;
  if (entry.update) entry.update->SetSceneObject(Ref<engine::SceneObject>(&registry->Object()));
  // Initialised only once it is in the list, so that what it touches there can find it.
  singleton->OnSingletonInit();
}

void VTSingletonHelper::Unregister(const ISingleton* singleton) {
  if (IsQuit() || !Instance()) return;
  int index = IndexOf(singleton);
  if (index >= 0) RemoveAt(index);
}

void VTSingletonHelper::RemoveAt(int index) {
  singletons_.erase(singletons_.begin() + index);
  ++listVersion_;
}

void VTSingletonHelper::SingletonReset() {
  if (!CanRun()) return;
  unsigned version = listVersion_;
  for (std::size_t i = 0; i < singletons_.size(); ++i) {
    Ptr<ISingleton> singleton = singletons_[i].singleton;
    singleton->OnSingletonReset();
    // If the first of three hooks registers a singleton, version 3 becomes 4 and the walk stops
    // before the second is reset.
    if (listVersion_ != version) {
      throw InvalidOperationError("the singleton list changed while it was being reset");
    }
  }
}

void VTSingletonHelper::ReleaseAll() {
  // One first touched by a release hook is appended and released in its turn.
  while (!singletons_.empty()) {
    // Held here because removal and disposal can drop the other handles while its hooks are still
    // running.
    Ptr<ISingleton> first = singletons_.front().singleton;
    first->OnSingletonRelease();
    // Looked up after the hook, which may have taken it out already.
    int index = IndexOf(first.Get());
    if (index >= 0) RemoveAt(index);
    first->OnSingletonDispose();
  }
}

void VTSingletonHelper::Release() {
  if (!CanRun()) return;
  ReleaseAll();
  Ref<VTSingletonHelper> registry = StoredInstance();
  if (registry) {
    // At once, so that a registration right after this builds a new registry object.
    registry->Scene().DestroyImmediate(Ref<engine::SceneObject>(&registry->Object()));
  }
}

void VTSingletonHelper::Release(const Ptr<ISingleton>& singleton) {
  if (IsQuit() || !singleton) return;
  singleton->OnSingletonRelease();
  // A singleton that is not listed still gets both hooks; only the removal is skipped.
  int index = IndexOf(singleton.Get());
  if (index >= 0) RemoveAt(index);
  singleton->OnSingletonDispose();
}

void VTSingletonHelper::Update() {
  if (singletons_.empty()) return;
  auto deltaTime = static_cast<float>(Scene().GetTime().DeltaTime());
  int count = static_cast<int>(singletons_.size());
  for (int i = count - 1; i >= 0; --i) {
    // A callback that released several singletons leaves indices past the end; they are skipped.
    if (i >= static_cast<int>(singletons_.size())) continue;
    ISingletonUpdate* update = singletons_[static_cast<std::size_t>(i)].update.Get();
    if (update == nullptr) continue;
    // Keeps the object alive if its own callback releases it.
    Ptr<ISingletonUpdate> held = singletons_[static_cast<std::size_t>(i)].update;
    try {
      held->OnSingletonUpdate(deltaTime);
    } catch (...) {
      // One failing callback is logged and the rest still run this frame.
      XLogger::LogException(std::current_exception());
    }
  }
}

void VTSingletonHelper::_OnDestroy() {
  ReleaseAll();
  // Last, so that release hooks still find this registry through `Instance()` instead of making
  // another.
  VTSingletonBehaviour<VTSingletonHelper>::_OnDestroy();
}

void VTSingletonHelper::OnApplicationQuit() {
  LogInfo("Application quit requested [VTSingletonHelper]");
  if (!VTConfigure::IsCanQuit()) return;
  // Emptied first, so the release run by the object's destruction finds nothing left to do.
  ReleaseAll();
  if (Ref<VTSingletonHelper> registry = StoredInstance()) {
    registry->Scene().DestroyImmediate(Ref<engine::SceneObject>(&registry->Object()));
  }
}

}  // namespace vt::core
