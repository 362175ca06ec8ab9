#pragma once

#include <cstdint>

#include "base/numbers.h"
#include "engine/describe/value.h"

namespace vt::recruitment {

// A whole number that a template gives as a number or as text; anything else counts as 0. A
// fraction is cut toward zero; one outside the range of the type throws.
inline int32_t IntOf(const engine::Value& value) {
  switch (value.Kind()) {
    case engine::ValueKind::Int: return static_cast<int32_t>(value.AsInt());
    case engine::ValueKind::Double: return TruncateToInt32(value.AsDouble());
    case engine::ValueKind::String: return TryParseInt32(value.AsString()).value_or(0);
    default: return 0;
  }
}

}  // namespace vt::recruitment
