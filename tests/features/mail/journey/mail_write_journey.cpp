#include <gtest/gtest.h>

#include <string_view>

#include "features/mail/email_view.h"
#include "features/mail/email_write_panel.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/hint_log.h"
#include "support/journey.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

// Writing a mail in the mail screen as the client builds its panel from the content: what the
// player types wakes the Send button.
namespace vt::mail {
namespace {

using testing::HubRoad;

ui::VTUITriggerState SendState(const Ref<engine::SceneObject>& panel) {
  Ref<engine::SceneObject> send = testing::Journey::FindElementIn(panel, MailDraft::SendButton);
  Ref<ui::VTUIEventTrigger> trigger = send ? send->GetComponent<ui::VTUIEventTrigger>() : nullptr;
  return trigger ? trigger->State() : ui::VTUITriggerState::Hide;
}

// The mail screen opened from the HUD with its write panel shown.
Ref<engine::SceneObject> OpenWritePanel(HubRoad& road) {
  testing::Journey& journey = road.journey;
  if (!road.EnterTheWorldMap()) return nullptr;
  journey.TapObject(road.HudFunction(HubRoad::kMailFunction));
  if (!journey.WaitUntilScreen(EmailView::kSceneId)) return nullptr;
  journey.Tap(EmailView::NewMailButton);
  auto mail = RefCast<EmailView>(resources::SceneMgr::Instance()->TopScene());
  if (!mail || !journey.WaitUntil([&] { return static_cast<bool>(mail->emailWritePanel); })) {
    return nullptr;
  }
  journey.Step(10);
  return Ref<engine::SceneObject>(&mail->emailWritePanel->Object());
}

TEST(MailWriteJourney, TypingARecipientAndWordsWakesTheSendButton) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  Ref<engine::SceneObject> panel = OpenWritePanel(road);
  ASSERT_TRUE(panel) << road.TopScene();
  EXPECT_EQ(SendState(panel), ui::VTUITriggerState::ShowButDisable) << "nothing to send yet";

  journey.TypeIn(panel, MailDraft::NameInput, "Cao Cao");
  EXPECT_EQ(SendState(panel), ui::VTUITriggerState::ShowButDisable) << "a name without words";
  journey.TypeIn(panel, MailDraft::TextInput, "Meet at the ford.");
  EXPECT_EQ(SendState(panel), ui::VTUITriggerState::Normal);
  journey.ClearIn(panel, MailDraft::TextInput);
  EXPECT_EQ(SendState(panel), ui::VTUITriggerState::ShowButDisable) << "the words taken back";
}

// A name that no lord bears is refused with a word and the panel keeps what was typed; a known
// lord's name sends the mail, the panel goes and a word says to whom.
TEST(MailWriteJourney, AnUnknownNameKeepsThePanelAndAKnownOneSends) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  Ref<engine::SceneObject> panel = OpenWritePanel(road);
  ASSERT_TRUE(panel) << road.TopScene();
  testing::HintLog hints;
  auto heard = [&](std::string_view text) {
    return journey.WaitUntil([&] { return hints.Heard(text); });
  };
  journey.TypeIn(panel, MailDraft::NameInput, "CaoCao");
  journey.TypeIn(panel, MailDraft::TextInput, "Meet at the ford.");
  journey.TapIn(panel, MailDraft::SendButton);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(49, R"({"ReqType": 2, "UserName": "CaoCao"})"); }));
  journey.Step(30);
  EXPECT_TRUE(panel->ActiveInHierarchy()) << "a refused mail leaves the panel open";
  EXPECT_TRUE(heard("No lord goes by that name. Check the name and send again."));

  journey.ClearIn(panel, MailDraft::NameInput);
  journey.TypeIn(panel, MailDraft::NameInput, "Cao Cao");
  journey.TapIn(panel, MailDraft::SendButton);
  EXPECT_TRUE(journey.WaitUntil([&] { return !panel->ActiveInHierarchy(); }))
      << "a mail that went closes the panel";
  EXPECT_TRUE(heard("Your letter is on its way to Cao Cao."));
}

}  // namespace
}  // namespace vt::mail
