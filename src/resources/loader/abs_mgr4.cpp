/*
 * Loads bundles by name in batches and drops them when unused. Load only notes a loader and its
 * handler; OnSingletonUpdate, on the frames it picks, starts the noted loaders, gives queued ones
 * read slots and, when no batch is running, unloads unused records. Loaders come back through
 * Enqueue when their dependencies are done and through LoadComplete when they finish. loaderCache_
 * keeps one loader for each name, while loaded_ holds the records of loaded bundles. Init should
 * finish before the first Load, because a loader takes its dependency list from the manifest when
 * it is made.
 */
#include "resources/loader/abs_mgr4.h"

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
#include "resources/loader/abs_task_item4.h"

namespace vt::resources {
namespace {

constexpr const char* kHeader = "---------ABSMgr4---------";

// The unsigned char parameter matters: std::tolower is undefined for most negative values, which a
// plain char can hold.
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

ABSMgr4::ABSMgr4() = default;
ABSMgr4::~ABSMgr4() = default;

// Made on first use, since it needs the main thread of an attached engine; without one it throws.
engine::AssetSystem& ABSMgr4::Assets() {
  if (!assets_) {
    engine::Engine* engine = core::EngineHost::Get();
    if (engine == nullptr) throw InvalidOperationError("bundles need an attached engine");
    assets_ = std::make_unique<engine::AssetSystem>(engine::PostTo(engine->MainThread()));
  }
  return *assets_;
}

// The callback runs without a success flag on each path: no manifest path, a failed open or a
// manifest read. After a failed open manifest_ is empty and GetDependencies gives empty lists.
void ABSMgr4::Init(std::function<void()> callback) {
  std::string path = app::VTLConst::GetAssetBundleManifestPath();
  auto finish = [callback = std::move(callback)]() {
    if (callback) callback();
  };
  if (path.empty()) return finish();
  Assets().OpenAsync(
      path, engine::BundleOpened::FromFunction(
                CallbackOwner::Of(this), [this, finish](const Ptr<engine::BundleOpening>& opening) {
                  manifest_.reset();
                  if (const Ptr<engine::Bundle>& bundle = opening->Result()) {
                    manifest_ = engine::BundleManifest::FromBundle(*bundle);
                    bundle->Close(false);
                  }
                  finish();
                }));
}

Ptr<ABSLoader4> ABSMgr4::Load(int64_t id, int prority, ABSLoaded handler) {
  return Load(GetAssetName(id), prority, std::move(handler));
}

Ptr<ABSLoader4> ABSMgr4::Load(const std::string& assetName, int prority, ABSLoaded handler) {
  Ptr<ABSLoader4> loader = CreateLoader(assetName);
  if (prority != loader->Prority()) loader->SetPrority(prority);
  loader->AddHandler(std::move(handler));
  isCurrentLoading_ = true;
  // These lists are used as sets: two loads of one name before the next update give one entry and
  // two handlers on the same loader.
  if (!Contains(nonCompleteLoaderSet_, loader)) nonCompleteLoaderSet_.push_back(loader);
  if (!Contains(thisTimeLoaderSet_, loader)) thisTimeLoaderSet_.push_back(loader);
  return loader;
}

// Answers only from loaded_ and calls the handler before returning; unlike Load it makes no loader
// and joins no batch.
bool ABSMgr4::TryGetCache(int64_t id, int, const ABSLoaded& handler) {
  const Ptr<ABSTaskItem4>* found = loaded_.Find(GetAssetName(id));
  if (found == nullptr) return false;
  if (handler) handler(*found);
  return true;
}

std::string ABSMgr4::GetAssetName(int64_t id) {
  return GetAssetName(std::to_string(id));
}

std::string ABSMgr4::GetAssetName(const std::string& sid) {
  return Format(Templete_AssetName, sid, std::string(app::VTLConst::ABS_Extension));
}

std::vector<std::string> ABSMgr4::GetDependencies(const std::string& assetName) const {
  if (!manifest_) return {};
  return manifest_->GetDirectDependencies(assetName);
}

// True from the moment a loader is asked for, as a dependency too, and it stays true after a
// failure or an unload until RemoveAll.
bool ABSMgr4::IsLoadedTask(const std::string& assetName) const {
  return loadTaskList_.contains(assetName);
}

int ABSMgr4::TaskSize() const {
  return static_cast<int>(nonCompleteLoaderSet_.size() + requestQueue_.size() +
                          currentLoadQueue_.size());
}

Ptr<ABSLoader4> ABSMgr4::CreateLoader(const std::string& assetName) {
  loadTaskList_.insert(assetName);
  if (const Ptr<ABSLoader4>* found = loaderCache_.Find(assetName)) return *found;
  // Without a manifest no dependencies are known: the bundle loads alone.
  auto loader = MakePtr<ABSLoader4>(*this, assetName, GetDependencies(assetName));
  loaderCache_.Set(assetName, loader);
  return loader;
}

void ABSMgr4::Enqueue(const Ptr<ABSLoader4>& loader) {
  if (requestRemain_ < 0) requestRemain_ = 0;
  requestQueue_.push_back(loader);
}

void ABSMgr4::Enqueue(ABSLoader4& loader) {
  Enqueue(Ptr<ABSLoader4>(loader.shared_from_this()));
}

// Gives back a read slot and takes the loader off the running list. The batch ends when nothing
// runs or waits to start, and only then do the ready tasks of the loaders requested in it get
// their life time reset.
void ABSMgr4::LoadComplete(ABSLoader4& loader) {
  ++requestRemain_;
  std::erase_if(currentLoadQueue_, [&](const Ptr<ABSLoader4>& l) { return l.Get() == &loader; });
  // A loader that was already loaded reports here without having taken a slot, so the count is
  // capped.
  requestRemain_ = std::min(requestRemain_, ABSSetting::MAX_REQUEST);
  if (currentLoadQueue_.empty() && nonCompleteLoaderSet_.empty()) {
    isCurrentLoading_ = false;
    for (const Ptr<ABSLoader4>& done : thisTimeLoaderSet_) {
      if (done->Task() && done->Task()->IsReady()) done->Task()->ResetLifeTime();
    }
    thisTimeLoaderSet_.clear();
  }
}

Ptr<ABSTaskItem4> ABSMgr4::CreateBundleInfo(ABSLoader4& loader, Ptr<engine::Bundle> assetBundle) {
  auto abi = MakePtr<ABSTaskItem4>();
  abi->bundle = std::move(assetBundle);
  abi->AssetName = loader.AssetName();
  abi->Deps = loader.Deps();
  loaded_.Set(abi->AssetName, abi);
  return abi;
}

// Lower-cases the key but not the stored name: the key AB1 finds a record named ab1.
Ptr<ABSTaskItem4> ABSMgr4::GetBundleInfo(const std::string& key) const {
  const std::string lower = ToLower(key);
  for (const auto& [name, abi] : loaded_) {
    if (abi && abi->AssetName == lower) return abi;
  }
  return nullptr;
}

void ABSMgr4::OnSingletonUpdate(float deltaTime) {
  checkUnuseTime_ += deltaTime;
  unloadUnuseTime_ += deltaTime;
  engine::Engine* engine = core::EngineHost::Get();
  if (engine == nullptr || engine->GetTime().FrameCount() % ABSSetting::peroidFrameCount != 0) {
    return;
  }
  CheckNewLoaders();
  CheckQueue();
  if (!isCurrentLoading_ && checkUnuseTime_ >= ABSSetting::peroidUnloadTime) {
    checkUnuseTime_ = 0.0f;
    UnloadUnusedBundle(false);
  }
}

void ABSMgr4::CheckNewLoaders() {
  if (nonCompleteLoaderSet_.empty()) return;
  std::vector<Ptr<ABSLoader4>> copied = std::move(nonCompleteLoaderSet_);
  nonCompleteLoaderSet_.clear();
  // All are listed before any is started, because a loader that is already complete finishes
  // inside Start, and LoadComplete would end the batch early on an empty list.
  for (const Ptr<ABSLoader4>& loader : copied) {
    if (!Contains(currentLoadQueue_, loader)) currentLoadQueue_.push_back(loader);
  }
  for (const Ptr<ABSLoader4>& loader : copied) loader->Start();
}

void ABSMgr4::CheckQueue() {
  if (requestRemain_ < 1 || requestQueue_.empty()) return;
  // Sorted here rather than on entry, so a priority raised while a loader waits still counts.
  std::sort(requestQueue_.begin(), requestQueue_.end(),
            [](const Ptr<ABSLoader4>& a, const Ptr<ABSLoader4>& b) { return *a < *b; });
  while (requestRemain_ > 0 && !requestQueue_.empty()) {
    Ptr<ABSLoader4> loader = requestQueue_.front();
    requestQueue_.erase(requestQueue_.begin());
    if (loader->IsComplete()) continue;
    loader->LoadBundle();
    --requestRemain_;
  }
}

void ABSMgr4::RemoveBundleInfo(const Ptr<ABSTaskItem4>& abi) {
  // abi may refer to the very pointer stored in loaded_, which Remove destroys, so a copy keeps
  // the record and its name alive.
  Ptr<ABSTaskItem4> kept = abi;
  kept->Dispose(false);
  loaded_.Remove(kept->AssetName);
}

// Repeats its passes because one removal can make another record unused: with A using B and B
// listed first, the first pass drops A and the second can drop B. It stops at a pass without
// removals, at unloadMaxCount or when a batch starts.
void ABSMgr4::UnloadUnusedBundle(bool force) {
  if (!force && isCurrentLoading_) return;
  std::vector<std::string> names = loaded_.Keys();
  int count = 0;
  bool removedAny = true;
  while (removedAny && count < ABSSetting::unloadMaxCount && !isCurrentLoading_ && !names.empty()) {
    removedAny = false;
    for (std::size_t i = 0;
         i < names.size() && count < ABSSetting::unloadMaxCount && !isCurrentLoading_;) {
      const Ptr<ABSTaskItem4>* abi = loaded_.Find(names[i]);
      bool qualifies = abi != nullptr && (force ? (*abi)->isUnusedForce() : (*abi)->isUnused());
      if (!qualifies) {
        ++i;
        continue;
      }
      RemoveBundleInfo(*abi);
      names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
      ++count;
      ++unloadUnuseCount_;
      removedAny = true;
    }
  }
  // unloadUnuseCount_ adds up over calls, so the removals of several periodic calls share one
  // asset sweep, while a forced call that removed something sweeps at once.
  if ((count > 0 && force) ||
      (unloadUnuseTime_ > ABSSetting::peroidUnloadUnuseTime && unloadUnuseCount_ > 0)) {
    unloadUnuseTime_ = 0.0f;
    unloadUnuseCount_ = 0;
    if (assets_) assets_->UnloadUnusedAssets();
  }
}

void ABSMgr4::RemoveBundle(const std::string& assetName) {
  if (Ptr<ABSTaskItem4> abi = GetBundleInfo(assetName)) RemoveBundleInfo(abi);
}

void ABSMgr4::RemoveAll() {
  currentLoadQueue_.clear();
  requestQueue_.clear();
  for (const Ptr<ABSTaskItem4>& abi : loaded_.Values()) {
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

void ABSMgr4::OnSingletonInit() {
  ui::VTSimpleSignals::Instance()->Add(*this, typeid(ui::VTGCMemLevel));
}

void ABSMgr4::OnSingletonRelease() {
  if (ui::VTSimpleSignals::HasInstance()) {
    ui::VTSimpleSignals::Instance()->Remove(*this, typeid(ui::VTGCMemLevel));
  }
  // The bundles are disposed of while the asset system that opened them still exists.
  RemoveAll();
  assets_.reset();
}

void ABSMgr4::OnHandleSignal(const std::any& arg) {
  if (std::any_cast<ui::VTGCMemLevel>(&arg) != nullptr) engine::PictureCache::Shared().Drop();
}

// Logs four sections and, since text starts afresh for each, returns only the last one, with the
// loaded names and the loader states.
std::string ABSMgr4::Debug() {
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
  text += "_loaderCache =" + std::to_string(loaderCache_.Count()) + nl;
  for (const auto& [name, loader] : loaderCache_) {
    text +=
        Format("LoadCache [{0}] [{1}]", name, std::string(ABSLoadStateName(loader->State()))) + nl;
  }
  core::XLogger::LogError(text);
  return text;
}

}  // namespace vt::resources
