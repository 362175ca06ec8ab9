/*
 * Packs files into a container without compressing them, and unpacks the simple and the update
 * layout. `Reader` and `Writer` hold the binary format. The asynchronous unpackers share one `Job`
 * among the reading code and the entry tasks: reading queues the entries, and each task writes or
 * patches its entry and then counts it. The finish report is made under `monitor` by whichever
 * comes last, the end of reading or the last counted entry; in `Unzip` a watchdog may report
 * earlier.
 */
#include "core/utility/lzma_container.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "base/error.h"
#include "base/format.h"
#include "base/log.h"
#include "core/threading/x_task.h"
#include "core/utility/vt_utility.h"

namespace vt::core::VTUtility::LZMA {
namespace {

namespace fs = std::filesystem;

// Literal context bits 3, literal position bits 0, position bits 2 and a dictionary of 4 MiB.
constexpr unsigned char kProperties[5] = {0x5D, 0x00, 0x00, 0x40, 0x00};
// The largest first property byte a coder accepts: (pb * 5 + lp) * 9 + lc below 9 * 5 * 5.
constexpr unsigned char kMaxFirstProperty = 224;
// 21 attempts with 20 pauses of 100 ms between them, so a file that cannot be opened is given up
// after about 2 s.
constexpr int kOpenAttempts = 21;
constexpr auto kOpenRetryDelay = std::chrono::milliseconds(100);
// The watchdog looks only this often, so a stall is reported roughly 3 to 3.5 s after the last
// heartbeat.
constexpr auto kWatchdogInterval = std::chrono::milliseconds(500);
constexpr auto kWatchdogTimeout = std::chrono::milliseconds(3000);
constexpr int32_t kProgressReports = 200;

// One lock for every unpack job of this group: counters, heartbeats and finish flags.
std::mutex monitor;

// Malformed content, kept apart from the `IoError` used for files that cannot be opened or read.
class CorruptContainer : public Error {
 public:
  using Error::Error;
};

// Reads a container, checking every length against the bytes that are left.
class Reader {
 public:
  explicit Reader(const std::string& path) : file_(path, std::ios::binary) {
    if (!file_) throw IoError("cannot open " + path);
    // The size is found by seeking to the end; from then on `remaining_` falls with each read.
    file_.seekg(0, std::ios::end);
    remaining_ = static_cast<uint64_t>(file_.tellg());
    file_.seekg(0);
  }

  // The other read methods all go through here, which keeps `remaining_` in step with the file
  // position. The check comes before the allocation, so a corrupt length near 2 GiB throws instead
  // of reserving that much memory.
  std::string Bytes(uint64_t count) {
    if (count > remaining_) {
      throw CorruptContainer(
          Format("container truncated: {0} bytes wanted, {1} left", count, remaining_));
    }
    std::string out(static_cast<std::size_t>(count), '\0');
    file_.read(out.data(), static_cast<std::streamsize>(count));
    if (!file_) throw IoError("cannot read the container");
    remaining_ -= count;
    return out;
  }
  int32_t Int32() {
    std::string bytes = Bytes(4);
    uint32_t value = 0;
    // Little-endian, so the loop starts at the highest byte: 2C 01 00 00 gives 0x012C = 300. The
    // unsigned cast stops bytes from 0x80 up from being sign-extended.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return static_cast<int32_t>(value);
  }
  bool Flag() { return Bytes(1)[0] != 0; }
  std::string Text() {
    uint64_t length = 0;
    // The length comes in groups of seven bits, lowest first, with the high bit set while more
    // follow: AC 02 is 44 + (2 << 7) = 300.
    for (int shift = 0;; shift += 7) {
      // Shifts 0 to 28 allow five length bytes; a sixth is rejected.
      if (shift > 28) throw CorruptContainer("container text length too long");
      unsigned char byte = static_cast<unsigned char>(Bytes(1)[0]);
      length |= uint64_t(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) break;
    }
    return Bytes(length);
  }
  // A length field: not negative and not past the end.
  int32_t Length() {
    // Only the sign is checked here. A byte length meets the limit of what is left in `Bytes`, and
    // an entry count that is too large fails when the entries run out.
    int32_t length = Int32();
    if (length < 0) throw CorruptContainer(Format("negative length {0} in container", length));
    return length;
  }
  void CheckProperties() {
    std::string properties = Bytes(5);
    // Only the first of the five bytes is looked at. The one written here is (2 * 5 + 0) * 9 + 3 =
    // 93, well within the limit.
    if (static_cast<unsigned char>(properties[0]) > kMaxFirstProperty) {
      throw CorruptContainer("invalid coder properties in container");
    }
  }

