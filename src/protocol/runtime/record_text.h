#pragma once

#include <string>

#include "protocol/runtime/t_base.h"

namespace vt::protocol {

// The one-line text form of records: the class name and its printed fields in parentheses.
class RecordText {
 public:
  static std::string Format(const TBase& record);
  // The same text with the value of every secret field (passwords, tokens, codes) masked.
  static std::string FormatForLog(const TBase& record);
};

}  // namespace vt::protocol
