#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vt {

// Whole-file reads and writes. A write goes to a temporary file in the same folder, is flushed to
// the disk and then renamed over the target, so a reader sees the old file or the new one, never
// half of one, also when the process stops in between. Failures throw `IoError`.

void WriteFileAtomic(const std::string& path, std::string_view bytes);
// The same, with the new file readable and writable by its owner only (keys, credentials).
void WriteFileAtomicPrivate(const std::string& path, std::string_view bytes);

std::string ReadFile(const std::string& path);
// Nothing when the file does not exist or cannot be read.
std::optional<std::string> TryReadFile(const std::string& path);

}  // namespace vt
