#include "engine/assets/resource_path.h"

namespace vt::engine {
namespace {

// Longer names are no bundle or resource of ours and may exceed what the file system takes.
constexpr std::size_t kMaxPathBytes = 1024;

}  // namespace

bool IsContainedRelativePath(std::string_view name) {
  if (name.empty() || name.size() > kMaxPathBytes || name.front() == '/') return false;
  for (char c : name) {
    if (static_cast<unsigned char>(c) < ' ' || c == '\\' || c == '\x7f') return false;
  }
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::filesystem::path> ContainedPath(const std::filesystem::path& folder,
                                                   std::string_view name) {
  if (!IsContainedRelativePath(name)) return std::nullopt;
  return folder / std::filesystem::path(name);
}

}  // namespace vt::engine
