/*
 * Opens the settings screen, the player page and the agreement page with only the elements each
 * test needs, presses keys by calling the screen's function handler or by tapping, and looks at
 * the effects. These show up as queued requests, hint events, stored preferences, element
 * visibility or audio states. Several tests first fill process-wide state, such as player
 * attributes, the SDK publisher, constant tables or services, because the code under test reads it
 * from there. That state has to be in place before the screen or function that uses it is called.
 */
#include <gtest/gtest.h>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/prefs/vt_prefs.h"
#include "protocol/message_ids.h"
#include "protocol/session/player_attribute.h"
#include "protocol/session/push_and_cooldown.h"
#include "resources/dialogs/dialog_mgr.h"
#include "startup/screens/agreement_view.h"
#include "startup/screens/new_player_info_view.h"
#include "startup/screens/system_setting_view.h"
#include "startup/sdk/sdk_info.h"
#include "startup/sdk/vt_game_sdk_callback_handler.h"
#include "startup_screen_test.h"
#include "state/player_mgr.h"
#include "ui/toolkit/text/ui_input.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::startup {
namespace {

// Height is the base plus one cell for each row after the first: three rows of 50 on a base of 200
// give 200 + 2 * 50 = 300.
TEST(SystemSettingViewTest, ThePushBackgroundGrowsByWholeCellsFromTheSecondRow) {
  EXPECT_EQ(SystemSettingView::GrownHeight(200, 52.5f, 1), 200) << "one row: no growth";
  // 252.5 goes down to 252 while 253.5 below goes up to 254. Plain rounding of halves upward would
  // give 253 here, so the pair pins the rounding mode.
  EXPECT_EQ(SystemSettingView::GrownHeight(200, 52.5f, 2), 252) << "halves round to even";
  EXPECT_EQ(SystemSettingView::GrownHeight(200, 53.5f, 2), 254);
  EXPECT_EQ(SystemSettingView::GrownHeight(200, 50.0f, 3), 300);
}

class SettingsScreenTest : public testing::StartupScreenTest {};

TEST_F(SettingsScreenTest, AGiftCodeIsSentOnlyWhenOneIsTyped) {
  Ref<SystemSettingView> screen =
      OpenScreen<SystemSettingView>(50019, [](vt::testing::ScreenBuilder& b) {
        for (int id : {1, 2, 3, 6}) b.Label(id);
        b.Node(SystemSettingView::GiftCodeInput)->AddComponent<ui::UIInput>();
        b.Node(SystemSettingView::PushArea);
      });
  // Empties the queue of anything that opening the screen sent, so that the checks below see the
  // gift code request alone.
  TakeRequests();
  // The input exists but is still empty, so the key must not send anything.
  screen->OnFunction(SystemSettingView::GiftCodeKey);
  EXPECT_TRUE(TakeRequests().empty());
  screen->RefData()
      ->GetEngineElement<ui::UIInput>(SystemSettingView::GiftCodeInput)
      ->SetValue("SPRING2027");
  screen->OnFunction(SystemSettingView::GiftCodeKey);
  EXPECT_EQ(TakeRequests().size(), 1u);

  // No switches from the server: the push area stays hidden.
  auto pushes = MakePtr<messages::PushListResponse>();
  // The record is a push list without entries; the screen has to accept it and still keep the area
  // hidden.
  ASSERT_TRUE(screen->OfferRecord(pushes));
  EXPECT_FALSE(
      screen->RefData()->GetEngineElementSceneObject(SystemSettingView::PushArea)->ActiveSelf());
}

// The player's own page says whose it is: the lord's name, as typed, and level.
TEST_F(SettingsScreenTest, ThePlayerPageNamesTheLordAndHisLevel) {
  using messages::PlayerAttribute;
  // An attribute record carries text in its string field and numbers in its value field, so the
  // name and the level are filled through different setters.
  auto name = MakePtr<messages::UpdatePlayerAttributeResponse>();
  name->SetAttribute_id(static_cast<int16_t>(PlayerAttribute::userName));
  // The bracketed tag looks like label markup. It belongs to the name and has to reach the label
  // unchanged.
  name->SetAttribute_str("Liu [b]Xuan");
  state::PlayerMgr::Instance()->Update(static_cast<int32_t>(PlayerAttribute::userName), name);
  auto level = MakePtr<messages::UpdatePlayerAttributeResponse>();
  level->SetAttribute_id(static_cast<int16_t>(PlayerAttribute::playerLevel));
  level->SetAttribute_value(32);
  // Both attributes are stored before the page opens and no update follows, so the page has to
  // take them from PlayerMgr itself.
  state::PlayerMgr::Instance()->Update(static_cast<int32_t>(PlayerAttribute::playerLevel), level);
  Ref<NewPlayerInfoView> page =
      OpenScreen<NewPlayerInfoView>(50022, [](vt::testing::ScreenBuilder& b) {
        for (int id : {1, 2, 3, 4, 5}) b.Label(id);
      });
  auto text = [&](int id) { return page->RefData()->GetEngineElement<ui::UILabel>(id)->text(); };
  EXPECT_EQ(text(NewPlayerInfoView::NameLabel), "Liu [b]Xuan");
  EXPECT_EQ(text(NewPlayerInfoView::LevelLabel), "32");
}

// Redeem with no code says so; the screen has a way out.
TEST_F(SettingsScreenTest, RedeemWithNothingToActOnSaysSoAndTheCloseKeyLeaves) {
  // Serves only as the owner the hint handler is bound to; the count is kept in the local variable
  // next to it.
  struct HintLog : Trackable {};
  HintLog log;
  int hints = 0;
  app::GameEventManager::Instance()->Register(app::GameEventConst::ADD_HINT,
                                              Bind(&log, [&](const Ptr<app::InputEventParam>&) {
                                                ++hints;
                                                // An empty result, since the handler counts and has
                                                // nothing to hand back.
                                                return Ptr<app::OutEventParam>();
                                              }));
  Ref<SystemSettingView> screen =
      OpenScreen<SystemSettingView>(50019, [](vt::testing::ScreenBuilder& b) {
        for (int id : {1, 2, 3, 6}) b.Label(id);
        b.Node(SystemSettingView::GiftCodeInput)->AddComponent<ui::UIInput>();
      });
  TakeRequests();
  screen->OnFunction(SystemSettingView::GiftCodeKey);
  // Exactly one hint takes the place of the request: the player is told, and the server hears
  // nothing.
  EXPECT_EQ(hints, 1);
  EXPECT_TRUE(TakeRequests().empty());

  screen->OnFunction(SystemSettingView::CloseKey);
  // The removal is checked after a frame has run. The list must then hold this scene once, which
  // also rules out a second removal.
  Step();
  EXPECT_EQ(Screens().Removed(), std::vector<int>{50019});
}

// This deployment names no agreement address: the agreement the player accepted at sign-in opens
// to be read, with a close button and no answer to give; nothing it is tapped with is stored.
TEST_F(SettingsScreenTest, TheAgreementOpensToBeReadWithoutAnAnswer) {
  Ref<SystemSettingView> settings =
      OpenScreen<SystemSettingView>(50019, [](vt::testing::ScreenBuilder& b) {
        for (int id : {1, 2, 3, 6}) b.Label(id);
      });
  Ref<PrivacyAgreementView> page = OpenScreen<PrivacyAgreementView>(
      PrivacyAgreementView::kSceneId, [](vt::testing::ScreenBuilder& b) {
        for (int id : {1, 2, 3}) b.Label(id);
        b.Button(PrivacyAgreementView::AcceptButton, PrivacyAgreementView::AcceptKey, {-100, -200});
        b.Button(PrivacyAgreementView::DeclineButton, PrivacyAgreementView::DeclineKey,
                 {100, -200});
        // The close button starts hidden and the two answer buttons start visible, so each check
        // of visibility below proves a change made by the switch to reading.
        b.Button(PrivacyAgreementView::CloseButton, SystemSettingView::CloseKey, {0, -200})
            ->Object()
            .SetActive(false);
      });
  // The same page serves for signing in and for reading. It opens in the first mode, and the
  // settings key switches the page that is already open to the second.
  ASSERT_FALSE(page->ForReading());
  settings->OnFunction(SystemSettingView::AgreementKey);
  ASSERT_TRUE(page->ForReading());
  auto shown = [&](int id) {
    return page->RefData()->GetEngineElementSceneObject(id)->ActiveSelf();
  };
  EXPECT_FALSE(shown(PrivacyAgreementView::AcceptButton));
  EXPECT_FALSE(shown(PrivacyAgreementView::DeclineButton));
  EXPECT_TRUE(shown(PrivacyAgreementView::CloseButton));
  // The answer keys are called directly because their buttons are hidden by now. Neither may store
  // anything or close the page.
  page->_OnFunction(PrivacyAgreementView::AcceptKey);
  page->_OnFunction(PrivacyAgreementView::DeclineKey);
  // Asks whether the key exists rather than for its value, so that a stored 0 would be noticed
  // too.
  EXPECT_FALSE(core::VTUtility::Prefs::HasKey(PrivacyAgreementView::PP_Standdalone_Privancy));
  ASSERT_TRUE(page);

  // Closing the agreement must leave the settings screen beneath it open.
  Tap(PrivacyAgreementView::CloseButton);
  Step();
  EXPECT_FALSE(page);
  EXPECT_TRUE(settings);
}

TEST_F(SettingsScreenTest, TheLogoutOfARilkPublisherForgetsWhatItsSignInKept) {
  // The publisher is kept in two places, the host service and SDKInfo, so the test sets both.
  // SDKInfo is shared by the process and goes back to 0 at the end.
  host->publisher = 1005;
  SDKInfo::Instance()->mPublisher = 1005;
  VTGameSdkCallbackHandler::sendLoginRequest("open-5", "token-5", "");
  // Shows that the sign-in really kept a token; without this the empty values after the logout
  // would prove nothing.
  ASSERT_EQ(VTGameSdkCallbackHandler::RilkToken(), "token-5");
  Ref<SystemSettingView> screen =
      OpenScreen<SystemSettingView>(50019, [](vt::testing::ScreenBuilder& b) {
        for (int id : {1, 2, 3, 6}) b.Label(id);
      });
  screen->OnFunction(SystemSettingView::LogoutKey);
  // The logout has to clear the token in memory as well as the stored open id and token time, or
  // part of the old sign-in would remain.
  EXPECT_EQ(VTGameSdkCallbackHandler::RilkToken(), "");
  EXPECT_EQ(core::VTUtility::Prefs::GetString(VTGameSdkCallbackHandler::kRilkOpenId), "");
  EXPECT_EQ(core::VTUtility::Prefs::GetString(VTGameSdkCallbackHandler::kRilkTokenTime), "");
  SDKInfo::Instance()->mPublisher = 0;
}

}  // namespace
}  // namespace vt::startup

