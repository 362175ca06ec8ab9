#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::core::VTUtility::LZMA {

// The update container: files packed one after another behind the five property bytes of an
// LZMA coder (checked, otherwise unused; the entries are stored as they are). The simple layout
// is written by `SimpleZip` and read by `SimpleUnzip` and `FastUnzip`; the update layout, which
// the server's packer writes, carries a diff flag per entry and is read by `Unzip` and `UnzipOLD`.
//
// Entry names never lead outside the target folder, and every length is checked against what
// the file holds before it is used.

inline constexpr std::string_view Header = "VT_LZMA_START";
inline constexpr std::string_view Version = "1.0.1";
inline constexpr std::string_view Tail = "VT_LZMA_End";

// How an unpack ended. Reported exactly once per call, also when the archive cannot be opened or
// read, or when the watchdog gives up waiting.
struct UnzipOutcome {
  int32_t unzipCount = 0;      // entries handled, failed ones included
  int32_t totalSize = 0;       // entries the container announced (0 when not read)
  int32_t failedEntries = 0;   // entries that could not be written or patched
  bool archiveFailed = false;  // the container could not be opened or read to its end
  bool timedOut = false;       // the watchdog reported before every entry was handled
  bool Succeeded() const {
    return !archiveFailed && !timedOut && failedEntries == 0 && unzipCount == totalSize;
  }
};

using FinishCallback = std::function<void(const UnzipOutcome&)>;
using ProgressCallback = std::function<void(float)>;
using PathCallback = std::function<std::string(const std::string& entryName)>;
// Applies a diff entry at `path`; the result is not looked at (a patcher that writes nothing
// counts as handled), an exception counts as a failed entry.
using PatchCallback = std::function<bool(const std::string& path, const std::string& entryName,
                                         const std::string& bytes)>;
using CheckCallback = std::function<void(const std::string& path)>;

// Writes a simple-layout container of the files that exist (entry names are their paths below
// the files' common folder). Failures throw.
void SimpleZip(const std::string& zipFilePath, const std::vector<std::string>& files);
// Writes every entry below `folder` on the calling thread. Failures throw.
void SimpleUnzip(const std::string& zipFilePath, const std::string& folder);
// Reads on a pool task and writes each entry on a pool task of its own; returns at once.
void FastUnzip(const std::string& zipFilePath, const std::string& folder, FinishCallback onFinish,
               ProgressCallback onProgress, int32_t maxThreads);
// Reads an update-layout container on a pool task; each entry on its own pool task.
void UnzipOLD(const std::string& zipFile, PathCallback onGetUnzipFilePath, PatchCallback onPatch,
              FinishCallback onFinish, ProgressCallback onProgress, CheckCallback onCheck,
              int32_t maxThreads);
// Reads an update-layout container on the calling thread and hands each entry to a pool task;
// a watchdog thread reports the end once 3 s pass without progress. Returns when every entry is
// read and queued.
void Unzip(const std::string& zipFile, PathCallback onGetUnzipFilePath, PatchCallback onPatch,
           FinishCallback onFinish, ProgressCallback onProgress, CheckCallback onCheck,
           int32_t maxThreads);

// Whether an entry name stays inside the folder it is unpacked into (no ".." part, no NUL).
bool IsSafeEntryName(std::string_view name);

// Writers of the update layout, for tests and tools.
struct UpdateEntry {
  std::string name;
  bool isDiff = false;
  std::string bytes;
};
std::string BuildUpdateContainer(const std::vector<UpdateEntry>& entries);

}  // namespace vt::core::VTUtility::LZMA
