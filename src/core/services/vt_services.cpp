#include "core/services/vt_services.h"

#include "core/services/save_notice.h"
#include "core/singletons/engine_host.h"
#include "engine/platform/preferences.h"

namespace vt::core {

void EnginePrefs::SetInt(std::string_view key, int value) {
  if (auto* prefs = EngineHost::Preferences()) prefs->SetInt(key, value);
}
int EnginePrefs::GetInt(std::string_view key, int defaultValue) {
  auto* prefs = EngineHost::Preferences();
  return prefs ? prefs->GetInt(key, defaultValue) : defaultValue;
}
void EnginePrefs::SetFloat(std::string_view key, float value) {
  if (auto* prefs = EngineHost::Preferences()) prefs->SetFloat(key, value);
}
float EnginePrefs::GetFloat(std::string_view key, float defaultValue) {
  auto* prefs = EngineHost::Preferences();
  return prefs ? prefs->GetFloat(key, defaultValue) : defaultValue;
}
void EnginePrefs::SetString(std::string_view key, std::string_view value) {
  if (auto* prefs = EngineHost::Preferences()) prefs->SetString(key, value);
}
std::string EnginePrefs::GetString(std::string_view key, std::string_view defaultValue) {
  auto* prefs = EngineHost::Preferences();
  return prefs ? prefs->GetString(key, defaultValue) : std::string(defaultValue);
}
void EnginePrefs::Save() {
  if (auto* prefs = EngineHost::Preferences()) ReportSave(SavedData::Preferences, prefs->Save());
}
void EnginePrefs::DeleteAll() {
  if (auto* prefs = EngineHost::Preferences()) prefs->DeleteAll();
}
void EnginePrefs::DeleteKey(std::string_view key) {
  if (auto* prefs = EngineHost::Preferences()) prefs->DeleteKey(key);
}
bool EnginePrefs::HasKey(std::string_view key) {
  auto* prefs = EngineHost::Preferences();
  return prefs != nullptr && prefs->HasKey(key);
}

}  // namespace vt::core
