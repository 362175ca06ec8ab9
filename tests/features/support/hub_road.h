#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/audio/i_audio_ctrl.h"
#include "app/icons/vt_general_icon_loader.h"
#include "core/components/i_vt_ref_data.h"
#include "core/services/vt_services.h"
#include "engine/platform/application_lifecycle.h"
#include "engine/platform/platform_services.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "features/chat/chat_views.h"
#include "features/mail/email_view.h"
#include "features/main/more_functions_view.h"
#include "features/main/vt_main_ui.h"
#include "features/world_map/vt_conquer_item.h"
#include "features/world_map/vt_conquer_view.h"
#include "main/client_host.h"
#include "net/connection_state.h"
#include "net/net_mgr.h"
#include "net/net_pool_helper.h"
#include "net/protocol_managers.h"
#include "net/request_factory.h"
#include "net/response_case_registry.h"
#include "net/socket_client.h"
#include "net/vt_url.h"
#include "peer/peer_server.h"
#include "protocol/message_ids.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/runtime/record_json.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/loading/ui_load_level.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "support/log_expectations.h"
#include "support/screen_test.h"
#include "ui/framework/components/widgets/vt_player_attribute_item.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/emoji_panel.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::testing {

// The road of the hub for journeys and benchmarks: the whole client against the scripted peer's
// hub scenario (content/peer/hub.json), entered into the game, with the look-ups the steps of
// the road need (the HUD's parts, the cities, the chat's and the mail's rows).
class HubRoad {
 public:
  static constexpr int kSettingsScene = 50019;
  static constexpr int kMusicToggle = 21;
  static constexpr int kEnterGameRequest = 6;
  // The mail screen's page tabs.
  static constexpr int kBattleMailTab = 5;
  static constexpr int kSystemMailTab = 6;

  explicit HubRoad(Journey::Options options = {.loginScenario = "first_start_login.json",
                                               .gameScenario = "hub.json"})
      : journey(std::move(options)) {}

  // Starts the client and plays the first start up to the world map: agreement, update check,
  // fast start and the entry.
  void EnterTheGame() {
    journey.Start();
    StartupRoad(journey).FastStartToWorldMap();
  }

  // The opening most journeys share: EnterTheGame, then the world map under the HUD. Whether the
  // map came within `seconds`; a caller asserts it, with `TopScene()` for the failure's text.
  // The HUD's rows have settled too: a button the server adds after the first layout (the first
  // recharge's) moves its row's others aside, and a tap at once would miss them.
  [[nodiscard]] bool EnterTheWorldMap(double seconds = 30.0) {
    EnterTheGame();
    if (!journey.WaitUntilScreen(world_map::VTConquerView::kSceneId, seconds)) return false;
    SettleHudButtons();
    return true;
  }

  // The world map, then a tap on the city `id` until the screen `scene` it opens comes (the
  // allied cities' map, for an allied city). Whether it came; a caller asserts it.
  [[nodiscard]] bool EnterTheCity(int id, int scene) {
    if (!EnterTheWorldMap()) return false;
    journey.Step(30);
    TapCity(id);
    return journey.WaitUntilScreen(scene, 20.0);
  }

  // Steps until the HUD's buttons stand where they stood ten frames before (five seconds at most).
  void SettleHudButtons() {
    constexpr int kStillFrames = 10;
    constexpr double kMostSeconds = 5.0;
    std::vector<glm::dvec3> before = HudButtonPlaces();
    const bool settled = journey.WaitUntil(
        [&] {
          journey.Step(kStillFrames);
          std::vector<glm::dvec3> now = HudButtonPlaces();
          const bool still = now == before;
          before = std::move(now);
          return still;
        },
        kMostSeconds);
    if (!settled) ADD_FAILURE() << "the HUD's buttons kept moving";
  }

