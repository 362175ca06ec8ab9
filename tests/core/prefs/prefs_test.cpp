#include <gtest/gtest.h>

#include "core/lifecycle/vt_configure.h"
#include "core/prefs/vt_prefs.h"
#include "core/prefs/vt_setting_helper.h"
#include "core/services/vt_services.h"
#include "core/support/core_test.h"
#include "support/log_expectations.h"

namespace vt::core {
namespace {

using Code = VTSettingHelper::Code;
namespace Prefs = VTUtility::Prefs;
using VTUtility::PrefsDB;

class PrefsTest : public testing::CoreTest {};

TEST(VTConfigureTest, SimpleProductCodes) {
  EXPECT_EQ(VTConfigure::ProjectNickName(), "VT-Q");
  EXPECT_EQ(VTConfigure::ProjectNickNameSimpleLower(), "vtq");
  EXPECT_EQ(VTConfigure::ProjectNickNameSimple(), "vtq");
  EXPECT_EQ(VTConfigure::ProjectNickNameSimpleUpper(), "VTQ");
  EXPECT_TRUE(VTConfigure::IsCanQuit());
}

TEST_F(PrefsTest, KeysCarryTheProductCodeReadAtEveryCall) {
  Prefs::SetInt("A", 5);
  EXPECT_EQ(Prefs().GetInt("PP_VT-Q_A", 0), 5);
  EXPECT_EQ(Prefs::GetInt("A"), 5);
  VTConfigure::SetProjectNickName("XY");
  EXPECT_EQ(Prefs::GetPrefsKey("A"), "PP_XY_A");
  EXPECT_EQ(Prefs::GetInt("A", 7), 7);
}

TEST_F(PrefsTest, BooleansAreIntegersAboveZero) {
  struct Case {
    int stored;
    bool expected;
  };
  for (Case c : {Case{2, true}, Case{1, true}, Case{0, false}, Case{-1, false}}) {
    Prefs::SetInt("flag", c.stored);
    EXPECT_EQ(Prefs::GetBoolean("flag"), c.expected) << c.stored;
  }
  EXPECT_FALSE(Prefs::GetBoolean("missing"));
  Prefs::SetBoolean("flag", true);
  EXPECT_EQ(Prefs::GetInt("flag"), 1);
}

TEST_F(PrefsTest, EnginePrefsForwardAndDefault) {
  EnginePrefs prefs;
  EXPECT_FLOAT_EQ(prefs.GetFloat("never", 2.5f), 2.5f);
  prefs.SetString("k", "v");
  EXPECT_TRUE(prefs.HasKey("k"));
  EXPECT_EQ(Prefs().GetString("k"), "v");
  prefs.DeleteKey("k");
  EXPECT_FALSE(prefs.HasKey("k"));
}

TEST_F(PrefsTest, PrefsDbReadsDefaultsWithoutWriting) {
  EXPECT_EQ(PrefsDB::GetInt(1, 9), 9);
  EXPECT_FALSE(Prefs::HasKey("P_P_DB"));
  EXPECT_EQ(PrefsDB::GetString(1, "x"), "x");
}

TEST_F(PrefsTest, PrefsDbKeepsFourSeparateTablesInOneEntry) {
  Step();
  PrefsDB::SetInt(7, 3);
  Step();
  PrefsDB::SetBoolean(7, true);
  Step();
  PrefsDB::SetString(9, "abc");
  EXPECT_EQ(Prefs::GetString("P_P_DB"),
            R"({"i32Dict":{"7":3},"boolDict":{"7":true},"floatDict":{},"stringDict":{"9":"abc"}})");
  Restart();
  EXPECT_EQ(PrefsDB::GetInt(7, 0), 3);
  EXPECT_TRUE(PrefsDB::GetBoolean(7, false));
  EXPECT_EQ(PrefsDB::GetString(9, ""), "abc");
}

TEST_F(PrefsTest, PrefsDbSavesLaterChangesOfAFrameAtTheNextFrame) {
  Step();
  PrefsDB::SetInt(1, 10);
  PrefsDB::SetInt(1, 20);  // same frame: in memory for now
  EXPECT_EQ(Prefs::GetString("P_P_DB"),
            R"({"i32Dict":{"1":10},"boolDict":{},"floatDict":{},"stringDict":{}})");
  Step();  // no further change needed for it to reach the store
  EXPECT_EQ(Prefs::GetString("P_P_DB"),
            R"({"i32Dict":{"1":20},"boolDict":{},"floatDict":{},"stringDict":{}})");
}

TEST_F(PrefsTest, PrefsDbStartsEmptyFromEmptyObjectOrUnreadableText) {
  Prefs::SetString("P_P_DB", "{}");
  EXPECT_EQ(PrefsDB::GetInt(1, 4), 4);
  EXPECT_EQ(PrefsDB::ToDebugString(),
            R"({"i32Dict":{},"boolDict":{},"floatDict":{},"stringDict":{}})");
  PrefsDB::Unload();
  Prefs::SetString("P_P_DB", "not json");
  {
    testing::ExpectLoggedError error("");  // the parse texts and the readers' own errors
    EXPECT_EQ(PrefsDB::GetInt(1, 4), 4);
  }
  EXPECT_EQ(Prefs::GetString("P_P_DB"), "not json");  // kept until the next save
}

TEST_F(PrefsTest, SettingsDefaultWithoutEntryAndSurviveARestart) {
  EXPECT_FALSE(VTSettingHelper::GetBool(Code::AutoMode, false));
  EXPECT_EQ(VTSettingHelper::GetString(Code::Localization, "none"), "none");
  VTSettingHelper::SetString(Code::Localization, "zh-CN");
  EXPECT_EQ(Prefs().GetString("PP_VT-Q_P_P_VTSetting"), R"({"20":"zh-CN"})");
  Restart();
  EXPECT_EQ(VTSettingHelper::GetString(Code::Localization, ""), "zh-CN");
}

TEST_F(PrefsTest, SettingsStoreTextsOfBooleansAndIntegers) {
  VTSettingHelper::SetBool(4, true);
  VTSettingHelper::SetI32(10002, -3);
  EXPECT_EQ(Prefs().GetString("PP_VT-Q_P_P_VTSetting"), R"({"4":"True","10002":"-3"})");
  EXPECT_TRUE(VTSettingHelper::GetBool(4, false));
  EXPECT_EQ(VTSettingHelper::GetI32(10002, 0), -3);
  VTSettingHelper::SetString(4, "tRUE");
  EXPECT_TRUE(VTSettingHelper::GetBool(4, false));
  VTSettingHelper::SetString(4, "yes");
  EXPECT_THROW(VTSettingHelper::GetBool(4, false), FormatError);
  EXPECT_THROW(VTSettingHelper::GetI32(4, 0), FormatError);
}

TEST_F(PrefsTest, WriteBeforeFirstReadKeepsTheOtherStoredSettings) {
  VTSettingHelper::SetString(Code::Localization, "Korean");
  Restart();
  VTSettingHelper::SetBool(Code::AutoMode, true);  // no read came first
  EXPECT_EQ(Prefs().GetString("PP_VT-Q_P_P_VTSetting"), R"({"20":"Korean","4":"True"})");
}

TEST_F(PrefsTest, ClearLeavesAnEmptyEntry) {
  VTSettingHelper::SetI32(50, 2);
  VTSettingHelper::Clear();
  EXPECT_EQ(Prefs().GetString("PP_VT-Q_P_P_VTSetting", "x"), "");
  Restart();
  EXPECT_EQ(VTSettingHelper::GetI32(50, 7), 7);
}

TEST_F(PrefsTest, UnreadableSettingsGiveDefaultsUntilTheNextWrite) {
  Prefs().SetString("PP_VT-Q_P_P_VTSetting", "{broken");
  {
    testing::ExpectLoggedError error("");  // the parse texts and the readers' own errors
    EXPECT_EQ(VTSettingHelper::GetI32(50, 1), 1);
  }
  VTSettingHelper::SetI32(50, 2);
  EXPECT_EQ(Prefs().GetString("PP_VT-Q_P_P_VTSetting"), R"({"50":"2"})");
}

class Audio : public IService {
 public:
  virtual int Volume() = 0;
};
class LoudAudio : public Audio {
 public:
  int Volume() override { return 10; }
};
class QuietAudio : public Audio {
 public:
  int Volume() override { return 1; }
};

TEST_F(PrefsTest, ServicesAreFoundByInterfaceAndReplaced) {
  auto services = VTServices::Instance();
  EXPECT_FALSE(services->GetService<Audio>());
  services->Register<Audio>(MakePtr<LoudAudio>());
  services->Register<Audio>(MakePtr<QuietAudio>());
  EXPECT_EQ(VTServices::Find<Audio>()->Volume(), 1);
  EXPECT_EQ(services->Handlers().size(), 1u);
  VTSingletonHelper::Release();
  EXPECT_FALSE(VTServices::Find<Audio>());  // a full restart registers them again
}

}  // namespace
}  // namespace vt::core
