#include "main/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <tuple>
#include <utility>

#include <fmt/format.h>

namespace vt::main {
namespace {

// The process id the holder wrote, or an empty text when the file holds none.
std::string HolderOf(int fd) {
  char text[32] = {};
  ssize_t length = ::pread(fd, text, sizeof text - 1, 0);
  if (length <= 0) return "";
  std::string_view id(text, static_cast<std::size_t>(length));
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.remove_suffix(1);
  for (char c : id) {
    if (c < '0' || c > '9') return "";
  }
  return std::string(id);
}

}  // namespace

std::optional<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder,
                                                   std::string* error) {
  const std::filesystem::path path = folder / kFileName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = fmt::format("{}: cannot open the data folder's lock: {}", path.string(),
                         std::strerror(errno));
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int cause = errno;
    std::string holder = cause == EWOULDBLOCK ? HolderOf(fd) : "";
    ::close(fd);
    if (cause != EWOULDBLOCK) {
      *error =
          fmt::format("{}: cannot lock the data folder: {}", path.string(), std::strerror(cause));
    } else {
      *error = fmt::format(
          "the data folder {} is in use by another client{}; close it, or give this one "
          "another folder with --data-dir",
          folder.string(), holder.empty() ? "" : " (process " + holder + ")");
    }
    return std::nullopt;
  }
  // The holder's id, for the message of a client that finds the folder taken; without it the
  // lock holds all the same.
  const std::string id = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) std::ignore = ::pwrite(fd, id.data(), id.size(), 0);
  return DataFolderLock(fd);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DataFolderLock::~DataFolderLock() {
  // Closing the file gives up the lock; the file stays for the next client.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace vt::main