  // The world map, then the mail's battles' page and its first report's replay, played until
  // the battle's result shows. Whether each screen came; a caller asserts it.
  [[nodiscard]] bool ReplayTheFirstBattleReport() {
    if (!EnterTheWorldMap()) return false;
    journey.TapObject(HudFunction(kMailFunction));
    if (!journey.WaitUntilScreen(mail::EmailView::kSceneId)) return false;
    journey.Tap(kBattleMailTab);
    journey.Settle(1.0);
    journey.Tap(mail::EmailView::ReplayButton);
    if (!journey.WaitUntilScreen(kFightResultScene, 60.0)) return false;
    journey.Step(60);
    return true;
  }

  // Whether the loading screen's picture is drawn.
  bool LoadingPictureShown() {
    for (const Ref<engine::SceneObject>& root : Scene().RootObjects()) {
      if (!root) continue;
      for (const Ref<resources::UILoadLevel>& loading :
           root->GetComponentsInChildren<resources::UILoadLevel>(false)) {
        Ref<core::IVTRefData> table = loading ? loading->RefData() : nullptr;
        const int id = resources::UILoadLevel::BackgroundTexture;
        Ref<engine::SceneObject> picture =
            table && table->Exist(id) ? table->GetEngineElementSceneObject(id) : nullptr;
        if (picture && picture->ActiveInHierarchy()) return true;
      }
    }
    return false;
  }

  int TopScene() {
    Ref<resources::IVTSceneViewer> top = resources::SceneMgr::Instance()->TopScene();
    return top ? top->SceneId() : 0;
  }

  // The HUD and its parts.
  Ref<main::VTMainUI> Hud() {
    Ref<main::VTMainUI> any;
    for (const Ref<engine::SceneObject>& root : Scene().RootObjects()) {
      if (!root) continue;
      for (const Ref<main::VTMainUI>& hud : root->GetComponentsInChildren<main::VTMainUI>(true)) {
        if (hud && hud->Object().ActiveInHierarchy()) return hud;
        if (hud && !any) any = hud;
      }
    }
    return any;
  }
  int HudCount() {
    int count = 0;
    for (const Ref<engine::SceneObject>& root : Scene().RootObjects()) {
      if (!root) continue;
      for (const Ref<main::VTMainUI>& hud : root->GetComponentsInChildren<main::VTMainUI>(true)) {
        count += hud ? 1 : 0;
      }
    }
    return count;
  }
  Ref<engine::SceneObject> HudElement(int id) {
    Ref<main::VTMainUI> hud = Hud();
    Ref<core::IVTRefData> table = hud ? hud->RefData() : nullptr;
    return table && table->Exist(id) ? table->GetEngineElementSceneObject(id) : nullptr;
  }
  std::string HudText(int id) { return LabelText(HudElement(id)); }
  // The value a counter of the player's plate holds (0 coin, 1 jade, 2 food), and what it shows.
  int64_t HudCounter(int index) {
    Ref<ui::VTPlayerAttributeItem> counter = PlateCounter(index);
    return counter ? counter->CurVal() : -1;
  }
  std::string HudCounterText(int index) {
    Ref<ui::VTPlayerAttributeItem> counter = PlateCounter(index);
    Ref<core::IVTRefData> parts = counter ? counter->RefData() : nullptr;
    return parts && parts->Exist(ui::VTPlayerAttributeItem::ValueLabel)
               ? LabelText(
                     parts->GetEngineElementSceneObject(ui::VTPlayerAttributeItem::ValueLabel))
               : std::string();
  }
  Ref<ui::VTPlayerAttributeItem> PlateCounter(int index) {
    Ref<engine::SceneObject> element = HudElement(main::VTMainUI::FirstCounter + index);
    return element ? element->GetComponent<ui::VTPlayerAttributeItem>() : nullptr;
  }
  // The HUD's button of a function, by the function's id, once the HUD has made it.
  Ref<engine::SceneObject> HudFunction(int32_t functionId) {
    Ref<main::VTMainUI> hud = Hud();
    Ref<main::VTMenuItem> button = hud ? hud->GetFunc(functionId) : nullptr;
    return button ? Ref<engine::SceneObject>(&button->Object()) : nullptr;
  }
  // Where the HUD's shown buttons stand, in the order the HUD keeps them.
  std::vector<glm::dvec3> HudButtonPlaces() {
    std::vector<glm::dvec3> places;
    Ref<main::VTMainUI> hud = Hud();
    if (!hud) return places;
    for (const auto& [row, buttons] : hud->Buttons()) {
      for (const Ref<main::VTMenuItem>& button : buttons) {
        if (button && button->Object().ActiveInHierarchy()) {
          places.push_back(button->GetTransform().Position());
        }
      }
    }
    return places;
  }
  bool HudFunctionShown(int32_t functionId) {
    Ref<engine::SceneObject> button = HudFunction(functionId);
    return button && button->ActiveInHierarchy();
  }
  // Waits for the HUD's button of `functionId` and taps it; false when it never shows.
  [[nodiscard]] bool TapHudFunction(int32_t functionId, double seconds = 30.0) {
    return journey.TapWhenShown([this, functionId] { return HudFunction(functionId); }, seconds);
  }
  // Taps the HUD's Others button and, on the screen it opens, the button of `functionId`; false
  // when either is not there to tap.
  bool TapOtherFunction(int32_t functionId) {
    if (!TapHudFunction(kOthersFunction, 10.0)) return false;
    if (!journey.WaitUntilScreen(main::MoreFunctionsView::kSceneId)) return false;
    Ref<main::MoreFunctionsView> others =
        resources::SceneMgr::Instance()->Get<main::MoreFunctionsView>(
            main::MoreFunctionsView::kSceneId);
    if (!others) return false;
    for (const Ref<main::VTMenuItem>& button : others->Buttons()) {
      if (button && button->FunctionId() == functionId && button->Object().ActiveInHierarchy()) {
        journey.TapObject(Ref<engine::SceneObject>(&button->Object()));
        return true;
      }
    }
    return false;
  }
  // The functions of the hub's scenario: the server's entries, open from the start.
  static constexpr int32_t kOthersFunction = 101499;
  static constexpr int32_t kChatFunction = 100401;
  static constexpr int32_t kMailFunction = 100402;
  static constexpr int32_t kSettingsFunction = 100404;

