/*
 * Checks that unpacking an LZMA container writes the right files and gives exactly one finish
 * report, whether it succeeds, fails or stalls. Entries are handled on the shared XTask thread
 * pool, so Reports gathers the callbacks under a mutex and lets the test wait for the outcome.
 * UnzipTest builds containers inside a temporary folder and maps entry names to paths below it.
 * Where a second report could come late, the test waits past the watchdog's next look or for the
 * pool to go idle before it counts.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "base/file_io.h"
#include "core/temp_folder.h"
#include "core/threading/x_task.h"
#include "core/utility/lzma_container.h"
#include "core/utility/patcher.h"
#include "support/log_expectations.h"

namespace vt::core {
namespace {

namespace fs = std::filesystem;
namespace LZMA = VTUtility::LZMA;
using namespace std::chrono_literals;

// Collects what one unpack reports, from whichever thread reports it.
class Reports {
 public:
  // The callback keeps a pointer to this object, so a Reports must outlive the unpacking it
  // listens to.
  LZMA::FinishCallback Finish() {
    return [this](const LZMA::UnzipOutcome& outcome) {
      std::lock_guard lock(mutex_);
      // Appends instead of overwriting, so that a second finish report shows up in FinishCount.
      outcomes_.push_back(outcome);
      changed_.notify_all();
    };
  }
  LZMA::ProgressCallback Progress() {
    return [this](float value) {
      std::lock_guard lock(mutex_);
      progress_.push_back(value);
    };
  }
  // The single finish report, waiting up to `limit` for it.
  LZMA::UnzipOutcome Wait(std::chrono::milliseconds limit = 10s) {
    std::unique_lock lock(mutex_);
    // The condition is tested before sleeping, so a report that came in earlier is returned at
    // once, even with a limit of 1 ms.
    changed_.wait_for(lock, limit, [&] { return !outcomes_.empty(); });
    if (outcomes_.empty()) {
      // Marks the test as failed but lets it go on with a default outcome.
      ADD_FAILURE() << "no finish report";
      return {};
    }
    return outcomes_.front();
  }
  int FinishCount() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(outcomes_.size());
  }
  std::vector<float> Progressed() {
    std::lock_guard lock(mutex_);
    return progress_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<LZMA::UnzipOutcome> outcomes_;
  std::vector<float> progress_;
};

class UnzipTest : public vt::testing::TempFolderTest {
 protected:
  void TearDown() override {
    // Workers may still be writing below the folder, so the pool must be idle before the base
    // class deletes it.
    XTask::defaultThreadPool().WaitIdle();
    TempFolderTest::TearDown();
  }
  // The file name is fixed, so a second call within one test replaces the first container.
  std::string Container(const std::vector<LZMA::UpdateEntry>& entries) {
    std::string path = Path("update.lzma");
    WriteFileAtomic(path, LZMA::BuildUpdateContainer(entries));
    return path;
  }
  LZMA::PathCallback Below(const std::string& folder) {
    // Captures the folder by value, because workers may call this after Below has returned.
    return [folder](const std::string& name) { return folder + "/" + name; };
  }
};

TEST_F(UnzipTest, WritesPatchesAndReportsOnceOnTwoThreads) {
  std::string old(20000, 'o');
  std::string patched = old;
  patched.replace(100, 5, "fresh");
  fs::create_directories(Path("out/b"));
  // Longer than the entry that replaces it, so leftover bytes would show if the file were not cut
  // to its new length.
  WriteFileAtomic(Path("out/b/long.bin"), std::string(50000, 'x'));
  std::vector<LZMA::UpdateEntry> entries = {
      {"a/one.txt", false, "one"},
      {"b/long.bin", false, "short now"},
      {"bundle.ab", true, VTUtility::Patcher::CreateBytes(old, patched)},
      {"gone.ab", true, "patch of a bundle with no built-in copy"},
  };
  // Together with the four entries above this makes 44. The first of these is empty, which covers
  // a file of zero bytes.
  for (int i = 0; i < 40; ++i)
    entries.push_back({"many/" + std::to_string(i), false, std::string(i, 'm')});
  std::mutex checkedMutex;
  std::vector<std::string> checked;
  Reports reports;
  LZMA::Unzip(
      Container(entries), Below(Path("out")),
      [&](const std::string& path, const std::string& name, const std::string& bytes) {
        // Returning false means that nothing was written, not that the entry failed: it still
        // counts towards the 44 and the outcome is a success.
        if (name == "gone.ab") return false;  // writes nothing
        WriteFileAtomic(path, VTUtility::Patcher::ApplyBytes(old, bytes));
        return true;
      },
      reports.Finish(), reports.Progress(),
      [&](const std::string& path) {
        // Runs on the worker threads, hence the lock around the vector.
        std::lock_guard lock(checkedMutex);
        checked.push_back(path);
      },
      2);
  LZMA::UnzipOutcome outcome = reports.Wait();
  EXPECT_TRUE(outcome.Succeeded());
  EXPECT_EQ(outcome.unzipCount, 44);
  EXPECT_EQ(outcome.totalSize, 44);
  EXPECT_EQ(ReadFile(Path("out/a/one.txt")), "one");
  EXPECT_EQ(ReadFile(Path("out/b/long.bin")), "short now");  // truncated to the entry
  EXPECT_EQ(ReadFile(Path("out/bundle.ab")), patched);
  EXPECT_FALSE(fs::exists(Path("out/gone.ab")));
  // The last argument of Unzip sets the limit on the shared pool itself.
  EXPECT_EQ(XTask::defaultThreadPool().MaxThreads(), 2);
  {
    std::lock_guard lock(checkedMutex);
    EXPECT_EQ(checked.size(), 44u);
  }
  auto progress = reports.Progressed();
  ASSERT_EQ(progress.size(), 44u);  // fewer than 200 entries: every one reports
  // Two threads may deliver their reports out of order, so the test looks for the largest value
  // and not the last.
  EXPECT_FLOAT_EQ(*std::max_element(progress.begin(), progress.end()), 1.0f);
  std::this_thread::sleep_for(600ms);  // the watchdog's next look finds the report made
  EXPECT_EQ(reports.FinishCount(), 1);
}

TEST_F(UnzipTest, LargeContainersReportProgressAboutTwoHundredTimes) {
  std::vector<LZMA::UpdateEntry> entries;
  entries.reserve(450);
  for (int i = 0; i < 450; ++i) entries.push_back({"e/" + std::to_string(i), false, "x"});
  Reports reports;
  LZMA::Unzip(Container(entries), Below(Path("out")), nullptr, reports.Finish(), reports.Progress(),
              nullptr, 2);
  EXPECT_TRUE(reports.Wait().Succeeded());
  // 450 / 200 is 2 in whole numbers, and 450 / 2 gives 225 reports.
  EXPECT_EQ(reports.Progressed().size(), 225u);  // every second entry
}

TEST_F(UnzipTest, FailedEntriesCountAndTheOutcomeSaysSo) {
  vt::testing::ExpectLoggedError expected("unpacking");
  Reports reports;
  // One entry succeeds, one has a name that climbs out of the folder and one has a patch callback
  // that throws. Both failures are counted in failedEntries, the unpacking goes on, and unzipCount
  // still reaches 3.
  LZMA::Unzip(
      Container(
          {{"ok.txt", false, "fine"}, {"../escape.txt", false, "bad"}, {"x.ab", true, "patch"}}),
      Below(Path("out")),
      [](const std::string&, const std::string&, const std::string&) -> bool {
        throw Error("patch failed");
      },
      reports.Finish(), nullptr, nullptr, 2);
  LZMA::UnzipOutcome outcome = reports.Wait();
  EXPECT_FALSE(outcome.Succeeded());
  EXPECT_EQ(outcome.unzipCount, 3);
  EXPECT_EQ(outcome.failedEntries, 2);
  EXPECT_TRUE(fs::exists(Path("out/ok.txt")));
  // Joining the folder and "../escape.txt" would have put the file here, one level above "out".
  EXPECT_FALSE(fs::exists(Path("escape.txt")));
}

TEST_F(UnzipTest, ArchiveThatWillNotOpenIsReportedOnce) {
  vt::testing::ExpectLoggedError expected("unpacking");
  Reports reports;
  auto start = std::chrono::steady_clock::now();
  LZMA::Unzip(Path("missing.lzma"), Below(Path("out")), nullptr, reports.Finish(), nullptr, nullptr,
              2);
  // Twenty-one tries, 100 ms apart.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 1900ms);
  // Unzip has already reported by the time it returns, so 1 ms is enough.
  LZMA::UnzipOutcome outcome = reports.Wait(1ms);
  EXPECT_TRUE(outcome.archiveFailed);
  EXPECT_EQ(reports.FinishCount(), 1);
}

TEST_F(UnzipTest, TruncatedArchiveIsReportedOnceAfterItsEntries) {
  vt::testing::ExpectLoggedError expected("unpacking");
  std::string bytes = LZMA::BuildUpdateContainer({{"a", false, "aaa"}, {"b", false, "bbbbbb"}});
  // Cutting three bytes off the end spoils the second entry and leaves the first whole: the
  // outcome knows of 2 entries but counts 1 as unpacked.
  WriteFileAtomic(Path("cut.lzma"), bytes.substr(0, bytes.size() - 3));
  Reports reports;
  LZMA::Unzip(Path("cut.lzma"), Below(Path("out")), nullptr, reports.Finish(), nullptr, nullptr, 2);
  LZMA::UnzipOutcome outcome = reports.Wait();
  EXPECT_TRUE(outcome.archiveFailed);
  EXPECT_EQ(outcome.unzipCount, 1);
  EXPECT_EQ(outcome.totalSize, 2);
  EXPECT_EQ(ReadFile(Path("out/a")), "aaa");
  std::this_thread::sleep_for(600ms);
  EXPECT_EQ(reports.FinishCount(), 1);
}

TEST_F(UnzipTest, WatchdogReportsAStalledEntryAsATimeOutOnce) {
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  Reports reports;
  LZMA::Unzip(
      Container({{"slow.ab", true, "p"}}), Below(Path("out")),
      [&](const std::string&, const std::string&, const std::string&) {
        std::unique_lock lock(mutex);
        // Holds the worker inside its entry until the test lets go, so the container cannot finish
        // and the watchdog has to report.
        released.wait(lock, [&] { return release; });
        return true;
      },
      reports.Finish(), nullptr, nullptr, 2);
  LZMA::UnzipOutcome outcome = reports.Wait(6s);
  EXPECT_TRUE(outcome.timedOut);
  EXPECT_FALSE(outcome.Succeeded());
  // The only entry is still stuck, so nothing has been counted.
  EXPECT_EQ(outcome.unzipCount, 0);
  {
    std::lock_guard lock(mutex);
    // Set under the mutex, so the worker cannot miss the change between testing the flag and going
    // to sleep.
    release = true;
  }
  released.notify_all();
  // The worker uses the mutex and the condition variable on this stack, so it must be done before
  // they are destroyed; it also gives a late second report time to arrive.
  XTask::defaultThreadPool().WaitIdle();
  EXPECT_EQ(reports.FinishCount(), 1);  // the late entry reports no second finish
}

TEST_F(UnzipTest, FastUnzipAndUnzipOldReportOnceToo) {
  fs::create_directories(Path("src/d"));
  WriteFileAtomic(Path("src/d/x"), "x");
  WriteFileAtomic(Path("src/y"), "y");
  LZMA::SimpleZip(Path("simple.lzma"), {Path("src/d/x"), Path("src/y")});
  Reports fast;
  LZMA::FastUnzip(Path("simple.lzma"), Path("fast"), fast.Finish(), fast.Progress(), 2);
  EXPECT_TRUE(fast.Wait().Succeeded());
  // The file packed from "src/d/x" comes back as "d/x" below the target, so the "src" folder is
  // not part of the unpacked path.
  EXPECT_EQ(ReadFile(Path("fast/d/x")), "x");

  Reports old;
  LZMA::UnzipOLD(Container({{"k", false, "kk"}}), Below(Path("old")), nullptr, old.Finish(),
                 nullptr, nullptr, 1);
  EXPECT_TRUE(old.Wait().Succeeded());
  EXPECT_EQ(ReadFile(Path("old/k")), "kk");

  // Created only now, after the two unpackings that should log no error.
  vt::testing::ExpectLoggedError expected("unpacking");
  Reports missing;
  LZMA::FastUnzip(Path("none.lzma"), Path("fast"), missing.Finish(), nullptr, 2);
  EXPECT_TRUE(missing.Wait().archiveFailed);
}

TEST_F(UnzipTest, EmptyContainerFinishesAtOnce) {
  Reports reports;
  // With no entries there is no worker to make the last report, so it is made before Unzip returns
  // and the short wait below is enough.
  LZMA::Unzip(Container({}), Below(Path("out")), nullptr, reports.Finish(), nullptr, nullptr, 2);
  LZMA::UnzipOutcome outcome = reports.Wait(1ms);
  EXPECT_TRUE(outcome.Succeeded());
  EXPECT_EQ(outcome.totalSize, 0);
}

}  // namespace
}  // namespace vt::core