 private:
  std::ifstream file_;
  uint64_t remaining_ = 0;
};

// The counterpart of `Reader`. The write methods do not check for errors; the stream remembers a
// failure and `Close` throws it, so a container is complete only once `Close` has returned.
class Writer {
 public:
  explicit Writer(const std::string& path) : file_(path, std::ios::binary | std::ios::trunc) {
    if (!file_) throw IoError("cannot create " + path);
  }
  void Bytes(std::string_view bytes) {
    file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  void Int32(int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    char bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    Bytes(std::string_view(bytes, 4));
  }
  void Text(std::string_view text) {
    uint64_t length = text.size();
    std::string prefix;
    // A do-while, so that an empty text still writes its one length byte, 0. A length of 300
    // becomes AC 02.
    do {
      unsigned char byte = length & 0x7F;
      length >>= 7;
      if (length) byte |= 0x80;
      prefix += static_cast<char>(byte);
    } while (length);
    Bytes(prefix);
    Bytes(text);
  }
  void Close() {
    // Flushing first brings errors of buffered writes into the stream state that the next line
    // tests.
    file_.flush();
    if (!file_) throw IoError("cannot write the container");
    file_.close();
  }

 private:
  std::ofstream file_;
};

std::string TargetPath(const std::string& folder, const std::string& name) {
  // Checked before the paths are joined, so that a name with a ".." part never reaches the file
  // system. The update layout makes the same check in `HandleUpdateEntry`.
  if (!IsSafeEntryName(name)) throw ArgumentError("entry name leaves its folder: " + name);
  return CombinePath(folder, name);
}

// Writes `bytes` as the whole file at `path`, creating its folder.
void WriteEntry(const std::string& path, const std::string& bytes) {
  EnsureDirectory(path);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw IoError("cannot create " + path);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Without the flush, a full disk might show up only in the destructor, where the error would be
  // lost.
  file.flush();
  if (!file) throw IoError("cannot write " + path);
}

std::string ErrorText(std::exception_ptr error) {
  // Rethrowing is the way to get back at the type behind an `exception_ptr`; anything not derived
  // from `std::exception` gets a fixed text.
  try {
    std::rethrow_exception(std::move(error));
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "unknown exception";
  }
}

// The shared state of one unpack: counters, finish flag and the caller's callbacks.
struct Job {
  // The callbacks, `folder` and `throttleProgress` are set before the job is shared and are read
  // without the lock afterwards. The counters, the other flags and the heartbeat change while
  // tasks run and need `monitor`.
  FinishCallback onFinish;
  ProgressCallback onProgress;
  PathCallback onGetUnzipFilePath;
  PatchCallback onPatch;
  CheckCallback onCheck;
  std::string folder;  // simple layout: entries go below it
  int32_t unzipCount = 0;
  // Stays 0 until the entry count has been read, which is why the progress code tests it before
  // dividing.
  int32_t totalSize = 0;
  int32_t failedEntries = 0;
  bool archiveFailed = false;
  bool readingDone = false;  // every announced entry was read and queued (or reading failed)
  bool calledFinish = false;
  bool throttleProgress = false;  // report about 200 times only
  std::chrono::steady_clock::time_point lastHeartbeat = std::chrono::steady_clock::now();

  UnzipOutcome Outcome(bool timedOut) const {
    return {unzipCount, totalSize, failedEntries, archiveFailed, timedOut};
  }

  // Under `monitor`: the finish report, once.
  void FinishLocked(bool timedOut) {
    if (calledFinish) return;
    // Set before the callback runs, so that even a callback that throws is not called a second
    // time.
    calledFinish = true;
    if (!timedOut && !archiveFailed) vt::Log(LogLevel::Debug, "unzip finished");
    // Runs with `monitor` held. A slow callback holds up the counting of every running unpack, and
    // one that calls `Unzip` would take the same non-recursive lock again.
    if (onFinish) onFinish(Outcome(timedOut));
  }

  // Under `monitor`: reports the end once every entry is counted, or once reading has failed
  // and the entries it started are counted.
  void MaybeFinishLocked() {
    if (calledFinish || !readingDone) return;
    // If 10 entries were announced and reading broke off after 4 were queued, the report comes at
    // the fourth count, since 10 can no longer be reached.
    if (unzipCount >= totalSize || (archiveFailed && unzipCount >= queued)) FinishLocked(false);
  }

