#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace vt::testing {

// A fault test runs the client in child processes of this program, each a test of the suite
// `FaultChild` that does one thing over the data folder it is given, and kills or limits them.
//
// The kill switch stops a child with SIGKILL at a chosen file operation: `KillAt` names it as
// "<operation>:<path part>:<count>:<before|after>", where the operation is `rename` (replacing a
// file by its new version) or `fsync` (a file's bytes reaching the disk), the count is of the
// operations on paths holding the part, and before/after places the kill around the count-th one.

// How a child ended.
struct ChildEnd {
  bool killed = false;  // by SIGKILL (the kill switch or the parent)
  int exitCode = -1;    // when it exited
  int signal = 0;       // the signal that ended it, if any
  std::string output;   // what it wrote, for failure messages
  // What it reported with `WriteReport`.
  std::map<std::string, std::string> report;
};

struct ChildRun {
  // The test of suite `FaultChild` to run.
  std::string role;
  std::filesystem::path dataFolder;
  std::string killAt;
  // Further environment words of the child.
  std::map<std::string, std::string> environment;
  // An RLIMIT_FSIZE of the child in bytes; 0: none.
  long long fileSizeLimit = 0;
  double timeoutSeconds = 120;
};

ChildEnd RunChild(const ChildRun& run);

// In a child: from now on the kill switch counts (what the client's start writes before does
// not).
void ArmKillSwitch();

// In a child: the data folder it was given, or empty when this process is no child (a child
// test then skips).
std::filesystem::path ChildDataFolder();
std::string ChildSetting(const std::string& name);
// In a child: values the parent finds in `ChildEnd::report`.
void WriteReport(const std::map<std::string, std::string>& values);

// A folder of a test's own below the system's temporary folder, removed at the end.
class FaultFolder {
 public:
  explicit FaultFolder(const std::string& name);
  ~FaultFolder();
  FaultFolder(const FaultFolder&) = delete;
  FaultFolder& operator=(const FaultFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace vt::testing

#define VT_FAULT_CHILD_ONLY()                                 \
  do {                                                        \
    if (::vt::testing::ChildDataFolder().empty()) {           \
      GTEST_SKIP() << "runs only as a child of a fault test"; \
    }                                                         \
  } while (false)
