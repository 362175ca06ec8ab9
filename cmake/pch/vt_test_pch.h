
// The test framework, for the programs and libraries below tests/.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
