/*
 * Loads a small language offer and checks how it is parsed, which language a number resolves to
 * and how the current choice changes. The offer and the choice are static state, so the fixture
 * resets them before and after each of its tests. The system language mapping is tested without an
 * offer.
 */
#include <gtest/gtest.h>

#include "core/prefs/vt_prefs.h"
#include "startup/screens/language_helper.h"
#include "startup_screen_test.h"

namespace vt::startup {
namespace {

class LanguageHelperTest : public testing::StartupScreenTest {
 protected:
  LanguageHelperTest() {
    LanguageHelper::ResetForTests();
    // Five keys survive: 0, 40, 10, 23 and 39. Key 40 stands before 10 on purpose: the fallback
    // for an unknown number follows the order of the text, not the smallest key.
    const std::string offer =
        "0#xx#Nobody\n40#zh-CN#Simplified\nbad line\n10#en#English\n23#ko#Korean\n"
        "39#vi#Viet\n39#vi-VN#Vietnamese\n";
    LanguageHelper::LoadLanguageConfig(&offer);
  }
  ~LanguageHelperTest() override { LanguageHelper::ResetForTests(); }
};

TEST_F(LanguageHelperTest, TheOfferTheDefaultAndTheChoice) {
  EXPECT_EQ(LanguageHelper::GetDisplayDict().size(), 5u) << "short lines are skipped";
  EXPECT_EQ(LanguageHelper::GetDisplayDict().at(39), "Vietnamese") << "a later line replaces";
  EXPECT_EQ(LanguageHelper::Convert(22), "zh-CN") << "not offered: the first key that is not 0";
  EXPECT_EQ(LanguageHelper::Convert(10), "en");

  LanguageHelper::SetCurrentLanguage(23);
  EXPECT_EQ(LanguageHelper::CurrentLanguage(), "ko");
  EXPECT_EQ(LanguageHelper::CurrentLanguageTxt(), "Korean");
  EXPECT_EQ(LanguageHelper::CompatibleLegacy(), "Korean");
  LanguageHelper::SetCurrentLanguage(7);  // not offered: ignored
  EXPECT_EQ(LanguageHelper::CurrentLanguage(), "ko");
}

TEST(SystemLanguageTest, LanguageTextsMapToSystemNumbers) {
  EXPECT_EQ(LanguageHelper::SystemLanguageOf("zh-TW"), 41);
  EXPECT_EQ(LanguageHelper::SystemLanguageOf("zh_CN"), 40);
  EXPECT_EQ(LanguageHelper::SystemLanguageOf("fr-FR"), 14);
  EXPECT_EQ(LanguageHelper::SystemLanguageOf("tlh"), 42);
}

}  // namespace
}  // namespace vt::startup
