/*
 * Covers small client helpers one by one: the frame rate score, colour look-ups, feature manager
 * start and stop, the capture folder, guarded callbacks, and the records of a clan fight. Most
 * tests use the app fixture with its scene and in-memory tables, while the clan fight tests need
 * neither and replace a static clock instead. Static state that refers to a test's locals has to
 * be put back before that test ends.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/clan_fight/clan_fight_battle.h"
#include "app/config/const_dict.h"
#include "app/config/vt_utils.h"
#include "app/helpers/business_center_loader_manager.h"
#include "app/helpers/color_dict.h"
#include "app/helpers/vt_capture.h"
#include "app/helpers/vt_fps.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/app_test.h"

namespace vt::app {
namespace {

class ClientHelpersTest : public testing::AppTest {};

TEST_F(ClientHelpersTest, FrameRateScoreMovesByOneAndRestartsBeyondItsBound) {
  EXPECT_EQ(VTFPS::FPS(), 35.0f);
  EXPECT_FALSE(VTFPS::IsLowFPS());
  Ref<VTFPS> meter = VTFPS::Instance();
  meter->Measure(1.0 / 40);
  meter->Measure(1.0 / 40);
  meter->Measure(1.0 / 20);
  EXPECT_EQ(meter->Score(), 0);
  EXPECT_FALSE(VTFPS::IsLowFPS());
  for (int i = 0; i < 35; ++i) meter->Measure(1.0 / 40);
  EXPECT_EQ(meter->Score(), 35);
  meter->Measure(1.0 / 40);
  // 36 is still kept; the next fast measure restarts the score at 1 instead of reaching 37.
  EXPECT_EQ(meter->Score(), 36);
  meter->Measure(1.0 / 40);
  EXPECT_EQ(meter->Score(), 1);
  meter->Measure(1.0 / 10);
  meter->Measure(1.0 / 10);
  // A score of 0 did not count as low above, yet two slow measures starting from 1 are enough.
  EXPECT_TRUE(VTFPS::IsLowFPS());
  EXPECT_FLOAT_EQ(VTFPS::FPS(), 10.0f);
}

TEST_F(ClientHelpersTest, ColoursFromHexNumbersAndTheConstantDictionary) {
  glm::vec4 orange = ColorDict::GetColor("FF8000");
  EXPECT_FLOAT_EQ(orange.r, 1.0f);
  // The middle pair 80 is 128 in decimal, hence 128 / 255. Six digits carry no alpha, and the
  // result is opaque.
  EXPECT_FLOAT_EQ(orange.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(orange.b, 0.0f);
  EXPECT_FLOAT_EQ(orange.a, 1.0f);
  EXPECT_EQ(ColorDict::GetColor(255, 0, 0), glm::vec4(1, 0, 0, 1));

  data::ConstStringDict dict("1");
  dict.SetStrDDicts(Map<int32_t, Map<int32_t, protocol::String>>{
      {700, Map<int32_t, protocol::String>{{1, "00FF00"}}}});
  tables->Put("ConstStringDict", dict);
  EXPECT_EQ(ColorDict::GetColor(700, 1, 0.5f), glm::vec4(0, 1, 0, 0.5f));
  // A missing inner key and a missing outer key both give opaque white, so callers get a usable
  // colour either way.
  EXPECT_EQ(ColorDict::GetColor(700, 2), glm::vec4(1, 1, 1, 1));
  EXPECT_EQ(ColorDict::GetColor(701, 1), glm::vec4(1, 1, 1, 1));
}

TEST_F(ClientHelpersTest, FeatureManagersStartInTheirOrderAndStopOnReleaseAndReset) {
  std::vector<std::string> journal;
  // Registered in the reverse of the expected start order, which shows that the order does not
  // come from registration.
  for (const char* name : {"ChatHandleManager", "AllyManager"}) {
    ASSERT_TRUE(BusinessCenterLoaderManager::RegisterManager(
        name, [&journal, name] { journal.push_back(std::string("start ") + name); },
        [&journal, name] { journal.push_back(std::string("stop ") + name); }));
  }
  EXPECT_FALSE(BusinessCenterLoaderManager::RegisterManager("Nobody", nullptr, nullptr));
  // The first access creates the singleton, and that is what starts the registered managers.
  BusinessCenterLoaderManager::Instance();
  core::VTSingletonHelper::SingletonReset();
  // The journal has no second start, so Instance() adds none after the reset. Reset and release
  // each run the stop callbacks, which therefore have to cope with being called twice.
  core::VTSingletonHelper::Release(BusinessCenterLoaderManager::Instance());
  EXPECT_EQ(journal, (std::vector<std::string>{"start AllyManager", "start ChatHandleManager",
                                               "stop AllyManager", "stop ChatHandleManager",
                                               "stop AllyManager", "stop ChatHandleManager"}));
  // The registered callbacks hold a reference to the local journal, so they must be dropped before
  // it goes out of scope.
  BusinessCenterLoaderManager::ClearManagers();
}

TEST_F(ClientHelpersTest, CapturesLiveInTheirFolderUntilCleared) {
  std::string path = VTCapture::CaptureScreenShot();
  // Searching backwards from position 0 can only match at the start, which makes this a prefix
  // test.
  EXPECT_EQ(path.rfind(VTLConst::DownloadRootPath() + "/capture/", 0), 0u);
  EXPECT_EQ(path.substr(path.size() - 4), ".jpg");
  EXPECT_TRUE(std::filesystem::is_directory(VTCapture::GetCaptureFolder()));
  VTCapture::Clear();
  EXPECT_FALSE(std::filesystem::exists(VTCapture::GetCaptureFolder()));
  EXPECT_EQ(VTCapture::CaptureCamera(nullptr), "");  // no renderer installed
}

TEST_F(ClientHelpersTest, CallbacksWithoutAnOwnerAreNotCalled) {
  int calls = 0;
  // The unbound callback is dropped although it has a function; the 5 counted below comes from the
  // bound one alone.
  VTUtils::DoCallback(Unbound<void()>([&] { ++calls; }));
  Trackable owner;
  VTUtils::DoCallback<int>(Bind(&owner, [&](int add) { calls += add; }), 5);
  VTUtils::DoCallback(Callback<void()>());
  EXPECT_EQ(calls, 5);

  Ref<engine::SceneObject> object = Scene().CreateObject("shown");
  Ref<engine::Component> component(&object->GetTransform());
  // Given a component, the helper switches the object that carries it.
  VTUtils::SetActiveSafe(component, true);
  EXPECT_TRUE(object->ActiveSelf());
  VTUtils::SetActiveSafe(object, false);
  EXPECT_FALSE(object->ActiveSelf());
  // An empty reference must be ignored; getting past this line is the check.
  VTUtils::SetActiveSafe(Ref<engine::SceneObject>(), true);
}

TEST(ClanFightBattleTest, BusyMarksExpireOnReadAfterEightAndOnCheckAfterTenSeconds) {
  DateTime now = DateTime(2026, 1, 1, 12);
  // The clock reads the local variable by reference, so changing now moves time for every role. It
  // is static and outlives the test, hence the restore at the end.
  ClanFightBattleRole::Now = [&now] { return now; };
  ClanFightBattleRole read;
  read.SetIsBusy(true);
  // The limit is exact: 7999 ms still reads as busy, 8000 ms does not.
  now = now.AddMilliseconds(7999);
  EXPECT_TRUE(read.isBusy());
  now = now.AddMilliseconds(1);
  EXPECT_FALSE(read.isBusy());

  ClanFightBattleRole checked;
  checked.SetIsBusy(true);
  now = now.AddSeconds(9);
  // isBusy is not asked here, because past eight seconds it would answer false by its own limit
  // and say nothing about CheckTime.
  checked.CheckTime();
  now = now.AddSeconds(1);
  checked.CheckTime();
  now = now.AddSeconds(-10);  // back inside the read window: only the check has cleared it
  EXPECT_FALSE(checked.isBusy());
  ClanFightBattleRole::Now = [] { return DateTime::Now(); };
}

TEST(ClanFightBattleTest, HarmOverridesTheServersTypeAndTheTextHasSevenLines) {
  // A second argument of 2 wins over the type given first; with 0 the first argument decides.
  EXPECT_EQ(ClanFightAction::TypeOf(0, 2), ClanFightActionType::Harm);
  EXPECT_EQ(ClanFightAction::TypeOf(1, 0), ClanFightActionType::Fight);
  ClanFightAction action;
  action.type = ClanFightActionType::Harm;
  action.actionId = 12;
  action.role = MakePtr<ClanFightBattleRole>();
  action.role->maxHp = 900;
  action.role->lineId = 2;
  action.updateHp = 400;
  std::string text = action.ToString();
  // Six line breaks make seven lines, as the last line has none after it.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6);
  EXPECT_NE(text.find("Type=[Harm]\nID=[12]\n"), std::string::npos);
  EXPECT_NE(text.find("Hp=[400/900]\nPosition[2/0]"), std::string::npos);
  action.role = nullptr;
  EXPECT_NE(action.ToString().find("Data=[null]"), std::string::npos);
}

}  // namespace
}  // namespace vt::app
