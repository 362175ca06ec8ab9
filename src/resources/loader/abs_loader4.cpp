/*
 * Takes one bundle from a request to a finished task through a small state machine. Start first
 * starts the unfinished dependencies, the last of them to report puts the loader in the manager's
 * queue, and the manager calls LoadBundle when a read slot is free. The open result ends in
 * Complete or Error, and both tell the waiting handlers before they report to the manager. An
 * unload sets the state back to None, so the next Start reads the file again.
 */
#include "resources/loader/abs_loader4.h"

#include "app/paths/vt_l_const.h"
#include "base/format.h"
#include "core/web/vt_web_image.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/bundle.h"
#include "resources/loader/abs_mgr4.h"
#include "resources/loader/abs_task_item4.h"

namespace vt::resources {

const char* ABSLoadStateName(ABSLoadState4 state) {
  switch (state) {
    case ABSLoadState4::None: return "None";
    case ABSLoadState4::Loading: return "Loading";
    case ABSLoadState4::Error: return "Error";
    case ABSLoadState4::Complete: return "Complete";
  }
  return "";
}

ABSLoader4::ABSLoader4(ABSMgr4& mgr, std::string assetName, std::vector<std::string> deps)
    : id_(idCounter++), assetName_(std::move(assetName)), deps_(std::move(deps)), mgr_(mgr) {}

void ABSLoader4::SetPrority(int value) {
  if (value == prority_) return;
  prority_ = value;
  RefreshPrority();
}

void ABSLoader4::AddHandler(ABSLoaded handler) {
  if (handler) onComplete_.push_back(std::move(handler));
}

void ABSLoader4::Start() {
  // Nothing here clears error_, so a new Start after a failure answers at once with a null task
  // and does not read the file again.
  if (error_) {
    state_ = ABSLoadState4::Error;
    return Error();
  }
  switch (state_) {
    case ABSLoadState4::None: state_ = ABSLoadState4::Loading; return LoadDepends();
    case ABSLoadState4::Loading: return;
    case ABSLoadState4::Error: return Error();
    case ABSLoadState4::Complete: return Complete();
  }
}

void ABSLoader4::LoadDepends() {
  depLoadCount_ = 0;
  if (!deps_.empty()) {
    if (!depLoadersMade_) {
      depLoadersMade_ = true;
      for (const std::string& name : deps_) depLoaders_.push_back(mgr_.CreateLoader(name));
      // A priority set before the first start had no dependency loaders to reach, so it is handed
      // down now.
      RefreshPrority();
    }
    for (const Ptr<ABSLoader4>& dep : depLoaders_) {
      if (dep->IsComplete()) continue;
      ++depLoadCount_;
      // The manager keeps every loader for the whole run, so this one outlives the handler.
      dep->AddHandler([self = weak_from_this()](const Ptr<ABSTaskItem4>& abi) {
        if (auto loader = self.lock()) loader->OnDepComplete(abi);
      });
      dep->Start();
    }
  }
  CheckDepComplete();
}

// The argument is not looked at: a failed dependency counts down like a loaded one, and this
// loader still goes on to read its own file.
void ABSLoader4::OnDepComplete(const Ptr<ABSTaskItem4>&) {
  --depLoadCount_;
  CheckDepComplete();
}

void ABSLoader4::CheckDepComplete() {
  if (depLoadCount_ == 0) mgr_.Enqueue(*this);
}

// Only raises: with 5 here, a dependency at 3 becomes 5 and passes it on, while one at 8 keeps its
// value and its branch is not walked.
void ABSLoader4::RefreshPrority() {
  for (const Ptr<ABSLoader4>& dep : depLoaders_) {
    if (dep->prority_ < prority_) {
      dep->prority_ = prority_;
      dep->RefreshPrority();
    }
  }
}

void ABSLoader4::LoadBundle() {
  absFilePath_ = app::VTLConst::GetABSPath4(assetName_);
  core::VTUtility::StopWatcher::Start(assetName_);
  LoadFromCachedFile();
}

void ABSLoader4::LoadFromCachedFile() {
  if (state_ == ABSLoadState4::Error) return;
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

void ABSLoader4::Complete() {
  if (!task_) {
    state_ = ABSLoadState4::Complete;
    task_ = mgr_.CreateBundleInfo(*this, std::move(bundle_));
    task_->SetIsReady(true);
    // The loader holds the task and the task holds this callback, so a strong pointer here would
    // keep both alive.
    task_->onUnloaded = [self = weak_from_this()](ABSTaskItem4& abi) {
      if (auto loader = self.lock()) loader->OnBundleUnload(abi);
    };
    for (const Ptr<ABSLoader4>& dep : depLoaders_) task_->AddDependency(dep->task_);
    bundle_ = nullptr;
  }
  FireEvent();
  mgr_.LoadComplete(*this);
}

void ABSLoader4::Error() {
  error_ = true;
  state_ = ABSLoadState4::Error;
  task_ = nullptr;
  FireEvent();
  mgr_.LoadComplete(*this);
}

void ABSLoader4::FireEvent() {
  if (onComplete_.empty()) return;
  // The handlers are moved out first, so one that adds a handler here changes the new list, not
  // the one being walked.
  std::vector<ABSLoaded> handlers = std::move(onComplete_);
  onComplete_.clear();
  Ptr<ABSTaskItem4> task = task_;
  for (const ABSLoaded& handler : handlers) handler(task);
}

void ABSLoader4::OnBundleUnload(ABSTaskItem4&) {
  task_ = nullptr;
  state_ = ABSLoadState4::None;
  if (prority_ != 0) prority_ = 0;
}

// Priority 5 with id 9 comes before priority 0 with id 1; at equal priority the lower id, made
// earlier, goes first.
bool ABSLoader4::operator<(const ABSLoader4& other) const {
  if (prority_ != other.prority_) return prority_ > other.prority_;
  return id_ < other.id_;
}

std::string ABSLoader4::ToString() const {
  std::string text;
  text += Format("AssetName=[{0}]", assetName_);
  text += Format("DepLoadCount=[{0}]", depLoadCount_);
  text += Format("Error=[{0}]", std::string(error_ ? "True" : "False"));
  text += Format("State=[{0}]", std::string(ABSLoadStateName(state_)));
  text += Format("Bundle=[{0}]", std::string(bundle_ ? bundle_->Name() : "null"));
  return text;
}

}  // namespace vt::resources
