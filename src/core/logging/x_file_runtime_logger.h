#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/logging/x_logger.h"

namespace vt::core {

// Where the client may write: the download root of the running client. The start-up layer
// installs the paths service; until then the logger falls back to the working folder.
class IDownloadRoot {
 public:
  virtual ~IDownloadRoot() = default;
  virtual std::string DownloadRootPath() = 0;
};
void SetDownloadRoot(IDownloadRoot* root);

// The sink that keeps lines in memory and appends them, grouped by subject, to text files in the
// "log" folder of the download root when flushed: "Log_" + tag + ".txt", or the level's name for
// untagged lines. Lines may come from any thread; the disk is touched only by `WriteToDisk`.
class XFileRuntimeLogger final : public IXLogger {
 public:
  static XFileRuntimeLogger& Instance();
  // Unregisters and forgets the instance, so a restart gets one sink and one buffer.
  static void Release();
  static void Register();
  static void Unregister();

  std::string Root();
  void SetRoot(std::string root) { root_ = std::move(root); }

  bool HandleMessage(const XLoggerMessage& message) override;
  void OnUpdate() { WriteToDisk(); }
  // Failures to write throw; the lines of that flush are lost.
  void WriteToDisk();
  std::string GetFilePath(const std::string& subject);

 private:
  std::mutex listLock_;
  std::vector<XLoggerMessage> list_;
  std::string root_;
  std::unordered_map<std::string, std::string> CachePaths;
};

}  // namespace vt::core