#include "app/config/const_dict.h"
#include "app/support/app_test.h"
#include "protocol/config/const_dict.h"
#include "startup/screens/new_player_info_view.h"

namespace vt::startup {
namespace {

// Publisher 12345 has no entry of its own, so it is rounded down to its thousand, 12000, which has
// one. Publisher 7 rounds down to 0, and entry 0 is the default. The fixture declared further up
// is visible here because the unnamed namespaces of one translation unit are the same namespace.
TEST_F(SettingsScreenTest, CustomerServiceFallsBackToThePublishersThousandThenTheDefault) {
  auto tables = MakePtr<vt::testing::MemoryTables>();
  data::ConstStringDict constants;
  constants.SetVersion("1");
  auto entries = Map<int32_t, protocol::String>::Make();
  entries.Set(12000, protocol::String("[{\"sid\":12000}]"));
  entries.Set(0, protocol::String("[{\"sid\":1}]"));
  // The outer key selects the dictionary and the inner key is the publisher.
  auto dicts = Map<int32_t, Map<int32_t, protocol::String>>::Make();
  dicts.Set(NewPlayerInfoView::kCustomerServiceDict, entries);
  constants.SetStrDDicts(dicts);
  tables->Put("ConstStringDict", constants);
  core::VTServices::Instance()->Register<core::IThriftDataLoad>(tables);
  // The reset follows the registration so that the lookups below read these tables and not
  // constants loaded earlier.
  app::ConstDict::Instance()->OnSingletonReset();
  EXPECT_EQ(NewPlayerInfoView::CustomerServiceSet(12345), "[{\"sid\":12000}]");
  EXPECT_EQ(NewPlayerInfoView::CustomerServiceSet(7), "[{\"sid\":1}]");
}

}  // namespace
}  // namespace vt::startup

