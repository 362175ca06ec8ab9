#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "features/mail/customer_service_view.h"
#include "features/mail/email_contacts_panel.h"
#include "features/mail/email_contacts_view.h"
#include "features/mail/email_view.h"
#include "features/mail/email_write_panel.h"
#include "features/main/vt_main_ui.h"
#include "features/support/hub_road.h"
#include "features/world_map/vt_conquer_ctrl.h"
#include "features/world_map/vt_conquer_item.h"
#include "features/world_map/vt_conquer_view.h"
#include "protocol/session/friend.h"
#include "protocol/session/mail.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "support/log_expectations.h"

// Pictures of the world map with an occupied city, the mail screen, writing a mail with its
// contacts, the contacts screen and the customer-service page, drawn by the whole client in the
// folder VTQ_JOURNEY_PICTURES names; without it there is nothing to do. What the hub's scenario
// does not answer is handed to the screens as the server would.
namespace vt::mail {
namespace {

using testing::HubRoad;

std::filesystem::path PictureFolder() {
  const char* folder = std::getenv("VTQ_JOURNEY_PICTURES");
  return folder ? std::filesystem::path(folder) : std::filesystem::path();
}

Ptr<messages::MyFriendsResponse> Friends() {
  auto answer = MakePtr<messages::MyFriendsResponse>();
  answer->SetRespType(0);
  answer->SetFriendType(0);
  auto list = List<Ptr<messages::FriendResponse>>::Make();
  int32_t id = 2002;
  for (const char* name : {"Zhao Yun", "Ma Chao", "Huang Zhong"}) {
    auto f = MakePtr<messages::FriendResponse>();
    f->SetUser_id(id++);
    f->SetUserName(name);
    f->SetIsOnLine(id % 2 == 0);
    list.Add(f);
  }
  answer->SetFriendList(list);
  return answer;
}

TEST(MailPicturesJourney, TheMapAndEveryMailScreen) {
  const std::filesystem::path folder = PictureFolder();
  if (folder.empty()) GTEST_SKIP() << "VTQ_JOURNEY_PICTURES names no folder";
  std::filesystem::create_directories(folder);
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  // The network sign of a request still unanswered clears first.
  constexpr int kNetworkSign = 201;
  auto picture = [&](const char* name) {
    journey.Step(30);
    journey.WaitUntil([&] { return !journey.FindShown(kNetworkSign); }, 20.0);
    journey.Screenshot(folder / (std::string(name) + ".png"));
  };

  // The map: Luoyang occupied under its occupier's banner, Wancheng a satrap's city with output
  // and a notice, its garrison empty.
  auto reply = MakePtr<messages::VTQ_WorldMapResponse>();
  reply->SetRespType(0);
  auto occupied = MakePtr<messages::WorldMapResponse>();
  occupied->SetDungeon_id(2);
  occupied->SetState(3);
  occupied->SetBanner_icon(680311);
  auto satrap = MakePtr<messages::WorldMapResponse>();
  satrap->SetDungeon_id(3);
  satrap->SetState(2);
  satrap->SetTime(50000);
  auto owner = MakePtr<messages::WorldMapOwner>();
  owner->SetUser_id(1001);
  satrap->SetWorldMapOwner(owner);
  satrap->SetWorldMapTroops(MakePtr<messages::WorldMapTroops>());
  satrap->SetGeneral_icon(1);
  reply->SetWorldMapResponseList(List<Ptr<messages::WorldMapResponse>>{occupied, satrap});
  world_map::VTConquerCtrl::Instance()->ParseResponse(reply);
  if (Ref<world_map::VTConquerItem> wancheng = road.City(3)) wancheng->AttachNotify(2);
  picture("01-world-map");

  // Mail: the system page with its gift, then writing a mail and picking its recipient.
  journey.TapObject(road.HudFunction(HubRoad::kMailFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(EmailView::kSceneId));
  journey.Tap(road.kSystemMailTab);
  journey.WaitUntil([&] { return journey.TextOf(EmailView::SubjectLabel) == "Rations"; });
  picture("02-mail");
  journey.Tap(EmailView::NewMailButton);
  auto mail = RefCast<EmailView>(resources::SceneMgr::Instance()->TopScene());
  ASSERT_TRUE(mail);
  ASSERT_TRUE(journey.WaitUntil([&] { return static_cast<bool>(mail->emailWritePanel); }));
  Ref<engine::SceneObject> panel(&mail->emailWritePanel->Object());
  journey.TypeIn(panel, MailDraft::SubjectInput, "Supplies");
  journey.TypeIn(panel, MailDraft::TextInput, "Send the grain by the river road.");
  picture("03-write-mail");
  journey.TapIn(panel, EmailWritePanel::ContactsButton);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return static_cast<bool>(mail->emailWritePanel->emailContactsPanel); }));
  journey.Step(30);  // after the scenario's own answer
  mail->emailWritePanel->emailContactsPanel->SetTBase(Friends());
  picture("04-contacts-panel");
  journey.TapPart(Ref<engine::SceneObject>(
      &mail->emailWritePanel->emailContactsPanel->contactList[0]->Object()));
  picture("05-recipient-picked");
  journey.Tap(EmailView::CloseKey);
  ASSERT_TRUE(journey.WaitUntilScreen(world_map::VTConquerView::kSceneId));

  // The contacts screen and the customer-service page, as other screens open them.
  resources::SceneMgr::Instance()->LoadAsync(EmailContactsView::kSceneId);
  ASSERT_TRUE(journey.WaitUntilScreen(EmailContactsView::kSceneId));
  journey.Step(30);
  RefCast<EmailContactsView>(resources::SceneMgr::Instance()->TopScene())->SetTBase(Friends());
  picture("06-contacts");
  journey.Tap(EmailContactsView::CloseKey);
  ASSERT_TRUE(journey.WaitUntilScreen(world_map::VTConquerView::kSceneId));
  resources::SceneMgr::Instance()->LoadAsync(CustomerServiceViewScript::kSceneId);
  ASSERT_TRUE(journey.WaitUntilScreen(CustomerServiceViewScript::kSceneId));
  auto asked = MakePtr<messages::ServiceProblemResponse>();
  asked->SetNickName("player");
  asked->SetProblem_desc("My horse ran off [at dawn].");
  asked->SetProblem_reply("It came back to the stables.");
  auto waiting = MakePtr<messages::ServiceProblemResponse>();
  waiting->SetNickName("player");
  waiting->SetProblem_desc("When does the market open?");
  auto history = MakePtr<messages::ServiceProblemListResponse>();
  history->SetServiceProblemList(List<Ptr<messages::ServiceProblemResponse>>{asked, waiting});
  journey.Step(30);
  RefCast<CustomerServiceViewScript>(resources::SceneMgr::Instance()->TopScene())
      ->SetTBase(history);
  picture("07-customer-service");
}

}  // namespace
}  // namespace vt::mail