  // The world map's cities and land.
  Ref<world_map::VTConquerView> Map() {
    return RefCast<world_map::VTConquerView>(resources::SceneMgr::Instance()->TopScene());
  }
  Ref<world_map::VTConquerItem> City(int id) {
    Ref<world_map::VTConquerView> map = Map();
    Ref<core::IVTRefData> table = map ? map->RefData() : nullptr;
    const int element = world_map::VTConquerView::FirstCity + id;
    return table && table->Exist(element)
               ? table->GetEngineElement<world_map::VTConquerItem>(element)
               : nullptr;
  }
  Ref<engine::SceneObject> CityPart(int id, int part) {
    Ref<world_map::VTConquerItem> city = City(id);
    Ref<core::IVTRefData> table = city ? city->RefData() : nullptr;
    return table && table->Exist(part) ? table->GetEngineElementSceneObject(part) : nullptr;
  }
  bool CityMarkShown(int id) {
    Ref<engine::SceneObject> mark = CityPart(id, world_map::VTConquerItem::OutputMarker);
    return mark && mark->ActiveInHierarchy();
  }
  std::string CityName(int id) {
    return LabelText(CityPart(id, world_map::VTConquerItem::NameLabel));
  }
  void TapCity(int id) { journey.TapObject(CityPart(id, world_map::VTConquerItem::CityPicture)); }
  // The notice of what a collection brought comes over the map; the player closes it. False
  // when none came or the map is not back on top.
  [[nodiscard]] bool CloseCollectedNotice() {
    if (!journey.WaitUntilScreen(resources::DialogMgr::kDialogHostScene, 20.0)) return false;
    journey.PressBack();
    return journey.WaitUntilScreen(world_map::VTConquerView::kSceneId);
  }
  Ref<engine::SceneObject> MapPanel() {
    Ref<world_map::VTConquerView> map = Map();
    Ref<core::IVTRefData> table = map ? map->RefData() : nullptr;
    return table ? table->GetEngineElementSceneObject(world_map::VTConquerView::MapPanel) : nullptr;
  }
  Ref<engine::SceneObject> MapLand() {
    Ref<engine::SceneObject> panel = MapPanel();
    engine::Transform* land = panel ? panel->GetTransform().Find("land") : nullptr;
    return land ? Ref<engine::SceneObject>(&land->Object()) : nullptr;
  }
  // How far the land has been dragged: the panel's clip offset across.
  float MapOffset() {
    Ref<engine::SceneObject> panel = MapPanel();
    Ref<ui::UIPanel> clip = panel ? panel->GetComponent<ui::UIPanel>() : nullptr;
    return clip ? clip->clipOffset().x : 0.0f;
  }

