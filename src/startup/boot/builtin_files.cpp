/*
 * Serves built-in texts by relative path, first from a loose file under the root, then from the
 * packed table bundle. The bundle is read at the first name that has no loose file, and its tables
 * stay in memory from then on.
 */
#include "startup/boot/builtin_files.h"

#include "base/log.h"
#include "engine/assets/bundle_format.h"
#include "engine/platform/file_io.h"

namespace vt::startup {

std::optional<std::string> BuiltinFiles::LoadText(std::string_view name) {
  std::filesystem::path relative = std::filesystem::path(name).lexically_normal();
  // Normalising comes first, so "a/../b" passes as "b" while "a/../../b" becomes "../b" and is
  // refused.
  if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return std::nullopt;
  std::error_code error;
  std::filesystem::path file = root_ / relative;
  if (std::filesystem::is_regular_file(file, error)) return engine::ReadWholeTextFile(file);
  std::lock_guard lock(mutex_);
  ReadTables();
  auto found = tables_.find(relative.generic_string());
  if (found == tables_.end()) return std::nullopt;
  return found->second;
}

void BuiltinFiles::ReadTables() {
  if (tablesRead_) return;
  // Set before reading, so a missing or broken bundle is not tried again.
  tablesRead_ = true;
  std::filesystem::path file = root_ / kTableBundle;
  std::optional<std::vector<std::uint8_t>> bytes = engine::ReadWholeFile(file);
  if (!bytes) return;
  try {
    for (const engine::BundleEntry& entry : engine::ParseBundle(*bytes, file.string())) {
      tables_[entry.name] =
          std::string(reinterpret_cast<const char*>(bytes->data() + entry.offset), entry.size);
    }
  } catch (const std::exception& fault) {
    LogError("{}: {}", file.string(), fault.what());
  }
}

}  // namespace vt::startup
