/*
 * Reads whole files through POSIX descriptors and replaces them by way of a temporary file, a
 * flush and a rename. Both public writers go through WriteAtomic and differ in the mode they pass.
 * Failures become an IoError with the system's error text, which TryReadFile turns into an empty
 * result.
 */
#include "base/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "base/error.h"

namespace vt {
namespace {

[[noreturn]] void ThrowIo(const char* what, const std::string& path, int error) {
  throw IoError(fmt::format("{} {}: {}", what, path, std::strerror(error)));
}

// Names the folder whose entry a rename changes: "a.txt" gives ".", "/a.txt" gives "/", "/b/a.txt"
// gives "/b".
std::string FolderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowIo("cannot write", path, errno);
    }
    // One write may take just part of the bytes, so the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void WriteAtomic(const std::string& path, std::string_view bytes, mode_t mode) {
  // A rename replaces its target in one step only within one file system, hence a name beside the
  // target. mkstemp fills in the X places in this string.
  std::string temp = path + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) ThrowIo("cannot create a temporary file for", path, errno);
  try {
    // mkstemp makes the file 0600; widen it for ordinary files as the umask allows.
    if (mode != 0600) {
      // The mask can be read only by setting one, so it is swapped and put back. Mode 0666 under
      // mask 022 gives 0644.
      mode_t mask = ::umask(0);
      ::umask(mask);
      ::fchmod(fd, mode & ~mask);
    }
    WriteAll(fd, bytes, temp);
    // The bytes must reach the disk before the rename, or a crash could leave the new name on
    // missing data.
    if (::fsync(fd) != 0) ThrowIo("cannot flush", temp, errno);
    if (::close(fd) != 0) {
      // Marks the descriptor as given up, so the handler below does not close it a second time.
      fd = -1;
      ThrowIo("cannot close", temp, errno);
    }
    fd = -1;
    if (::rename(temp.c_str(), path.c_str()) != 0) ThrowIo("cannot replace", path, errno);
  } catch (...) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  // The rename itself lasts only once the folder is on the disk too.
  int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  // The target is already replaced here, so a folder that cannot be opened is not an error.
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

}  // namespace

void WriteFileAtomic(const std::string& path, std::string_view bytes) {
  WriteAtomic(path, bytes, 0666);
}

void WriteFileAtomicPrivate(const std::string& path, std::string_view bytes) {
  WriteAtomic(path, bytes, 0600);
}

std::string ReadFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowIo("cannot open", path, errno);
  std::string bytes;
  char buffer[65536];
  while (true) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close may overwrite errno.
      int error = errno;
      ::close(fd);
      ThrowIo("cannot read", path, error);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

std::optional<std::string> TryReadFile(const std::string& path) {
  try {
    return ReadFile(path);
  } catch (const IoError&) {
    return std::nullopt;
  }
}

}  // namespace vt
