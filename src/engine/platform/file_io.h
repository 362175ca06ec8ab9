#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::engine {

// Whole-file reads and crash-safe writes for the platform's own files (preferences, credentials,
// downloads) and the content packer.

// The file's bytes, or nothing when it cannot be read; `error` then tells why.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                       std::string* error = nullptr);
std::optional<std::string> ReadWholeTextFile(const std::filesystem::path& path,
                                             std::string* error = nullptr);

// Writes `bytes` so that a crash leaves either the old file or the new one, never a mix: the bytes
// go to a temporary file beside the target, which is flushed to disk and then renamed over it;
// the folder is flushed too so that the rename itself survives. The file gets `mode` (e.g.
// 0600 for secrets) from its creation on. False, with `error` set, when any step fails; the old
// file is then untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         unsigned mode = 0644, std::string* error = nullptr);

// Moves an unreadable file out of the way under a new name that does not exist yet
// ("name.corrupt-1", "-2", ...), so that nothing overwrites what may still be recovered by hand.
// Answers the new path, or nothing when the rename failed.
std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& path);

}  // namespace vt::engine
