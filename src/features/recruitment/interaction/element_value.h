#pragma once

#include <cstdint>
#include <utility>

#include "base/numbers.h"
#include "engine/describe/value.h"

namespace vt::recruitment {

// A whole number that a template gives as a number or as text; anything else counts as 0. A
// fraction is cut toward zero; a number outside the type's range (or not a number) counts as 0,
// since a template may come in a downloaded bundle.
inline int32_t IntOf(const engine::Value& value) {
  switch (value.Kind()) {
    case engine::ValueKind::Int: {
      const auto whole = value.AsInt();
      return std::in_range<int32_t>(whole) ? static_cast<int32_t>(whole) : 0;
    }
    case engine::ValueKind::Double: {
      const double number = value.AsDouble();
      // Written so that NaN fails both comparisons.
      if (!(number > -2147483649.0 && number < 2147483648.0)) return 0;
      return TruncateToInt32(number);
    }
    case engine::ValueKind::String: return TryParseInt32(value.AsString()).value_or(0);
    default: return 0;
  }
}

}  // namespace vt::recruitment
