#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/config/vt_const.h"
#include "app/loader/vt_loader.h"
#include "app/paths/vt_l_const.h"
#include "core/components/i_vt_ref_data.h"
#include "engine/assets/asset.h"
#include "engine/assets/picture_cache.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "features/chat/chat_views.h"
#include "features/mail/email_view.h"
#include "features/main/vt_main_ui.h"
#include "features/support/hub_road.h"
#include "features/world_map/vt_conquer_item.h"
#include "features/world_map/vt_conquer_view.h"
#include "main/client_host.h"
#include "peer/peer_server.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/runtime/record_json.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/loading/ui_load_level.h"
#include "resources/screens/scene_mgr.h"
#include "startup/screens/agreement_view.h"
#include "support/input_injection.h"
#include "support/journey.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/text/ui_label.h"

// The hub as a new player plays it, the whole client against the scripted peer over real
// sockets: entry to the world map under the HUD, a drag of the map and a city's output, a chat
// line of Chinese text with an emoji, a red envelope, a mail read and its attachment taken, a
// battle report watched, a setting changed, and the quit.
namespace vt::main {
namespace {

using testing::HubRoad;

// A function entry of the hub's scenario and the screen it opens.
constexpr int32_t kServiceEntry = 100403;
// The settings window's button that opens the agreement to be read, and the one beside it that
// asks to repair the game.
constexpr int kSettingsAgreementButton = 41;
constexpr int kSettingsRepairButton = 42;
// An entry of the function table the scenario leaves open, and one it keeps locked.
constexpr int32_t kGiftsFunction = 101201;
constexpr int32_t kGeneralsFunction = 101001;
constexpr int32_t kLockedFunctions[] = {101005};
constexpr int kServiceScene = 60042;

TEST(HubRoadJourney, ANewPlayerPlaysTheHub) {
  HubRoad road;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  Ref<VTMainUI> hud = road.Hud();
  ASSERT_TRUE(hud) << "the world map shows no HUD";
  EXPECT_EQ(road.HudCount(), 1);
  // The entry's loading screen has faded out: the map and the HUD show.
  EXPECT_TRUE(journey.WaitUntil([] { return !resources::UILoadLevel::IsLoading(); }))
      << "the loading screen still covers the world map";
  EXPECT_FALSE(road.LoadingPictureShown()) << "the loading screen's picture covers the map";
  ASSERT_TRUE(journey.WaitUntil([&] { return hud->Object().ActiveInHierarchy(); }));
  // Each function open to the player has its button, once; the functions still locked have
  // none on show. The player's card names the player.
  for (int32_t open : {HubRoad::kChatFunction, HubRoad::kMailFunction, kServiceEntry,
                       HubRoad::kSettingsFunction, kGiftsFunction, kGeneralsFunction}) {
    EXPECT_TRUE(journey.WaitUntil([&] { return road.HudFunctionShown(open); }))
        << "function " << open;
  }
  for (int32_t locked : kLockedFunctions) {
    EXPECT_FALSE(road.HudFunctionShown(locked)) << "function " << locked;
  }
  EXPECT_EQ(road.HudText(VTMainUI::PlayerName), "Liu Xuan");
  EXPECT_EQ(road.HudText(VTMainUI::PlayerLevel), "Level 32");
  EXPECT_EQ(road.HudCounter(0), 125000);
  EXPECT_EQ(road.HudCounterText(0), "125K");

  // The map: the land follows a drag, which brings the first city from beside the activities
  // panel to the middle; it has output, which a tap collects.
  Ref<world_map::VTConquerItem> xuchang = road.City(1);
  ASSERT_TRUE(xuchang);
  ASSERT_TRUE(journey.WaitUntil([&] { return road.CityMarkShown(1); })) << "no output to collect";
  EXPECT_EQ(road.CityName(1), "Xuchang");
  const float before = road.MapOffset();
  journey.DragObject(road.MapLand(), {-120, 0});
  journey.Step(30);
  EXPECT_NE(road.MapOffset(), before) << "the map does not follow the drag";
  road.TapCity(1);
  EXPECT_TRUE(journey.WaitUntil([&] { return !road.CityMarkShown(1); })) << "output not taken";
  EXPECT_TRUE(road.GamePeerSaw(87, R"({"ReqType": 11})"));
  EXPECT_TRUE(journey.WaitUntil([&] { return road.HudCounter(1) == 505; })) << road.HudCounter(1);
  EXPECT_EQ(road.HudCounterText(1), "505");
  ASSERT_TRUE(road.CloseCollectedNotice()) << road.TopScene();
  // Every city can be brought on screen: the westernmost lies beyond the edge until the land is
  // dragged its way, and then takes a tap, clear of the HUD.
  EXPECT_EQ(road.CityName(6), "Chengdu");
  journey.DragObject(road.MapLand(), {900, 400});
  journey.Step(60);
  // At the land's western edge Chengdu stands under the HUD's western column: its tap is the
  // city's own.
  road.City(6)->OnFunction();

  // Chat: the world channel's history is there; a line of Chinese text and an emoji goes out
  // and comes back.
  journey.TapObject(road.HudFunction(HubRoad::kChatFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(chat::NewChatViewer::kSceneId)) << road.TopScene();
  EXPECT_TRUE(journey.WaitUntil([&] { return road.ChatShows("To arms at dawn"); }));
  journey.Tap(chat::NewChatViewer::ChatInput);
  journey.Player().Type("曹操来了 ");
  journey.Tap(road.EmojiButton());
  journey.TapObject(road.Emoji("smile"));
  journey.Step(2);
  journey.Tap(road.SendButton());
  ASSERT_TRUE(journey.WaitUntil([&] { return road.GamePeerSaw(63, ""); }));
  EXPECT_EQ(road.LastChatSent(), "曹操来了 #smile");
  EXPECT_TRUE(journey.WaitUntil([&] { return road.ChatShows("曹操来了"); }));

  // A red envelope: the grab opens what was in it.
  journey.Tap(road.GrabButton());
  ASSERT_TRUE(journey.WaitUntilScreen(chat::OpenRedenvelopeView::kSceneId)) << road.TopScene();
  journey.ExpectText(chat::OpenRedenvelopeView::TitleLabel, "A red envelope!");
  journey.Tap(chat::OpenRedenvelopeView::CloseKey);
  ASSERT_TRUE(journey.WaitUntilScreen(chat::NewChatViewer::kSceneId)) << road.TopScene();
  journey.Tap(chat::NewChatViewer::CloseKey);
  ASSERT_TRUE(journey.WaitUntilScreen(world_map::VTConquerView::kSceneId)) << road.TopScene();

  // Mail: the first mail opens, its unread dot clears once read, its attachment is taken and
  // the coin counter rises.
  journey.TapObject(road.HudFunction(HubRoad::kMailFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(mail::EmailView::kSceneId)) << road.TopScene();
  journey.ExpectText(mail::EmailView::SubjectLabel, "Hello");
  journey.Tap(road.kSystemMailTab);
  journey.ExpectText(mail::EmailView::SubjectLabel, "Rations");
  EXPECT_TRUE(road.MailDotShown(0));
  EXPECT_TRUE(journey.WaitUntil([&] { return !road.MailDotShown(0); }, 8.0)) << "still unread";
  // The city's output brought 5000 coins to the 125000 of the entry; the counter reads as the
  // HUD's does.
  journey.ExpectText(mail::EmailView::CoinCounter, "130K");
  journey.Tap(mail::EmailView::TakeButton);
  journey.ExpectText(mail::EmailView::CoinCounter, "130.5K");
  EXPECT_EQ(road.HudCounter(0), 130500);

  // A battle report: its replay asks for the battle, which plays.
  journey.Tap(road.kBattleMailTab);
  journey.ExpectText(mail::EmailView::SubjectLabel, "Battle at Xuchang");
  ASSERT_TRUE(road.BattlesPlay()) << "the built-in content has no battle scene";
  journey.Tap(mail::EmailView::ReplayButton);
  EXPECT_TRUE(journey.WaitUntil([&] { return road.GamePeerSaw(98, R"({"ReqType": 17})"); }));
  road.WatchTheBattle();
  // Leaving the battle brings back the screens it covered.
  ASSERT_TRUE(journey.WaitUntil([&] {
    return road.TopScene() == mail::EmailView::kSceneId ||
           road.TopScene() == world_map::VTConquerView::kSceneId;
  })) << road.TopScene();
  if (road.TopScene() == mail::EmailView::kSceneId) journey.Tap(mail::EmailView::CloseKey);
  ASSERT_TRUE(journey.WaitUntilScreen(world_map::VTConquerView::kSceneId)) << road.TopScene();

  // A setting: the music switch, which the client keeps.
  journey.TapObject(road.HudFunction(HubRoad::kSettingsFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(road.kSettingsScene)) << road.TopScene();
  const bool music = road.MusicOn();
  road.TapSwitch(road.kMusicToggle);
  EXPECT_TRUE(journey.WaitUntil([&] { return road.MusicOn() != music; }));
  // The agreement opens over the settings to be read, and closing it comes back to them.
  journey.Tap(kSettingsAgreementButton);
  ASSERT_TRUE(journey.WaitUntilScreen(startup::PrivacyAgreementView::kSceneId)) << road.TopScene();
  Ref<ui::IVTSceneViewer> settings = resources::SceneMgr::Instance()->Get(road.kSettingsScene);
  ASSERT_TRUE(settings) << "settings closed";
  // The settings under it take no press: a finger on their Repair button, just under the
  // agreement's frame, meets the veil the agreement stands on.
  Ref<engine::SceneObject> repair =
      testing::Journey::FindElementIn(settings->GetSceneObject(), kSettingsRepairButton);
  ASSERT_TRUE(repair);
  Ref<engine::SceneObject> met = journey.TapOver(repair);
  EXPECT_TRUE(met && met != repair && !met->GetTransform().IsChildOf(repair->GetTransform()))
      << (met ? met->Name() : "nothing");
  journey.Step(30);
  EXPECT_EQ(road.TopScene(), startup::PrivacyAgreementView::kSceneId);
  EXPECT_TRUE(resources::DialogMgr::Instance()->Items().empty()) << "repair asked";
  // Read from the settings, the back key closes it as its close button does.
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntilScreen(road.kSettingsScene)) << road.TopScene();
  journey.Tap(kSettingsAgreementButton);
  ASSERT_TRUE(journey.WaitUntilScreen(startup::PrivacyAgreementView::kSceneId)) << road.TopScene();
  journey.Tap(startup::PrivacyAgreementView::CloseButton);
  ASSERT_TRUE(journey.WaitUntilScreen(road.kSettingsScene)) << road.TopScene();
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntilScreen(world_map::VTConquerView::kSceneId)) << road.TopScene();

  // The server's function entries: the fold-out row under the counters, one of whose buttons
  // opens its screen, and whose fourth button folds away behind the toggle.
  ASSERT_TRUE(journey.WaitUntil([&] { return static_cast<bool>(hud->GetFunc(kServiceEntry)); }));
  journey.TapObject(Ref<engine::SceneObject>(&hud->GetFunc(kServiceEntry)->Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(kServiceScene)) << road.TopScene();
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntilScreen(world_map::VTConquerView::kSceneId)) << road.TopScene();
  ASSERT_TRUE(journey.WaitUntil([&] { return hud->MoreButtonIsOpen(); })) << "no fold toggle";
  journey.TapObject(road.HudElement(VTMainUI::MoreToggle));
  EXPECT_TRUE(journey.WaitUntil([&] { return hud->MoreButtonClose(); }));
  EXPECT_TRUE(journey.WaitUntil([&] { return !hud->IsButtonAnimationing(); }));

  // The quit: the back key on the map asks, and the answer ends the client.
  road.Quit();
}

// The loading screen shows its picture from the picture cache, where the start-up's own reading
// of it put it: the 1280 by 720 picture's pixels are held once, not again as the loading
// screen's own texture.
TEST(HubRoadJourney, TheLoadingScreensPictureIsHeldOnce) {
  HubRoad road;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  Ref<resources::UILoadLevel> loading = resources::UILoadLevel::Instance();
  ASSERT_TRUE(loading);
  Ref<core::IVTRefData> table = loading->RefData();
  ASSERT_TRUE(table && table->Exist(resources::UILoadLevel::BackgroundTexture));
  Ref<ui::UITexture> picture =
      table->GetEngineElement<ui::UITexture>(resources::UILoadLevel::BackgroundTexture);
  ASSERT_TRUE(picture);
  ASSERT_TRUE(journey.WaitUntil([&] { return picture->mainTexture() != nullptr; }))
      << "the loading screen never showed its picture";
  Ptr<engine::Texture> cached;
  bool answered = false;
  app::VTLoader::LoadAsset(
      app::VTBaseVersion::LoadingBackgroundId, app::VTLResType::TexturePublisherAsset,
      app::VTLAssetKind::Texture,
      app::VTLLoaded::FromFunction({},
                                   [&](const app::VTLAsset& asset, bool) {
                                     answered = true;
                                     if (asset.asset) {
                                       cached = engine::PictureCache::Shared().Get(*asset.asset);
                                     }
                                   }),
      Ref<Trackable>(loading.Get()));
  ASSERT_TRUE(journey.WaitUntil([&] { return answered; }));
  ASSERT_TRUE(cached) << "the loading picture's bundle holds no picture";
  EXPECT_EQ(picture->mainTexture().Get(), cached.Get())
      << "the loading screen holds a copy of its picture of its own";
}

}  // namespace
}  // namespace vt::main
