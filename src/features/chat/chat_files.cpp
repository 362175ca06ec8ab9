/*
 * Reads and replaces small files whole and turns text into numbers strictly. Failures of reading,
 * writing and parsing come back as false or nothing, so callers must check the result.
 */
#include "features/chat/chat_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/logging/x_logger.h"

namespace vt::chat {

namespace fs = std::filesystem;

bool ChatFiles::WriteAtomically(const fs::path& path, const std::string& bytes) {
  // The temporary file lies in the target's own folder, because a rename replaces a file in one
  // step only within one file system.
  const fs::path temporary = path.string() + ".tmp";
  // The mode passed to open applies only to a newly created file, so fchmod sets it again for a
  // leftover temporary one.
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return false;
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  std::size_t written = 0;
  while (written < bytes.size()) {
    // write may take fewer bytes than asked; the loop goes on from where it stopped.
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) {
      ::close(fd);
      ::unlink(temporary.c_str());
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
  std::error_code error;
  fs::rename(temporary, path, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

void ChatFiles::MakePrivateFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
}

std::optional<std::string> ChatFiles::Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

void ChatFiles::SetAside(const fs::path& path) {
  std::error_code error;
  fs::rename(path, path.string() + kSetAsideSuffix, error);
  core::XLogger::LogWarning("Chat file set aside: " + path.filename().string());
}

std::optional<int32_t> ReadWholeNumber(std::string_view text) {
  int32_t value = 0;
  const char* begin = text.begin() == text.end() ? nullptr : &*text.begin();
  const char* end = begin + text.size();
  auto [at, error] = std::from_chars(begin, end, value);
  // The number must use up the whole text: "12a", " 12", "+12" and 2147483648 all give nothing,
  // while "-12" is read.
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

std::optional<int64_t> ReadWholeNumber64(std::string_view text) {
  int64_t value = 0;
  const char* begin = text.begin() == text.end() ? nullptr : &*text.begin();
  const char* end = begin + text.size();
  auto [at, error] = std::from_chars(begin, end, value);
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

}  // namespace vt::chat
