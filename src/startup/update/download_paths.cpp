#include "startup/update/download_paths.h"

#include "base/error.h"

namespace vt::startup {

bool StaysBelowRoot(std::string_view relative) {
  if (relative.empty() || relative.front() == '/' || relative.front() == '\\') return false;
  if (relative.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = relative.size();
    if (relative.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

bool IsNumericVersion(std::string_view version) {
  if (version.empty()) return false;
  bool digitSeen = false;
  for (char c : version) {
    if (c == '.') {
      if (!digitSeen) return false;
      digitSeen = false;
    } else if (c >= '0' && c <= '9') {
      digitSeen = true;
    } else {
      return false;
    }
  }
  return digitSeen;
}

std::string BelowRoot(const std::string& root, std::string_view relative) {
  if (!StaysBelowRoot(relative)) {
    throw InvalidOperationError("path leaves the download root: " + std::string(relative));
  }
  return root + "/" + std::string(relative);
}

}  // namespace vt::startup
