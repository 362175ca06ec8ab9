#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vt::startup {

// The configuration archive: five LZMA property bytes, a signed 32-bit entry count, then per
// entry a 32-bit name length, the UTF-8 name (a path below the download root), the 64-bit
// unpacked size and a raw LZMA stream of exactly that many bytes, without an end marker. The
// streams lie back to back; each is decoded with the one set of properties.
struct ConfigArchiveEntry {
  std::string name;
  std::string bytes;
};

// How an unpack went. The archive's header and framing are read to the end even when entries
// fail, so that each failed entry is counted.
struct ConfigUnpackResult {
  int32_t total = 0;
  std::vector<std::string> written;  // names, in archive order
  std::vector<std::string> failed;   // names that could not be decoded, or lead outside
  bool Succeeded() const { return failed.empty() && static_cast<int32_t>(written.size()) == total; }
};

// Unpacks `zipFile` below `folder`, reporting k / N after each entry. A file that cannot be read,
// a bad header or framing that runs past the end throws; an entry that fails is counted and the
// next one is read. Every name is checked to stay below `folder` before anything is written.
ConfigUnpackResult UnzipConfigArchive(const std::string& zipFile, const std::string& folder,
                                      const std::function<void(float)>& onProgress);

// Writes an archive of `entries` at the given preset, for the packer and for tests.
std::string BuildConfigArchive(const std::vector<ConfigArchiveEntry>& entries, uint32_t preset = 6);

}  // namespace vt::startup
