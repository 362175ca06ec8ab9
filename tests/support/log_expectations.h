#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vt::testing {

// While it lives, errors containing `fragment` may be logged; it fails the test when none was by
// the time it ends. Any other error logged during a test fails that test, since the guards
// around callbacks would otherwise hide the fault. Warnings never fail.
class ExpectLoggedError {
 public:
  explicit ExpectLoggedError(std::string_view fragment);
  ~ExpectLoggedError();
  ExpectLoggedError(const ExpectLoggedError&) = delete;
  ExpectLoggedError& operator=(const ExpectLoggedError&) = delete;

 private:
  std::string fragment_;
};

// While it lives, any error may be logged without failing the test, and none is required: for
// runs that feed code arbitrary input and check only that it survives.
class AllowLoggedErrors {
 public:
  AllowLoggedErrors();
  ~AllowLoggedErrors();
  AllowLoggedErrors(const AllowLoggedErrors&) = delete;
  AllowLoggedErrors& operator=(const AllowLoggedErrors&) = delete;
};

// Errors logged so far in the running test, expected or not.
std::vector<std::string> LoggedErrors();

// Called once by the test main.
void InstallLogChecks();

}  // namespace vt::testing
