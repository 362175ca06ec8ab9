#pragma once

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "core/services/i_service.h"

namespace vt::core {

// A picture decoded for drawing; the renderer's textures stand behind it.
class WebTexture {
 public:
  virtual ~WebTexture() = default;
};

// What web pictures need of the platform: a download of one address (tried once per entry of
// `urls`) into a file, answered on the main thread, and the image decoder. The start-up installs
// it; with none installed no picture loads.
class IWebImageServices : public IService {
 public:
  virtual void Download(const std::vector<std::string>& urls, const std::string& path,
                        Callback<void(bool ok)> done) = 0;
  // Never null: bytes that do not decode still give a (blank) texture.
  virtual Ptr<WebTexture> Decode(const std::string& bytes) = 0;
};

namespace VTUtility {

// Pictures from web addresses, cached under the download root as "img/<SHA-1 of the address>",
// with every request for one address waiting on one download.
class WebImage {
 public:
  using OnLoaded = Callback<void(Ptr<WebTexture>)>;

  // The number of attempts the client asks for.
  static constexpr int kDefaultRetries = 5;

  // From the cache (before this returns) or after a download; a failed download calls nobody
  // and leaves the address free for a later request.
  static void LoadWebImage(const std::string& url, OnLoaded onLoaded,
                           int maxRetries = kDefaultRetries);
  // The cache file of an address.
  static std::string CachePath(std::string_view url);
  // Decodes a cached file; a file that cannot be read is tried again every 100 ms, 51 times in
  // all, before the failure reaches the caller.
  static void LoadLocalImage(const std::string& path, const OnLoaded& onLoaded, int index);
  static int PendingDownloads() { return static_cast<int>(tasks_.size()); }

 private:
  struct TaskEvent {
    std::vector<OnLoaded> Events;
    void Add(OnLoaded action) { Events.push_back(std::move(action)); }
    void OnEvent(const Ptr<WebTexture>& texture) const {
      for (const OnLoaded& action : Events) {
        if (action) action(texture);
      }
    }
  };

  static void Finish(const std::string& key, const std::string& path, bool ok);

  static inline std::map<std::string, TaskEvent> tasks_;
};

// Measures named intervals and the run time of actions and logs them; off by default.
class StopWatcher {
 public:
  static inline bool disable = true;

  static void Start(const std::string& id);
  // The whole milliseconds since `Start(id)`, logged when `msg` is not empty; 0 when off or
  // unknown.
  static int64_t Stop(const std::string& id, std::string_view msg = {});
  static void Watch(const std::function<void()>& action, std::string_view msg = {});

 private:
  static void Report(std::string_view msg, int64_t milliseconds);

  static inline std::map<std::string, std::chrono::steady_clock::time_point> stringCaches_;
};

}  // namespace VTUtility
}  // namespace vt::core
