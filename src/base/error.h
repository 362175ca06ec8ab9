#pragma once

#include <stdexcept>
#include <string>

namespace vt {

// The client's exceptions. Guards around dispatch, timers, routines and frame hooks catch
// `std::exception`, log it and carry on; these name the usual causes.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A null `Ref`, `Ptr`, `List` or `Map` was followed.
class NullReferenceError : public Error {
 public:
  using Error::Error;
};

// An index or key outside a collection.
class OutOfRangeError : public Error {
 public:
  using Error::Error;
};

// A bad argument, pattern or piece of data.
class ArgumentError : public Error {
 public:
  using Error::Error;
};

// A pattern or text that does not have the form asked for (a format pattern, a number).
class FormatError : public ArgumentError {
 public:
  using ArgumentError::ArgumentError;
};

// A division by zero, or a value from data that does not fit the integer asked for.
class ArithmeticError : public Error {
 public:
  using Error::Error;
};

// A file that cannot be read or written.
class IoError : public Error {
 public:
  using Error::Error;
};

// An operation called in a state that does not allow it.
class InvalidOperationError : public Error {
 public:
  using Error::Error;
};

// Throws `NullReferenceError` naming what was null; kept out of line so that checks stay small.
[[noreturn]] void ThrowNull(const char* what);
[[noreturn]] void ThrowOutOfRange(long long index, long long size);

}  // namespace vt
