#pragma once

#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <utility>

namespace vt::testing {

[[noreturn]] inline void ThrowNoValue(const std::source_location& where) {
  throw std::logic_error(std::string("no value at ") + where.file_name() + ":" +
                         std::to_string(where.line()));
}

// The value of an optional that the test needs to go on. An empty one throws, which the test
// runner reports as a failure of the test, with the place of the call; so a test writes
// `const auto& reply = Have(found);` where it would otherwise assert and then dereference.
template <class T>
const T& Have(const std::optional<T>& value,
              const std::source_location& where = std::source_location::current()) {
  if (!value) ThrowNoValue(where);
  return *value;
}

template <class T>
T& Have(std::optional<T>& value,
        const std::source_location& where = std::source_location::current()) {
  if (!value) ThrowNoValue(where);
  return *value;
}

// An optional made in the call itself is kept by value.
template <class T>
T Have(std::optional<T>&& value,
       const std::source_location& where = std::source_location::current()) {
  if (!value) ThrowNoValue(where);
  return std::move(*value);
}

}  // namespace vt::testing
