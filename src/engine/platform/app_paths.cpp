/*
 * Works out the install, built-in, data and cache folders from the running program's location and
 * the environment, creating none of them.
 */
#include "engine/platform/app_paths.h"

#include <cstdlib>

namespace vt::engine {
namespace {

constexpr const char* kBuiltinSubfolder = "data";

std::filesystem::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // Relative, empty and unset values all give an empty path, which callers read as "use the
  // fallback": "cache" is ignored, "/var/cache" is taken.
  return value != nullptr && *value == '/' ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path Home() {
  auto home = FromEnvironment("HOME");
  return home.empty() ? std::filesystem::temp_directory_path() : home;
}

}  // namespace

AppPaths AppPaths::ForDesktop(std::string_view application) {
  AppPaths paths;
  std::error_code error;
  auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  // The link names the executable, so its parent is the folder; if the link cannot be read, the
  // working directory stands in.
  paths.installFolder = error ? std::filesystem::current_path() : program.parent_path();
  paths.builtinFolder = FromEnvironment("VTQ_BUILTIN_DIR");
  if (paths.builtinFolder.empty()) paths.builtinFolder = paths.installFolder / kBuiltinSubfolder;
  // Taken as it stands, while an XDG root gets the name appended: "/d" and "app" give "/d/app".
  paths.dataFolder = FromEnvironment("VTQ_DATA_DIR");
  if (paths.dataFolder.empty()) {
    auto root = FromEnvironment("XDG_DATA_HOME");
    if (root.empty()) root = Home() / ".local" / "share";
    paths.dataFolder = root / application;
  }
  auto cache = FromEnvironment("XDG_CACHE_HOME");
  if (cache.empty()) cache = Home() / ".cache";
  paths.cacheFolder = cache / application;
  return paths;
}

}  // namespace vt::engine
