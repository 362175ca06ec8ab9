#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "actors/vel_studio_time_scale.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "engine/fonts/font.h"
#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/render/render_module.h"
#include "engine/render/scene_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "features/battle/battle_ids.h"
#include "features/battle/fight_loader.h"
#include "features/battle/vtf_battle_field_controller.h"
#include "main/client_host.h"
#include "net/net_mgr.h"
#include "net/request_factory.h"
#include "net/socket_client.h"
#include "net/vt_url.h"
#include "peer/peer_server.h"
#include "protocol/combat/battle_action.h"
#include "protocol/combat/battle_report.h"
#include "resources/loading/ui_load_level.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/toolkit/ui_asset_library.h"

// A battle report from the game server played in the whole client: the battle scene, its HUD,
// the roles, the actions, the result panel and the way back.
namespace vt::battle {
namespace {

constexpr int kLeaveButton = 21;

int TopScene() {
  if (!resources::SceneMgr::HasInstance()) return 0;
  Ref<resources::IVTSceneViewer> top = resources::SceneMgr::Instance()->TopScene();
  return top ? top->SceneId() : 0;
}

// The client connected to the game server of the peer, as the sign-in leaves it.
void ConnectToGame(testing::Journey& journey) {
  net::VTURL game;
  game.Address.push_back({"127.0.0.1", journey.GamePeer().Port()});
  net::NetMgr::Instance()->Socket().Connect(game);
  ASSERT_TRUE(journey.WaitUntil([] { return net::NetMgr::Instance()->Socket().IsConnected(); }));
}

// The request with which a fight of any mode starts; the peer answers with its report.
void StartFight() {
  net::RequestFactory::SendDungeonRequest(0, 0, 0, false, 0, false, 0, nullptr);
}

// Draws the client's frames offscreen with the interface's font, so that a journey can keep some
// as pictures. Made before the journey, so that the window's context and the fonts outlast the
// client.
class FrameCamera {
 public:
  FrameCamera() {
    std::string error;
    window_ = engine::Window::Open({.title = "battle journey", .width = 640, .height = 360, .hidden = true}, &error);
    fonts_ = engine::FontLibrary::Create(&error);
    if (Ptr<engine::Font> font = fonts_ ? fonts_->Load(kFontFamily, &error) : nullptr) {
      ui::UIAssetLibrary::SetFont(kFontFamily, font);
      ui::UIAssetLibrary::SetDefaultFont(font);
    }
  }
  ~FrameCamera() {
    ui::UIAssetLibrary::SetDefaultFont(nullptr);
    ui::UIAssetLibrary::SetFont(kFontFamily, nullptr);
  }
  // Draws the frames of the journey's client from now on.
  void Attach(testing::Journey& journey) {
    journey_ = &journey;
    if (!window_) return;
    main::ClientHost& client = journey.Client();
    client.Module().Display().UpdateFrom(*window_);
    renderer_ = MakePtr<engine::SceneRenderer>(client.Module());
    client.GetEngine().SetFrameRenderer(renderer_);
  }
  // Writes the next frame to `name`.png in the folder VTQ_BATTLE_FRAMES names, when it names one.
  void Keep(const std::string& name) {
    const char* folder = std::getenv("VTQ_BATTLE_FRAMES");
    if (!renderer_ || folder == nullptr || *folder == 0) return;
    renderer_->CaptureNextFrame();
    journey_->Step();
    std::string error;
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(engine::WritePng(renderer_->TakeCapture(),
                                 (std::filesystem::path(folder) / (name + ".png")).string(),
                                 &error))
        << error;
  }

