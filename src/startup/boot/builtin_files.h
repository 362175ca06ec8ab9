#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/utility/builtin_resources.h"

namespace vt::startup {

// The client's read-only built-in files: a file of that path under the built-in folder, else an
// asset of that name in the packed table bundle (the configuration tables the content packer
// writes, "Configure/thrift/<table>"). Paths that climb out of the folder are refused.
class BuiltinFiles final : public core::IBuiltinResources {
 public:
  static constexpr const char* kTableBundle = "abs/tables.bytes";

  explicit BuiltinFiles(std::filesystem::path root) : root_(std::move(root)) {}

  std::optional<std::string> LoadText(std::string_view name) override;

 private:
  // The table bundle's assets, read once.
  void ReadTables();

  std::filesystem::path root_;
  std::mutex mutex_;
  bool tablesRead_ = false;
  std::map<std::string, std::string, std::less<>> tables_;
};

}  // namespace vt::startup
