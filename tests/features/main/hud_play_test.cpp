#include <gtest/gtest.h>

#include "features/main/daily_trace_view.h"
#include "features/main/general_visit_card.h"
#include "features/main/hover_tips_widget.h"
#include "features/main/main_install.h"
#include "features/main/vt_main_ui.h"
#include "features/support/hub_test.h"
#include "protocol/config/screen_config.h"
#include "protocol/dungeon/dungeon_general.h"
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
    VTMainUI::BagKey,  VTMainUI::QuestsKey, VTMainUI::ShopKey,     VTMainUI::SettingsKey};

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
      ScreenBuilder inButton(b.Root().Scene(), button->Object(), kUILayer);
      Ref<engine::SceneObject> tip = inButton.Node(VTMenuItem::HoverTip);
      tip->AddComponent<ui::VTRefData>();
      ScreenBuilder inTip(b.Root().Scene(), *tip, kUILayer);
      inTip.Node(HoverTipsWidget::LeftFrame);
      inTip.Node(HoverTipsWidget::RightFrame);
      inTip.Node(HoverTipsWidget::LeftAnchor);
      inTip.Node(HoverTipsWidget::RightAnchor);
      Ref<engine::SceneObject> content = inTip.Node(HoverTipsWidget::Content);
      content->AddComponent<ui::VTRefData>();
      ScreenBuilder(b.Root().Scene(), *content, kUILayer).Label(HoverTipsWidget::TextLabel);
      tip->AddComponent<HoverTipsWidget>();
      button->Object().SetActive(false);
      hud->AddComponent<VTMainUI>();
    });
    return TopScreen()->RefData()->GetEngineElement<VTMainUI>(kHudElement);
  }
  engine::SceneObject& Button(Ref<VTMainUI>& hud, int id) {
    return *hud->RefData()->GetEngineElementSceneObject(id);
  }
};

