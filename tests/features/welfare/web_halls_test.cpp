/*
 * Opens three web hall views from their packed templates, answers them with made-up tab and hall
 * lists, and checks the tabs, the reward rows and where the buttons lead. Data arrives in two
 * steps under one response id: a button list names the chosen tab, and a hall list then fills that
 * tab's rows. Tests keep this order and step frames in between, since the view chooses the tab and
 * asks for its halls only after the button list has come. Web pages are caught by a recorder
 * registered as the platform service, so a test can read the address that would have been opened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "app/config/vt_user_info.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "core/settings/deployment_settings.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/welfare/halls/web_player_hall_view.h"
#include "features/welfare/welfare_install.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "protocol/session/channel_hall.h"
#include "protocol/session/channel_privilege.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::welfare {
namespace {

using core::VTRefDataBaseExtension;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_LumoHall;
using messages::VTQ_LumoHallbutton;
using messages::VTQ_LumoHallRequest;
using messages::VTQ_LumoHallResponse;

// The publisher hall's note that its halls open on the web client, and how far from the
// window's middle line it may stand.
constexpr int PublishWebClientNote = 20;
// Counted in the note's own units; the test multiplies it by the note's world scale before
// comparing world positions.
constexpr double kNoteSlackPixels = 10;

// Stands in for the platform so that opening a page leaves a record and nothing more.
class RecordingPages final : public ui::IPlatformPages {
 public:
  // The address is copied into a string, because a string_view may not outlive the call it came
  // with.
  void OpenWeb(std::string_view url) override { opened.emplace_back(url); }
  void EnterUI(std::string_view) override {}
  std::vector<std::string> opened;
};

// The buttons share one name, so tests tell tabs apart by id. Without a chosen id the answer's
// button id is left unset.
Ptr<VTQ_LumoHallResponse> Buttons(const std::vector<int>& ids, std::optional<int> chosen) {
  auto answer = MakePtr<VTQ_LumoHallResponse>();
  answer->SetRespType(WebHallView::ButtonList);
  auto list = List<Ptr<VTQ_LumoHallbutton>>::Make();
  for (int id : ids) {
    auto button = MakePtr<VTQ_LumoHallbutton>();
    button->SetButtonID(id);
    button->SetButtonName("Hall");
    list.Add(button);
  }
  answer->SetHallButtonList(list);
  if (chosen) answer->SetButtonID(*chosen);
  return answer;
}

// Makes one hall for each state, with ids counted from 41: Halls({0, 1}) gives hall 41 in state 0
// and hall 42 in state 1. Each hall carries a single hover reward, which is why a row is expected
// to have one cell.
Ptr<VTQ_LumoHallResponse> Halls(const std::vector<int8_t>& states,
                                const std::string& gotoCmd = "") {
  auto answer = MakePtr<VTQ_LumoHallResponse>();
  answer->SetRespType(WebHallView::HallList);
  auto list = List<Ptr<VTQ_LumoHall>>::Make();
  int32_t id = 40;
  for (int8_t state : states) {
    auto hall = MakePtr<VTQ_LumoHall>();
    // Raised before use, so the first hall is 41 and not 40.
    hall->SetHallID(++id);
    hall->SetHallName("Hall " + std::to_string(id));
    hall->SetHallState(state);
    hall->SetGotoCmd(gotoCmd);
    auto hover = MakePtr<messages::HoverResource>();
    auto reward = MakePtr<messages::VTQ_ResourceResponse>();
    reward->SetResource("Jade");
    reward->SetIcon(2002);
    reward->SetNum(3);
    hover->SetResource(reward);
    hall->SetHoverList({hover});
    list.Add(hall);
  }
  answer->SetHallList(list);
  return answer;
}

class WebHallsTest : public vt::testing::FeatureTest {
 protected:
  WebHallsTest() {
    Install(Scene().Registry());
    // The three halls listen to the same response id, so a pushed answer is not bound to one of
    // them by its id.
    for (int id : {WebPlayerHallView::kSceneId, PublishWebPlayerHallView::kSceneId,
                   ZarekPlayerPrivilegesHallView::kSceneId}) {
      SetRow(Row(id, {ResponseId::LumoHall}));
    }
    SetText(WebPlayerHallView::kOfferText, "Get the game box");
    vt::testing::PackedComponents::Install(components);
    core::VTServices::Instance()->Register<ui::IPlatformPages>(pages);
  }
  // The service registry and the deployment settings outlive the fixture. The recorder is taken
  // out of the registry, and the default deployment is put back because a test replaces it.
  ~WebHallsTest() override {
    vt::testing::PackedComponents::Uninstall();
    core::VTServices::Instance()->Register<ui::IPlatformPages>(nullptr);
    core::SetDeployment(core::DefaultDeployment());
  }
  // The view type supplies its own scene id. No frame is stepped here, so tests do that themselves
  // after pushing a button list.
  template <class T>
  Ref<T> Open() {
    return RefCast<T>(OpenTemplate(T::kSceneId, vt::testing::PackedTemplate(T::kSceneId)));
  }
  std::vector<Ptr<VTQ_LumoHallRequest>> Asked() {
    return Requests<VTQ_LumoHallRequest>(RequestId::LumoHall);
  }
  bool Visible(core::IVTRefData& table, int id) {
    return VTRefDataBaseExtension::GetVisible(table, id, true);
  }
  ui::VTUITriggerState ButtonState(PrivilegesHallAwardItem& row) {
    return row.RefData()
        ->GetEngineElement<ui::VTUIEventTrigger>(PrivilegesHallAwardItem::ClaimButton)
        ->State();
  }
  // Collects the trigger guids of the tabs on show, in the order of the hall's buttons.
  // Switched-off buttons are skipped, so the list's length is the number of visible tabs.
  std::vector<int> Anchors(WebHallView& hall) {
    std::vector<int> anchors;
    for (const auto& button : hall.Buttons()) {
      if (!button->Object().ActiveSelf()) continue;
      anchors.push_back(button->RefData()
                            ->GetEngineElement<ui::VTUIEventTrigger>(ChannelHallButtonItem::Trigger)
                            ->Guid());
    }
    return anchors;
  }
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  // Shared with the service registry; the fixture keeps its own pointer to read what was opened.
  Ptr<RecordingPages> pages = MakePtr<RecordingPages>();
};

TEST_F(WebHallsTest, TheNamedTabIsChosenAndTheOthersPanelsHidden) {
  Ref<WebPlayerHallView> hall = Open<WebPlayerHallView>();
  Push(ResponseId::LumoHall, Buttons({5102401, 5102403}, 5102403));
  StepFrames(2);
  EXPECT_FALSE(Visible(*hall->RefData(), 5102401));
  ASSERT_EQ(Asked().size(), 1u);
  // Request type 1 with hall id 0 asks for the halls of the chosen tab; claiming a hall uses type
  // 2 with the hall's id.
  EXPECT_EQ(Asked()[0]->ReqType(), 1);
  EXPECT_EQ(Asked()[0]->HallID(), 0);
  EXPECT_EQ(Asked()[0]->ButtonID(), 5102403);
  // Here the anchors follow a tab's position and not its button id: the two ids differ by 2, yet
  // the anchors are base + 1 and base + 2.
  const int base = WebPlayerHallView::kSceneId * 100;
  EXPECT_EQ(Anchors(*hall), (std::vector<int>{base + 1, base + 2}));
}

// Every tab's rows run below its view from the third on: its scroll bar says there is more.
TEST_F(WebHallsTest, EachTabsRowsThatRunBelowTheViewShowAScrollBar) {
  Ref<WebPlayerHallView> hall = Open<WebPlayerHallView>();
  ASSERT_TRUE(hall);
  // One hall view serves all six rounds, so each new button list must also switch it away from the
  // panel before.
  for (int panel = 5102401; panel <= 5102406; ++panel) {
    Push(ResponseId::LumoHall, Buttons({panel}, panel));
    StepFrames(2);
    Push(ResponseId::LumoHall, Halls({0, 1, 1}));
    StepFrames(3);
    Ref<engine::SceneObject> shown = hall->RefData()->GetEngineElementSceneObject(panel);
    ASSERT_TRUE(shown) << panel;
    Ref<ui::UIScrollView> view = shown->GetComponentInChildren<ui::UIScrollView>();
    ASSERT_TRUE(view) << panel;
    ASSERT_TRUE(view->verticalScrollBar) << panel << " has no scroll bar";
    // A scroll bar may exist and still be hidden, so it and its parents must be active too.
    EXPECT_TRUE(view->verticalScrollBar->Object().ActiveInHierarchy()) << panel;
  }
}

TEST_F(WebHallsTest, AnOfferRowLeadsToTheInstallerUntilItCanBeClaimed) {
  Ref<WebPlayerHallView> hall = Open<WebPlayerHallView>();
  Push(ResponseId::LumoHall, Buttons({5102403}, 5102403));
  StepFrames(2);
  Push(ResponseId::LumoHall, Halls({0, 1}));
  // The rows are read without stepping a frame, so the hall list has to build them as it arrives.
  const auto& rows = hall->RowsOf(5102403);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(Visible(*hall->RefData(), 5102403));
  // In this tab a hall in state 0 keeps a working button that carries the offer text, unlike the
  // greyed one of tab 5102402.
  EXPECT_EQ(ButtonState(*rows[0]), ui::VTUITriggerState::Normal);
  auto label = rows[0]
                   ->RefData()
                   ->GetEngineElementSceneObject(PrivilegesHallAwardItem::ClaimButton)
                   ->GetComponentInChildren<ui::UILabel>();
  EXPECT_EQ(label->text(), "Get the game box");
  rows[0]->_OnFunction(0);
  ASSERT_EQ(pages->opened.size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix test
  // and the address may go on after the installer's.
  EXPECT_EQ(pages->opened[0].rfind(core::Deployment().gameBoxInstaller, 0), 0u);
  rows[1]->_OnFunction(0);
  // The first request was the tab asking for its halls, so the claim is the second, at index 1.
  ASSERT_EQ(Asked().size(), 2u);
  EXPECT_EQ(Asked()[1]->ReqType(), 2);
  EXPECT_EQ(Asked()[1]->HallID(), 42);
  EXPECT_EQ(Asked()[1]->ButtonID(), 5102403);
  // Still the one page from the offer row: a claim goes to the server and opens nothing.
  EXPECT_EQ(pages->opened.size(), 1u);
}

TEST_F(WebHallsTest, AClaimedBoxRowHidesItsButtonAndLeadsToTheGameBox) {
  Ref<WebPlayerHallView> hall = Open<WebPlayerHallView>();
  Push(ResponseId::LumoHall, Buttons({5102402}, 5102402));
  StepFrames(2);
  // State 2 is a claimed hall and state 0 one that is not open yet.
  Push(ResponseId::LumoHall, Halls({2, 0}));
  const auto& rows = hall->RowsOf(5102402);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(ButtonState(*rows[0]), ui::VTUITriggerState::Hide);
  EXPECT_TRUE(Visible(*rows[0]->RefData(), PrivilegesHallAwardItem::ClaimedMark));
  // A hall not yet open stays grey yet touchable: it leads somewhere.
  EXPECT_EQ(ButtonState(*rows[1]), ui::VTUITriggerState::GrayButEnable);
  // Calls the row's handler directly, which works although its button is hidden.
  rows[0]->_OnFunction(0);
  ASSERT_EQ(pages->opened.size(), 1u);
  EXPECT_EQ(pages->opened[0].rfind(core::Deployment().gameBoxPage, 0), 0u);
}

TEST_F(WebHallsTest, ThePayPageEncodesEachValueOnItsOwn) {
  Ref<WebPlayerHallView> hall = Open<WebPlayerHallView>();
  // Set after the hall was opened, so the address has to be put together at the tap and not when
  // the view loads.
  app::VTUserInfo::GameServerName = "Luoyang & #2 *X*";
  app::VTUserInfo::GameUserId = 1001;
  Tap(30);
  ASSERT_EQ(pages->opened.size(), 1u);
  // The server name holds characters that mean something in an address. Left as they are, & would
  // begin a new parameter and # would cut off the rest, user id included; encoded they become %26
  // and %23, a space %20 and * %2A.
  EXPECT_EQ(pages->opened[0],
            "https://pay.publisher.example/select.php?gamename=vtq"
            "&gameserver=Luoyang%20%26%20%232%20%2AX%2A&user_id=1001");
  // A pay host that is no secure page opens nothing.
  core::DeploymentSettings plain = core::DefaultDeployment();
  plain.publisherPayHost = "http://pay.publisher.example";
  // Takes effect on the hall already open, which shows that the host is looked up at each tap.
  core::SetDeployment(plain);
  Tap(30);
  EXPECT_EQ(pages->opened.size(), 1u);
}

TEST_F(WebHallsTest, ATabWithoutInitialiserOrPanelShowsNothing) {
  Ref<WebPlayerHallView> hall = Open<WebPlayerHallView>();
  Push(ResponseId::LumoHall, Buttons({5102401, 5109999}, 5109999));
  StepFrames(2);
  Push(ResponseId::LumoHall, Halls({1}));
  // The chosen tab has no panel to hold rows, so the hall list is dropped and asking for its rows
  // gives an empty list.
  EXPECT_TRUE(hall->RowsOf(5109999).empty());
}

TEST_F(WebHallsTest, PublisherAndZarekRowsFollowTheirInitialisers) {
  {
    Ref<PublishWebPlayerHallView> hall = Open<PublishWebPlayerHallView>();
    Push(ResponseId::LumoHall, Buttons({5102501}, 5102501));
    StepFrames(2);
    Push(ResponseId::LumoHall, Halls({0}));
    StepFrames(2);
    const auto& rows = hall->RowsOf(5102501);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0]->Cells().size(), 1u);
    EXPECT_FLOAT_EQ(rows[0]->Cells()[0]->Object().GetTransform().LocalScale().x, 0.8f);
    // Alone on its line, the note on the web client stands under the middle of the window.
    Ref<engine::SceneObject> note =
        hall->RefData()->GetEngineElementSceneObject(PublishWebClientNote);
    ASSERT_TRUE(note);
    const engine::Transform& placed = note->GetTransform();
    // Both positions are in world space. At a world scale of 0.5 the ten units of slack become 5;
    // the absolute value keeps the tolerance positive if the scale is mirrored.
    EXPECT_NEAR(placed.Position().x, hall->Object().GetTransform().Position().x,
                kNoteSlackPixels * std::abs(placed.LossyScale().x));
    // Closed before the next hall opens, since both are set up to hear the same answers.
    hall->OnBack();
    StepFrames(2);
  }
  Ref<ZarekPlayerPrivilegesHallView> zarek = Open<ZarekPlayerPrivilegesHallView>();
  Push(ResponseId::LumoHall, Buttons({5002001, 5002002}, 5002001));
  StepFrames(2);
  // In this hall the anchors are the button ids themselves, not numbers counted from the scene id.
  EXPECT_EQ(Anchors(*zarek), (std::vector<int>{5002001, 5002002}));
  Push(ResponseId::LumoHall, Halls({0, 1}));
  const auto& rows = zarek->RowsOf(5002001);
  ASSERT_EQ(rows.size(), 2u);
  auto first = rows[0]->RefData();
  // State 0 shows the icon part and state 1 the claimable mark in its place, so a row has one of
  // the two.
  EXPECT_TRUE(Visible(*first, PrivilegesHallAwardItem::IconPart));
  EXPECT_FALSE(Visible(*first, PrivilegesHallAwardItem::ClaimableMark));
  // The labels swap roles here: the icon part carries the hall's name, and the title carries the
  // name of its reward.
  EXPECT_EQ(first->GetEngineElement<ui::UILabel>(PrivilegesHallAwardItem::IconPart)->text(),
            "Hall 41");
  EXPECT_EQ(first->GetEngineElement<ui::UILabel>(PrivilegesHallAwardItem::TitleName)->text(),
            "Jade");
  auto second = rows[1]->RefData();
  EXPECT_FALSE(Visible(*second, PrivilegesHallAwardItem::IconPart));
  EXPECT_TRUE(Visible(*second, PrivilegesHallAwardItem::ClaimableMark));
}

}  // namespace
}  // namespace vt::welfare
