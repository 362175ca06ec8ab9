#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/serialize/vt_serialize.h"

namespace vt::core {

// The record that `VTUtility::PrefsDB` keeps in its one preference entry: four separate tables,
// so one key may hold an integer, a boolean, a float and a text at once.
struct PrefsData {
  std::map<int, int> i32Dict;
  std::map<int, bool> boolDict;
  std::map<int, float> floatDict;
  std::map<int, std::string> stringDict;
};

template <>
struct JsonCodec<PrefsData> {
  static PrefsData Read(std::string_view text);
  static std::string Write(const PrefsData& data);
};

namespace VTUtility {

// Typed values in the engine's preferences storage under keys prefixed with the product code
// ("PP_VT-Q_Volume"). Setters change the storage only; `Save` writes it to disk.
namespace Prefs {

inline constexpr std::string_view PrefsKey_Template = "PP_{0}_{1}";

std::string GetPrefsKey(std::string_view key);
std::string GetString(std::string_view key, std::string_view defaultVal = {});
void SetString(std::string_view key, std::string_view val);
int GetInt(std::string_view key, int defaultVal = 0);
void SetInt(std::string_view key, int val);
// True when the key exists and holds an integer above 0.
bool GetBoolean(std::string_view key);
void SetBoolean(std::string_view key, bool val);
float GetFloat(std::string_view key, float defaultVal = 0);
void SetFloat(std::string_view key, float val);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
// Writes the storage to the data folder now; false when it could not be written.
bool Save();

}  // namespace Prefs

// Small values under integer keys, kept together as one JSON record in the entry "P_P_DB" and
// written back on change: the first change in a frame at once, later ones in the same frame at
// the start of the next.
class PrefsDB {
 public:
  static constexpr std::string_view P_P_Key = "P_P_DB";

  static int GetInt(int key, int defaultValue);
  static bool GetBoolean(int key, bool defaultValue);
  static float GetFloat(int key, float defaultValue);
  static std::string GetString(int key, std::string_view defaultValue);
  static void SetInt(int key, int value);
  static void SetBoolean(int key, bool value);
  static void SetFloat(int key, float value);
  static void SetString(int key, std::string_view value);

  // Writes the record into the entry when it is loaded.
  static void Save();
  // The record's JSON, or "" when it is not loaded.
  static std::string ToDebugString();
  // Forgets the loaded record, so that the next use reads the entry again (a new storage).
  static void Unload();

 private:
  static PrefsData& Data();
  static void Init();
  static void SetDirty();

  static inline bool loaded_ = false;
  static inline PrefsData data_;
  static inline long long frameCount_ = 0;
  // The engine run in which a save of this frame's later changes was posted; 0 for none.
  static inline int savePostedRun_ = 0;
};

}  // namespace VTUtility
}  // namespace vt::core
