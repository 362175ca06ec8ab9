#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::engine {

// The read-only files that ship with the installation (built-in tables, texts, the built-in
// bundles), addressed by relative path. A path that would leave the folder finds nothing.
class BuiltinResources {
 public:
  explicit BuiltinResources(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& Root() const { return root_; }
  bool Exists(std::string_view path) const;
  // The file's bytes or text; nothing when absent or unreadable.
  std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view path) const;
  std::optional<std::string> ReadText(std::string_view path) const;
  // The full path of a resource, or nothing when `path` could leave the folder.
  std::optional<std::filesystem::path> PathOf(std::string_view path) const;

 private:
  std::filesystem::path root_;
};

}  // namespace vt::engine