  // The chat screen.
  Ref<core::IVTRefData> TopTable() {
    Ref<resources::IVTSceneViewer> top = resources::SceneMgr::Instance()->TopScene();
    Ref<ui::VTSceneViewerCore> screen = RefCast<ui::VTSceneViewerCore>(top);
    return screen ? screen->RefData() : nullptr;
  }
  bool ChatShows(std::string_view text) {
    Ref<chat::NewChatViewer> chat =
        RefCast<chat::NewChatViewer>(resources::SceneMgr::Instance()->TopScene());
    if (!chat) return false;
    for (const Ref<chat::NewChatItem>& line : chat->LineItems()) {
      if (!line || !line->Object().ActiveInHierarchy()) continue;
      for (const Ref<ui::UILabel>& label :
           line->Object().GetComponentsInChildren<ui::UILabel>(false)) {
        if (label && label->text().find(text) != std::string::npos) return true;
      }
    }
    return false;
  }
  int EmojiButton() { return kEmojiButton; }
  int SendButton() { return kSendButton; }
  int GrabButton() { return kGrabButton; }
  // The picker's cell of the emoji `name`, once the picker shows its cells.
  Ref<engine::SceneObject> Emoji(std::string_view name) {
    Ref<core::IVTRefData> table = TopTable();
    Ref<engine::SceneObject> picker =
        table ? table->GetEngineElementSceneObject(chat::NewChatViewer::EmojiPicker) : nullptr;
    if (!picker) return nullptr;
    Ref<engine::SceneObject> found;
    journey.WaitUntil([&] {
      for (const Ref<ui::ChatEmojiItem>& cell :
           picker->GetComponentsInChildren<ui::ChatEmojiItem>(false)) {
        Ref<core::IVTRefData> parts = cell ? cell->RefData() : nullptr;
        if (parts && cell->SpriteData() == name) {
          found = parts->GetEngineElementSceneObject(ui::ChatEmojiItem::EmojiSprite);
        }
      }
      return bool(found);
    });
    return found;
  }
  // The content of the last chat line the game server received.
  std::string LastChatSent();

  // The mail screen.
  bool MailDotShown(int row) {
    Ref<core::IVTRefData> table = TopTable();
    const int id = mail::EmailView::FirstRow + row;
    Ref<mail::EmailItem> item =
        table && table->Exist(id) ? table->GetEngineElement<mail::EmailItem>(id) : nullptr;
    Ref<core::IVTRefData> parts = item ? item->RefData() : nullptr;
    Ref<engine::SceneObject> dot =
        parts && parts->Exist(mail::EmailItem::UnreadDot)
            ? parts->GetEngineElementSceneObject(mail::EmailItem::UnreadDot)
            : nullptr;
    return dot && dot->ActiveInHierarchy();
  }
  void TapMailRow(int row) {
    Ref<core::IVTRefData> table = TopTable();
    const int id = mail::EmailView::FirstRow + row;
    journey.TapObject(table && table->Exist(id) ? table->GetEngineElementSceneObject(id) : nullptr);
  }

  // Whether the built-in content has the battle scene a report plays in.
  bool BattlesPlay() {
    return std::filesystem::exists(journey.Client().BuiltinDir() / "abs" / kBattleSceneBundle);
  }
  // The battle that a replay asked for, played to its result panel and left.
  void WatchTheBattle() {
    // Both commanders' cards show their portraits, from the portrait atlases the preload made.
    EXPECT_TRUE(journey.WaitUntil([&] { return PortraitsShown() == 2; }, 60.0))
        << PortraitsShown() << " portraits on the battle's HUD";
    ASSERT_TRUE(journey.WaitUntilScreen(kFightResultScene, 90.0)) << TopScene();
    journey.Tap(kLeaveButton);
    ASSERT_TRUE(journey.WaitUntil([&] { return TopScene() != kFightResultScene; }, 20.0));
  }