TEST_F(HudPlayTest, EveryButtonOnShowOpensItsScreenAndTheOthersAreNotShown) {
  Ref<VTMainUI> hud = OpenHud();
  StepFrames(2);
  for (VTMainUI::Key key : kOwnButtons) {
    SCOPED_TRACE(key);
    const int scene = VTMainUI::SceneOfKey(key);
    const bool built = scene == kChatScene || scene == kWorldMapScene;
    EXPECT_EQ(Button(hud, key).ActiveInHierarchy(), built);
    if (!built) continue;
    hints.clear();
    hubScreens->loads.clear();
    TapObject(Button(hud, key));
    StepFrames(16);
    EXPECT_EQ(hubScreens->loads, std::vector<int>{scene});
    EXPECT_TRUE(hints.empty());
  }
  // A key whose screen is missing, pressed all the same, says so.
  hud->_OnFunction(VTMainUI::ShopKey);
  StepFrames(2);
  EXPECT_EQ(hints, std::vector<std::string>{"Not open yet."});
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

TEST_F(HudPlayTest, RestingOnAButtonShowsItsDescriptionBesideIt) {
  Ref<VTMainUI> hud = OpenHud();
  auto entry = Entry(30, 22, "Arena");
  entry->SetDesc("Fight other lords for renown.");
  app::GameEventManager::Instance()->Dispatch(VTMainUI::AddedEvent, app::MakeInput(entry));
  Ref<VTMenuItem> button = hud->GetFunc(30);
  ASSERT_TRUE(button);
  button->OnHoverJion();
  auto tip = button->RefData()->GetEngineElement<HoverTipsWidget>(VTMenuItem::HoverTip);
  ASSERT_TRUE(tip->Object().ActiveSelf());
  auto content = tip->RefData()->GetEngineElementSceneObject(HoverTipsWidget::Content);
  EXPECT_EQ(content->GetComponent<ui::VTRefData>()->GetEngineElement<ui::UILabel>(1)->text(),
            "Fight other lords for renown.");
  EXPECT_FALSE(
      tip->RefData()->GetEngineElementSceneObject(HoverTipsWidget::LeftFrame)->ActiveSelf());
  button->OnHoverLeave();
  EXPECT_FALSE(tip->Object().ActiveSelf());
}

TEST_F(HudPlayTest, TheBigMapButtonLeadsBackFromTheMapThePlayerIsOn) {
  data::FunctionItemList table;
  table.SetItems(
      Map<int32_t, FunctionRow>{{110, Entry(110, 22, "World")}, {111, Entry(111, 22, "Dungeon")}});
  tables->Put("FunctionItemList", table);
  Ref<VTMainUI> hud = OpenHud();
  app::GameEventManager::Instance()->Dispatch(
      VTMainUI::AddedEvent, app::MakeInput(Entry(VTMainUI::kBigMapButton, 22, "Map")));
  app::GameEventManager::Instance()->Dispatch(VTMainUI::MapTypeEvent, app::MakeInput(int32_t{10}));
  EXPECT_EQ(hud->MapType(), VTMapType::Single);
  EXPECT_EQ(hud->GetFunc(VTMainUI::kBigMapButton)->Entry()->FuncName().Str(), "Dungeon");
  app::GameEventManager::Instance()->Dispatch(VTMainUI::MapTypeEvent, app::MakeInput(int32_t{999}));
  EXPECT_EQ(hud->GetFunc(VTMainUI::kBigMapButton)->Entry()->FuncName().Str(), "World");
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

namespace vt::main {
namespace {

Ptr<messages::VTQ_GeneralVisitResponse> Visit(std::string name, int8_t state, int32_t done,
                                              int32_t of) {
  auto visit = MakePtr<messages::VTQ_GeneralVisitResponse>();
  visit->SetGeneral_id(12);
  visit->SetIcon(3012);
  visit->SetName(std::move(name));
  visit->SetState(state);
  visit->SetCurrentDegree(done);
  visit->SetMaxDegree(of);
  visit->SetAdam_war_num(1);
  visit->SetAdam_war_max_num(5);
  return visit;
}

class VisitCardTest : public vt::testing::HubTest {
 protected:
  Ref<GeneralVisitCard> OpenCard() {
    OpenScreen<Overlay>(102, [](ScreenBuilder& b) {
      Ref<engine::SceneObject> card = b.Node(20);
      card->AddComponent<ui::VTRefData>();
      ScreenBuilder parts(b.Root().Scene(), *card, kUILayer);
      for (int id : {GeneralVisitCard::NameLabel, GeneralVisitCard::PotentialLabel,
                     GeneralVisitCard::ProgressLabel, GeneralVisitCard::OfficeLabel}) {
        parts.Label(id);
      }
      card->AddComponent<GeneralVisitCard>();
    });
    return TopScreen()->RefData()->GetEngineElement<GeneralVisitCard>(20);
  }
  std::string Text(Ref<GeneralVisitCard>& card, int id) {
    return card->RefData()->GetEngineElement<ui::UILabel>(id)->text();
  }
};

TEST_F(VisitCardTest, AGeneralsVisitReachesTheCardAMomentAfterItsIconFlies) {
  Ref<GeneralVisitCard> card = OpenCard();
  auto events = app::GameEventManager::Instance();
  events->Dispatch(GeneralVisitCard::VisitProgressEvent,
                   app::MakeInput(Visit("Zhang Liao", 1, 3, 10)));
  EXPECT_FALSE(card->Record()) << "the icon is still on its way";
  StepFrames(80);
  ASSERT_TRUE(card->Record());
  EXPECT_EQ(Text(card, GeneralVisitCard::NameLabel), "Zhang Liao");
  EXPECT_EQ(Text(card, GeneralVisitCard::ProgressLabel), "3/10");

  auto refresh = MakePtr<messages::VTQ_DungeonGeneralResponse>();
  refresh->SetVisitResponse(Visit("Zhang Liao", 0, 0, 0));
  events->Dispatch(GeneralVisitCard::GeneralRefreshEvent, app::MakeInput(refresh));
  EXPECT_EQ(Text(card, GeneralVisitCard::ProgressLabel), "3/10")
      << "the animated refresh stands once";
  events->Dispatch(GeneralVisitCard::GeneralRefreshEvent, app::MakeInput(refresh));
  EXPECT_EQ(Text(card, GeneralVisitCard::ProgressLabel), "1/5")
      << "a visit not begun counts its battles";

  events->Dispatch(GeneralVisitCard::CityShownEvent);
  EXPECT_FALSE(card->Object().ActiveSelf());
}

}  // namespace
}  // namespace vt::main
