#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vt::chat {

// The files chat keeps on the device belong to the signed-in player alone: written whole to a
// private temporary file beside the target, flushed and renamed over it (a crash leaves the old
// file or the new one, never half of one), with mode 0600 in folders of mode 0700.
struct ChatFiles {
  static bool WriteAtomically(const std::filesystem::path& path, const std::string& bytes);
  static void MakePrivateFolder(const std::filesystem::path& folder);
  // The whole file, or nothing when it cannot be read.
  static std::optional<std::string> Read(const std::filesystem::path& path);
  // A file that cannot be read as ours is renamed aside (kept for inspection), never overwritten.
  static void SetAside(const std::filesystem::path& path);
  static constexpr const char* kSetAsideSuffix = ".unreadable";
};

// A whole decimal number that fits 32 bits, or nothing: what data and players type is read
// through it, so that text which is no number never becomes one.
std::optional<int32_t> ReadWholeNumber(std::string_view text);
std::optional<int64_t> ReadWholeNumber64(std::string_view text);

}  // namespace vt::chat
