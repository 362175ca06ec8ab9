#include <gtest/gtest.h>

#include "features/main/daily_trace_view.h"
#include "features/main/main_install.h"
#include "features/main/vt_main_ui.h"
#include "features/support/hub_test.h"
#include "protocol/config/screen_config.h"
#include "resources/screens/scene_prefab_manager.h"
#include "state/function_manager.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/ui_grid.h"

namespace vt::main {
namespace {

using vt::testing::ScreenBuilder;
using FunctionRow = Ptr<data::FunctionItem>;

constexpr int kHudElement = 50;
constexpr int kWorldMapScene = 68020;
constexpr int kChatScene = 60055;

// The screen under the HUD, as the notice overlay is.
class Overlay : public ui::VTSceneViewerNoneResponse {};

constexpr VTMainUI::Key kOwnButtons[] = {
    VTMainUI::ChatKey, VTMainUI::MailKey,   VTMainUI::WorldMapKey, VTMainUI::GeneralsKey,
    VTMainUI::BagKey,  VTMainUI::QuestsKey, VTMainUI::ShopKey};

FunctionRow Entry(int32_t id, int8_t type, std::string name) {
  auto row = MakePtr<data::FunctionItem>();
  row->SetId(id);
  row->SetType(type);
  row->SetFuncName(std::move(name));
  return row;
}

class HudPlayTest : public vt::testing::HubTest {
 protected:
  HudPlayTest() {
    // The client has the chat screen and the world map; the rest come later.
    auto rows = Map<int32_t, Ptr<data::ScenePrefabItem>>::Make();
    for (int id : {kChatScene, kWorldMapScene}) rows.Set(id, Row(id));
    tables->Put("ScenePrefabItemList", data::ScenePrefabItemList(rows));
    SetAttribute(messages::PlayerAttribute::money, 350);
  }

  Ref<VTMainUI> OpenHud() {
    OpenScreen<Overlay>(102, [](ScreenBuilder& b) {
      Ref<engine::SceneObject> hud = b.Node(kHudElement);
      hud->AddComponent<ui::VTRefData>();
      ScreenBuilder parts(b.Root().Scene(), *hud, kUILayer);
      float x = -540;
      for (VTMainUI::Key key : kOwnButtons) {
        parts.Button(key, key, {x, -300}, {140, 60});
        x += 150;
      }
      parts.Label(VTMainUI::FirstCounter, "", {-400, 320});
      parts.Node(22 + VTMainUI::kTableOffset)->AddComponent<ui::UIGrid>();
      Ref<ui::VTUIEventTrigger> button =
          parts.Button(VTMainUI::DefaultButtonTemplate, 0, {400, 300}, {100, 60});
      button->Object().AddComponent<ui::VTRefData>();
      button->Object().SetActive(false);
      hud->AddComponent<VTMainUI>();
    });
    return TopScreen()->RefData()->GetEngineElement<VTMainUI>(kHudElement);
  }
  engine::SceneObject& Button(Ref<VTMainUI>& hud, int id) {
    return *hud->RefData()->GetEngineElementSceneObject(id);
  }
};

TEST_F(HudPlayTest, EveryButtonOnShowOpensItsScreenOrSaysItIsNotOpenYet) {
  Ref<VTMainUI> hud = OpenHud();
  for (VTMainUI::Key key : kOwnButtons) {
    SCOPED_TRACE(key);
    hints.clear();
    hubScreens->loads.clear();
    TapObject(Button(hud, key));
    StepFrames(16);
    const int scene = VTMainUI::SceneOfKey(key);
    if (scene == kChatScene || scene == kWorldMapScene) {
      EXPECT_EQ(hubScreens->loads, std::vector<int>{scene});
      EXPECT_TRUE(hints.empty());
    } else {
      EXPECT_TRUE(hubScreens->loads.empty());
      EXPECT_EQ(hints, std::vector<std::string>{"Not open yet."});
    }
  }
}

TEST_F(HudPlayTest, TheServersEntriesBecomeButtonsOncePerFunction) {
  Ref<VTMainUI> hud = OpenHud();
  auto counter = hud->RefData()->GetEngineElement<ui::UILabel>(VTMainUI::FirstCounter);
  EXPECT_EQ(counter->text(), "350");
  auto menu = Map<int8_t, List<FunctionRow>>::Make();
  menu.Set(22, List<FunctionRow>{Entry(5, 22, "Recruit"), Entry(9, 22, "Arena")});
  app::GameEventManager::Instance()->Dispatch(VTMainUI::MenuEvent, app::MakeInput(menu), nullptr,
                                              true);
  app::GameEventManager::Instance()->Dispatch(VTMainUI::AddedEvent,
                                              app::MakeInput(Entry(9, 22, "Arena")));
  ASSERT_EQ(hud->Buttons().at(22).size(), 2u);
  EXPECT_EQ(hud->Buttons().at(22)[0]->FunctionId(), 9) << "higher ids lead";
  app::GameEventManager::Instance()->Dispatch(VTMainUI::RemovedEvent,
                                              app::MakeInput(Entry(5, 22, "Recruit")));
  Step();
  EXPECT_EQ(hud->Buttons().at(22).size(), 1u);
  EXPECT_FALSE(hud->GetFunc(5));
}

TEST_F(HudPlayTest, ACountdownShowsItsClockAndAsksForTheNoticeWhenItEnds) {
  Ref<VTMainUI> hud = OpenHud();
  auto entry = Entry(7, 22, "Feast");
  entry->SetDownTime(2);
  app::GameEventManager::Instance()->Dispatch(VTMainUI::AddedEvent, app::MakeInput(entry));
  Ref<VTMenuItem> button = hud->GetFunc(7);
  ASSERT_TRUE(button);
  TakeRequests();
  StepFrames(70);
  auto notice = ExpectRequest<messages::OprationNotifyRequest>(
      static_cast<int16_t>(messages::RequestId::OprationNotify));
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->Id(), 7);
}

TEST_F(HudPlayTest, AfterStartTheListedEntriesAskForTheirNoticesOneAfterAnother) {
  auto lists =
      constants->I32LDicts() ? constants->I32LDicts() : Map<int32_t, List<int32_t>>::Make();
  lists.Set(VTMainUI::kNoticeFunctions, List<int32_t>{500, 600});
  constants->SetI32LDicts(lists);
  PutConstants();
  SetI32Dict(VTMainUI::kNoticeTiming, {{1, 1}, {2, 2}});
  OpenHud();
  TakeRequests();
  std::vector<int32_t> asked;
  auto collect = [&] {
    for (const auto& rw : TakeRequests()) {
      if (auto notice = PtrCast<messages::OprationNotifyRequest>(rw->request))
        asked.push_back(notice->Id());
    }
  };
  StepFrames(30);
  collect();
  EXPECT_TRUE(asked.empty()) << "the first waits a second";
  StepFrames(40);
  collect();
  EXPECT_EQ(asked, std::vector<int32_t>{500});
  StepFrames(200);
  collect();
  EXPECT_EQ(asked, (std::vector<int32_t>{500, 600}));
}

TEST_F(HudPlayTest, TheActivitiesPanelGoesInWhenAllIsDoneAndOutWhenANewListHasWork) {
  Ref<VTMainUI> hud = OpenHud();
  auto events = app::GameEventManager::Instance();
  events->Dispatch(VTMainUI::TraceStateEvent, app::MakeInput(false, true));
  EXPECT_TRUE(hud->TracePanelOut());
  events->Dispatch(VTMainUI::TraceStateEvent, app::MakeInput(true, false));
  EXPECT_FALSE(hud->TracePanelOut());
  events->Dispatch(VTMainUI::TraceStateEvent, app::MakeInput(false, false));
  EXPECT_FALSE(hud->TracePanelOut()) << "only a refreshed list brings it out again";
  events->Dispatch(VTMainUI::TraceStateEvent, app::MakeInput(false, true));
  EXPECT_TRUE(hud->TracePanelOut());
}

}  // namespace
}  // namespace vt::main

