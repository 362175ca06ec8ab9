/*
 * Runs the loading steps of a bundle and passes its result on. Start and the dependency callbacks
 * lead to the manager's Enqueue, LoadBundle is the manager's answer once a slot is free, and the
 * open callback chooses between Complete and Error. depLoadCount_ links the first two steps: it
 * holds the number of dependencies still awaited, and the loader is queued when it reaches zero.
 * The callbacks hold the loader weakly and do nothing once it is gone.
 */
#include "resources/loader/bundle_loader.h"

#include "app/paths/vt_l_const.h"
#include "base/format.h"
#include "core/web/vt_web_image.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/bundle.h"
#include "resources/loader/bundle_manager.h"
#include "resources/loader/loaded_bundle.h"

namespace vt::resources {

const char* BundleLoadStateName(BundleLoadState state) {
  switch (state) {
    case BundleLoadState::None: return "None";
    case BundleLoadState::Loading: return "Loading";
    case BundleLoadState::Error: return "Error";
    case BundleLoadState::Complete: return "Complete";
  }
  return "";
}

BundleLoader::BundleLoader(BundleManager& mgr, std::string assetName, std::vector<std::string> deps)
    : id_(idCounter++), assetName_(std::move(assetName)), deps_(std::move(deps)), mgr_(mgr) {}

void BundleLoader::SetPriority(int value) {
  if (value == priority_) return;
  priority_ = value;
  RefreshPriority();
}

void BundleLoader::AddHandler(ABSLoaded handler) {
  if (handler) onComplete_.push_back(std::move(handler));
}

void BundleLoader::Start() {
  if (error_) {
    state_ = BundleLoadState::Error;
    return Error();
  }
  // A start while loading adds nothing, since new handlers fire when the load under way ends; a
  // completed loader answers its new handlers at once from the kept task.
  switch (state_) {
    case BundleLoadState::None: state_ = BundleLoadState::Loading; return LoadDepends();
    case BundleLoadState::Loading: return;
    case BundleLoadState::Error: return Error();
    case BundleLoadState::Complete: return Complete();
  }
}

void BundleLoader::LoadDepends() {
  depLoadCount_ = 0;
  if (!deps_.empty()) {
    // Made once and kept over an unload, so a reload walks the same dependency loaders.
    if (!depLoadersMade_) {
      depLoadersMade_ = true;
      for (const std::string& name : deps_) depLoaders_.push_back(mgr_.CreateLoader(name));
      RefreshPriority();
    }
    for (const Ptr<BundleLoader>& dep : depLoaders_) {
      if (dep->IsComplete()) continue;
      // With three dependencies, one of them already finished, the count becomes 2. Starting an
      // unfinished one only gets it queued, so no handler counts down before the loop is done.
      ++depLoadCount_;
      // The manager keeps every loader for the whole run, so this one outlives the handler.
      dep->AddHandler([self = weak_from_this()](const Ptr<LoadedBundle>& abi) {
        if (auto loader = self.lock()) loader->OnDepComplete(abi);
      });
      dep->Start();
    }
  }
  CheckDepComplete();
}

void BundleLoader::OnDepComplete(const Ptr<LoadedBundle>&) {
  --depLoadCount_;
  CheckDepComplete();
}

void BundleLoader::CheckDepComplete() {
  if (depLoadCount_ == 0) mgr_.Enqueue(*this);
}

void BundleLoader::RefreshPriority() {
  for (const Ptr<BundleLoader>& dep : depLoaders_) {
    if (dep->priority_ < priority_) {
      dep->priority_ = priority_;
      dep->RefreshPriority();
    }
  }
}

void BundleLoader::LoadBundle() {
  absFilePath_ = app::VTLConst::GetABSPathAsNamed(assetName_);
  core::VTUtility::StopWatcher::Start(assetName_);
  LoadFromCachedFile();
}

void BundleLoader::LoadFromCachedFile() {
  if (state_ == BundleLoadState::Error) return;
  if (absFilePath_.empty()) return Error();
  mgr_.Assets().OpenAsync(
      absFilePath_, engine::BundleOpened::FromFunction(
                        {}, [self = weak_from_this()](const Ptr<engine::BundleOpening>& opening) {
                          auto loader = self.lock();
                          if (!loader) return;
                          loader->bundle_ = opening->Result();
                          if (loader->bundle_) {
                            loader->Complete();
                          } else {
                            loader->Error();
                          }
                        }));
}

// Makes the task on the first finish only; a later Start comes back here with task_ set and just
// fires the handlers added since.
void BundleLoader::Complete() {
  if (!task_) {
    state_ = BundleLoadState::Complete;
    task_ = mgr_.CreateBundleInfo(*this, std::move(bundle_));
    task_->SetIsReady(true);
    task_->onUnloaded = [self = weak_from_this()](LoadedBundle& abi) {
      if (auto loader = self.lock()) loader->OnBundleUnload(abi);
    };
    for (const Ptr<BundleLoader>& dep : depLoaders_) task_->AddDependency(dep->task_);
    bundle_ = nullptr;
  }
  // Handlers run before the manager is told, so a Load made by one of them is already on its lists
  // when it checks whether the batch has ended.
  FireEvent();
  mgr_.LoadComplete(*this);
}

void BundleLoader::Error() {
  error_ = true;
  state_ = BundleLoadState::Error;
  task_ = nullptr;
  FireEvent();
  mgr_.LoadComplete(*this);
}

void BundleLoader::FireEvent() {
  if (onComplete_.empty()) return;
  std::vector<ABSLoaded> handlers = std::move(onComplete_);
  onComplete_.clear();
  // The local copy keeps the task alive even if a handler causes an unload, which clears task_.
  Ptr<LoadedBundle> task = task_;
  for (const ABSLoaded& handler : handlers) handler(task);
}

// Back at None, a later Start loads the bundle anew; the priority of the old request is dropped,
// without touching the dependencies.
void BundleLoader::OnBundleUnload(LoadedBundle&) {
  task_ = nullptr;
  state_ = BundleLoadState::None;
  if (priority_ != 0) priority_ = 0;
}

bool BundleLoader::operator<(const BundleLoader& other) const {
  if (priority_ != other.priority_) return priority_ > other.priority_;
  return id_ < other.id_;
}

std::string BundleLoader::ToString() const {
  std::string text;
  text += Format("AssetName=[{0}]", assetName_);
  text += Format("DepLoadCount=[{0}]", depLoadCount_);
  text += Format("Error=[{0}]", std::string(error_ ? "True" : "False"));
  text += Format("State=[{0}]", std::string(BundleLoadStateName(state_)));
  text += Format("Bundle=[{0}]", std::string(bundle_ ? bundle_->Name() : "null"));
  return text;
}

}  // namespace vt::resources
