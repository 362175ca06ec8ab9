/*
 * Resolves the current language code, maps it to the table's numeric language id and looks texts
 * up by text id and language id. The code is static state shared by all lookups, while the table
 * and the registered items belong to the singleton. A switch stores the new code first and then
 * tells each registered item, which may ask for its text in turn.
 */
#include "app/localization/vt_localization_mgr.h"

#include "app/config/vt_game_info.h"
#include "app/platform/app_platform.h"
#include "core/prefs/vt_setting_helper.h"
#include "core/services/vt_services.h"
#include "core/tables/thrift_data_manager.h"
#include "core/utility/security.h"

namespace vt::app {
namespace {

using Code = core::VTSettingHelper::Code;

// The language code of the device's language ("ja", "zh-TW", "zh-Hans-CN", ...).
std::string FromSystemLanguage(const std::string& system) {
  std::string lower;
  for (char c : system) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto starts = [&](std::string_view prefix) { return lower.rfind(prefix, 0) == 0; };
  if (starts("ja")) return VTLocalizationMgr::S_Japanese;
  if (starts("ko")) return VTLocalizationMgr::S_Korean;
  if (starts("vi")) return VTLocalizationMgr::S_Vietnam;
  if (starts("zh")) {
    // For example "zh-Hant-HK" contains "hant" and gives zh-TW, while "zh-Hans-CN" matches none of
    // these and gives zh-CN.
    bool traditional =
        lower.find("hant") != std::string::npos || lower.find("tw") != std::string::npos ||
        lower.find("hk") != std::string::npos || lower.find("mo") != std::string::npos;
    return traditional ? VTLocalizationMgr::S_ZH_TW : VTLocalizationMgr::S_ZH_CN;
  }
  return VTGameInfo::DefaultLang();
}

}  // namespace

std::string VTLocalizationMgr::Localization() {
  protocol::String forced = VTGameInfo::ForceLang();
  // Checked on each call, before the cached code, so a forced language also overrides one set by
  // `SetLocalizationCode`.
  if (!forced.IsNull() && !forced.Empty()) {
    mLocalization = forced.Str();
    return mLocalization;
  }
  std::string base = core::VTUtility::BaseConfigure::BaseLanguage();
  if (!base.empty()) {
    mLocalization = base;
    return mLocalization;
  }
  // The saved choice and the device language are consulted only while nothing is cached.
  if (!mLocalization.empty()) return mLocalization;
  mLocalization = core::VTSettingHelper::GetString(Code::Localization, "");
  if (mLocalization.empty())
    mLocalization = FromSystemLanguage(AppPlatform::Parts().systemLanguage);
  return mLocalization;
}

void VTLocalizationMgr::SetLocalizationCode(const std::string& code) {
  mLocalization = code;
  core::VTSettingHelper::SetString(Code::Localization, code);
}

void VTLocalizationMgr::DoZHLocalizations(const std::function<void(const std::string&)>& action) {
  if (!action) return;
  action(S_ZH_CN);
  action(S_ZH_TW);
}

void VTLocalizationMgr::DoAllLocalizations(const std::function<void(const std::string&)>& action) {
  if (!action) return;
  for (const std::string& code : Localizations()) action(code);
}

int32_t VTLocalizationMgr::LangId() {
  const std::string code = Localization();
  const auto languages = data ? data->Languages() : nullptr;
  // A code the table does not list gives `kNoLanguage`; with no table the previous id stays.
  if (languages) mLangId = languages.Get(protocol::String(code), kNoLanguage);
  return mLangId;
}

void VTLocalizationMgr::Load() {
  // Without a table loading service `data` is left as it was.
  if (!core::VTServices::Find<core::IThriftDataLoad>()) return;
  data = core::LoadTable<data::LocalizationData>(kTableName);
}

void VTLocalizationMgr::Register(ILocalization* item, bool getValueNow) {
  if (item == nullptr) return;
  const int id = item->GetLocalizationInstanceId();
  // A second registration under the same id is ignored, and its text is not filled either.
  if (items.ContainsKey(id)) return;
  items.Set(id, item);
  if (getValueNow) item->SetLocalization(Localization());
}

void VTLocalizationMgr::Unregister(ILocalization* item) {
  if (item != nullptr) items.Remove(item->GetLocalizationInstanceId());
}

bool VTLocalizationMgr::TryGetText(int32_t bindId, std::string& text) {
  // Cleared first, so a failed lookup leaves an empty string and not the caller's old one.
  text.clear();
  if (!data || !data->Items()) return false;
  const auto* entry = data->Items().Find(bindId);
  if (entry == nullptr || !*entry) return false;
  const auto languages = data->Languages();
  // Tested before `LangId`, which would answer `kNoLanguage` for an unlisted code and let the
  // lookup go on with that id.
  if (!languages || !languages.ContainsKey(protocol::String(Localization()))) return false;
  const protocol::String* found = entry->Find(LangId());
  if (found == nullptr || found->IsNull()) return false;
  text = found->Str();
  return true;
}

void VTLocalizationMgr::SetLocalization(const std::string& key) {
  // Must come before the loop, because items that call `TryGetText` read the language through
  // `Localization`.
  SetLocalizationCode(key);
  // A copy: an item may unregister itself while it changes.
  Map<int, ILocalization*> registered = items.Copy();
  for (const auto& [id, item] : registered) {
    // An item may also have been removed by one called earlier in this loop, and its pointer in
    // the copy must then not be used.
    if (items.ContainsKey(id)) item->SetLocalization(key);
  }
}

void VTLocalizationMgr::OnSingletonInit() {
  VTSingleton<VTLocalizationMgr>::OnSingletonInit();
  Load();
}

void VTLocalizationMgr::OnSingletonReset() {
  VTSingleton<VTLocalizationMgr>::OnSingletonReset();
  Load();
}

}  // namespace vt::app
