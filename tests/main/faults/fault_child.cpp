/*
 * Runs a role of this same test program as a child process and can kill it at a chosen file
 * operation. RunChild passes the data folder, the kill rule and the settings through environment
 * variables, and collects the child's output and report lines through a pipe. In the child,
 * ArmKillSwitch enables the rule, and the rename and fsync defined at the end ask Matches about
 * each call and end the process at the named one. Nothing is counted before arming, so the
 * client's own start does not use up the rule's count.
 */
#include "fault_child.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

namespace vt::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDataVariable = "VT_FAULT_DATA";
constexpr const char* kKillVariable = "VT_FAULT_KILL";
constexpr const char* kReportMark = "@fault-report ";

// The parsed kill switch of this process; read once, before any thread of the client runs.
struct KillRule {
  // For "rename:ChatLog-7.txt:1:after" the fields are operation "rename", pathPart
  // "ChatLog-7.txt", count 1 and after true.
  std::string operation;
  std::string pathPart;
  int count = 0;
  bool after = false;
  // Atomic, since matching calls may come from several threads of the client at once.
  std::atomic<int> seen{0};
};

// Gives null when the variable is unset, empty or not made of exactly four parts, and then no call
// is ever killed. As the text is split at colons, the path part cannot contain one. Any last word
// other than "after" means before.
KillRule* Rule() {
  static KillRule* rule = []() -> KillRule* {
    const char* text = std::getenv(kKillVariable);
    if (text == nullptr || *text == 0) return nullptr;
    std::vector<std::string> parts;
    std::stringstream words(text);
    for (std::string part; std::getline(words, part, ':');) parts.push_back(part);
    if (parts.size() != 4) return nullptr;
    auto* made = new KillRule;
    made->operation = parts[0];
    made->pathPart = parts[1];
    made->count = std::atoi(parts[2].c_str());
    made->after = parts[3] == "after";
    return made;
  }();
  return rule;
}

// Whether this call is the one the rule names; counts it when it matches.
std::atomic<bool> armed{false};

// The path part may stand anywhere in the path. Counting starts at 1 and the test is for equality,
// so with count 2 the first match passes, the second hits and a third would not.
bool Matches(const char* operation, const char* path) {
  KillRule* rule = Rule();
  if (rule == nullptr || !armed || rule->operation != operation || path == nullptr) return false;
  if (std::strstr(path, rule->pathPart.c_str()) == nullptr) return false;
  return ++rule->seen == rule->count;
}

// SIGKILL cannot be caught and flushes or destroys nothing, which is what makes the end look like
// a crash.
[[noreturn]] void Die() {
  ::kill(::getpid(), SIGKILL);
  std::abort();
}

std::string PathOfDescriptor(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[4096];
  ssize_t length = ::readlink(link, target, sizeof target - 1);
  if (length <= 0) return {};
  // readlink adds no terminating zero, so the length it returns sets the end of the string.
  return std::string(target, static_cast<std::size_t>(length));
}

}  // namespace

