#include "engine/platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>

#include <fmt/format.h>

namespace vt::engine {
namespace {

// Sets aside at most this many copies of one file; past that the oldest names are taken.
constexpr int kMaxAsideCopies = 1000;

std::string Errno(std::string_view what, const std::filesystem::path& path) {
  return fmt::format("{} {}: {}", what, path.string(), std::strerror(errno));
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                       std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, Errno("cannot open", path));
    return std::nullopt;
  }
  // Read whole, not a character at a time: content files run to megabytes.
  std::vector<std::uint8_t> bytes;
  std::error_code sizeError;
  const std::uintmax_t expected = std::filesystem::file_size(path, sizeError);
  if (!sizeError && expected > 0) {
    bytes.resize(static_cast<std::size_t>(expected));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(expected));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
  }
  // A file whose size is not known ahead, or that grew meanwhile, is read on in blocks.
  constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;
  while (in && in.peek() != std::char_traits<char>::eof()) {
    const std::size_t had = bytes.size();
    bytes.resize(had + kBlockBytes);
    in.read(reinterpret_cast<char*>(bytes.data() + had), static_cast<std::streamsize>(kBlockBytes));
    bytes.resize(had + static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) {
    SetError(error, Errno("cannot read", path));
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> ReadWholeTextFile(const std::filesystem::path& path,
                                             std::string* error) {
  auto bytes = ReadWholeFile(path, error);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, unsigned mode,
                         std::string* error) {
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  // A name of its own per writer, so two processes saving at once never share a temporary file.
  std::random_device random;
  std::filesystem::path temporary =
      path.string() + fmt::format(".tmp-{}-{:08x}", ::getpid(), random());
  int fd =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) {
    SetError(error, Errno("cannot create", temporary));
    return false;
  }
  // The umask may have narrowed the mode; secrets must not end up wider than asked either.
  bool ok = ::fchmod(fd, static_cast<mode_t>(mode)) == 0;
  ok = ok && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  std::string failure = ok ? "" : Errno("cannot write", temporary);
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = Errno("cannot close", temporary);
  }
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    failure = Errno("cannot replace", path);
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    SetError(error, failure);
    return false;
  }
  int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  return true;
}

std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& path) {
  for (int copy = 1; copy <= kMaxAsideCopies; ++copy) {
    std::filesystem::path aside = path.string() + fmt::format(".corrupt-{}", copy);
    std::error_code error;
    if (std::filesystem::exists(aside, error)) continue;
    // link + unlink never replaces an existing name, unlike rename.
    if (::link(path.c_str(), aside.c_str()) == 0) {
      ::unlink(path.c_str());
      return aside;
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace vt::engine
