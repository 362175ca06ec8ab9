/*
 * Turns bundle files or byte buffers into `Bundle` objects. Both asynchronous openings go through
 * `Start`: a worker reads and checks the bytes, then posts a step that builds the bundle and fills
 * in the `BundleOpening` on the main thread. `Open` does the same work at once on the calling
 * thread. Successful openings are tracked weakly in `Shared`, which is how unloading and counting
 * reach bundles without keeping them alive.
 */
#include "engine/assets/asset_system.h"

#include "base/log.h"
#include "engine/assets/scene_template.h"
#include "engine/platform/background_workers.h"
#include "engine/platform/file_io.h"

namespace vt::engine {

// What the posted completions need; they hold it weakly, so an opening that finishes after the
// asset system ended is dropped.
struct AssetSystem::Shared {
  PostToMainThread post;
  std::vector<std::weak_ptr<Bundle>> bundles;  // main thread only

  void Track(const Ptr<Bundle>& bundle) {
    // Pruned on each addition so that released bundles do not pile up as dead entries.
    std::erase_if(bundles, [](const auto& weak) { return weak.expired(); });
    bundles.push_back(bundle.Shared());
  }
};

namespace {

struct ReadResult {
  std::vector<std::uint8_t> bytes;
  std::vector<BundleEntry> entries;
  std::string error;
};

// Runs on a worker or, for `Open`, on the caller's thread, so it works only on its arguments and
// its own result. A non-empty `error` is the sign of failure, for read and format faults alike.
ReadResult ReadAndCheck(const std::string& path,
                        const std::function<std::vector<std::uint8_t>(std::string*)>& read) {
  ReadResult result;
  result.bytes = read(&result.error);
  if (!result.error.empty()) return result;
  try {
    result.entries = ParseBundle(result.bytes, path);
  } catch (const BundleError& error) {
    result.error = error.what();
    result.bytes.clear();
  }
  return result;
}

std::function<std::vector<std::uint8_t>(std::string*)> FileReader(std::filesystem::path path) {
  return [path = std::move(path)](std::string* error) {
    std::string why;
    auto bytes = ReadWholeFile(path, &why);
    if (!bytes) {
      *error = std::move(why);
      return std::vector<std::uint8_t>();
    }
    return std::move(*bytes);
  };
}

}  // namespace

AssetSystem::AssetSystem(PostToMainThread post, int readThreads)
    : shared_(std::make_shared<Shared>()),
      decoders_(MakePtr<AssetDecoders>()),
      workers_(std::make_unique<BackgroundWorkers>(readThreads)) {
  shared_->post = std::move(post);
  InstallAssetDecoders(*decoders_);
}

AssetSystem::~AssetSystem() {
  // Workers first: no read may finish against a half-ended system.
  workers_.reset();
}

Ptr<BundleOpening> AssetSystem::OpenAsync(const std::filesystem::path& path, BundleOpened done) {
  return Start(path.filename().string(), path.string(), FileReader(path), std::move(done));
}

Ptr<BundleOpening> AssetSystem::OpenFromMemoryAsync(std::string name,
                                                    std::vector<std::uint8_t> bytes,
                                                    BundleOpened done) {
  // Copying a `std::function` copies its captures; sharing the buffer keeps that cheap. The read
  // moves the bytes out, so it can deliver them only once.
  auto held = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
  // There is no file here, so the name also serves as the path in error messages.
  std::string path = name;
  return Start(
      std::move(name), std::move(path), [held](std::string*) { return std::move(*held); },
      std::move(done));
}

Ptr<BundleOpening> AssetSystem::Start(std::string name, std::string path,
                                      std::function<std::vector<std::uint8_t>(std::string*)> read,
                                      BundleOpened done) {
  auto opening = MakePtr<BundleOpening>(name);
  std::weak_ptr<Shared> weak = shared_;
  // The job captures the opening and the decoder table themselves, never `this`, so the posted
  // step does not depend on the system's lifetime.
  workers_->Post([weak, opening, name = std::move(name), path = std::move(path),
                  read = std::move(read), done = std::move(done), decoders = decoders_]() mutable {
    auto result = std::make_shared<ReadResult>(ReadAndCheck(path, read));
    auto shared = weak.lock();
    // With the system gone nothing is posted: `done` is not called and `IsDone` stays false.
    if (!shared) return;
    shared->post([weak, opening, result, name = std::move(name), path = std::move(path),
                  done = std::move(done), decoders = std::move(decoders)] {
      // Checked again, since the system can end between the post and this call.
      auto shared = weak.lock();
      if (!shared) return;
      if (result->error.empty()) {
        opening->bundle_ = MakePtr<Bundle>(name, path, std::move(result->bytes),
                                           std::move(result->entries), decoders);
        shared->Track(opening->bundle_);
      } else {
        opening->error_ = result->error;
        LogError("{}", result->error);
      }
      // Set after the bundle or error and before the callback, so `done` already sees a finished
      // opening.
      opening->done_ = true;
      if (done) done(opening);
    });
  });
  return opening;
}

Ptr<Bundle> AssetSystem::Open(const std::filesystem::path& path, std::string* error) {
  auto result = ReadAndCheck(path.string(), FileReader(path));
  if (!result.error.empty()) {
    LogError("{}", result.error);
    if (error != nullptr) *error = result.error;
    return nullptr;
  }
  auto bundle = MakePtr<Bundle>(path.filename().string(), path.string(), std::move(result.bytes),
                                std::move(result.entries), decoders_);
  // Tracked like the asynchronous openings, so `UnloadUnusedAssets` reaches this bundle too.
  shared_->Track(bundle);
  return bundle;
}

int AssetSystem::UnloadUnusedAssets() {
  int unloaded = 0;
  for (const auto& weak : shared_->bundles) {
    if (auto bundle = weak.lock()) unloaded += bundle->UnloadUnused();
  }
  return unloaded;
}

int AssetSystem::LiveBundleCount() {
  // `Track` prunes only when a bundle is added, so those released since then must go before
  // counting.
  std::erase_if(shared_->bundles, [](const auto& weak) { return weak.expired(); });
  return static_cast<int>(shared_->bundles.size());
}

}  // namespace vt::engine
