#pragma once

#include <filesystem>
#include <string_view>

namespace vt::engine {

// Where the application's files live on this device.
struct AppPaths {
  std::filesystem::path installFolder;  // the program's own folder
  std::filesystem::path builtinFolder;  // read-only files shipped with it
  std::filesystem::path dataFolder;     // writable, kept across runs (downloads, preferences)
  std::filesystem::path cacheFolder;    // writable, may be emptied by the system

  // The desktop's folders: built-in files in "data" beside the program, writable ones under the
  // user's data and cache folders (XDG), named `application`. VTQ_BUILTIN_DIR and VTQ_DATA_DIR
  // override the built-in and the writable folders (development, tests).
  static AppPaths ForDesktop(std::string_view application);
};

}  // namespace vt::engine
