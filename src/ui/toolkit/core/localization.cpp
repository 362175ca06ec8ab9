/*
 * Reads a table of texts from CSV rows and answers look-ups by key in the current language. A
 * look-up goes through the single replacements first, then the loaded table, then the old
 * dictionary. The state is static, so the whole process shares one table and one language.
 * `LoadCsv` picks the language only after the rows are read, because `SetLanguage` matches names
 * against the header row.
 */
#include "ui/toolkit/core/localization.h"

#include "base/log.h"
#include "core/services/i_service.h"
#include "core/services/vt_services.h"

namespace vt::ui {
namespace {

// Returns at least one cell, even for a lone '\r', so callers may take the first without a check.
// The row a,"b,""c""" gives two cells: a and b,"c".
std::vector<std::string> SplitCsvLine(std::string_view line) {
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        cells.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cells.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      cells.emplace_back();
    } else if (c != '\r') {
      cells.back() += c;
    }
  }
  return cells;
}

}  // namespace

void Localization::Clear() {
  localizationHasBeenSet = false;
  mLanguages.clear();
  mDictionary.clear();
  mOldDictionary.clear();
  mReplacement.clear();
  mLanguageIndex = -1;
  mLanguage = kDefaultLanguage;
  mLanguageChosen = false;
}

void Localization::LoadCsv(std::string_view text) {
  mDictionary.clear();
  mLanguages.clear();
  bool header = true;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty()) continue;
    std::vector<std::string> cells = SplitCsvLine(line);
    if (header) {
      // The first cell heads the key column and is skipped, so text i of a row belongs to language
      // i.
      mLanguages.assign(cells.begin() + 1, cells.end());
      header = false;
      continue;
    }
    std::string key = cells.front();
    cells.erase(cells.begin());
    mDictionary[key] = std::move(cells);
  }
  localizationHasBeenSet = true;
  // Until a language is chosen, the one the player's preferences name.
  if (!mLanguageChosen) {
    if (Ptr<core::IPrefs> prefs = core::VTServices::Find<core::IPrefs>()) {
      mLanguage = prefs->GetString(kLanguagePref, kDefaultLanguage);
    }
  }
  // The new header may order the languages differently, so the index is looked up again by name.
  // On failure the cleared flag lets the next load read the preference again.
  if (!SetLanguage(mLanguage)) mLanguageChosen = false;
}

void Localization::Set(std::string_view key, std::string_view value) {
  mReplacement[std::string(key)] = std::string(value);
}

bool Localization::SetLanguage(std::string_view language) {
  for (std::size_t i = 0; i < mLanguages.size(); ++i) {
    if (mLanguages[i] == language) {
      mLanguageIndex = static_cast<int>(i);
      mLanguage = std::string(language);
      mLanguageChosen = true;
      return true;
    }
  }
  return false;
}

bool Localization::Find(const std::string& key, std::string& out) {
  if (auto r = mReplacement.find(key); r != mReplacement.end()) {
    out = r->second;
    return true;
  }
  // A row shorter than the header has no text at this index and falls through. An empty cell that
  // is present counts as found.
  if (auto d = mDictionary.find(key); d != mDictionary.end() && mLanguageIndex >= 0 &&
                                      mLanguageIndex < static_cast<int>(d->second.size())) {
    out = d->second[static_cast<std::size_t>(mLanguageIndex)];
    return true;
  }
  if (auto o = mOldDictionary.find(key); o != mOldDictionary.end()) {
    out = o->second;
    return true;
  }
  return false;
}

bool Localization::Has(std::string_view key) {
  std::string ignored;
  return Find(std::string(key), ignored);
}

std::string Localization::Get(std::string_view key) {
  if (key.empty()) return {};
  if (!localizationHasBeenSet && mReplacement.empty()) {
    LogWarning("{}", kNoDataError);
    return std::string(key);
  }
  std::string value;
  std::string k(key);
  // The longer key is tried in every source before the plain one, so a loaded "Jump Mobile" beats
  // a replacement for "Jump".
  if (sScheme == ControlScheme::Touch && Find(k + " Mobile", value)) return value;
  if (sScheme == ControlScheme::Controller && Find(k + " Controller", value)) return value;
  if (Find(k, value)) return value;
  return k;
}

}  // namespace vt::ui
