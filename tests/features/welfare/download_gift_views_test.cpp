/*
 * Runs three gift screens against pushed server answers and checks what each one sends, opens or
 * shows. The fixture installs the features, the scene rows and the packed components, and swaps in
 * a page service that records addresses. Each test opens a screen from its packed template, pushes
 * a response, taps an element, then reads the recorded requests, pages or goto texts. Those
 * records grow through a test, so an unchanged count means that the last step added nothing. A
 * screen has closed once the test's reference to it turns false, a few frames after the push or
 * tap that ends it.
 */
#include <gtest/gtest.h>

#include "core/services/vt_services.h"
#include "engine/input/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/welfare/gifts/cloud_game_view.h"
#include "features/welfare/gifts/micro_terminal_down_load_view.h"
#include "features/welfare/gifts/pellion_gift_view.h"
#include "features/welfare/welfare_install.h"
#include "protocol/activity/activity_quest.h"
#include "protocol/activity/quest.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "protocol/session/download_and_link.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::welfare {
namespace {

using messages::DownloadResponse;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ResourceResponse;

// Keeps its own copy of each address, since a string_view is good only as long as the caller's
// text. EnterUI leaves no trace, so a test can't tell from here whether it was called.
class RecordingPages final : public ui::IPlatformPages {
 public:
  void OpenWeb(std::string_view url) override { opened.emplace_back(url); }
  void EnterUI(std::string_view) override {}
  std::vector<std::string> opened;
};

// The amounts rise by ten, so three rewards hold 10, 20 and 30. A count of 0 gives an empty list,
// not a null one.
List<Ptr<VTQ_ResourceResponse>> Rewards(int count) {
  auto list = List<Ptr<VTQ_ResourceResponse>>::Make();
  for (int i = 0; i < count; ++i) {
    auto reward = MakePtr<VTQ_ResourceResponse>();
    reward->SetResource("Jade");
    reward->SetIcon(2002);
    reward->SetNum(10 * (i + 1));
    list.Add(reward);
  }
  return list;
}

// The command decides what the action button does: an address or goto text leads there, an empty
// one makes the tap a claim. The tests use type 0 for a gift still open and a screen's kClaimed
// for one already taken.
Ptr<DownloadResponse> Gift(int8_t type, int rewards, const std::string& command) {
  auto gift = MakePtr<DownloadResponse>();
  gift->SetResp_type(type);
  gift->SetListResponse(Rewards(rewards));
  gift->SetVtq_cmd(command);
  return gift;
}

class DownloadGiftViewsTest : public vt::testing::FeatureTest {
 protected:
  DownloadGiftViewsTest() {
    Install(Scene().Registry());
    SetRow(Row(PellionGiftView::kSceneId, {ResponseId::Download}));
    SetRow(Row(MicroTerminalDownLoadView::kSceneId, {ResponseId::Download}));
    SetRow(Row(CloudGameView::kSceneId, {ResponseId::ActivityQuest}));
    vt::testing::PackedComponents::Install(components);
    core::VTServices::Instance()->Register<ui::IPlatformPages>(pages);
  }
  // The services outlive the test, so both registrations are undone here, while the members they
  // refer to still exist.
  ~DownloadGiftViewsTest() override {
    vt::testing::PackedComponents::Uninstall();
    core::VTServices::Instance()->Register<ui::IPlatformPages>(nullptr);
  }
  template <class T>
  Ref<T> Open() {
    return RefCast<T>(OpenTemplate(T::kSceneId, vt::testing::PackedTemplate(T::kSceneId)));
  }
  std::vector<Ptr<messages::DownloadRequest>> Claims() {
    return Requests<messages::DownloadRequest>(RequestId::Download);
  }
  int ChildCount(int element) {
    return TopScreen()->RefData()->GetEngineElementTransform(element)->ChildCount();
  }
  // A missing button or label gives an empty string, so the comparison fails instead of the test
  // crashing. The screen must be on top.
  std::string ButtonText(int element) {
    auto button = TopScreen()->RefData()->GetEngineElementSceneObject(element);
    Ref<ui::UILabel> label = button ? button->GetComponentInChildren<ui::UILabel>() : nullptr;
    return label ? label->text() : std::string();
  }
  // These initializers run before the constructor's body, which hands both objects over.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ptr<RecordingPages> pages = MakePtr<RecordingPages>();
};

TEST_F(DownloadGiftViewsTest, PellionOpensTheNamedPageOrClaimsWhenThereIsNone) {
  Ref<PellionGiftView> screen = Open<PellionGiftView>();
  // The scheme is in capitals on purpose: it must still be accepted, and the page opened must
  // start with https in small letters.
  Push(ResponseId::Download, Gift(0, 1, "HTTPS://pellion.example/gift?id=7"));
  Tap(PellionGiftView::ActionButton);
  EXPECT_TRUE(Claims().empty());
  ASSERT_EQ(pages->opened.size(), 1u);
  // The page keeps its host and query; the client's filler only adds a parameter of its own.
  EXPECT_EQ(pages->opened[0].rfind("https://pellion.example/gift?id=7&", 0), 0u)
      << pages->opened[0];

  // Neither another scheme nor a goto without its prefix leaves the game.
  for (const char* other : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x.example"}) {
    Push(ResponseId::Download, Gift(0, 1, other));
    Tap(PellionGiftView::ActionButton);
  }
  // Still the one page from the first tap, so none of the three commands opened another.
  EXPECT_EQ(pages->opened.size(), 1u);
  EXPECT_TRUE(Claims().empty());
  // Only the text after the prefix may reach the goto.
  Push(ResponseId::Download, Gift(0, 1, "Goto://{\"items\":[]}"));
  Tap(PellionGiftView::ActionButton);
  ASSERT_FALSE(Screens().GotoTexts().empty());
  EXPECT_EQ(Screens().GotoTexts().back(), "{\"items\":[]}");

  Push(ResponseId::Download, Gift(0, 1, ""));
  // The scenario has to be in place before the tap, because the claim is what it answers.
  UseScenario("pellion_gift_view.json");
  Tap(PellionGiftView::ActionButton);
  ASSERT_EQ(Claims().size(), 1u);
  EXPECT_EQ(Claims()[0]->ReqType(), PellionGiftView::kClaim);
  // The server's answer to the claim closes the screen.
  StepFrames(3);
  EXPECT_FALSE(screen);
}

TEST_F(DownloadGiftViewsTest, PellionKeepsOneCellForItsGiftAndClosesOnceClaimed) {
  Ref<PellionGiftView> screen = Open<PellionGiftView>();
  Push(ResponseId::Download, Gift(0, 0, ""));
  EXPECT_EQ(ChildCount(PellionGiftView::CellMount), 0);
  Push(ResponseId::Download, Gift(0, 2, ""));
  auto second = Gift(0, 1, "");
  // The helper would give 10 here, so reading 77 below proves that the cell shows the latest push.
  // The single child also proves that neither the earlier push's two rewards nor the refill added
  // a cell.
  second->ListResponse()[0]->SetNum(77);
  Push(ResponseId::Download, second);
  ASSERT_EQ(ChildCount(PellionGiftView::CellMount), 1);
  ASSERT_TRUE(screen->GiftCell());
  EXPECT_EQ(PtrCast<VTQ_ResourceResponse>(screen->GiftCell()->Response())->Num(), 77);
  // Closes without a tap, even though the push still carries a reward.
  Push(ResponseId::Download, Gift(PellionGiftView::kClaimed, 1, ""));
  StepFrames(2);
  EXPECT_FALSE(screen);
}

TEST_F(DownloadGiftViewsTest, TheMicroTerminalButtonLeadsToTheDownloadThenClaimsOnce) {
  Ref<MicroTerminalDownLoadView> screen = Open<MicroTerminalDownLoadView>();
  Ref<core::IVTRefData> table = screen->RefData();
  // The command is bare goto text here, without the prefix used in the Pellion test.
  Push(ResponseId::Download, Gift(0, 3, "{\"items\":[{\"sid\":1}]}"));
  EXPECT_EQ(ChildCount(MicroTerminalDownLoadView::CellGrid), 3);
  EXPECT_EQ(ButtonText(MicroTerminalDownLoadView::ActionButton), "Download");
  Tap(MicroTerminalDownLoadView::ActionButton);
  EXPECT_TRUE(Claims().empty());
  ASSERT_EQ(Screens().GotoTexts().size(), 1u);

  Push(ResponseId::Download, Gift(0, 3, ""));
  EXPECT_EQ(ButtonText(MicroTerminalDownLoadView::ActionButton), "Claim");
  Tap(MicroTerminalDownLoadView::ActionButton);
  ASSERT_EQ(Claims().size(), 1u);
  // A second touch finds nothing to press until the answer.
  auto collider =
      table->GetEngineElement<engine::Collider>(MicroTerminalDownLoadView::ActionButton);
  ASSERT_TRUE(collider);
  EXPECT_FALSE(collider->Enabled());
  EXPECT_EQ(Claims()[0]->ReqType(), 1);
  auto button =
      table->GetEngineElement<ui::VTUIEventTrigger>(MicroTerminalDownLoadView::ActionButton);
  ASSERT_TRUE(button);
  // The trigger's state is checked as well as the collider: the button stays visible while it
  // can't be pressed.
  EXPECT_EQ(button->State(), ui::VTUITriggerState::ShowButDisable);

  Push(ResponseId::Download, Gift(MicroTerminalDownLoadView::kClaimed, 0, ""));
  StepFrames(2);
  EXPECT_FALSE(screen);
}

TEST_F(DownloadGiftViewsTest, TheCloudGameClaimsTheQuestItShows) {
  Ref<CloudGameView> screen = Open<CloudGameView>();
  // Before any quest, the claim names none.
  Tap(CloudGameView::ClaimButton);
  auto answer = MakePtr<messages::ActivityQuestResponse>();
  answer->SetRespType(0);
  auto quest = MakePtr<messages::ActivityQuestMsgResponse>();
  quest->SetQuestID(4102);
  quest->SetQuestType(9);
  quest->SetResourceList(Rewards(2));
  answer->SetActivityQuestMsgList({quest});
  Push(ResponseId::ActivityQuest, answer);
  EXPECT_EQ(ChildCount(CloudGameView::CellGrid), 2);
  Tap(CloudGameView::ClaimButton);
  auto claims = Requests<messages::ActivityQuestRequest>(RequestId::ActivityQuest);
  // The tap before the push counts too: claims[0] carries quest 0 of type 0, and claims[1] the
  // pushed quest 4102 of type 9.
  ASSERT_EQ(claims.size(), 2u);
  EXPECT_EQ(claims[0]->QuestID(), 0);
  EXPECT_EQ(claims[0]->QuestType(), 0);
  EXPECT_EQ(claims[1]->ReqType(), CloudGameView::kClaim);
  EXPECT_EQ(claims[1]->QuestID(), 4102);
  EXPECT_EQ(claims[1]->QuestType(), 9);
  // The window's close button closes, and claims nothing.
  Tap(CloudGameView::CloseButton);
  StepFrames(2);
  EXPECT_EQ(Requests<messages::ActivityQuestRequest>(RequestId::ActivityQuest).size(), 2u);
  EXPECT_FALSE(screen);
}

}  // namespace
}  // namespace vt::welfare
