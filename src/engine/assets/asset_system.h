#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "engine/assets/asset.h"
#include "engine/assets/bundle.h"
#include "engine/platform/main_thread_post.h"

namespace vt::engine {

// A bundle being opened: done once the file was read and checked off the main thread. Stepwise
// loaders poll `IsDone`; others pass a completion callback.
class BundleOpening {
 public:
  explicit BundleOpening(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  bool IsDone() const { return done_; }
  // The opened bundle, or null when opening failed (`Error` then names the file and the fault).
  const Ptr<Bundle>& Result() const { return bundle_; }
  const std::string& Error() const { return error_; }

 private:
  friend class AssetSystem;
  std::string name_;
  bool done_ = false;
  Ptr<Bundle> bundle_;
  std::string error_;
};

using BundleOpened = Callback<void(const Ptr<BundleOpening>&)>;

// The engine's asset service: opens bundles asynchronously (read and checked on worker threads,
// finished on the main thread), keeps the decoders per asset type (templates and manifests from
// the start; the render, animation and audio modules add theirs), and unloads what nobody uses.
class AssetSystem {
 public:
  static constexpr int kDefaultReadThreads = 2;

  explicit AssetSystem(PostToMainThread post, int readThreads = kDefaultReadThreads);
  ~AssetSystem();
  AssetSystem(const AssetSystem&) = delete;
  AssetSystem& operator=(const AssetSystem&) = delete;

  // Opens the bundle file at `path`; the bundle is named after the file. A missing, truncated or
  // corrupt file fails the opening with an error naming it (also logged).
  Ptr<BundleOpening> OpenAsync(const std::filesystem::path& path, BundleOpened done = {});
  // Opens a bundle from bytes already read, e.g. through a platform's own asset reader.
  Ptr<BundleOpening> OpenFromMemoryAsync(std::string name, std::vector<std::uint8_t> bytes,
                                         BundleOpened done = {});
  // Opens at once on the calling thread, for tools and start-up; null with `error` set on failure.
  Ptr<Bundle> Open(const std::filesystem::path& path, std::string* error = nullptr);

  const Ptr<AssetDecoders>& Decoders() const { return decoders_; }

  // Unloads every loaded asset that nobody outside the open bundles holds; answers how many.
  int UnloadUnusedAssets();
  // Bundles opened and not yet released by their holders (open or closed).
  int LiveBundleCount();

 private:
  struct Shared;
  Ptr<BundleOpening> Start(std::string name, std::string path,
                           std::function<std::vector<std::uint8_t>(std::string*)> read,
                           BundleOpened done);

  std::shared_ptr<Shared> shared_;
  Ptr<AssetDecoders> decoders_;
  std::unique_ptr<class BackgroundWorkers> workers_;
};

}  // namespace vt::engine
