#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/log.h"

namespace vt::testing {

// What the fuzz targets of the features' readers share. The log is kept quiet, since a reader
// may log what it refuses and a line per input would slow a run to a crawl.
inline void QuietLog() {
  static const bool quiet = [] {
    AddLogSink([](LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
}

// An input read as the byte that picks a reader and the text that reader is given; nothing for
// an empty input.
struct PickedText {
  uint8_t pick;
  std::string text;
};
inline std::optional<PickedText> PickAndText(const uint8_t* data, size_t size) {
  if (size < 1) return std::nullopt;
  return PickedText{data[0], std::string(reinterpret_cast<const char*>(data) + 1, size - 1)};
}

}  // namespace vt::testing
