/*
 * Keeps the preferences in a sorted map that is filled from a JSON file on construction and
 * written back whole by Save. Setters go through Put and typed getters through Find, so neither
 * touches the disk. Loading is all or nothing: one bad entry rejects the file, which is then set
 * aside. If that fails too, `saveBlocked_` makes Save refuse for the rest of the object's life.
 */
#include "engine/platform/preferences.h"

#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "base/log.h"
#include "engine/platform/file_io.h"

namespace vt::engine {
namespace {

// One member per key, holding one typed value: {"Volume": {"f": 0.5}}.
constexpr const char* kIntTag = "i";
// The tags are part of the file format: Load rejects an entry with an unknown one, so renaming a
// tag makes existing files unreadable.
constexpr const char* kFloatTag = "f";
constexpr const char* kStringTag = "s";
// Read and write for the file's owner, nothing for others.
constexpr unsigned kPreferencesMode = 0600;
// JSON has no infinities or NaN: such floats are written as these texts, which read back.
constexpr const char* kInfinityText = "inf";
constexpr const char* kNegativeInfinityText = "-inf";
constexpr const char* kNotANumberText = "nan";

// A float entry: a number (one beyond the float range reads as an infinity of its sign, as the
// conversion rounds) or one of the texts of a value JSON cannot hold.
std::optional<float> FloatOf(const nlohmann::json& value) {
  if (value.is_number()) {
    double number = value.get<double>();
    // Converting a double outside the float range is undefined in C++, so 1e39, past the limit of
    // about 3.4e38, becomes infinity by hand.
    if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
      float infinity = std::numeric_limits<float>::infinity();
      return number > 0 ? infinity : -infinity;
    }
    return static_cast<float>(number);
  }
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  if (text == kInfinityText) return std::numeric_limits<float>::infinity();
  if (text == kNegativeInfinityText) return -std::numeric_limits<float>::infinity();
  if (text == kNotANumberText) return std::numeric_limits<float>::quiet_NaN();
  return std::nullopt;
}

// The JSON library would write a non-finite number as null, which FloatOf refuses, and the next
// Load would then reject the whole file.
nlohmann::json FloatJson(float value) {
  if (std::isnan(value)) return kNotANumberText;
  if (std::isinf(value)) return value > 0 ? kInfinityText : kNegativeInfinityText;
  return value;
}

}  // namespace

FilePreferences::FilePreferences(std::filesystem::path path) : path_(std::move(path)) {
  Load();
}

// Does not save: changes made since the last Save are lost unless the caller saves first.
FilePreferences::~FilePreferences() = default;

void FilePreferences::Load() {
  std::error_code missing;
  // No file, as on a first start, is no error: the store stays empty and saving stays allowed.
  if (!std::filesystem::exists(path_, missing)) return;
  std::string error;
  auto text = ReadWholeTextFile(path_, &error);
  // Filled apart from `values_`, so an exception halfway through leaves the store empty rather
  // than half loaded.
  std::map<std::string, Value, std::less<>> loaded;
  if (text) {
    try {
      auto json = nlohmann::json::parse(*text);
      if (!json.is_object()) throw std::runtime_error("not an object");
      for (const auto& [key, member] : json.items()) {
        if (!member.is_object() || member.size() != 1) throw std::runtime_error("bad entry " + key);
        // A tag with the wrong kind of value falls through to the last branch: {"i": 1.5} is no
        // integer and has no other tag, so it is a bad entry.
        if (auto it = member.find(kIntTag); it != member.end() && it->is_number_integer()) {
          loaded[key] = it->get<int>();
        } else if (auto it = member.find(kFloatTag); it != member.end()) {
          std::optional<float> number = FloatOf(*it);
          if (!number) throw std::runtime_error("bad entry " + key);
          loaded[key] = *number;
        } else if (auto it = member.find(kStringTag); it != member.end() && it->is_string()) {
          loaded[key] = it->get<std::string>();
        } else {
          throw std::runtime_error("bad entry " + key);
        }
      }
      values_ = std::move(loaded);
      return;
    } catch (const std::exception& parse) {
      error = parse.what();
    }
  }
  // Reached when the file could not be read or not parsed; `error` holds the reason in both cases.
  auto aside = SetFileAside(path_);
  if (aside) {
    LogError("preferences file {} is unreadable ({}); set aside as {}", path_.string(), error,
             aside->string());
  } else {
    saveBlocked_ = true;
    LogError(
        "preferences file {} is unreadable ({}) and could not be set aside; it will not be "
        "overwritten",
        path_.string(), error);
  }
}

// The pointer leads into the map and is good only until that entry is erased. The map's
// transparent comparison lets a string_view be looked up without building a string.
const FilePreferences::Value* FilePreferences::Find(std::string_view key) const {
  auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

// Marks the store dirty even when the new value equals the old one.
void FilePreferences::Put(std::string_view key, Value value) {
  auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    found->second = std::move(value);
  }
  dirty_ = true;
}

void FilePreferences::SetInt(std::string_view key, int value) {
  Put(key, value);
}
void FilePreferences::SetFloat(std::string_view key, float value) {
  Put(key, value);
}
void FilePreferences::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

int FilePreferences::GetInt(std::string_view key, int defaultValue) const {
  const Value* value = Find(key);
  // No conversion between types: after SetFloat("Volume", 1), GetInt("Volume", 5) gives 5.
  return value && std::holds_alternative<int>(*value) ? std::get<int>(*value) : defaultValue;
}

float FilePreferences::GetFloat(std::string_view key, float defaultValue) const {
  const Value* value = Find(key);
  return value && std::holds_alternative<float>(*value) ? std::get<float>(*value) : defaultValue;
}

std::string FilePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* value = Find(key);
  return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value)
                                                              : std::string(defaultValue);
}

// True whatever the stored type, so a typed read of the same key may still give its default.
bool FilePreferences::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

void FilePreferences::DeleteKey(std::string_view key) {
  auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  dirty_ = true;
}

void FilePreferences::DeleteAll() {
  values_.clear();
  dirty_ = true;
}

bool FilePreferences::Save() {
  // Checked first, so the file that could not be moved stays as it is. `dirty_` is not consulted:
  // a save with no changes still writes.
  if (saveBlocked_) {
    LogError("preferences not saved: {} is unreadable and was kept for inspection", path_.string());
    return false;
  }
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (auto* number = std::get_if<int>(&value)) {
      // The double braces make an object with one member, {"i": 5}; single braces would make the
      // array ["i", 5], which Load rejects.
      json[key] = {{kIntTag, *number}};
    } else if (auto* real = std::get_if<float>(&value)) {
      json[key] = {{kFloatTag, FloatJson(*real)}};
    } else {
      json[key] = {{kStringTag, std::get<std::string>(value)}};
    }
  }
  std::string error;
  // Invalid UTF-8 in a text is replaced rather than failing the whole save.
  std::string text = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // On failure `dirty_` keeps its value, so changes not yet on disk still show as unsaved and a
  // later Save can try again.
  if (!WriteFileAtomically(path_, text, kPreferencesMode, &error)) {
    LogError("preferences not saved: {}", error);
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace vt::engine
