#pragma once

#include <chrono>
#include <vector>

#include "actors/support/model_loader.h"
#include "actors/support/point_table.h"
#include "actors/vel_studio_time_scale.h"
#include "actors/vtf_battle_position.h"
#include "battle_report_maker.h"
#include "battle_test.h"
#include "core/singletons/vt_singleton_helper.h"
#include "features/battle/fight_loader.h"
#include "features/battle/fight_loader_service.h"
#include "features/battle/vtf_action_mgr.h"
#include "features/battle/vtf_battle_field_controller.h"
#include "state/support/state_test.h"

namespace vt::battle::testing {

using actors::VTFBattlePosition;

// A whole battle on the real fight loader and roles: the report is loaded, its roles made, the
// opening played, every action struck, the end reported and the result opened.
class BattlePlaybackTest : public state::testing::StateTest {
 protected:
  BattlePlaybackTest() {
    // A loader of an earlier test in this program would carry its pause and its report here.
    if (VTFightLoader::HasInstance()) core::VTSingletonHelper::Release(VTFightLoader::Instance());
    VTFightLoader::Install();
    auto services = core::VTServices::Instance();
    services->Register<core::IResourceLoader>(models);
    services->Register<IFightLoader>(MakePtr<FightLoaderService>());
    services->Register<ui::IScreenManager>(screens);
    screens->answers[50106] = nullptr;
    auto field = Scene().CreateObject("field");
    table = field->AddComponent<actors::fakes::PointTable>();
    field->AddComponent<VTFBattlePosition>();
    for (int grid = 0; grid < 20; ++grid) {
      Point(VTFBattlePosition::FightPointId(grid), {grid < 10 ? -3.0 : 3.0, 0, grid % 10});
    }
    VTFightLoader::Instance()->SetIsHideSoldier(true);
    VTFActionMgr::Put(StrikeAction(kStrike));
  }
  ~BattlePlaybackTest() override {
    VTFActionMgr::Clear();
    core::VTServices::Instance()->OnSingletonRelease();
    actors::VelStudioTimeScale::Reset();
    VTFightLoader::Uninstall();
    if (VTFightLoader::HasInstance()) core::VTSingletonHelper::Release(VTFightLoader::Instance());
  }

  void Point(int id, glm::dvec3 at) {
    auto point = Scene().CreateObject(std::to_string(id));
    point->GetTransform().SetPosition(at);
    table->SetElement(id, Ref<engine::SceneObject>(point));
  }

  // Opens the battle scene for the report and plays until the result opens or time runs out.
  Ref<VTFBattleFieldController> Play(const Ptr<messages::RpgFightResponse>& report, double fps,
                                     double seconds) {
    VTFightLoader::Instance()->SetResponse(report);
    auto root = Scene().CreateObject("battle scene");
    auto field = root->AddComponent<VTFBattleFieldController>();
    field->loadedScene = true;
    for (played = 0; played < seconds && screens->LoadsOf(68006) == 0; played += 1 / fps) {
      models->AnswerAll(Scene());
      auto begun = std::chrono::steady_clock::now();
      Step(1 / fps);
      if (timeFrames) {
        frameSeconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
      }
    }
    return field;
  }

  static constexpr int kStrike = 41;
  double played = 0;
  // With `timeFrames`, the real time each frame of `Play` took.
  bool timeFrames = false;
  std::vector<double> frameSeconds;
  Ptr<actors::fakes::ModelLoader> models = MakePtr<actors::fakes::ModelLoader>();
  Ptr<RecordingScreens> screens = MakePtr<RecordingScreens>();
  Ref<actors::fakes::PointTable> table;
};

}  // namespace vt::battle::testing
