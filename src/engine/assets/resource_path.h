#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace vt::engine {

// Whether `name` is a relative path that stays inside the folder it is joined to: not empty, not
// absolute, no "." or ".." part, no empty part, no backslash or control character. Bundle names
// from a manifest and built-in resource paths come from data, so they pass this first.
bool IsContainedRelativePath(std::string_view name);

// `folder` joined with `name`, or nothing when `name` could leave the folder.
std::optional<std::filesystem::path> ContainedPath(const std::filesystem::path& folder,
                                                   std::string_view name);

}  // namespace vt::engine
