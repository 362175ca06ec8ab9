#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace vt::engine {

// The application's persistent key-value store of integers, floats and texts. Setters change
// memory only; `Save` writes the store to disk (the application also saves it when it quits).
// A key holds one value: setting it with another type replaces it, and a typed read of a key
// stored as another type gives the default. Main thread only.
class Preferences {
 public:
  virtual ~Preferences() = default;

  virtual void SetInt(std::string_view key, int value) = 0;
  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Writes the store to disk; false (and an error logged) when it could not.
  virtual bool Save() = 0;
};

// Preferences kept in one JSON file, replaced atomically on every save. A file that cannot be
// read as preferences is set aside under another name (never overwritten) and an error names
// both; the store then starts empty.
class FilePreferences final : public Preferences {
 public:
  explicit FilePreferences(std::filesystem::path path);
  ~FilePreferences() override;

  void SetInt(std::string_view key, int value) override;
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  void SetFloat(std::string_view key, float value) override;
  float GetFloat(std::string_view key, float defaultValue = 0) const override;
  void SetString(std::string_view key, std::string_view value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Save() override;

  const std::filesystem::path& Path() const { return path_; }
  bool IsDirty() const { return dirty_; }

 private:
  using Value = std::variant<int, float, std::string>;

  void Load();
  void Put(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;

  std::filesystem::path path_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  // Set when a corrupt file could not be moved aside: saving would then destroy it.
  bool saveBlocked_ = false;
};

}  // namespace vt::engine
