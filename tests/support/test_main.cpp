#include <gtest/gtest.h>

#include "support/log_expectations.h"

// Under the address sanitizer: the system's software OpenGL driver, which the offscreen tests draw
// with, keeps blocks of its own past the end of a test program now and then, and the system's
// D-Bus library keeps its connection to process exit; neither is a leak of the client's.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  vt::testing::InstallLogChecks();
  return RUN_ALL_TESTS();
}
