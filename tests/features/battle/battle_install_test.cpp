/*
 * Drives the guide and the battle through the services that InstallServices registers, in both
 * directions. One test stores a guide table, resets the guide manager and asks through
 * IBattleGuide whether a step waits. The other calls the startup hooks, which act on the battle
 * clock, the running field and the loader. The guide manager and the connection flag outlive a
 * test, so the fixture puts them back.
 */
#include "features/battle/battle_install.h"

#include "app/config/vt_game_info.h"
#include "battle_test.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/battle/vtf_battle_field_controller.h"
#include "resources/guide/guide_manager.h"
#include "startup/startup_services.h"

namespace vt::battle::testing {
namespace {

// The battle's own services over the real guide engine and the real field controller; the loader
// stays the fake one.
class BattleInstallTest : public BattleTest {
 protected:
  // The fake loader is registered last, so it is the one found for IFightLoader whatever
  // InstallServices put there.
  BattleInstallTest() {
    InstallServices();
    core::VTServices::Instance()->Register<IFightLoader>(loader);
  }
  // HasInstance is asked first, so a test that did not use the guide manager does not create one
  // only to reset it.
  ~BattleInstallTest() override {
    Uninstall();
    app::VTGameInfo::IsConnectedToGameServer = false;
    if (resources::GuideManager::HasInstance())
      resources::GuideManager::Instance()->OnSingletonReset();
  }
};

TEST_F(BattleInstallTest, TheBattleAsksTheGuideEngineWhetherAStepWaits) {
  app::VTGameInfo::IsConnectedToGameServer = true;
  auto row = MakePtr<data::GuideItem>(10, 65008);
  row->SetGuideOpType(2);
  auto conditions = Map<int8_t, Ptr<data::GuideConditionItem>>::Make();
  auto atCmdSkills = MakePtr<data::GuideConditionItem>(int8_t{4}, 900);
  atCmdSkills->SetAdvanceValue(10);
  conditions.Set(4, atCmdSkills);
  row->SetConditionDict(conditions);
  auto table = MakePtr<data::GuideItemList>();
  table->SetItems(List<Ptr<data::GuideItem>>(std::vector<Ptr<data::GuideItem>>{row}));
  Ptr<resources::GuideManager> engine = resources::GuideManager::Instance();
  constants->tables[engine->_VersionName()] = table;
  engine->OnSingletonReset();

  auto guide = core::VTServices::Find<IBattleGuide>();
  ASSERT_TRUE(guide);
  // Only the third argument differs: 10 equals the row's advance value and 11 does not, so the
  // second call finds no waiting step.
  EXPECT_TRUE(guide->UpdateGuideCondition(4, 900, 10, 0, 0, false, true));
  EXPECT_FALSE(guide->UpdateGuideCondition(4, 900, 11, 0, 0, false, true));
  engine->SetLatestGuidId(42);
  EXPECT_EQ(guide->LatestGuidId(), 42);
}

TEST_F(BattleInstallTest, GuideStepsFreezeAndReleaseTheBattleOnTheField) {
  auto hooks = core::VTServices::Find<startup::IGuideBattleHooks>();
  ASSERT_TRUE(hooks);
  hooks->FreezeBattleClock(true);
  EXPECT_TRUE(actors::VelStudioTimeScale::Frozen());
  hooks->FreezeBattleClock(false);
  EXPECT_FALSE(actors::VelStudioTimeScale::Frozen());
  hooks->ExitBattleGuide();  // no battle loaded: nothing happens

  // A step holding the battle before the commander skills ends through the hooks.
  auto guide = MakePtr<FakeGuide>();
  guide->waiting = {{4, 10}};
  // Takes the place of the installed guide, and has to do so before the field's first frames ask
  // about a step.
  core::VTServices::Instance()->Register<IBattleGuide>(guide);
  loader->report = Report({Action(1, 0, 4)}, true);
  Ref<engine::SceneObject> root = Scene().CreateObject("battle");
  Ref<VTFBattleFieldController> field = root->AddComponent<VTFBattleFieldController>();
  field->loadedScene = true;
  StepFrames(3);
  ASSERT_TRUE(actors::VelStudioTimeScale::Frozen());
  hooks->ExitBattleGuide();
  EXPECT_FALSE(actors::VelStudioTimeScale::Frozen());
  for (int i = 0; i < 50 && field; ++i) {
    field->OnRoleFree(nullptr, true);
    StepFrames(6);
  }
  EXPECT_EQ(screens->LoadsOf(68006), 1) << "the battle played on to its result";

  // Counted as a difference, so clears made during the playback do not matter.
  const int clears = loader->clears;
  hooks->ExitBattle();
  EXPECT_EQ(loader->clears, clears + 1);
}

}  // namespace
}  // namespace vt::battle::testing
