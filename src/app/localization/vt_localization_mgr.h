#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/localization/i_localization.h"
#include "base/map.h"
#include "core/singletons/vt_singleton.h"
#include "protocol/config/localization.h"
#include "protocol/runtime/nullable_string.h"

namespace vt::app {

// Decides the interface language and fills the texts of everything bound to a text id. The
// language is, in order: the publisher's forced one, the build's base language, the player's
// saved choice, the device's language (not saved), the publisher's default. The text table is
// loaded when the manager is made and again on every reset; registrations stay.
class VTLocalizationMgr final : public core::VTSingleton<VTLocalizationMgr> {
 public:
  static constexpr const char* S_ZH_CN = "zh-CN";
  static constexpr const char* S_ZH_TW = "zh-TW";
  static constexpr const char* S_Korean = "Korean";
  static constexpr const char* S_Vietnam = "Vietnam";
  static constexpr const char* S_Japanese = "Japanese";
  static constexpr const char* Default_Localization = "zh-CN";
  static constexpr const char* kTableName = "LocalizationData";
  static constexpr int32_t kNoLanguage = 42;
  static const std::vector<std::string>& Localizations() { return kLocalizations; }

  static std::string Localization();
  // Stores the language and saves it as the player's choice.
  static void SetLocalizationCode(const std::string& code);
  static bool EnableLocalization() { return true; }
  static void DoZHLocalizations(const std::function<void(const std::string&)>& action);
  static void DoAllLocalizations(const std::function<void(const std::string&)>& action);

  int32_t LangId();
  void Load();
  void Register(ILocalization* item, bool getValueNow);
  void Unregister(ILocalization* item);
  bool TryGetText(int32_t bindId, std::string& text);
  // Switches the whole interface to language `key`.
  void SetLocalization(const std::string& key);

  void OnSingletonInit() override;
  void OnSingletonReset() override;

  int RegisteredCount() const { return items.Count(); }

  // Forgets the static language (tests).
  static void ResetForTests() { mLocalization.clear(); }

 private:
  static inline const std::vector<std::string> kLocalizations = {S_ZH_CN, S_ZH_TW, S_Korean,
                                                                 S_Vietnam, S_Japanese};
  static inline std::string mLocalization;
  Ptr<data::LocalizationData> data;
  int32_t mLangId = kNoLanguage;
  // Not owned: every item unregisters itself when it goes.
  Map<int, ILocalization*> items = Map<int, ILocalization*>::Make();
};

}  // namespace vt::app
