#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ptr.h"

namespace vt::engine {
class Bundle;
}

namespace vt::resources {

class BundleManager;
class LoadedBundle;

enum class BundleLoadState { None = 0, Loading = 1, Error = 2, Complete = 3 };
const char* BundleLoadStateName(BundleLoadState state);

// Told once when a bundle has loaded (its record) or failed (null).
using ABSLoaded = std::function<void(const Ptr<LoadedBundle>&)>;

// The loader of one bundle name for the whole run: loads the dependencies first, waits for a
// read slot, reads the file and tells its handlers. A loader that failed stays failed.
class BundleLoader : public std::enable_shared_from_this<BundleLoader> {
 public:
  BundleLoader(BundleManager& mgr, std::string assetName, std::vector<std::string> deps);

  int Id() const { return id_; }
  const std::string& AssetName() const { return assetName_; }
  const std::vector<std::string>& Deps() const { return deps_; }
  int Priority() const { return priority_; }
  void SetPriority(int value);
  BundleLoadState State() const { return state_; }
  bool IsComplete() const {
    return state_ == BundleLoadState::Error || state_ == BundleLoadState::Complete;
  }
  const Ptr<LoadedBundle>& Task() const { return task_; }
  const std::string& FilePath() const { return absFilePath_; }
  int HandlerCount() const { return static_cast<int>(onComplete_.size()); }

  void AddHandler(ABSLoaded handler);
  void Start();
  void LoadBundle();
  void FireEvent();
  void Complete();
  void Error();
  void OnDepComplete(const Ptr<LoadedBundle>& abi);
  void OnBundleUnload(LoadedBundle& abi);
  // Higher priority first; equal priorities by creation order.
  bool operator<(const BundleLoader& other) const;
  std::string ToString() const;

 private:
  void LoadDepends();
  // Opens the bundle file asynchronously; a bundle completes the load, none fails it.
  void LoadFromCachedFile();
  void CheckDepComplete();
  void RefreshPriority();

  static inline int idCounter = 0;

  std::vector<ABSLoaded> onComplete_;
  int id_;
  std::string assetName_;
  std::vector<std::string> deps_;
  Ptr<LoadedBundle> task_;
  BundleManager& mgr_;  // the manager owns its loaders and outlives them
  BundleLoadState state_ = BundleLoadState::None;
  int depLoadCount_ = 0;
  Ptr<engine::Bundle> bundle_;
  bool error_ = false;
  std::string absFilePath_;
  std::vector<Ptr<BundleLoader>> depLoaders_;
  bool depLoadersMade_ = false;
  int priority_ = 0;
};

}  // namespace vt::resources