  // Sprites that show a general's portrait atlas, in every screen open.
  int PortraitsShown() {
    int shown = 0;
    for (const Ref<engine::SceneObject>& root : Scene().RootObjects()) {
      if (!root) continue;
      for (const Ref<ui::UISprite>& sprite : root->GetComponentsInChildren<ui::UISprite>(false)) {
        if (sprite && sprite->spriteName() == app::VTGeneralIconLoader::GENERAL_ICON_SPRITE_NAME &&
            dynamic_cast<ui::UIAtlas*>(sprite->atlas()) != nullptr) {
          ++shown;
        }
      }
    }
    return shown;
  }

  // Taps a switch of the top screen (its collider spans its box and label) where its box is.
  void TapSwitch(int id) {
    Ref<core::IVTRefData> table = TopTable();
    Ref<engine::SceneObject> element =
        table && table->Exist(id) ? table->GetEngineElementSceneObject(id) : nullptr;
    ASSERT_TRUE(element) << "the top screen has no switch " << id;
    // The packer names parts of a kind apart by a suffix ("box~4").
    Ref<engine::SceneObject> box;
    for (const Ref<engine::Transform>& part :
         element->GetComponentsInChildren<engine::Transform>(false)) {
      if (part && !box && part->Object().Name().starts_with("box")) box = &part->Object();
    }
    ASSERT_TRUE(box) << "switch " << id << " has no box";
    Ref<engine::SceneObject> hit = TapOverObject(journey.Player(), *journey.UICamera(), *box);
    EXPECT_EQ(hit.Get(), element.Get()) << "the tap on switch " << id << " reaches "
                                        << (hit ? hit->Name() : std::string("nothing"));
  }

  // The settings screen.
  bool MusicOn() {
    auto audio = core::VTServices::Find<app::IAudioCtrl>();
    return audio && audio->GetState(app::VTAudioType::Music);
  }

  // The back key on the map shows the exit screen with the server's tips; its exit button
  // (element 3 of the list layout, element 1) ends the client.
  void Quit() {
    journey.PressBack();
    ASSERT_TRUE(journey.WaitUntilScreen(kExitTipsScene)) << TopScene();
    Ref<resources::IVTSceneViewer> tips = resources::SceneMgr::Instance()->TopScene();
    Ref<core::IVTRefData> table =
        tips ? tips->GetSceneObject()->GetComponent<core::IVTRefData>() : nullptr;
    ASSERT_TRUE(table && table->Exist(kExitTipsList));
    journey.TapIn(table->GetEngineElementSceneObject(kExitTipsList), kExitButton);
    EXPECT_TRUE(journey.WaitUntil([&] {
      return journey.Client().GetEngine().QuitRequested() ||
             journey.Client().Platform().Lifecycle().IsQuitting();
    })) << "the client is still running";
  }

  static constexpr int kExitTipsScene = 60252;
  static constexpr int kExitTipsList = 1;
  static constexpr int kExitButton = 3;

  // Whether the game server received request `id` whose message holds `fields` (JSON).
  bool GamePeerSaw(int16_t id, std::string_view fields);

  Journey journey;

 private:
  static constexpr int16_t kChatRequest = 63;
  static constexpr const char* kBattleSceneBundle = "1200000000000000201.bytes";
  // The battle's result panel and its button that leaves the battle.
  static constexpr int kFightResultScene = 68006;
  static constexpr int kLeaveButton = 21;
  static constexpr int kEmojiButton = 60;
  static constexpr int kSendButton = 61;
  static constexpr int kGrabButton = 62;

  engine::Scene& Scene() { return journey.Client().GetEngine().Scene(); }
  static std::string LabelText(const Ref<engine::SceneObject>& object) {
    Ref<ui::UILabel> label = object ? object->GetComponent<ui::UILabel>() : nullptr;
    return label ? label->text() : std::string();
  }
};

}  // namespace vt::testing
