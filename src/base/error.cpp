/*
 * Words the messages for null and out-of-range failures and throws them; neither function returns.
 */
#include "base/error.h"

#include <fmt/format.h>

namespace vt {

void ThrowNull(const char* what) {
  throw NullReferenceError(fmt::format("null {} followed", what));
}

void ThrowOutOfRange(long long index, long long size) {
  throw OutOfRangeError(fmt::format("index {} out of range [0, {})", index, size));
}

}  // namespace vt
