/*
 * Checks that a data folder serves one client at a time, that the refusal names the process
 * holding it, and that the folder is free again after the holder lets go or is killed. The first
 * test takes the folder twice within one process; the second forks a child that holds it and
 * reports over a pipe.
 */
#include "main/data_folder_lock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <tuple>

namespace vt::main {
namespace {

namespace fs = std::filesystem;

class DataFolderLockTest : public ::testing::Test {
 protected:
  DataFolderLockTest() { fs::create_directories(folder_); }
  ~DataFolderLockTest() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  // This initializer runs before the constructor's body, which creates the folder. The random
  // number keeps runs side by side from sharing a lock.
  fs::path folder_ =
      fs::temp_directory_path() / ("vtq-lock-" + std::to_string(std::random_device()()));
};

TEST_F(DataFolderLockTest, ASecondClientIsToldTheFolderIsInUseUntilTheFirstEnds) {
  std::string error;
  std::optional<DataFolderLock> first = DataFolderLock::Take(folder_, &error);
  ASSERT_TRUE(first) << error;
  // Both attempts come from this process, so the message has to name its own process id.
  EXPECT_FALSE(DataFolderLock::Take(folder_, &error));
  EXPECT_NE(error.find("the data folder " + folder_.string() +
                       " is in use by another client (process " + std::to_string(::getpid()) + ")"),
            std::string::npos)
      << error;
  first.reset();
  EXPECT_TRUE(DataFolderLock::Take(folder_, &error)) << error;
}

TEST_F(DataFolderLockTest, AClientThatCrashesLeavesTheFolderFree) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string ignored;
    std::optional<DataFolderLock> held = DataFolderLock::Take(folder_, &ignored);
    char mark = held ? 'y' : 'n';
    // The byte goes out only after the attempt to take the lock, so the parent's blocking read
    // doubles as the signal that the child holds the folder.
    std::ignore = ::write(ready[1], &mark, 1);
    ::pause();
    ::_exit(0);
  }
  char mark = 0;
  ASSERT_EQ(::read(ready[0], &mark, 1), 1);
  ASSERT_EQ(mark, 'y');
  std::string error;
  EXPECT_FALSE(DataFolderLock::Take(folder_, &error));
  EXPECT_NE(error.find("(process " + std::to_string(child) + ")"), std::string::npos) << error;
  ::kill(child, SIGKILL);
  // SIGKILL runs no destructors in the child. Waiting for its end matters, because until then the
  // lock may still be held and the last Take could fail.
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_TRUE(DataFolderLock::Take(folder_, &error)) << error;
}

}  // namespace
}  // namespace vt::main