#include "app/audio/i_audio_ctrl.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::startup {
namespace {

// An audio service that remembers the volume and one on/off state per audio type. Loading and
// playback do nothing, since the switch under test changes states only.
class Audio final : public app::IAudioCtrl {
 public:
  void LoadAudioClip(int32_t, Callback<void(engine::AudioClipPtr)>, core::IDisposableOnDestroy*,
                     Trackable*) override {}
  void Register(app::VTAudioClient*) override {}
  void Unregister(app::VTAudioClient*) override {}
  void SetVolume(float v) override { volume = v; }
  float GetVolume() override { return volume; }
  void SetState(app::VTAudioType type, bool on) override { states[type] = on; }
  // Looking up a type that was never set inserts it as off; music and sound are preset to on, so
  // they do not depend on this.
  bool GetState(app::VTAudioType type) override { return states[type]; }
  bool IsPlaying(int32_t, app::VTAudioType) override { return false; }
  void Play(int32_t, app::VTAudioType, bool, bool) override {}
  void Play(int32_t, engine::Transform*, app::VTAudioType, bool, bool) override {}
  void Pause(bool, app::VTAudioType) override {}
  void Replay(app::VTAudioType) override {}
  void Stop(app::VTAudioType) override {}
  float volume = 1;
  std::map<app::VTAudioType, bool> states{{app::VTAudioType::Music, true},
                                          {app::VTAudioType::Sound, true}};
};

TEST_F(SettingsScreenTest, TheOneAudioSwitchTurnsMusicAndSoundOffTogether) {
  auto audio = MakePtr<Audio>();
  core::VTServices::Instance()->Register<app::IAudioCtrl>(audio);
  Ref<engine::SceneObject> holder = Scene().CreateObject("switch");
  // The toggle sits on the same object and is added before AudioSetting; the frame that follows
  // lets the component start and copy the music's state into it.
  Ref<ui::UIToggle> toggle = holder->AddComponent<ui::UIToggle>();
  holder->AddComponent<AudioSetting>();
  Step();
  EXPECT_TRUE(toggle->value()) << "the toggle starts with the music's state";
  // Setting the toggle has to raise its change notification, as that is how the one switch reaches
  // both states.
  toggle->Set(false);
  EXPECT_FALSE(audio->states[app::VTAudioType::Music]);
  EXPECT_FALSE(audio->states[app::VTAudioType::Sound]);
  // The destructor of StartupScreenTest unregisters only the host service, so the test takes its
  // audio service out itself.
  core::VTServices::Instance()->Register<app::IAudioCtrl>(nullptr);
}

}  // namespace
}  // namespace vt::startup