 private:
  static constexpr const char* kFontFamily = "Noto Serif CJK SC";
  testing::Journey* journey_ = nullptr;
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::FontLibrary> fonts_;
  Ptr<engine::SceneRenderer> renderer_;
};

// Every unit's hit points after the last hit the scenario's reports deal it, by instance id.
std::map<int, long long> FinalHitPoints(const std::string& scenario) {
  std::ifstream in(std::string(VT_CONTENT_DIR) + "/peer/" + scenario);
  nlohmann::json peer = nlohmann::json::parse(in);
  std::map<int, long long> hp;
  for (const auto& rule : peer["rules"]) {
    for (const auto& send : rule["send"]) {
      const auto& report = send["message"];
      int kind = report.value("RespType", 0);
      if (send.value("response", 0) != 231 || (kind != 0 && kind != 1 && kind != 16)) continue;
      for (const char* side : {"AttackerFriend", "TargetFriend"}) {
        if (!report.contains(side)) continue;
        for (const auto& unit : report[side]) {
          hp.try_emplace(unit["Value"]["Role_instance_id"], unit["Value"].value("Hp_long", 0LL));
        }
      }
      if (!report.contains("FightActionList")) continue;
      for (const auto& action : report["FightActionList"]) {
        if (!action.contains("AttackTargetList")) continue;
        for (const auto& target : action["AttackTargetList"]) {
          if (!target.contains("HarmTargetList")) continue;
          for (const auto& hit : target["HarmTargetList"]) {
            if (hit.contains("Object_hp_long") && hit.value("DamageHp_long", 0LL) != 0) {
              hp[hit["TargetObjectID"]] = hit["Object_hp_long"];
            }
          }
        }
      }
    }
  }
  return hp;
}

TEST(BattleJourney, ADuelPlaysToTheResultAndLeaves) {
  testing::Journey journey({.gameScenario = "battle_duel.json"});
  journey.Start();
  ConnectToGame(journey);
  StartFight();
  ASSERT_TRUE(journey.WaitUntil([] { return bool(VTFightLoader::Instance()->Controller()); }, 20.0))
      << "the battle scene opens";
  ASSERT_TRUE(journey.WaitUntil([] { return VTFightLoader::Instance()->Roles().size() == 2; }))
      << "both generals stand on the field";
  ASSERT_TRUE(journey.WaitUntilScreen(kFightResultScene, 60.0)) << TopScene();
  journey.Tap(kLeaveButton);
  ASSERT_TRUE(journey.WaitUntil([] { return !VTFightLoader::Instance()->Controller(); }));
  EXPECT_TRUE(VTFightLoader::Instance()->Roles().empty());
  EXPECT_FALSE(VTFightLoader::Instance()->IsFighting);
  EXPECT_FLOAT_EQ(actors::VelStudioTimeScale::Scale(), 1.0f);
}

TEST(BattleJourney, SixAgainstSixPlaysToTheEndWithTheReportsHitPoints) {
  FrameCamera frames;
  testing::Journey journey({.gameScenario = "battle_six_against_six.json"});
  journey.Start();
  frames.Attach(journey);
  ConnectToGame(journey);
  StartFight();
  VTFightLoader* loader = nullptr;
  // The opening is over and the first blows fall.
  ASSERT_TRUE(journey.WaitUntil(
      [&] {
        loader = VTFightLoader::Instance().Get();
        return loader->Controller() && loader->Roles().size() >= 12 &&
               !resources::UILoadLevel::IsLoading() && loader->CurrentAction() &&
               loader->CurrentAction()->Action_id() >= 3;
      },
      30.0));
  frames.Keep("battle-start");
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return loader->CurrentAction() && loader->CurrentAction()->Action_id() > 20; }, 60.0));
  frames.Keep("battle-middle");
  ASSERT_TRUE(journey.WaitUntilScreen(kFightResultScene, 120.0)) << TopScene();
  std::map<int, long long> expected = FinalHitPoints("battle_six_against_six.json");
  for (const auto& role : loader->Roles()) {
    ASSERT_TRUE(role);
    int id = role->Data()->InstanceId;
    if (expected.contains(id)) EXPECT_EQ(role->Data()->Hp, expected[id]) << "unit " << id;
  }
  frames.Keep("battle-end");
  journey.Tap(kLeaveButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return !bool(loader->Controller()); }));
  EXPECT_TRUE(loader->Roles().empty());
}

}  // namespace
}  // namespace vt::battle