ChildEnd RunChild(const ChildRun& run) {
  ChildEnd end;
  // /proc/self/exe is this program again, and the filter narrows it to the one FaultChild test
  // that plays the role.
  std::vector<std::string> words = {"/proc/self/exe", "--gtest_filter=FaultChild." + run.role};
  std::vector<std::pair<std::string, std::string>> environment = {
      {kDataVariable, run.dataFolder.string()}, {kKillVariable, run.killAt}};
  for (const auto& [name, value] : run.environment) environment.emplace_back(name, value);
  // Output goes through a pipe, which no file size limit cuts short.
  int pipeEnds[2];
  // Close-on-exec drops the child's original pipe ends at execv; the copies made as its output and
  // error streams stay open.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return end;
  pid_t child = ::fork();
  if (child == 0) {
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    if (run.fileSizeLimit > 0) {
      rlimit limit{static_cast<rlim_t>(run.fileSizeLimit), static_cast<rlim_t>(run.fileSizeLimit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      // A write past the limit then fails with EFBIG, as on a full disk, instead of a signal.
      ::signal(SIGXFSZ, SIG_IGN);
    }
    ::dup2(pipeEnds[1], 1);
    ::dup2(pipeEnds[1], 2);
    std::vector<char*> argv;
    argv.reserve(words.size());
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  ::fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
  std::string all;
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::milliseconds(static_cast<long>(run.timeoutSeconds * 1000));
  // The read end does not block, so the loop stops both when the pipe is empty for now and when it
  // is closed.
  auto drain = [&] {
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
      all.append(buffer, static_cast<std::size_t>(got));
    }
  };
  while (::waitpid(child, &status, WNOHANG) == 0) {
    // Emptying the pipe while waiting keeps a child with much output from blocking on a full pipe
    // and never ending.
    drain();
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      all += "\n(timed out)";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Picks up what the child wrote between the last round and its end.
  drain();
  ::close(pipeEnds[0]);
  if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) {
    end.signal = WTERMSIG(status);
    end.killed = end.signal == SIGKILL;
  }
  std::stringstream lines(all);
  for (std::string line; std::getline(lines, line);) {
    // The mark is searched for within the line, as other output without a line break may come
    // before it. "@fault-report log=gen-1,gen-4" gives report["log"] = "gen-1,gen-4"; only the
    // first equals sign splits.
    auto mark = line.find(kReportMark);
    if (mark == std::string::npos) continue;
    line = line.substr(mark + std::strlen(kReportMark));
    auto equals = line.find('=');
    if (equals != std::string::npos) end.report[line.substr(0, equals)] = line.substr(equals + 1);
  }
  // The end of the output holds the failure; keep the message readable.
  constexpr std::size_t kKept = 6000;
  end.output = all.size() > kKept ? all.substr(all.size() - kKept) : all;
  return end;
}

// To be called in the child once its set-up is done, right before the operation under test.
void ArmKillSwitch() {
  armed = true;
}

fs::path ChildDataFolder() {
  const char* folder = std::getenv(kDataVariable);
  return folder != nullptr ? fs::path(folder) : fs::path();
}

// An unset variable and an empty one look the same to the caller, so an empty value serves as
// "off".
std::string ChildSetting(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value != nullptr ? value : "";
}

void WriteReport(const std::map<std::string, std::string>& values) {
  // Through the output pipe, which neither a full nor a read-only folder refuses.
  for (const auto& [name, value] : values)
    std::printf("%s%s=%s\n", kReportMark, name.c_str(), value.c_str());
  // Output to a pipe is buffered, and a later SIGKILL would lose lines not yet flushed.
  std::fflush(stdout);
}

FaultFolder::FaultFolder(const std::string& name) {
  std::random_device seed;
  path_ = fs::temp_directory_path() / ("vtq-fault-" + name + "-" + std::to_string(seed()));
  fs::create_directories(path_);
}

FaultFolder::~FaultFolder() {
  std::error_code ignored;
  // A test may have made parts read-only.
  for (auto it = fs::recursive_directory_iterator(path_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // Done on each entry before the iterator moves on, so a folder is opened up before the walk
    // goes into it.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

}  // namespace vt::testing

// The kill switch: the client's file replacements and flushes pass through these, which stand
// in for the C library's in this program and forward to them.
extern "C" int rename(const char* from, const char* to) {
  using Rename = int (*)(const char*, const char*);
  // RTLD_NEXT finds the C library's function behind this one; calling rename by name here would
  // recurse.
  static Rename real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
  // Matched by the destination, so a rule names the final file and not its temporary one. Matches
  // counts, so it is asked exactly once per call.
  bool hit = vt::testing::Matches("rename", to);
  if (hit && !vt::testing::Rule()->after) vt::testing::Die();
  int result = real(from, to);
  if (hit) vt::testing::Die();
  return result;
}

extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static Fsync real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  // Without a rule the descriptor's path is not looked up at all. An fsync has only a descriptor,
  // so the path comes from /proc.
  bool hit = vt::testing::Rule() != nullptr &&
             vt::testing::Matches("fsync", vt::testing::PathOfDescriptor(fd).c_str());
  // With "before" the process dies with the flush not yet requested; with "after" it dies once the
  // real call has returned.
  if (hit && !vt::testing::Rule()->after) vt::testing::Die();
  int result = real(fd);
  if (hit) vt::testing::Die();
  return result;
}
