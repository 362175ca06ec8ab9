#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/map.h"
#include "base/ptr.h"
#include "core/singletons/vt_singleton.h"
#include "engine/assets/bundle_manifest.h"
#include "resources/loader/bundle_loader.h"
#include "ui/framework/binding/vt_simple_signals.h"

namespace vt::engine {
class AssetSystem;
}

namespace vt::resources {

class LoadedBundle;

// Tunables of the bundle manager.
struct ABSSetting {
  static constexpr float minLifeTime = 30.0f;
  static constexpr int periodFrameCount = 5;
  static constexpr int unloadMaxCount = 5;
  static constexpr float periodUnloadTime = 15.0f;
  static constexpr float periodUnloadUnuseTime = 60.0f;
  static constexpr int MAX_REQUEST = 120;
};

// Everything the client knows about asset bundles: the manifest of dependencies, one loader per
// bundle name, the reads waiting for a slot and running, the loaded bundles and the timers that
// unload those nobody uses. Its queue work runs on frames whose number is a multiple of five.
// The pictures decoded from bundles stay for the next screen (`engine::PictureCache`) until
// memory runs short: each level of the low-memory signal drops them.
class BundleManager final : public core::VTSingletonUpdate<BundleManager>,
                            public ui::ISignalReceiver {
 public:
  static constexpr const char* Template_AssetName = "{0}{1}";

  BundleManager();
  ~BundleManager() override;

  // Reads the manifest; `callback` runs when reading has finished, successfully or not.
  void Init(std::function<void()> callback);
  const std::optional<engine::BundleManifest>& Manifest() const { return manifest_; }
  // The bundle opener; made on first use over the attached engine.
  engine::AssetSystem& Assets();

  Ptr<BundleLoader> Load(int64_t id, int priority, ABSLoaded handler = nullptr);
  Ptr<BundleLoader> Load(const std::string& assetName, int priority, ABSLoaded handler = nullptr);
  bool TryGetCache(int64_t id, int priority, const ABSLoaded& handler = nullptr);
  static std::string GetAssetName(int64_t id);
  static std::string GetAssetName(const std::string& sid);
  std::vector<std::string> GetDependencies(const std::string& assetName) const;
  bool IsLoadedTask(const std::string& assetName) const;
  int TaskSize() const;
  void UnloadUnusedBundle(bool force = false);
  void CheckUnusedBundle() { UnloadUnusedBundle(false); }
  void RemoveBundle(const std::string& assetName);
  void RemoveAll();
  std::string Debug();

  // Used by the loaders.
  Ptr<BundleLoader> CreateLoader(const std::string& assetName);
  void Enqueue(const Ptr<BundleLoader>& loader);
  void Enqueue(BundleLoader& loader);
  void LoadComplete(BundleLoader& loader);
  void LoadError(BundleLoader& loader) { LoadComplete(loader); }
  Ptr<LoadedBundle> CreateBundleInfo(BundleLoader& loader, Ptr<engine::Bundle> assetBundle);

  // Figures for tests and the debug view.
  int RequestRemain() const { return requestRemain_; }
  int LoadedCount() const { return loaded_.Count(); }
  bool IsCurrentLoading() const { return isCurrentLoading_; }
  Ptr<LoadedBundle> GetBundleInfo(const std::string& key) const;
  int LoaderCount() const { return loaderCache_.Count(); }

  void OnSingletonInit() override;
  void OnSingletonUpdate(float deltaTime) override;
  void OnSingletonRelease() override;
  // The low-memory signal.
  void OnHandleSignal(const std::any& arg) override;

 private:
  void CheckNewLoaders();
  void CheckQueue();
  void RemoveBundleInfo(const Ptr<LoadedBundle>& abi);
  void ResetTimers();

  std::optional<engine::BundleManifest> manifest_;
  std::unique_ptr<engine::AssetSystem> assets_;
  int requestRemain_ = ABSSetting::MAX_REQUEST;
  std::vector<Ptr<BundleLoader>> requestQueue_;
  std::vector<Ptr<BundleLoader>> currentLoadQueue_;
  std::vector<Ptr<BundleLoader>> nonCompleteLoaderSet_;
  std::vector<Ptr<BundleLoader>> thisTimeLoaderSet_;
  Map<std::string, Ptr<LoadedBundle>> loaded_ = Map<std::string, Ptr<LoadedBundle>>::Make();
  Map<std::string, Ptr<BundleLoader>> loaderCache_ = Map<std::string, Ptr<BundleLoader>>::Make();
  bool isCurrentLoading_ = false;
  // Each name asked for since the last unload of everything; only `IsLoadedTask` reads it, so a
  // set bounds it by the number of bundles.
  std::set<std::string> loadTaskList_;
  float checkUnuseTime_ = 0.0f;
  int unloadUnuseCount_ = 0;
  float unloadUnuseTime_ = 0.0f;
};

}  // namespace vt::resources
