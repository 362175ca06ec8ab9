#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vt::ui {

// Texts by key for the current language. The kit needs only the look-up; the client loads the
// languages (one column of texts per language, the first row naming them).
class Localization {
 public:
  static constexpr const char* kNoDataError = "No localization data present";
  static constexpr const char* kDefaultLanguage = "English";
  // The preference that names the player's language, read when languages first load.
  static constexpr const char* kLanguagePref = "Language";
  enum class ControlScheme { Mouse = 0, Touch = 1, Controller = 2 };

  // Rows of "key,text,text..." with a first row "KEY,English,Chinese..."; replaces what was
  // loaded. Values may be quoted with double quotes to hold commas.
  static void LoadCsv(std::string_view text);
  static void Set(std::string_view key, std::string_view value);
  static bool SetLanguage(std::string_view language);
  static const std::string& language() { return mLanguage; }
  static void SetControlScheme(ControlScheme scheme) { sScheme = scheme; }
  // The text of `key` in the current language; the key itself when unknown; empty for an empty
  // key. Under touch or a controller, a form of the key with " Mobile" or " Controller" wins.
  static std::string Get(std::string_view key);
  static bool Has(std::string_view key);
  static void Clear();

 private:
  static bool Find(const std::string& key, std::string& out);

  static inline bool localizationHasBeenSet = false;
  static inline std::vector<std::string> mLanguages;
  static inline std::map<std::string, std::vector<std::string>, std::less<>> mDictionary;
  static inline std::map<std::string, std::string, std::less<>> mOldDictionary;
  static inline std::map<std::string, std::string, std::less<>> mReplacement;
  static inline int mLanguageIndex = -1;
  static inline std::string mLanguage = kDefaultLanguage;
  static inline bool mLanguageChosen = false;
  static inline ControlScheme sScheme = ControlScheme::Mouse;
};

}  // namespace vt::ui
