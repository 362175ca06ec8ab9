#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::startup {

// The languages the client offers and the one chosen. Keys are the platform's system-language
// numbers (10 English, 22 Japanese, 23 Korean, 39 Vietnamese, 40 and 41 Chinese simplified and
// traditional ...); the offer is the built-in text "LanguageSupport", one "key#code#name" line a
// language. The choice is kept in the preferences as the language's code.
class LanguageHelper {
 public:
  static constexpr const char* kResourceFile = "LanguageSupport.txt";
  static constexpr const char* CurrentSelectLanguage = "CurrentSelectLanguage";

  // Reads the offer from `text` (the built-in file when null); a later line with the same key or
  // code replaces the earlier one.
  static void LoadLanguageConfig(const std::string* text = nullptr);
  static const std::map<int, std::string>& GetDisplayDict();
  static std::string CurrentLanguage();
  static std::string CurrentLanguageTxt();
  // The code of a system language, or of the first offered language when it is not offered.
  static std::string Convert(int systemLanguage);
  // Keeps `key` as the choice when it is offered.
  static void SetCurrentLanguage(int key);
  static std::string CompatibleLegacy();
  // The system-language number of a language text ("zh-TW", "ja", "fr-FR"); 42 when unknown.
  static int SystemLanguageOf(std::string_view language);

  static void ResetForTests();

 private:
  static void EnsureLoaded();
  static int KeyOfCode(const std::string& code);

  static inline bool loaded_ = false;
  static inline std::map<int, std::string> s_languageDictSK;
  static inline std::map<std::string, int> s_languageDictSV;
  static inline std::map<int, std::string> s_languageDictCK;
  static inline int s_defaultLan = 0;
};

// The language choice of the login screen: the language in use and buttons for the others; a
// choice restarts the client in the new language.
class LanguagePanel final : public core::VTRefBehaviour {
 public:
  enum Element { CurrentLabel = 1, ButtonList = 2, ButtonTemplate = 3 };
  enum Key { BackKey = 1 };

  Ref<engine::SceneObject> Parent;

  void FillData();
  void ChangeLanguage(int key);
  void OnBack() override;
  void _OnFunction(int keyEvent) override;
  // The keys of the buttons shown (tests).
  std::vector<int> ShownKeys() const { return shown_; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;

 private:
  std::vector<int> shown_;
  std::vector<Ref<core::VTRefBehaviour>> buttons_;
};

// One language button of the panel.
class LanguageButton final : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 2 };
  Ref<LanguagePanel> panel;
  int key = 0;
  void _OnFunction(int keyEvent) override;
};

}  // namespace vt::startup
