/*
 * Keeps the offered languages and the chosen one, and fills the panel that switches between them.
 * The offer is parsed on first use into three static maps: key to code, code to key and key to
 * display name. The current language is the code saved in the preferences, or else the system
 * language converted through the offer. A button press goes to the panel, which saves the choice,
 * refills itself and reloads the game.
 */
#include "startup/screens/language_helper.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "app/platform/app_platform.h"
#include "base/file_io.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/prefs/vt_prefs.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "startup/boot/vt_main.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::startup {
namespace {

using Ext = ui::VTRefDataExtension;
using Base = core::VTRefDataBaseExtension;
namespace Prefs = core::VTUtility::Prefs;

// No row of the table below has this number, so an unrecognised language normally ends at the
// default in Convert.
constexpr int kUnknownLanguage = 42;
// CompatibleLegacy compares these with keys of the offer, so they must keep to the numbering used
// in kSystemLanguages.
constexpr int kKorean = 23;
constexpr int kVietnamese = 39;
constexpr int kTraditionalChinese = 41;

// System-language numbers of the language texts a desktop reports.
constexpr std::pair<const char*, int> kSystemLanguages[] = {
    {"af", 0},       {"ar", 1},     {"eu", 2},     {"be", 3},       {"bg", 4},     {"ca", 5},
    {"cs", 7},       {"da", 8},     {"nl", 9},     {"en", 10},      {"et", 11},    {"fo", 12},
    {"fi", 13},      {"fr", 14},    {"de", 15},    {"el", 16},      {"he", 17},    {"hu", 18},
    {"is", 19},      {"id", 20},    {"it", 21},    {"ja", 22},      {"ko", 23},    {"lv", 24},
    {"lt", 25},      {"no", 26},    {"nb", 26},    {"pl", 27},      {"pt", 28},    {"ro", 29},
    {"ru", 30},      {"sh", 31},    {"sk", 32},    {"sl", 33},      {"es", 34},    {"sv", 35},
    {"th", 36},      {"tr", 37},    {"uk", 38},    {"vi", 39},      {"zh-cn", 40}, {"zh-sg", 40},
    {"zh-hans", 40}, {"zh-tw", 41}, {"zh-hk", 41}, {"zh-hant", 41}, {"zh", 6}};

std::string Lower(std::string_view text) {
  std::string out(text);
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

// Tries the whole text first and then the part before the first hyphen. "zh_TW" becomes "zh-tw"
// and gives 41 at once; "fr-FR" has no row of its own, so "fr" gives 14.
int LanguageHelper::SystemLanguageOf(std::string_view language) {
  std::string lower = Lower(language);
  std::replace(lower.begin(), lower.end(), '_', '-');
  for (const auto& [name, key] : kSystemLanguages) {
    if (lower == name) return key;
  }
  // Without a hyphen, find returns npos and base is the whole text again, so the second search
  // fails like the first and 42 is returned.
  std::string base = lower.substr(0, lower.find('-'));
  for (const auto& [name, key] : kSystemLanguages) {
    if (base == name) return key;
  }
  return kUnknownLanguage;
}

void LanguageHelper::LoadLanguageConfig(const std::string* text) {
  // Set before reading, so a missing file counts as an empty offer and is not read again on each
  // call.
  loaded_ = true;
  s_languageDictSK.clear();
  s_languageDictSV.clear();
  s_languageDictCK.clear();
  s_defaultLan = 0;
  std::string content;
  if (text != nullptr) {
    content = *text;
  } else {
    std::filesystem::path file =
        std::filesystem::path(app::AppPlatform::Parts().streamingAssetsPath) / kResourceFile;
    content = TryReadFile(file.string()).value_or("");
  }
  size_t start = 0;
  // The bound is inclusive so that the last line is handled even when empty; after it, start is
  // set past the end to stop the loop. An empty line yields one field and is skipped below.
  while (start <= content.size()) {
    size_t end = content.find('\n', start);
    std::string line =
        content.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Drops the carriage return of Windows line ends, which would otherwise stick to the display
    // name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    start = end == std::string::npos ? content.size() + 1 : end + 1;
    std::vector<std::string> fields;
    size_t at = 0;
    // Splits at each '#', keeping empty fields: "10#en#English" gives "10", "en" and "English".
    // Fields after the third are ignored.
    while (true) {
      size_t hash = line.find('#', at);
      fields.push_back(line.substr(at, hash == std::string::npos ? std::string::npos : hash - at));
      if (hash == std::string::npos) break;
      at = hash + 1;
    }
    if (fields.size() < 3) continue;
    int key = 0;
    try {
      size_t used = 0;
      key = std::stoi(fields[0], &used);
      // std::stoi stops at the first character that is no digit, so "10x" would read as 10;
      // comparing the length used rejects it. Text without a number, or one too large for int,
      // throws and skips the line as well.
      if (used != fields[0].size()) continue;
    } catch (const std::exception&) {
      continue;
    }
    // A later line replaces what an earlier one said of the same key or code.
    if (auto old = s_languageDictSK.find(key); old != s_languageDictSK.end()) {
      s_languageDictSV.erase(old->second);
    }
    // The opposite clash: if "en" now arrives with key 11, key 10 loses both its code and its
    // name.
    if (auto old = s_languageDictSV.find(fields[1]); old != s_languageDictSV.end()) {
      s_languageDictSK.erase(old->second);
      s_languageDictCK.erase(old->second);
    }
    s_languageDictSK[key] = fields[1];
    s_languageDictSV[fields[1]] = key;
    s_languageDictCK[key] = fields[2];
    // Zero means that no default has been set, so a line with key 0 can be offered but does not
    // become the default.
    if (s_defaultLan == 0 && key != 0) s_defaultLan = key;
  }
}

void LanguageHelper::EnsureLoaded() {
  if (!loaded_) LoadLanguageConfig();
}

const std::map<int, std::string>& LanguageHelper::GetDisplayDict() {
  EnsureLoaded();
  return s_languageDictCK;
}

std::string LanguageHelper::Convert(int systemLanguage) {
  EnsureLoaded();
  if (auto found = s_languageDictSK.find(systemLanguage); found != s_languageDictSK.end()) {
    return found->second;
  }
  auto fallback = s_languageDictSK.find(s_defaultLan);
  // With an empty offer there is no default either, and the result is an empty string.
  return fallback != s_languageDictSK.end() ? fallback->second : std::string();
}

std::string LanguageHelper::CurrentLanguage() {
  std::string chosen = Prefs::GetString(CurrentSelectLanguage);
  // A saved code is returned without being looked up in the offer, so KeyOfCode can answer -1 for
  // it; the display text is then empty.
  if (!chosen.empty()) return chosen;
  return Convert(SystemLanguageOf(app::AppPlatform::Parts().systemLanguage));
}

int LanguageHelper::KeyOfCode(const std::string& code) {
  EnsureLoaded();
  auto found = s_languageDictSV.find(code);
  return found != s_languageDictSV.end() ? found->second : -1;
}

std::string LanguageHelper::CurrentLanguageTxt() {
  auto found = s_languageDictCK.find(KeyOfCode(CurrentLanguage()));
  return found != s_languageDictCK.end() ? found->second : std::string();
}

void LanguageHelper::SetCurrentLanguage(int key) {
  EnsureLoaded();
  auto found = s_languageDictSK.find(key);
  if (found == s_languageDictSK.end()) return;
  Prefs::SetString(CurrentSelectLanguage, found->second);
  // Written out at once, because ChangeLanguage reloads the game right after.
  Prefs::Save();
}

std::string LanguageHelper::CompatibleLegacy() {
  // A code that is not offered gives -1 and so lands in the default, like any language without a
  // case here.
  switch (KeyOfCode(CurrentLanguage())) {
    case kKorean: return "Korean";
    case kVietnamese: return "Vietnam";
    case kTraditionalChinese: return "zh-TW";
    default: return "zh-CN";
  }
}

void LanguageHelper::ResetForTests() {
  loaded_ = false;
  s_languageDictSK.clear();
  s_languageDictSV.clear();
  s_languageDictCK.clear();
  s_defaultLan = 0;
}

void LanguagePanel::_OnEable() {
  core::VTRefBehaviour::_OnEable();
  FillData();
}

void LanguagePanel::FillData() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const std::string current = LanguageHelper::CurrentLanguageTxt();
  Ext::SetText(*table, CurrentLabel, current);
  // A copy, since the current language is removed from it and the shared dictionary must stay
  // complete.
  std::vector<std::pair<int, std::string>> pairs(LanguageHelper::GetDisplayDict().begin(),
                                                 LanguageHelper::GetDisplayDict().end());
  auto same = std::find_if(pairs.begin(), pairs.end(),
                           [&](const auto& pair) { return pair.second == current; });
  if (same != pairs.end()) pairs.erase(same);
  shown_.clear();
  auto list = List<int>::Make();
  for (const auto& pair : pairs) {
    shown_.push_back(pair.first);
    list.Add(pair.first);
  }
  // buttons_ holds base references, so they are cast for the list update, and the resulting cells
  // are stored back for the next fill to reuse.
  std::vector<Ref<LanguageButton>> cells;
  cells.reserve(buttons_.size());
  for (const auto& button : buttons_) cells.push_back(RefCast<LanguageButton>(button));
  Ref<LanguagePanel> self(this);
  Ext::UpdateListRef<LanguageButton, int>(
      *table, ButtonList, ButtonTemplate, cells, list,
      [self](LanguageButton& button, const int& key) {
        button.panel = self;
        button.key = key;
        if (Ref<core::IVTRefData> own = button.RefData()) {
          // at() throws on an unknown key; the keys in the list were taken from this same
          // dictionary.
          Ext::SetText(*own, LanguageButton::NameLabel, LanguageHelper::GetDisplayDict().at(key));
        }
      });
  buttons_.assign(cells.begin(), cells.end());
}

void LanguagePanel::ChangeLanguage(int key) {
  // Must come first: FillData and the reload depend on the new choice being in the preferences.
  LanguageHelper::SetCurrentLanguage(key);
  FillData();
  // Every text loads again in the new language.
  startup::VTMain::ReloadGame();
}

void LanguagePanel::OnBack() {
  // The panel is only hidden; _OnEable fills it anew when it is shown again.
  Object().SetActive(false);
}

void LanguagePanel::_OnFunction(int keyEvent) {
  if (keyEvent == BackKey) OnBack();
}

void LanguageButton::_OnFunction(int) {
  if (panel) panel->ChangeLanguage(key);
}

void LanguagePanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LanguageButton>();
  registry.Register<LanguagePanel>();
}

}  // namespace vt::startup
