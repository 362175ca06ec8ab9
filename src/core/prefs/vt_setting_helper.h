#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/map.h"

namespace vt::core {

// The client's settings under small integer codes, held as texts in one table that is saved
// whole, as JSON, in the preference entry "P_P_VTSetting".
class VTSettingHelper {
 public:
  enum class Code : int {
    RuntimeMode = 1,
    GameMode = 2,
    GuideMode = 3,
    AutoMode = 4,
    MultiReq = 6,
    SkipFight = 8,
    PauseSendReq = 10,
    Localization = 20,
    DebugLevel = 50,
    FirebaseLoginMethod = 1000,
    Normal = 10000,
  };
  using Table = Map<int, std::string>;

  static constexpr std::string_view P_P_VTSetting = "P_P_VTSetting";

  // "True"/"False" in any letter case; another stored text throws `FormatError`.
  static bool GetBool(int code, bool defaultVal);
  static bool GetBool(Code code, bool defaultVal) {
    return GetBool(static_cast<int>(code), defaultVal);
  }
  static void SetBool(int code, bool val);
  static void SetBool(Code code, bool val) { SetBool(static_cast<int>(code), val); }
  // A decimal 32-bit integer; another stored text throws `FormatError`.
  static int GetI32(int code, int defaultVal);
  static int GetI32(Code code, int defaultVal) {
    return GetI32(static_cast<int>(code), defaultVal);
  }
  static void SetI32(int code, int val);
  static void SetI32(Code code, int val) { SetI32(static_cast<int>(code), val); }
  static std::string GetString(int code, std::string_view defaultVal);
  static std::string GetString(Code code, std::string_view defaultVal) {
    return GetString(static_cast<int>(code), defaultVal);
  }
  static void SetString(int code, std::string_view val);
  static void SetString(Code code, std::string_view val) { SetString(static_cast<int>(code), val); }

  static void Init();
  // Empties the table and the stored entry.
  static void Clear();
  // The stored table, or null when the entry is empty or unreadable.
  static Table onDefaultInit();
  static void onDefaultSave(const Table& table);

  // Hooks that replace loading from and saving to the preference entry; none by default.
  static void SetOnInit(std::function<Table()> hook) { onInit_ = std::move(hook); }
  static void SetOnSave(std::function<void(const Table&)> hook) { onSave_ = std::move(hook); }
  // Forgets the loaded table, so that the next use reads the entry again (a new storage).
  static void Unload();

 private:
  static inline bool mInited_ = false;
  static inline std::function<Table()> onInit_;
  static inline std::function<void(const Table&)> onSave_;
  static inline Table settings_;
};

}  // namespace vt::core
