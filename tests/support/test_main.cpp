#include <gtest/gtest.h>

#include "support/log_expectations.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  vt::testing::InstallLogChecks();
  return RUN_ALL_TESTS();
}