  int32_t queued = 0;  // entries handed to tasks
};

// Each entry task ends here, whether it succeeded or not. After a watchdog report, late entries
// still count and may still call `onProgress`, but no second finish report follows.
void CountEntry(const std::shared_ptr<Job>& job, bool failed) {
  std::lock_guard lock(monitor);
  ++job->unzipCount;
  if (failed) ++job->failedEntries;
  job->lastHeartbeat = std::chrono::steady_clock::now();
  if (job->onProgress && job->totalSize > 0) {
    // When throttled, 1000 entries give a step of 5 and 200 reports, while 150 entries report each
    // time. With 1001 entries the last report is at 1000, so the end must be taken from
    // `onFinish`, not from a progress of 1.
    int32_t step = job->totalSize / kProgressReports;
    bool report = !job->throttleProgress || job->totalSize < kProgressReports ||
                  (step > 0 && job->unzipCount % step == 0);
    if (report) {
      job->onProgress(static_cast<float>(job->unzipCount) / static_cast<float>(job->totalSize));
    }
  }
  job->MaybeFinishLocked();
}

void ReadingEnded(const std::shared_ptr<Job>& job, bool failed) {
  std::lock_guard lock(monitor);
  // For an empty container, or one that fails before its first entry, no task ever counts, so the
  // finish report is made from here.
  job->readingDone = true;
  job->archiveFailed = job->archiveFailed || failed;
  job->MaybeFinishLocked();
}

// One entry of the simple layout, written below the job's folder.
void WriteSimpleEntry(const std::shared_ptr<Job>& job, std::string name, const std::string& bytes) {
  bool failed = false;
  try {
    std::string path = TargetPath(job->folder, name);
    // A file that does not exist is no error for `remove`; one that cannot be removed throws and
    // makes the entry count as failed.
    fs::remove(path);
    WriteEntry(path, bytes);
  } catch (...) {
    // Nothing may escape before `CountEntry`: an uncounted entry would leave `FastUnzip`, which
    // has no watchdog, without a finish report.
    LogError("unpacking {}: {}", name, ErrorText(std::current_exception()));
    failed = true;
  }
  CountEntry(job, failed);
}

// One entry of the update layout: patched or written at the caller's path.
void HandleUpdateEntry(const std::shared_ptr<Job>& job, const std::string& name, bool isDiff,
                       const std::string& bytes) {
  {
    // Marks the start of the entry as well as its end, so a large entry gets the full 3 s from the
    // moment its task begins.
    std::lock_guard lock(monitor);
    job->lastHeartbeat = std::chrono::steady_clock::now();
  }
  bool failed = false;
  try {
    if (!IsSafeEntryName(name)) throw ArgumentError("entry name leaves its folder: " + name);
    // The path, check and patch callbacks run outside the lock and on the entry's task, so they
    // must cope with being called for several entries at once.
    std::string path = job->onGetUnzipFilePath ? job->onGetUnzipFilePath(name) : name;
    if (job->onCheck) job->onCheck(path);
    EnsureDirectory(path);
    if (isDiff) {
      // A diff entry without a patch callback writes nothing and still counts as handled.
      if (job->onPatch) job->onPatch(path, name, bytes);
    } else {
      WriteEntry(path, bytes);
    }
  } catch (...) {
    LogError("unpacking {}: {}", name, ErrorText(std::current_exception()));
    failed = true;
  }
  CountEntry(job, failed);
}

void SetPoolLimit(int32_t maxThreads) {
  // The limit belongs to the default pool, not to one job, and is not put back after the unpack.
  // Values below 1 are raised to 1.
  XTask::defaultThreadPool().SetMaxThreads(std::max(maxThreads, 1));
}

// Reads the update layout, handing each entry to a pool task.
void ReadUpdateLayout(Reader& reader, const std::shared_ptr<Job>& job) {
  reader.CheckProperties();
  reader.Text();  // header
  // The two integers are read only to step over them; `BuildUpdateContainer` writes 1 and 0 here.
  reader.Int32();
  reader.Int32();
  int32_t count = reader.Length();
  {
    // Must be set before the first entry is queued, because a task may count itself at once and
    // compares against this number.
    std::lock_guard lock(monitor);
    job->totalSize = count;
  }
  for (int32_t i = 0; i < count; ++i) {
    std::string name = reader.Text();
    bool isDiff = reader.Flag();
    int32_t length = reader.Length();
    // Shared, so that copying the task does not copy the entry. Reading does not wait for the
    // tasks, so entries stay in memory until theirs has run.
    auto bytes = std::make_shared<std::string>(reader.Bytes(static_cast<uint64_t>(length)));
    {
      std::lock_guard lock(monitor);
      // If reading breaks off, this is the number of entries the finish report waits for.
      ++job->queued;
    }
    XTask::Run([job, name = std::move(name), isDiff, bytes] {
      HandleUpdateEntry(job, name, isDiff, *bytes);
    });
  }
}

// A job of an update archive with the caller's callbacks.
std::shared_ptr<Job> MakeUpdateJob(PathCallback onGetUnzipFilePath, PatchCallback onPatch,
                                   FinishCallback onFinish, ProgressCallback onProgress,
                                   CheckCallback onCheck) {
  auto job = std::make_shared<Job>();
  job->onFinish = std::move(onFinish);
  job->onProgress = std::move(onProgress);
  job->onGetUnzipFilePath = std::move(onGetUnzipFilePath);
  job->onPatch = std::move(onPatch);
  job->onCheck = std::move(onCheck);
  return job;
}

}  // namespace

bool IsSafeEntryName(std::string_view name) {
  if (name.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  // The comparison includes the end, so an empty name and the empty part after a trailing
  // separator are handled like other parts.
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    std::string_view part = name.substr(start, end == std::string_view::npos ? end : end - start);
    // Only a whole part of two dots is refused: "a/../b" and "a\..\b" fail, "a/..b" passes. Both
    // separators count on every platform.
    if (part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

void SimpleZip(const std::string& zipFilePath, const std::vector<std::string>& files) {
  EnsureDirectory(zipFilePath);
  // The old container goes before the files are collected, so it is not packed into itself when
  // the list names it.
  fs::remove(zipFilePath);
  auto [kept, common] = CollectArchiveFiles(files);
  Writer writer(zipFilePath);
  writer.Bytes(std::string_view(reinterpret_cast<const char*>(kProperties), 5));
  writer.Text(Header);
  writer.Text(Version);
  writer.Int32(static_cast<int32_t>(kept.size()));
  for (const std::string& path : kept) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Reading through buffer iterators leaves the stream's flags alone, so what this catches is a
    // file that did not open.
    if (!file.eof() && !file) throw IoError("cannot read " + path);
    // The common folder is cut off by length, which requires every kept path to begin with it.
    writer.Text(path.substr(common.size()));
    writer.Int32(static_cast<int32_t>(bytes.size()));
    writer.Bytes(bytes);
  }
  writer.Text(Tail);
  writer.Close();
}

void SimpleUnzip(const std::string& zipFilePath, const std::string& folder) {
  Reader reader(zipFilePath);
  reader.CheckProperties();
  // The header and version texts are read to step over them and are not compared.
  reader.Text();
  reader.Text();
  int32_t count = reader.Length();
  for (int32_t i = 0; i < count; ++i) {
    std::string name = reader.Text();
    int32_t length = reader.Length();
    std::string bytes = reader.Bytes(static_cast<uint64_t>(length));
    // Entries are written as they are read, so a container that turns out to be damaged leaves its
    // earlier entries on disk.
    std::string path = TargetPath(folder, name);
    fs::remove(path);
    WriteEntry(path, bytes);
  }
  // The tail must be present: a container cut off before it throws here, although all entries are
  // already written.
  reader.Text();
}

void FastUnzip(const std::string& zipFilePath, const std::string& folder, FinishCallback onFinish,
               ProgressCallback onProgress, int32_t maxThreads) {
  SetPoolLimit(maxThreads);
  auto job = std::make_shared<Job>();
  job->onFinish = std::move(onFinish);
  job->onProgress = std::move(onProgress);
  job->folder = folder;
  // The task holds its own copies of the path and the job pointer, since this function returns
  // without waiting.
  XTask::Run([job, zipFilePath] {
    bool failed = false;
    try {
      Reader reader(zipFilePath);
      reader.CheckProperties();
      reader.Text();
      reader.Text();
      int32_t count = reader.Length();
      {
        std::lock_guard lock(monitor);
        job->totalSize = count;
      }
      for (int32_t i = 0; i < count; ++i) {
        std::string name = reader.Text();
        int32_t length = reader.Length();
        auto bytes = std::make_shared<std::string>(reader.Bytes(static_cast<uint64_t>(length)));
        {
          std::lock_guard lock(monitor);
          ++job->queued;
        }
        XTask::Run([job, name, bytes] { WriteSimpleEntry(job, name, *bytes); });
      }
    } catch (...) {
      LogError("unpacking {}: {}", zipFilePath, ErrorText(std::current_exception()));
      failed = true;
    }
    // Outside the try block, so it runs after a failure too, and after the reader has closed the
    // file.
    ReadingEnded(job, failed);
  });
}

void UnzipOLD(const std::string& zipFile, PathCallback onGetUnzipFilePath, PatchCallback onPatch,
              FinishCallback onFinish, ProgressCallback onProgress, CheckCallback onCheck,
              int32_t maxThreads) {
  SetPoolLimit(maxThreads);
  auto job = MakeUpdateJob(std::move(onGetUnzipFilePath), std::move(onPatch), std::move(onFinish),
                           std::move(onProgress), std::move(onCheck));
  // Unlike `Unzip`, this opens the file once, on the task, reports progress for every entry and
  // has no watchdog; a callback that never returns means no finish report.
  XTask::Run([job, zipFile] {
    bool failed = false;
    try {
      Reader reader(zipFile);
      ReadUpdateLayout(reader, job);
    } catch (...) {
      LogError("unpacking {}: {}", zipFile, ErrorText(std::current_exception()));
      failed = true;
    }
    ReadingEnded(job, failed);
  });
}

void Unzip(const std::string& zipFile, PathCallback onGetUnzipFilePath, PatchCallback onPatch,
           FinishCallback onFinish, ProgressCallback onProgress, CheckCallback onCheck,
           int32_t maxThreads) {
  auto job = MakeUpdateJob(std::move(onGetUnzipFilePath), std::move(onPatch), std::move(onFinish),
                           std::move(onProgress), std::move(onCheck));
  job->throttleProgress = true;

  std::unique_ptr<Reader> reader;
  std::string lastError;
  for (int attempt = 0; attempt < kOpenAttempts && !reader; ++attempt) {
    try {
      reader = std::make_unique<Reader>(zipFile);
    } catch (const IoError& error) {
      lastError = error.what();
      if (attempt + 1 < kOpenAttempts) std::this_thread::sleep_for(kOpenRetryDelay);
    }
  }
  if (!reader) {
    LogError("unpacking {}: {}", zipFile, lastError);
    std::lock_guard lock(monitor);
    job->archiveFailed = true;
    job->readingDone = true;
    // The finish callback runs here on the calling thread, before `Unzip` returns.
    job->FinishLocked(false);
    return;
  }

  SetPoolLimit(maxThreads);
  {
    std::lock_guard lock(monitor);
    // The job was created before the open attempts, which may have used up to 2 s of the 3 s
    // allowed.
    job->lastHeartbeat = std::chrono::steady_clock::now();
  }
  // The watchdog reports once progress has stalled for 3 s, and ends with the job's report.
  std::thread([job] {
    while (true) {
      // The sleep comes before the lock is taken, and the lock is released at the end of each
      // pass, so the entry tasks are not blocked meanwhile.
      std::this_thread::sleep_for(kWatchdogInterval);
      std::lock_guard lock(monitor);
      if (job->calledFinish) return;
      // Only entries starting or finishing renew the heartbeat, so a single read of more than 3 s
      // with no task active also counts as a stall. The report cancels nothing; reading and queued
      // tasks go on.
      if (std::chrono::steady_clock::now() - job->lastHeartbeat > kWatchdogTimeout) {
        bool complete = job->readingDone && job->unzipCount >= job->totalSize;
        job->FinishLocked(!complete);
        return;
      }
    }
  }).detach();

  bool failed = false;
  try {
    ReadUpdateLayout(*reader, job);
  } catch (...) {
    LogError("unpacking {}: {}", zipFile, ErrorText(std::current_exception()));
    failed = true;
  }
  // Closes the container before the regular finish report can be made, so the callback finds the
  // file released.
  reader.reset();
  ReadingEnded(job, failed);
}

// Builds in memory what `ReadUpdateLayout` reads, with the same length and integer encoding as
// `Writer`. Without entries the result is 5 property bytes, 1 + 13 for the header text and 12 for
// three integers, 31 in all. There is no tail, and the update reader does not look for one.
std::string BuildUpdateContainer(const std::vector<UpdateEntry>& entries) {
  std::string out(reinterpret_cast<const char*>(kProperties), 5);
  auto text = [&](std::string_view value) {
    uint64_t length = value.size();
    do {
      unsigned char byte = length & 0x7F;
      length >>= 7;
      if (length) byte |= 0x80;
      out += static_cast<char>(byte);
    } while (length);
    out += value;
  };
  auto int32 = [&](int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
  };
  text(Header);
  int32(1);
  int32(0);
  int32(static_cast<int32_t>(entries.size()));
  for (const auto& entry : entries) {
    text(entry.name);
    // The reader takes any value other than 0 as a diff.
    out += static_cast<char>(entry.isDiff ? 1 : 0);
    int32(static_cast<int32_t>(entry.bytes.size()));
    out += entry.bytes;
  }
  return out;
}

}  // namespace vt::core::VTUtility::LZMA
