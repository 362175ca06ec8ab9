#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "actors/vel_studio_time_scale.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "actors/vtf_skill_object.h"
#include "core/components/i_vt_ref_data.h"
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
#include "features/battle/vtf_fight_result_pages.h"
#include "features/battle/vtf_fight_result_panel.h"
#include "features/battle/vtf_fight_view.h"
#include "features/battle/vtf_role_ui.h"
#include "features/battle/vtf_skill_ui.h"
#include "main/client_host.h"
#include "net/net_mgr.h"
#include "net/request_factory.h"
#include "net/socket_client.h"
#include "net/vt_url.h"
#include "peer/peer_codec.h"
#include "peer/peer_server.h"
#include "peer/scripted_peer.h"
#include "protocol/combat/battle_action.h"
#include "protocol/combat/battle_report.h"
#include "protocol/combat/battle_request.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/runtime/record_json.h"
#include "resources/loading/ui_load_level.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "support/screen_test.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/ui_asset_library.h"

// A battle report from the game server played in the whole client: the battle scene, its HUD,
// the roles, the actions, the result panel and the way back.
namespace vt::battle {
namespace {

// Elements of the HUD and of the result panel.
enum HudElement {
  SkipButton = 5,
  PauseOverlay = 14,
  LogToggle = 16,
  FastToggle = 17,
  LogScroll = 13,
  LogPanel = 18,
  PauseButton = 40,
  LeaveButton = 41,
  ResumeButton = 42,
};
enum ResultElement {
  CountPage = 15,
  LogPage = 16,
  ReplayButton = 20,
  StatisticsButton = 104,
  LogButton = 204,
  CountPageClose = 103,
  LogPageClose = 12,
};
constexpr int kLeaveButton = 21;
constexpr int kWorldMap = 68020;
constexpr int16_t kStoredFightAddress = 387;
constexpr int16_t kDungeonRequest = 98;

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

// The operations of the battle requests the peer has received, in order.
std::vector<int> DungeonOperations(testing::Journey& journey) {
  std::vector<int> operations;
  for (const peer::PeerRequest& request : journey.GamePeer().Peer().Requests()) {
    if (request.id != kDungeonRequest) continue;
    messages::RpgDungeonRequest read;
    protocol::RecordCodec::Deserialize(request.payload, read);
    operations.push_back(read.ReqType());
  }
  return operations;
}

int Count(const std::vector<int>& values, int value) {
  return static_cast<int>(std::count(values.begin(), values.end(), value));
}

Ref<VTFBattleFieldController> Field() {
  return RefCast<VTFBattleFieldController>(VTFightLoader::Instance()->Controller());
}

bool Within(engine::SceneObject& part, engine::SceneObject& whole) {
  for (engine::Transform* at = &part.GetTransform(); at != nullptr; at = at->Parent()) {
    if (&at->Object() == &whole) return true;
  }
  return false;
}

// Taps element `id` of a page with a binding table of its own.
void TapIn(testing::Journey& journey, engine::SceneObject& page, int id) {
  Ref<core::IVTRefData> table = page.GetComponent<core::IVTRefData>();
  ASSERT_TRUE(table);
  Ref<engine::SceneObject> part = table->GetEngineElementSceneObject(id);
  ASSERT_TRUE(part) << "no element " << id;
  journey.Step(30);
  std::string problem = testing::TapThroughCamera(journey.Player(), *journey.UICamera(), *part);
  ASSERT_TRUE(problem.empty()) << problem;
  journey.Step(2);
}

// Flips a switch of the HUD: its box, as a finger finds it.
void TapSwitch(testing::Journey& journey, int id) {
  Ref<VTFightView> hud = RefCast<VTFightView>(VTFightLoader::Instance()->UI());
  ASSERT_TRUE(hud);
  Ref<engine::SceneObject> toggle = hud->RefData()->GetEngineElementSceneObject(id);
  ASSERT_TRUE(toggle && toggle->GetTransform().ChildCount() > 0) << "no switch " << id;
  engine::SceneObject& box = toggle->GetTransform().GetChild(0).Object();
  // The switch's collider covers its box and label; the finger lands on the box.
  Ref<engine::SceneObject> hit = testing::TapOverObject(journey.Player(), *journey.UICamera(), box);
  ASSERT_TRUE(hit && Within(*hit, *toggle)) << "switch " << id << " is covered";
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
    window_ = engine::Window::Open(
        {.title = "battle journey", .width = 640, .height = 360, .hidden = true}, &error);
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
    // Only the frames kept as pictures are drawn; every frame is still laid out.
    renderer_->DrawOnlyCapturedFrames(true);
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
  FrameCamera frames;
  testing::Journey journey({.gameScenario = "battle_duel.json"});
  journey.Start();
  frames.Attach(journey);
  ConnectToGame(journey);
  StartFight();
  ASSERT_TRUE(journey.WaitUntil([] { return bool(VTFightLoader::Instance()->Controller()); }, 20.0))
      << "the battle scene opens";
  ASSERT_TRUE(journey.WaitUntil([] { return VTFightLoader::Instance()->Roles().size() == 2; }))
      << "both generals stand on the field";
  // Once the fight has begun, each general's label shows his bars, a label whose load ended
  // after the first action too.
  auto labelled = [] {
    auto field = RefCast<VTFBattleFieldController>(VTFightLoader::Instance()->Controller());
    if (!field || !field->LabelBarsShown()) return false;
    for (const auto& role : VTFightLoader::Instance()->Roles())
      if (!RoleLabel(role)) return false;
    return true;
  };
  ASSERT_TRUE(journey.WaitUntil(labelled, 20.0)) << "the fight begins with its labels";
  for (const auto& role : VTFightLoader::Instance()->Roles()) {
    Ref<engine::SceneObject> bars =
        RoleLabel(role)->RefData()->GetEngineElementSceneObject(VTFRoleUI::Bars);
    ASSERT_TRUE(bars);
    EXPECT_TRUE(bars->ActiveSelf()) << "the bars of role " << role->Data()->InstanceId;
  }
  ASSERT_TRUE(journey.WaitUntilScreen(kFightResultScene, 60.0)) << TopScene();
  // The result comes after the panel opened: the panel shows it, its rewards and its generals.
  ASSERT_TRUE(journey.WaitUntil([] {
    auto report = VTFightLoader::Instance()->Response();
    return report && report->RespType() == 11;
  }));
  auto panel = resources::SceneMgr::Instance()->Get<VTFightResultPanel>(kFightResultScene);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->VTThriftData(), VTFightLoader::Instance()->Response());
  journey.Step(120);  // the reward cells and the cards arrive
  frames.Keep("duel-end");
  journey.Tap(kLeaveButton);
  ASSERT_TRUE(journey.WaitUntil([] { return !VTFightLoader::Instance()->Controller(); }));
  EXPECT_TRUE(VTFightLoader::Instance()->Roles().empty());
  EXPECT_FALSE(VTFightLoader::Instance()->IsFighting);
  EXPECT_FLOAT_EQ(actors::VelStudioTimeScale::Scale(), 1.0f);
}

// Leaving a battle comes back to the screen it was fought from, over the world map.
TEST(BattleJourney, LeavingABattleComesBackToTheScreenItWasFoughtFrom) {
  constexpr int kInvasion = 68026, kFamousGenerals = 68016, kDuels = 69050, kArena = 69078;
  testing::Journey journey({.gameScenario = "hub.json"});
  journey.Start();
  ASSERT_TRUE(journey.Settle(30.0));
  ConnectToGame(journey);
  auto screens = resources::SceneMgr::Instance();
  screens->LoadAsync(kWorldMap);
  ASSERT_TRUE(journey.WaitUntil([&] { return screens->Contain(kWorldMap); }));
  // The invasion and the famous generals field their generals in the formation editor first.
  constexpr int kFormationEditor = 68005;
  for (auto [opener, edited] : {std::pair{kInvasion, true}, std::pair{kFamousGenerals, true},
                                std::pair{kDuels, false}, std::pair{kArena, false}}) {
    SCOPED_TRACE(opener);
    screens->LoadAsync(opener);
    ASSERT_TRUE(journey.WaitUntilScreen(opener, 20.0)) << TopScene();
    if (edited) {
      screens->LoadAsync(kFormationEditor);
      ASSERT_TRUE(journey.WaitUntilScreen(kFormationEditor, 20.0)) << TopScene();
      screens->Remove(kFormationEditor, false, true);
      ASSERT_TRUE(journey.WaitUntil([&] { return !screens->Contain(kFormationEditor); }));
      ASSERT_TRUE(screens->Contain(opener)) << "the editor closed the screen beneath it";
    }
    StartFight();
    ASSERT_TRUE(journey.WaitUntil([] { return bool(VTFightLoader::Instance()->Controller()); }));
    journey.Tap(SkipButton);
    ASSERT_TRUE(journey.WaitUntilScreen(kFightResultScene, 60.0)) << TopScene();
    journey.Tap(kLeaveButton);
    ASSERT_TRUE(journey.WaitUntil([] { return !VTFightLoader::Instance()->Controller(); }));
    EXPECT_TRUE(journey.WaitUntilScreen(opener, 20.0)) << "back on " << TopScene();
    EXPECT_TRUE(screens->Contain(kWorldMap)) << "the world map stands beneath";
    screens->Remove(opener, false, true);
    ASSERT_TRUE(journey.WaitUntil([&] { return !screens->Contain(opener); }));
  }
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
  // A blow lands: its sparks show at the target.
  EXPECT_TRUE(journey.WaitUntil([] { return actors::VTFSkillObject::LiveCount() > 0; }, 20.0));
  frames.Keep("battle-blow");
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

TEST(BattleJourney, ThePlayerPausesSpeedsUpReadsTheLogFiresASkillSkipsAndReplays) {
  FrameCamera frames;
  testing::Journey journey({.gameScenario = "battle_skills.json"});
  journey.Start();
  // The start's own screens come once its update check has answered; the battle and the world
  // map below it are set up after them, so that none comes over the map when the battle is left.
  ASSERT_TRUE(journey.Settle(30.0));
  frames.Attach(journey);
  ConnectToGame(journey);
  // The battle starts over the world map, which is to come back when the battle is left.
  auto screens = resources::SceneMgr::Instance();
  screens->LoadAsync(kWorldMap);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return screens->Contain(kWorldMap) && !screens->IsLoading(kWorldMap); }));
  StartFight();
  VTFightLoader* loader = VTFightLoader::Instance().Get();
  ASSERT_TRUE(journey.WaitUntil(
      [&] {
        return Field() && !resources::UILoadLevel::IsLoading() &&
               Field()->followCamTeamId != VTFBattleFieldController::FollowNobody;
      },
      30.0))
      << (Field() ? Field()->loadedUI : -1) << " " << (Field() ? Field()->hadCache : -1) << " "
      << (Field() ? Field()->loadedScene : -1) << " " << loader->Roles().size() << " "
      << resources::UILoadLevel::IsLoading();
  ASSERT_TRUE(journey.WaitUntilScreen(kFightViewScene));

  // Pause: the battle's clock stands until the player resumes.
  journey.Tap(PauseButton);
  EXPECT_TRUE(actors::VelStudioTimeScale::Frozen());
  // The pause window lays its words out with the real font in its first frames, as a player sees
  // it before pressing.
  journey.Step(3);
  journey.Tap(ResumeButton);
  EXPECT_FALSE(actors::VelStudioTimeScale::Frozen());

  // Speed and log: the switches are kept, and the log shows the actions' lines.
  bool faster = loader->IsFaster();
  TapSwitch(journey, FastToggle);
  EXPECT_NE(loader->IsFaster(), faster);
  EXPECT_FLOAT_EQ(actors::VelStudioTimeScale::Factor(), loader->GetFactor());
  bool logShown = loader->IsShowFightLog();
  TapSwitch(journey, LogToggle);
  EXPECT_NE(loader->IsShowFightLog(), logShown);
  if (!loader->IsShowFightLog()) TapSwitch(journey, LogToggle);
  ASSERT_TRUE(loader->IsShowFightLog());

  // The lines of the actions struck from now on come into the log's panel, readable in it.
  Ref<VTFightView> hud = RefCast<VTFightView>(loader->UI());
  ASSERT_TRUE(hud);
  ASSERT_TRUE(journey.WaitUntil([&] { return hud->FightLogs().size() >= 2; }, 20.0))
      << "no line reached the log: " << hud->FightLogs().size() << " made, " << hud->PendingLogs()
      << " waiting";
  journey.Step(20);
  {
    Ref<ui::UIScrollView> scroll = hud->RefData()->GetEngineElement<ui::UIScrollView>(LogScroll);
    ASSERT_TRUE(scroll && scroll->panel());
    for (const Ref<ui::UILabel>& line : hud->FightLogs()) {
      ASSERT_TRUE(line);
      EXPECT_TRUE(line->Object().ActiveInHierarchy()) << line->text();
      EXPECT_TRUE(scroll->panel()->IsVisibleAll(*line))
          << line->text() << " lies outside the log at " << line->GetTransform().Position().y;
    }
  }
  frames.Keep("battle-log-shown");

  // The commander's skill: its button is ready, goes to the server at the next action and the
  // answer brings the skill into the battle.
  // The roles' bars pass beneath the HUD: they have a panel of their own, drawn before the
  // HUD's, so that the Leave button stays on top of them.
  {
    Ref<engine::Transform> layer = hud->hudRoot();
    ASSERT_TRUE(layer);
    std::vector<Ref<VTFRoleUI>> labels = layer->Object().GetComponentsInChildren<VTFRoleUI>(true);
    ASSERT_FALSE(labels.empty());
    auto panelOf = [](const Ref<engine::SceneObject>& node) -> Ref<ui::UIPanel> {
      std::vector<Ref<ui::UIWidget>> widgets =
          node ? node->GetComponentsInChildren<ui::UIWidget>(true)
               : std::vector<Ref<ui::UIWidget>>{};
      return widgets.empty() ? nullptr : widgets.front()->panel;
    };
    Ref<ui::UIPanel> bars =
        panelOf(labels.front()->RefData()->GetEngineElementSceneObject(VTFRoleUI::HpBar));
    Ref<ui::UIPanel> buttons = panelOf(hud->RefData()->GetEngineElementSceneObject(LeaveButton));
    ASSERT_TRUE(bars && buttons);
    EXPECT_LT(bars->depth(), buttons->depth());
  }
  frames.Keep("battle-hud");
  ASSERT_FALSE(hud->skills.empty());
  Ref<VTFSkillUI> skill = hud->skills.front();
  ASSERT_TRUE(skill);
  // The button lies over the whole card: a finger on the portrait presses it.
  Ref<engine::SceneObject> portrait =
      skill->RefData()->GetEngineElementSceneObject(VTFSkillUI::PortraitTexture);
  ASSERT_TRUE(portrait);
  Ref<engine::SceneObject> hit =
      testing::TapOverObject(journey.Player(), *journey.UICamera(), *portrait);
  ASSERT_TRUE(hit && Within(*hit, skill->Object())) << "the skill button is covered";
  ASSERT_TRUE(journey.WaitUntil(
      [&] {
        for (const auto& action : loader->Response()->FightActionList()) {
          if (action && action->SkillID() == 43) return true;
        }
        return false;
      },
      20.0))
      << "the skill's answer never came";
  EXPECT_EQ(Count(DungeonOperations(journey), kUseSkillsReq), 1);

  // Skip: the server's answer ends the playback at once with the result panel.
  journey.Tap(SkipButton);
  ASSERT_TRUE(journey.WaitUntilScreen(kFightResultScene, 20.0)) << TopScene();
  EXPECT_TRUE(loader->IsFinished);
  std::vector<int> sent = DungeonOperations(journey);
  EXPECT_EQ(Count(sent, kSkipReq), 1);
  EXPECT_EQ(Count(sent, kPlaybackEndedReq), 1);

  // Statistics and the battle log of the result.
  Ref<VTFightResultPanel> panel =
      resources::SceneMgr::Instance()->Get<VTFightResultPanel>(kFightResultScene);
  ASSERT_TRUE(panel);
  journey.Tap(StatisticsButton);
  Ref<engine::SceneObject> counts = panel->RefData()->GetEngineElementSceneObject(CountPage);
  ASSERT_TRUE(counts && counts->ActiveInHierarchy()) << "the statistics open";
  journey.Step(60);  // the generals' icons arrive
  frames.Keep("battle-statistics");
  TapIn(journey, *counts, CountPageClose);
  journey.Tap(LogButton);
  Ref<engine::SceneObject> log = panel->RefData()->GetEngineElementSceneObject(LogPage);
  ASSERT_TRUE(log && log->ActiveInHierarchy()) << "the battle log opens";
  journey.Step(30);
  int marks = 0;
  for (const Ref<VTFightResultLogItem>& line :
       log->GetComponentsInChildren<VTFightResultLogItem>()) {
    Ref<ui::UISprite> side =
        line->RefData()->GetEngineElement<ui::UISprite>(VTFightResultLogItem::SideSprite);
    if (!side) continue;  // a round's header
    ++marks;
    EXPECT_EQ(side->spriteName(), "11020080");
    EXPECT_TRUE(side->isValid()) << "the side mark is in its atlas";
  }
  EXPECT_GT(marks, 0);
  frames.Keep("battle-log");
  TapIn(journey, *log, LogPageClose);

  // A replay plays the same report again to the result, and asks the server for nothing.
  journey.Tap(ReplayButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return TopScene() != kFightResultScene; }));
  EXPECT_TRUE(loader->IsReplay());
  ASSERT_TRUE(journey.WaitUntilScreen(kFightResultScene, 60.0)) << TopScene();
  EXPECT_EQ(Count(DungeonOperations(journey), kPlaybackEndedReq), 1);

  journey.Tap(kLeaveButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return !Field(); }));
  EXPECT_TRUE(journey.WaitUntilScreen(kWorldMap)) << "the world map comes back: " << TopScene();
  EXPECT_TRUE(loader->Roles().empty());
  EXPECT_FALSE(actors::VelStudioTimeScale::Frozen());
  EXPECT_FLOAT_EQ(actors::VelStudioTimeScale::Scale(), 1.0f);
}

