#include "core/utility/zip_simple.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include <zip.h>

#include "base/error.h"
#include "base/format.h"
#include "base/log.h"
#include "core/utility/lzma_container.h"
#include "core/utility/vt_utility.h"

namespace vt::core::VTUtility::ZipSimple {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCopyBuffer = std::size_t{256} * 1024;

std::string ZipErrorText(zip_t* archive) {
  return zip_strerror(archive);
}

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Copies one entry to `target`; throws on any failure.
void Extract(zip_t* archive, zip_int64_t index, const std::string& target, char* buffer) {
  std::unique_ptr<zip_file_t, FileCloser> entry(
      zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0));
  if (!entry) throw IoError(Format("cannot open entry {0}: {1}", index, ZipErrorText(archive)));
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw IoError("cannot create " + target);
  try {
    while (true) {
      zip_int64_t got = zip_fread(entry.get(), buffer, kCopyBuffer);
      if (got < 0)
        throw IoError(Format("damaged entry {0}: {1}", target, zip_file_strerror(entry.get())));
      if (got == 0) break;
      const char* data = buffer;
      std::size_t left = static_cast<std::size_t>(got);
      while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
          if (errno == EINTR) continue;
          throw IoError("cannot write " + target);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
      }
    }
  } catch (...) {
    // A half-written entry is no entry.
    ::close(fd);
    ::unlink(target.c_str());
    throw;
  }
  if (::close(fd) != 0) throw IoError("cannot write " + target);
}

}  // namespace

void SimpleZip(const std::string& zipFilePath, const std::vector<std::string>& files) {
  EnsureDirectory(zipFilePath);
  fs::remove(zipFilePath);
  auto [kept, common] = CollectArchiveFiles(files);
  int error = 0;
  zip_t* archive = zip_open(zipFilePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw IoError("cannot create " + zipFilePath);
  std::unique_ptr<zip_t, ArchiveCloser> guard(archive);
  for (const std::string& path : kept) {
    std::string name = path.substr(common.size());
    // A leading separator would make an absolute name, which extractors refuse.
    while (!name.empty() && name.front() == '/') name.erase(0, 1);
    zip_source_t* source = zip_source_file(archive, path.c_str(), 0, -1);
    if (source == nullptr) throw IoError("cannot read " + path);
    zip_int64_t index =
        zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(source);
      throw IoError(Format("cannot add {0}: {1}", name, ZipErrorText(archive)));
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), time(nullptr), 0);
  }
  // A closed archive is freed; one that fails to close is still open and is discarded.
  zip_t* closing = guard.release();
  if (zip_close(closing) != 0) {
    std::string reason = ZipErrorText(closing);
    zip_discard(closing);
    throw IoError(Format("cannot write {0}: {1}", zipFilePath, reason));
  }
}

bool SimpleUnzip(const std::string& zipFilePath, const std::string& folder,
                 const std::string& password, bool overWrite) {
  std::string root = EncodeDirectory(folder);
  fs::create_directories(root);
  int error = 0;
  zip_t* archive = zip_open(zipFilePath.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) {
    zip_error_t details;
    zip_error_init_with_code(&details, error);
    std::string text = zip_error_strerror(&details);
    zip_error_fini(&details);
    throw IoError(Format("cannot open {0}: {1}", zipFilePath, text));
  }
  std::unique_ptr<zip_t, ArchiveCloser> guard(archive);
  zip_set_default_password(archive, password.c_str());
  auto buffer = std::make_unique<char[]>(kCopyBuffer);
  zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    std::string name;
    try {
      const char* raw = zip_get_name(archive, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
      if (raw == nullptr) throw IoError(Format("damaged entry {0}", index));
      name = raw;
      if (!LZMA::IsSafeEntryName(name))
        throw ArgumentError("entry name leaves its folder: " + name);
      std::string target = EncodePath(root + name);
      if (!name.empty() && (name.back() == '/' || name.back() == '\\')) {
        fs::create_directories(target);
        continue;
      }
      EnsureDirectory(target);
      std::error_code exists;
      if (!overWrite && fs::exists(target, exists)) continue;
      Extract(archive, index, target, buffer.get());
    } catch (const std::exception& failure) {
      LogError("extracting {} from {}: {}", name, zipFilePath, failure.what());
      return false;
    }
  }
  return true;
}

}  // namespace vt::core::VTUtility::ZipSimple
