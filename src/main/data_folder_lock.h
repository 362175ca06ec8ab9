#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vt::main {

// Holds the data folder for one client: two clients writing the same preferences and chat
// records would spoil them. The hold is an exclusive lock on a file in the folder, which the
// system gives up when the process ends, however it ends; the file also names the process that
// holds it.
class DataFolderLock {
 public:
  // The folder's lock, or nothing with `error` saying which folder is in use, and by whom.
  static std::optional<DataFolderLock> Take(const std::filesystem::path& folder,
                                            std::string* error);

  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

  static constexpr const char* kFileName = "client.lock";

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace vt::main
