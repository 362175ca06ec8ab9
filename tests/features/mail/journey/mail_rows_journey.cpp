/*
 * Opens the mail screen in the whole client, hands it a list of four mails of chosen ages, and
 * checks that each row's time label is laid out whole. The scenario's own mail is looked for
 * first, so that the list handed in comes after it and is the one measured.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/utf16.h"
#include "features/mail/email_view.h"
#include "features/main/vt_main_ui.h"
#include "features/support/hub_road.h"
#include "protocol/session/mail.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/toolkit/text/ui_label.h"

// The mail list as the client lays it out from its content, with its real fonts: what a row
// shows of its texts.
namespace vt::mail {
namespace {

using testing::HubRoad;

// Milliseconds, widened to 64 bits from the first factor on: 365 days make 31,536,000,000, far
// beyond 32 bits.
constexpr int64_t kMinute = int64_t{60} * 1000;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;
// The page the screen opens on.
constexpr int8_t kPlayersPage = 1;

TEST(MailRowsJourney, ARowShowsHowLongAgoInFull) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  journey.TapObject(road.HudFunction(HubRoad::kMailFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(EmailView::kSceneId));
  journey.ExpectText(EmailView::SubjectLabel, "Hello");
  auto view = RefCast<EmailView>(resources::SceneMgr::Instance()->TopScene());
  ASSERT_TRUE(view);

  // The widest of each unit the elapsed time is told in.
  const int64_t now = DateTime::UtcNow().ToUnixMilliseconds();
  // Ages grow a little before the rows are drawn, so each stays clear of the next unit: 59 minutes
  // 30 seconds has half a minute to spare before it becomes an hour.
  const int64_t ages[] = {59 * kMinute + 30000, 11 * kHour + 5 * kMinute, 23 * kHour, 365 * kDay};
  auto answer = MakePtr<messages::ShortMsgListResponse>();
  answer->SetRespType(0);
  answer->SetList_type(kPlayersPage);
  auto list = List<Ptr<messages::ShortMsgResponse>>::Make();
  int64_t id = 900;
  for (int64_t age : ages) {
    auto mail = MakePtr<messages::ShortMsgResponse>();
    mail->SetMsgID(id++);
    mail->SetMsgType(0);
    mail->SetState(1);
    mail->SetTitle("Supplies");
    mail->SetUser_name("Zhuge Liang");
    mail->SetList_type(kPlayersPage);
    mail->SetTime(now - age);
    list.Add(mail);
  }
  answer->SetShortMsgResponseList(list);
  view->SetTBase(answer);
  journey.Step(10);

  ASSERT_GE(view->emailItems.size(), std::size(ages));
  for (std::size_t row = 0; row < std::size(ages); ++row) {
    Ref<engine::SceneObject> part(&view->emailItems[row]->Object());
    Ref<engine::SceneObject> time = testing::Journey::FindElementIn(part, EmailItem::TimeLabel);
    Ref<ui::UILabel> label = time ? time->GetComponent<ui::UILabel>() : nullptr;
    ASSERT_TRUE(label) << "row " << row;
    EXPECT_NE(label->text().find(" ago"), std::string::npos) << label->text();
    // processedText is what the label really lays out, in UTF-16. Any cut or added line break
    // would make it differ from the text given.
    EXPECT_EQ(FromUtf16(label->processedText()), label->text()) << "row " << row << " is cut";
  }
}

}  // namespace
}  // namespace vt::mail
