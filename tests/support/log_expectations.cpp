/*
 * Fails the running test when an error is logged that no living guard expects. Guards add their
 * fragment to one mutex-protected state and take it out when they end, while the log sink records
 * errors there and matches them against those fragments. A listener empties both lists as a test
 * starts. Until `InstallLogChecks` has run, expectations count as met.
 */
#include "support/log_expectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "base/log.h"

namespace vt::testing {
namespace {

struct State {
  std::mutex mutex;
  std::vector<std::string> expected;
  std::vector<std::string> logged;
  // Whether the program's errors are being collected: a benchmark's own main installs no checks,
  // and then an expectation has nothing to be held against.
  bool checking = false;
};

State& TheState() {
  static State* state = new State();  // outlives every thread that logs
  return *state;
}

bool Contains(const std::vector<std::string>& lines, std::string_view fragment) {
  return std::any_of(lines.begin(), lines.end(), [fragment](const std::string& line) {
    return line.find(fragment) != std::string::npos;
  });
}

// gtest calls this before it builds the fixture, so guards held by a fixture keep their entries. A
// guard that outlives its test loses its entry, so the destructors must allow for finding none.
class ResetPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    state.expected.clear();
    state.logged.clear();
  }
};

}  // namespace

ExpectLoggedError::ExpectLoggedError(std::string_view fragment) : fragment_(fragment) {
  auto& state = TheState();
  std::lock_guard lock(state.mutex);
  state.expected.push_back(fragment_);
}

ExpectLoggedError::~ExpectLoggedError() {
  auto& state = TheState();
  bool seen;
  {
    std::lock_guard lock(state.mutex);
    // The whole test's errors are searched, so one line "load failed: a.png" meets both a "load
    // failed" and an "a.png" guard.
    seen = !state.checking || Contains(state.logged, fragment_);
    // Erases a single match: of two guards on the same fragment, the one still living keeps its
    // entry.
    auto it = std::find(state.expected.begin(), state.expected.end(), fragment_);
    if (it != state.expected.end()) state.expected.erase(it);
  }
  if (!seen) ADD_FAILURE() << "expected error not logged: " << fragment_;
}

AllowLoggedErrors::AllowLoggedErrors() {
  auto& state = TheState();
  std::lock_guard lock(state.mutex);
  state.expected.emplace_back();  // the empty fragment is in every line
}

AllowLoggedErrors::~AllowLoggedErrors() {
  auto& state = TheState();
  std::lock_guard lock(state.mutex);
  auto it = std::find(state.expected.begin(), state.expected.end(), std::string());
  if (it != state.expected.end()) state.expected.erase(it);
}

std::vector<std::string> LoggedErrors() {
  auto& state = TheState();
  std::lock_guard lock(state.mutex);
  return state.logged;
}

void InstallLogChecks() {
  {
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    state.checking = true;
  }
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetPerTest());
  AddLogSink([](LogLevel level, std::string_view message) {
    if (level < LogLevel::Warning) return;
    // The precision bounds the print, since a string_view need not end in a null.
    std::fprintf(stderr, "[%s] %.*s\n", level == LogLevel::Error ? "error" : "warning",
                 static_cast<int>(message.size()), message.data());
    if (level != LogLevel::Error) return;
    auto& state = TheState();
    bool expected;
    {
      std::lock_guard lock(state.mutex);
      state.logged.emplace_back(message);
      expected = std::any_of(state.expected.begin(), state.expected.end(),
                             [message](const std::string& fragment) {
                               return message.find(fragment) != std::string_view::npos;
                             });
    }
    // Raised after the lock is released: a failure runs gtest's listeners, and one that logged an
    // error would block on the mutex.
    if (!expected) ADD_FAILURE() << "unexpected error logged: " << message;
  });
}

}  // namespace vt::testing