namespace vt::main {
namespace {

using messages::ActiveDegreeResponse;
using messages::ActiveMsgResponse;

Ptr<ActiveMsgResponse> Activity(int32_t id, int32_t state) {
  auto activity = MakePtr<ActiveMsgResponse>();
  activity->SetActive_id(id);
  activity->SetActive_name("Activity " + std::to_string(id));
  activity->SetState(state);
  return activity;
}

class DailyTraceTest : public vt::testing::HubTest {
 protected:
  DailyTraceTest() {
    InstallResponseCases();
    app::GameEventManager::Instance()->Register(
        DailyTraceView::StateEvent, Bind(&log, [this](const Ptr<app::InputEventParam>& p) {
          reports.emplace_back(p->GetParam<bool>(0), p->GetParam<bool>(1));
          return Ptr<app::OutEventParam>();
        }));
  }
  ~DailyTraceTest() override { UninstallResponseCases(); }
  Ref<DailyTraceView> OpenPanel() {
    OpenScreen<Overlay>(102, [](ScreenBuilder& b) {
      Ref<engine::SceneObject> panel = b.Node(50);
      panel->AddComponent<ui::VTRefData>();
      panel->AddComponent<DailyTraceView>();
    });
    return TopScreen()->RefData()->GetEngineElement<DailyTraceView>(50);
  }
  struct Log : Trackable {
  } log;
  std::vector<std::pair<bool, bool>> reports;
};

TEST_F(DailyTraceTest, TheDaysActivitiesAreSortedAndTheHudToldWhetherAnythingIsLeft) {
  Ref<DailyTraceView> panel = OpenPanel();
  auto whole = MakePtr<ActiveDegreeResponse>();
  whole->SetRespType(99);
  whole->SetTodayWelfare("Free rations today");
  whole->SetActiveMsgResponseList(
      List<Ptr<ActiveMsgResponse>>{Activity(5, 1), Activity(3, 0), Activity(8, 2), Activity(2, 1)});
  Push(messages::ResponseId::ActiveDegree, whole);
  std::vector<int32_t> order;
  for (const auto& e : panel->Entries()) order.push_back(e.ID);
  EXPECT_EQ(order, (std::vector<int32_t>{-1, 8, 3, 2, 5})) << "highlighted first, done last";
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), std::make_pair(false, true));

  auto changed = MakePtr<ActiveDegreeResponse>();
  changed->SetRespType(3);
  changed->SetActiveMsgResponse(Activity(3, 1));
  Push(messages::ResponseId::ActiveDegree, changed);
  changed->SetActiveMsgResponse(Activity(8, 1));
  Push(messages::ResponseId::ActiveDegree, changed);
  EXPECT_EQ(reports.back(), std::make_pair(true, false)) << "only the welfare line is left";

  auto added = MakePtr<ActiveDegreeResponse>();
  added->SetRespType(98);
  added->SetActiveMsgResponse(Activity(1, 0));
  Push(messages::ResponseId::ActiveDegree, added);
  EXPECT_EQ(panel->Entries().back().ID, 1) << "an added activity goes last, unsorted";
}

}  // namespace
}  // namespace vt::main
