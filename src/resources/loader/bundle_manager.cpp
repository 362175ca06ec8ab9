/*
 * Keeps the table of loaded bundles and decides when files are read and records dropped. A request
 * passes through nonCompleteLoaderSet_, then currentLoadQueue_, and its loader enters
 * requestQueue_ once its dependencies are done; requestRemain_ counts the free read slots.
 * isCurrentLoading_ is set by Load and cleared by the LoadComplete that ends a batch, and no
 * record is unloaded as unused while it is set. Progress depends on OnSingletonUpdate being
 * called, as Load itself starts nothing.
 */
#include "resources/loader/bundle_manager.h"

#include <algorithm>
#include <typeinfo>

#include "app/paths/vt_l_const.h"
#include "base/format.h"
#include "core/logging/x_logger.h"
#include "core/singletons/engine_host.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/bundle.h"
#include "engine/assets/picture_cache.h"
#include "engine/platform/main_thread_post.h"
#include "engine/runtime/engine.h"
#include "resources/loader/loaded_bundle.h"

namespace vt::resources {
namespace {

constexpr const char* kHeader = "---------BundleManager---------";

std::string ToLower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

BundleManager::BundleManager() = default;
BundleManager::~BundleManager() = default;

engine::AssetSystem& BundleManager::Assets() {
  if (!assets_) {
    engine::Engine* engine = core::EngineHost::Get();
    if (engine == nullptr) throw InvalidOperationError("bundles need an attached engine");
    assets_ = std::make_unique<engine::AssetSystem>(engine::PostTo(engine->MainThread()));
  }
  return *assets_;
}

void BundleManager::Init(std::function<void()> callback) {
  std::string path = app::VTLConst::GetAssetBundleManifestPath();
  // One closure serves each way out, so the caller hears back even when there is no manifest path
  // or the open fails; an empty callback is allowed.
  auto finish = [callback = std::move(callback)]() {
    if (callback) callback();
  };
  if (path.empty()) return finish();
  Assets().OpenAsync(
      path, engine::BundleOpened::FromFunction(
                CallbackOwner::Of(this), [this, finish](const Ptr<engine::BundleOpening>& opening) {
                  // Reset first, so a failed open leaves no manifest from an earlier Init.
                  manifest_.reset();
                  if (const Ptr<engine::Bundle>& bundle = opening->Result()) {
                    manifest_ = engine::BundleManifest::FromBundle(*bundle);
                    bundle->Close(false);
                  }
                  finish();
                }));
}

Ptr<BundleLoader> BundleManager::Load(int64_t id, int priority, ABSLoaded handler) {
  return Load(GetAssetName(id), priority, std::move(handler));
}

// Only records the request: even a bundle already loaded reaches its handler on a later update,
// not inside this call. An empty handler is dropped and the bundle loads without telling anyone.
Ptr<BundleLoader> BundleManager::Load(const std::string& assetName, int priority,
                                      ABSLoaded handler) {
  Ptr<BundleLoader> loader = CreateLoader(assetName);
  if (priority != loader->Priority()) loader->SetPriority(priority);
  loader->AddHandler(std::move(handler));
  isCurrentLoading_ = true;
  if (!Contains(nonCompleteLoaderSet_, loader)) nonCompleteLoaderSet_.push_back(loader);
  if (!Contains(thisTimeLoaderSet_, loader)) thisTimeLoaderSet_.push_back(loader);
  return loader;
}

// For a caller that wants the answer now: false means there is no loaded record, and then the
// handler is not called and no load begins.
bool BundleManager::TryGetCache(int64_t id, int, const ABSLoaded& handler) {
  const Ptr<LoadedBundle>* found = loaded_.Find(GetAssetName(id));
  if (found == nullptr) return false;
  if (handler) handler(*found);
  return true;
}

std::string BundleManager::GetAssetName(int64_t id) {
  return GetAssetName(std::to_string(id));
}

std::string BundleManager::GetAssetName(const std::string& sid) {
  return Format(Template_AssetName, sid, std::string(app::VTLConst::ABS_Extension));
}

std::vector<std::string> BundleManager::GetDependencies(const std::string& assetName) const {
  if (!manifest_) return {};
  return manifest_->GetDirectDependencies(assetName);
}

bool BundleManager::IsLoadedTask(const std::string& assetName) const {
  return loadTaskList_.contains(assetName);
}

// A requested loader waiting for a slot is on two lists: one request without dependencies counts 1
// before the update, 2 while it waits in the queue, 1 while its file is read and 0 when done.
int BundleManager::TaskSize() const {
  return static_cast<int>(nonCompleteLoaderSet_.size() + requestQueue_.size() +
                          currentLoadQueue_.size());
}

// Registers the name even when the loader exists. The dependency list is taken just once, here, so
// a loader made before the manifest is read keeps an empty one until RemoveAll drops it from the
// cache.
Ptr<BundleLoader> BundleManager::CreateLoader(const std::string& assetName) {
  loadTaskList_.insert(assetName);
  if (const Ptr<BundleLoader>* found = loaderCache_.Find(assetName)) return *found;
  // Without a manifest no dependencies are known: the bundle loads alone.
  auto loader = MakePtr<BundleLoader>(*this, assetName, GetDependencies(assetName));
  loaderCache_.Set(assetName, loader);
  return loader;
}

void BundleManager::Enqueue(const Ptr<BundleLoader>& loader) {
  if (requestRemain_ < 0) requestRemain_ = 0;
  requestQueue_.push_back(loader);
}

void BundleManager::Enqueue(BundleLoader& loader) {
  Enqueue(Ptr<BundleLoader>(loader.shared_from_this()));
}

void BundleManager::LoadComplete(BundleLoader& loader) {
  ++requestRemain_;
  std::erase_if(currentLoadQueue_, [&](const Ptr<BundleLoader>& l) { return l.Get() == &loader; });
  requestRemain_ = std::min(requestRemain_, ABSSetting::MAX_REQUEST);
  // A requested loader stays on currentLoadQueue_ while its dependencies load, so a dependency
  // that finishes does not end the batch under it.
  if (currentLoadQueue_.empty() && nonCompleteLoaderSet_.empty()) {
    isCurrentLoading_ = false;
    for (const Ptr<BundleLoader>& done : thisTimeLoaderSet_) {
      // Failed loaders have no task and are passed over.
      if (done->Task() && done->Task()->IsReady()) done->Task()->ResetLifeTime();
    }
    thisTimeLoaderSet_.clear();
  }
}

Ptr<LoadedBundle> BundleManager::CreateBundleInfo(BundleLoader& loader,
                                                  Ptr<engine::Bundle> assetBundle) {
  auto abi = MakePtr<LoadedBundle>();
  abi->bundle = std::move(assetBundle);
  abi->AssetName = loader.AssetName();
  abi->Deps = loader.Deps();
  loaded_.Set(abi->AssetName, abi);
  return abi;
}

// Walks the table, comparing the lower-cased key with each stored name as it stands; null when
// none matches.
Ptr<LoadedBundle> BundleManager::GetBundleInfo(const std::string& key) const {
  const std::string lower = ToLower(key);
  for (const auto& [name, abi] : loaded_) {
    if (abi && abi->AssetName == lower) return abi;
  }
  return nullptr;
}

// The timers add up on every call, but the work runs only on frames whose number divides by
// periodFrameCount: with a period of 3 that would be frames 3, 6 and 9.
void BundleManager::OnSingletonUpdate(float deltaTime) {
  checkUnuseTime_ += deltaTime;
  unloadUnuseTime_ += deltaTime;
  engine::Engine* engine = core::EngineHost::Get();
  if (engine == nullptr || engine->GetTime().FrameCount() % ABSSetting::periodFrameCount != 0) {
    return;
  }
  // New loaders come first, so one with no dependencies to wait for can get a read slot in the
  // same update.
  CheckNewLoaders();
  CheckQueue();
  if (!isCurrentLoading_ && checkUnuseTime_ >= ABSSetting::periodUnloadTime) {
    checkUnuseTime_ = 0.0f;
    UnloadUnusedBundle(false);
  }
}

void BundleManager::CheckNewLoaders() {
  if (nonCompleteLoaderSet_.empty()) return;
  // Moved out before the starts, since a handler fired by Start may call Load and add to the
  // member list.
  std::vector<Ptr<BundleLoader>> copied = std::move(nonCompleteLoaderSet_);
  nonCompleteLoaderSet_.clear();
  for (const Ptr<BundleLoader>& loader : copied) {
    if (!Contains(currentLoadQueue_, loader)) currentLoadQueue_.push_back(loader);
  }
  for (const Ptr<BundleLoader>& loader : copied) loader->Start();
}

void BundleManager::CheckQueue() {
  if (requestRemain_ < 1 || requestQueue_.empty()) return;
  std::sort(requestQueue_.begin(), requestQueue_.end(),
            [](const Ptr<BundleLoader>& a, const Ptr<BundleLoader>& b) { return *a < *b; });
  while (requestRemain_ > 0 && !requestQueue_.empty()) {
    Ptr<BundleLoader> loader = requestQueue_.front();
    requestQueue_.erase(requestQueue_.begin());
    if (loader->IsComplete()) continue;
    loader->LoadBundle();
    --requestRemain_;
  }
}

void BundleManager::RemoveBundleInfo(const Ptr<LoadedBundle>& abi) {
  Ptr<LoadedBundle> kept = abi;
  kept->Dispose(false);
  loaded_.Remove(kept->AssetName);
}

void BundleManager::UnloadUnusedBundle(bool force) {
  // A forced call gets past this check but not past the loop conditions, so nothing is removed
  // during a batch either way.
  if (!force && isCurrentLoading_) return;
  std::vector<std::string> names = loaded_.Keys();
  int count = 0;
  bool removedAny = true;
  while (removedAny && count < ABSSetting::unloadMaxCount && !isCurrentLoading_ && !names.empty()) {
    removedAny = false;
    for (std::size_t i = 0;
         i < names.size() && count < ABSSetting::unloadMaxCount && !isCurrentLoading_;) {
      const Ptr<LoadedBundle>* abi = loaded_.Find(names[i]);
      bool qualifies = abi != nullptr && (force ? (*abi)->isUnusedForce() : (*abi)->isUnused());
      if (!qualifies) {
        ++i;
        continue;
      }
      RemoveBundleInfo(*abi);
      // The next name slides into place i, so i stays: after b goes from a, b, c, index 1 holds c.
      names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
      ++count;
      ++unloadUnuseCount_;
      removedAny = true;
    }
  }
  // A forced call sweeps when it removed something; otherwise the sweep waits until the period has
  // passed, and removals from earlier calls count too.
  if ((count > 0 && force) ||
      (unloadUnuseTime_ > ABSSetting::periodUnloadUnuseTime && unloadUnuseCount_ > 0)) {
    unloadUnuseTime_ = 0.0f;
    unloadUnuseCount_ = 0;
    if (assets_) assets_->UnloadUnusedAssets();
  }
}

void BundleManager::RemoveBundle(const std::string& assetName) {
  if (Ptr<LoadedBundle> abi = GetBundleInfo(assetName)) RemoveBundleInfo(abi);
}

// Starts again from nothing, loader cache included, so a later Load makes a new loader and a
// bundle that failed before gets a new try.
void BundleManager::RemoveAll() {
  currentLoadQueue_.clear();
  requestQueue_.clear();
  for (const Ptr<LoadedBundle>& abi : loaded_.Values()) {
    if (abi) abi->Dispose(true);
  }
  loaded_.Clear();
  loaderCache_.Clear();
  nonCompleteLoaderSet_.clear();
  thisTimeLoaderSet_.clear();
  loadTaskList_.clear();
  isCurrentLoading_ = false;
  requestRemain_ = ABSSetting::MAX_REQUEST;
}

void BundleManager::OnSingletonInit() {
  ui::VTSimpleSignals::Instance()->Add(*this, typeid(ui::VTGCMemLevel));
}

void BundleManager::OnSingletonRelease() {
  if (ui::VTSimpleSignals::HasInstance()) {
    ui::VTSimpleSignals::Instance()->Remove(*this, typeid(ui::VTGCMemLevel));
  }
  RemoveAll();
  assets_.reset();
}

// The pointer form of any_cast gives null for another type instead of throwing, so other signals
// are ignored. Only the shared picture cache is dropped here; loaded_ is left as it is.
void BundleManager::OnHandleSignal(const std::any& arg) {
  if (std::any_cast<ui::VTGCMemLevel>(&arg) != nullptr) engine::PictureCache::Shared().Drop();
}

std::string BundleManager::Debug() {
  const std::string nl = "\n";
  std::string text = std::string(kHeader) + nl;
  text += "_requestRemain=" + std::to_string(requestRemain_) + nl;
  for (const auto& loader : requestQueue_)
    text += Format("RequestQueue [{0}]", loader->ToString()) + nl;
  core::XLogger::LogError(text);
  text = std::string(kHeader) + nl;
  text += "_currentLoadQueue=" + std::to_string(currentLoadQueue_.size()) + nl;
  for (const auto& loader : currentLoadQueue_)
    text += Format("Loading [{0}]", loader->ToString()) + nl;
  core::XLogger::LogError(text);
  text = std::string(kHeader) + nl;
  text += "_nonCompleteLoaderSet=" + std::to_string(nonCompleteLoaderSet_.size()) + nl;
  for (const auto& loader : nonCompleteLoaderSet_) {
    text += Format("NoComplete [{0}]", loader->ToString()) + nl;
  }
  core::XLogger::LogError(text);
  text = std::string(kHeader) + nl;
  text += "_loadedAssetBundle =" + std::to_string(loaded_.Count()) + nl;
  for (const auto& [name, abi] : loaded_) text += Format("LoadedAssetBundle [{0}]", name) + nl;
  text += nl;
  // This count can be higher than the loaded one, as loaders stay cached after a failure or an
  // unload.
  text += "_loaderCache =" + std::to_string(loaderCache_.Count()) + nl;
  for (const auto& [name, loader] : loaderCache_) {
    text +=
        Format("LoadCache [{0}] [{1}]", name, std::string(BundleLoadStateName(loader->State()))) +
        nl;
  }
  core::XLogger::LogError(text);
  return text;
}

}  // namespace vt::resources