// Serves one stored battle, gzipped as the server stores it, on a loopback port.
class StoredFightServer {
 public:
  explicit StoredFightServer(std::string body) : body_(std::move(body)) {
    server_.Get("/fight.gz", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(body_, "application/octet-stream");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~StoredFightServer() {
    server_.stop();
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/fight.gz"; }

 private:
  std::string body_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

TEST(BattleJourney, AStoredBattleFromItsAddressPlaysAsAReplay) {
  std::ifstream in(std::string(VT_CONTENT_DIR) + "/peer/battle_duel.json");
  nlohmann::json duel = nlohmann::json::parse(in);
  Ptr<protocol::TBase> report = protocol::RecordJson::Read(
      duel["rules"][0]["send"][0]["message"].dump(), "com.dromel.messages.RpgFightResponse");
  ASSERT_TRUE(report);
  std::string bytes = protocol::RecordCodec::Serialize(*report);
  std::vector<uint8_t> gzipped =
      peer::GzipBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  StoredFightServer server(std::string(gzipped.begin(), gzipped.end()));

  testing::Journey journey({.gameScenario = "battle_duel.json"});
  journey.Start();
  ConnectToGame(journey);
  nlohmann::json address = {{"RespType", 1}, {"Url", server.Url()}};
  journey.GamePeer().Peer().Push({{kStoredFightAddress, "", address.dump()}},
                                 journey.GamePeer().Now());
  ASSERT_TRUE(journey.WaitUntilScreen(kFightResultScene, 60.0)) << TopScene();
  VTFightLoader* loader = VTFightLoader::Instance().Get();
  EXPECT_TRUE(loader->IsReplay());
  EXPECT_EQ(Count(DungeonOperations(journey), kPlaybackEndedReq), 0)
      << "a stored battle asks the server for no result";
  journey.Tap(kLeaveButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return !Field(); }));
}

}  // namespace
}  // namespace vt::battle
