// An update container comes with a download. Any bytes either unpack or throw, and whatever
// they name, nothing is written outside the target folder.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/error.h"
#include "core/utility/lzma_container.h"

namespace {

std::filesystem::path WorkFolder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vt-fuzz-container-" + std::to_string(getpid()));
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const fs::path work = WorkFolder();
  fs::remove_all(work);
  fs::create_directories(work / "inside");
  const fs::path archive = work / "update.zip";
  std::ofstream(archive, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    vt::core::VTUtility::LZMA::SimpleUnzip(archive.string(), (work / "inside").string());
  } catch (const vt::Error&) {
  } catch (const std::filesystem::filesystem_error&) {
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(work)) {
    if (entry.path() != archive && entry.path() != work / "inside") __builtin_trap();
  }
  fs::remove_all(work);
  return 0;
}
