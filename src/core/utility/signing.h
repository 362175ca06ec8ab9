#pragma once

#include <string>

#include "base/map.h"

namespace vt::core::VTUtility::Sign {

// Sorts the pairs by key and signs nothing: the result is always "". Kept for its callers.
std::string FormatDictionary(const Map<std::string, std::string>& dictionary);

}  // namespace vt::core::VTUtility::Sign
