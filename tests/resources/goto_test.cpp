/*
 * Feeds goto texts to SceneMgr and checks what the parsed commands do: open or close a screen,
 * start a story or guide, open a web page or send a request. A recording starter sits in the
 * service registry, so story and guide commands leave their ids in it, while the finish callback
 * is counted. Opening and closing a screen need stepped frames before they show; story, request
 * and web commands are checked straight after the call.
 */
#include <gtest/gtest.h>

#include "core/settings/deployment_settings.h"
#include "core/utility/security.h"
#include "protocol/framework/id_tables.h"
#include "protocol/session/confirmation.h"
#include "resources/support/request_recorder.h"
#include "resources/support/screens_test.h"
#include "ui/framework/screens/resources_services.h"

namespace vt::resources {
namespace {

using testing::ProbeScreen;

constexpr int32_t kActivity = 68202;
constexpr int32_t kBag = 60001;

class Starter final : public ui::IStoryGuideStarter {
 public:
  void ActiveStory(int32_t id) override { stories.push_back(id); }
  void ActiveGuide(int32_t id) override { guides.push_back(id); }
  std::vector<int32_t> stories, guides;
};

class GotoTest : public testing::ScreensTest {
 protected:
  void SetUp() override {
    starter = MakePtr<Starter>();
    // The fixture keeps a pointer to the registered object, so a test can read the ids that the
    // manager passed on through the registry.
    core::VTServices::Instance()->Register<ui::IStoryGuideStarter>(starter);
  }
  // Counting, rather than setting a flag, makes a finish reported twice fail a test just as a
  // missing one does.
  Callback<void()> CountFinish() {
    return Callback<void()>::FromFunction({}, [this] { ++finished; });
  }
  Ptr<Starter> starter;
  int finished = 0;
};

TEST_F(GotoTest, AScreenCommandOpensTheScreenWhichActsAtTheEndOfItsThirdFrame) {
  AddScreen(kActivity, 10);
  Mgr().Goto(R"({"Items":[{"Sid":68202,"ExtraId":6820201,"Msg":"{0}","FunctionId":0}]})",
             CountFinish());
  // Two waits are needed: the manager contains the screen before the screen has received its goto
  // message.
  StepUntil([&] { return Mgr().Contain(kActivity); });
  Ref<ProbeScreen> screen = Mgr().Get<ProbeScreen>(kActivity);
  ASSERT_TRUE(screen);
  StepUntil([&] { return !screen->gotoMessages.empty(); });
  EXPECT_EQ(screen->gotoMessages, std::vector<std::string>{"{0}"});
  EXPECT_EQ(finished, 1);
}

TEST_F(GotoTest, SpecialCommandsActAndSayWhetherTheListFinishes) {
  AddScreen(kBag, 10);
  Open(kBag);
  // The count is read right after Goto, with no frame stepped. An empty list and an unreadable
  // text both leave the callback uncalled, so a caller must not wait for it.
  struct Case {
    const char* text;
    int finishedAfter;
  } cases[] = {
      {R"({"Items":[{"Sid":-60001},{"Sid":170,"ExtraId":5}]})", 1},  // closes, then drops the rest
      {R"({"Items":[{"Sid":170,"ExtraId":7}]})", 1},                 // story: finishes at once
      {R"({"Items":[{"Sid":171,"ExtraId":8}]})", 0},                 // guide: never finishes
      {R"({"Items":[{"Sid":100,"ExtraId":6,"FunctionId":2}]})", 0},  // recharge: never finishes
      {R"({"Items":[]})", 0},
      {"not a goto text", 0},
  };
  for (const Case& c : cases) {
    // Without the reset, the finish of the second case would carry over into the cases that expect
    // 0.
    finished = 0;
    Mgr().Goto(c.text, CountFinish());
    EXPECT_EQ(finished, c.finishedAfter) << c.text;
  }
  // A negative Sid closes the screen with the positive id, here -60001 for 60001. The starter is
  // not cleared between cases, so its lists cover all of them: story 5 is absent because the close
  // dropped the rest of its list.
  StepFrames(2);
  EXPECT_FALSE(Mgr().Contain(kBag));
  EXPECT_EQ(starter->stories, std::vector<int32_t>{7});
  EXPECT_EQ(starter->guides, std::vector<int32_t>{8});
}

TEST_F(GotoTest, AnEncipheredListRunsLikeThePlainOne) {
  const std::string plain = R"({"Items":[{"Sid":170,"ExtraId":9}]})";
  std::string hex = core::VTUtility::DesEncryptHex(plain, core::Deployment().gotoKey);
  // An empty result must stop the test here, or the lines below would check an empty text instead
  // of an enciphered one.
  ASSERT_FALSE(hex.empty());
  Ptr<data::VTGotoCmdList> parsed = SceneMgr::ParseGoto(hex);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Items()[0]->ExtraId(), 9);
  Mgr().Goto(hex, CountFinish());
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(starter->stories, std::vector<int32_t>{9});
  // Under another key it is no goto text.
  EXPECT_FALSE(SceneMgr::ParseGoto(core::VTUtility::DesEncryptHex(plain, "otherkey")));
}

TEST_F(GotoTest, ARequestCommandSendsItsRequestAndGoesOn) {
  messages::RequestItemList ids;
  ids.SetItems(Map<int16_t, Ptr<messages::RequestItem>>::Make());
  auto row = MakePtr<messages::RequestItem>();
  row->SetId(27);
  row->SetClsName("com.dromel.messages.ConfirmmationRequest");
  // The command gives its request by number, so the table key, the row id and the command's
  // RequestType must all be 27.
  ids.Items().Set(27, row);
  tables->Put("RequestItemList", ids);
  auto recorder = testing::RecordRequests();
  // The request is JSON inside a string inside a string, and each level escapes its quotes once
  // more. Command 170 follows it to show that the list goes on.
  Mgr().Goto(
      R"({"Items":[{"Sid":0,"Request":"{\"RequestType\":27,\"Request\":\"{\\\"requestType\\\":1,\\\"ischecked\\\":true,\\\"targetID\\\":0}\"}"},{"Sid":170,"ExtraId":3}]})",
      CountFinish());
  // The size is asserted first because the next line indexes the list.
  ASSERT_EQ(recorder->requests.size(), 1u);
  EXPECT_EQ(recorder->requests[0]->requestType, 27);
  auto sent = PtrCast<messages::ConfirmmationRequest>(recorder->requests[0]->request);
  ASSERT_TRUE(sent);
  EXPECT_TRUE(sent->Ischecked());
  EXPECT_EQ(starter->stories, std::vector<int32_t>{3});
  EXPECT_EQ(finished, 1);
}

TEST_F(GotoTest, AWebCommandOpensOnlyWebAddresses) {
  class Pages final : public ui::IPlatformPages {
   public:
    void OpenWeb(std::string_view url) override { opened.emplace_back(url); }
    void EnterUI(std::string_view) override {}
    std::vector<std::string> opened;
  };
  auto pages = MakePtr<Pages>();
  core::VTServices::Instance()->Register<ui::IPlatformPages>(pages);
  // Goto is also called without a finish callback here.
  Mgr().Goto(R"({"Items":[{"Sid":101,"Msg":"https://example.org/notice"}]})");
  Mgr().Goto(R"({"Items":[{"Sid":101,"Msg":"file:///etc/passwd"}]})");
  Mgr().Goto(R"({"Items":[{"Sid":101,"Msg":"https://x.org/a; rm -rf ~"}]})");
  EXPECT_EQ(pages->opened,
            (std::vector<std::string>{"https://example.org/notice", "https://x.org/a; rm -rf ~"}));
}

}  // namespace
}  // namespace vt::resources
