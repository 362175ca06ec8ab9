/*
 * Reads installed files by relative path, with `PathOf` resolving every request against the root
 * before the disk is touched.
 */
#include "engine/assets/builtin_resources.h"

#include "engine/assets/resource_path.h"
#include "engine/platform/file_io.h"

namespace vt::engine {

std::optional<std::filesystem::path> BuiltinResources::PathOf(std::string_view path) const {
  return ContainedPath(root_, path);
}

bool BuiltinResources::Exists(std::string_view path) const {
  auto full = PathOf(path);
  // The overload taking an error code answers false on a file system error instead of throwing.
  std::error_code error;
  return full && std::filesystem::is_regular_file(*full, error);
}

std::optional<std::vector<std::uint8_t>> BuiltinResources::ReadBytes(std::string_view path) const {
  auto full = PathOf(path);
  // Also turns away folders, since `Exists` accepts regular files only.
  if (!full || !Exists(path)) return std::nullopt;
  return ReadWholeFile(*full);
}

std::optional<std::string> BuiltinResources::ReadText(std::string_view path) const {
  auto full = PathOf(path);
  if (!full || !Exists(path)) return std::nullopt;
  return ReadWholeTextFile(*full);
}

}  // namespace vt::engine
