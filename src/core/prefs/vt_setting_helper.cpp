/*
 * Holds settings as texts in one table, loaded on first use and saved whole after each set. The
 * typed getters and setters convert to and from text and go through GetString and SetString, so
 * loading, defaults and the save hook are handled in one place. An empty stored text counts as
 * unset for GetBool and GetI32.
 */
#include "core/prefs/vt_setting_helper.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/error.h"
#include "core/prefs/vt_prefs.h"
#include "core/serialize/vt_serialize.h"

namespace vt::core {
namespace {

constexpr std::string_view kTrueText = "True";
constexpr std::string_view kFalseText = "False";

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The size check comes first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

void VTSettingHelper::Init() {
  if (onInit_) settings_ = onInit_();
  // Also the fallback when the hook returns a null table.
  if (!settings_) settings_ = onDefaultInit();
  // Set even when no table was found, so later reads give defaults without loading again.
  mInited_ = true;
}

void VTSettingHelper::Unload() {
  mInited_ = false;
  // The hooks stay registered and serve the next Init.
  settings_ = nullptr;
}

VTSettingHelper::Table VTSettingHelper::onDefaultInit() {
  std::string text = VTUtility::Prefs::GetString(P_P_VTSetting, "");
  if (text.empty()) return nullptr;
  return VTUtility::Serialize::JSON::ToObject<Table>(text);
}

void VTSettingHelper::onDefaultSave(const Table& table) {
  VTUtility::Prefs::SetString(P_P_VTSetting, VTUtility::Serialize::JSON::ToJson(table));
}

std::string VTSettingHelper::GetString(int code, std::string_view defaultVal) {
  if (!mInited_) Init();
  if (!settings_) return std::string(defaultVal);
  const std::string* stored = settings_.Find(code);
  return stored ? *stored : std::string(defaultVal);
}

void VTSettingHelper::SetString(int code, std::string_view val) {
  // Loaded first, so that a write before any read keeps the other stored settings.
  if (!mInited_) Init();
  if (!settings_) settings_ = Table::Make();
  settings_.Set(code, std::string(val));
  if (onSave_) {
    onSave_(settings_);
  } else {
    onDefaultSave(settings_);
  }
}

bool VTSettingHelper::GetBool(int code, bool defaultVal) {
  std::string text = GetString(code, "");
  // Tested before trimming, so a text of blanks alone is not unset: it matches neither word and
  // throws.
  if (text.empty()) return defaultVal;
  std::string_view value = Trimmed(text);
  if (EqualsIgnoringCase(value, kTrueText)) return true;
  if (EqualsIgnoringCase(value, kFalseText)) return false;
  throw FormatError("setting " + std::to_string(code) + " is no boolean: " + text);
}

void VTSettingHelper::SetBool(int code, bool val) {
  SetString(code, val ? kTrueText : kFalseText);
}

int VTSettingHelper::GetI32(int code, int defaultVal) {
  std::string text = GetString(code, "");
  if (text.empty()) return defaultVal;
  std::string_view value = Trimmed(text);
  // std::from_chars accepts no leading plus or blanks, so " +42 " is reduced to "42" first.
  if (!value.empty() && value.front() == '+') value.remove_prefix(1);
  int parsed = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  // The end check rejects trailing characters: "12a" parses as 12 but stops at the "a".
  // "3000000000" fails through the range error.
  if (error != std::errc() || end != value.data() + value.size() || value.empty()) {
    throw FormatError("setting " + std::to_string(code) + " is no 32-bit integer: " + text);
  }
  return parsed;
}

void VTSettingHelper::SetI32(int code, int val) {
  SetString(code, std::to_string(val));
}

void VTSettingHelper::Clear() {
  // Without this load, the next read would run Init after the clearing, and an onInit_ hook could
  // bring old values back.
  if (!mInited_) Init();
  if (settings_) settings_.Clear();
  VTUtility::Prefs::SetString(P_P_VTSetting, "");
}

}  // namespace vt::core
