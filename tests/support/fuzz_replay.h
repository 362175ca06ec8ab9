#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vt::testing {

// A fuzz target of a replay program: its file's stem and its entry point.
struct FuzzTarget {
  const char* name;
  int (*run)(const uint8_t* data, size_t size);
};

// The targets of this program, from the table its build generates.
std::span<const FuzzTarget> FuzzTargets();

}  // namespace vt::testing
